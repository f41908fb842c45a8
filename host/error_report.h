// Turning an interpreter's pending error into the command line's message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/interpreter.h"

namespace orv::host {

struct SourcePlace {
  int line = 1;
  int column = 1;
};

// The line and column (both from 1) of a position counted in UTF-16 units;
// a line ends at LF, CR LF or a lone CR.
SourcePlace placeOf(std::u16string_view text, int32_t position);
// Where in the compiled text an error lies, in UTF-16 units: a compile error's
// position, else the innermost place of a run-time error's call trace; −1 when
// the error lies in an include file or has no place.
int32_t errorPosition(const rt::ErrorRecord& record, std::u16string_view text);

// How messages name the file of a source place: the script as the user named
// it for file 0, else the include file relative to the current directory.
std::string sourceFileName(const rt::Interpreter& interpreter, std::string_view scriptName, uint16_t file);

// "FILE:LINE:COLUMN: MESSAGE" for an error with a source position, in the file
// that holds it (the script, or the include file the record names), otherwise
// "FILE: MESSAGE". A run-time error is placed at its failing instruction and
// followed by its call trace, one "  at NAME (FILE:LINE:COLUMN)" line a frame.
// The script is given as the user named it and as its text.
std::string describeError(rt::Interpreter& interpreter, std::string_view scriptName,
                          std::u16string_view scriptText);

}  // namespace orv::host
