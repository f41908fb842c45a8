// Tables: the array part, the other entries in storage order with their
// open-addressing index, value equality and order, and member lookup.
#include "runtime/table.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/allocation_hook.h"
#include "runtime/gc.h"
#include "runtime/interpreter.h"
#include "runtime/string_table.h"
#include "runtime/table_order.h"

namespace orv::rt {
namespace {

// Binary and ptr keys equal nothing, NaN equals nothing: such keys are never found.
bool isFindable(const Value& key) {
  if (key.type == ValueType::Binary || key.type == ValueType::Ptr) return false;
  return !(key.type == ValueType::Num && std::isnan(key.num));
}

// The index keeps only the low bits of a hash, while whole numbers such as 1.0 and 2.0 differ only
// in the high bits of their doubles. Folding the high half down keeps them from all landing in
// slot 0.
uint64_t mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

// Both findString and indexHash go through this function; if they differed, a string key would be
// indexed in one place and looked for in another.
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
    // Functions and tables hash by the same bits that ValuesEqual compares. Binary and ptr keys do
    // not get this far, since the callers test isFindable first.
    default: return mix(key.bits);
  }
}

}  // namespace

// Separate from indexHash, which places entries in the index. Here unequal keys often share a
// result: 2 and 2.7 both give 2, while null and -0.5 both give 0.
int32_t KeyHash(const Value& key) {
  switch (key.type) {
    case ValueType::Null: return 0;
    case ValueType::Bool: return key.boolean ? 1 : 2;
    case ValueType::Num: {
      double t = std::trunc(key.num);
      // Written as a negated range test so that NaN, which fails both comparisons, also returns 0
      // before the cast, which would be undefined for it.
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
    // Interning makes equal texts one object, so comparing the pointers is enough.
    case ValueType::Str: return b.type == ValueType::Str && a.str == b.str;
    case ValueType::FuncBin:
    case ValueType::Func:
    case ValueType::Table: return a.bits == b.bits;
    case ValueType::Binary:
    case ValueType::Ptr: return false;
  }
  return false;
}

// Values of different types have no order, nor do two nulls, functions or tables: neither is less
// or greater. Strings compare by UTF-16 unit, not by any language's alphabet.
bool ValueLess(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case ValueType::Bool: return a.boolean < b.boolean;
    case ValueType::Num: return a.num < b.num;
    case ValueType::Str: return a.str->view() < b.str->view();
    default: return false;
  }
}

// Not the negation of ValueLess: for NaN or mixed types both are false.
bool ValueGreater(const Value& a, const Value& b) { return ValueLess(b, a); }

namespace {

constexpr size_t kSmallLimit = ScriptTable::kSmallLimit;

// Index slots for a block of `capacity` other entries: none for a small block.
size_t slotCount(uint32_t capacity) { return capacity > kSmallLimit ? std::bit_ceil(size_t{capacity} * 2) : 0; }
// The entries and their index slots share one block, entries first. Slots number at least twice
// the capacity, rounded up to a power of two (capacity 20, if above the small limit, gives 64), so
// the index is at most half full and a probe always reaches an empty slot.
size_t otherBlockBytes(uint32_t capacity) {
  return capacity * sizeof(TableEntry) + slotCount(capacity) * sizeof(uint32_t);
}

// Uses malloc rather than operator new because growArray later resizes such a block with realloc
// and the destructor releases it with free.
void* allocate(size_t bytes) {
  void* memory = std::malloc(bytes);
  if (!memory) throw std::bad_alloc();
  return memory;
}

// The array part takes a new key when it is the very number that comes next (not −0).
bool isNextArrayKey(const Value& key, uint32_t size) {
  return key.type == ValueType::Num && key.num == size && !(size == 0 && std::signbit(key.num));
}

}  // namespace

