// LoadText: a text file of lines, optionally split into fields at a separator.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/system/file_natives.h"
#include "platform/fs/file.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::system {
namespace {

constexpr size_t kCellLimit = 1000;  // characters of a cell; the rest is dropped

// Builds the result byte by byte. Each byte is the unit of the same value, so
// a file in any 8-bit code page keeps its bytes.
class TextSplitter {
 public:
  TextSplitter(rt::Interpreter& interpreter, std::optional<char16_t> separator)
      : interpreter_(interpreter), separator_(separator), result_(rt::CreateTable(interpreter)) {
    if (separator_) row_ = rt::CreateTable(interpreter);
  }

  void add(uint8_t byte) {
    const bool afterQuote = previousWasQuote_;
    previousWasQuote_ = byte == '"';
    if (byte == '\n') {
      endCell();
      endRow(RowEnd::Line);
      return;
    }
    if (!inQuotes_ && separator_ == byte) {
      endCell();
      return;
    }
    if (byte == ' ' && cell_.empty() && !inQuotes_) return;
    if (byte < 32) return;
    if (byte == '=' && cell_.empty()) {
      store(u'\'');
      store(u'=');
    } else if (byte == '"') {
      if (afterQuote && !inQuotes_) store(u'"');  // "" inside a quoted field is one quote
      inQuotes_ = !inQuotes_;
    } else {
      store(byte);
    }
  }

  rt::ScriptTable* finish() {
    endCell();
    endRow(RowEnd::File);
    return result_;
  }

 private:
  enum class RowEnd { Line, File };

  void store(char16_t unit) {
    if (cell_.size() < kCellLimit) cell_.push_back(unit);
  }

  void endCell() {
    const rt::Value text = rt::makeStr(rt::Intern(interpreter_, cell_));
    cell_.clear();
    if (separator_) {
      rt::TableSet(row_, rt::makeNum(++fieldCount_), text);
    } else {
      rt::TableSet(result_, rt::makeNum(++entryCount_), text);
    }
  }

  void endRow(RowEnd end) {
    inQuotes_ = false;
    fieldCount_ = 0;
    if (!separator_) return;
    rt::TableSet(result_, rt::makeNum(++entryCount_), rt::makeTable(row_));
    if (end == RowEnd::Line) row_ = rt::CreateTable(interpreter_);
  }

  rt::Interpreter& interpreter_;
  const std::optional<char16_t> separator_;
  rt::ScriptTable* const result_;
  rt::ScriptTable* row_ = nullptr;
  std::u16string cell_;
  double entryCount_ = 0;  // lines without a separator, rows with one
  double fieldCount_ = 0;
  bool inQuotes_ = false;
  bool previousWasQuote_ = false;
};

}  // namespace

int LoadText(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 2)) return 0;
  const auto bytes = plat::readWholeFile(rt::ArgText(interpreter, 1)->utf8());
  std::optional<char16_t> separator;
  if (rt::ArgsGiven(interpreter) >= 2) {
    const std::u16string_view text = rt::ArgText(interpreter, 2)->view();
    if (!text.empty()) separator = text.front();
  }
  if (!bytes) return 0;
  TextSplitter splitter(interpreter, separator);
  for (const uint8_t byte : *bytes) {
    if (byte == 0) break;  // a zero byte ends the text as the end of the file does
    splitter.add(byte);
  }
  return rt::PushValue(interpreter, rt::makeTable(splitter.finish()));
}

}  // namespace orv::lib::system
