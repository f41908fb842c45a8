// Names of the value kinds.
#include "runtime/value.h"

namespace orv::rt {

const char* kindName(ValueType type) {
  static const char* const kNames[] = {"null", "bool", "num", "str", "funcBin", "func", "table", "binary", "ptr"};
  return kNames[static_cast<int>(type)];
}

}  // namespace orv::rt
