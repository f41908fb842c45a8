// The combo box control: a selection field with a button that drops down a
// list of entries; in the editable kind the field is an edit box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/combo_list.h"
#include "platform/controls/control.h"
#include "platform/controls/edit_control.h"

namespace orv::plat {

enum class ComboKind { DropDownList, Editable };

// The list opens on a tap on the field (the editable kind: on its button), and
// by Alt+Down or F4; open, Up and Down move its light, Return or F4 choose,
// Escape closes it. Closed, Up and Down move the selection of a drop-down
// list. A selection the user makes tells the parent with
// Notice::SelectionChanged; select() tells nobody.
class ComboBox final : public Control {
 public:
  ComboBox(WindowSystem& windows, ComboKind kind);
  ~ComboBox() override;

  // Replaces the entries and leaves none selected.
  void setEntries(std::vector<std::u16string> entries);
  const std::vector<std::u16string>& entries() const { return entries_; }
  // Selects the entry and shows it in the field; an index with no entry selects none.
  void select(int index);
  int selection() const { return selection_; }
  // The dropped list's height in pixels, about which it shows whole entries.
  void setListHeight(int pixels) { listHeight_ = pixels; }

  void setText(std::u16string text) override;
  std::u16string text() const override;

  void open();
  void close();
  bool isOpen() const;
  // The open list; null while it is closed.
  ComboList* list() const;
  // The editable kind's edit box; null for a drop-down list.
  EditControl* edit() const { return edit_.get(); }
  // The drop-down button at the field's right.
  Rect buttonRect() const;

 private:
  bool onMessage(Message& message) override;
  bool onKey(int key, int modifiers);
  void paint(DeviceContext& dc);
  void choose(int index);  // the user's selection, with its notice when it changed
  Rect listRect() const;   // below the field, or above it when there is no room below

  ComboKind kind_;
  std::vector<std::u16string> entries_;
  int selection_ = -1;
  int listHeight_ = 0;
  std::unique_ptr<EditControl> edit_;
  std::unique_ptr<ComboList> list_;
};

}  // namespace orv::plat
