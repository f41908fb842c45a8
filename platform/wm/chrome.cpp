// Drawing the screen's furniture: the title bar with its done button, the menu
// bar with soft keys and the input-panel button, popups and the input panel.
#include "platform/wm/chrome.h"

#include <algorithm>
#include <string>

namespace orv::plat {
namespace {

// Paints the furniture onto a device context from the screen metrics and the layouts, keeping no
// state of its own. Positions come from the same layout functions that the pen handling uses for
// its hit tests, so drawing and pressing agree as long as both call them alike. The helpers change
// the context's pen, brush, font and colours without restoring them, so each drawing function sets
// what it needs before it draws.
constexpr Color kTitleTop{40, 110, 200};
constexpr Color kTitleBottom{10, 60, 150};
constexpr Color kMenuBar{214, 214, 214};
constexpr Color kMenuBarEdge{120, 120, 120};
constexpr Color kDivider{160, 160, 160};
constexpr Color kGreyText{140, 140, 140};
constexpr Color kHighlight{10, 60, 150};
constexpr Color kPopupFrame{64, 64, 64};
constexpr Color kPanel{160, 164, 172};
constexpr Color kKey{236, 236, 236};
constexpr Color kKeyEdge{110, 110, 110};

// The text centred in the rectangle, clipped to it.
void drawCentred(DeviceContext& dc, const Rect& rect, std::u16string_view text) {
  // Measured in the font now selected, so callers set the font first. A text larger than the
  // rectangle gets a negative offset and is cut on both sides.
  const Size size = dc.measureText(text);
  dc.drawText(rect.left + (rect.width() - size.width) / 2, rect.top + (rect.height() - size.height) / 2, text,
              rect);
}

// The text from `left`, centred vertically in the rectangle, clipped to it.
void drawLeft(DeviceContext& dc, const Rect& rect, int left, std::u16string_view text) {
  // The start is separate from the rectangle so that a text can be indented while the clip stays
  // the whole row.
  const Size size = dc.measureText(text);
  dc.drawText(left, rect.top + (rect.height() - size.height) / 2, text, rect);
}

void drawDoneButton(DeviceContext& dc, const ScreenMetrics& metrics, DoneButton button) {
  if (button == DoneButton::None) return;
  const Rect box = doneButtonRect(metrics);
  dc.setPen(Pen{kWhite, 1});
  // No brush, so the title bar's gradient shows through the button.
  dc.setBrush(std::nullopt);
  if (button == DoneButton::Ok) {
    // The rectangle call takes exclusive right and bottom edges while Rect holds inclusive ones,
    // hence the + 1. The label's colour is the white that drawTitleBar has already set.
    dc.rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
    dc.setFont(Font{.family = "Tahoma", .height = metrics.dip(13), .weight = 700});
    drawCentred(dc, box, u"ok");
    return;
  }
  // The X: a ring with a cross, as tall as the box.
  const int side = box.height();
  // Sets the ring flush with the box's right edge: with right 235 and side 18 it starts at 218 and
  // covers 218 to 235.
  const int left = box.right - side + 1;
  dc.ellipse(left, box.top, left + side, box.top + side);
  const int inset = side / 3;
  dc.setPen(Pen{kWhite, std::max(1, metrics.dip(2))});
  dc.line({left + inset, box.top + inset}, {left + side - inset, box.top + side - inset});
  // The mirror image of the first stroke, where column c becomes side - 1 - c. For side 18 the
  // first runs from (6, 6) to (12, 12) and this one from (11, 6) to (5, 12).
  dc.line({left + side - inset - 1, box.top + inset}, {left + inset - 1, box.top + side - inset});
}

// A check mark in the square.
void drawCheck(DeviceContext& dc, const Rect& square, Color color) {
  const int w = square.width();
  // The stroke grows with the square, 2 pixels for a width of 12, and never falls below one.
  dc.setPen(Pen{color, std::max(1, w / 6)});
  const Point start{square.left, square.top + w / 2};
  const Point corner{square.left + w / 3, square.bottom};
  dc.line(start, corner);
  dc.line(corner, {square.right, square.top});
}

// A small triangle pointing right, centred on (x, y).
void drawArrow(DeviceContext& dc, int x, int y, int size, Color color) {
  dc.setPen(Pen{color, 1});
  // One vertical line per column, each two pixels shorter than the last. With the end point not
  // counted, size 4 gives heights 7, 5, 3 and 1.
  for (int i = 0; i < size; ++i) dc.line({x + i, y - (size - 1 - i)}, {x + i, y + (size - i)});
}

void drawKeyboardIcon(DeviceContext& dc, const Rect& button, const ScreenMetrics& metrics, bool raised) {
  // The shaded background marks the button as pressed in while the panel is up.
  if (raised) dc.fillRect(button, kDivider);
  const int width = metrics.dip(20);
  const int height = metrics.dip(12);
  const int left = button.left + (button.width() - width) / 2;
  const int top = button.top + (button.height() - height) / 2;
  dc.setPen(Pen{kBlack, 1});
  dc.setBrush(kWhite);
  dc.rectangle(left, top, left + width, top + height);
  // At least one pixel, or the key's right edge would fall left of its left edge on a small scale.
  const int key = std::max(1, metrics.dip(2));
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Where one dip is one pixel, the keys start at columns 3, 7, 11 and 15 and rows 2 and 5 of
      // the 20 by 12 icon, and the space bar at row 8.
      const int x = left + metrics.dip(3) + column * metrics.dip(4);
      const int y = top + metrics.dip(2) + row * metrics.dip(3);
      dc.fillRect({x, y, x + key - 1, y + key - 1}, kBlack);
    }
  }
  const int bar = top + height - metrics.dip(4);
  dc.fillRect({left + metrics.dip(5), bar, left + width - metrics.dip(5), bar + key - 1}, kBlack);
}

}  // namespace

