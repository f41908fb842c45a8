// Parsing events files: one table of step words, each with the parser of its arguments.
#include "platform/display/event_script.h"

#include <charconv>
#include <filesystem>

#include "platform/display/virtual_keys.h"
#include "platform/fs/file.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

using Kind = InputEvent::Kind;

// Space and tab are the sole separators within a line. A carriage return left in mid-line counts
// as part of a word.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits at runs of blanks, so "10 \t 20" gives two words and blank text gives none. The results
// are views into `text`, whose buffer must outlive them.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> result;
  for (text = trim(text); !text.empty(); text = trim(text)) {
    size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    result.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return result;
}

// A word of the file in double quotes for a message, its control bytes as \xNN, so that a damaged
// or hostile file cannot send escape sequences to the terminal that shows the message.
std::string quoted(std::string_view word) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "\"";
  for (const char c : word) {
    // Where char is signed, a byte from 0x80 up would be negative: it would pass the `< 0x20` test
    // and index kDigits below zero. As unsigned, UTF-8 bytes go through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // The high half of the byte comes first: 0x1B gives digits 1 and 11, written \x1b.
      text += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
    } else {
      text += c;
    }
  }
  return text + "\"";
}

template <typename Number>
std::optional<Number> number(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so "12px" parses as 12 and is
  // refused by the end check. Empty text, a leading plus and values out of range fail too; a minus
  // passes for int but not for uint32_t.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What a step's arguments parse into; `error` set when they are wrong.
struct Parsed {
  std::vector<HeadlessStep> steps;
  std::string error;
};

Parsed failure(std::string message) {
  return {{}, std::move(message)};
}

HeadlessStep eventStep(InputEvent event) {
  return {std::move(event), 0};
}

std::optional<Point> point(std::string_view arguments) {
  const auto parts = words(arguments);
  if (parts.size() != 2) return std::nullopt;
  const auto x = number<int>(parts[0]);
  const auto y = number<int>(parts[1]);
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

// The pack expands to one event per kind, in the order given, all at the same point: "tap 10 20"
// becomes PenDown then PenUp at (10, 20).
template <Kind... kinds>
Parsed penSteps(std::string_view word, std::string_view arguments) {
  const std::optional<Point> at = point(arguments);
  if (!at) return failure(std::string(word) + " needs X and Y as whole numbers");
  return {{eventStep({.kind = kinds, .point = *at})...}, {}};
}

Parsed keyStep(std::string_view, std::string_view arguments) {
  const auto parts = words(arguments);
  if (parts.size() != 1) return failure("key needs one key name or code");
  const std::optional<KeyChord> chord = keyChordByName(parts[0]);
  if (!chord) return failure("unknown key " + quoted(parts[0]));
  return {{eventStep({.kind = Kind::Key, .key = chord->key, .modifiers = chord->modifiers})}, {}};
}

Parsed textStep(std::string_view, std::string_view arguments) {
  // The text is the rest of the line after one separator, spaces and all.
  if (!arguments.empty()) arguments.remove_prefix(1);
  // Both "text" and "text" with a single blank after it end here, while two blanks type one space.
  if (arguments.empty()) return failure("text needs the text to type");
  if (!isValidUtf8(arguments)) return failure("the text is not UTF-8");
  return {{eventStep({.kind = Kind::Text, .text = utf8ToUtf16(arguments)})}, {}};
}

Parsed waitStep(std::string_view, std::string_view arguments) {
  const auto parts = words(arguments);
  // "wait 0" is valid; negative numbers and values above 4294967295 are not. The step carries no
  // event, which is how the headless display tells a wait from input.
  const auto ms = parts.size() == 1 ? number<uint32_t>(parts[0]) : std::nullopt;
  if (!ms) return failure("wait needs the milliseconds as a whole number");
  return {{HeadlessStep{std::nullopt, *ms}}, {}};
}

Parsed screenshotStep(std::string_view, std::string_view arguments) {
  // Blanks inside the name are kept, so it needs no quoting.
  const std::string_view path = trim(arguments);
  if (path.empty()) return failure("screenshot needs a file name");
  return {{eventStep({.kind = Kind::Screenshot, .path = std::string(path)})}, {}};
}

Parsed closeStep(std::string_view, std::string_view arguments) {
  if (!trim(arguments).empty()) return failure("close takes nothing after it");
  return {{eventStep({.kind = Kind::Close})}, {}};
}

// The word is passed along so that penSteps, shared by several entries, can name it in its
// message.
struct StepWord {
  std::string_view word;
  Parsed (*parse)(std::string_view word, std::string_view arguments);
};

constexpr StepWord kStepWords[] = {
    {"tap", penSteps<Kind::PenDown, Kind::PenUp>},
    {"down", penSteps<Kind::PenDown>},
    {"move", penSteps<Kind::PenMove>},
    {"up", penSteps<Kind::PenUp>},
    {"key", keyStep},
    {"text", textStep},
    {"wait", waitStep},
    {"screenshot", screenshotStep},
    {"close", closeStep},
};

// Expects a line without leading blanks, or the word would be empty. The arguments keep the blank
// that ended the word, which textStep relies on to remove exactly one separator.
Parsed parseLine(std::string_view line) {
  size_t end = 0;
  while (end < line.size() && !isBlank(line[end])) ++end;
  const std::string_view word = line.substr(0, end);
  for (const StepWord& step : kStepWords) {
    if (step.word == word) return step.parse(word, line.substr(end));
  }
  return failure("unknown step " + quoted(word));
}

}  // namespace

EventScript parseEventScript(std::string_view text, std::string_view fileName) {
  EventScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline uses up the whole text, which ends the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    // Trailing blanks are trimmed only for this test, because a text step types them. `#` starts a
    // comment only at the front of a line: "text # a" types "# a".
    if (trim(line).empty() || line.front() == '#') continue;
    Parsed parsed = parseLine(line);
    if (!parsed.error.empty()) {
      script.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + parsed.error;
      // All or nothing: one bad line also discards the good steps before it.
      script.steps.clear();
      return script;
    }
    for (HeadlessStep& step : parsed.steps) script.steps.push_back(std::move(step));
  }
  return script;
}

EventScript readEventScript(const std::string& hostPath) {
  std::error_code error;
  bool tooLarge = false;
  std::optional<std::vector<uint8_t>> bytes;
  // Passing `error` selects the overload that doesn't throw; a missing path or a directory leaves
  // `bytes` empty and gets the message below.
  if (std::filesystem::is_regular_file(hostPath, error)) bytes = readWholeHostFile(hostPath, kMaxSourceFileBytes, &tooLarge);
  if (!bytes) {
    return {{}, hostPath + ": cannot read the events file" + (tooLarge ? std::string(": ") + kSourceFileTooLarge : "")};
  }
  // The temporary string lasts until the parse returns, and the steps own copies of their text and
  // paths, so no view outlives it.
  return parseEventScript(std::string(bytes->begin(), bytes->end()), hostPath);
}

}  // namespace orv::plat
