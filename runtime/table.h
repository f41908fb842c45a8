// Tables: hash maps from value to value with the language's fixed 256-bucket
// order, no key removal and an index mark that lets them serve as arrays.
#pragma once

#include <cstdint>

#include "runtime/collectable.h"
#include "runtime/value.h"

namespace orv::rt {

class GarbageCollector;
class Interpreter;

struct TableEntry {
  Value key;
  Value value;
};

// The observable behaviour (bucket order, index mark) is fixed by the language;
// the storage is private. The keys 0, 1, 2 … stored in that order form the array
// part: bare values found by their position. The other entries lie in one block in
// the order they were stored, found through an open-addressing index of positions
// behind them once there are more than a few. Where array keys were stored between
// other entries is recorded only where the two interleave. The bucket order is
// derived from these storage orders when a walk needs it.
class ScriptTable final : public Collectable {
 public:
  static constexpr int kBucketCount = 256;
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint32_t kSmallLimit = 8;  // up to this many other entries a scan beats an index

  // A table that reports the memory it owns to `collector` (none: an owned table),
  // with room in its own allocation for `arrayRoom` array values and `otherRoom` other entries.
  static ScriptTable* make(GarbageCollector* collector, uint32_t arrayRoom = 0, uint32_t otherRoom = 0);
  void destroy() override;
  void markChildren(GarbageCollector& collector) override;

  // The value of the entry whose key equals `key`, or null. The pointer stays
  // valid while version() stays the same.
  Value* find(const Value& key) const {
    if (key.type == ValueType::Num && key.num >= 0 && key.num < arraySize_) {
      const auto k = static_cast<uint32_t>(key.num);
      if (k == key.num) return &array_[k];
    }
    return findOther(key);
  }
  // The value under a string key, trying the other entry at `hint` first; a find
  // elsewhere moves `hint` there. For callers that look up one key again and again.
  Value* findString(const StringObject* key, uint32_t& hint) const {
    if (hint < otherCount_ && others_[hint].key.type == ValueType::Str && others_[hint].key.str == key) {
      return &others_[hint].value;
    }
    const TableEntry* entry = findString(key);
    if (!entry) return nullptr;
    hint = static_cast<uint32_t>(entry - others_);
    return const_cast<Value*>(&entry->value);
  }
  // The value under the interpreter's `parent` key, through a position remembered per table.
  const Value* parent(const Value& parentKey) const { return findString(parentKey.str, parentHint_); }
  // Stores a value; an existing entry keeps its key.
  void set(const Value& key, const Value& value) {
    if (Value* slot = find(key)) {
      *slot = value;
      noteKey(key);
    } else {
      add(key, value);
    }
  }
  // Stores under indexMark + 1, or under 0 when the index mark is negative.
  void append(const Value& value);

  double indexMark() const { return indexMark_; }
  size_t count() const { return size_t{arraySize_} + otherCount_; }
  // Changes whenever a key is added, so a value found (or missed) under one
  // version stays valid while it lasts: values move only when a key is added.
  size_t version() const { return count(); }

  // The storage, for the iterators: array values by key, the other entries by storage position.
  uint32_t arraySize() const { return arraySize_; }
  const Value& arrayValue(uint32_t key) const { return array_[key]; }
  const TableEntry& other(uint32_t position) const { return others_[position]; }
  // Whether the array key was stored after the other entry at `position`.
  bool storedAfter(uint32_t arrayKey, uint32_t position) const;
  // The other entries in bucket order: the newest of the first bucket at or
  // after `bucket` that holds one (which is moved there), or kNone.
  uint32_t firstOtherFrom(int& bucket) const;
  // The other entry stored before `position` in the same bucket, or kNone.
  uint32_t olderOther(uint32_t position) const;
  // The other entry whose key equals `key`, or null.
  const TableEntry* otherEntry(const Value& key) const;

 private:
  struct Extras;

  ScriptTable(GarbageCollector* collector, uint32_t arrayRoom, uint32_t otherRoom);
  ~ScriptTable() override;
  char* room() { return reinterpret_cast<char*>(this + 1); }
  Value* findOther(const Value& key) const {
    const TableEntry* entry = key.type == ValueType::Str ? findString(key.str) : otherEntry(key);
    return entry ? const_cast<Value*>(&entry->value) : nullptr;
  }
  const TableEntry* findString(const StringObject* key) const;
  // The index mark after a store under `key`.
  void noteKey(const Value& key) {
    if (indexMark_ != -2 && key.type == ValueType::Num) {
      if (!(indexMark_ > key.num)) indexMark_ = key.num;
    } else {
      indexMark_ = -2;
    }
  }
  void add(const Value& key, const Value& value);
  void addToArray(const Value& value) {
    if (arraySize_ == arrayCapacity_) growArray();
    if (otherCount_ != 0 && otherCount_ != othersBeforeLastRun()) recordRun();
    array_[arraySize_++] = value;
  }
  uint32_t othersBeforeLastRun() const;
  void recordRun();
  void addOther(const Value& key, const Value& value);
  [[gnu::cold]] void growArray();
  void growOthers();
  uint32_t* slots() const { return reinterpret_cast<uint32_t*>(others_ + otherCapacity_); }
  void index(uint32_t position);
  void rebuildIndex();
  Extras& extras();
  const Extras& chains() const;
  void noteBytes(int64_t delta) const;