Font menuFont(const ScreenMetrics& metrics) {
  return Font{.family = "Tahoma", .height = metrics.dip(13)};
}

TextWidth menuTextWidth(DeviceContext& dc, const ScreenMetrics& metrics) {
  dc.setFont(menuFont(metrics));
  // The function holds a reference to `dc`, which must outlive it, and measures in whatever font
  // is selected when it is called. Selecting another font in between changes the widths.
  return [&dc](std::u16string_view text) { return dc.measureText(text).width; };
}

void drawTitleBar(DeviceContext& dc, const ScreenMetrics& metrics, std::u16string_view title,
                  DoneButton button) {
  const Rect bar = titleBarRect(metrics);
  dc.gradient(bar.left, bar.top, bar.right + 1, bar.bottom + 1, kTitleTop, kTitleBottom, false);
  dc.setTextColor(kWhite);
  dc.setFont(Font{.family = "Tahoma", .height = metrics.dip(14), .weight = 700});
  // The title's clip ends 4 dips before the button, so a long title is cut instead of running
  // beneath it.
  const int textRight =
      button == DoneButton::None ? bar.right : doneButtonRect(metrics).left - metrics.dip(4);
  drawLeft(dc, {bar.left, bar.top, textRight, bar.bottom}, metrics.dip(6), title);
  drawDoneButton(dc, metrics, button);
}

