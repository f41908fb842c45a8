// Interned immutable UTF-16 strings: equal texts are one object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/collectable.h"

namespace orv::rt {

class Interpreter;
class StringTable;

// Hash of a text as the language defines it: every unit up to 31 units,
// every (len / 32 + 1)-th unit from the end beyond that.
uint32_t HashText(std::u16string_view text);

class StringObject final : public Collectable {
 public:
  void destroy() override;

  uint32_t hash = 0;
  uint32_t length = 0;

  const char16_t* text() const { return reinterpret_cast<const char16_t*>(this + 1); }
  std::u16string_view view() const { return {text(), length}; }
  // The text in UTF-8, for the host's output and file names.
  std::string utf8() const;

 private:
  friend class StringTable;
  StringObject() = default;
  ~StringObject() override = default;
  char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }

  StringTable* owner = nullptr;
  StringObject** link = nullptr;  // the pointer that points at this string
  StringObject* nextInBucket = nullptr;
};

// The per-interpreter intern table. Its bucket count is private and grows with
// the number of strings, so lookups stay short.
class StringTable {
 public:
  explicit StringTable(Interpreter& interpreter);
  ~StringTable();
  StringTable(const StringTable&) = delete;
  StringTable& operator=(const StringTable&) = delete;

  // The one string object with this text (a NUL ends the text); made and
  // registered with the collector when there is none yet.
  StringObject* intern(std::u16string_view text);
  // The same for the text of `first` followed by `second`, which hold no NUL;
  // the joined text is written once, straight into a new string object.
  StringObject* internJoined(std::u16string_view first, std::u16string_view second);
  size_t count() const { return count_; }

 private:
  friend class StringObject;
  void unlink(StringObject* s);
  void grow();

  Interpreter& interpreter_;
  std::vector<StringObject*> buckets_;
  size_t count_ = 0;
};

StringObject* Intern(Interpreter& interpreter, std::u16string_view text);
StringObject* InternUtf8(Interpreter& interpreter, std::string_view utf8);
StringObject* ConcatStrings(Interpreter& interpreter, const StringObject* a, const StringObject* b);

}  // namespace orv::rt
