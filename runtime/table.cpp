// Tables: the fixed 256-bucket chains that give the language its iteration
// order, plus a private open-addressing index that keeps lookups short.
#include "runtime/table.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "runtime/gc.h"
#include "runtime/interpreter.h"
#include "runtime/string_table.h"

namespace orv::rt {
namespace {

constexpr size_t kIndexFrom = 16;  // chains are short enough below this many entries


// Binary and ptr keys equal nothing, NaN equals nothing: such keys are never found.
bool isFindable(const Value& key) {
  if (key.type == ValueType::Binary || key.type == ValueType::Ptr) return false;
  return !(key.type == ValueType::Num && std::isnan(key.num));
}

uint64_t mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

// Consistent with ValuesEqual for findable keys (+0 and −0 are equal).
uint64_t indexHash(const Value& key) {
  switch (key.type) {
    case ValueType::Null: return 1;
    case ValueType::Bool: return key.boolean ? 2 : 3;
    case ValueType::Num: {
      double d = key.num == 0 ? 0.0 : key.num;
      uint64_t bits;
      std::memcpy(&bits, &d, sizeof bits);
      return mix(bits);
    }
    case ValueType::Str: return mix(key.str->hash + (uint64_t{1} << 40));
    default: return mix(key.bits);
  }
}

}  // namespace

int32_t KeyHash(const Value& key) {
  switch (key.type) {
    case ValueType::Null: return 0;
    case ValueType::Bool: return key.boolean ? 1 : 2;
    case ValueType::Num: {
      double t = std::trunc(key.num);
      if (!(t >= -2147483648.0 && t <= 2147483647.0)) return 0;  // outside the 32-bit range
      return static_cast<int32_t>(t);
    }
    case ValueType::Str: return static_cast<int32_t>(key.str->hash);
    case ValueType::FuncBin: return 123;
    case ValueType::Func: return 0;
    case ValueType::Table: return 333;
    case ValueType::Binary: return 321;
    case ValueType::Ptr: return 111;
  }
  return 0;
}

bool ValuesEqual(const Value& a, const Value& b) {
  switch (a.type) {
    case ValueType::Null: return b.type == ValueType::Null;
    case ValueType::Bool: return b.type == ValueType::Bool && a.boolean == b.boolean;
    case ValueType::Num: return b.type == ValueType::Num && a.num == b.num;
    case ValueType::Str: return b.type == ValueType::Str && a.str == b.str;
    case ValueType::FuncBin:
    case ValueType::Func:
    case ValueType::Table: return a.bits == b.bits;
    case ValueType::Binary:
    case ValueType::Ptr: return false;
  }
  return false;
}

bool ValueLess(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case ValueType::Bool: return a.boolean < b.boolean;
    case ValueType::Num: return a.num < b.num;
    case ValueType::Str: return a.str->view() < b.str->view();
    default: return false;
  }
}

bool ValueGreater(const Value& a, const Value& b) { return ValueLess(b, a); }

namespace {
int bucketOf(const Value& key) { return KeyHash(key) & 255; }
}  // namespace

template <typename Visit>
void ScriptTable::forEachEntry(Visit visit) const {
  if (!heads_) {
    for (TableEntry* e = newest_; e;) {
      TableEntry* following = e->next;
      visit(e);
      e = following;
    }
    return;
  }
  for (int b = 0; b < kBucketCount; ++b) {
    for (TableEntry* e = heads_[b]; e;) {
      TableEntry* following = e->next;
      visit(e);
      e = following;
    }
  }
}

ScriptTable::~ScriptTable() {
  forEachEntry([](TableEntry* e) { delete e; });
  delete[] heads_;
}

void ScriptTable::markChildren(GarbageCollector& collector) {
  forEachEntry([&](TableEntry* e) {
    collector.MarkValue(e->key);
    collector.MarkValue(e->value);
  });
}

// The position of a key among the dense keys 0, 1, 2 …, or −1.
static ptrdiff_t denseSlot(const Value& key, size_t size) {
  if (key.type != ValueType::Num || !(key.num >= 0) || !(key.num < static_cast<double>(size))) return -1;
  const auto i = static_cast<ptrdiff_t>(key.num);
  return static_cast<double>(i) == key.num ? i : -1;
}

TableEntry* ScriptTable::find(const Value& key) const {
  if (ptrdiff_t i = denseSlot(key, dense_.size()); i >= 0) return dense_[i];
  return findSlow(key);
}

