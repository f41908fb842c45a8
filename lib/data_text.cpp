// The data reader of stored tables: a scanner of the few tokens data uses and
// a parser that keeps the tables being read on a stack of its own.
#include "lib/data_text.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/unicode.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib {
namespace {

enum class Kind { End, Open, Close, Comma, Equals, LeftParen, RightParen, Sign, Literal, Null, Name, Other };

struct Token {
  Kind kind = Kind::End;
  rt::Value value = rt::makeNull();  // a literal's value; for a sign, −1 or 1
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The tokens of data, with the lexer's spaces, comments, strings (no escapes)
// and decimal numbers.
class Scanner {
 public:
  Scanner(rt::Interpreter& interpreter, std::u16string_view text) : interpreter_(interpreter), text_(text) {}

  Token next() {
    if (peeked_) return std::exchange(peeked_, std::nullopt).value();
    return scan();
  }
  const Token& peek() {
    if (!peeked_) peeked_ = scan();
    return *peeked_;
  }

 private:
  char16_t unit(size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : u'\0'; }

  void skipSpaceAndComments() {
    for (;;) {
      while (unit() != u'\0' && !isSurrogate(unit()) && plat::isSpace(unit())) ++at_;
      if (unit() == u'#') {
        while (unit() != u'\0' && unit() != u'\r' && unit() != u'\n') ++at_;
      } else if (unit() == u'/' && unit(1) == u'*') {
        const size_t close = text_.find(u"*/", at_ + 1);
        at_ = close == std::u16string_view::npos ? text_.size() : close + 2;
      } else {
        return;
      }
    }
  }

  Token scan() {
    skipSpaceAndComments();
    const char16_t c = unit();
    if (c == u'\0') return {};  // a NUL ends the text, as it ends a script
    ++at_;
    switch (c) {
      case u'{': return {Kind::Open};
      case u'}': return {Kind::Close};
      case u',': return {Kind::Comma};
      case u'(': return {Kind::LeftParen};
      case u')': return {Kind::RightParen};
      case u'=': return unit() == u'=' ? Token{Kind::Other} : Token{Kind::Equals};
      case u'-':
      case u'+': return {Kind::Sign, rt::makeNum(c == u'-' ? -1 : 1)};
      case u'"':
      case u'\'': {
        const size_t close = text_.find(c, at_);
        if (close == std::u16string_view::npos) return {Kind::Other};
        const std::u16string_view chars = text_.substr(at_, close - at_);
        at_ = close + 1;
        return {Kind::Literal, rt::makeStr(rt::Intern(interpreter_, chars))};
      }
      default: break;
    }
    --at_;
    if (isDigit(c)) return number();
    if (c == u'_' || (!isSurrogate(c) && plat::isLetter(c))) return word();
    return {Kind::Other};
  }

  // Decimal only: digits [. digits*] [(e|E) [+|-] digits+], as scripts write numbers.
  Token number() {
    std::string ascii;
    const auto take = [&] { ascii.push_back(static_cast<char>(text_[at_++])); };
    while (isDigit(unit())) take();
    if (unit() == u'.') {
      take();
      while (isDigit(unit())) take();
    }
    if (unit() == u'e' || unit() == u'E') {
      const size_t sign = unit(1) == u'+' || unit(1) == u'-' ? 1 : 0;
      if (isDigit(unit(1 + sign))) {
        for (size_t i = 0; i <= sign; ++i) take();
        while (isDigit(unit())) take();
      }
    }
    const double value = strtod_l(ascii.c_str(), nullptr, plat::unicodeLocale());
    if (!std::isfinite(value)) return {Kind::Other};
    return {Kind::Literal, rt::makeNum(value)};
  }

  // true, false, null, or a name (data only as a key).
  Token word() {
    const size_t first = at_;
    while (unit() == u'_') ++at_;
    while (unit() != u'\0' && (isDigit(unit()) || (!isSurrogate(unit()) && plat::isLetter(unit())))) ++at_;
    const std::u16string_view name = text_.substr(first, at_ - first);
    if (name == u"true" || name == u"false") return {Kind::Literal, rt::makeBool(name == u"true")};
    if (name == u"null") return {Kind::Null};
    return {Kind::Name, rt::makeStr(rt::Intern(interpreter_, name))};
  }

