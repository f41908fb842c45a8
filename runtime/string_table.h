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
struct SharedText;

// Hash of a text as the language defines it: every unit up to 31 units,
// every (len / 32 + 1)-th unit from the end beyond that.
uint32_t HashText(std::u16string_view text);

// A string's units follow the object, or, for a longer string made by joining,
// lie at the start of a text that it shares with the strings grown from it.
// Strings are not on the collector's list, so their `next` links them into
// their bucket of the intern table.
class StringObject final : public Collectable {
 public:
  uint32_t hash = 0;
  uint32_t length = 0;

  std::u16string_view view() const { return {units_, length}; }
  // The text in UTF-8, for the host's output and file names.
  std::string utf8() const;

 private:
  friend class StringTable;
  StringObject() = default;
  ~StringObject() override = default;
  // Never called: strings are not on the collector's list; their table sweeps them.
  void destroy() override {}
  SharedText* shared() const;
  StringObject* nextInBucket() const { return static_cast<StringObject*>(next); }

  const char16_t* units_ = nullptr;
};

// The per-interpreter intern table. Its bucket count is private and grows with
// the number of strings, so lookups stay short. It owns its strings: the
// collector marks them and has the table sweep them.
class StringTable {
 public:
  explicit StringTable(Interpreter& interpreter);
  ~StringTable();
  StringTable(const StringTable&) = delete;
  StringTable& operator=(const StringTable&) = delete;

  // The one string object with this text (a NUL ends the text); made and
  // registered with the collector when there is none yet.
  StringObject* intern(std::u16string_view text);
  // The same for the text of `first` followed by `second`. A long result
  // extends the text of `first` in place when `first` ends it, so building a
  // text piece by piece copies each unit about once.
  StringObject* join(const StringObject* first, const StringObject* second);
  size_t count() const { return count_; }

  // Frees the unmarked strings and clears the marks of the others; returns how many were freed.
  size_t sweep();
  // Clears every string's mark, as a collection that gives up leaves them.
  void clearMarks();
  // Frees every string; returns how many.
  size_t freeAll();

 private:
  void prepareForOneMore();
  StringObject* find(uint32_t hash, std::u16string_view first, std::u16string_view second) const;
  StringObject* add(StringObject* s, uint32_t hash, size_t length);
  StringObject* makeShared(const StringObject* first, const StringObject* second);
  void release(StringObject* s);
  void grow();

  Interpreter& interpreter_;
  std::vector<StringObject*> buckets_;
  size_t count_ = 0;
};

StringObject* Intern(Interpreter& interpreter, std::u16string_view text);
StringObject* InternUtf8(Interpreter& interpreter, std::string_view utf8);
StringObject* ConcatStrings(Interpreter& interpreter, const StringObject* a, const StringObject* b);

}  // namespace orv::rt