ScriptTable::ScriptTable(GarbageCollector* collector, uint32_t arrayRoom, uint32_t otherRoom)
    : arrayCapacity_(arrayRoom),
      otherCapacity_(otherRoom),
      collector_(collector),
      arrayInRoom_(arrayRoom > 0),
      othersInRoom_(otherRoom > 0) {
  // The parts lie behind the object in the order that make sized them: array values, other
  // entries, then index slots. rebuildIndex sets the mask and zeroes the slots, which are raw
  // memory until then.
  if (arrayRoom > 0) array_ = reinterpret_cast<Value*>(room());
  if (otherRoom > 0) others_ = reinterpret_cast<TableEntry*>(room() + arrayRoom * sizeof(Value));
  rebuildIndex();
}

// One allocation holds the object and its initial room, so a table that never outgrows it needs no
// second block. Such a table must end through destroy, which pairs the placement new with an
// explicit destructor call.
ScriptTable* ScriptTable::make(GarbageCollector* collector, uint32_t arrayRoom, uint32_t otherRoom) {
  void* memory = ::operator new(sizeof(ScriptTable) + arrayRoom * sizeof(Value) + otherBlockBytes(otherRoom));
  return new (memory) ScriptTable(collector, arrayRoom, otherRoom);
}

void ScriptTable::destroy() {
  this->~ScriptTable();
  ::operator delete(this);
}

ScriptTable::~ScriptTable() {
  size_t bytes = 0;
  // A part still in the table's own allocation must not be freed by itself. Only separate blocks
  // are released and subtracted, matching what growArray and growOthers reported.
  if (!arrayInRoom_) {
    bytes += arrayCapacity_ * sizeof(Value);
    std::free(array_);
  }
  if (!othersInRoom_) {
    bytes += otherBlockBytes(otherCapacity_);
    std::free(others_);
  }
  if (extras_) {
    bytes += extras_->bytes();
    delete extras_;
  }
  noteBytes(-static_cast<int64_t>(bytes));
}

void ScriptTable::noteBytes(int64_t delta) const {
  // Tables from CreateOwnedTable have no collector, so their bytes go uncounted.
  if (collector_) collector_->NoteBytes(delta);
}

ScriptTable::Extras& ScriptTable::extras() {
  if (!extras_) {
    extras_ = new Extras();
    noteBytes(static_cast<int64_t>(extras_->bytes()));
  }
  return *extras_;
}

void ScriptTable::markChildren(GarbageCollector& collector) {
  // Array keys are implied by position, so only the values need marking; the other entries can
  // hold collectable keys as well.
  for (uint32_t k = 0; k < arraySize_; ++k) collector.MarkValue(array_[k]);
  for (uint32_t i = 0; i < otherCount_; ++i) {
    collector.MarkValue(others_[i].key);
    collector.MarkValue(others_[i].value);
  }
}

// Strings are interned, so a string key is found by its pointer alone.
const TableEntry* ScriptTable::findString(const StringObject* key) const {
  // A zero mask means that the block is small and has no index, so a scan in storage order does
  // the lookup.
  if (slotMask_ == 0) {
    for (uint32_t i = 0; i < otherCount_; ++i) {
      const Value& k = others_[i].key;
      if (k.type == ValueType::Str && k.str == key) return &others_[i];
    }
    return nullptr;
  }
  const uint32_t* slot = slots();
  // Linear probing: a slot holds an entry's position plus one, and 0 means empty. The first empty
  // slot proves that the key is absent, because index would have filled it before going further.
  for (size_t i = stringHash(key) & slotMask_;; i = (i + 1) & slotMask_) {
    if (slot[i] == 0) return nullptr;
    const TableEntry& e = others_[slot[i] - 1];
    if (e.key.type == ValueType::Str && e.key.str == key) return &e;
  }
}

const TableEntry* ScriptTable::otherEntry(const Value& key) const {
  if (key.type == ValueType::Str) return findString(key.str);
  if (otherCount_ == 0 || !isFindable(key)) return nullptr;
  if (slotMask_ == 0) {
    for (uint32_t i = 0; i < otherCount_; ++i) {
      if (ValuesEqual(others_[i].key, key)) return &others_[i];
    }
    return nullptr;
  }
  const uint32_t* slot = slots();
  for (size_t i = indexHash(key) & slotMask_;; i = (i + 1) & slotMask_) {
    if (slot[i] == 0) return nullptr;
    if (ValuesEqual(others_[slot[i] - 1].key, key)) return &others_[slot[i] - 1];
  }
}

