// The dialog that the file dialogs and the contact picker share: a caption, a
// top line (a folder shown, or a search line that takes typing), a list of
// rows, an optional name field, and OK and Cancel, drawn in the look of the
// message box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

class WindowSystem;

// What the dialog shows and what its choices do; the dialog asks again after each call.
class ListDialogModel {
 public:
  virtual ~ListDialogModel() = default;
  virtual std::u16string topLine() const = 0;
  virtual std::vector<std::u16string> rows() const = 0;
  // The search line's text changed (a dialog with TopLine::Search).
  virtual void search(std::u16string_view text) { (void)text; }
  // The top line was tapped (a dialog with TopLine::Label).
  virtual void tapTopLine() {}
  // The row was tapped while selected, or Return pressed on it: true ends the dialog with OK.
  virtual bool choose(int row) = 0;
  // OK with the selected row (−1: none) and the name field's text: true ends the dialog with OK.
  virtual bool accept(int row, std::u16string_view name) = 0;
};

enum class TopLine { Label, Search };

struct ListDialogOptions {
  std::u16string title;
  TopLine topLine = TopLine::Label;
  bool nameField = false;
  std::u16string name{};  // the name field's first text
};

// Shows the dialog over the work area, above the active window (disabled
// meanwhile), and runs a nested loop until OK, Cancel, Escape or closing.
// True when it ended with OK.
bool runListDialog(WindowSystem& windows, const ListDialogOptions& options, ListDialogModel& model);

}  // namespace orv::plat
