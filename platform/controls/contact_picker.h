// The contact picker: one of the store's phone numbers, chosen in a dialog or,
// headless, named by the next scripted answer.
#pragma once

#include <optional>
#include <string>

#include "platform/device/contacts.h"

namespace orv::plat {

class WindowSystem;

struct PickedNumber {
  Contact contact;
  std::string number;
};

// On a screen: a dialog listing every number of every contact with a search
// line. Headless, the next answer word: "cancel", a contact's name (without
// regard to case) for its first number, or NAME/K for its K-th number from 0.
// None when cancelled, when the word names no number, or with no word left.
std::optional<PickedNumber> pickContactNumber(WindowSystem& windows);

// The number that a scripted answer names among the contacts, as above.
std::optional<PickedNumber> numberNamedBy(std::string_view word, const std::vector<Contact>& contacts);

}  // namespace orv::plat
