// The TTodayForm prototype: a form shown as an item of the Today screen, and
// the globals that tell scripts about the Today screen.
#include <array>

#include "platform/controls/today_screen.h"
#include "runtime/root.h"
#include "runtime/gc.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/view.h"

namespace orv::views {
namespace {

using rt::Interpreter;

plat::WindowSystem& windows() {
  return plat::WindowSystem::instance();
}

rt::Value rawGlobal(Interpreter& in, const char* name) {
  return rt::TableGet(in.globals, rt::makeStr(rt::InternUtf8(in, name)));
}

// Items live as long as their windows, whether or not the script keeps the
// form, and when it shows the same table again: the form windows (and through
// them their tables and views) stay reachable through this hidden global.
void keepItem(Interpreter& in, FormWindow* form) {
  rt::Value items = rawGlobal(in, "__TodayItems");
  if (!items.isTable()) {
    items = rt::makeTable(rt::CreateTable(in));
    rt::SetGlobal(in, "__TodayItems", items);
  }
  rt::TableAppend(items.table, rt::makePtr(form));
}

// Creates the item window below the Today screen's last item and returns at
// once: the Today screen's loop delivers its events.
int Show(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  const rt::Value self = rt::Arg(in, 0);
  if (!self.isTable()) return 0;
  auto* form = in.collector.MakeNative<FormWindow>(in);
  const rt::Root keepTable(in, self);
  const rt::Root keepForm(in, rt::makePtr(form));
  rt::TableSet(self.table, rt::makeStr(rt::InternUtf8(in, "pObject")), rt::makePtr(form));
  const rt::Value parent = rawGlobal(in, "gTodayParentWnd");
  plat::TodayScreen* today =
      parent.type == rt::ValueType::Binary
          ? plat::TodayScreen::of(static_cast<plat::WindowId>(reinterpret_cast<uintptr_t>(parent.binary)))
          : nullptr;
  if (!today) return 0;
  form->measureDpi();
  const std::optional<int> dips = NumberProperty(in, self.table, "height");
  if (!in.errorRecord.ok()) return 0;
  const int height = dips ? ToPixels(*dips, form->dpiY()) : 50;
  keepItem(in, form);
  if (!form->createTodayItem(self.table, *today, today->nextItemRect(std::max(0, height)))) return 0;
  if (View* root = form->rootView()) root->fireCreate();
  if (in.errorRecord.ok() && form->exists()) Property(in, self.table, "OnCreate");
  if (!in.errorRecord.ok() || !form->exists()) return 0;
  windows().invalidate(form->window());
  rt::SetGlobal(in, "gTodayMainWnd", rt::makeBinary(reinterpret_cast<void*>(uintptr_t{form->window()})));
  today->addItem(form->window(), *form);
  return 0;
}

// Red, green and blue of the Today screen's text colour, as a list.
int TodayTextColor(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  FormWindow* form = FormOf(in, rt::Arg(in, 0));
  if (!form || !form->exists()) return 0;
  plat::TodayScreen* today = plat::TodayScreen::of(windows().parent(form->window()));
  if (!today) return 0;
  const plat::Color color = today->textColor();
  rt::ScriptTable* list = rt::CreateTable(in);
  for (const uint8_t channel : {color.red, color.green, color.blue})
    rt::TableAppend(list, rt::makeNum(channel));
  return rt::PushValue(in, rt::makeTable(list));
}

constexpr std::array kSharedMethods = {"Default", "GetView",       "Redraw",        "PopupMenu", "SetFocus",
                                       "MsgBox",  "SetForeground", "ChooseContact", "PoomBitmap"};

}  // namespace

rt::ScriptTable* RegisterTodayFormClass(Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = rt::CreateTable(interpreter);
  for (const char* shared : kSharedMethods)
    rt::RegisterMethod(interpreter, prototype, shared, FormMethod(shared));
  rt::RegisterMethod(interpreter, prototype, "Show", Show);
  rt::RegisterMethod(interpreter, prototype, "TodayTextColor", TodayTextColor);
  rt::RegisterGlobal(interpreter, name, prototype);
  for (const char* global : {"gTodayParentWnd", "gTodayHInst", "gTodayMainWnd"}) {
    rt::SetGlobal(interpreter, global, rt::Value{});
  }
  return prototype;
}

}  // namespace orv::views
