// The intern table: one string object per text, unlinked when collected.
#include "runtime/string_table.h"

#include <new>

#include "platform/text/utf.h"
#include "runtime/allocation_hook.h"
#include "runtime/interpreter.h"

namespace orv::rt {

namespace {

// The text of two pieces read as one, without joining them.
struct Joined {
  std::u16string_view first, second;
  size_t size() const { return first.size() + second.size(); }
  char16_t operator[](size_t i) const { return i < first.size() ? first[i] : second[i - first.size()]; }
  bool equals(std::u16string_view text) const {
    return text.size() == size() && text.substr(0, first.size()) == first && text.substr(first.size()) == second;
  }
};

size_t bytesOf(size_t length) { return sizeof(StringObject) + (length + 1) * sizeof(char16_t); }

template <typename Text>
uint32_t hashOf(const Text& text) {
  const uint32_t len = static_cast<uint32_t>(text.size());
  uint32_t h = len;
  const uint32_t step = (len >> 5) + 1;
  for (uint32_t l = len; l >= step; l -= step) h = h ^ ((h << 5) + (h >> 2) + text[l - 1]);
  return h;
}

}  // namespace

uint32_t HashText(std::u16string_view text) { return hashOf(text); }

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
  const Joined text{first, second};
  const uint32_t hash = hashOf(text);
  for (StringObject* s = buckets_[hash & (buckets_.size() - 1)]; s; s = s->nextInBucket) {
    if (s->hash == hash && text.equals(s->view())) return s;
  }
  if (count_ >= buckets_.size() * 2) grow();

  CheckAllocation();
  void* memory = ::operator new(bytesOf(text.size()));
  StringObject* s = new (memory) StringObject();
  s->hash = hash;
  s->length = static_cast<uint32_t>(text.size());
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
  return interpreter.strings.internJoined(a->view(), b->view());
}

}  // namespace orv::rt
