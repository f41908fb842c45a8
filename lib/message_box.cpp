// The message box of scripts: option words to the platform's box and back.
#include "lib/message_box.h"

#include "platform/controls/message_box.h"
#include "platform/text/utf.h"

namespace orv::lib {
namespace {

// Turns a script's button and icon words into platform values, shows the box and hands the
// platform's answer back as UTF-16. Both words go through lookUp, which scans a constant table
// with sameWord, so ASCII case is ignored and a misspelt word still shows a box. No state is kept
// between calls.
struct ButtonsWord {
  std::u16string_view word;
  plat::MessageButtons buttons;
};
struct IconWord {
  std::u16string_view word;
  plat::MessageIcon icon;
};

// Plain OK has no row: "ok" matches nothing and gets the same fallback as an omitted word.
constexpr ButtonsWord kButtonsWords[] = {
    {u"okCancel", plat::MessageButtons::OkCancel},
    {u"yesNo", plat::MessageButtons::YesNo},
    {u"yesNoCancel", plat::MessageButtons::YesNoCancel},
};
constexpr IconWord kIconWords[] = {
    {u"error", plat::MessageIcon::Error},
    {u"question", plat::MessageIcon::Question},
    {u"exclamation", plat::MessageIcon::Warning},
};

char16_t lowerAscii(char16_t c) {
  // 'Y' (0x59) becomes 'y' (0x79); units outside A to Z stay unchanged, so accented letters must
  // match exactly.
  return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

bool sameWord(std::u16string_view a, std::u16string_view b) {
  // Equal lengths keep b[i] in range and stop "yesNo" from matching the start of "yesNoCancel".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The entry whose word matches, or `fallback` when the word is absent or unknown.
template <typename Entry, typename Result, size_t N>
Result lookUp(const Entry (&table)[N], std::optional<std::u16string_view> word, Result Entry::*field,
              Result fallback) {
  if (!word) return fallback;
  for (const Entry& entry : table) {
    if (sameWord(entry.word, *word)) return entry.*field;
  }
  return fallback;
}

}  // namespace

std::optional<std::u16string> ShowMessageBox(std::u16string_view text, std::u16string_view caption,
                                             std::optional<std::u16string_view> buttons,
                                             std::optional<std::u16string_view> icon) {
  const auto style = lookUp(kButtonsWords, buttons, &ButtonsWord::buttons, plat::MessageButtons::Ok);
  const auto symbol = lookUp(kIconWords, icon, &IconWord::icon, plat::MessageIcon::Information);
  auto pressed = plat::showMessageBox(plat::utf16ToUtf8(text), plat::utf16ToUtf8(caption), style, symbol);
  // No answer stays distinct from an empty string; MsgBox then pushes no result.
  if (!pressed) return std::nullopt;
  return plat::utf8ToUtf16(*pressed);
}

}  // namespace orv::lib
