// TScrollView: one inner view, larger than the viewport, shifted by the scroll offsets.
#pragma once

#include "views/template_host.h"

namespace orv::views {

class TScrollView : public TemplateHost {
 public:
  using TemplateHost::TemplateHost;

  void paint(plat::DeviceContext& dc, const plat::Rect& clip) override;
  View* hitTest(plat::Point point) override;
  View* findById(std::u16string_view id) override;
  View* findByWindow(plat::WindowId window) override;
  void layout() override;
  int naturalHeight() override;  // minHeight in pixels
  void fireCreate() override;
  bool canClose() override;
  void show() override;
  void hide() override;

  int offsetTop();   // topPos in pixels
  int offsetLeft();  // leftPos in pixels

 private:
  // A length property in DIPs, negative ones as 0, converted at the axis' resolution.
  int pixels(const char* name, Axis axis);
  // setRect of the inner view: the content rectangle, or the inner size shifted by the offsets.
  void placeInner();
};

}  // namespace orv::views