// Does no lookup, so the key must not be in the table yet; a second entry for the same key would
// be stored otherwise.
void ScriptTable::add(const Value& key, const Value& value) {
  if (isNextArrayKey(key, arraySize_)) {
    addToArray(value);
  } else {
    addOther(key, value);
  }
  noteKey(key);
}

void ScriptTable::append(const Value& value) {
  // With a mark of 2 and three array values, the key is 3 and goes straight into the array. With a
  // mark of 7 and three array values, the key is 8, which is not the next array key, so set
  // decides where it goes.
  const double key = indexMark_ < 0 ? 0 : indexMark_ + 1;
  if (indexMark_ != -2 && key == arraySize_) {  // above every number key stored: a new key
    addToArray(value);
    indexMark_ = key;
  } else {
    set(makeNum(key), value);
  }
}

uint32_t ScriptTable::othersBeforeLastRun() const {
  return extras_ && !extras_->runs.empty() ? extras_->runs.back().othersBefore : 0;
}

// Other entries were stored since the last array key: the next array key starts a run.
void ScriptTable::recordRun() {
  Extras& x = extras();
  const size_t before = x.bytes();
  // With keys 0, 1 and "a" stored, this pushes {2, 1}: the run starts at array key 2, after one
  // other entry.
  x.runs.push_back({arraySize_, otherCount_});
  noteBytes(static_cast<int64_t>(x.bytes() - before));
}

void ScriptTable::addOther(const Value& key, const Value& value) {
  // Growing comes first, so if it throws, neither the chains nor the count have changed. The
  // chains then get otherCount_ while it is still the new entry's position.
  if (otherCount_ == otherCapacity_) growOthers();
  if (extras_ && !extras_->heads.empty()) {
    const size_t before = extras_->bytes();
    extras_->chain(otherCount_, key);
    noteBytes(static_cast<int64_t>(extras_->bytes() - before));
  }
  const uint32_t position = otherCount_++;
  others_[position] = TableEntry{key, value};
  // Entries with unfindable keys are stored and keep their place in the order, but stay out of the
  // index, as no lookup could match them.
  if (slotMask_ != 0 && isFindable(key)) index(position);
}

void ScriptTable::growArray() {
  // The limit keeps the doubling within 32 bits.
  if (arrayCapacity_ >= (1u << 30)) throw std::bad_alloc();
  CheckAllocation();  // growing counts as an allocation
  const uint32_t capacity = arrayCapacity_ < 4 ? 4 : arrayCapacity_ * 2;
  Value* grown;
  // Room inside the table's allocation cannot be resized by realloc. The values are copied out,
  // and the old room stays unused until the table goes, so the whole new block counts as added.
  if (arrayInRoom_) {
    grown = static_cast<Value*>(allocate(capacity * sizeof(Value)));
    std::memcpy(static_cast<void*>(grown), array_, arraySize_ * sizeof(Value));
    noteBytes(static_cast<int64_t>(capacity * sizeof(Value)));
  } else {
    // The result goes to a separate pointer because a failed realloc leaves the old block valid,
    // and array_ must still point to it.
    grown = static_cast<Value*>(std::realloc(static_cast<void*>(array_), capacity * sizeof(Value)));
    if (!grown) throw std::bad_alloc();
    noteBytes(static_cast<int64_t>((capacity - arrayCapacity_) * sizeof(Value)));
  }
  array_ = grown;
  arrayCapacity_ = capacity;
  arrayInRoom_ = false;
}

