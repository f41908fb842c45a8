// The look that the dialogs and controls share: the caption's, frame's and buttons' colours and the
// drawing of framed boxes and buttons.
#pragma once

#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace orv::plat {

class DeviceContext;

inline constexpr Color kDialogCaption{0, 51, 153};
inline constexpr Color kDialogFrame{64, 64, 64};
inline constexpr Color kButtonFace{220, 220, 220};

// The text centred in the rectangle, in the current font and text colour.
void drawCentredText(DeviceContext& dc, const Rect& rect, std::u16string_view text);
// A framed box filled with `face`; a `marked` one (the focus, the button Return presses) has a second
// frame line inside.
void drawFramedBox(DeviceContext& dc, const Rect& rect, Color face, bool marked = false);
// A framed button with its label centred; a pressed one is drawn in the caption's colour.
void drawDialogButton(DeviceContext& dc, const Rect& rect, std::u16string_view label, bool pressed = false,
                      bool marked = false);

}  // namespace orv::plat
