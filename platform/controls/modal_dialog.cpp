// The nested loop of a modal dialog, with its owner disabled meanwhile.
#include "platform/controls/modal_dialog.h"

namespace orv::plat {

bool runModalDialog(WindowSystem& windows, WindowProcedure& procedure, WindowOptions options) {
  const WindowId owner = windows.activeWindow();
  const WindowId focus = windows.focus();
  const bool ownerEnabled = owner != kNoWindow && windows.isEnabled(owner);
  options.owner = owner;
  const WindowId window = windows.createWindow(&procedure, options);
  if (window == kNoWindow) return false;
  windows.setDoneButton(window, DoneButton::None);
  if (ownerEnabled) windows.setEnabled(owner, false);
  if (windows.parent(windows.focus()) != window) windows.setFocus(window);  // unless a control of it has it

  windows.runLoop();

  if (windows.exists(window)) windows.destroyWindow(window);
  if (windows.exists(owner)) {
    if (ownerEnabled) windows.setEnabled(owner, true);
    windows.activate(owner);
  }
  if (windows.exists(focus)) windows.setFocus(focus);
  return true;
}

}  // namespace orv::plat
