// Script functions: a compiled body with its local-name table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/line_table.h"
#include "runtime/collectable.h"
#include "runtime/value.h"

namespace orv::rt {

class ScriptTable;
struct Program;

class ScriptFunction final : public Collectable {
 public:
  ScriptFunction();
  void markChildren(GarbageCollector& collector) override;

  std::vector<uint8_t> code;          // ends with PushConst null, Return
  ScriptTable* localNames = nullptr;  // name → slot number; owned, not registered
  Value slotCount;                    // a num: `this`, the parameters and the locals
  std::u16string name;                // as defined; empty for an anonymous function
  comp::LineTable lines;              // where each instruction of `code` came from
  std::unique_ptr<Program> program;   // the machine's translation of `code`, made when it first runs

 private:
  ~ScriptFunction() override;
};

// A registered function with `this` entered as slot 0.
ScriptFunction* CreateFunction(Interpreter& interpreter);

}  // namespace orv::rt
