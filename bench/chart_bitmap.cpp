// Benchmarks of chart painting (1000 bars of 10 series, 10,000 XY points) and of bitmap
// operations on a 2000 × 2000 picture: Size, Rotate and BrightnessContrast.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "lib/core_functions.h"
#include "platform/gfx/device_context.h"
#include "runtime/error.h"
#include "runtime/script_runner.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/bitmap_arithmetic.h"
#include "views/bitmap_classes.h"
#include "views/view.h"
#include "views/view_classes.h"

namespace orv::views {
namespace {

constexpr plat::Rect kScreen{0, 0, 479, 639};

// An interpreter with the core functions, the view classes and the bitmap classes that has run `code`.
struct Script {
  explicit Script(const std::u16string& code) {
    interpreter.gcEnabled = false;
    lib::registerCoreFunctions(interpreter);
    registerViewClasses(interpreter);
    registerBitmapClasses(interpreter);
    rt::CompileAndRun(interpreter, code);
  }
  rt::Value global(const char* name) {
    return rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, name)));
  }
  // The pending error's text, empty when there is none.
  std::string error() {
    if (interpreter.errorRecord.ok()) return {};
    const std::u16string& message = rt::FormatError(interpreter.errorRecord, interpreter);
    return std::string(message.begin(), message.end());
  }
  rt::Interpreter interpreter;
};

void paintChart(benchmark::State& state, const std::u16string& code) {
  Script script(u"var chart = " + code);
  const rt::Value table = script.global("chart");
  View* chart = script.error().empty() && table.isTable()
                    ? CreateView(script.interpreter, table.table, nullptr, nullptr)
                    : nullptr;
  if (!chart) {
    state.SkipWithError(("no chart: " + script.error()).c_str());
    return;
  }
  chart->setRect(kScreen);
  plat::Bitmap bitmap(kScreen.width(), kScreen.height());
  plat::DeviceContext dc(bitmap);
  for (auto _ : state) {
    chart->paint(dc, kScreen);
    benchmark::DoNotOptimize(bitmap.pixel(240, 320));
  }
}

// 100 categories of 10 series: 1000 bars, with labels, grid and legend.
void BM_ChartPaintThousandBars(benchmark::State& state) {
  paintChart(
      state,
      u"{parent = TChart, legend = true, title = \"Sales\", names = {\"a\", \"b\", \"c\", \"d\", \"e\", "
      u"\"f\", \"g\", \"h\", \"i\", \"j\"}, records = {}}\n"
      u"var r = 0\nwhile r < 100\n  var values = {}\n  var j = 0\n"
      u"  while j < 10\n    values[] = Mod(r * 7 + j * 13, 50) + 1\n    j = j + 1\n  end\n"
      u"  chart.records[] = {name = \"r\" & r, values = values}\n  r = r + 1\nend\n");
}
BENCHMARK(BM_ChartPaintThousandBars)->Unit(benchmark::kMillisecond);

// 10,000 points of one series joined by lines.
void BM_ChartPaintTenThousandPoints(benchmark::State& state) {
  paintChart(state,
             u"{parent = TChart, kind = \"xyLines\", records = {{values = {}}, {values = {}}}}\n"
             u"var p = 0\nwhile p < 10000\n  chart.records[0].values[] = p\n"
             u"  chart.records[1].values[] = Sin(p / 100) * 50\n  p = p + 1\nend\n");
}
BENCHMARK(BM_ChartPaintTenThousandPoints)->Unit(benchmark::kMillisecond);

// A 2000 × 2000 photo-like picture, made by scaling up a small one.
constexpr char16_t kPhoto[] = u"var source = TBitmap()\nvar photo = TBitmap()\nvar result = TBitmap()\n";

void bitmapOperation(benchmark::State& state, const std::u16string& operation) {
  Script script(kPhoto);
  // The picture comes from a PNG written here, so the benchmark needs no file of its own.
  plat::Bitmap pattern(50, 50);
  {
    plat::DeviceContext dc(pattern);
    for (int i = 0; i < 50; i += 5) dc.fillRect({i, 0, i + 2, 49}, {static_cast<uint8_t>(i * 5), 90, 200});
  }
  const std::string path = "/tmp/orv-bench-pattern-" + std::to_string(getpid()) + ".png";
  pattern.savePng(path);
  rt::CompileAndRun(script.interpreter, u"source.FromFile(\"" + std::u16string(path.begin(), path.end()) +
                                            u"\")\nsource.Size(2000, 2000, photo)\n");
  std::remove(path.c_str());
  if (!script.error().empty()) {
    state.SkipWithError(script.error().c_str());
    return;
  }
  for (auto _ : state) rt::CompileAndRun(script.interpreter, operation);
  if (!script.error().empty()) state.SkipWithError(script.error().c_str());
}

void BM_BitmapSizeHalf(benchmark::State& state) {
  bitmapOperation(state, u"photo.Size(1000, 1000, result)");
}
BENCHMARK(BM_BitmapSizeHalf)->Unit(benchmark::kMillisecond);

void BM_BitmapSizeLarger(benchmark::State& state) {
  bitmapOperation(state, u"photo.Size(3000, 3000, result)");
}
BENCHMARK(BM_BitmapSizeLarger)->Unit(benchmark::kMillisecond);

void BM_BitmapRotate(benchmark::State& state) {
  bitmapOperation(state, u"photo.Rotate(90, result)");
}
BENCHMARK(BM_BitmapRotate)->Unit(benchmark::kMillisecond);

void BM_BitmapBrightnessContrast(benchmark::State& state) {
  bitmapOperation(state, u"photo.BrightnessContrast(20, 30, result)");
}
BENCHMARK(BM_BitmapBrightnessContrast)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv::views

BENCHMARK_MAIN();