  rt::Interpreter& interpreter_;
  std::u16string_view text_;
  size_t at_ = 0;
  std::optional<Token> peeked_;
};

// A literal that starts with `first`: a number with an optional sign, a
// string, a bool or null; none for anything else.
std::optional<rt::Value> literal(const Token& first, Scanner& scanner) {
  if (first.kind == Kind::Literal) return first.value;
  if (first.kind == Kind::Null) return rt::Value{};
  if (first.kind != Kind::Sign) return std::nullopt;
  const Token number = scanner.next();
  if (number.kind != Kind::Literal || !number.value.isNum()) return std::nullopt;
  return rt::makeNum(first.value.num * number.value.num);
}

// A table being read: its entries in text order, the next positional key, and
// the key it goes under in the table around it.
struct Frame {
  std::vector<std::pair<rt::Value, rt::Value>> entries;
  double positional = 0;
  rt::Value keyInParent;
};

// The entries are stored from the last, so that of two with the same key the
// earlier stays, as in a table constructor.
rt::Value made(rt::Interpreter& interpreter, const Frame& frame) {
  rt::ScriptTable* table = rt::CreateTable(interpreter);
  for (auto entry = frame.entries.rbegin(); entry != frame.entries.rend(); ++entry) {
    rt::TableSet(table, entry->first, entry->second);
  }
  return rt::makeTable(table);
}

// After an entry: an optional comma. Without one, what a table constructor
// would read as going on with the entry's value (`= 2`, `+ 2`, `(2)`, `{2}`)
// is no data.
bool entryEnds(Scanner& scanner) {
  if (scanner.peek().kind == Kind::Comma) {
    scanner.next();
    return true;
  }
  const Kind next = scanner.peek().kind;
  return next != Kind::Equals && next != Kind::Sign && next != Kind::LeftParen && next != Kind::Open;
}

// The table of a text whose `{` is consumed, or none when it is no data.
// Nothing here runs script, so the tables made so far need no roots.
std::optional<rt::Value> table(rt::Interpreter& interpreter, Scanner& scanner) {
  std::vector<Frame> open(1);
  for (;;) {
    const Token token = scanner.next();
    if (token.kind == Kind::Close) {
      const rt::Value done = made(interpreter, open.back());
      const rt::Value key = open.back().keyInParent;
      open.pop_back();
      if (open.empty()) return scanner.next().kind == Kind::End ? std::optional(done) : std::nullopt;
      open.back().entries.emplace_back(key, done);
      if (!entryEnds(scanner)) return std::nullopt;
      continue;
    }
    Frame& frame = open.back();
    if (token.kind == Kind::Open) {
      open.push_back({{}, 0, rt::makeNum(frame.positional++)});
      continue;
    }
    // The entry's first item: a literal, a name or a parenthesized literal (the last two only as keys).
    std::optional<rt::Value> item;
    bool onlyKey = token.kind == Kind::Name || token.kind == Kind::LeftParen;
    if (token.kind == Kind::Name) {
      item = token.value;
    } else if (token.kind == Kind::LeftParen) {
      item = literal(scanner.next(), scanner);
      if (scanner.next().kind != Kind::RightParen) return std::nullopt;
    } else {
      item = literal(token, scanner);
    }
    if (!item) return std::nullopt;
    if (scanner.peek().kind != Kind::Equals) {
      if (onlyKey) return std::nullopt;
      frame.entries.emplace_back(rt::makeNum(frame.positional++), *item);
    } else {
      scanner.next();
      if (token.kind == Kind::Null) return std::nullopt;  // `null =` is no key; `(null) =` is
      const Token first = scanner.next();
      if (first.kind == Kind::Open) {
        open.push_back({{}, 0, *item});
        continue;
      }
      const std::optional<rt::Value> value = literal(first, scanner);
      if (!value) return std::nullopt;
      frame.entries.emplace_back(*item, *value);
    }
    if (!entryEnds(scanner)) return std::nullopt;
  }
}

}  // namespace

std::optional<rt::Value> ReadDataTable(rt::Interpreter& interpreter, std::u16string_view text) {
  Scanner scanner(interpreter, text);
  if (scanner.next().kind != Kind::Open) return std::nullopt;
  return table(interpreter, scanner).value_or(rt::Value{});
}

}  // namespace orv::lib
