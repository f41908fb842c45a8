// The emulated Today screen: a watermark, today's date at the top, and the
// script's Today items stacked below it, full width and without gaps.
#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/window_system.h"

namespace orv::plat {

class DeviceContext;

// What the Today screen keeps of an item; the item's answer to the refresh query may change it.
struct TodayItemRecord {
  int height = 0;  // pixels
};

class TodayItem {
 public:
  virtual ~TodayItem() = default;
  // The refresh query: true when the item changed the record and the screen must lay its items out again.
  virtual bool queryRefresh(TodayItemRecord& record) = 0;
};

class TodayScreen final : public WindowProcedure {
 public:
  // The text colour of the Today screen: the registry's
  // HKEY_CURRENT_USER\Software\Orvane\Today value TextColor as "R,G,B", else black.
  static Color registryTextColor();
  // The Today screen whose window this is, or null.
  static TodayScreen* of(WindowId window);

  explicit TodayScreen(WindowSystem& windows);
  ~TodayScreen() override;
  TodayScreen(const TodayScreen&) = delete;
  TodayScreen& operator=(const TodayScreen&) = delete;

  // Creates the screen's window, filling the work area; false when it cannot.
  bool open();
  WindowId window() const { return window_; }
  bool exists() const;
  // Runs the loop until the Today window is closed.
  void runUntilClosed();

  // The place of a new item of this height: full width, right below the last item.
  Rect nextItemRect(int height) const;
  // Takes in the item window and lays every item out (the item must outlive its window).
  void addItem(WindowId window, TodayItem& item);
  // Sends each item the refresh query and places the items one below the other by their records' heights.
  void layoutItems();
  // Draws the part of the watermark that lies behind `window`'s client rectangle into its dc.
  void drawWatermark(DeviceContext& dc, const Rect& clientRect, WindowId window) const;
  Color textColor() const { return textColor_; }

  bool handle(Message& message) override;

 private:
  struct Item {
    WindowId window;
    TodayItem* item;
    TodayItemRecord record;
  };
  int headerHeight() const;
  void paint(DeviceContext& dc) const;
  void paintWatermark(DeviceContext& dc, Point origin) const;

  WindowSystem& windows_;
  WindowId window_ = kNoWindow;
  std::vector<Item> items_;
  Color textColor_;
};

}  // namespace orv::plat
