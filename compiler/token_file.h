// Token files: the tokens of one scan, recorded so a script can run without its source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/lexer.h"
#include "platform/fs/file.h"

namespace orv::comp {

// Appends one record per token to a file created anew. Records are gathered in
// memory and written in large chunks; close() writes the rest.
class TokenFileWriter {
 public:
  // Creates the file and records the marker; false when it cannot be created.
  bool open(const std::u16string& fileName);
  // Records a scanned token; nothing after the end-of-input record.
  void append(const Token& token);
  void close();

 private:
  void put(const void* bytes, size_t count);
  void flush();

  plat::File file_;
  std::vector<uint8_t> buffer_;
  bool ended_ = false;
};

// Decodes the record at `cursor` (just after the marker or a previous record)
// into `token` and moves the cursor past it; an end-of-input record leaves the
// cursor where it is. Returns false, with `token` the end of input, when the
// record is damaged: it runs past `end`, has a code no scan produces, or holds a
// value image or text that does not fit its code. Nothing at or past `end` is read.
bool readTokenRecord(rt::Interpreter& interpreter, const uint8_t*& cursor, const uint8_t* end,
                     Token& token);

}  // namespace orv::comp
