// Drawing and measuring text views.
#include "views/text_view.h"

#include <algorithm>

#include "runtime/text_form.h"
#include "views/property.h"
#include "views/style.h"
#include "views/text_wrapper.h"

namespace orv::views {
namespace {

// Without a font size of its own, a text fills its view's height, up to a limit.
constexpr int kMaxFittedHeight = 48;

// Edges are inclusive, hence the + 1 when centring: with left 0, right 99 and width 30 the text
// starts at (99 - 30 - 0 + 1) / 2 = 35. A text wider than the rectangle starts left of it when
// right-aligned.
int alignedLeft(const plat::Rect& r, HAlign align, int width) {
  if (align == HAlign::Center) return r.left + (r.right - width - r.left + 1) / 2;
  if (align == HAlign::Right) return r.right - width;
  return r.left;
}

// The returned function keeps a reference to the context, so the context must outlive the wrapper,
// and its font must be set before the first measurement.
TextWrapper::Measure measureIn(plat::DeviceContext& dc) {
  return [&dc](std::u16string_view text) { return dc.measureText(text); };
}

}  // namespace

// A missing or null `text` gives an empty string; other values are written in their unquoted text
// form.
std::u16string TText::text() {
  std::u16string out;
  const rt::Value value = Property(interpreter_, table_, "text");
  if (!value.isNull()) rt::AppendText(out, value, rt::Quoted::No);
  return out;
}

bool TText::multiLine() {
  return BoolProperty(interpreter_, table_, "multiLine").value_or(false);
}

void TText::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  DrawBackground(*this, dc);  // only when the style gives a fill, a gradient or a stroke
  const plat::Rect r = contentRect();
  plat::Font font = FontOf(*this);
  // The fitted height leaves 3 pixels off the edge difference: top 0 and bottom 19 give 16, bottom
  // 99 gives the limit of 48, and a tiny or inverted rectangle still gives 1.
  if (font.height == 0) font.height = std::clamp(r.bottom - r.top - 3, 1, kMaxFittedHeight);

  plat::DeviceContext::StateSaver saver(dc);
  dc.setTextColor(TextColor(*this));
  dc.setFont(font);
  // Read once and kept: measuring and drawing then see the same text, and the wrapper below only
  // holds a view of this string.
  const std::u16string content = text();
  const HAlign align = HAlignOf(*this);
  const VAlign valign = VAlignOf(*this);

  if (!multiLine()) {
    const plat::Size size = dc.measureText(content);
    int y = r.top + (r.bottom - size.height - r.top + 1) / 2;
    if (valign == VAlign::Top) y = r.top;
    if (valign == VAlign::Bottom) y = r.bottom - size.height;
    dc.drawText(alignedLeft(r, align, size.width), y, content, r);
    return;
  }

  // The font is already selected above, so the wrapping uses the widths that will be drawn.
  TextWrapper wrapper(content, r.width(), measureIn(dc));
  // Counting runs through the whole text to get the block's height, then rewinds so that the loop
  // below starts at the first line.
  const TextWrapper::LineCount count = wrapper.CountLines();
  const int height = count.lines * count.lineHeight;
  // A centred block taller than the rectangle starts at its top, so the first lines stay in view;
  // a bottom-aligned one may start above it.
  int y = r.top + std::max(0, r.bottom - r.top - height) / 2;
  if (valign == VAlign::Top) y = r.top;
  if (valign == VAlign::Bottom) y = r.bottom - height;
  std::u16string line;
  plat::Size size;
  while (wrapper.NextLine(&line, size)) {
    dc.drawText(alignedLeft(r, align, size.width), y, line, r);
    y += count.lineHeight;
  }
}

plat::Size TText::measuredSize() {
  plat::Bitmap scratch(1, 1);  // measuring needs a context, not a window
  plat::DeviceContext dc(scratch);
  dc.setFont(FontOf(*this));
  std::u16string content = text();
  // An empty text is measured as if it read "Text", so the view still asks for a usable size.
  if (content.empty()) content = u"Text";
  if (!multiLine()) {
    plat::Size size = dc.measureText(content);
    size.width += 4;
    return size;
  }
  // The line count depends on the current rectangle, so the height is meaningful only once the
  // view has its width. The width asked for is a constant 4 because the wrapping takes its width
  // from the view, not the other way round.
  TextWrapper wrapper(content, contentRect().width(), measureIn(dc));
  const TextWrapper::LineCount count = wrapper.CountLines();
  return {4, count.lines * count.lineHeight};
}

int TText::naturalHeight() {
  const Margins m = MarginsOf(*this);
  return measuredSize().height + m.top + m.bottom;
}

int TText::naturalWidth() {
  const Margins m = MarginsOf(*this);
  return measuredSize().width + m.left + m.right;
}

}  // namespace orv::views
