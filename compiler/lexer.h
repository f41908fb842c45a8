// The lexer: turns a NUL-terminated UTF-16 text into tokens, splices include
// files in place, and writes or replays token files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/line_table.h"
#include "runtime/error_codes.h"
#include "runtime/value.h"

namespace orv::rt {
class Interpreter;
}

namespace orv::comp {

// Token codes: single characters use their own code, the rest these.
inline constexpr int32_t kTokEnd = 0;
inline constexpr int32_t kTokStray = 65536;
inline constexpr int32_t kTokEmpty = 65537;  // an empty pushed-back slot; never delivered
inline constexpr int32_t kTokNull = 65538;
inline constexpr int32_t kTokNumber = 65539;
inline constexpr int32_t kTokString = 65540;
inline constexpr int32_t kTokBool = 65541;
inline constexpr int32_t kTokAnd = 65542;
inline constexpr int32_t kTokOr = 65543;
inline constexpr int32_t kTokEq = 65544;
inline constexpr int32_t kTokNe = 65545;
inline constexpr int32_t kTokLe = 65546;
inline constexpr int32_t kTokGe = 65547;
inline constexpr int32_t kTokVar = 65548;
inline constexpr int32_t kTokFunction = 65549;
inline constexpr int32_t kTokReturn = 65550;
inline constexpr int32_t kTokIf = 65551;
inline constexpr int32_t kTokElse = 65552;
inline constexpr int32_t kTokElseif = 65553;
inline constexpr int32_t kTokEndKeyword = 65554;
inline constexpr int32_t kTokWhile = 65555;
inline constexpr int32_t kTokFor = 65556;
inline constexpr int32_t kTokIn = 65557;
inline constexpr int32_t kTokIdentifier = 65558;
inline constexpr int32_t kTokInclude = 65559;          // consumed by the lexer itself
inline constexpr int32_t kTokTokenFileMarker = 65560;  // switches to replaying a token file

inline constexpr char16_t kTokenFileMark = 0x04D2;
inline constexpr int kMaxIncludeDepth = 5;

class TokenFileWriter;

struct Token {
  Token() = default;
  Token(int32_t code, rt::Value value) : code(code), value(value) {}

  int32_t code = kTokEnd;
  rt::Value value;
  SourcePlace place;  // where the token starts; unknown for replayed tokens
};

class Lexer {
 public:
  explicit Lexer(rt::Interpreter& interpreter);
  ~Lexer();
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  // Starts on a text that the caller keeps alive and that is followed by a NUL
  // (a NUL inside it also ends it). The length bounds the replay of a token
  // file. With a token file name, every token scanned is also recorded in that
  // file (created anew; when it cannot be created nothing is recorded).
  void start(std::u16string_view text, const std::u16string* tokenFileName = nullptr);
  // Makes the following token current and returns its code.
  int32_t next();
  // Reports `error` when the current token is not `code`; consumes it either way.
  void expect(int32_t code, rt::ErrorCode error);
  // Moves the current token to the pushed-back slot and reads the following one.
  void peek();
  // After peek: exchange the current and the pushed-back token, or drop the latter.
  void swapPushedBack();
  void discardPushedBack();
  // Records the error at the current token's start when none is pending.
  void report(rt::ErrorCode error, std::optional<std::u16string_view> text1 = {},
              std::optional<std::u16string_view> text2 = {});
  // Closes the token file and frees the texts of include files still open.
  void finish();

  int32_t code() const { return current_.code; }
  const Token& current() const { return current_; }
  const Token& pushedBack() const { return pushedBack_; }

 private:
  // An open include file and where the text that named it resumes.
  struct IncludeFile {
    std::u16string text;  // owned; freed when its end is reached
    std::u16string path;  // the device path that opened
    const char16_t* savedCursor = nullptr;  // at the directive's closing quote, or the end
    const char16_t* savedStart = nullptr;
    const char16_t* savedEnd = nullptr;
    const char16_t* savedTokenStart = nullptr;
    std::vector<uint32_t> savedLineStarts;
    size_t savedLine = 0;
    uint16_t savedFile = 0;
  };

  Token read();
  Token scan();
  Token scanWord();
  Token scanNumber();
  Token scanString();
  void skipBlockComment();
  // The unit at the cursor, or NUL at the end of the current text.
  char16_t unit(ptrdiff_t ahead = 0) const { return end_ - cursor_ > ahead ? cursor_[ahead] : u'\0'; }
  void skipSpace();
  // Makes `text` the one whose lines the tokens' places count.
  void startLines(std::u16string_view text, uint16_t file);
  SourcePlace tokenPlace();
  // Reads an include directive (cursor after the word) and makes the file's text current.
  void includeFile();
  // Resumes the text that included the innermost include file.
  void endIncludeFile();
  bool openIncludeFile(const std::u16string& name);

  rt::Interpreter& interpreter_;
  const char16_t* cursor_ = nullptr;
  const char16_t* textStart_ = nullptr;
  const char16_t* end_ = nullptr;
  const char16_t* tokenStart_ = nullptr;
  std::vector<uint32_t> lineStarts_;  // of the current text
  size_t line_ = 0;                   // index in lineStarts_ of the line tokens are read on
  uint16_t file_ = 0;                 // the current text's file in source places
  Token current_;
  Token pushedBack_{kTokEmpty, {}};
  int depth_ = 0;
  std::array<IncludeFile, kMaxIncludeDepth> includes_;
  std::unique_ptr<TokenFileWriter> writer_;
  bool replaying_ = false;
  const uint8_t* replayCursor_ = nullptr;
  const uint8_t* replayEnd_ = nullptr;
};

// Decodes a script or include file: UTF-16LE (mark FF FE or none), UTF-16BE
// (mark FE FF), UTF-8 (mark EF BB BF, or no zero byte and valid UTF-8); a file
// without zero bytes that is not valid UTF-8 is Windows-1252. The mark is removed.
std::u16string decodeSourceText(const std::vector<uint8_t>& bytes);

}  // namespace orv::comp
