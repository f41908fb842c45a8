// The methods of the TForm prototype: showing, closing, titles, menus, focus,
// message boxes and the title bar's and input panel's buttons.
#include <optional>
#include <string>

#include "lib/message_box.h"
#include "runtime/native.h"
#include "runtime/root.h"
#include "runtime/string_table.h"
#include "views/dip.h"
#include "views/form_dialogs.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/view.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

using rt::Interpreter;

plat::WindowSystem& windows() {
  return plat::WindowSystem::instance();
}

FormWindow* thisForm(Interpreter& in) {
  return FormOf(in, rt::Arg(in, 0));
}

// The form of `this` while its window exists; null otherwise.
FormWindow* thisLiveForm(Interpreter& in) {
  FormWindow* form = thisForm(in);
  return form && form->exists() ? form : nullptr;
}

int pushTable(Interpreter& in, rt::ScriptTable* table) {
  return table ? rt::PushValue(in, rt::makeTable(table)) : 0;
}

bool sameWordIgnoringCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? text[i] + (u'a' - u'A') : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

// Creates the form's window and runs it until the window is gone.
void runForm(Interpreter& in, FormWindow& form, rt::ScriptTable* table, plat::WindowId owner) {
  // Without any window there is no loop to run; a window that went during its
  // creation still posted the quit that its loop must take.
  if (!form.createWindow(table, owner)) return;
  if (in.errorRecord.ok() && form.exists()) {
    if (View* root = form.rootView()) {
      form.focusOn(root);
      if (in.errorRecord.ok() && form.exists()) root->fireCreate();
    }
    if (in.errorRecord.ok() && form.exists()) Property(in, table, "OnCreate");
  }
  if (!in.errorRecord.ok() && form.exists()) windows().destroyWindow(form.window());
  if (in.errorRecord.ok() && BoolProperty(in, table, "modal") == true) {
    form.runModal();
  } else {
    form.run();
  }
  if (View* root = form.rootView()) root->releaseNative();
}

// Runs the form until its window is gone. The form's table and native object
// sit in roots meanwhile, so the collector keeps them, and through them
// the views and the menu, while the window exists.
int Show(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 1)) return 0;
  plat::WindowId owner = plat::kNoWindow;
  if (rt::ArgsGiven(in) == 1) {
    rt::Value ownerTable;
    rt::ArgTable(in, ownerTable, 1);
    if (!in.errorRecord.ok()) return 0;
    if (FormWindow* ownerForm = FormOf(in, ownerTable)) owner = ownerForm->window();
  }
  const rt::Value self = rt::Arg(in, 0);
  if (!self.isTable()) return 0;

  auto* form = in.collector.MakeNative<FormWindow>(in);
  const rt::Root keepTable(in, self);
  const rt::Root keepForm(in, rt::makePtr(form));
  try {
    runForm(in, *form, self.table, owner);
  } catch (...) {  // memory ran out in view code: the window goes before the script hears of it
    if (form->exists()) windows().destroyWindow(form->window());
    if (View* root = form->rootView()) root->releaseNative();
    throw;
  }
  return 0;
}

int Close(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (FormWindow* form = thisForm(in)) form->closeForm();
  return 0;
}

int GetView(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::u16string id(rt::ArgText(in, 1)->view());
  FormWindow* form = thisForm(in);
  View* root = form ? form->rootView() : nullptr;
  if (!root) return 0;
  View* found = root->findById(id);
  return pushTable(in, (found ? found : root)->table());
}

int SetTitle(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::u16string title(rt::ArgText(in, 1)->view());
  if (FormWindow* form = thisLiveForm(in)) windows().setTitle(form->window(), title);
  return 0;
}

int Redraw(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (FormWindow* form = thisForm(in)) form->relayout();
  return 0;
}

int SetMenu(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  rt::Value description;
  rt::ArgTable(in, description, 1);
  if (!in.errorRecord.ok()) return 0;
  if (FormWindow* form = thisForm(in)) form->setMenu(description.table);
  return 0;
}

// Shows the description as a popup at a point in DIPs of the form's client
// area and runs the chosen command's action: the command id, −1 when no menu
// was built, 0 when dismissed.
int popupMenu(Interpreter& in, FormWindow& form, const rt::Value& description, const rt::Value& position) {
  const rt::Root keepForm(in, rt::makePtr(&form));
  const rt::Root keepDescription(in, description);
  const rt::Root keepPosition(in, position);
  const plat::Cursor previous = windows().setCursor(plat::Cursor::None);
  int result = -1;
  MenuBuilder popup(in);
  if (popup.build(description.table) && in.errorRecord.ok()) {
    const int x = NumberProperty(in, position.table, "x").value_or(0);
    const int y = NumberProperty(in, position.table, "y").value_or(0);
    const plat::Point client{ToPixels(x, form.dpiX()), ToPixels(y, form.dpiY())};
    if (in.errorRecord.ok()) {
      result = windows().trackPopup(form.window(), *popup.menu(), windows().toScreen(form.window(), client));
      if (result > 99) popup.runAction(result);
    }
  }
  windows().setCursor(previous);
  return result;
}

