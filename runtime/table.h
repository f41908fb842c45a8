// Tables: hash maps from value to value with the language's fixed 256-bucket
// order, no key removal and an index mark that lets them serve as arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/collectable.h"
#include "runtime/value.h"

namespace orv::rt {

class GarbageCollector;
class Interpreter;

struct TableEntry {
  Value key;
  Value value;
  TableEntry* next = nullptr;  // private to the table: the entry stored before this one
};

// The observable behaviour (bucket order, index mark) is fixed by the language;
// the secondary index that keeps lookups in large tables short is private.
class ScriptTable final : public Collectable {
 public:
  static constexpr int kBucketCount = 256;

  ScriptTable() = default;
  void destroy() override { delete this; }
  void markChildren(GarbageCollector& collector) override;

  // The entry whose key equals `key`, or null.
  TableEntry* find(const Value& key) const;
  // Stores a value; an existing entry keeps its key.
  void set(const Value& key, const Value& value);

  double indexMark() const { return indexMark_; }
  size_t count() const { return count_; }

  // Bucket order for the iterators: the newest entry of the first non-empty
  // bucket at or after `bucket` (which is moved there), or null.
  TableEntry* firstFrom(int& bucket) const;
  // The entry stored before `entry` in the same bucket, or null.
  TableEntry* older(const TableEntry* entry) const;

 private:
  static constexpr size_t kSmallLimit = 8;

  ~ScriptTable() override;
  template <typename Visit>
  void forEachEntry(Visit visit) const;
  void becomeLarge();
  TableEntry* findSlow(const Value& key) const;
  bool extendsDense(const Value& key) const;
  void noteDense(TableEntry* entry, bool extends);
  void indexInsert(TableEntry* entry);
  void rebuildIndex(size_t capacity);

  // Small tables keep one list of their entries, newest first, through `next`,
  // and derive the bucket order from it; larger ones keep the 256 chains.
  TableEntry* newest_ = nullptr;
  TableEntry** heads_ = nullptr;
  double indexMark_ = -1;
  size_t count_ = 0;
  std::vector<TableEntry*> index_;  // open addressing over findable keys, for large tables
  size_t indexed_ = 0;              // entries in index_, kept below half its size
  // dense_[i] is the entry of the key i (null when absent), for the keys 0 … size − 1.
  std::vector<TableEntry*> dense_;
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

// Bucket order: bucket 0 first, each chain from its head (newest first).
class BucketIterator {
 public:
  explicit BucketIterator(const ScriptTable* table) : table_(table) {}
  TableEntry* Next() { return Step(table_, bucket_, next_); }
  // One step from the state (current bucket, saved successor), which it updates.
  static TableEntry* Step(const ScriptTable* table, int& bucket, TableEntry*& next);

 private:
  const ScriptTable* table_;
  int bucket_ = -1;
  TableEntry* next_ = nullptr;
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
