// The built-in editor: its window, menu and commands, saving, and Run! with the caret put at the error.
#include "host/editor.h"

#include <filesystem>

#include "host/error_report.h"
#include "host/libraries.h"
#include "host/script_file.h"
#include "platform/controls/file_dialog.h"
#include "platform/controls/message_box.h"
#include "platform/fs/device_path.h"
#include "platform/fs/replace_file.h"
#include "platform/text/stored_text.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/error.h"
#include "runtime/script_runner.h"

namespace orv::host {
namespace {

// Edits one script in a window and runs it in an interpreter that the editor owns. run creates the
// window and stays in the message loop, while handle receives the messages and passes them to
// onCreate, onCommand and onClose. The methods share file_ and edit_, which is null until onCreate
// succeeds, so those that need the edit box test it first. save is the one place that writes the
// file; closing, opening another file, Save As and Run! all go through it.
constexpr int kCommandOk = 1;
constexpr int kCommandRun = 9002;
constexpr int kCommandOpen = 9010;
constexpr int kCommandSaveAs = 9012;
constexpr int kTabStopDialogUnits = 8;

plat::WindowSystem& windows() {
  return plat::WindowSystem::instance();
}

std::shared_ptr<plat::Menu> editorMenu() {
  auto file = std::make_shared<plat::Menu>();
  file->items = {{.text = u"Open...", .id = kCommandOpen}, {.text = u"Save As...", .id = kCommandSaveAs}};
  auto bar = std::make_shared<plat::Menu>();
  bar->items = {{.kind = plat::MenuItem::Kind::Submenu, .text = u"File", .submenu = file},
                {.text = u"Run!", .id = kCommandRun}};
  return bar;
}

// A dialog for scripts, starting in the folder of the editor's file and offering its name.
plat::FileDialogRequest scriptDialog(plat::FileDialogKind kind, const std::string& title,
                                     const std::string& hostPath) {
  const std::filesystem::path path(hostPath);
  return {.kind = kind,
          .title = title,
          .types = plat::parseFileFilter("Scripts|*.ovc|All files|*.*"),
          .folder = plat::toDevicePath(path.parent_path().string()),
          .fileName = path.filename().string()};
}

// Used both at creation and on each Size message, so the edit box keeps the same fit: a client
// area of 240 by 320 gives right 239 and bottom 319.
plat::Rect clientArea(plat::WindowId window) {
  const plat::Rect client = windows().clientRect(window);
  return {0, 0, client.right - 1, client.bottom - 1};
}

}  // namespace

Editor::Editor(EditorFile file) : file_(std::move(file)), interpreter_(newInterpreter()) {}

// Destroying the window in the body, before the members go, means that a Destroy message handled
// during the call can still reach the text and the file path.
Editor::~Editor() {
  if (windows().exists(window_)) windows().destroyWindow(window_);
}

void Editor::run() {
  windows().createWindow(this, {.title = file_.title});
  if (!windows().exists(window_)) return;
  windows().setDoneButton(window_, plat::DoneButton::Ok);
  windows().setMenuBar(window_, editorMenu());
  windows().activate(window_);
  if (edit_) windows().setFocus(edit_->window());
  windows().runLoop();
}

bool Editor::handle(plat::Message& message) {
  using Kind = plat::MessageKind;
  // Set before the switch because onCreate already needs the window as the parent of the edit box,
  // while run is still inside createWindow. run learns the window from here too.
  window_ = message.window;
  switch (message.kind) {
    case Kind::Create:
      onCreate();
      return true;
    case Kind::Size:
      if (edit_) edit_->move(clientArea(window_));
      return true;
    case Kind::Command:
      return onCommand(message.commandId);
    case Kind::Close:
      onClose();
      return true;
    case Kind::Destroy:
      // Covers a window destroyed without going through onClose, whose text would otherwise be
      // lost.
      if (!saved_) save();
      windows().postQuit(0);
      return true;
    default:
      return false;
  }
}

void Editor::onCreate() {
  auto edit = std::make_unique<plat::EditControl>(windows());
  edit->setStyle({.multiLine = true, .vScroll = true, .hScroll = true, .autoHScroll = true, .border = true});
  if (!edit->create(window_, clientArea(window_))) {
    (void)plat::showMessageBox("Could not create edit box.", "Error", plat::MessageButtons::Ok,
                               plat::MessageIcon::Error);
    return;
  }
  edit->setText(file_.text);
  edit->setTabStop(kTabStopDialogUnits);
  // Assigned last, so after a failed creation edit_ stays null and the window remains open without
  // an edit box.
  edit_ = std::move(edit);
}

bool Editor::onCommand(int id) {
  switch (id) {
    case kCommandOk:
      onClose();
      return true;
    case kCommandRun:
      runScript();
      return true;
    case kCommandOpen:
      openFile();
      return true;
    case kCommandSaveAs:
      saveAs();
      return true;
    default:
      return false;
  }
}

// A text that cannot be saved keeps the window open once, so that it is not lost unseen.
void Editor::onClose() {
  if (!save() && !closeRefused_) {
    closeRefused_ = true;
    return;
  }
  // Also set when the second attempt to save failed, which keeps the Destroy case from trying and
  // reporting the failure again.
  saved_ = true;
  windows().destroyWindow(window_);
}

bool Editor::save() {
  // Without an edit box there is no text to lose, so this counts as success and lets the window
  // close.
  if (!edit_) return true;
  // The new text replaces the file only once it is written in full.
  if (plat::replaceHostFile(file_.hostPath, plat::encodeUtf16Le(edit_->text(), plat::ByteOrderMark::No)))
    return true;
  const std::string text = "The text could not be saved to " + file_.hostPath + ".";
  (void)plat::showMessageBox(text, "Orvane", plat::MessageButtons::Ok, plat::MessageIcon::Error);
  return false;
}

void Editor::openFile() {
  if (!edit_) return;
  const auto path =
      plat::runFileDialog(windows(), scriptDialog(plat::FileDialogKind::Open, "Open", file_.hostPath));
  if (!path) return;
  const std::optional<std::u16string> text = readScriptFile(*path);
  if (!text) {
    (void)plat::showMessageBox(*path + " could not be read.", "Orvane", plat::MessageButtons::Ok,
                               plat::MessageIcon::Error);
    return;
  }
  if (!save()) return;  // the text so far stays in the editor rather than being lost
  // The path changes only after the old text is saved; the other way round, save would write the
  // old text over the file just opened.
  file_.hostPath = plat::toHostPath(*path);
  edit_->setText(*text);
  windows().setFocus(edit_->window());
}

// A file that cannot be written leaves the editor with the file it had.
void Editor::saveAs() {
  if (!edit_) return;
  const auto path =
      plat::runFileDialog(windows(), scriptDialog(plat::FileDialogKind::Save, "Save As", file_.hostPath));
  if (!path) return;
  // save writes to file_.hostPath, so the new path has to be in place before the call and is put
  // back if it fails.
  const std::string previous = file_.hostPath;
  file_.hostPath = plat::toHostPath(*path);
  if (!save()) file_.hostPath = previous;
  windows().setFocus(edit_->window());
}

// The previous run's objects, windows and handlers go with its interpreter.
void Editor::runScript() {
  if (!edit_) return;
  // The result is ignored: the run uses the text in the edit box, so it goes ahead even when the
  // file could not be written.
  save();
  const std::u16string text = edit_->text();
  // Resetting first destroys the old interpreter before the new one is made; assignment alone
  // would build the new one while the old still existed.
  interpreter_.reset();
  interpreter_ = newInterpreter();
  interpreter_->localeStore.scriptPath = plat::utf8ToUtf16(plat::toDevicePath(file_.hostPath));
  rt::CompileAndRun(*interpreter_, text);
  rt::ErrorRecord& record = interpreter_->errorRecord;
  // The edit box's window may be gone by the time the script returns, so the object and its window
  // are both checked, and again after ShowError.
  if (!record.ok() && edit_ && windows().exists(edit_->window())) {
    const int position = errorPosition(record, text);
    // Equal ends select nothing and just place the caret.
    edit_->select(position, position);
    edit_->scrollToCaret();
  }
  rt::ShowError(record, *interpreter_);
  if (edit_ && windows().exists(edit_->window())) windows().setFocus(edit_->window());
}

}  // namespace orv::host
