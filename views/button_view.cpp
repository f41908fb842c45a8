// TButton: the caption and its placement from the view's properties, its natural size and its click.
#include "views/button_view.h"

#include "platform/controls/button.h"
#include "runtime/text_form.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {
namespace {

plat::CaptionAlign across(HAlign align) {
  switch (align) {
    case HAlign::Center:
      return plat::CaptionAlign::Centre;
    case HAlign::Right:
      return plat::CaptionAlign::End;
    case HAlign::Left:
      break;
  }
  return plat::CaptionAlign::Start;
}

plat::CaptionAlign down(VAlign align) {
  switch (align) {
    case VAlign::Top:
      return plat::CaptionAlign::Start;
    case VAlign::Bottom:
      return plat::CaptionAlign::End;
    case VAlign::Center:
      break;
  }
  return plat::CaptionAlign::Centre;
}

// Room between a button's caption and its edges: the control's padding on each side.
constexpr int kCaptionRoom = 2 * plat::Button::kPadding;

}  // namespace

plat::Size MeasureInStyleFont(View& view, std::u16string_view text) {
  plat::Bitmap scratch(1, 1);  // measuring needs a context, not a window
  plat::DeviceContext dc(scratch);
  dc.setFont(FontOf(view));
  return dc.measureText(text);
}

std::unique_ptr<plat::Control> TButton::makeControl() {
  return std::make_unique<plat::Button>(plat::WindowSystem::instance());
}

std::u16string TButton::caption() {
  std::u16string caption;
  const rt::Value text = Property(interpreter_, table_, "text");
  if (!text.isNull()) rt::AppendText(caption, text, rt::Quoted::No);
  return caption;
}

// The caption is `text` every time: a button has nothing the user typed to keep.
void TButton::applyProperties(bool /*creating*/) {
  auto* button = static_cast<plat::Button*>(control());
  if (!button) return;
  button->setAlignment(across(HAlignOf(*this)), down(VAlignOf(*this)));
  button->setText(caption());
}

int TButton::naturalHeight() {
  const Margins m = MarginsOf(*this);
  return MeasureInStyleFont(*this, caption()).height + m.top + m.bottom + kCaptionRoom;
}

int TButton::naturalWidth() {
  const Margins m = MarginsOf(*this);
  return MeasureInStyleFont(*this, caption()).width + m.left + m.right + kCaptionRoom;
}

void TButton::onNotice(plat::Notice notice) {
  if (notice == plat::Notice::Clicked) fireClick();
}

}  // namespace orv::views
