// The scan step: white space, comments, operators, numbers, strings and words.
#include "compiler/lexer.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "compiler/token_file.h"
#include "platform/text/unicode.h"
#include "runtime/interpreter.h"
#include "runtime/string_table.h"

namespace orv::comp {
namespace {

// Turns source text into tokens on demand: next and peek fetch through read, which calls scan, or
// decodes recorded tokens once a token file mark has been met. scan sets tokenStart_ at each
// token, and tokenPlace and report both measure from it within the text now current, which may be
// an include file. While an error is pending, fresh reads yield kTokEnd, so the input runs out.
// start must come before the first read, since tokenPlace needs its line starts.
bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Half of a surrogate pair is no letter, so a character outside the 16-bit range cannot belong to
// a word and comes out as kTokStray.
bool isLetter(char16_t c) { return !isSurrogate(c) && plat::isLetter(c); }
bool isSpace(char16_t c) { return !isSurrogate(c) && plat::isSpace(c); }

struct Keyword {
  std::u16string_view word;
  int32_t code;
};

// In the order the language compares them; true, false and null carry a value.
constexpr Keyword kKeywords[] = {
    {u"var", kTokVar},        {u"if", kTokIf},         {u"elseif", kTokElseif},
    {u"else", kTokElse},      {u"end", kTokEndKeyword}, {u"while", kTokWhile},
    {u"for", kTokFor},        {u"in", kTokIn},         {u"function", kTokFunction},
    {u"return", kTokReturn},  {u"and", kTokAnd},       {u"or", kTokOr},
    {u"true", kTokBool},      {u"false", kTokBool},    {u"null", kTokNull},
    {u"include", kTokInclude}};

Token plain(int32_t code) { return Token{code, {}}; }

}  // namespace

Lexer::Lexer(rt::Interpreter& interpreter) : interpreter_(interpreter) {}

Lexer::~Lexer() { finish(); }

void Lexer::start(std::u16string_view text, const std::u16string* tokenFileName) {
  // Must come first: it brings depth_ back to 0, so the new text's NUL ends the script instead of
  // resuming an old text.
  finish();
  textStart_ = cursor_ = tokenStart_ = text.data();
  end_ = text.data() + text.size();
  startLines(text, 0);
  current_ = Token{};
  pushedBack_ = plain(kTokEmpty);
  replaying_ = false;
  if (tokenFileName) {
    writer_ = std::make_unique<TokenFileWriter>();
    if (!writer_->open(*tokenFileName)) writer_.reset();
  }
}

int32_t Lexer::next() {
  if (pushedBack_.code != kTokEmpty) {
    current_ = pushedBack_;
    pushedBack_ = plain(kTokEmpty);
  } else {
    current_ = read();
  }
  return current_.code;
}

void Lexer::expect(int32_t code, rt::ErrorCode error) {
  if (current_.code != code) report(error);
  next();
}

void Lexer::peek() {
  // The slot has to be free here, as whatever it held is overwritten.
  pushedBack_ = current_;
  current_ = read();
}

// For `x =` with `x` current, peek leaves `=` current and `x` in the slot; the swap makes `x`
// current again and next then delivers `=`. Without the swap, next would return to `x` and lose
// `=`.
void Lexer::swapPushedBack() { std::swap(current_, pushedBack_); }

void Lexer::discardPushedBack() { pushedBack_ = plain(kTokEmpty); }

// Replayed tokens have no place in any source text, so their errors have none.
void Lexer::report(rt::ErrorCode error, std::optional<std::u16string_view> text1,
                   std::optional<std::u16string_view> text2) {
  rt::ErrorRecord& record = interpreter_.errorRecord;
  if (!record.ok()) return;
  record.position = replaying_ ? -1 : static_cast<int32_t>(tokenStart_ - textStart_);
  record.positionFile = replaying_ || depth_ == 0 ? std::u16string() : includes_[depth_ - 1].path;
  rt::ReportError(record, error, text1, text2);
}

void Lexer::finish() {
  if (writer_) writer_->close();
  writer_.reset();
  // Entries past depth_ are already empty: one is filled only as it opens.
  while (depth_ > 0) includes_[--depth_] = IncludeFile{};
}

void Lexer::startLines(std::u16string_view text, uint16_t file) {
  lineStarts_ = lineStartsOf(text);
  line_ = 0;
  file_ = file;
}

// Tokens come in text order, so the line only ever moves on.
SourcePlace Lexer::tokenPlace() {
  const auto offset = static_cast<uint32_t>(tokenStart_ - textStart_);
  while (line_ + 1 < lineStarts_.size() && lineStarts_[line_ + 1] <= offset) ++line_;
  return SourcePlace{file_, static_cast<uint32_t>(line_ + 1), offset - lineStarts_[line_] + 1};
}

Token Lexer::read() {
  if (!replaying_) {
    Token token = scan();
    if (token.code != kTokTokenFileMarker) {
      token.place = tokenPlace();
      // Tokens of include files and the final kTokEnd are recorded too; replayed ones never reach
      // the writer.
      if (writer_) writer_->append(token);
      return token;
    }
    replaying_ = true;
    // scan leaves the cursor on the mark, so the records begin one unit, that is two bytes, later.
    replayCursor_ = reinterpret_cast<const uint8_t*>(cursor_ + 1);
    replayEnd_ = reinterpret_cast<const uint8_t*>(end_);
  }
  if (!interpreter_.errorRecord.ok()) return plain(kTokEnd);
  Token token;
  if (!readTokenRecord(interpreter_, replayCursor_, replayEnd_, token)) {
    report(rt::ErrorCode::errDamagedTokenFile);
  }
  return token;
}

Token Lexer::scan() {
  for (;;) {
    if (!interpreter_.errorRecord.ok()) return plain(kTokEnd);
    // Tested before skipSpace, so the mark counts only right where a round starts; after white
    // space the same unit is treated as ordinary text.
    if (unit() == kTokenFileMark) return plain(kTokTokenFileMarker);
    skipSpace();
    if (unit() == u'#') {
      while (unit() != u'\0' && unit() != u'\r' && unit() != u'\n') ++cursor_;
      continue;
    }
    tokenStart_ = cursor_;
    const char16_t c = unit();
    switch (c) {
      case u'\0':
        // In an include file the NUL ends just that file: the outer text resumes and the loop
        // looks for its next token.
        if (depth_ == 0) return plain(kTokEnd);
        endIncludeFile();
        continue;
      case u'"':
      case u'\'':
        return scanString();
      case u'/':
        ++cursor_;
        if (unit() != u'*') return plain(u'/');
        skipBlockComment();
        continue;
      case u'!':
      case u'<':
      case u'=':
      case u'>': {
        static constexpr std::u16string_view kFirsts = u"!<=>";
        // Paired with kFirsts by position: `<=` finds index 1 and so kTokLe. Both lists must keep
        // the same order.
        static constexpr int32_t kPaired[] = {kTokNe, kTokLe, kTokEq, kTokGe};
        ++cursor_;
        if (unit() != u'=') return plain(c);
        ++cursor_;
        return plain(kPaired[kFirsts.find(c)]);
      }
      case u'&': case u'(': case u')': case u'*': case u'+': case u',': case u'-':
      case u'.': case u':': case u'[': case u']': case u'{': case u'}':
        ++cursor_;
        return plain(c);
      default:
        break;
    }
    // Signs and a leading point are not part of a number: `-5` gives `-` and 5, `.5` gives `.` and
    // 5.
    if (isDigit(c)) return scanNumber();
    // Looks ahead without moving the cursor: `__a` is a word, while `__1` is stray and stays
    // unread.
    size_t underscores = 0;
    while (unit(underscores) == u'_') ++underscores;
    if (!isLetter(unit(underscores))) return plain(kTokStray);
    Token word = scanWord();
    if (word.code != kTokInclude) return word;
    includeFile();
  }
}

void Lexer::skipSpace() {
  while (isSpace(unit())) ++cursor_;
}

// The closing pair is searched with the opening `*` as the previous unit, so `/*/` is complete.
void Lexer::skipBlockComment() {
  char16_t previous = unit();
  ++cursor_;
  // An unclosed comment runs to the NUL without an error and leaves the cursor there for scan to
  // handle.
  while (unit() != u'\0') {
    const char16_t c = unit();
    ++cursor_;
    if (previous == u'*' && c == u'/') return;
    previous = c;
  }
}

// No escapes: everything up to the same quote is taken as written; an unclosed
// literal runs to the end of the text.
Token Lexer::scanString() {
  const char16_t quote = unit();
  const char16_t* first = ++cursor_;
  while (unit() != u'\0' && unit() != quote) ++cursor_;
  const std::u16string_view text(first, static_cast<size_t>(cursor_ - first));
  if (unit() == quote) ++cursor_;
  return Token{kTokString, rt::makeStr(rt::Intern(interpreter_, text))};
}

// Decimal only: digits [. digits*] [(e|E) [+|-] digits+]; the exponent counts only with a digit.
Token Lexer::scanNumber() {
  std::string ascii;
  const auto take = [&] { ascii.push_back(static_cast<char>(*cursor_++)); };
  while (isDigit(unit())) take();
  if (unit() == u'.') {
    take();
    while (isDigit(unit())) take();
  }
  if (unit() == u'e' || unit() == u'E') {
    // In `2e+5` the digit is found two units after the `e`'s own place and `e+` is taken; in `2em`
    // nothing is, and `em` becomes the next word.
    const ptrdiff_t sign = unit(1) == u'+' || unit(1) == u'-' ? 1 : 0;
    if (isDigit(unit(1 + sign))) {
      for (ptrdiff_t i = 0; i <= sign; ++i) take();
      while (isDigit(unit())) take();
    }
  }
  const double number = strtod_l(ascii.c_str(), nullptr, plat::unicodeLocale());
  // `1e999` overflows to infinity and is reported; the token is still returned, but the next scan
  // gives kTokEnd.
  if (std::isinf(number) || std::isnan(number)) report(rt::ErrorCode::errNumberOutOfRange);
  return Token{kTokNumber, rt::makeNum(number)};
}

// Leading underscores belong to the word; inside it only letters and digits do.
Token Lexer::scanWord() {
  const char16_t* first = cursor_;
  while (unit() == u'_') ++cursor_;
  while (isLetter(unit()) || isDigit(unit())) ++cursor_;
  const std::u16string_view word(first, static_cast<size_t>(cursor_ - first));
  // The match is exact and includes the underscores, so `If` and `_if` are identifiers.
  for (const Keyword& keyword : kKeywords) {
    if (keyword.word != word) continue;
    if (keyword.code == kTokBool) return Token{kTokBool, rt::makeBool(word == u"true")};
    return plain(keyword.code);
  }
  return Token{kTokIdentifier, rt::makeStr(rt::Intern(interpreter_, word))};
}

}  // namespace orv::comp