void ScriptTable::growOthers() {
  if (otherCapacity_ >= (1u << 30)) throw std::bad_alloc();
  CheckAllocation();
  const uint32_t capacity = otherCapacity_ < 2 ? 2 : otherCapacity_ * 2;
  auto* grown = static_cast<TableEntry*>(allocate(otherBlockBytes(capacity)));
  // Only the entries are copied. The slots sit behind them at an offset that changes with the
  // capacity, and their hash positions depend on the mask.
  if (otherCount_ > 0) std::memcpy(static_cast<void*>(grown), others_, otherCount_ * sizeof(TableEntry));
  int64_t delta = static_cast<int64_t>(otherBlockBytes(capacity));
  if (!othersInRoom_) {
    std::free(others_);
    delta -= static_cast<int64_t>(otherBlockBytes(otherCapacity_));
  }
  noteBytes(delta);
  others_ = grown;
  otherCapacity_ = capacity;
  othersInRoom_ = false;
  // Must follow the assignments above, since it derives the mask from the new capacity and writes
  // into the new block.
  rebuildIndex();
}

void ScriptTable::index(uint32_t position) {
  uint32_t* slot = slots();
  size_t i = indexHash(others_[position].key) & slotMask_;
  while (slot[i] != 0) i = (i + 1) & slotMask_;
  // The position is stored plus one so that entry 0 is not taken for an empty slot.
  slot[i] = position + 1;
}

void ScriptTable::rebuildIndex() {
  const size_t count = slotCount(otherCapacity_);
  // The count is a power of two, so count - 1 works as a bit mask: 64 slots give 63.
  slotMask_ = count == 0 ? 0 : static_cast<uint32_t>(count - 1);
  if (count == 0) return;
  std::memset(slots(), 0, count * sizeof(uint32_t));
  for (uint32_t i = 0; i < otherCount_; ++i) {
    if (isFindable(others_[i].key)) index(i);
  }
}

ScriptTable* CreateTable(Interpreter& interpreter) { return CreateTable(interpreter, nullptr, 0); }

ScriptTable* CreateTable(Interpreter& interpreter, const Value* pairs, int count) {
  // Room in the table's own allocation for what the pairs will store.
  uint32_t arrayRoom = 0;
  // Pairs are taken from the last to the first, here and when storing, so both passes see the same
  // order. Keys arriving as 0, "a", 1 give room for two array values and one other entry. A
  // repeated key merely leaves room unused.
  for (int i = count - 1; i >= 0; --i) {
    if (isNextArrayKey(pairs[2 * i], arrayRoom)) ++arrayRoom;
  }
  CheckAllocation();
  ScriptTable* table = ScriptTable::make(&interpreter.collector, arrayRoom, static_cast<uint32_t>(count) - arrayRoom);
  interpreter.collector.RegisterPlain(table);
  for (int i = count - 1; i >= 0; --i) table->set(pairs[2 * i], pairs[2 * i + 1]);
  return table;
}

// Not registered with a collector, so whoever creates the table must also destroy it.
ScriptTable* CreateOwnedTable() { return ScriptTable::make(nullptr); }

// The search starts at the table's parent, not at the table itself. A parent that stores null
// under the key does not end it. When `own` is given it receives the result even if that is null.
Value FindInParents(Interpreter& interpreter, ScriptTable* table, Value* own, const Value& key) {
  Value result;
  // Brent's cycle detection: a parent chain that loops ends the search.
  const ScriptTable* current = table;
  const ScriptTable* tortoise = table;
  size_t power = 1;
  size_t length = 0;
  while (result.isNull()) {
    const Value* parent = current->parent(interpreter.parentKey);
    if (!parent || !parent->isTable()) break;
    current = parent->table;
    if (current == tortoise) break;
    // The tortoise jumps to the current table after 1, 2, 4… steps. For A whose parent is B, whose
    // parent is A, it moves to B at the first step; the third step reaches B again and stops the
    // search.
    if (++length == power) {
      tortoise = current;
      power *= 2;
      length = 0;
    }
    if (const Value* found = current->find(key)) result = *found;
  }
  if (own) *own = result;  // the found value is written back where the search started
  return result;
}

Value FindMember(Interpreter& interpreter, ScriptTable* table, const char* key) {
  return FindMember(interpreter, table, makeStr(InternUtf8(interpreter, key)));
}

}  // namespace orv::rt
