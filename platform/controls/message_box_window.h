// The message box on a screen: a modal dialog window of the window system.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/controls/message_box.h"

namespace orv::plat {

class WindowSystem;

// Shows the box above the active window, which stays disabled meanwhile, and
// runs a nested loop until it is answered: by a button's pen tap, by Return
// (the first button), or by Escape or closing (the last button: cancel or no
// when the box has one). `words` are the buttons' words, the first button first. None when
// no window could be made.
std::optional<std::string> runMessageBoxWindow(WindowSystem& windows, std::u16string_view text,
                                               std::u16string_view caption,
                                               std::span<const char* const> words, MessageIcon icon);

}  // namespace orv::plat
