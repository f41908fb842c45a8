// The error record: the first error reported wins until the record is cleared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "compiler/line_table.h"
#include "runtime/error_codes.h"

namespace orv::rt {

class Interpreter;

// One call on the way to a run-time error: a script function (or `main`) with
// the place of its failing instruction or call, or a native function (no place).
struct TraceFrame {
  std::u16string name;
  comp::SourcePlace place;  // unknown for a native, and for code replayed from a token file
  bool native = false;
};

// The calls that were running when a run-time error was reported, innermost
// first, gathered while the runs unwind; only the first kMaxFrames are kept.
struct CallTrace {
  static constexpr size_t kMaxFrames = 20;
  std::vector<TraceFrame> frames;
  int omitted = 0;
  int32_t pendingOffset = -1;  // a run that stopped on the error left the offset of its instruction here
};

struct ErrorRecord {
  static constexpr size_t kTextLimit = 511;
  static constexpr size_t kMessageLimit = 1535;

  ErrorCode code = ErrorCode::errOK;
  std::u16string text1;
  std::u16string text2;
  std::u16string message;  // built by FormatError
  int32_t position = -1;   // UTF-16 units from the start of the scanned text, -1 when unknown
  // The device path of the include file that holds `position`, as it was opened;
  // empty for the compiled text itself. Lets the command line name the right file.
  std::u16string positionFile;
  CallTrace trace;

  bool ok() const { return code == ErrorCode::errOK; }
  void clear();
};

// Records the error when none is pending; texts are kept to 511 units; a text
// not given leaves the record's text as it is. The position is not touched.
void ReportError(ErrorRecord& record, ErrorCode code, std::optional<std::u16string_view> text1 = {},
                 std::optional<std::u16string_view> text2 = {});
void ReportError(Interpreter& interpreter, ErrorCode code, std::optional<std::u16string_view> text1 = {},
                 std::optional<std::u16string_view> text2 = {});

// The format for a code in the current locale: the locale's own format, else
// the English one, else the code's name.
std::u16string Localize(Interpreter& interpreter, ErrorCode code);
// Expands the localized format into record.message and returns it.
const std::u16string& FormatError(ErrorRecord& record, Interpreter& interpreter);
// Shows a pending error in the "Orvane Error" message box, then clears the record.
void ShowError(ErrorRecord& record, Interpreter& interpreter);

void SetLocale(Interpreter& interpreter, std::u16string_view code);
void SetLocStr(Interpreter& interpreter, std::u16string_view locale, std::u16string_view code,
               std::u16string_view format);

}  // namespace orv::rt