void drawMenuBar(DeviceContext& dc, const ScreenMetrics& metrics, const Menu& menu, bool inputPanelButton,
                 bool inputPanelRaised) {
  const Rect bar = menuBarRect(metrics);
  dc.fillRect(bar, kMenuBar);
  // Top and bottom are the same row, which with inclusive edges fills a line one pixel high.
  dc.fillRect({bar.left, bar.top, bar.right, bar.top}, kMenuBarEdge);
  const std::vector<const MenuItem*> items = softKeyItems(menu);
  // chromeAt builds its layout from the same item count and button flag; the two must change
  // together, or presses would miss the drawn keys.
  const SoftKeyLayout layout = layoutSoftKeys(metrics, static_cast<int>(items.size()), inputPanelButton);
  dc.setFont(menuFont(metrics));
  for (size_t i = 0; i < items.size(); ++i) {
    const Rect& key = layout.keys[i];
    // The divider stands at a key's left edge, so the first key has none.
    if (i > 0)
      dc.fillRect({key.left, key.top + metrics.dip(5), key.left, key.bottom - metrics.dip(4)}, kDivider);
    // Only commands are greyed; a disabled item of another kind keeps black text.
    const bool greyed = items[i]->kind == MenuItem::Kind::Command && !items[i]->enabled;
    dc.setTextColor(greyed ? kGreyText : kBlack);
    drawCentred(dc, {key.left, key.top + 1, key.right, key.bottom}, items[i]->text);
  }
  if (layout.inputPanelButton) drawKeyboardIcon(dc, *layout.inputPanelButton, metrics, inputPanelRaised);
}

void drawPopup(DeviceContext& dc, const ScreenMetrics& metrics, const Menu& menu, const PopupLayout& layout,
               int highlighted) {
  const Rect& frame = layout.frame;
  dc.setPen(Pen{kPopupFrame, 1});
  dc.setBrush(kWhite);
  dc.rectangle(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
  dc.setFont(menuFont(metrics));
  const int check = popupCheckWidth(metrics);
  // Item i belongs to row i, and the shorter of the two lists ends the loop.
  for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    const Rect& row = layout.items[i];
    if (item.kind == MenuItem::Kind::Separator) {
      const int y = row.top + row.height() / 2;
      dc.fillRect({row.left + metrics.dip(4), y, row.right - metrics.dip(4), y}, kDivider);
      continue;
    }
    const bool greyed = item.kind == MenuItem::Kind::Command && !item.enabled;
    // A greyed item is not lit even when highlighted, and an index that matches no item, such as
    // -1, lights nothing.
    const bool lit = static_cast<int>(i) == highlighted && !greyed;
    if (lit) dc.fillRect(row, kHighlight);
    const Color ink = greyed ? kGreyText : lit ? kWhite : kBlack;
    if (item.checked) {
      const int side = metrics.dip(8);
      // Centres the mark in the check column: a column of 16 and a mark of 8 leave 4 pixels on
      // each side.
      const int left = row.left + (check - side) / 2;
      const int top = row.top + (row.height() - side) / 2;
      drawCheck(dc, {left, top, left + side - 1, top + side - 1}, ink);
    }
    dc.setTextColor(ink);
    // The text starts after the check column whether or not the item is checked, so all the labels
    // line up.
    drawLeft(dc, row, row.left + check, item.text);
    if (item.kind == MenuItem::Kind::Submenu) {
      const int size = metrics.dip(4);
      drawArrow(dc, row.right - popupArrowWidth(metrics) / 2 - size / 2, row.top + row.height() / 2 - 1, size,
                ink);
    }
  }
}

void drawInputPanel(DeviceContext& dc, const Rect& panel, const ScreenMetrics& metrics, bool shift) {
  dc.fillRect(panel, kPanel);
  dc.setPen(Pen{kKeyEdge, 1});
  dc.setFont(Font{.family = "Tahoma", .height = metrics.dip(11)});
  // The panel is passed in ready placed; with the same rectangle, chromeAt finds the keys exactly
  // where they are drawn here.
  for (const PanelKey& key : layoutPanelKeys(panel)) {
    const bool lit = shift && key.action == PanelKey::Action::Shift;
    // Brush and text colour are set anew for each key, so the lit Shift key does not colour the
    // keys after it.
    dc.setBrush(lit ? kHighlight : kKey);
    dc.setTextColor(lit ? kWhite : kBlack);
    dc.rectangle(key.rect.left, key.rect.top, key.rect.right + 1, key.rect.bottom + 1);
    drawCentred(dc, key.rect, key.label(shift));
  }
}

}  // namespace orv::plat
