// Menus from script descriptions: numbering, building, states and actions.
#include "views/menu_builder.h"

#include "runtime/root.h"
#include "runtime/gc.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "views/property.h"

namespace orv::views {
namespace {

enum class EntryKind { Submenu, Command, Separator };

// The entry's own member, not looked up through `parent`.
rt::Value ownMember(rt::Interpreter& interpreter, rt::ScriptTable* entry, const char* name) {
  return rt::TableGet(entry, rt::makeStr(rt::InternUtf8(interpreter, name)));
}

EntryKind kindOf(rt::Interpreter& interpreter, rt::ScriptTable* entry) {
  if (!ownMember(interpreter, entry, "menu").isNull()) return EntryKind::Submenu;
  if (!ownMember(interpreter, entry, "item").isNull()) return EntryKind::Command;
  return EntryKind::Separator;
}

rt::ScriptTable* itemsOf(rt::Interpreter& interpreter, rt::ScriptTable* entry) {
  const rt::Value items = ownMember(interpreter, entry, "items");
  return items.isTable() ? items.table : nullptr;
}

// The command id an entry carries; 0 (no command) when it holds none.
int idOf(rt::Interpreter& interpreter, rt::ScriptTable* entry) {
  const rt::Value id = ownMember(interpreter, entry, "id");
  return id.isNum() ? NumberToInt(id.num) : 0;
}

// Visits the command entries depth-first in description order (submenus
// before the entries after them) until `visit` returns true; true if it did.
// The tables walked stay rooted, since `visit` may run script code.
template <typename Visit>
bool forEachCommand(rt::Interpreter& interpreter, rt::ScriptTable* description, Visit& visit) {
  const rt::Root root(interpreter, rt::makeTable(description));
  rt::IndexIterator entries(description);
  while (const rt::TableEntry* slot = entries.Next()) {
    if (!slot->value.isTable()) continue;
    rt::ScriptTable* entry = slot->value.table;
    switch (kindOf(interpreter, entry)) {
      case EntryKind::Submenu:
        if (rt::ScriptTable* items = itemsOf(interpreter, entry)) {
          if (forEachCommand(interpreter, items, visit)) return true;
        }
        break;
      case EntryKind::Command:
        if (visit(entry)) return true;
        break;
      case EntryKind::Separator:
        break;
    }
    if (!interpreter.errorRecord.ok()) return true;
  }
  return false;
}

}  // namespace

// Appends the entries of `description` to `menu`, numbering the commands.
void MenuBuilder::fill(plat::Menu& menu, rt::ScriptTable* description) {
  const rt::Root root(interpreter_, rt::makeTable(description));
  rt::IndexIterator entries(description);
  while (const rt::TableEntry* slot = entries.Next()) {
    if (!interpreter_.errorRecord.ok()) return;
    if (!slot->value.isTable()) continue;
    rt::ScriptTable* entry = slot->value.table;
    plat::MenuItem item;
    switch (kindOf(interpreter_, entry)) {
      case EntryKind::Submenu:
        item.kind = plat::MenuItem::Kind::Submenu;
        item.text = TextProperty(interpreter_, entry, "menu");
        item.submenu = std::make_shared<plat::Menu>();
        if (rt::ScriptTable* items = itemsOf(interpreter_, entry)) fill(*item.submenu, items);
        break;
      case EntryKind::Command:
        item.id = nextId_++;
        SetNumber(interpreter_, entry, "id", item.id);
        item.text = TextProperty(interpreter_, entry, "item");
        break;
      case EntryKind::Separator:
        item.kind = plat::MenuItem::Kind::Separator;
        break;
    }
    menu.items.push_back(std::move(item));
  }
}

bool MenuBuilder::build(rt::ScriptTable* description) {
  nextId_ = 100;
  description_ = description;
  // Built aside and published whole: the labels' getters may run script code.
  auto menu = std::make_shared<plat::Menu>();
  fill(*menu, description);
  menu_ = std::move(menu);
  applyStates();
  return menu_ != nullptr;
}

void MenuBuilder::applyStates() {
  if (!menu_ || !description_) return;
  // Held here, so that a getter that replaces the menu leaves this walk intact.
  const std::shared_ptr<plat::Menu> menu = menu_;
  auto apply = [&](rt::ScriptTable* entry) {
    const int id = idOf(interpreter_, entry);
    const std::optional<bool> check = BoolProperty(interpreter_, entry, "check");
    const std::optional<bool> enable = BoolProperty(interpreter_, entry, "enable");
    std::optional<std::u16string> label;
    if (rt::FindMember(interpreter_, entry, "item").isCallable())
      label = TextProperty(interpreter_, entry, "item");
    plat::MenuItem* item = menu->find(id);
    if (!item) return false;
    if (check) item->checked = *check;
    if (enable) item->enabled = *enable;
    if (label) item->text = std::move(*label);
    return false;
  };
  forEachCommand(interpreter_, description_, apply);
}

void MenuBuilder::refresh(plat::WindowId window) {
  if (!menu_) return;
  // The menu bar keeps the menu it shows; the states go to that one.
  if (std::shared_ptr<plat::Menu> shown = plat::WindowSystem::instance().menuBar(window))
    menu_ = std::move(shown);
  applyStates();
}

bool MenuBuilder::runAction(int id) {
  if (!description_) return false;
  bool found = false;
  auto run = [&](rt::ScriptTable* entry) {
    if (idOf(interpreter_, entry) != id) return false;
    found = true;
    rt::Value ignored;
    rt::InvokeMethod(entry, interpreter_, "action", ignored);
    return true;
  };
  forEachCommand(interpreter_, description_, run);
  return found;
}

void MenuBuilder::clear() {
  description_ = nullptr;
  menu_.reset();
}

void MenuBuilder::mark(rt::GarbageCollector& collector) const {
  if (description_) collector.MarkObject(description_);
}

}  // namespace orv::views
