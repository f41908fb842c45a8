// Menus of the window system: the soft-key menu bar and popup menus.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orv::plat {

// A menu is a list of items: commands (an id of their own), separators and
// submenus. Items are addressed by command id for checking, greying and texts.
struct MenuItem {
  enum class Kind { Command, Separator, Submenu } kind = Kind::Command;
  std::u16string text{};
  int id = 0;
  bool checked = false;
  bool enabled = true;
  std::shared_ptr<struct Menu> submenu{};
};

struct Menu {
  std::vector<MenuItem> items;

  // The command item with the id, searched through submenus; null when none.
  MenuItem* find(int id);
};

}  // namespace orv::plat
