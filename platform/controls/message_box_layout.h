// Where the parts of a message box go: pure arithmetic over the screen's metrics and the texts' widths.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"

namespace orv::plat {

using MeasureWidth = std::function<int(std::u16string_view)>;

// The text broken into lines no wider than `width`: at line breaks, between
// words, and inside a word that is wider than a line by itself.
std::vector<std::u16string> wrapText(std::u16string_view text, int width, const MeasureWidth& measure);

struct MessageBoxMetrics {
  int margin;         // between the box and the work area's sides
  int padding;        // inside the box, around its parts
  int captionHeight;  // the caption bar
  int iconSize;
  int lineHeight;   // the text font's cell height
  int buttonWidth;  // at least; wider for a longer label
  int buttonHeight;
  int buttonGap;
};

// The metrics at a resolution: DIP sizes scaled by dpi / 96.
MessageBoxMetrics messageBoxMetrics(int dpi);

// Every rectangle is in the box's client pixels, inclusive.
struct MessageBoxLayout {
  Rect box;  // the window's place on the screen
  Rect caption;
  Rect icon;
  std::vector<std::u16string> lines;  // as many as fit
  Point firstLine;                    // top-left of the first line's cell
  std::vector<Rect> buttons;
};

// A box across the work area (minus its margins) and as tall as its text,
// centred in the work area; lines that do not fit are left out.
MessageBoxLayout layoutMessageBox(const MessageBoxMetrics& metrics, const Rect& workArea,
                                  std::u16string_view text, const std::vector<std::u16string>& labels,
                                  const MeasureWidth& measure);

}  // namespace orv::plat
