// The language's 256-bucket order of a table, derived from its storage, and the
// iterators and for-in cursor that walk it or the integer keys.
#include "runtime/table_order.h"

#include <algorithm>
#include <cstring>

namespace orv::rt {

void ScriptTable::Extras::chain(uint32_t position, const Value& key) {
  if (heads.empty()) return;
  uint32_t& head = heads[BucketOf(key)];
  older.push_back(head);
  head = position;
}

bool ScriptTable::storedAfter(uint32_t arrayKey, uint32_t position) const {
  if (!extras_) return false;  // nothing recorded: every array key came before every other entry
  const std::vector<Extras::Run>& runs = extras_->runs;
  auto run = std::upper_bound(runs.begin(), runs.end(), arrayKey,
                              [](uint32_t key, const Extras::Run& r) { return key < r.firstKey; });
  const uint32_t othersBefore = run == runs.begin() ? 0 : std::prev(run)->othersBefore;
  return othersBefore > position;
}

const ScriptTable::Extras& ScriptTable::chains() const {
  Extras& x = const_cast<ScriptTable*>(this)->extras();
  if (x.heads.empty()) {
    const size_t before = x.bytes();
    x.heads.assign(kBucketCount, kNone);
    x.older.reserve(otherCapacity_);
    for (uint32_t i = 0; i < otherCount_; ++i) x.chain(i, others_[i].key);
    noteBytes(static_cast<int64_t>(x.bytes() - before));
  }
  return x;
}

uint32_t ScriptTable::firstOtherFrom(int& bucket) const {
  if (otherCount_ > kSmallLimit || (extras_ && !extras_->heads.empty())) {
    const Extras& x = chains();
    for (; bucket < kBucketCount; ++bucket) {
      if (x.heads[bucket] != kNone) return x.heads[bucket];
    }
    return kNone;
  }
  uint32_t first = kNone;
  int firstBucket = kBucketCount;
  for (uint32_t i = 0; i < otherCount_; ++i) {
    const int b = BucketOf(others_[i].key);
    if (b >= bucket && b <= firstBucket) {  // the newest of a bucket comes first
      first = i;
      firstBucket = b;
    }
  }
  bucket = firstBucket;
  return first;
}

uint32_t ScriptTable::olderOther(uint32_t position) const {
  if (extras_ && !extras_->heads.empty()) return extras_->older[position];
  const int b = BucketOf(others_[position].key);
  for (uint32_t i = position; i-- > 0;) {
    if (BucketOf(others_[i].key) == b) return i;
  }
  return kNone;
}

// A bucket's chain merges two newest-first sequences: its array keys (the
// larger key is the newer) and its other entries.
bool BucketIterator::Step(const ScriptTable* table, BucketWalk& walk, TableEntry& entry) {
  constexpr int kBuckets = ScriptTable::kBucketCount;
  constexpr uint32_t kNone = ScriptTable::kNone;
  if (walk.array == kNone && walk.other == kNone) {
    if (walk.bucket >= kBuckets) return false;
    int otherBucket = walk.bucket + 1;
    const uint32_t other = table->firstOtherFrom(otherBucket);
    const uint32_t size = table->arraySize();
    const int arrayBucket = static_cast<uint32_t>(walk.bucket + 1) < size ? walk.bucket + 1 : kBuckets;
    walk.bucket = std::min(arrayBucket, otherBucket);
    if (walk.bucket >= kBuckets) return false;
    if (otherBucket == walk.bucket) walk.other = other;
    if (arrayBucket == walk.bucket) {
      const auto b = static_cast<uint32_t>(walk.bucket);
      walk.array = b + (size - 1 - b) / kBuckets * kBuckets;
    }
  }
  if (walk.other == kNone || (walk.array != kNone && table->storedAfter(walk.array, walk.other))) {
    entry.key = makeNum(walk.array);
    entry.value = table->arrayValue(walk.array);
    walk.array = walk.array >= kBuckets ? walk.array - kBuckets : kNone;
  } else {
    entry = table->other(walk.other);
    walk.other = table->olderOther(walk.other);
  }
  return true;
}

bool IndexIterator::Step(const ScriptTable* table, double& key, TableEntry& entry) {
  for (key += 1; !(key > table->indexMark()); key += 1) {
    if (key < table->arraySize()) {
      entry.key = makeNum(key);
      entry.value = table->arrayValue(static_cast<uint32_t>(key));
      return true;
    }
    if (const TableEntry* e = table->otherEntry(makeNum(key))) {
      entry = *e;
      return true;
    }
  }
  return false;
}

namespace {

enum class CursorKind : uint8_t { Buckets = 1, Index = 2 };

// A bucket cursor keeps the bucket in the spare bytes and the walk's saved
// array key and other position in the payload.
BucketWalk loadWalk(const Value& slot) {
  int16_t bucket;
  std::memcpy(&bucket, &slot.spare[2], sizeof bucket);
  return {bucket, static_cast<uint32_t>(slot.bits), static_cast<uint32_t>(slot.bits >> 32)};
}

void saveWalk(Value& slot, const BucketWalk& walk) {
  const auto bucket = static_cast<int16_t>(walk.bucket);
  std::memcpy(&slot.spare[2], &bucket, sizeof bucket);
  slot.bits = uint64_t{walk.array} | uint64_t{walk.other} << 32;
}

}  // namespace

// Index cursors keep the last key. Nothing stored moves in the storage orders,
// and the loop keeps the table on the stack.
void ForCursor::start(Value& slot, const ScriptTable* table) {
  slot = makeBinary(nullptr);
  const double mark = table->indexMark();
  if (mark == -1 || mark == -2) {
    slot.spare[0] = static_cast<uint8_t>(CursorKind::Buckets);
    saveWalk(slot, BucketWalk{});
  } else {
    slot.spare[0] = static_cast<uint8_t>(CursorKind::Index);
    slot.num = -1;
  }
}

bool ForCursor::next(Value& slot, const ScriptTable* table, TableEntry& entry) {
  if (slot.spare[0] == static_cast<uint8_t>(CursorKind::Index)) return IndexIterator::Step(table, slot.num, entry);
  BucketWalk walk = loadWalk(slot);
  const bool stepped = BucketIterator::Step(table, walk, entry);
  saveWalk(slot, walk);
  return stepped;
}

}  // namespace orv::rt
