// ResolveLink: the program and arguments of a shortcut file (digits, `#`, command line).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/lexer.h"
#include "lib/system/file_natives.h"
#include "platform/fs/file.h"
#include "platform/registry/registry.h"
#include "platform/text/utf.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::system {
namespace {

constexpr std::string_view kApplicationKey = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shell\\Rai\\";
// A registered application may name another one; a chain this long is taken for a loop.
constexpr int kMaxApplicationSteps = 16;

struct Shortcut {
  std::u16string program;
  std::u16string arguments;
};

bool isDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

// UTF-16LE after a mark FF FE, or when a zero byte shows in the first two;
// otherwise 8-bit text. The text ends at its first zero.
std::optional<std::u16string> decodeShortcut(const std::vector<uint8_t>& bytes) {
  const auto byteAt = [&](size_t i) -> uint8_t { return i < bytes.size() ? bytes[i] : 0; };
  const bool marked = byteAt(0) == 0xFF && byteAt(1) == 0xFE;
  if (marked || byteAt(0) == 0 || byteAt(1) == 0) {
    std::u16string text;
    for (size_t i = marked ? 2 : 0; i < bytes.size(); i += 2) {
      const char16_t unit = static_cast<char16_t>(byteAt(i) | byteAt(i + 1) << 8);
      if (unit == 0) break;
      text.push_back(unit);
    }
    return text;
  }
  // Only a digit or `#` can start a shortcut; this also keeps the byte-order
  // marks of other encodings from being taken for text.
  if (!isDigit(bytes[0]) && bytes[0] != '#') return std::nullopt;
  return comp::decodeSourceText(
      std::vector<uint8_t>(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0)));
}

// The characters from `at` up to the first of `stops` or the end, without those below 32.
std::u16string takeUntil(std::u16string_view text, size_t& at, std::u16string_view stops) {
  std::u16string taken;
  for (; at < text.size() && stops.find(text[at]) == std::u16string_view::npos; ++at) {
    if (text[at] >= 32) taken.push_back(text[at]);
  }
  return taken;
}

// A target that starts with `:` names a registered application, whose command
// line takes the name's place.
std::optional<std::u16string> expandApplications(std::u16string target) {
  for (int step = 0; step < kMaxApplicationSteps; ++step) {
    if (!target.starts_with(u':')) return target;
    size_t at = 0;
    const std::u16string name = takeUntil(target, at, u" ?");
    const auto command = plat::readRegistryValue(std::string(kApplicationKey) + plat::utf16ToUtf8(name), "1");
    if (!command) return std::nullopt;
    target = plat::utf8ToUtf16(*command) + target.substr(at);
  }
  return std::nullopt;
}

std::optional<Shortcut> parseShortcut(std::u16string_view text) {
  size_t at = 0;
  while (at < text.size() && isDigit(text[at])) ++at;
  if (at == text.size() || text[at] != u'#') return std::nullopt;
  const auto target = expandApplications(std::u16string(text.substr(at + 1)));
  if (!target) return std::nullopt;
  Shortcut shortcut;
  at = 0;
  if (target->starts_with(u'"')) {
    shortcut.program = takeUntil(*target, ++at, u"\"");
    if (at < target->size()) ++at;  // the closing quote
  } else {
    shortcut.program = takeUntil(*target, at, u" ?");
  }
  while (at < target->size() && (*target)[at] == u' ') ++at;
  shortcut.arguments = takeUntil(*target, at, u"?");
  return shortcut;
}

bool hasShortcutExtension(std::u16string_view path) {
  const size_t period = path.rfind(u'.');
  if (period == std::u16string_view::npos || path.size() - period != 4) return false;
  const std::u16string_view extension = path.substr(period + 1);
  const auto lower = [](char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit; };
  return lower(extension[0]) == u'l' && lower(extension[1]) == u'n' && lower(extension[2]) == u'k';
}

void setText(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* key,
             std::u16string_view text) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(interpreter, key)),
               rt::makeStr(rt::Intern(interpreter, text)));
}

}  // namespace

// Anything that is not a readable shortcut gives the path back unchanged.
int ResolveLink(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  rt::StringObject* path = rt::ArgText(interpreter, 1);
  std::optional<Shortcut> shortcut;
  if (hasShortcutExtension(path->view())) {
    const auto bytes = plat::readWholeFile(path->utf8());
    const auto text = bytes ? decodeShortcut(*bytes) : std::nullopt;
    if (text) shortcut = parseShortcut(*text);
  }
  if (!shortcut) return rt::PushValue(interpreter, rt::makeStr(path));
  rt::ScriptTable* result = rt::CreateTable(interpreter);
  setText(interpreter, result, "program", shortcut->program);
  setText(interpreter, result, "arguments", shortcut->arguments);
  return rt::PushValue(interpreter, rt::makeTable(result));
}

}  // namespace orv::lib::system
