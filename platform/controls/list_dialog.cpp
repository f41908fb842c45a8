// The list dialog window: its layout in DIPs, painting, pen, keys and typing, and its nested loop.
#include "platform/controls/list_dialog.h"

#include <algorithm>
#include <optional>

#include "platform/controls/dialog_look.h"
#include "platform/controls/edit_control.h"
#include "platform/controls/modal_dialog.h"
#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Shows a ListDialogModel in a modal window and turns pen and keys into calls on it. runListDialog
// keeps the window procedure on its stack during the nested loop, and handle() passes each message
// to the method that acts on it. After an action that leaves the dialog open, refresh() or
// restart() copies the model's rows again and asks for a repaint. finish() stores the answer and
// posts the quit that ends the loop, and runListDialog then reads that answer. Painting and hit
// testing both compute Layout from the current client size, so a tap lands on what is drawn.
constexpr Color kLineFace{236, 236, 236};

// Where the parts go, in client pixels (inclusive), from DIP sizes at the screen's resolution.
struct Layout {
  int fontHeight, padding;
  Rect caption, top, list, name, ok, cancel;
  int rowHeight;

  // The caption and top line are placed from the top, the buttons from the bottom, and the list
  // takes what is left. Edges are inclusive, hence the many ones added and taken away.
  Layout(const ScreenMetrics& metrics, Size client, bool nameField) {
    const auto dip = [&metrics](int dips) { return metrics.dip(dips); };
    fontHeight = dip(12);
    padding = dip(4);
    rowHeight = dip(16);
    const int right = client.width - 1, bottom = client.height - 1;
    caption = {0, 0, right, dip(20) - 1};
    top = {padding, caption.bottom + padding, right - padding, caption.bottom + padding + dip(18) - 1};
    const int buttonTop = bottom - padding - dip(22) + 1;
    const int buttonWidth = dip(60);
    cancel = {right - padding - buttonWidth + 1, buttonTop, right - padding, bottom - padding};
    ok = {cancel.left - padding - buttonWidth, buttonTop, cancel.left - padding - 1, bottom - padding};
    // With one pixel per DIP and a client 320 high, buttonTop is 294. The list then ends at 268
    // with the name field from 273 to 289, or at 289 without a name field.
    const int listBottom = nameField ? buttonTop - 2 * padding - dip(18) : buttonTop - padding - 1;
    name = nameField ? Rect{padding, listBottom + padding + 1, right - padding, buttonTop - padding - 1}
                     : Rect{};
    list = {padding, top.bottom + padding + 1, right - padding, listBottom};
  }
  // The 2 is the frame's pixel above and below: a list 100 high with rows of 16 shows 98 / 16 = 6.
  // At least one row is reported, since the clamp in refresh() needs its lower bound not above its
  // upper.
  int visibleRows() const { return std::max(1, (list.height() - 2) / rowHeight); }
};

class ListDialogWindow final : public WindowProcedure {
 public:
  ListDialogWindow(WindowSystem& windows, const ListDialogOptions& options, ListDialogModel& model)
      : windows_(windows), options_(options), model_(model), name_(windows) {
    rows_ = model_.rows();
  }

  std::optional<bool> result() const { return result_; }

  bool handle(Message& message) override {
    // The window is created after this object, so its id is learned from the messages; layout()
    // and refresh() depend on it.
    window_ = message.window;
    switch (message.kind) {
      case MessageKind::Create:
        if (options_.nameField) createNameField();
        return true;
      case MessageKind::Paint:
        paint(*message.dc);
        return true;
      case MessageKind::PenDown:
        press(message.point);
        if (typingName() || !name_.exists()) return true;
        windows_.setFocus(name_.window());  // a tap on the dialog leaves the name field the typing
        return true;
      case MessageKind::KeyDown:
        key(message.key);
        return true;
      case MessageKind::Char:
        type(static_cast<char16_t>(message.key));
        return true;
      case MessageKind::Close:
      case MessageKind::Destroy:  // taken away with its owner: the loop must still end
        finish(false);
        return true;
      default:
        return false;
    }
  }

