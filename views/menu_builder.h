// Builds window-system menus from script menu descriptions and serves them.
#pragma once

#include <memory>

#include "platform/wm/menu.h"
#include "platform/wm/message.h"
#include "platform/wm/window_system.h"
#include "runtime/interpreter.h"

namespace orv::views {

class MenuBuilder {
 public:
  explicit MenuBuilder(rt::Interpreter& interpreter) : interpreter_(interpreter) {}

  // Numbers the commands from 100 (writing `id` into the entries), builds the
  // menu and applies the states. True when a menu resulted. The same menu
  // serves the menu bar and popups.
  bool build(rt::ScriptTable* description);
  // Applies check marks, enabled states and computed texts to the built menu.
  void applyStates();
  // The states again, before a menu-bar popup of `window` opens.
  void refresh(plat::WindowId window);
  // Calls the action of the command with the id; true when one had it.
  bool runAction(int id);
  bool hasMenu() const { return menu_ != nullptr; }
  // Forgets the menu and its description.
  void clear();

  const std::shared_ptr<plat::Menu>& menu() const { return menu_; }
  rt::ScriptTable* description() const { return description_; }
  // Keeps the description alive for the collector.
  void mark(rt::GarbageCollector& collector) const;

 private:
  void fill(plat::Menu& menu, rt::ScriptTable* description);

  rt::Interpreter& interpreter_;
  rt::ScriptTable* description_ = nullptr;
  std::shared_ptr<plat::Menu> menu_;
  int nextId_ = 100;
};

}  // namespace orv::views
