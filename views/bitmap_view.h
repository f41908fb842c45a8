// TBitmapView: the TBitmap in its `bitmap` property, fitted into the content
// rectangle or drawn at a zoom factor.
#pragma once

#include "views/bitmap_arithmetic.h"
#include "views/view.h"

namespace orv::views {

class TBitmapView : public View {
 public:
  using View::View;

  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;
  // Where the bitmap goes now; a fit stores the zoom factor it used.
  BitmapPlacement place();

  double zoom() const { return zoom_; }
  void setZoom(double zoom) { zoom_ = zoom; }

 private:
  double zoom_ = 0;  // 0: fit into the content rectangle
};

}  // namespace orv::views
