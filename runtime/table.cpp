// Tables: entries in storage order, an array part and an open-addressing index
// for lookups, and the language's 256-bucket order derived from the storage order.
#include "runtime/table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "runtime/allocation_hook.h"
#include "runtime/gc.h"
#include "runtime/interpreter.h"
#include "runtime/string_table.h"

namespace orv::rt {
namespace {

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

uint64_t stringHash(const StringObject* s) { return mix(s->hash + (uint64_t{1} << 40)); }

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
    case ValueType::Str: return stringHash(key.str);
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

// The 256 chains of the bucket order as storage positions, newest first.
struct ScriptTable::BucketChains {
  uint32_t heads[kBucketCount];
  std::vector<uint32_t> older;  // per position: the position stored before it in its bucket

  void add(uint32_t position, const Value& key) {
    uint32_t& head = heads[bucketOf(key)];
    older.push_back(head);
    head = position;
  }
};

ScriptTable::ScriptTable(GarbageCollector* collector) : collector_(collector) {}

ScriptTable::~ScriptTable() {
  if (collector_) collector_->NoteBytes(-static_cast<int64_t>(reported_));
}

// Tells the collector how much the table's arrays have grown since the last report.
void ScriptTable::reportBytes() const {
  if (!collector_) return;
  size_t bytes = entries_.capacity() * sizeof(TableEntry) + slots_.capacity() * sizeof(uint32_t);
  if (chains_) bytes += sizeof(BucketChains) + chains_->older.capacity() * sizeof(uint32_t);
  collector_->NoteBytes(static_cast<int64_t>(bytes) - static_cast<int64_t>(reported_));
  reported_ = bytes;
}

void ScriptTable::markChildren(GarbageCollector& collector) {
  for (const TableEntry& e : entries_) {
    collector.MarkValue(e.key);
    collector.MarkValue(e.value);
  }
}

// The array position of a key among 0 … length − 1, or −1.
static ptrdiff_t arraySlot(const Value& key, uint32_t length) {
  if (key.type != ValueType::Num || !(key.num >= 0) || !(key.num < static_cast<double>(length))) return -1;
  const auto i = static_cast<ptrdiff_t>(key.num);
  return static_cast<double>(i) == key.num ? i : -1;
}

TableEntry* ScriptTable::find(const Value& key) const {
  if (ptrdiff_t i = arraySlot(key, arrayLength_); i >= 0) return at(static_cast<uint32_t>(i));
  return findSlow(key);
}

// Strings are interned, so a string key is found by its pointer alone.
TableEntry* ScriptTable::findString(const StringObject* key) const {
  if (slots_.empty()) {
    for (uint32_t i = arrayLength_; i < entries_.size(); ++i) {
      const Value& k = entries_[i].key;
      if (k.type == ValueType::Str && k.str == key) return at(i);
    }
    return nullptr;
  }
  const size_t mask = slots_.size() - 1;
  for (size_t i = stringHash(key) & mask;; i = (i + 1) & mask) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return nullptr;
    const Value& k = entries_[slot - 1].key;
    if (k.type == ValueType::Str && k.str == key) return at(slot - 1);
  }
}

TableEntry* ScriptTable::findSlow(const Value& key) const {
  if (key.type == ValueType::Str) return findString(key.str);
  if (!isFindable(key)) return nullptr;
  if (slots_.empty()) {
    for (uint32_t i = arrayLength_; i < entries_.size(); ++i) {
      if (ValuesEqual(entries_[i].key, key)) return at(i);
    }
    return nullptr;
  }
  const size_t mask = slots_.size() - 1;
  for (size_t i = indexHash(key) & mask;; i = (i + 1) & mask) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return nullptr;
    if (ValuesEqual(entries_[slot - 1].key, key)) return at(slot - 1);
  }
}

const ScriptTable::BucketChains& ScriptTable::chains() const {
  if (!chains_) {
    chains_ = std::make_unique<BucketChains>();
    std::fill(std::begin(chains_->heads), std::end(chains_->heads), kNone);
    chains_->older.reserve(entries_.capacity());
    for (uint32_t i = 0; i < entries_.size(); ++i) chains_->add(i, entries_[i].key);
    reportBytes();
  }
  return *chains_;
}

