// Drawing the parts that the dialogs share.
#include "platform/controls/dialog_look.h"

#include "platform/gfx/device_context.h"

namespace orv::plat {

// Draws the shared dialog parts by layering: a button is a framed box with its label centred on
// top, and the colours set on the way stay in the context.
void drawCentredText(DeviceContext& dc, const Rect& rect, std::u16string_view text) {
  const Size size = dc.measureText(text);
  dc.drawText(rect.left + (rect.width() - size.width) / 2, rect.top + (rect.height() - size.height) / 2, text,
              rect);
}

void drawFramedBox(DeviceContext& dc, const Rect& rect, Color face, bool marked) {
  dc.setPen(Pen{kDialogFrame});
  dc.setBrush(face);
  // The rect's right and bottom are inclusive, so edges 0 to 9 are passed as 0 and 10; the inner
  // frame below gets 1 and 9, one pixel in on each side.
  dc.rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  if (!marked) return;
  dc.setBrush(std::nullopt);
  dc.rectangle(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
}

void drawDialogButton(DeviceContext& dc, const Rect& rect, std::u16string_view label, bool pressed,
                      bool marked) {
  drawFramedBox(dc, rect, pressed ? kDialogCaption : kButtonFace, marked);
  dc.setTextColor(pressed ? kWhite : kBlack);
  drawCentredText(dc, rect, label);
}

}  // namespace orv::plat