  Value* array_ = nullptr;
  TableEntry* others_ = nullptr;  // then, with an index, its slots (positions + 1; 0: free)
  uint32_t arraySize_ = 0;
  uint32_t arrayCapacity_;
  uint32_t otherCount_ = 0;
  uint32_t otherCapacity_;
  uint32_t slotMask_ = 0;  // index slots − 1, or 0 without an index
  double indexMark_ = -1;
  mutable Extras* extras_ = nullptr;  // interleaving records and bucket chains, made when needed
  GarbageCollector* const collector_;
  bool arrayInRoom_;  // the array part, then the other entries, may start in the table's own room
  bool othersInRoom_;
  mutable uint32_t parentHint_ = 0;
};

// The bucket of a key is KeyHash(key) & 255.
int32_t KeyHash(const Value& key);
bool ValuesEqual(const Value& a, const Value& b);
bool ValueLess(const Value& a, const Value& b);
bool ValueGreater(const Value& a, const Value& b);

// A registered table (the collector owns it).
ScriptTable* CreateTable(Interpreter& interpreter);
// A registered table holding `count` key/value pairs that lie in `pairs`, stored
// from the last pair to the first, as the table constructor stores them.
ScriptTable* CreateTable(Interpreter& interpreter, const Value* pairs, int count);
// A table that the caller owns and destroys (not registered).
ScriptTable* CreateOwnedTable();

inline Value TableGet(const ScriptTable* table, const Value& key) {
  const Value* value = table->find(key);
  return value ? *value : Value{};
}
inline void TableSet(ScriptTable* table, const Value& key, const Value& value) { table->set(key, value); }
inline void TableAppend(ScriptTable* table, const Value& value) { table->append(value); }
inline size_t CountEntries(const ScriptTable* table) { return table->count(); }

// Member lookup along the `parent` chain. A value found in an ancestor is also
// written into the starting table's entry when that entry exists and holds null.
// A chain that loops ends with null.
// The rest of the lookup, for a key that `table` lacks or holds as null (at `own`).
Value FindInParents(Interpreter& interpreter, ScriptTable* table, Value* own, const Value& key);
inline Value FindMember(Interpreter& interpreter, ScriptTable* table, const Value& key) {
  Value* own = table->find(key);
  if (own && !own->isNull()) return *own;
  return FindInParents(interpreter, table, own, key);
}
Value FindMember(Interpreter& interpreter, ScriptTable* table, const char* key);

// Where a walk in bucket order stands: the bucket, and the next array key and
// other entry of that bucket (saved before an entry is handed out).
struct BucketWalk {
  int bucket = -1;
  uint32_t array = ScriptTable::kNone;
  uint32_t other = ScriptTable::kNone;
};

// Bucket order: bucket 0 first, each bucket newest first. Entries stored
// during the walk are visited when their bucket is still ahead.
// Next() returns a copy of the entry, valid until the following call.
class BucketIterator {
 public:
  explicit BucketIterator(const ScriptTable* table) : table_(table) {}
  const TableEntry* Next() { return Step(table_, walk_, entry_) ? &entry_ : nullptr; }
  // One step from `walk`, which it updates; false when the walk is done.
  static bool Step(const ScriptTable* table, BucketWalk& walk, TableEntry& entry);

 private:
  const ScriptTable* table_;
  BucketWalk walk_;
  TableEntry entry_;
};

// Integer keys 0, 1, 2, … up to the index mark (re-read at every step).
class IndexIterator {
 public:
  explicit IndexIterator(const ScriptTable* table) : table_(table) {}
  const TableEntry* Next() { return Step(table_, key_, entry_) ? &entry_ : nullptr; }
  // One step from the last key visited, which it updates; false when done.
  static bool Step(const ScriptTable* table, double& key, TableEntry& entry);

 private:
  const ScriptTable* table_;
  double key_ = -1;
  TableEntry entry_;
};

// The for-in loop's cursor, kept inside the loop's iterator slot (a binary
// value) so that a loop left by `return` leaves nothing to free.
struct ForCursor {
  static void start(Value& slot, const ScriptTable* table);
  // The next entry of `table` into `entry`; false when the loop is done.
  static bool next(Value& slot, const ScriptTable* table, TableEntry& entry);
};

}  // namespace orv::rt