TableEntry* ScriptTable::findSlow(const Value& key) const {
  if (!isFindable(key)) return nullptr;
  if (!heads_) {
    for (TableEntry* e = newest_; e; e = e->next) {
      if (ValuesEqual(e->key, key)) return e;
    }
    return nullptr;
  }
  if (!index_.empty()) {
    const size_t mask = index_.size() - 1;
    for (size_t i = indexHash(key) & mask;; i = (i + 1) & mask) {
      TableEntry* e = index_[i];
      if (!e) return nullptr;
      if (ValuesEqual(e->key, key)) return e;
    }
  }
  for (TableEntry* e = heads_[bucketOf(key)]; e; e = e->next) {
    if (ValuesEqual(e->key, key)) return e;
  }
  return nullptr;
}

TableEntry* ScriptTable::firstFrom(int& bucket) const {
  if (heads_) {
    for (; bucket < kBucketCount; ++bucket) {
      if (heads_[bucket]) return heads_[bucket];
    }
    return nullptr;
  }
  TableEntry* first = nullptr;
  int firstBucket = kBucketCount;
  for (TableEntry* e = newest_; e; e = e->next) {
    const int b = bucketOf(e->key);
    if (b >= bucket && b < firstBucket) {  // strictly smaller: the newest of a bucket comes first
      first = e;
      firstBucket = b;
    }
  }
  bucket = firstBucket;
  return first;
}

TableEntry* ScriptTable::older(const TableEntry* entry) const {
  if (heads_) return entry->next;
  const int b = bucketOf(entry->key);
  for (TableEntry* e = entry->next; e; e = e->next) {
    if (bucketOf(e->key) == b) return e;
  }
  return nullptr;
}

// Moves the entries from the single list into the chains, oldest first, so each
// chain ends newest first as before.
void ScriptTable::becomeLarge() {
  TableEntry* entries[kSmallLimit];
  size_t n = 0;
  for (TableEntry* e = newest_; e; e = e->next) entries[n++] = e;
  heads_ = new TableEntry*[kBucketCount]();
  while (n > 0) {
    TableEntry* e = entries[--n];
    TableEntry*& head = heads_[bucketOf(e->key)];
    e->next = head;
    head = e;
  }
  newest_ = nullptr;
}

void ScriptTable::set(const Value& key, const Value& value) {
  const bool extends = extendsDense(key);
  if (TableEntry* e = extends ? nullptr : find(key)) {
    e->value = value;
  } else {
    if (!heads_ && count_ == kSmallLimit) becomeLarge();
    TableEntry*& head = heads_ ? heads_[bucketOf(key)] : newest_;
    head = new TableEntry{key, value, head};
    ++count_;
    noteDense(head, extends);
    // Dense keys are found through dense_; the index serves the others.
    if (heads_ && isFindable(key) && denseSlot(key, dense_.size()) < 0) {
      const size_t sparse = count_ - dense_.size();
      if (!index_.empty() && (indexed_ + 1) * 2 <= index_.size()) {
        indexInsert(head);
      } else if (sparse > kIndexFrom) {
        rebuildIndex(std::bit_ceil(sparse * 4));
      }
    }
  }
  if (indexMark_ != -2 && key.type == ValueType::Num) {
    if (!(indexMark_ > key.num)) indexMark_ = key.num;
  } else {
    indexMark_ = -2;
  }
}

// True for the key n of a table whose number keys all lie below n, as arrays
// grow: such a key is new, and no larger key waits to join the dense keys.
bool ScriptTable::extendsDense(const Value& key) const {
  return key.type == ValueType::Num && key.num == static_cast<double>(dense_.size()) && indexMark_ != -2 &&
         indexMark_ < key.num;
}

// Keeps dense_ covering 0 … n − 1 when the key n arrives, taking in the
// following keys that were stored earlier.
void ScriptTable::noteDense(TableEntry* entry, bool extends) {
  if (entry->key.type != ValueType::Num || entry->key.num != static_cast<double>(dense_.size())) return;
  dense_.push_back(entry);
  if (extends) return;
  while (TableEntry* following = findSlow(makeNum(static_cast<double>(dense_.size())))) dense_.push_back(following);
}

void ScriptTable::indexInsert(TableEntry* entry) {
  const size_t mask = index_.size() - 1;
  size_t i = indexHash(entry->key) & mask;
  while (index_[i]) i = (i + 1) & mask;
  index_[i] = entry;
  ++indexed_;
}

