// TGrid: children placed in the cells of `cols` and `rows`, each list made
// of fixed, automatic and shared sizes.
#pragma once

#include <optional>
#include <vector>

#include "views/arranged_view.h"

namespace orv::views {

// A child whose `col` or `row` lies past the last entry of `cols` or `rows`
// is placed in the last column or row; a negative one in the first.
class GridView : public ArrangedView {
 public:
  using ArrangedView::ArrangedView;

  // Measures, numbers the children that have no position (once, here), then
  // places and creates them.
  void createIn(plat::WindowId hostWindow) override;
  void layout() override;
  int naturalHeight() override;
  int naturalWidth() override;

 private:
  // The shares of the entries of `cols` (`rows` for Vertical); none when that is not a table.
  std::optional<std::vector<layout::Share>> tracks(layout::Axis axis, const std::vector<View*>& views);
  // The column (row) a child sits in, clamped to the tracks there are.
  int trackOf(View& child, layout::Axis axis, size_t trackCount);
  void measure(const std::vector<View*>& views);
  void numberChildren();
  void place(const std::vector<View*>& views, Pass pass);
  // The largest layout size along the axis of the children in the track.
  int largestIn(const std::vector<View*>& views, layout::Axis axis, int track, size_t trackCount);

  int colUnit_ = 0;
  int rowUnit_ = 0;
};

}  // namespace orv::views
