// Registration of the core functions, and the conversion and control natives.
#include "lib/core_functions.h"

#include <cmath>
#include <cstdint>

#include "lib/core_natives.h"
#include "lib/message_box.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/text_form.h"

namespace orv::lib {
namespace core {

using rt::Arg;
using rt::ArgsGiven;
using rt::ArgText;
using rt::CheckArgs;
using rt::Interpreter;

int AsStr(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  return rt::PushValue(interpreter, rt::makeStr(rt::ToText(interpreter, Arg(interpreter, 1))));
}

// One UTF-16 unit from a positive number, cut to 16 bits; anything else gives null.
int Char(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  const rt::Value& code = Arg(interpreter, 1);
  if (!code.isNum() || !(code.num > 0) || !std::isfinite(code.num)) return 0;
  // fmod is exact, so cutting a huge number keeps its low bits without overflow.
  const char16_t unit = static_cast<char16_t>(std::fmod(std::trunc(code.num), 65536.0));
  return rt::PushString(interpreter, std::u16string_view(&unit, 1));
}

int MsgBox(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 4)) return 0;
  const int given = ArgsGiven(interpreter);
  const rt::StringObject* text = ArgText(interpreter, 1);
  const std::u16string_view caption = given >= 2 ? ArgText(interpreter, 2)->view() : u"Orvane";
  std::optional<std::u16string_view> buttons;
  std::optional<std::u16string_view> icon;
  if (given >= 3) buttons = ArgText(interpreter, 3)->view();
  if (given >= 4) icon = ArgText(interpreter, 4)->view();
  const auto pressed = ShowMessageBox(text->view(), caption, buttons, icon);
  if (!pressed) return 0;
  return rt::PushString(interpreter, *pressed);
}

// Only bool true is true, so everything else negates to true.
int Not(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  return rt::PushValue(interpreter, rt::makeBool(!Arg(interpreter, 1).isTrue()));
}

int Die(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 1)) return 0;
  if (ArgsGiven(interpreter) == 1) {
    (void)ShowMessageBox(ArgText(interpreter, 1)->view(), u"Orvane - Die", std::nullopt, std::nullopt);
  }
  rt::ReportError(interpreter, rt::ErrorCode::errDie);
  return 0;
}

// Kept for old scripts: it takes its argument's text and makes no directory.
int MkDir(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  (void)ArgText(interpreter, 1);
  return 0;
}

int ValType(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  return rt::PushName(interpreter, rt::kindName(Arg(interpreter, 1).type));
}

}  // namespace core

namespace {

// The order of registration is part of the language: it fixes the globals' bucket order.
constexpr rt::NativeEntry kCoreFunctions[] = {
    {"AsStr", core::AsStr},     {"Char", core::Char},   {"MsgBox", core::MsgBox}, {"Sin", core::Sin},
    {"Max", core::Max},         {"Min", core::Min},     {"Abs", core::Abs},       {"Int", core::Int},
    {"Sum", core::Sum},         {"Count", core::Count}, {"Lookup", core::Lookup}, {"Eval", core::Eval},
    {"Not", core::Not},         {"Mod", core::Mod},     {"Die", core::Die},       {"MkDir", core::MkDir},
    {"ValType", core::ValType},
};

}  // namespace

void registerCoreFunctions(rt::Interpreter& interpreter) {
  rt::RegisterFunctions(interpreter, kCoreFunctions);
  core::registerStringMethods(interpreter);
}

}  // namespace orv::lib
