// TList and TScrollList: a row or column of items shown through one template view.
#pragma once

#include <optional>

#include "views/list_geometry.h"
#include "views/template_host.h"

namespace orv::views {

class ListView : public TemplateHost {
 public:
  using TemplateHost::TemplateHost;

  void paint(plat::DeviceContext& dc, const plat::Rect& clip) override;
  View* hitTest(plat::Point point) override;
  // Everything that fits on one page starts at item 0, whatever the script wrote.
  void layout() override;

  int topIndex();
  // Uniform lists: `pgSize`, else `listSize`, else 0. Otherwise the items from `topPos` that fit.
  int pageCount();
  // The index of the item under the point, or −1.
  int itemAt(plat::Point point);
  // Brings `curPos` into view: writes `topPos` and fires OnTopPosChange; false when it was visible.
  bool scrollCursorIntoView();

 protected:
  Axis axis();
  // SetItem(k), then the template view on item k's rectangle and laid out.
  void prepareItem(int k);
  // Prepares the item, lays the template view out once more and invalidates it.
  void refreshItem(int k);
  int cursor();
  std::optional<int> listSize();
  void fire(const char* event);

 private:
  bool uniform();
  int itemSize(int index, Axis along);
  Span extentOf(const plat::Rect& r, Axis along) const;
  plat::Rect itemRect(int k);
};

// A list with a cursor `curPos`, moved by the arrow and page keys and by lifting the pen on an item.
class ScrollListView : public ListView {
 public:
  using ListView::ListView;

  void fireKeyDown(int key) override;
  void fireMouseUp(plat::Point point) override;

 private:
  void moveCursor(int cursor);
};

// Publish the prototypes of TList and TScrollList with their methods.
rt::ScriptTable* RegisterListClass(rt::Interpreter& interpreter, const char* name);
rt::ScriptTable* RegisterScrollListClass(rt::Interpreter& interpreter, const char* name);

}  // namespace orv::views
