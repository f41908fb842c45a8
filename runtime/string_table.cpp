// The intern table: one string object per text, swept by the table when collected.
#include "runtime/string_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/text/utf.h"
#include "runtime/allocation_hook.h"
#include "runtime/interpreter.h"
#include "runtime/small_heap.h"

namespace orv::rt {

// The units of joined strings: each owner sees a prefix of `used` units, and
// only the string that ends the text may extend it.
struct SharedText {
  uint32_t owners;
  uint32_t capacity;
  uint32_t used;

  char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }
  static size_t bytesFor(size_t capacity) { return sizeof(SharedText) + capacity * sizeof(char16_t); }
};

namespace {

// Joined strings shorter than this keep their units inline, in one block.
constexpr size_t kSharedFrom = 64;

size_t inlineBytes(size_t length) { return sizeof(StringObject) + length * sizeof(char16_t); }

bool sameUnits(const char16_t* units, std::u16string_view text) {
  return text.empty() || std::memcmp(units, text.data(), text.size() * sizeof(char16_t)) == 0;
}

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

SharedText* StringObject::shared() const {
  if (units_ == reinterpret_cast<const char16_t*>(this + 1)) return nullptr;
  return reinterpret_cast<SharedText*>(const_cast<char16_t*>(units_)) - 1;
}

StringTable::StringTable(Interpreter& interpreter) : interpreter_(interpreter), buckets_(1024, nullptr) {}

// The collector frees the strings when the interpreter ends (DestroyAll).
StringTable::~StringTable() = default;

StringObject* StringTable::find(uint32_t hash, std::u16string_view first, std::u16string_view second) const {
  const size_t length = first.size() + second.size();
  for (StringObject* s = buckets_[hash & (buckets_.size() - 1)]; s; s = s->nextInBucket()) {
    if (s->hash == hash && s->length == length && sameUnits(s->units_, first) &&
        sameUnits(s->units_ + first.size(), second)) {
      return s;
    }
  }
  return nullptr;
}

StringObject* StringTable::add(StringObject* s, uint32_t hash, size_t length) {
  s->hash = hash;
  s->length = static_cast<uint32_t>(length);
  StringObject*& head = buckets_[hash & (buckets_.size() - 1)];
  s->next = head;
  head = s;
  ++count_;
  interpreter_.collector.CountNew();
  return s;
}

void StringTable::prepareForOneMore() {
  if (count_ >= buckets_.size() * 2) grow();
  CheckAllocation();
}

StringObject* StringTable::intern(std::u16string_view text) {
  if (size_t nul = text.find(u'\0'); nul != std::u16string_view::npos) text = text.substr(0, nul);
  const uint32_t hash = hashJoined(text, {});
  if (StringObject* s = find(hash, text, {})) return s;
  prepareForOneMore();
  auto* s = new (AllocateSmall(inlineBytes(text.size()))) StringObject();
  char16_t* units = reinterpret_cast<char16_t*>(s + 1);
  std::copy(text.begin(), text.end(), units);
  s->units_ = units;
  interpreter_.collector.NoteBytes(static_cast<int64_t>(inlineBytes(text.size())));
  return add(s, hash, text.size());
}

StringObject* StringTable::join(const StringObject* first, const StringObject* second) {
  const uint32_t hash = hashJoined(first->view(), second->view());
  if (StringObject* s = find(hash, first->view(), second->view())) return s;
  prepareForOneMore();
  const size_t length = first->length + second->length;
  if (length >= kSharedFrom) return add(makeShared(first, second), hash, length);
  auto* s = new (AllocateSmall(inlineBytes(length))) StringObject();
  char16_t* units = reinterpret_cast<char16_t*>(s + 1);
  std::copy(second->view().begin(), second->view().end(), std::copy(first->view().begin(), first->view().end(), units));
  s->units_ = units;
  interpreter_.collector.NoteBytes(static_cast<int64_t>(inlineBytes(length)));
  return add(s, hash, length);
}

// Extends the text that `first` ends when there is room. Otherwise copies
// both into a new text: as long as the two when `first` is not the end of a
// text, and twice as long when it is, since then a text is being built.
StringObject* StringTable::makeShared(const StringObject* first, const StringObject* second) {
  const size_t length = first->length + second->length;
  SharedText* text = first->shared();
  const bool growing = text && text->used == first->length;
  void* header = AllocateSmall(sizeof(StringObject));
  if (growing && text->capacity >= length) {
    std::copy(second->view().begin(), second->view().end(), text->units() + text->used);
    ++text->owners;
  } else {
    const size_t capacity = growing ? 2 * length : length;
    try {
      text = static_cast<SharedText*>(::operator new(SharedText::bytesFor(capacity)));
    } catch (...) {
      FreeSmall(header, sizeof(StringObject));
      throw;
    }
    text->owners = 1;
    text->capacity = static_cast<uint32_t>(capacity);
    std::copy(second->view().begin(), second->view().end(),
              std::copy(first->view().begin(), first->view().end(), text->units()));
    interpreter_.collector.NoteBytes(static_cast<int64_t>(SharedText::bytesFor(capacity)));
  }
  text->used = static_cast<uint32_t>(length);
  auto* s = new (header) StringObject();
  s->units_ = text->units();
  interpreter_.collector.NoteBytes(sizeof(StringObject));
  return s;
}

void StringTable::release(StringObject* s) {
  size_t bytes = inlineBytes(s->length);
  if (SharedText* text = s->shared()) {
    bytes = sizeof(StringObject);
    if (--text->owners == 0) {
      interpreter_.collector.NoteBytes(-static_cast<int64_t>(SharedText::bytesFor(text->capacity)));
      ::operator delete(text, SharedText::bytesFor(text->capacity));
    }
  }
  interpreter_.collector.NoteBytes(-static_cast<int64_t>(bytes));
  s->~StringObject();
  FreeSmall(s, bytes);
}

size_t StringTable::sweep() {
  size_t freed = 0;
  for (StringObject*& head : buckets_) {
    StringObject* kept = nullptr;  // the last string of the chain that stays
    for (StringObject* s = head; s;) {
      StringObject* following = s->nextInBucket();
      if (s->mark) {
        s->mark = 0;
        kept = s;
      } else {
        if (kept) {
          kept->next = following;
        } else {
          head = following;
        }
        release(s);
        ++freed;
      }
      s = following;
    }
  }
  count_ -= freed;
  return freed;
}

void StringTable::clearMarks() {
  for (StringObject* head : buckets_) {
    for (StringObject* s = head; s; s = s->nextInBucket()) s->mark = 0;
  }
}

size_t StringTable::freeAll() {
  const size_t freed = count_;
  for (StringObject*& head : buckets_) {
    while (StringObject* s = head) {
      head = s->nextInBucket();
      release(s);
    }
  }
  count_ = 0;
  return freed;
}

void StringTable::grow() {
  std::vector<StringObject*> old(buckets_.size() * 2, nullptr);
  old.swap(buckets_);
  const size_t mask = buckets_.size() - 1;
  for (StringObject* chain : old) {
    while (chain) {
      StringObject* following = chain->nextInBucket();
      StringObject*& head = buckets_[chain->hash & mask];
      chain->next = head;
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
  return interpreter.strings.join(a, b);
}

}  // namespace orv::rt
