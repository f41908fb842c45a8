// Number and text: Eval(AsStr(x)) gives x back for a whole number, and a number within the printed
// six decimals otherwise. A negative number's text starts with a sign, which Eval keeps as text, and
// a number's text is cut at 99 characters (above about 1e92), so those have no way back.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fuzz/scratch.h"
#include "lib/core_functions.h"
#include "lib/eval.h"
#include "runtime/interpreter.h"
#include "runtime/string_table.h"
#include "runtime/text_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  double x;
  if (size != sizeof x) return 0;
  std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x) || x < 0) return 0;
  orv::rt::Interpreter interpreter(&orv::lib::registerCoreFunctions);
  orv::rt::StringObject* text = orv::rt::ToText(interpreter, orv::rt::makeNum(x));
  if (text->view().size() >= 99) return 0;
  orv::lib::core::evalText(interpreter, text);
  const orv::rt::Value back = *interpreter.top;
  if (!back.isNum()) std::abort();
  const double allowed = x == std::trunc(x) ? 0 : 5e-7 + std::abs(x) * 0x1p-52;
  if (std::abs(back.num - x) > allowed) std::abort();
  return 0;
}
