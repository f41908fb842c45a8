// Turning an interpreter's pending error into the command line's message.
#include "host/error_report.h"

#include <algorithm>
#include <optional>

#include "host/script_file.h"
#include "platform/fs/device_path.h"
#include "platform/text/utf.h"

namespace orv::host {

SourcePlace placeOf(std::u16string_view text, int32_t position) {
  SourcePlace place;
  const size_t end = std::min(text.size(), static_cast<size_t>(std::max(position, 0)));
  size_t lineStart = 0;
  for (size_t i = 0; i < end; ++i) {
    const bool crBeforeLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    if ((text[i] == u'\n' || text[i] == u'\r') && !crBeforeLf) {
      ++place.line;
      lineStart = i + 1;
    }
  }
  place.column = static_cast<int>(end - lineStart) + 1;
  return place;
}

std::string describeError(rt::Interpreter& interpreter, std::string_view scriptName,
                          std::u16string_view scriptText) {
  rt::ErrorRecord& record = interpreter.errorRecord;
  const std::string message = plat::utf16ToUtf8(rt::FormatError(record, interpreter));
  std::string file(scriptName);
  std::optional<std::u16string> includeText;
  if (!record.positionFile.empty()) {
    const std::string includePath = plat::utf16ToUtf8(record.positionFile);
    file = displayPath(plat::toHostPath(includePath));
    includeText = readScriptFile(includePath);
    // An include that can no longer be read still names the file, without a place in it.
    if (!includeText) return file + ": " + message;
    scriptText = *includeText;
  }
  if (record.position < 0) return file + ": " + message;
  const SourcePlace place = placeOf(scriptText, record.position);
  return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + message;
}

}  // namespace orv::host
