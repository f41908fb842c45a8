// TEdit: the edit control's style from the view's properties, its font, its text and its change event.
#include "views/edit_view.h"

#include "runtime/text_form.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {

std::unique_ptr<plat::Control> TEdit::makeControl() {
  return std::make_unique<plat::EditControl>(plat::WindowSystem::instance());
}

plat::EditControl* TEdit::edit() const {
  auto* edit = static_cast<plat::EditControl*>(control());
  return edit && edit->exists() ? edit : nullptr;
}

// Flags count only as the boolean true.
bool TEdit::flag(const char* name) {
  return BoolProperty(interpreter_, table_, name) == true;
}

plat::EditStyle TEdit::styleOf() {
  plat::EditStyle style;
  style.vScroll = flag("vScroll");
  style.hScroll = flag("hScroll");
  style.multiLine = BoolProperty(interpreter_, table_, "multiLine").value_or(style.vScroll || style.hScroll);
  style.number = flag("number");
  style.password = flag("password");
  style.autoHScroll = BoolProperty(interpreter_, table_, "autoScroll") != false;
  style.readOnly = flag("readOnly");
  style.noHideSel = flag("noHideSel");
  style.upperCase = flag("upperCase");
  style.lowerCase = flag("lowerCase");
  return style;
}

// Without a size of its own, a single line fills its box and a multi-line box uses 15.
plat::Font TEdit::controlFont() {
  plat::Font font = FontOf(*this);
  if (font.height != 0) return font;
  const plat::Rect r = contentRect();
  font.height = styleOf().multiLine ? 15 : std::max(1, r.bottom - r.top - 3);
  return font;
}

void TEdit::applyProperties(bool creating) {
  plat::EditControl* control = edit();
  if (!control) return;
  plat::EditStyle style = styleOf();
  if (creating) border_ = BoolProperty(interpreter_, table_, "border").value_or(!style.multiLine);
  style.border = border_;
  control->setStyle(style);
  if (creating) {
    std::u16string text;
    const rt::Value value = Property(interpreter_, table_, "text");
    if (!value.isNull()) rt::AppendText(text, value, rt::Quoted::No);
    control->setText(std::move(text));
    return;
  }
  applyText();
}

int TEdit::naturalHeight() {
  plat::Bitmap scratch(1, 1);  // measuring needs a context, not a window
  plat::DeviceContext dc(scratch);
  dc.setFont(FontOf(*this));
  const Margins m = MarginsOf(*this);
  return dc.measureText(u"1234567890").height + m.top + m.bottom + 2;
}

void TEdit::onNotice(plat::Notice notice) {
  if (notice == plat::Notice::Changed) Property(interpreter_, table_, "OnChange");
}

}  // namespace orv::views
