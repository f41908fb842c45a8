// The records from which a table's bucket order is derived: where array keys
// were stored among the other entries, and the other entries' bucket chains.
#pragma once

#include <vector>

#include "runtime/table.h"

namespace orv::rt {

struct ScriptTable::Extras {
  // From the array key `firstKey` on, `othersBefore` other entries had been
  // stored before each array key; one record wherever that count changes.
  struct Run {
    uint32_t firstKey;
    uint32_t othersBefore;
  };
  std::vector<Run> runs;
  // The other entries' 256 chains as storage positions, newest first: empty
  // until the first walk of a larger table builds them, kept up to date after.
  std::vector<uint32_t> heads;
  std::vector<uint32_t> older;  // per position: the position stored before it in its bucket

  size_t bytes() const { return sizeof(Extras) + (runs.capacity() * 2 + heads.capacity() + older.capacity()) * 4; }
  // Adds the other entry at `position` to the chains, when they are built.
  void chain(uint32_t position, const Value& key);
};

inline int BucketOf(const Value& key) { return KeyHash(key) & (ScriptTable::kBucketCount - 1); }

}  // namespace orv::rt
