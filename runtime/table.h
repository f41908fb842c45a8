// Tables: hash maps from value to value with the language's fixed 256-bucket
// order, no key removal and an index mark that lets them serve as arrays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
// the storage is private: the entries lie in one array in the order they were
// stored, found through the array position itself for the keys 0, 1, 2 … stored
// in that order, and through an open-addressing index of positions for the rest.
// The bucket order is derived from the storage order when a walk needs it.
// An entry pointer stays valid until the next store of a new key.
class ScriptTable final : public Collectable {
 public:
  static constexpr int kBucketCount = 256;
  static constexpr uint32_t kNone = UINT32_MAX;

  // A table that reports the memory it owns to `collector` (none: an owned table).
  explicit ScriptTable(GarbageCollector* collector = nullptr);
  void destroy() override { delete this; }
  void markChildren(GarbageCollector& collector) override;

  // The entry whose key equals `key`, or null.
  TableEntry* find(const Value& key) const;
  // Stores a value; an existing entry keeps its key.
  void set(const Value& key, const Value& value);

  // Changes whenever entries may move, so an entry found (or missed) under one
  // version stays valid while it lasts.
  size_t version() const { return entries_.size(); }
  double indexMark() const { return indexMark_; }
  size_t count() const { return entries_.size(); }
  TableEntry* at(uint32_t position) const { return const_cast<TableEntry*>(&entries_[position]); }

  // Bucket order for the iterators, by storage position: the newest entry of
  // the first non-empty bucket at or after `bucket` (which is moved there), or kNone.
  uint32_t firstFrom(int& bucket) const;
  // The entry stored before `position` in the same bucket, or kNone.
  uint32_t older(uint32_t position) const;

 private:
  struct BucketChains;
  static constexpr size_t kSmallLimit = 8;  // up to this many entries a scan beats an index

  ~ScriptTable() override;
  TableEntry* findSlow(const Value& key) const;
  TableEntry* findString(const StringObject* key) const;
  void index(uint32_t position);
  void rebuildIndex(size_t capacity);
  const BucketChains& chains() const;
  void reportBytes() const;

  std::vector<TableEntry> entries_;  // in storage order
  uint32_t arrayLength_ = 0;         // entries_[k] holds the key k for every k below this
  double indexMark_ = -1;
  std::vector<uint32_t> slots_;  // positions + 1 of the other findable keys (0: free); size a power of two
  uint32_t indexed_ = 0;         // used slots, kept at most half of them
  mutable std::unique_ptr<BucketChains> chains_;  // made by the first bucket walk of a larger table
  GarbageCollector* const collector_;
  mutable size_t reported_ = 0;  // the bytes last reported to the collector
};

// The bucket of a key is KeyHash(key) & 255.
int32_t KeyHash(const Value& key);
bool ValuesEqual(const Value& a, const Value& b);
bool ValueLess(const Value& a, const Value& b);
bool ValueGreater(const Value& a, const Value& b);

// A registered table (the collector owns it).
ScriptTable* CreateTable(Interpreter& interpreter);
// A table that the caller owns and destroys (not registered).
ScriptTable* CreateOwnedTable();

Value TableGet(const ScriptTable* table, const Value& key);
void TableSet(ScriptTable* table, const Value& key, const Value& value);
// Stores under indexMark + 1, or under 0 when the index mark is negative.
void TableAppend(ScriptTable* table, const Value& value);
size_t CountEntries(const ScriptTable* table);

// Member lookup along the `parent` chain. A value found in an ancestor is also
// written into the starting table's entry when that entry exists and holds null.
// A chain that loops ends with null.
Value FindMember(Interpreter& interpreter, ScriptTable* table, const Value& key);
Value FindMember(Interpreter& interpreter, ScriptTable* table, const char* key);

// Bucket order: bucket 0 first, each bucket newest first. Entries stored
// during the walk are visited when their bucket is still ahead.
class BucketIterator {
 public:
  explicit BucketIterator(const ScriptTable* table) : table_(table) {}
  TableEntry* Next() { return Step(table_, bucket_, next_); }
  // One step from the state (current bucket, saved successor), which it updates.
  static TableEntry* Step(const ScriptTable* table, int& bucket, uint32_t& next);

 private:
  const ScriptTable* table_;
  int bucket_ = -1;
  uint32_t next_ = ScriptTable::kNone;
};

// Integer keys 0, 1, 2, … up to the index mark (re-read at every step).
class IndexIterator {
 public:
  explicit IndexIterator(const ScriptTable* table) : table_(table) {}
  TableEntry* Next() { return Step(table_, key_); }
  // One step from the last key visited, which it updates.
  static TableEntry* Step(const ScriptTable* table, double& key);

 private:
  const ScriptTable* table_;
  double key_ = -1;
};

// The for-in loop's cursor, kept inside the loop's iterator slot (a binary
// value) so that a loop left by `return` leaves nothing to free.
struct ForCursor {
  static void start(Value& slot, const ScriptTable* table);
  // The next entry of `table`, or null when the loop is done.
  static TableEntry* next(Value& slot, const ScriptTable* table);
};

}  // namespace orv::rt
