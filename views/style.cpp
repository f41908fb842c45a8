// Style members read from the style table and the shared background drawing.
#include "views/style.h"

#include <cstdlib>

#include "platform/text/utf.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "runtime/text_form.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/view.h"

namespace orv::views {
namespace {

struct NamedColor {
  std::u16string_view name;
  plat::Color color;
};

// ParseColor compares these names exactly, so an entry has to be spelled just as a script writes
// it.
constexpr NamedColor kColorNames[] = {
    {u"aqua", {0, 255, 255}},   {u"black", {0, 0, 0}},      {u"blue", {0, 0, 255}},      {u"fuchsia", {255, 0, 255}},
    {u"gray", {128, 128, 128}}, {u"green", {0, 128, 0}},    {u"lime", {0, 255, 0}},      {u"maroon", {128, 0, 0}},
    {u"navy", {0, 0, 128}},     {u"olive", {128, 128, 0}},  {u"purple", {128, 0, 128}},  {u"red", {255, 0, 0}},
    {u"silver", {192, 192, 192}}, {u"teal", {0, 128, 128}}, {u"white", {255, 255, 255}}, {u"yellow", {255, 255, 0}},
};

struct NamedCursor {
  std::u16string_view name;
  plat::Cursor cursor;
};

// Names must stay in lower case here: ParseCursor lowers only the caller's text before comparing,
// so an entry with a capital would never match.
constexpr NamedCursor kCursorNames[] = {
    {u"arrow", plat::Cursor::Arrow},       {u"cross", plat::Cursor::Cross},   {u"hand", plat::Cursor::Hand},
    {u"help", plat::Cursor::Help},         {u"ibeam", plat::Cursor::IBeam},   {u"no", plat::Cursor::No},
    {u"sizeall", plat::Cursor::SizeAll},   {u"sizenesw", plat::Cursor::SizeNesw}, {u"sizens", plat::Cursor::SizeNs},
    {u"sizenwse", plat::Cursor::SizeNwse}, {u"sizewe", plat::Cursor::SizeWe}, {u"uparrow", plat::Cursor::UpArrow},
    {u"wait", plat::Cursor::Wait},
};

// A member of the style table itself: no parent chain, never called.
rt::Value member(View& view, rt::ScriptTable* style, const char* name) {
  // StyleOf's null may be passed straight in. The reader then gets a default value and keeps its
  // own fallback, with no check of its own.
  if (!style) return {};
  return rt::TableGet(style, rt::makeStr(rt::InternUtf8(view.interpreter(), name)));
}

// Turns a value of any type into plain text, so that style words can be compared without testing
// the type first.
std::u16string text(const rt::Value& value) {
  std::u16string out;
  rt::AppendText(out, value, rt::Quoted::No);
  return out;
}

// A view without a form is measured at 96 dpi, where one DIP is one pixel.
int dpiX(View& view) { return view.form() ? view.form()->dpiX() : 96; }
int dpiY(View& view) { return view.form() ? view.form()->dpiY() : 96; }

// A length: DIPs for a num, device pixels for a pixel text; none otherwise.
std::optional<int> length(View& view, const rt::Value& value, bool vertical) {
  if (value.isNum()) return ToPixels(value.num, vertical ? dpiY(view) : dpiX(view));
  // Texts that ParsePixels rejects give none, "0px" among them, and the caller keeps what it had:
  // with margin "5px" and marginTop "0px" the top margin stays 5.
  if (value.isStr()) return ParsePixels(value.str->view());
  return std::nullopt;
}

// Lowers A to Z only; other characters pass through unchanged, whatever the locale.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

std::optional<plat::Color> ParseColor(const rt::Value& value) {
  if (value.isStr()) {
    for (const NamedColor& named : kColorNames) {
      if (named.name == value.str->view()) return named.color;
    }
    return std::nullopt;
  }
  // From here on a colour is certain: a table always yields one, even when none of its parts are
  // nums.
  if (!value.isTable()) return std::nullopt;
  uint8_t parts[3];
  for (int i = 0; i < 3; ++i) {
    const rt::Value part = rt::TableGet(value.table, rt::makeNum(i));
    // A part that is not a num counts as 0, and the cast keeps the low eight bits, so 300 becomes
    // 44.
    parts[i] = static_cast<uint8_t>(part.isNum() ? NumberToInt(part.num) : 0);
  }
  return plat::Color{parts[0], parts[1], parts[2]};
}

std::optional<int> ParsePixels(std::u16string_view text) {
  // At most 17 characters can stand before "px", so the digits summed below stay far within long
  // long and the range check at the end sees the true number.
  if (text.size() < 3 || text.size() > 19 || !text.ends_with(u"px")) return std::nullopt;
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  // Either sign is stepped over, but only a minus is remembered: " -12px" gives -12 and "+12px"
  // gives 12.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long count = 0;
  // Reading stops at the first character that is no digit, so "12.5px" gives 12.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) count = count * 10 + (text[i] - u'0');
  if (negative) count = -count;
  // Text without leading digits, such as "abcpx", also ends up as 0 here and is rejected with it.
  if (count == 0 || count < INT32_MIN || count > INT32_MAX) return std::nullopt;
  return static_cast<int>(count);
}

std::optional<int> ParseWeight(std::u16string_view text) {
  if (text == u"*") return 1;
  // "3*" gives 3, while "0*" fails the digit range and "12*" the length test.
  if (text.size() == 2 && text[1] == u'*' && text[0] >= u'1' && text[0] <= u'9') return text[0] - u'0';
  return std::nullopt;
}

std::optional<plat::Cursor> ParseCursor(std::u16string_view name) {
  for (const NamedCursor& named : kCursorNames) {
    // Equal lengths are required first, so the loop below can index both texts by the same i.
    if (named.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) same = lower(name[i]) == named.name[i];
    if (same) return named.cursor;
  }
  return std::nullopt;
}

// Nothing is kept here between calls; each style reader asks for the property again.
rt::ScriptTable* StyleOf(View& view) {
  const rt::Value style = Property(view.interpreter(), view.table(), "style");
  return style.isTable() ? style.table : nullptr;
}

plat::Color TextColor(View& view) {
  return ParseColor(member(view, StyleOf(view), "color")).value_or(plat::kBlack);
}

plat::Color FillColor(View& view) {
  return ParseColor(member(view, StyleOf(view), "fill")).value_or(plat::kBlack);
}

// Tests for presence, not validity: a fill that ParseColor cannot read still counts, and FillColor
// then makes it black.
bool HasFill(View& view) {
  return !member(view, StyleOf(view), "fill").isNull() || GradientOf(view).present;
}

PenSpec PenOf(View& view) {
  rt::ScriptTable* style = StyleOf(view);
  PenSpec pen;
  // The outline starts in the fill colour. With fill "red" and no stroke members the pen is red
  // but not set, which DrawBackground uses only as the border of a filled rectangle.
  pen.color = FillColor(view);
  const rt::Value stroke = member(view, style, "stroke");
  if (!stroke.isNull()) {
    // An unreadable stroke keeps the fill colour yet still marks the pen as set.
    if (auto color = ParseColor(stroke)) pen.color = *color;
    pen.set = true;
  }
  const std::u16string strokeStyle = text(member(view, style, "strokeStyle"));
  // Any other word leaves the pattern solid and does not by itself ask for an outline.
  if (strokeStyle == u"solid" || strokeStyle == u"dash") {
    pen.pattern = strokeStyle == u"dash" ? plat::PenPattern::Dash : plat::PenPattern::Solid;
    pen.set = true;
  }
  const rt::Value thickness = member(view, style, "strokeThickness");
  if (thickness.isNum()) {
    // The width is taken in device pixels, without scaling by the resolution.
    pen.width = NumberToInt(thickness.num);
    pen.set = true;
  }
  return pen;
}

GradientSpec GradientOf(View& view) {
  GradientSpec gradient;
  const rt::Value fill = member(view, StyleOf(view), "gradientFill");
  // Without a table the defaults go back with present still false; colours that cannot be read
  // later keep the defaults too, black to blue.
  if (!fill.isTable()) return gradient;
  auto inner = [&](const char* name) {
    return rt::TableGet(fill.table, rt::makeStr(rt::InternUtf8(view.interpreter(), name)));
  };
  if (auto start = ParseColor(inner("startColor"))) gradient.start = *start;
  if (auto end = ParseColor(inner("endColor"))) gradient.end = *end;
  // Only the exact word "vertical" turns the gradient; a missing or unknown direction stays
  // horizontal.
  gradient.horizontal = text(inner("direction")) != u"vertical";
  gradient.present = true;
  return gradient;
}

plat::Font FontOf(View& view) {
  rt::ScriptTable* style = StyleOf(view);
  plat::Font font;
  const rt::Value family = member(view, style, "fontFamily");
  if (family.isStr()) font.family = plat::utf16ToUtf8(family.str->view().substr(0, 31));  // face names hold 31
  const rt::Value size = member(view, style, "fontSize");
  if (size.isStr()) {
    if (auto pixels = ParsePixels(size.str->view())) font.height = *pixels;
  } else if (size.isNum()) {
    // The 1 to 100 limit applies after scaling and only to nums: 60 passes at 96 dpi but becomes
    // 120 at 192 dpi and is ignored. A text such as "150px" is not limited.
    const int pixels = ToPixels(size.num, dpiY(view));
    if (pixels >= 1 && pixels <= 100) font.height = pixels;
  }
  const rt::Value weight = member(view, style, "fontWeight");
  if (weight.isNum()) {
    // A num outside 100 to 900 leaves the default weight.
    if (weight.num >= 100 && weight.num <= 900) font.weight = NumberToInt(weight.num);
  } else {
    const std::u16string word = text(weight);
    if (word == u"normal") font.weight = 400;
    if (word == u"bold") font.weight = 600;
    if (word == u"bolder") font.weight = 700;
    if (word == u"lighter") font.weight = 300;
  }
  const std::u16string fontStyle = text(member(view, style, "fontStyle"));
  // One member holds both styles, so a font is italic or underlined, never both.
  font.italic = fontStyle == u"italic";
  font.underline = fontStyle == u"underline";
  return font;
}

Margins MarginsOf(View& view) {
  rt::ScriptTable* style = StyleOf(view);
  Margins margins;
  const rt::Value margin = member(view, style, "margin");
  if (margin.isNum()) {
    // The same DIP value is converted once per axis, so horizontal and vertical margins may differ
    // in pixels.
    margins.left = margins.right = ToPixels(margin.num, dpiX(view));
    margins.top = margins.bottom = ToPixels(margin.num, dpiY(view));
  } else if (margin.isStr()) {
    if (auto pixels = ParsePixels(margin.str->view())) margins = {*pixels, *pixels, *pixels, *pixels};
  }
  // The single sides come after the common margin so that they override it, each one only when it
  // holds a readable length.
  if (auto top = length(view, member(view, style, "marginTop"), true)) margins.top = *top;
  if (auto bottom = length(view, member(view, style, "marginBottom"), true)) margins.bottom = *bottom;
  if (auto left = length(view, member(view, style, "marginLeft"), false)) margins.left = *left;
  if (auto right = length(view, member(view, style, "marginRight"), false)) margins.right = *right;
  return margins;
}

HAlign HAlignOf(View& view) {
  const std::u16string align = text(member(view, StyleOf(view), "align"));
  if (align == u"right") return HAlign::Right;
  if (align == u"center") return HAlign::Center;
  return HAlign::Left;
}

// An unknown or missing word centres vertically, whereas HAlignOf falls back to the left.
VAlign VAlignOf(View& view) {
  rt::ScriptTable* style = StyleOf(view);
  if (!style) return VAlign::Center;
  const std::u16string valign = text(member(view, style, "valign"));
  if (valign == u"top") return VAlign::Top;
  if (valign == u"bottom") return VAlign::Bottom;
  return VAlign::Center;
}

plat::Rect AlignRect(const plat::Rect& rect, HAlign h, VAlign v, int width, int height) {
  plat::Rect out = rect;
  if (h == HAlign::Right) out.left = rect.right - width;
  // The rectangle is inclusive, hence the + 1: a width of 20 in 0 to 99 starts at (99 - 20 + 1) /
  // 2 = 40 and ends at 59. A box wider than the rectangle overhangs on both sides: 120 runs from
  // -10 to 109.
  if (h == HAlign::Center) out.left = rect.left + (rect.right - rect.left - width + 1) / 2;
  out.right = out.left + width - 1;
  if (v == VAlign::Bottom) out.top = rect.bottom - height;
  if (v == VAlign::Center) out.top = rect.top + (rect.bottom - rect.top - height + 1) / 2;
  out.bottom = out.top + height - 1;
  return out;
}

plat::Pen MakePen(const PenSpec& pen) { return plat::Pen{pen.color, pen.width, pen.pattern}; }

void DrawBackground(View& view, plat::DeviceContext& dc) {
  const PenSpec pen = PenOf(view);
  if (!HasFill(view) && !pen.set) return;
  const plat::Rect r = view.contentRect();
  plat::DeviceContext::StateSaver saver(dc);
  const GradientSpec gradient = GradientOf(view);
  if (gradient.present) {
    // The content rectangle includes its right and bottom pixels, while this call takes the edges
    // just past them, so 0 to 99 goes in as 0 and 100. A gradient wins over a plain fill.
    dc.gradient(r.left, r.top, r.right + 1, r.bottom + 1, gradient.start, gradient.end, gradient.horizontal);
  } else if (!member(view, StyleOf(view), "fill").isNull()) {
    // A filled view always gets a border: in the fill colour unless a stroke names another.
    dc.setBrush(FillColor(view));
    dc.setPen(MakePen(pen));
    dc.rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    // The rectangle call has already drawn the outline with this pen, so the four lines below are
    // skipped.
    return;
  }
  if (!pen.set) return;
  dc.setPen(MakePen(pen));
  // Separate lines leave the interior untouched, so a gradient stays visible. Each side starts
  // where the last one ended, and the final one returns to the first corner.
  dc.line({r.left, r.top}, {r.right, r.top});
  dc.line({r.right, r.top}, {r.right, r.bottom});
  dc.line({r.right, r.bottom}, {r.left, r.bottom});
  dc.line({r.left, r.bottom}, {r.left, r.top});
}

}  // namespace orv::views
