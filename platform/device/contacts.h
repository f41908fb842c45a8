// The contact store: a folder of vCard files, one contact per .vcf file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

struct Contact {
  uint32_t id = 0;                     // the CRC-32 of its UID, or of its file name without one
  std::string name{};                  // FN, UTF-8
  std::vector<std::string> numbers{};  // each TEL, in the file's order
  std::vector<uint8_t> photo{};        // the encoded picture; empty without one
  std::string fileName{};              // "carl.vcf"
};

// The store's folder (host path): --contacts, else $XDG_DATA_HOME/orvane/contacts.
void setContactsFolder(std::string hostPath);
std::string contactsFolder();

// The contacts of the folder, sorted by name without regard to case, then by
// file name; files that are no vCard, or have no name, are left out.
std::vector<Contact> loadContacts();
std::optional<Contact> findContact(uint32_t id);

// A name for comparing without regard to case.
std::u32string foldedName(std::string_view name);

// One vCard's text (3.0 or 4.0) as a contact; none when it is no vCard or has no FN.
std::optional<Contact> parseVCard(std::string_view text, std::string_view fileName);

}  // namespace orv::plat
