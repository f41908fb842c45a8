// Benchmarks of list painting: a uniform list of a million items and a page of script-sized items.
#include <benchmark/benchmark.h>

#include <string>

#include "lib/core_functions.h"
#include "platform/gfx/device_context.h"
#include "runtime/error.h"
#include "runtime/script_runner.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/view.h"
#include "views/view_classes.h"

namespace orv::views {
namespace {

constexpr plat::Rect kScreen{0, 0, 239, 319};

// Items alternate between two prepared styles, so SetItem allocates nothing.
constexpr char16_t kPrelude[] = u"var styles = {{fill = \"red\"}, {fill = \"blue\"}}\n";

// Creates the list `code` in a fresh interpreter and paints it over the screen as long as the state asks.
void paintList(benchmark::State& state, const std::u16string& code) {
  rt::Interpreter interpreter;
  interpreter.gcEnabled = false;
  lib::registerCoreFunctions(interpreter);
  registerViewClasses(interpreter);
  rt::CompileAndRun(interpreter, kPrelude + (u"var list = " + code));
  const rt::Value table = rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "list")));
  View* list = interpreter.errorRecord.ok() && table.isTable()
                   ? CreateView(interpreter, table.table, nullptr, nullptr)
                   : nullptr;
  if (!list) {
    const std::u16string& message = rt::FormatError(interpreter.errorRecord, interpreter);
    state.SkipWithError(std::string(message.begin(), message.end()).c_str());
    return;
  }
  list->setRect(kScreen);
  list->layout();
  plat::Bitmap bitmap(kScreen.width(), kScreen.height());
  plat::DeviceContext dc(bitmap);
  for (auto _ : state) {
    list->paint(dc, kScreen);
    benchmark::DoNotOptimize(bitmap.pixel(120, 160));
  }
  if (!interpreter.errorRecord.ok()) state.SkipWithError("painting raised a script error");
}

// Ten items of 32 pixels from the middle of the list: the cost stays that of the ten whatever its length.
void UniformList(benchmark::State& state) {
  const std::string size = std::to_string(state.range(0));
  const std::string top = std::to_string(state.range(0) / 2);
  paintList(state, u"{parent = TList, listSize = " + std::u16string(size.begin(), size.end()) +
                       u", pgSize = 10, topPos = " + std::u16string(top.begin(), top.end()) +
                       u",\n  view = {parent = TRectangle},\n"
                       u"  function SetItem(i) this.view.style = styles[Mod(i, 2)] end}\n");
}
BENCHMARK(UniformList)->Arg(1000)->Arg(1000000);

// The same page with every size asked of the script: about m²/2 calls of GetItemSize for m items.
void ItemSizePage(benchmark::State& state) {
  paintList(state,
            u"{parent = TList, listSize = 1000000, topPos = 500000,\n"
            u"  view = {parent = TRectangle},\n"
            u"  function GetItemSize(i) return 32 end,\n"
            u"  function SetItem(i) this.view.style = styles[Mod(i, 2)] end}\n");
}
BENCHMARK(ItemSizePage);

}  // namespace
}  // namespace orv::views

BENCHMARK_MAIN();
