// Looking up menu items by command id.
#include "platform/wm/menu.h"

namespace orv::plat {

MenuItem* Menu::find(int id) {
  for (MenuItem& item : items) {
    if (item.kind == MenuItem::Kind::Command && item.id == id) return &item;
    if (item.kind == MenuItem::Kind::Submenu && item.submenu) {
      if (MenuItem* found = item.submenu->find(id)) return found;
    }
  }
  return nullptr;
}

}  // namespace orv::plat
