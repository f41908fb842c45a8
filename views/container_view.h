// The common behaviour of views that own other views: creating the children
// listed in `views`, forwarding lifecycle operations to them, removing them.
#pragma once

#include <vector>

#include "runtime/root.h"
#include "views/view.h"

namespace orv::views {

// A snapshot of a container's children that keeps their `views` list rooted,
// so a list that a computed `views` made, and every child in it, stays alive
// while the children's scripts run. Lives on the stack only, like its Root.
// Item is rt::ScriptTable* (the child tables) or View* (their native views).
template <typename Item>
class Children {
 public:
  // The table entries of `list` by number key 0, 1, 2 …; none when it is no table.
  Children(rt::Interpreter& interpreter, const rt::Value& list);
  Children(const Children&) = delete;
  Children& operator=(const Children&) = delete;

  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  size_t size() const { return items.size(); }
  Item operator[](size_t index) const { return items[index]; }

  std::vector<Item> items;

 private:
  rt::Root list_;
};
extern template class Children<rt::ScriptTable*>;
extern template class Children<View*>;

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

  // The `views` value (through the parent chain, computed when it is a
  // function); a list that is not held elsewhere needs a root.
  rt::Value viewsValue();
  // The child tables in child order: table entries of `views` by number key 0, 1, 2 …
  Children<rt::ScriptTable*> childTables();
  // Their native views (null for a child whose creation failed), in the same order.
  Children<View*> children();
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
