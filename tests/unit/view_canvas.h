// Painting views into a bitmap without a window: the fixture and pixel helpers of the view tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gfx/device_context.h"
#include "runtime/script_runner.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/view.h"
#include "views/view_classes.h"

namespace orv::views::test {

using plat::Color;
using plat::Rect;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kLime{0, 255, 0};
constexpr Color kGreen{0, 128, 0};
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Rect kCanvas{0, 0, 119, 119};

inline std::string utf8(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

// The smallest rectangle holding every pixel that is not white; empty when there is none.
inline Rect inkBounds(const plat::Bitmap& bitmap) {
  Rect ink{bitmap.width(), bitmap.height(), -1, -1};
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (bitmap.pixel(x, y) == kWhite) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
    }
  }
  return ink;
}

inline bool samePixels(const plat::Bitmap& a, const plat::Bitmap& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

// A bare interpreter with the view classes, and a canvas that views paint into.
class ViewCanvasTest : public testing::Test {
 protected:
  // Nothing is collected: the views made here live as long as the interpreter.
  ViewCanvasTest() : canvas(kCanvas.width(), kCanvas.height()) {
    interpreter.gcEnabled = false;
    registerViewClasses(interpreter);
    run(u"var probe");
  }

  void run(const std::u16string& code) {
    rt::CompileAndRun(interpreter, code);
    if (!interpreter.errorRecord.ok()) {
      ADD_FAILURE() << utf8(code) << ": " << utf8(rt::FormatError(interpreter.errorRecord, interpreter));
      interpreter.errorRecord.clear();
    }
  }

  // The view of a table expression, created through its class's Create, without a form, at `rect`.
  // The table stays in the global `probe` so that scripts can change it.
  View& make(const std::u16string& table, const Rect& rect) {
    run(u"probe = " + table);
    const rt::Value value =
        rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "probe")));
    View* view = value.isTable() ? CreateView(interpreter, value.table, nullptr, nullptr) : nullptr;
    if (!view) {
      ADD_FAILURE() << "no view from " << utf8(table);
      view = interpreter.collector.MakeNative<View>(interpreter);
    }
    view->setRect(rect);
    return *view;
  }

  // Paints the view over a fresh white canvas.
  void paint(View& view) {
    canvas = plat::Bitmap(kCanvas.width(), kCanvas.height());
    plat::DeviceContext dc(canvas);
    view.paint(dc, kCanvas);
  }

  Color at(int x, int y) const { return canvas.pixel(x, y); }

  void set(View& view, const char* name, const rt::Value& value) {
    rt::TableSet(view.table(), rt::makeStr(rt::InternUtf8(interpreter, name)), value);
  }
  // Script strings have no escapes, so texts with line breaks are set from here.
  void setText(View& view, std::u16string_view text) {
    set(view, "text", rt::makeStr(rt::Intern(interpreter, text)));
  }

  rt::Interpreter interpreter;
  plat::Bitmap canvas;
};

}  // namespace orv::views::test
