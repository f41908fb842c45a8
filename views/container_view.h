// The common behaviour of views that own other views: creating the children
// listed in `views`, forwarding lifecycle operations to them, removing them.
#pragma once

#include <vector>

#include "views/view.h"

namespace orv::views {

class ContainerView : public View {
 public:
  using View::View;

  // Stores the three, then creates every child of `views` (placeholders for a
  // missing list and for entries that are no view tables).
  void attach(View* parent, FormWindow* form, rt::ScriptTable* table) override;
  void releaseNative() override;
  void stopTimer() override;
  View* findById(std::u16string_view id) override;
  View* findByWindow(plat::WindowId window) override;
  void fireCreate() override;
  bool canClose() override;
  void show() override;
  void hide() override;
  bool isGroup() const override { return true; }

  // Rebuilds `views` without the child at `index` (which is released) and
  // without entries that are not tables. Nothing is laid out or repainted.
  virtual void removeAt(int index);

  // The `views` list (through the parent chain), or null.
  rt::ScriptTable* viewsList();
  // The child tables in child order: table entries of `views` by number key 0, 1, 2 …
  std::vector<rt::ScriptTable*> childTables();
  // Their native views (null for a child whose creation failed), in the same order.
  std::vector<View*> children();
  // The index of the child whose native view is `child`, or −1.
  int indexOf(const View* child);
  // Stores a table at the end of `views` and creates its view; the view, or null.
  View* appendChild(rt::ScriptTable* table);
  // appendChild, then — once the container is placed in a window — gives the
  // child the content rectangle, places it and fires its OnCreate. Before that,
  // the window's creation does all of it.
  View* addChild(rt::ScriptTable* table);
};

}  // namespace orv::views