 private:
  Layout layout() const { return Layout(windows_.metrics(), clientSize(), options_.nameField); }
  Size clientSize() const {
    const Rect client = windows_.clientRect(window_);
    return {client.right, client.bottom};
  }

  // The first answer ends the loop; later ones (its own Destroy) change nothing.
  void finish(bool accepted) {
    if (result_) return;
    result_ = accepted;
    windows_.postQuit(0);
  }

  void refresh() {
    rows_ = model_.rows();
    // The model may now have fewer rows, and a stale selection would index past them.
    if (selected_ >= static_cast<int>(rows_.size())) selected_ = -1;
    const int visible = layout().visibleRows();
    // Scrolls just enough to show the selection: with 6 rows visible, firstRow_ 0 and row 8
    // selected, the range is 3 to 8 and firstRow_ becomes 3.
    if (selected_ >= 0) firstRow_ = std::clamp(firstRow_, selected_ - visible + 1, selected_);
    // Comes second so that no blank space is left below the last row; a selected row stays in
    // view, as the last page reaches the end.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, static_cast<int>(rows_.size()) - visible));
    windows_.invalidate(window_);
  }

  // The rows changed as a whole: back to the top, nothing selected.
  void restart() {
    selected_ = -1;
    firstRow_ = 0;
    refresh();
  }

  void select(int row) {
    selected_ = row;
    refresh();
  }

  void choose(int row) {
    if (model_.choose(row)) return finish(true);
    // A choice that does not end the dialog may have replaced the rows, as opening a folder does,
    // so the old selection means nothing.
    restart();
  }

  void accept() {
    if (model_.accept(selected_, name_.text())) return finish(true);
    // Unlike choose(), this keeps the selection and scroll position where they still fit, so a
    // refused OK loses nothing.
    refresh();
  }

  void press(Point point) {
    const Layout at = layout();
    if (at.ok.contains(point)) return accept();
    if (at.cancel.contains(point)) return finish(false);
    if (options_.topLine == TopLine::Label && at.top.contains(point)) {
      model_.tapTopLine();
      return restart();
    }
    if (at.list.contains(point)) {
      // Skips the frame's pixel, then counts whole rows: 33 pixels below the list's top with rows
      // of 16 gives 32 / 16 = 2, the third row shown.
      const int row = firstRow_ + (point.y - at.list.top - 1) / at.rowHeight;
      if (row >= static_cast<int>(rows_.size())) return;
      // The first tap selects and a second on the same row chooses, however long the pause between
      // them.
      if (row == selected_) return choose(row);
      select(row);
    }
  }

  void key(int code) {
    const int count = static_cast<int>(rows_.size());
    switch (code) {
      case kKeyUp:
        // With nothing selected (−1), both Up and Down land on row 0; at either end the selection
        // stays put.
        if (count > 0) select(std::max(0, selected_ - 1));
        break;
      case kKeyDown:
        if (count > 0) select(std::min(count - 1, selected_ + 1));
        break;
      case kKeyReturn:
        // Return on a selected row acts like its second tap. While the name field has the focus it
        // acts like OK instead, so that the typed name reaches the model.
        if (selected_ >= 0 && !typingName()) return choose(selected_);
        accept();
        break;
      case kKeyEscape:
        finish(false);
        break;
      case kKeyBack:
        type(u'\b');
        break;
      default:
        break;
    }
  }

  // The name field is an edit control that holds the focus; the keys it does not use come here.
  void createNameField() {
    name_.setStyle({.border = true});
    name_.setFont({.family = "Tahoma", .height = layout().fontHeight});
    if (!name_.create(window_, layout().name)) return;
    name_.setText(options_.name);
    // An empty selection at the end puts the caret after the proposed name, so typing continues
    // it.
    name_.select(static_cast<int>(options_.name.size()), static_cast<int>(options_.name.size()));
    windows_.setFocus(name_.window());
  }
  bool typingName() const { return options_.nameField && windows_.focus() == name_.window(); }

