// The arithmetic core functions: Sin, Max, Min, Abs, Int and Mod.
#include <cmath>

#include "lib/core_natives.h"
#include "runtime/native.h"

namespace orv::lib::core {
namespace {

// Checks for `arity` number arguments and pushes f of them.
template <int arity, typename F>
int numeric(rt::Interpreter& interpreter, F f) {
  if (!rt::CheckArgs(interpreter, arity, arity)) return 0;
  double args[arity];
  for (int i = 0; i < arity; ++i) args[i] = rt::ArgNumber(interpreter, i + 1);
  if (!interpreter.errorRecord.ok()) return 0;
  if constexpr (arity == 1) {
    return rt::PushValue(interpreter, rt::makeNum(f(args[0])));
  } else {
    return rt::PushValue(interpreter, rt::makeNum(f(args[0], args[1])));
  }
}

}  // namespace

int Sin(rt::Interpreter& interpreter) {
  return numeric<1>(interpreter, [](double x) { return std::sin(x); });
}

int Max(rt::Interpreter& interpreter) {
  return numeric<2>(interpreter, [](double a, double b) { return a > b ? a : b; });
}

int Min(rt::Interpreter& interpreter) {
  return numeric<2>(interpreter, [](double a, double b) { return a < b ? a : b; });
}

int Abs(rt::Interpreter& interpreter) {
  return numeric<1>(interpreter, [](double x) { return x < 0 ? -x : x; });
}

// Rounds toward minus infinity.
int Int(rt::Interpreter& interpreter) {
  return numeric<1>(interpreter, [](double x) { return std::floor(x); });
}

// Floored modulo: the result takes the sign of b; b = 0 gives NaN.
int Mod(rt::Interpreter& interpreter) {
  return numeric<2>(interpreter, [](double a, double b) { return a - std::floor(a / b) * b; });
}

}  // namespace orv::lib::core
