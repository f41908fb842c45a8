// The edit control: single- and multi-line text boxes typed into by keys and the pen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/scroll_bar_look.h"

namespace orv::plat {

class DeviceContext;

struct EditStyle {
  bool multiLine = false;
  bool vScroll = false;  // a vertical scroll bar
  bool hScroll = false;  // a horizontal scroll bar
  bool number = false;   // typing and pasting take digits only
  bool password = false;
  bool autoHScroll = true;  // off: a single-line box takes no more text than it shows
  bool readOnly = false;
  bool noHideSel = false;  // the selection shows without the focus too
  bool upperCase = false;
  bool lowerCase = false;
  bool border = false;
};

// Keys: the arrows (with Ctrl by words), Home and End (with Ctrl the whole
// text), Page Up and Down, Shift to extend the selection, Ctrl+A, C, X, V, Z,
// Shift+Delete, Shift+Insert and Ctrl+Insert, Backspace and Delete, and in
// multi-line boxes Return and Tab. Keys it does not use go to the parent.
// The pen places the caret, drags a selection, and a double tap selects a
// word. Every change of the text other than setText tells the parent with
// Notice::Changed.
class EditControl final : public Control {
 public:
  explicit EditControl(WindowSystem& windows);

  void setStyle(const EditStyle& style);
  const EditStyle& style() const { return style_; }

  // Replaces the text: caret at 0, nothing to undo, not modified.
  void setText(std::u16string text) override;
  std::u16string text() const override { return model_.text(); }
  const EditText& content() const { return model_; }

  void select(int start, int end);
  // Replaces the selection as a script does: the change cannot be undone when not `undoable`.
  void replaceSelection(std::u16string_view text, bool undoable);
  void undo();
  void cut();
  void copy();
  void paste();
  void setModified(bool modified) { model_.setModified(modified); }
  void scrollToCaret();
  // One tab stop every `dialogUnits` (a quarter of the font's average character width each).
  void setTabStop(int dialogUnits);

  // The text area inside the border and the scroll bars, in client pixels.
  Rect textArea() const;
  // The client point of a position (its line's top) and the position nearest a client point.
  Point pointOf(int position) const;
  int positionAt(Point point) const;

 private:
  bool onMessage(Message& message) override;
  bool onKey(int key, int modifiers);
  void onChar(char16_t unit);
  void onPenDown(Point point);
  void paint(DeviceContext& dc);
  void paintRow(DeviceContext& dc, int row, int y, const Rect& area, const ControlColors& colors);

  // What the user changes goes through here: filtered by the style, refused when read-only.
  void typeText(std::u16string_view text, EditText::Change change);
  void changed();
  void moveTo(int position, bool extend);
  bool focused() const;
  bool showsSelection() const;

  // Geometry (edit_geometry.cpp). A row is a shown line: a whole line of the
  // text, or the part of one that fits when a multi-line box without
  // horizontal scrolling wraps its long lines at spaces.
  struct Row {
    int start = 0;
    int length = 0;
  };
  bool wraps() const { return style_.multiLine && !style_.autoHScroll && !style_.hScroll; }
  const std::vector<Row>& rows() const;  // kept while the text, the width and the look stay the same
  int rowOf(int position) const;
  std::u16string_view rowText(const Row& row) const;
  int lineHeight() const;
  int visibleLines() const;
  int tabWidth() const;
  std::u16string shownText(std::u16string_view text) const;  // masked for passwords
  int widthOf(std::u16string_view text) const;               // with tabs expanded
  int widestRow() const;
  int lineTop() const;  // where the first shown row's top lies
  ScrollBarParts verticalBar() const;
  ScrollBarParts horizontalBar() const;
  bool onScrollBar(Point point);
  enum class ThumbDrag { None, Vertical, Horizontal };
  void startThumbDrag(ThumbDrag axis, int grip);
  void dragThumb(Point point);
  void scrollBy(int lines, int pixels);

  EditStyle style_;
  EditText model_;
  int tabDialogUnits_ = 32;
  int topLine_ = 0;  // the first row shown
  int scrollX_ = 0;  // pixels of the lines scrolled out to the left
  bool selecting_ = false;
  ThumbDrag thumbDrag_ = ThumbDrag::None;
  int grip_ = 0;  // where along the thumb the pen holds it
  uint64_t lastTapTime_ = 0;
  Point lastTap_{-100, -100};
  bool wordSelected_ = false;
  std::optional<char16_t> pendingHigh_;  // the first unit of a character typed in two
  struct RowsKey {
    int version = -1, width = 0, fontHeight = 0, tabDialogUnits = 0;
    bool wraps = false, password = false;
    bool operator==(const RowsKey&) const = default;
  };
  mutable std::vector<Row> rows_;
  mutable RowsKey rowsKey_;
};

}  // namespace orv::plat
