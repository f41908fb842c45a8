// The intern table: one string object per text, unlinked when collected.
#include "runtime/string_table.h"

#include <new>

#include "platform/text/utf.h"
#include "runtime/allocation_hook.h"
#include "runtime/interpreter.h"

namespace orv::rt {

namespace {

size_t bytesOf(size_t length) { return sizeof(StringObject) + (length + 1) * sizeof(char16_t); }

uint32_t mix(uint32_t h, char16_t unit) { return h ^ ((h << 5) + (h >> 2) + unit); }

// HashText of `first` followed by `second`, read in place: the sampled units
// from the end lie in `second` first, then in `first`.
uint32_t hashJoined(std::u16string_view first, std::u16string_view second) {
  const size_t split = first.size();
  const uint32_t len = static_cast<uint32_t>(split + second.size());
  const uint32_t step = (len >> 5) + 1;
  uint32_t h = len;
  uint32_t l = len;
  for (; l >= step && l > split; l -= step) h = mix(h, second[l - 1 - split]);
  for (; l >= step; l -= step) h = mix(h, first[l - 1]);
  return h;
}

}  // namespace

uint32_t HashText(std::u16string_view text) { return hashJoined(text, {}); }

std::string StringObject::utf8() const { return plat::utf16ToUtf8(view()); }

void StringObject::destroy() {
  owner->unlink(this);
  this->~StringObject();
  ::operator delete(this);
}

StringTable::StringTable(Interpreter& interpreter) : interpreter_(interpreter), buckets_(1024, nullptr) {}

// The strings themselves are collectables and are destroyed by the collector.
StringTable::~StringTable() = default;

StringObject* StringTable::intern(std::u16string_view text) {
  if (size_t nul = text.find(u'\0'); nul != std::u16string_view::npos) text = text.substr(0, nul);
  return internJoined(text, {});
}

StringObject* StringTable::internJoined(std::u16string_view first, std::u16string_view second) {
  const uint32_t hash = hashJoined(first, second);
  const size_t length = first.size() + second.size();
  for (StringObject* s = buckets_[hash & (buckets_.size() - 1)]; s; s = s->nextInBucket) {
    if (s->hash == hash && s->length == length && s->view().starts_with(first) && s->view().ends_with(second)) return s;
  }
  if (count_ >= buckets_.size() * 2) grow();

  CheckAllocation();
  void* memory = ::operator new(bytesOf(length));
  StringObject* s = new (memory) StringObject();
  s->hash = hash;
  s->length = static_cast<uint32_t>(length);
  char16_t* units = std::copy(first.begin(), first.end(), s->units());
  units = std::copy(second.begin(), second.end(), units);
  *units = u'\0';
  s->owner = this;

  StringObject*& head = buckets_[hash & (buckets_.size() - 1)];
  s->nextInBucket = head;
  if (head) head->link = &s->nextInBucket;
  s->link = &head;
  head = s;
  ++count_;
  interpreter_.collector.NoteBytes(static_cast<int64_t>(bytesOf(s->length)));
  interpreter_.collector.RegisterPlain(s);
  return s;
}

void StringTable::unlink(StringObject* s) {
  *s->link = s->nextInBucket;
  if (s->nextInBucket) s->nextInBucket->link = s->link;
  --count_;
  interpreter_.collector.NoteBytes(-static_cast<int64_t>(bytesOf(s->length)));
}

void StringTable::grow() {
  std::vector<StringObject*> old(buckets_.size() * 2, nullptr);
  old.swap(buckets_);
  const size_t mask = buckets_.size() - 1;
  for (StringObject* chain : old) {
    while (chain) {
      StringObject* following = chain->nextInBucket;
      StringObject*& head = buckets_[chain->hash & mask];
      chain->nextInBucket = head;
      if (head) head->link = &chain->nextInBucket;
      chain->link = &head;
      head = chain;
      chain = following;
    }
  }
}

StringObject* Intern(Interpreter& interpreter, std::u16string_view text) { return interpreter.strings.intern(text); }

StringObject* InternUtf8(Interpreter& interpreter, std::string_view utf8) {
  return interpreter.strings.intern(plat::utf8ToUtf16(utf8));
}

StringObject* ConcatStrings(Interpreter& interpreter, const StringObject* a, const StringObject* b) {
  // Both are interned, so a piece joined with nothing is already the result.
  if (b->length == 0) return const_cast<StringObject*>(a);
  if (a->length == 0) return const_cast<StringObject*>(b);
  return interpreter.strings.internJoined(a->view(), b->view());
}

}  // namespace orv::rt
