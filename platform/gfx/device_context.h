// Drawing into a bitmap with the handheld's rules: inclusive rectangles, crisp
// one-pixel lines that leave out their end pixel, exact fills, anti-aliased
// text whose cell height is the font height.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

typedef struct _cairo cairo_t;

namespace orv::plat {

enum class PenPattern { Solid, Dash };

struct Pen {
  Color color;
  int width = 1;
  PenPattern pattern = PenPattern::Solid;
};

class DeviceContext {
 public:
  explicit DeviceContext(Bitmap& target);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  Bitmap& target() const { return target_; }

  // The drawing state; StateSaver keeps and restores it around a piece of drawing.
  void setPen(std::optional<Pen> pen);        // none: outlines are not drawn
  void setBrush(std::optional<Color> brush);  // none: interiors are not filled
  void setFont(const Font& font);
  void setTextColor(Color color);
  // Narrows the clip to the inclusive rectangle (intersected with the current clip).
  void clipTo(const Rect& rect);
  Rect clip() const;

  // A line from `from` towards `to`; the pixel at `to` is not set.
  void line(Point from, Point to);
  // Outline with the pen and interior with the brush of the area from
  // (left, top) to (right, bottom) exclusive, as the handheld's rectangle call.
  void rectangle(int left, int top, int right, int bottom);
  // The ellipse bounded by the exclusive box, outline with the pen, inside with the brush.
  void ellipse(int left, int top, int right, int bottom);
  // The polygon through the points: inside with the brush (every pixel whose
  // centre lies inside), then the closed outline with the pen.
  void polygon(std::span<const Point> points);
  void fillRect(const Rect& rect, Color color);
  // A two-colour gradient over the exclusive box, left to right or top to bottom.
  void gradient(int left, int top, int right, int bottom, Color start, Color end, bool horizontal);

  // Width and height of a text in the current font (height = the cell height).
  Size measureText(std::u16string_view text) const;
  // Draws a text with its cell's top-left at (x, y) in the text colour, clipped to `clipRect`.
  void drawText(int x, int y, std::u16string_view text, const Rect& clipRect);

  // Copies `source` (its `from` part) onto `to`, scaled when the sizes differ,
  // blended with a constant alpha 0–255 (255: opaque copy that keeps the
  // source's own alpha).
  void drawBitmap(const Bitmap& source, const Rect& from, const Rect& to, int alpha = 255);

  // Saves the state (pen, brush, font, text colour, clip) and restores it when it ends.
  class StateSaver {
   public:
    explicit StateSaver(DeviceContext& dc);
    ~StateSaver();
    StateSaver(const StateSaver&) = delete;
    StateSaver& operator=(const StateSaver&) = delete;

   private:
    DeviceContext& dc_;
  };

 private:
  struct State {
    std::optional<Pen> pen;
    std::optional<Color> brush;
    Font font;
    Color textColor;
    Rect clip;
  };
  void applyClip();

  Bitmap& target_;
  cairo_t* cairo_ = nullptr;
  State state_;
  std::vector<State> saved_;
};

}  // namespace orv::plat
