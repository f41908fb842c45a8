// Containers: creating the children of `views`, forwarding lifecycle operations to them, removing them.
#include "views/container_view.h"

#include "lib/eval.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/property.h"

namespace orv::views {
namespace {

rt::Value viewsKey(rt::Interpreter& interpreter) {
  return rt::makeStr(rt::InternUtf8(interpreter, "views"));
}

// The value of a table constructor, as Eval gives it; null when it raised an error.
rt::Value evaluated(rt::Interpreter& interpreter, const char* source) {
  if (lib::core::evalText(interpreter, rt::InternUtf8(interpreter, source)) == 0) return {};
  // Pops the result, so the stack no longer holds it; the caller has to store it somewhere
  // reachable before more script runs.
  return *interpreter.top--;
}

// The unused last parameter only selects the overload: Children passes a null pointer of its item
// type, and so gets either the entry's table or the view that belongs to it.
rt::ScriptTable* itemOf(rt::Interpreter&, const rt::Value& entry, rt::ScriptTable*) { return entry.table; }
View* itemOf(rt::Interpreter& interpreter, const rt::Value& entry, View*) { return View::of(interpreter, entry); }

}  // namespace

// Copies the entries once, so loops over the items are not disturbed when a child's script changes
// the list. Entries that are not tables are skipped and take no index. In the view variant an item
// may be null, which is why the loops below test each child.
template <typename Item>
Children<Item>::Children(rt::Interpreter& interpreter, const rt::Value& list) : list_(interpreter, list) {
  if (!list.isTable()) return;
  rt::IndexIterator entries(list.table);
  while (const rt::TableEntry* entry = entries.Next()) {
    if (entry->value.isTable()) items.push_back(itemOf(interpreter, entry->value, Item{}));
  }
}
// The constructor is defined in this source file, so each item type used elsewhere must be
// instantiated here.
template class Children<rt::ScriptTable*>;
template class Children<View*>;

void ContainerView::attach(View* parent, FormWindow* form, rt::ScriptTable* table) {
  View::attach(parent, form, table);
  // Placeholders and the children's own properties run script while the list is walked.
  rt::Root list(interpreter_, viewsValue());
  if (!list->isTable()) {
    const rt::Value placeholder = evaluated(interpreter_, "{{parent=TText, text='errNoViews'}}");
    if (!placeholder.isTable()) return;
    // A missing list is replaced in the view's own table, so that children() later finds the
    // placeholder view like an ordinary child.
    rt::TableSet(table_, viewsKey(interpreter_), placeholder);
    list = placeholder;
  }
  rt::IndexIterator entries(list->table);
  while (const rt::TableEntry* entry = entries.Next()) {
    if (!IsViewTable(interpreter_, entry->value)) {
      const rt::Value placeholder = evaluated(interpreter_, "{parent=TText, text='errNotView'}");
      if (!placeholder.isTable()) return;
      // The placeholder goes under the same key, which keeps the position of the bad entry and
      // adds no entry during the walk.
      rt::TableSet(list->table, entry->key, placeholder);
    }
    // Reading the list again by key picks up a placeholder stored just above.
    const rt::Value child = rt::TableGet(list->table, entry->key);
    if (child.isTable()) CreateView(interpreter_, child.table, this, form_);
  }
}

void ContainerView::releaseNative() {
  for (View* child : children()) {
    if (child) child->releaseNative();
  }
}

void ContainerView::stopTimer() {
  for (View* child : children()) {
    if (child) child->stopTimer();
  }
  View::stopTimer();
}

// The container's own id wins over its children's; after that the search goes depth first in list
// order and the first match ends it.
View* ContainerView::findById(std::u16string_view id) {
  if (View* self = View::findById(id)) return self;
  for (View* child : children()) {
    if (View* found = child ? child->findById(id) : nullptr) return found;
  }
  return nullptr;
}

// The container does not compare the window with one of its own; only a child can answer.
View* ContainerView::findByWindow(plat::WindowId window) {
  for (View* child : children()) {
    if (View* found = child ? child->findByWindow(window) : nullptr) return found;
  }
  return nullptr;
}

void ContainerView::fireCreate() {
  View::fireCreate();
  for (View* child : children()) {
    if (child) child->fireCreate();
  }
}

// The first refusal ends the round, so children after it are not asked.
bool ContainerView::canClose() {
  if (!View::canClose()) return false;
  for (View* child : children()) {
    if (child && !child->canClose()) return false;
  }
  return true;
}

void ContainerView::show() {
  View::show();
  for (View* child : children()) {
    if (child) child->show();
  }
}

void ContainerView::hide() {
  View::hide();
  for (View* child : children()) {
    if (child) child->hide();
  }
}

// The old list and the removed child stay unreferenced while the new list is
// filled, so nothing is collected meanwhile.
void ContainerView::removeAt(int index) {
  rt::CollectionPause pause(interpreter_);
  const Children<rt::ScriptTable*> tables = childTables();
  rt::ScriptTable* kept = rt::CreateTable(interpreter_);
  double key = 0;
  for (size_t i = 0; i < tables.size(); ++i) {
    // The index counts only table entries, just as indexOf does, so the two agree. The others are
    // renumbered without a gap: removing index 1 of three moves the entry at key 2 to key 1. An
    // index outside the list removes no child.
    if (static_cast<int>(i) == index) {
      if (View* child = View::of(interpreter_, rt::makeTable(tables[i]))) child->releaseNative();
      continue;
    }
    rt::TableSet(kept, rt::makeNum(key++), rt::makeTable(tables[i]));
  }
  // Until this store nothing refers to the new list, so the collection pause has to last up to
  // here.
  rt::TableSet(table_, viewsKey(interpreter_), rt::makeTable(kept));
}

// The property is read anew for each use, so a list the script has put in its place takes effect
// at the next operation.
rt::Value ContainerView::viewsValue() {
  return Property(interpreter_, table_, "views");
}

Children<rt::ScriptTable*> ContainerView::childTables() {
  return Children<rt::ScriptTable*>(interpreter_, viewsValue());
}

Children<View*> ContainerView::children() {
  return Children<View*>(interpreter_, viewsValue());
}

// The child must not be null, since a null would match the first listed table that has no view;
// RemoveView checks this beforehand.
int ContainerView::indexOf(const View* child) {
  const Children<View*> views = children();
  for (size_t i = 0; i < views.size(); ++i) {
    if (views[i] == child) return static_cast<int>(i);
  }
  return -1;
}

View* ContainerView::appendChild(rt::ScriptTable* table) {
  const rt::Value list = viewsValue();
  if (!list.isTable()) return nullptr;
  // The entry count serves as the next key: a list with keys 0 to 2 gets key 3. This needs keys
  // that run from 0 without gaps, which removeAt preserves.
  rt::TableSet(list.table, rt::makeNum(static_cast<double>(rt::CountEntries(list.table))), rt::makeTable(table));
  return CreateView(interpreter_, table, this, form_);
}

View* ContainerView::addChild(rt::ScriptTable* table) {
  View* child = appendChild(table);
  // Without a host window the child is only listed and its view created; it gets no rectangle, no
  // control and no create event here.
  if (!child || hostWindow_ == plat::kNoWindow) return child;
  // The rectangle comes before createIn because a child may size itself from it, as TComboBox
  // does. The create event comes last, so that its handler runs after the child's createIn.
  child->setRect(contentRect());
  child->createIn(hostWindow_);
  child->fireCreate();
  return child;
}

}  // namespace orv::views
