// TChart: a view that fills its chart engine from its own properties at every
// paint and draws the chart into its content rectangle.
#pragma once

#include "views/chart/chart_engine.h"
#include "views/view.h"

namespace orv::views {

class TChart : public View {
 public:
  using View::View;

  void releaseNative() override { engine_.release(); }
  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;

  // Reads the engine's inputs from the view table (exposed for the tests of the binding).
  void refill();
  const ChartInputs& inputs() const { return engine_.inputs; }

 private:
  ChartEngine engine_;
};

}  // namespace orv::views
