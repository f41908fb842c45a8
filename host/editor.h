// The built-in editor: one window with a multi-line edit box holding a script
// file, a menu bar with File and Run!, and runs of the script on a fresh interpreter.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/edit_control.h"
#include "platform/wm/message.h"
#include "runtime/interpreter.h"

namespace orv::host {

struct EditorFile {
  std::string hostPath;  // where the text is saved
  std::u16string text;   // what the file held; empty when it could not be read
  std::u16string title;  // the window's title
};

class Editor final : public plat::WindowProcedure {
 public:
  explicit Editor(EditorFile file);
  ~Editor() override;

  // Shows the window and runs its loop until the window is gone.
  void run();
  bool handle(plat::Message& message) override;

 private:
  void onCreate();
  bool onCommand(int id);
  void onClose();
  void runScript();
  // "Open...": the text so far is saved, then the chosen file becomes the editor's.
  void openFile();
  // "Save As...": the text goes to the chosen file, which becomes the editor's.
  void saveAs();
  // Writes the text as UTF-16LE without a mark; on failure a message box says where it could not go.
  bool save();

  EditorFile file_;
  plat::WindowId window_ = plat::kNoWindow;
  std::unique_ptr<plat::EditControl> edit_;
  std::unique_ptr<rt::Interpreter> interpreter_;  // of the last run
  bool saved_ = false;                            // saved for the close under way
  bool closeRefused_ = false;                     // a close found the file unwritable once already
};

}  // namespace orv::host
