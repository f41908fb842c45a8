// Construction and destruction of an interpreter with its built-in globals.
#include "runtime/interpreter.h"

#include "compiler/compiler.h"
#include "runtime/native.h"

namespace orv::rt {
namespace {

// The prototype globals, in the order they are made.
const char* const kPrototypeNames[] = {"__NullPrototype", "__BoolPrototype", "__NumPrototype", "__String",
                                       "__TablePrototype", "__FuncPrototype", "__PtrPrototype"};
// Catches a name or enumerator added on one side only; the matching order must be kept by hand.
static_assert(std::size(kPrototypeNames) == static_cast<size_t>(Prototype::Count));

}  // namespace

Interpreter::Interpreter(CoreRegistrar registerCore) : strings(*this), collector(*this) {
  // Memory running out here runs no destructor: what was registered goes here.
  try {
    compiler = std::make_unique<comp::Compiler>(*this);
    // Must exist before the SetGlobal and RegisterGlobal calls below, which write into it.
    globals = CreateTable(*this);
    localeStore.texts = CreateTable(*this);

    parentKey = makeStr(Intern(*this, u"parent"));
    defaultKey = makeStr(Intern(*this, u"Default"));
    SetGlobal(*this, "__parent", parentKey);
    codeConstants = CreateTable(*this);
    RegisterGlobal(*this, "__CodeConstants", codeConstants);
    for (int i = 0; i < static_cast<int>(Prototype::Count); ++i) {
      prototypes[i] = CreateTable(*this);
      RegisterGlobal(*this, kPrototypeNames[i], prototypes[i]);
    }
    // Runs once every prototype table exists, so the registrar can add methods to them.
    if (registerCore) registerCore(*this);
    for (int i = 0; i < kErrorCodeCount; ++i) {
      const ErrorCodeInfo& info = errorCodeInfo(static_cast<ErrorCode>(i));
      // The English formats go into the same store as script translations, so Localize reaches
      // them by an ordinary lookup.
      SetLocStr(*this, u"en", InternUtf8(*this, info.name)->view(), InternUtf8(*this, info.english)->view());
    }
    RegisterGlobal(*this, "__LocStrs", localeStore.texts);
  } catch (...) {
    collector.DestroyAll();
    compiler.reset();
    throw;
  }
}

Interpreter::~Interpreter() {
  // Done in the body, while the strings and collector members that DestroyAll uses are still
  // alive. The collector has no destructor that would free its list.
  collector.DestroyAll();
  compiler.reset();
}

// The false result lets push and hasRoom report and fail in one expression, with the stack
// untouched.
bool Interpreter::overflow() {
  ReportError(errorRecord, ErrorCode::errStackOverflow);
  return false;
}

ScriptTable* Interpreter::prototypeOf(const Value& value) const {
  switch (value.type) {
    case ValueType::Null: return prototype(Prototype::Null);
    case ValueType::Bool: return prototype(Prototype::Bool);
    case ValueType::Num: return prototype(Prototype::Num);
    case ValueType::Str: return prototype(Prototype::String);
    // Native and script functions share one prototype table.
    case ValueType::FuncBin:
    case ValueType::Func: return prototype(Prototype::Func);
    case ValueType::Table: return prototype(Prototype::Table);
    case ValueType::Ptr: return prototype(Prototype::Ptr);
    // Callers must be ready for null here.
    case ValueType::Binary: return nullptr;
  }
  return nullptr;
}

}  // namespace orv::rt