uint32_t ScriptTable::firstFrom(int& bucket) const {
  if (entries_.size() > kSmallLimit || chains_) {
    const BucketChains& c = chains();
    for (; bucket < kBucketCount; ++bucket) {
      if (c.heads[bucket] != kNone) return c.heads[bucket];
    }
    return kNone;
  }
  uint32_t first = kNone;
  int firstBucket = kBucketCount;
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const int b = bucketOf(entries_[i].key);
    if (b >= bucket && b <= firstBucket) {  // the newest of a bucket comes first
      first = i;
      firstBucket = b;
    }
  }
  bucket = firstBucket;
  return first;
}

uint32_t ScriptTable::older(uint32_t position) const {
  if (chains_) return chains_->older[position];
  const int b = bucketOf(entries_[position].key);
  for (uint32_t i = position; i-- > 0;) {
    if (bucketOf(entries_[i].key) == b) return i;
  }
  return kNone;
}

void ScriptTable::set(const Value& key, const Value& value) {
  if (TableEntry* e = find(key)) {
    e->value = value;
  } else {
    const auto position = static_cast<uint32_t>(entries_.size());
    const bool grows = entries_.size() == entries_.capacity();
    entries_.push_back(TableEntry{key, value});
    if (chains_) chains_->add(position, key);
    if (position == arrayLength_ && key.type == ValueType::Num && key.num == static_cast<double>(position)) {
      ++arrayLength_;  // a key stored in array order is found by its position
    } else if (isFindable(key)) {
      if (!slots_.empty() && (indexed_ + 1) * 2 <= slots_.size()) {
        index(position);
      } else if (entries_.size() - arrayLength_ > kSmallLimit) {
        rebuildIndex(std::bit_ceil((entries_.size() - arrayLength_) * 4));
      }
    }
    if (grows) reportBytes();
  }
  if (indexMark_ != -2 && key.type == ValueType::Num) {
    if (!(indexMark_ > key.num)) indexMark_ = key.num;
  } else {
    indexMark_ = -2;
  }
}

void ScriptTable::index(uint32_t position) {
  const size_t mask = slots_.size() - 1;
  size_t i = indexHash(entries_[position].key) & mask;
  while (slots_[i]) i = (i + 1) & mask;
  slots_[i] = position + 1;
  ++indexed_;
}

void ScriptTable::rebuildIndex(size_t capacity) {
  slots_.assign(capacity, 0);
  indexed_ = 0;
  reportBytes();
  for (uint32_t i = arrayLength_; i < entries_.size(); ++i) {
    if (isFindable(entries_[i].key)) index(i);
  }
}

ScriptTable* CreateTable(Interpreter& interpreter) {
  CheckAllocation();
  auto* table = new ScriptTable(&interpreter.collector);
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

TableEntry* BucketIterator::Step(const ScriptTable* table, int& bucket, uint32_t& next) {
  uint32_t e = next;
  if (e == ScriptTable::kNone) {
    if (bucket >= ScriptTable::kBucketCount) return nullptr;
    ++bucket;
    e = table->firstFrom(bucket);
    if (e == ScriptTable::kNone) return nullptr;
  }
  next = table->older(e);
  return table->at(e);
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

// Bucket cursors keep the bucket in the spare bytes and the saved successor's
// position in the payload; index cursors keep the last key. Entries never move
// in the storage order, and the loop keeps the table on the stack.
void ForCursor::start(Value& slot, const ScriptTable* table) {
  slot = makeBinary(nullptr);
  const double mark = table->indexMark();
  if (mark == -1 || mark == -2) {
    slot.spare[0] = static_cast<uint8_t>(CursorKind::Buckets);
    setCursorBucket(slot, -1);
    slot.bits = ScriptTable::kNone;
  } else {
    slot.spare[0] = static_cast<uint8_t>(CursorKind::Index);
    slot.num = -1;
  }
}

TableEntry* ForCursor::next(Value& slot, const ScriptTable* table) {
  if (slot.spare[0] == static_cast<uint8_t>(CursorKind::Index)) return IndexIterator::Step(table, slot.num);
  int bucket = cursorBucket(slot);
  auto saved = static_cast<uint32_t>(slot.bits);
  TableEntry* e = BucketIterator::Step(table, bucket, saved);
  setCursorBucket(slot, static_cast<int16_t>(bucket));
  slot.bits = saved;
  return e;
}

}  // namespace orv::rt
