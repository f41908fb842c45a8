// The drop-down list of a combo box: a window of its own in front of the form,
// with a scroll bar when its entries do not all fit.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/controls/scroll_bar.h"
#include "platform/gfx/font.h"
#include "platform/wm/message.h"

namespace orv::plat {

class WindowSystem;

// Open, it holds the pen: a tap on an entry chooses it, dragging over the
// entries lights the one under the pen, a press outside closes the list
// without a choice. The owner drives it by keys through moveHighlight.
class ComboList final : public WindowProcedure {
 public:
  // `done` gets the entry chosen, or −1 when the list closed without a choice;
  // it is called from inside the list's input handling, after the window is gone.
  ComboList(WindowSystem& windows, Font font, std::span<const std::u16string> entries, int highlighted,
            std::function<void(int)> done);
  ~ComboList() override;
  ComboList(const ComboList&) = delete;
  ComboList& operator=(const ComboList&) = delete;

  // Opens the list as a child of `parent` over `rect` (its client pixels) and takes the pen.
  bool open(WindowId parent, const Rect& rect);
  // Closes the list and tells the owner `choice`.
  void close(int choice);
  WindowId window() const { return window_; }

  int highlighted() const { return highlighted_; }
  // Moves the light by `step` entries, kept on the list, and scrolls it into view.
  void moveHighlight(int step);
  int topEntry() const { return top_; }
  int visibleRows() const;
  // The entry under a client point, −1 for none.
  int entryAt(Point point) const;

  // The height of one entry in the font.
  static int RowHeight(const Font& font);

  bool handle(Message& message) override;

 private:
  void paint(DeviceContext& dc);
  void scrollTo(int top);
  void penOnBar(Message& message);
  Rect entriesArea() const;

  WindowSystem& windows_;
  Font font_;
  std::span<const std::u16string> entries_;
  std::function<void(int)> done_;
  WindowId window_ = kNoWindow;
  std::unique_ptr<ScrollBar> bar_;
  Rect barRect_;  // in the list's client pixels
  int highlighted_;
  int top_ = 0;
  bool pressed_ = false;  // the pen is down on the entries
  bool onBar_ = false;    // the pen went down on the scroll bar
  bool closed_ = false;
};

}  // namespace orv::plat
