// The methods of str values, kept in the __String prototype.
// Positions and lengths count UTF-16 units from 0; a method whose `this` is
// not a str returns null.
#include <algorithm>
#include <cmath>
#include <string>

#include "lib/core_natives.h"
#include "lib/text_case.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::core {
namespace {

using rt::Interpreter;

// `this` as a string, or null when the method was called on another kind.
const rt::StringObject* self(const Interpreter& interpreter) {
  const rt::Value& value = rt::Arg(interpreter, 0);
  return value.isStr() ? value.str : nullptr;
}

// The optional number argument `index` truncated toward zero, or 0 when absent.
double optionalPosition(Interpreter& interpreter, int index) {
  return rt::ArgsGiven(interpreter) >= index ? std::trunc(rt::ArgNumber(interpreter, index)) : 0;
}

// Room for a result text of `size` units: on the stack when it is short, so
// most calls allocate nothing but the string itself.
class TextBuffer {
 public:
  explicit TextBuffer(size_t size) {
    if (size > kInlineUnits) {
      heap_.resize(size);
      data_ = heap_.data();
    }
  }
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;
  char16_t* data() { return data_; }

 private:
  static constexpr size_t kInlineUnits = 512;
  char16_t inline_[kInlineUnits];
  std::u16string heap_;
  char16_t* data_ = inline_;
};

int Len(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  const rt::StringObject* s = self(interpreter);
  if (!s) return 0;
  return rt::PushValue(interpreter, rt::makeNum(s->length));
}

// A start below 0 counts from 0, one at or past the end gives the empty text;
// a count that is negative or reaches past the end takes the rest.
int Substr(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  const rt::StringObject* s = self(interpreter);
  if (!s) return 0;
  double start = std::trunc(rt::ArgNumber(interpreter, 1));
  const double count = rt::ArgNumber(interpreter, 2);
  if (!interpreter.errorRecord.ok()) return 0;
  const double length = s->length;
  if (!(start > 0)) start = 0;
  if (start >= length) return rt::PushString(interpreter, u"");
  const double rest = length - start;
  double n = count < rest ? std::trunc(count) : rest;
  if (n < 0) n = rest;
  return rt::PushString(interpreter, s->view().substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

// `this` in upper or lower case through `into` (upperInto or lowerInto).
int caseMapped(Interpreter& interpreter, size_t (*into)(char16_t*, std::u16string_view)) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  const rt::StringObject* s = self(interpreter);
  if (!s) return 0;
  TextBuffer units(kCaseGrowth * s->length);
  return rt::PushString(interpreter, std::u16string_view(units.data(), into(units.data(), s->view())));
}

int Upper(Interpreter& interpreter) { return caseMapped(interpreter, upperInto); }
int Lower(Interpreter& interpreter) { return caseMapped(interpreter, lowerInto); }

// The first occurrence at or after start; a start outside the text finds nothing.
int Find(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 2)) return 0;
  const rt::StringObject* s = self(interpreter);
  if (!s) return 0;
  const rt::StringObject* text = rt::ArgText(interpreter, 1);
  const double start = optionalPosition(interpreter, 2);
  if (!interpreter.errorRecord.ok()) return 0;
  if (!(start >= 0) || start >= s->length) return 0;
  const size_t found = s->view().find(text->view(), static_cast<size_t>(start));
  if (found == std::u16string_view::npos) return 0;
  return rt::PushValue(interpreter, rt::makeNum(static_cast<double>(found)));
}

// Positional: count units at index give way to text (count 0 inserts).
int Replace(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 3)) return 0;
  const rt::StringObject* s = self(interpreter);
  if (!s) return 0;
  const rt::StringObject* text = rt::ArgText(interpreter, 1);
  const double index = std::trunc(rt::ArgNumber(interpreter, 2));
  const double count = optionalPosition(interpreter, 3);
  if (!interpreter.errorRecord.ok()) return 0;
  if (!(index >= 0) || !(count >= 0) || index + count > s->length) return 0;
  const std::u16string_view whole = s->view();
  const size_t head = static_cast<size_t>(index);
  const std::u16string_view pieces[] = {whole.substr(0, head), text->view(),
                                        whole.substr(head + static_cast<size_t>(count))};
  const size_t size = pieces[0].size() + pieces[1].size() + pieces[2].size();
  TextBuffer units(size);
  char16_t* end = units.data();
  for (std::u16string_view piece : pieces) end = std::copy(piece.begin(), piece.end(), end);
  return rt::PushString(interpreter, std::u16string_view(units.data(), size));
}

// An empty separator splits nothing off: the whole text is the one piece.
int Split(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const rt::StringObject* s = self(interpreter);
  if (!s) return 0;
  const rt::StringObject* separator = rt::ArgText(interpreter, 1);
  rt::ScriptTable* pieces = rt::CreateTable(interpreter);
  const std::u16string_view whole = s->view();
  const std::u16string_view mark = separator->view();
  size_t from = 0;
  for (size_t at; !mark.empty() && (at = whole.find(mark, from)) != std::u16string_view::npos;
       from = at + mark.size()) {
    rt::TableAppend(pieces, rt::makeStr(rt::Intern(interpreter, whole.substr(from, at - from))));
  }
  rt::TableAppend(pieces, rt::makeStr(rt::Intern(interpreter, whole.substr(from))));
  return rt::PushValue(interpreter, rt::makeTable(pieces));
}

constexpr rt::NativeEntry kStringMethods[] = {
    {"Len", Len},   {"Substr", Substr},   {"Upper", Upper}, {"Lower", Lower},
    {"Find", Find}, {"Replace", Replace}, {"Split", Split},
};

}  // namespace

void registerStringMethods(Interpreter& interpreter) {
  rt::ScriptTable* prototype = interpreter.prototype(rt::Prototype::String);
  rt::RegisterMethods(interpreter, prototype, kStringMethods);
}

}  // namespace orv::lib::core
