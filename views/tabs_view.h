// TTabs: paged views under a tab strip across the top band of the view.
#pragma once

#include <memory>

#include "platform/controls/tab_strip.h"
#include "views/paged_view.h"

namespace orv::views {

// The strip is a child window of the form's window and the view's host
// window; the pages live in the form's window below it. A user's selection
// on the strip switches to that page, lays the view out and repaints it.
class TabsView : public PagedView {
 public:
  using PagedView::PagedView;
  ~TabsView() override;

  void releaseNative() override;
  void createIn(plat::WindowId hostWindow) override;
  // Only the top moves, to just below the strip.
  plat::Rect adjustPageRect(const plat::Rect& rect) override;
  void layout() override;
  void invalidate() override;
  // The strip's window shows and hides with the view.
  void show() override;
  void hide() override;
  void setCurrentIndex(int index) override;
  void removeAt(int index) override;
  View* findByWindow(plat::WindowId window) override;

  // Adds a page at the end of `views` with its tab, creates it, switches to it
  // and fires its OnCreate; the tab's index, or −1 when the page was not made.
  int addPage(rt::ScriptTable* table);

 private:
  std::u16string tabLabel(View& page);
  void onUserSelect(int index);

  std::unique_ptr<plat::TabStrip> strip_;
  plat::WindowId pageWindow_ = plat::kNoWindow;  // the form's window, where the pages are
};

}  // namespace orv::views
