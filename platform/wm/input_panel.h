// The input panel's soft keyboard: its keys, where they sit and what they type.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/geometry.h"

namespace orv::plat {

// A key types a character (another one while Shift is on), or acts as Shift,
// Backspace or Return. Backspace and Return arrive as those keys, as from a
// keyboard.
struct PanelKey {
  enum class Action { Type, Shift, Back, Return } action;
  char16_t unit;     // Type: the character typed
  char16_t shifted;  // Type: the character typed while Shift is on
  Rect rect;

  // What the key shows: its character (shifted or not), or the name of its action.
  std::u16string label(bool shift) const;
};

// The keys over the panel, row by row, each row centred in the panel.
std::vector<PanelKey> layoutPanelKeys(const Rect& panel);

}  // namespace orv::plat
