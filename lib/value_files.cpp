// FromFile and ToFile: a value stored in a file as its text form, and read back as data.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lib/data_text.h"
#include "lib/eval.h"
#include "lib/file_library.h"
#include "platform/fs/file.h"
#include "platform/fs/replace_file.h"
#include "platform/text/code_page.h"
#include "platform/text/utf.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/text_form.h"

namespace orv::lib {
namespace {

constexpr int kWindowsLatin = 1252;

// UTF-16 little-endian units from `first` on, up to the first zero unit; an odd
// last byte pairs with a zero byte.
std::u16string utf16Text(const std::vector<uint8_t>& bytes, size_t first) {
  std::u16string text;
  for (size_t i = first; i < bytes.size(); i += 2) {
    const uint8_t high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const auto unit = static_cast<char16_t>(bytes[i] | high << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

// 8-bit text up to the first zero byte: UTF-8 (without its mark) when it is
// valid, else Windows-1252.
std::u16string eightBitText(const std::vector<uint8_t>& bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), 0);
  const std::string_view chars(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<size_t>(end - bytes.begin()));
  if (plat::isValidUtf8(chars)) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    return plat::utf8ToUtf16(chars.starts_with(kUtf8Mark) ? chars.substr(kUtf8Mark.size()) : chars);
  }
  std::u16string text;
  text.reserve(chars.size());
  for (auto byte : chars) {
    const auto b = static_cast<uint8_t>(byte);
    text.push_back(plat::decodeSingleByte(kWindowsLatin, b).value_or(b));
  }
  return text;
}

// A mark FF FE starts UTF-16; two non-zero first bytes are 8-bit text; a zero
// among them is UTF-16 without a mark.
std::u16string storedText(const std::vector<uint8_t>& bytes) {
  const uint8_t first = bytes.size() > 0 ? bytes[0] : 0;
  const uint8_t second = bytes.size() > 1 ? bytes[1] : 0;
  if (first == 0xFF && second == 0xFE) return utf16Text(bytes, 2);
  if (first != 0 && second != 0) return eightBitText(bytes);
  return utf16Text(bytes, 0);
}

}  // namespace

int FromFile(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const auto bytes = plat::readWholeFile(rt::ArgText(interpreter, 1)->utf8());
  if (!bytes) return 0;
  // A table is read as data, so that no stored file runs code; other texts are
  // numbers, bools or plain text, as Eval gives them.
  const std::u16string text = storedText(*bytes);
  if (const std::optional<rt::Value> table = ReadDataTable(interpreter, text)) return rt::PushValue(interpreter, *table);
  return core::evalText(interpreter, rt::Intern(interpreter, text));
}

int ToFile(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  const rt::StringObject* text = rt::ToText(interpreter, rt::Arg(interpreter, 1));
  const std::string path = rt::ArgText(interpreter, 2)->utf8();
  // The open only asks the share modes; the new text replaces the file once it is
  // written in full, so a failure midway (a full disk) leaves the old value.
  if (!plat::File::open(path, plat::Access::Write, plat::Share::None, plat::Disposition::OpenAlways).valid()) return 0;
  std::vector<uint8_t> bytes;
  bytes.reserve(text->view().size() * 2);
  for (char16_t unit : text->view()) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  (void)plat::replaceFile(path, bytes);
  return 0;
}

}  // namespace orv::lib
