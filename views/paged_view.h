// TSwitch: a container that shows one of its children, the page under `curPos`, at a time.
#pragma once

#include "views/container_view.h"

namespace orv::views {

class PagedView : public ContainerView {
 public:
  using ContainerView::ContainerView;

  // The page rectangle inside a content rectangle; the whole of it here.
  virtual plat::Rect adjustPageRect(const plat::Rect& rect) { return rect; }
  // `curPos` as a whole number, 0 when it is no number.
  virtual int currentIndex();
  virtual void setCurrentIndex(int index);
  // Shows the index-th child and hides the others (all of them for an index
  // with no page), stores the index and evaluates OnSwitch. Nothing is laid
  // out or repainted.
  void switchTo(int index);

  void createIn(plat::WindowId hostWindow) override;
  void layout() override;
  // The background, then the current page only, without clipping.
  void paint(plat::DeviceContext& dc, const plat::Rect& clip) override;
  // The current page's answer; the container itself never answers.
  View* hitTest(plat::Point point) override;
  int naturalHeight() override;
  int naturalWidth() override;

 protected:
  // The view of the child under the number key `index` of `views`, or null.
  View* page(int index);
};

// Publishing the TSwitch and TTabs prototypes with their page methods.
rt::ScriptTable* RegisterSwitchClass(rt::Interpreter& interpreter, const char* name);
rt::ScriptTable* RegisterTabsClass(rt::Interpreter& interpreter, const char* name);

}  // namespace orv::views
