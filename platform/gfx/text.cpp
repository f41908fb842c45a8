// Text measuring and drawing through pango: fonts sized so that their cell
// (ascent + descent) is the font's height in pixels.
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/device_context.h"
#include "platform/text/utf.h"

namespace orv::plat {

namespace {

struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct DescriptionDeleter {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using DescriptionPtr = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;

// The size at which a face's cell is measured once; other sizes scale from it.
constexpr int kReferenceSize = 100;

// One font map and context for all measuring and drawing (the script thread's),
// with fixed font options so that measuring needs no window and matches drawing.
class TextEngine {
 public:
  static TextEngine& instance() {
    static TextEngine engine;
    return engine;
  }

  // A layout of the text in the font as one paragraph (line breaks are not interpreted).
  GObjectPtr<PangoLayout> layout(const Font& font, std::u16string_view text) {
    GObjectPtr<PangoLayout> layout(pango_layout_new(context_.get()));
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_font_description(layout.get(), description(font));
    if (font.underline) {
      PangoAttrList* attributes = pango_attr_list_new();
      pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      pango_layout_set_attributes(layout.get(), attributes);
      pango_attr_list_unref(attributes);
    }
    const std::string utf8 = utf16ToUtf8(text);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
  }

 private:
  TextEngine()
      : fontMap_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fontMap_.get())) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_.get(), options);
    cairo_font_options_destroy(options);
  }

  static DescriptionPtr faceDescription(const Font& font) {
    DescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), font.family.c_str());
    pango_font_description_set_weight(description.get(),
                                      static_cast<PangoWeight>(std::clamp(font.weight, 100, 1000)));
    pango_font_description_set_style(description.get(),
                                     font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
  }

  // The description for the font at its cell height, cached by face and height.
  const PangoFontDescription* description(const Font& font) {
    const std::string key = font.family + '|' + std::to_string(font.weight) + '|' +
                            (font.italic ? 'i' : 'n') + '|' + std::to_string(font.cellHeight());
    auto found = descriptions_.find(key);
    if (found != descriptions_.end()) return found->second.get();
    DescriptionPtr description = faceDescription(font);
    pango_font_description_set_absolute_size(description.get(),
                                             font.cellHeight() * cellRatio(font) * PANGO_SCALE);
    return descriptions_.emplace(key, std::move(description)).first->second.get();
  }

  // Font size per pixel of cell height for the face.
  double cellRatio(const Font& font) {
    DescriptionPtr reference = faceDescription(font);
    pango_font_description_set_absolute_size(reference.get(), kReferenceSize * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context_.get(), reference.get(), nullptr);
    const int cell = pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
    pango_font_metrics_unref(metrics);
    return cell > 0 ? static_cast<double>(kReferenceSize) * PANGO_SCALE / cell : 1.0;
  }

  GObjectPtr<PangoFontMap> fontMap_;
  GObjectPtr<PangoContext> context_;
  std::unordered_map<std::string, DescriptionPtr> descriptions_;
};

}  // namespace

Size DeviceContext::measureText(std::u16string_view text) const {
  const int cell = state_.font.cellHeight();
  if (text.empty()) return {0, cell};
  PangoRectangle logical;
  pango_layout_get_pixel_extents(TextEngine::instance().layout(state_.font, text).get(), nullptr, &logical);
  return {logical.width, cell};
}

void DeviceContext::drawText(int x, int y, std::u16string_view text, const Rect& clipRect) {
  const Rect area = state_.clip.intersection(clipRect);
  if (text.empty() || area.empty()) return;
  GObjectPtr<PangoLayout> layout = TextEngine::instance().layout(state_.font, text);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  // Centre the line's own height in the cell; the two differ by a fraction of a pixel.
  const double offset = (state_.font.cellHeight() - static_cast<double>(logical.height) / PANGO_SCALE) / 2;
  cairo_save(cairo_);
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, area.left, area.top, area.width(), area.height());
  cairo_clip(cairo_);
  cairo_set_source_rgb(cairo_, state_.textColor.red / 255.0, state_.textColor.green / 255.0,
                       state_.textColor.blue / 255.0);
  cairo_move_to(cairo_, x, y + offset);
  pango_cairo_show_layout(cairo_, layout.get());
  cairo_restore(cairo_);
}

}  // namespace orv::plat
