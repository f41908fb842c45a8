// The list of view classes: each entry publishes one prototype under its name.
#include "views/view_classes.h"

#include "views/button_view.h"
#include "views/canvas_view.h"
#include "views/chart_view.h"
#include "views/combo_view.h"
#include "views/container_methods.h"
#include "views/edit_view.h"
#include "views/form_window.h"
#include "views/grid_view.h"
#include "views/image_list_icon.h"
#include "views/image_view.h"
#include "views/list_view.h"
#include "views/paged_view.h"
#include "views/row_column_view.h"
#include "views/scroll_bar_view.h"
#include "views/scroll_view.h"
#include "views/shapes.h"
#include "views/sheet_view.h"
#include "views/text_view.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

// A class whose prototype is the base set plus its Create.
template <rt::NativeFunction create>
rt::ScriptTable* withBaseSet(rt::Interpreter& interpreter, const char* name) {
  // The Create function is a template argument and not a parameter, so each instance has exactly
  // the signature that ViewClassEntry::publish needs and can stand in the table as a plain
  // function pointer.
  return RegisterViewClass(interpreter, name, create);
}

// One row of the table below. The name is handed to the function on publishing, so the generic
// helpers need not know which class they serve. Classes with methods of their own name a Register
// function instead.
struct ViewClassEntry {
  const char* name;
  rt::ScriptTable* (*publish)(rt::Interpreter&, const char* name);
};

// Later names replace earlier globals, so the order is part of the contract.
constexpr ViewClassEntry kViewClasses[] = {
    {"TRectangle", withBaseSet<CreateNative<TRectangle>>},
    {"TEllipse", withBaseSet<CreateNative<TEllipse>>},
    {"TLine", withBaseSet<CreateNative<TLine>>},
    {"TText", withBaseSet<CreateNative<TText>>},
    {"TImage", withBaseSet<CreateNative<TImage>>},
    {"TImageListIcon", withBaseSet<CreateNative<TImageListIcon>>},
    {"TEdit", RegisterEditClass},
    {"TChart", withBaseSet<CreateNative<TChart>>},
    {"TButton", withBaseSet<CreateNative<TButton>>},
    {"TComboBox", RegisterComboClass},
    {"TScrollBar", withBaseSet<CreateNative<TScrollBar>>},
    {"TSwitch", RegisterSwitchClass},
    {"TTabs", RegisterTabsClass},
    {"TRow", withChildMethods<CreateNative<RowView>>},
    {"TColumn", withChildMethods<CreateNative<ColumnView>>},
    {"TGrid", withChildMethods<CreateNative<GridView>>},
    {"TCanvas", withChildMethods<CreateNative<CanvasView>>},
    {"TList", RegisterListClass},
    {"TScrollList", RegisterScrollListClass},
    {"TSheet", withBaseSet<CreateNative<TSheet>>},
    {"TScrollSheet", withBaseSet<CreateNative<TScrollSheet>>},
    {"TScrollView", withBaseSet<CreateNative<TScrollView>>},
    {"TForm", RegisterFormClass},
    {"TTodayForm", RegisterTodayFormClass},
};

}  // namespace

void registerViewClasses(rt::Interpreter& interpreter) {
  // Runs strictly in table order. For the TText row this calls RegisterViewClass with "TText" and
  // CreateNative<TText>; a script's later Create on such a table then makes the native object that
  // CreateView looks up. The returned prototype is not needed here, because publishing has already
  // stored it as a global.
  for (const ViewClassEntry& entry : kViewClasses) entry.publish(interpreter, entry.name);
}

}  // namespace orv::views
