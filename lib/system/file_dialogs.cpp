// The system library's file dialogs: OpenFileBox and SaveFileBox.
#include <string>

#include "lib/system/system_library.h"
#include "platform/controls/file_dialog.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/native.h"

namespace orv::lib::system {
namespace {

using rt::ArgText;

// An empty folder starts the dialog in the script's folder, or at the root.
std::string startFolder(Interpreter& interpreter, std::u16string_view folder) {
  if (!folder.empty()) return plat::utf16ToUtf8(folder);
  const std::u16string_view script = interpreter.localeStore.scriptPath;
  // The cut keeps the separator, so `\Docs\main` gives `\Docs\`; a script path without any
  // separator gives the root.
  const size_t lastSeparator = script.rfind(u'\\');
  return lastSeparator == std::u16string_view::npos ? "\\"
                                                    : plat::utf16ToUtf8(script.substr(0, lastSeparator + 1));
}

// The mouse cursor is hidden while the dialog is shown.
int showFileDialog(Interpreter& interpreter, plat::FileDialogRequest request) {
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  // The cursor in use is remembered here and put back before the result is looked at, so it
  // returns after a cancelled dialog too.
  const plat::Cursor previous = windows.setCursor(plat::Cursor::None);
  const std::optional<std::string> path = plat::runFileDialog(windows, request);
  windows.setCursor(previous);
  // Without a chosen path nothing is pushed, so the script gets no text rather than an empty one.
  if (!path) return 0;
  return rt::PushString(interpreter, plat::utf8ToUtf16(*path));
}

// Builds the part of the request that both dialogs share from arguments 1 to 3: title, file types
// and folder. The caller must have checked the argument count first. The braced fields are
// evaluated in order, so the arguments are read from first to last.
plat::FileDialogRequest requestOf(Interpreter& interpreter, plat::FileDialogKind kind) {
  return {.kind = kind,
          .title = plat::utf16ToUtf8(ArgText(interpreter, 1)->view()),
          .types = plat::parseFileFilter(plat::utf16ToUtf8(ArgText(interpreter, 2)->view())),
          .folder = startFolder(interpreter, ArgText(interpreter, 3)->view())};
}

int OpenFileBox(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 3, 3)) return 0;
  return showFileDialog(interpreter, requestOf(interpreter, plat::FileDialogKind::Open));
}

int SaveFileBox(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 4, 4)) return 0;
  plat::FileDialogRequest request = requestOf(interpreter, plat::FileDialogKind::Save);
  // The save dialog alone takes a fourth argument; OpenFileBox leaves this field at its default.
  request.fileName = plat::utf16ToUtf8(ArgText(interpreter, 4)->view());
  return showFileDialog(interpreter, std::move(request));
}

// The names by which scripts call the two dialogs; each function checks its own argument count,
// three for opening and four for saving.
constexpr rt::NativeEntry kFileDialogs[] = {
    {"OpenFileBox", OpenFileBox},
    {"SaveFileBox", SaveFileBox},
};

}  // namespace

void registerFileDialogs(Interpreter& interpreter) {
  rt::RegisterFunctions(interpreter, kFileDialogs);
}

}  // namespace orv::lib::system