  // Typing into the search line.
  void type(char16_t unit) {
    if (options_.topLine != TopLine::Search) return;
    std::u16string& text = search_;
    if (unit == u'\b') {
      if (text.empty()) return;
      text.pop_back();
    } else if (unit >= u' ') {
      text += unit;
    } else {
      // Other control units, such as the carriage return of Return, leave the search and the
      // selection alone.
      return;
    }
    // The model must filter before restart() copies its rows.
    model_.search(search_);
    restart();
  }

  void paint(DeviceContext& dc) const {
    const Layout at = layout();
    const Size size = clientSize();
    const Rect all{0, 0, size.width - 1, size.height - 1};
    const Font text{.family = "Tahoma", .height = at.fontHeight};
    dc.fillRect(all, kWhite);
    dc.fillRect(at.caption, kDialogCaption);
    dc.setFont({.family = "Tahoma", .height = at.fontHeight, .weight = 700});
    dc.setTextColor(kWhite);
    dc.drawText(at.padding, (at.caption.height() - at.fontHeight) / 2, options_.title, at.caption);

    dc.setFont(text);
    dc.setTextColor(kBlack);
    const bool searching = options_.topLine == TopLine::Search;
    drawFramedBox(dc, at.top, searching ? kWhite : kLineFace);
    const std::u16string top = searching ? search_ : model_.topLine();
    dc.drawText(at.top.left + at.padding, at.top.top + (at.top.height() - at.fontHeight) / 2, top, at.top);

    drawFramedBox(dc, at.list, kWhite);
    const int visible = at.visibleRows();
    for (int i = 0; i < visible && firstRow_ + i < static_cast<int>(rows_.size()); ++i) {
      const int row = firstRow_ + i;
      // The cell lies inside the frame: with rows of 16, the first covers list.top + 1 to list.top
      // + 16.
      const Rect cell{at.list.left + 1, at.list.top + 1 + i * at.rowHeight, at.list.right - 1,
                      at.list.top + (i + 1) * at.rowHeight};
      if (row == selected_) dc.fillRect(cell, kDialogCaption);
      dc.setTextColor(row == selected_ ? kWhite : kBlack);
      dc.drawText(cell.left + at.padding, cell.top + (cell.height() - at.fontHeight) / 2, rows_[row], cell);
    }

    dc.setTextColor(kBlack);
    drawDialogButton(dc, at.ok, u"OK");
    drawDialogButton(dc, at.cancel, u"Cancel");
    // The outer frame comes last, over the fills that reach the window's edge, and without a brush
    // so that it does not cover the contents.
    dc.setPen(Pen{kDialogFrame});
    dc.setBrush(std::nullopt);
    dc.rectangle(0, 0, size.width, size.height);
  }

  WindowSystem& windows_;
  // The options and model are held by reference and must outlive the nested loop.
  const ListDialogOptions& options_;
  ListDialogModel& model_;
  WindowId window_ = kNoWindow;
  std::vector<std::u16string> rows_;
  std::u16string search_;
  EditControl name_;
  // An index into rows_, or −1 for none; refresh() keeps it in range.
  int selected_ = -1;
  int firstRow_ = 0;
  // Empty while the dialog is open, then set once.
  std::optional<bool> result_;
};

}  // namespace

bool runListDialog(WindowSystem& windows, const ListDialogOptions& options, ListDialogModel& model) {
  ListDialogWindow procedure(windows, options, model);
  if (!runModalDialog(windows, procedure, {.rect = windows.visibleDesktop(), .title = options.title}))
    return false;
  // A loop that ended without an answer counts as cancelled.
  return procedure.result().value_or(false);
}

}  // namespace orv::plat
