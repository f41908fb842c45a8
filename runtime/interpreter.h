// The interpreter context: value stack, error record, strings, globals,
// prototypes, locale texts and collector of one running script.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/error.h"
#include "runtime/gc.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "runtime/value.h"

namespace orv::comp {
class Compiler;
}

namespace orv::rt {

struct LocaleStore {
  std::u16string scriptPath;      // device path of the running script, empty when none
  std::u16string locale = u"en";  // at most two characters
  ScriptTable* texts = nullptr;   // locale code → (error code name → format); the global __LocStrs
};

enum class Prototype { Null, Bool, Num, String, Table, Func, Ptr, Count };

class Root;

class Interpreter {
 public:
  static constexpr int kStackSlots = 1024;
  using CoreRegistrar = void (*)(Interpreter&);

  // Makes the built-in globals; `registerCore` adds the core functions between
  // the prototype tables and the English error texts.
  explicit Interpreter(CoreRegistrar registerCore = nullptr);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // The value stack grows upward from stack[0], the permanent base, which holds
  // null and is never written. `top` is the most recently pushed slot.
  Value stack[kStackSlots];
  Value* top = stack;
  Value* frameBase = stack;
  Value* const stackLimit = stack + kStackSlots - 1;  // the last slot that may be written

  // Pushes, or reports errStackOverflow and pushes nothing.
  bool push(const Value& value) {
    if (top == stackLimit) return overflow();
    *++top = value;
    return true;
  }
  // True when `count` more values fit; otherwise reports errStackOverflow.
  bool hasRoom(int count) { return stackLimit - top >= count || overflow(); }
  bool overflow();

  ErrorRecord errorRecord;
  LocaleStore localeStore;
  std::unique_ptr<comp::Compiler> compiler;
  StringTable strings;
  GarbageCollector collector;
  bool gcEnabled = true;
  int collectionPauses = 0;  // CollectionPause: no collection while native code holds raw pointers
  const Root* roots = nullptr;  // the innermost Root (runtime/root.h); the collector marks them all
  uint16_t argCount = 0;
  int runDepth = 0;  // nested virtual-machine runs; Die ends them all
  // Steps left before the script ends as Die ends it: each backward jump and
  // each call of a script function takes one. -1: no budget.
  std::int64_t stepBudget = -1;

  ScriptTable* globals = nullptr;
  ScriptTable* codeConstants = nullptr;  // __CodeConstants
  ScriptTable* prototypes[static_cast<int>(Prototype::Count)] = {};
  Value parentKey;   // the interned str "parent"
  Value defaultKey;  // the interned str "Default", the member a called table runs

  // Device paths of the include files compiled so far: a source place's file k is sourceFiles[k - 1].
  std::vector<std::u16string> sourceFiles;

  ScriptTable* prototype(Prototype which) const { return prototypes[static_cast<int>(which)]; }
  // The prototype table for a value that is not a table (none for binary).
  ScriptTable* prototypeOf(const Value& value) const;
};

// Holds the collector back for its lifetime (for example while a window paints
// and script getters run in between), without touching the script's GCEnabled.
class CollectionPause {
 public:
  explicit CollectionPause(Interpreter& interpreter) : interpreter_(interpreter) { ++interpreter_.collectionPauses; }
  ~CollectionPause() { --interpreter_.collectionPauses; }
  CollectionPause(const CollectionPause&) = delete;
  CollectionPause& operator=(const CollectionPause&) = delete;

 private:
  Interpreter& interpreter_;
};

}  // namespace orv::rt
