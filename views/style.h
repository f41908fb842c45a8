// Style properties: colours, outlines, gradients, fonts, margins and alignment
// read from a view's `style` table, and the background every styled view draws.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/window_system.h"
#include "runtime/interpreter.h"

namespace orv::views {

class View;

struct PenSpec {
  plat::Color color;
  int width = 1;
  plat::PenPattern pattern = plat::PenPattern::Solid;
  bool set = false;
};

struct GradientSpec {
  plat::Color start{0, 0, 0};
  plat::Color end{0, 0, 255};
  bool horizontal = true;
  bool present = false;
};

struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

enum class HAlign { Left = 0, Center = 1, Right = 2 };
enum class VAlign { Top = 0, Center = 1, Bottom = 2 };

// A colour name (the sixteen basic ones, case-sensitive) or a list {r, g, b}; none otherwise.
std::optional<plat::Color> ParseColor(const rt::Value& value);
// A text of 3–19 characters ending in "px" whose leading whole number is not 0.
std::optional<int> ParsePixels(std::u16string_view text);
// "*" is 1; a digit 1–9 followed by "*" is that digit.
std::optional<int> ParseWeight(std::u16string_view text);
std::optional<plat::Cursor> ParseCursor(std::u16string_view name);

// The view's style table (its `style` property when that is a table), or null.
rt::ScriptTable* StyleOf(View& view);
plat::Color TextColor(View& view);
plat::Color FillColor(View& view);
bool HasFill(View& view);
PenSpec PenOf(View& view);
GradientSpec GradientOf(View& view);
plat::Font FontOf(View& view);
Margins MarginsOf(View& view);
HAlign HAlignOf(View& view);
VAlign VAlignOf(View& view);

// A box of w × h placed in the inclusive rectangle by the alignment.
plat::Rect AlignRect(const plat::Rect& rect, HAlign h, VAlign v, int width, int height);
plat::Pen MakePen(const PenSpec& pen);
// Gradient or filled rectangle, then the outline, over the view's content rectangle.
void DrawBackground(View& view, plat::DeviceContext& dc);

}  // namespace orv::views