int PopupMenu(Interpreter& in) {
  if (!rt::CheckArgs(in, 2, 2)) return 0;
  rt::Value description, position;
  rt::ArgTable(in, description, 1);
  rt::ArgTable(in, position, 2);
  if (!in.errorRecord.ok()) return 0;
  FormWindow* form = thisForm(in);
  if (!form) return 0;
  // Pushed after the popup's roots have gone.
  return rt::PushValue(in, rt::makeNum(popupMenu(in, *form, description, position)));
}

int SetFocus(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::u16string id(rt::ArgText(in, 1)->view());
  FormWindow* form = thisForm(in);
  View* root = form ? form->rootView() : nullptr;
  if (!root) return 0;
  if (View* found = root->findById(id)) form->focusOn(found);
  return 0;
}

// The form's own box: raised with the form and captioned with its title
// unless a caption is given.
int MsgBox(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 4)) return 0;
  const int given = rt::ArgsGiven(in);
  const std::u16string text(rt::ArgText(in, 1)->view());
  std::optional<std::u16string> caption, buttons, icon;
  if (given >= 2) caption = rt::ArgText(in, 2)->view();
  if (given >= 3) buttons = rt::ArgText(in, 3)->view();
  if (given >= 4) icon = rt::ArgText(in, 4)->view();
  FormWindow* form = thisForm(in);
  if (!form) return 0;
  if (form->exists()) windows().activate(form->window());
  if (!caption) caption = TextProperty(in, form->table(), "title");
  if (!in.errorRecord.ok()) return 0;
  const auto pressed = lib::ShowMessageBox(text, *caption, buttons, icon);
  if (!pressed) return 0;
  return rt::PushString(in, *pressed);
}

int SetForeground(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (FormWindow* form = thisLiveForm(in)) windows().activate(form->window());
  return 0;
}

int DoneButton(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::u16string word(rt::ArgText(in, 1)->view());
  plat::DoneButton button = plat::DoneButton::Cancel;
  if (sameWordIgnoringCase(word, u"none")) button = plat::DoneButton::None;
  if (sameWordIgnoringCase(word, u"ok")) button = plat::DoneButton::Ok;
  if (FormWindow* form = thisLiveForm(in)) windows().setDoneButton(form->window(), button);
  return 0;
}

int ShowSip(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const bool raised = rt::ArgBool(in, 1);
  if (!in.errorRecord.ok()) return 0;
  if (FormWindow* form = thisLiveForm(in)) windows().setInputPanel(form->window(), raised);
  return 0;
}

int ShowSipButton(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const bool visible = rt::ArgBool(in, 1);
  if (!in.errorRecord.ok()) return 0;
  if (FormWindow* form = thisLiveForm(in)) windows().showInputPanelButton(form->window(), visible);
  return 0;
}

constexpr rt::NativeEntry kFormMethods[] = {
    {"Default", DefaultMethod},
    {"Show", Show},
    {"Close", Close},
    {"GetView", GetView},
    {"SetTitle", SetTitle},
    {"Redraw", Redraw},
    {"SetMenu", SetMenu},
    {"PopupMenu", PopupMenu},
    {"SetFocus", SetFocus},
    {"MsgBox", MsgBox},
    {"SetForeground", SetForeground},
    {"DoneButton", DoneButton},
    {"ShowSip", ShowSip},
    {"ShowSipButton", ShowSipButton},
    {"ChooseContact", ChooseContact},
    {"PoomBitmap", PoomBitmap},
    {"VoiceRecorder", VoiceRecorder},
    {"CameraCapture", CameraCapture},
};

}  // namespace

rt::NativeFunction FormMethod(std::string_view name) {
  for (const rt::NativeEntry& entry : kFormMethods) {
    if (entry.name == name) return entry.native;
  }
  return nullptr;
}

rt::ScriptTable* RegisterFormClass(Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = rt::CreateTable(interpreter);
  rt::RegisterMethods(interpreter, prototype, kFormMethods);
  rt::RegisterGlobal(interpreter, name, prototype);
  return prototype;
}

}  // namespace orv::views
