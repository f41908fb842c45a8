// The contact picker: the scripted answer's name and index, and the list dialog of numbers.
#include "platform/controls/contact_picker.h"

#include <charconv>

#include "platform/controls/list_dialog.h"
#include "platform/controls/scripted_answers.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

// Finds one phone number among the contacts, either from an answer word or through a list dialog.
// Names are compared in folded form on both ways. For a word, the first contact with that name
// decides: if it has too few numbers the result is none, and later contacts of the same name are
// not tried. For the dialog, PickerModel keeps index pairs in shown_, which search rebuilds, rows
// turns into text and choose looks up by row. The result holds its own copies of the contact and
// the number.
std::optional<PickedNumber> numberOfName(std::string_view name, size_t index,
                                         const std::vector<Contact>& contacts) {
  const std::u32string wanted = foldedName(name);
  for (const Contact& contact : contacts) {
    if (foldedName(contact.name) != wanted) continue;
    if (index >= contact.numbers.size()) return std::nullopt;
    return PickedNumber{contact, contact.numbers[index]};
  }
  return std::nullopt;
}

// The second argument must be folded already, so that a search folds its text once and not for
// every row. An empty one is found in every text.
bool contains(std::string_view text, const std::u32string& folded) {
  return foldedName(text).find(folded) != std::u32string::npos;
}

// The rows are "Name: number", one for each number; the search keeps those
// whose name or number holds the search text.
class PickerModel final : public ListDialogModel {
 public:
  // The first search fills shown_, so the model has its rows before anything is typed.
  explicit PickerModel(std::vector<Contact> contacts) : contacts_(std::move(contacts)) { search(u""); }

  std::u16string topLine() const override { return u""; }
  std::vector<std::u16string> rows() const override {
    std::vector<std::u16string> rows;
    // Rows come out in the order of shown_, which is what lets choose use a row number as an index
    // into it.
    for (const auto& [contact, number] : shown_) {
      rows.push_back(utf8ToUtf16(contacts_[contact].name + ": " + contacts_[contact].numbers[number]));
    }
    return rows;
  }
  void search(std::u16string_view text) override {
    const std::u32string folded = foldedName(utf16ToUtf8(text));
    shown_.clear();
    for (size_t c = 0; c < contacts_.size(); ++c) {
      const Contact& contact = contacts_[c];
      for (size_t n = 0; n < contact.numbers.size(); ++n) {
        // A match in the name keeps all of the contact's numbers, a match in a number keeps that
        // number alone.
        if (contains(contact.name, folded) || contains(contact.numbers[n], folded)) shown_.push_back({c, n});
      }
    }
  }
  bool choose(int row) override {
    // The row must be an index into shown_ as the last search left it; accept rules out only
    // negative rows, which stand for no row.
    const auto [contact, number] = shown_[row];
    picked_ = PickedNumber{contacts_[contact], contacts_[contact].numbers[number]};
    return true;
  }
  bool accept(int row, std::u16string_view) override { return row >= 0 && choose(row); }

  std::optional<PickedNumber> picked() const { return picked_; }

 private:
  std::vector<Contact> contacts_;
  std::vector<std::pair<size_t, size_t>> shown_;  // contact, number
  std::optional<PickedNumber> picked_;
};

}  // namespace

std::optional<PickedNumber> numberNamedBy(std::string_view word, const std::vector<Contact>& contacts) {
  // Tested first, so a contact of this name can be reached only with an index, as in cancel/0.
  if (word == "cancel") return std::nullopt;
  if (auto whole = numberOfName(word, 0, contacts)) return whole;  // a name may hold a slash itself
  // The last slash divides name and index, so A/B/2 asks for number 2 of A/B.
  const size_t slash = word.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view digits = word.substr(slash + 1);
  size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The whole rest must be a number: Ann/ has no digits, Ann/1x stops before the x, and a value
  // too large for size_t sets the error. A minus sign is refused too, as the index is unsigned.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return numberOfName(word.substr(0, slash), index, contacts);
}

std::optional<PickedNumber> pickContactNumber(WindowSystem& windows) {
  if (!dialogsOnScreen(windows)) {
    // The answer is used up even when it turns out to name no number.
    const std::optional<std::string> word = takeScriptedAnswer();
    if (!word) return std::nullopt;
    return numberNamedBy(*word, loadContacts());
  }
  PickerModel model(loadContacts());
  if (!runListDialog(windows, {.title = u"Choose a contact", .topLine = TopLine::Search}, model))
    return std::nullopt;
  return model.picked();
}

}  // namespace orv::plat
