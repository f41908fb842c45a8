// TComboBox: entries, selection, list height and text from the view's properties; its methods.
#include "views/combo_view.h"

#include <algorithm>

#include "runtime/native.h"
#include "runtime/table.h"
#include "runtime/text_form.h"
#include "views/button_view.h"
#include "views/property.h"
#include "views/style.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

constexpr int kMostEntriesShown = 5;

}  // namespace

std::unique_ptr<plat::Control> TComboBox::makeControl() {
  // Only the exact text "edit" gives an editable box; a missing or different type gives the plain
  // drop-down list.
  const bool editable = TextProperty(interpreter_, table_, "type") == u"edit";
  return std::make_unique<plat::ComboBox>(
      plat::WindowSystem::instance(), editable ? plat::ComboKind::Editable : plat::ComboKind::DropDownList);
}

// The cast relies on makeControl creating nothing but a plat::ComboBox. Callers must test for
// null, as the control may not exist yet.
plat::ComboBox* TComboBox::combo() const {
  auto* combo = static_cast<plat::ComboBox*>(control());
  return combo && combo->exists() ? combo : nullptr;
}

int TComboBox::comboHeight() {
  return NumberProperty(interpreter_, table_, "comboHeight").value_or(0);
}

// Without a comboHeight of its own, the box gets one for up to five of its
// entries (five when `list` is no table): in the font's size, else in the
// content rectangle's height, else 15 pixels each; it is written back.
void TComboBox::createIn(plat::WindowId hostWindow) {
  const plat::Rect r = contentRect();
  // Rectangle edges are inclusive, hence the + 1. The field height is stored before the base class
  // creates the control, because controlRect depends on it.
  fieldHeight_ = std::max(0, r.bottom - r.top + 1);
  if (comboHeight() == 0) {
    rt::ScriptTable* list = TableMember(interpreter_, table_, "list");
    const int entries = list ? static_cast<int>(rt::CountEntries(list)) : kMostEntriesShown;
    const int shown = std::min(entries, kMostEntriesShown);
    const int fontSize = FontOf(*this).height;
    const int each = fontSize > 0 ? fontSize : fieldHeight_ > 0 ? fieldHeight_ : 15;
    // With a font height of 16, three entries give 48 and nine entries give 5 × 16 = 80.
    SetNumber(interpreter_, table_, "comboHeight", shown * each);
  }
  NativeControl::createIn(hostWindow);
}

plat::Rect TComboBox::controlRect() {
  const plat::Rect content = contentRect();
  // A content top of 10 and a field height of 20 give a bottom of 29, the last row inside the
  // field.
  return {content.left, content.top, content.right, content.top + fieldHeight_ - 1};
}

// At layout: the entries again in the list's iteration order, the selection
// `curPos`, the view's rectangle `comboHeight` tall, and `text` when it is not null.
void TComboBox::applyProperties(bool creating) {
  plat::ComboBox* box = combo();
  // During creation nothing is applied; the entries, selection and sizes wait for a later call
  // with creating false.
  if (!box || creating) return;
  if (rt::ScriptTable* list = TableMember(interpreter_, table_, "list")) {
    std::vector<std::u16string> entries;
    rt::BucketIterator walk(list);
    while (const rt::TableEntry* entry = walk.Next()) {
      entries.emplace_back();
      rt::AppendText(entries.back(), entry->value, rt::Quoted::No);
    }
    box->setEntries(std::move(entries));
    // The selection follows the entries because curPos is an index into the new list. A missing
    // curPos selects -1, the value GetCurPos also reports when there is no box.
    box->select(NumberProperty(interpreter_, table_, "curPos").value_or(-1));
  } else {
    box->setEntries({});
  }
  // The field height must be taken before setRect below, which makes the view comboHeight tall and
  // so changes the rectangle it is measured from.
  const plat::Rect r = contentRect();
  fieldHeight_ = std::max(0, r.bottom - r.top + 1);
  box->setListHeight(comboHeight());
  setRect({r.left, r.top, r.right, r.top + comboHeight() - 1});
  applyText();
}

View* TComboBox::findByWindow(plat::WindowId window) {
  plat::ComboBox* box = combo();
  // An editable box has an edit field with a window of its own; it has to lead to this view too.
  // Other windows are left to the base class.
  if (box && box->edit() && box->edit()->window() == window) return this;
  return NativeControl::findByWindow(window);
}

// One line of digits in the style's font plus the margins; neither the entries nor comboHeight
// count.
int TComboBox::naturalHeight() {
  const Margins m = MarginsOf(*this);
  return MeasureInStyleFont(*this, u"0123456789").height + m.top + m.bottom;
}

// The width of ten digits plus the margins, however long the entries are.
int TComboBox::naturalWidth() {
  const Margins m = MarginsOf(*this);
  return MeasureInStyleFont(*this, u"0123456789").width + m.left + m.right;
}

// Both the control's notice and SetCurPos end here. curPos is written first, so that a handler
// reading it sees the new selection. Reading OnCurPosChange as a property is what runs the
// handler; its result is dropped.
void TComboBox::selectionChanged() {
  plat::ComboBox* box = combo();
  if (!box) return;
  SetNumber(interpreter_, table_, "curPos", box->selection());
  Property(interpreter_, table_, "OnCurPosChange");
}

void TComboBox::onNotice(plat::Notice notice) {
  if (notice == plat::Notice::SelectionChanged) selectionChanged();
}

namespace {

// Null when the script's `this` is not a combo box, so the callers test the result.
TComboBox* thisCombo(rt::Interpreter& in) {
  return dynamic_cast<TComboBox*>(ThisView(in));
}

int GetCurPos(rt::Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  TComboBox* view = thisCombo(in);
  const int selection = view && view->combo() ? view->combo()->selection() : -1;
  return rt::PushValue(in, rt::makeNum(selection));
}

int SetCurPos(rt::Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const double index = rt::ArgNumber(in, 1);
  // A bad argument has already been recorded as an error, so the selection stays untouched.
  if (!in.errorRecord.ok()) return 0;
  TComboBox* view = thisCombo(in);
  if (!view || !view->combo()) return 0;
  view->combo()->select(NumberToInt(index));
  // Selecting from the script also updates curPos and fires the event. curPos takes what the
  // control reports, not the number passed in.
  view->selectionChanged();
  return 0;
}

constexpr rt::NativeEntry kComboMethods[] = {
    {"GetText", GetControlText},
    {"GetCurPos", GetCurPos},
    {"SetCurPos", SetCurPos},
};

}  // namespace

rt::ScriptTable* RegisterComboClass(rt::Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = RegisterViewClass(interpreter, name, CreateNative<TComboBox>);
  rt::RegisterMethods(interpreter, prototype, kComboMethods);
  return prototype;
}

}  // namespace orv::views
