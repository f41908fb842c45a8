// The program listing: a header for the main program and for each function,
// then its instructions under the source lines they came from.
#include "host/code_listing.h"

#include <algorithm>
#include <map>
#include <optional>

#include "compiler/disassembler.h"
#include "host/error_report.h"
#include "host/script_file.h"
#include "platform/text/utf.h"
#include "runtime/function.h"
#include "runtime/table.h"

namespace orv::host {
namespace {

// The lines of the texts a listing quotes: the compiled text and, read again
// when first needed, its include files.
class SourceLines {
 public:
  SourceLines(rt::Interpreter& interpreter, std::u16string_view text, std::string_view scriptName)
      : interpreter_(interpreter), scriptName_(scriptName) {
    // File 0 is the compiled text, copied in here. Because it is in the map from the start, textOf
    // never reaches its `file - 1` index with 0, which would point before the first file name.
    texts_[0] = std::u16string(text);
  }

  // "LINE  TEXT", with the file's name before the line outside the script.
  std::string comment(const comp::SourcePlace& place) {
    std::string where = std::to_string(place.line);
    if (place.file != 0) where = sourceFileName(interpreter_, scriptName_, place.file) + ":" + where;
    return where + "  " + lineText(place);
  }

 private:
  // Gives an empty text when the file could not be read or the line number is 0 or past the end,
  // so the listing still shows the place without its source.
  std::string lineText(const comp::SourcePlace& place) {
    const std::optional<std::u16string>& text = textOf(place.file);
    if (!text) return {};
    const std::vector<uint32_t> starts = comp::lineStartsOf(*text);
    if (place.line == 0 || place.line > starts.size()) return {};
    const size_t start = starts[place.line - 1];
    size_t end = place.line < starts.size() ? starts[place.line] : text->size();
    while (end > start && ((*text)[end - 1] == u'\n' || (*text)[end - 1] == u'\r')) --end;
    return plat::utf16ToUtf8(std::u16string_view(*text).substr(start, end - start));
  }

  // A failed read is stored too, as an empty optional, so an unreadable include file is tried once
  // and not again for each line. The returned reference stays valid as more files are added, since
  // std::map does not move its entries.
  const std::optional<std::u16string>& textOf(uint16_t file) {
    auto known = texts_.find(file);
    if (known != texts_.end()) return known->second;
    std::optional<std::u16string> text;
    if (file <= interpreter_.sourceFiles.size()) {
      text = readScriptFile(plat::utf16ToUtf8(interpreter_.sourceFiles[file - 1]));
    }
    return texts_[file] = std::move(text);
  }

  rt::Interpreter& interpreter_;
  std::string scriptName_;
  std::map<uint16_t, std::optional<std::u16string>> texts_;
};

std::string sizes(size_t codeBytes, const comp::LineTable& lines) {
  return std::to_string(codeBytes) + " bytes of code, " + std::to_string(lines.bytes()) + " bytes of line table";
}

// "this, a, b": the local names in slot order.
std::string localNames(const rt::ScriptFunction& function) {
  // The slot comes first in the pair so that the plain sort orders by slot, whatever order the
  // table yields its entries in.
  std::vector<std::pair<double, std::string>> names;
  rt::BucketIterator entries(function.localNames);
  while (const rt::TableEntry* entry = entries.Next()) names.emplace_back(entry->value.num, entry->key.str->utf8());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& [slot, name] : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The functions that __CodeConstants keeps, in the order they were made.
std::vector<const rt::ScriptFunction*> functionsOf(const rt::Interpreter& interpreter) {
  std::vector<const rt::ScriptFunction*> functions;
  rt::IndexIterator constants(interpreter.codeConstants);
  while (const rt::TableEntry* entry = constants.Next()) {
    if (entry->value.type != rt::ValueType::Func) continue;
    const rt::ScriptFunction* function = entry->value.func;
    // The constants can hold the same function more than once; its first position counts and later
    // ones are dropped, so each function is listed once.
    if (std::find(functions.begin(), functions.end(), function) == functions.end()) functions.push_back(function);
  }
  return functions;
}

}  // namespace

std::string listProgram(rt::Interpreter& interpreter, const std::vector<uint8_t>& code,
                        const comp::LineTable& lines, std::u16string_view text, std::string_view scriptName) {
  // One SourceLines serves the main program and all functions, so they share its cached texts. The
  // callback holds a reference to it, so it must outlive every listCode call below.
  SourceLines source(interpreter, text, scriptName);
  const comp::SourceLineText comment = [&source](const comp::SourcePlace& place) { return source.comment(place); };
  std::string listing = "main: " + sizes(code.size(), lines) + "\n" + comp::listCode(code, lines, comment);
  for (const rt::ScriptFunction* function : functionsOf(interpreter)) {
    const std::string name = function->name.empty() ? "anonymous function" : plat::utf16ToUtf8(function->name);
    listing += "\nfunction " + name + " (" + localNames(*function) + "): " +
               sizes(function->code.size(), function->lines) + "\n" +
               comp::listCode(function->code, function->lines, comment);
  }
  return listing;
}

}  // namespace orv::host
