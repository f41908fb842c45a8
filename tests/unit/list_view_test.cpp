// Lists painted into a bitmap without a window: what is shown without items, pages or a template view,
// hit tests through the template view, and the errors of the list methods.
#include "views/list_view.h"

#include <gtest/gtest.h>

#include "runtime/error.h"
#include "tests/unit/view_canvas.h"

namespace orv::views::test {
namespace {

class ListViewTest : public ViewCanvasTest {
 protected:
  ListViewTest() { run(u"var calls"); }

  // A list over the canvas (120 × 120) with a blue background and red items; SetItem counts its calls.
  ListView& list(const std::u16string& members) {
    run(u"calls = 0");
    View& view = make(u"{parent = TList, style = {fill = \"blue\"}, " + members +
                          u", function SetItem(i) calls = calls + 1 end}",
                      kCanvas);
    auto* result = dynamic_cast<ListView*>(&view);
    EXPECT_NE(result, nullptr);
    return *result;
  }
  double calls() {
    const rt::Value value =
        rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "calls")));
    return value.isNum() ? value.num : -1;
  }
  static constexpr const char16_t* kItem = u"view = {parent = TRectangle, style = {fill = \"red\"}}";
};

TEST_F(ListViewTest, ShowsOnlyTheBackgroundWithoutItemsPagesOrTemplate) {
  const std::u16string cases[] = {
      std::u16string(kItem) + u", listSize = 5, pgSize = 0",  // no item size: nothing divides by zero
      std::u16string(kItem) + u", listSize = \"5\"",          // a text is no size: no page either
      std::u16string(kItem),                                  // no listSize
      u"listSize = 5",                                        // no template view
  };
  for (const std::u16string& members : cases) {
    ListView& view = list(members);
    paint(view);
    EXPECT_EQ(at(60, 60), kBlue) << utf8(members);
    EXPECT_EQ(calls(), 0) << utf8(members);
    EXPECT_EQ(view.hitTest({60, 60}), nullptr) << utf8(members);
  }
}

TEST_F(ListViewTest, PaintsAndHitsThroughTheTemplateView) {
  ListView& view = list(std::u16string(kItem) + u", listSize = 3, pgSize = 4");  // items of 30 pixels
  paint(view);
  EXPECT_EQ(at(60, 0), kRed);
  EXPECT_EQ(at(60, 90), kRed);   // the last item covers rows 60..90
  EXPECT_EQ(at(60, 91), kBlue);  // and the fourth page slot stays empty
  EXPECT_EQ(calls(), 3);
  View* hit = view.hitTest({60, 75});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, view.templateView());
  EXPECT_EQ(hit->rect(), (Rect{0, 60, 119, 90}));  // prepared on item 2 before answering
  EXPECT_EQ(view.hitTest({60, 100}), nullptr);
}

TEST_F(ListViewTest, ItemsOfSizeZeroAreNotWalkedToTheEndOfALongList) {
  // 1000 items a page on 120 pixels: each item is 0 pixels tall and the walk never advances.
  ListView& view = list(std::u16string(kItem) + u", listSize = 1000000, pgSize = 1000");
  paint(view);
  EXPECT_EQ(at(60, 0), kRed);
  EXPECT_LE(calls(), 2);
}

TEST_F(ListViewTest, AMissingSetItemIsReported) {
  View& view = make(u"{parent = TList, listSize = 3, " + std::u16string(kItem) + u"}", kCanvas);
  paint(view);
  EXPECT_EQ(interpreter.errorRecord.code, rt::ErrorCode::errFunctionCallToNonFunction);
  interpreter.errorRecord.clear();
}

TEST_F(ListViewTest, MethodArgumentErrors) {
  list(std::u16string(kItem) + u", listSize = 3");
  const struct {
    const char16_t* code;
    rt::ErrorCode error;
  } cases[] = {
      {u"probe.Point2Pos(5)", rt::ErrorCode::errTableExpected},
      {u"probe.Point2Pos()", rt::ErrorCode::errFewArguments},
      {u"probe.Point2Pos({x = 1, y = 1}, 2)", rt::ErrorCode::errManyArguments},
      {u"TScrollList.ScrollCurPosToView(1)", rt::ErrorCode::errManyArguments},
      {u"TList.Create(1)", rt::ErrorCode::errManyArguments},
  };
  for (const auto& c : cases) {
    rt::CompileAndRun(interpreter, c.code);
    EXPECT_EQ(interpreter.errorRecord.code, c.error) << utf8(c.code);
    interpreter.errorRecord.clear();
  }
}

}  // namespace
}  // namespace orv::views::test
