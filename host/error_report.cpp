// Turning an interpreter's pending error into the command line's message.
#include "host/error_report.h"

#include <algorithm>
#include <optional>
#include <string>

#include "compiler/line_table.h"
#include "host/script_file.h"
#include "platform/fs/device_path.h"
#include "platform/text/utf.h"

namespace orv::host {

// Turns the interpreter's pending error into text for the command line, and into an offset in the
// script. describeError formats the message first, then branches: an error with trace frames goes
// to describeRunTimeError, which uses the places held in the frames, while one without frames has
// its character position turned into a line and column by placeOf. errorPosition works the other
// way for run-time errors, from a frame's line and column back to an offset.
SourcePlace placeOf(std::u16string_view text, int32_t position) {
  const size_t end = std::min(text.size(), static_cast<size_t>(std::max(position, 0)));
  const comp::SourcePlace place = comp::placeIn(comp::lineStartsOf(text), static_cast<uint32_t>(end));
  return SourcePlace{static_cast<int>(place.line), static_cast<int>(place.column)};
}

std::string sourceFileName(const rt::Interpreter& interpreter, std::string_view scriptName, uint16_t file) {
  // File numbers count from 1, with 0 for the script, so file 2 reads sourceFiles[1]. A number
  // past the list falls back to the script's name instead of reading out of bounds.
  if (file == 0 || file > interpreter.sourceFiles.size()) return std::string(scriptName);
  return displayPath(plat::toHostPath(plat::utf16ToUtf8(interpreter.sourceFiles[file - 1])));
}

namespace {

// "FILE:LINE:COLUMN" of a place that a line table gave.
std::string placeText(rt::Interpreter& interpreter, std::string_view scriptName, const comp::SourcePlace& place) {
  return sourceFileName(interpreter, scriptName, place.file) + ":" + std::to_string(place.line) + ":" +
         std::to_string(place.column);
}

// The first line names the innermost script code's place; then one line a frame.
std::string describeRunTimeError(rt::Interpreter& interpreter, std::string_view scriptName,
                                 const std::string& message) {
  const rt::CallTrace& trace = interpreter.errorRecord.trace;
  // Frames without a known place are skipped here but still listed below, so the first line may
  // name the place of a later frame than the first "at" line.
  const auto failing = std::find_if(trace.frames.begin(), trace.frames.end(),
                                    [](const rt::TraceFrame& frame) { return frame.place.known(); });
  std::string text = failing == trace.frames.end() ? std::string(scriptName)
                                                   : placeText(interpreter, scriptName, failing->place);
  text += ": " + message;
  for (const rt::TraceFrame& frame : trace.frames) {
    const std::string name = frame.name.empty() ? "anonymous function" : plat::utf16ToUtf8(frame.name);
    text += "\n  at " + name;
    if (frame.native) {
      text += " (native)";
    } else if (frame.place.known()) {
      text += " (" + placeText(interpreter, scriptName, frame.place) + ")";
    }
  }
  if (trace.omitted > 0) text += "\n  ... " + std::to_string(trace.omitted) + " more calls";
  return text;
}

}  // namespace

// The inverse of placeOf: the position of a line and column, clamped to the text.
static int32_t positionOfPlace(std::u16string_view text, SourcePlace place) {
  size_t i = 0;
  for (int line = 1; line < place.line && i < text.size(); ++i) {
    const bool crBeforeLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    if ((text[i] == u'\n' || text[i] == u'\r') && !crBeforeLf) ++line;
  }
  // A column below 1 counts as 1, and the sum stops at the end of the text.
  return static_cast<int32_t>(std::min(text.size(), i + std::max(place.column - 1, 0)));
}

int32_t errorPosition(const rt::ErrorRecord& record, std::u16string_view text) {
  if (record.position >= 0) return record.positionFile.empty() ? record.position : -1;
  for (const rt::TraceFrame& frame : record.trace.frames) {
    if (!frame.place.known()) continue;
    // The first known place decides: if it lies in an include, the result is −1 even when a later
    // frame lies in the script.
    if (frame.place.file != 0) return -1;
    return positionOfPlace(text, {static_cast<int>(frame.place.line), static_cast<int>(frame.place.column)});
  }
  return -1;
}

std::string describeError(rt::Interpreter& interpreter, std::string_view scriptName,
                          std::u16string_view scriptText) {
  rt::ErrorRecord& record = interpreter.errorRecord;
  const std::string message = plat::utf16ToUtf8(rt::FormatError(record, interpreter));
  // Trace frames take precedence, so record.position is not consulted for such an error.
  if (!record.trace.frames.empty()) return describeRunTimeError(interpreter, scriptName, message);
  std::string file(scriptName);
  std::optional<std::u16string> includeText;
  if (!record.positionFile.empty()) {
    const std::string includePath = plat::utf16ToUtf8(record.positionFile);
    file = displayPath(plat::toHostPath(includePath));
    // The position counts units of the include's own text, so that text is read again to find the
    // line.
    includeText = readScriptFile(includePath);
    // An include that can no longer be read still names the file, without a place in it.
    if (!includeText) return file + ": " + message;
    // scriptText is only a view; includeText is declared outside this block so that the characters
    // still exist when placeOf reads them.
    scriptText = *includeText;
  }
  if (record.position < 0) return file + ": " + message;
  const SourcePlace place = placeOf(scriptText, record.position);
  return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + message;
}

}  // namespace orv::host
