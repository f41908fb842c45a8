// The token-file reader: any bytes give records up to the end or a damaged one, never a read past
// them; the same bytes behind the token-file mark compile to code or an error.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/token_file.h"
#include "fuzz/scratch.h"
#include "lib/core_functions.h"
#include "runtime/interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::rt::Interpreter interpreter(&orv::lib::registerCoreFunctions);
  const uint8_t* cursor = data;
  orv::comp::Token token;
  while (orv::comp::readTokenRecord(interpreter, cursor, data + size, token) && token.code != orv::comp::kTokEnd) {
    if (cursor > data + size) std::abort();
  }
  std::u16string text(1 + (size + 1) / 2, u'\0');
  text[0] = orv::comp::kTokenFileMark;
  std::memcpy(text.data() + 1, data, size);
  std::vector<uint8_t> code;
  orv::comp::LineTable lines;
  interpreter.compiler->compile(text, code, lines, orv::comp::Mode::Statements);
  return 0;
}