void ScriptTable::rebuildIndex(size_t capacity) {
  index_.assign(capacity, nullptr);
  indexed_ = 0;
  forEachEntry([&](TableEntry* e) {
    if (isFindable(e->key) && denseSlot(e->key, dense_.size()) < 0) indexInsert(e);
  });
}

ScriptTable* CreateTable(Interpreter& interpreter) {
  auto* table = new ScriptTable();
  interpreter.collector.RegisterPlain(table);
  return table;
}

ScriptTable* CreateOwnedTable() { return new ScriptTable(); }

Value TableGet(const ScriptTable* table, const Value& key) {
  TableEntry* e = table->find(key);
  return e ? e->value : Value{};
}

void TableSet(ScriptTable* table, const Value& key, const Value& value) { table->set(key, value); }

void TableAppend(ScriptTable* table, const Value& value) {
  const double mark = table->indexMark();
  table->set(makeNum(mark < 0 ? 0 : mark + 1), value);
}

size_t CountEntries(const ScriptTable* table) { return table->count(); }

Value FindMember(Interpreter& interpreter, ScriptTable* table, const Value& key) {
  TableEntry* start = table->find(key);
  Value result = start ? start->value : Value{};
  // Brent's cycle detection: a parent chain that loops ends the search.
  ScriptTable* current = table;
  ScriptTable* tortoise = table;
  size_t power = 1;
  size_t length = 0;
  while (result.isNull()) {
    TableEntry* parent = current->find(interpreter.parentKey);
    if (!parent || !parent->value.isTable()) break;
    current = parent->value.table;
    if (current == tortoise) break;
    if (++length == power) {
      tortoise = current;
      power *= 2;
      length = 0;
    }
    TableEntry* e = current->find(key);
    result = e ? e->value : Value{};
  }
  if (start) start->value = result;
  return result;
}

Value FindMember(Interpreter& interpreter, ScriptTable* table, const char* key) {
  return FindMember(interpreter, table, makeStr(InternUtf8(interpreter, key)));
}

TableEntry* BucketIterator::Step(const ScriptTable* table, int& bucket, TableEntry*& next) {
  if (next) {
    TableEntry* e = next;
    next = table->older(e);
    return e;
  }
  if (bucket >= ScriptTable::kBucketCount) return nullptr;
  ++bucket;
  TableEntry* e = table->firstFrom(bucket);
  if (e) next = table->older(e);
  return e;
}

TableEntry* IndexIterator::Step(const ScriptTable* table, double& key) {
  for (key += 1; !(key > table->indexMark()); key += 1) {
    if (TableEntry* e = table->find(makeNum(key))) return e;
  }
  return nullptr;
}

namespace {

enum class CursorKind : uint8_t { Buckets = 1, Index = 2 };

int16_t cursorBucket(const Value& slot) {
  int16_t bucket;
  std::memcpy(&bucket, &slot.spare[2], sizeof bucket);
  return bucket;
}

void setCursorBucket(Value& slot, int16_t bucket) { std::memcpy(&slot.spare[2], &bucket, sizeof bucket); }

}  // namespace

// Bucket cursors keep the bucket in the spare bytes and the saved successor in
// the payload; index cursors keep the last key. Entries are never removed while
// their table lives, and the loop keeps the table on the stack.
void ForCursor::start(Value& slot, const ScriptTable* table) {
  slot = makeBinary(nullptr);
  const double mark = table->indexMark();
  if (mark == -1 || mark == -2) {
    slot.spare[0] = static_cast<uint8_t>(CursorKind::Buckets);
    setCursorBucket(slot, -1);
  } else {
    slot.spare[0] = static_cast<uint8_t>(CursorKind::Index);
    slot.num = -1;
  }
}

TableEntry* ForCursor::next(Value& slot, const ScriptTable* table) {
  if (slot.spare[0] == static_cast<uint8_t>(CursorKind::Index)) return IndexIterator::Step(table, slot.num);
  int bucket = cursorBucket(slot);
  auto* saved = static_cast<TableEntry*>(slot.binary);
  TableEntry* e = BucketIterator::Step(table, bucket, saved);
  setCursorBucket(slot, static_cast<int16_t>(bucket));
  slot.binary = saved;
  return e;
}

}  // namespace orv::rt
