// TBitmap through scripts and TBitmapView painted into a bitmap: sizes, areas,
// destinations, levels, files, fitting and zooming.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/imaging/image_file.h"
#include "platform/text/utf.h"
#include "runtime/text_form.h"
#include "tests/unit/scratch_folder.h"
#include "tests/unit/view_canvas.h"
#include "views/bitmap_arithmetic.h"
#include "views/bitmap_classes.h"
#include "views/bitmap_object.h"
#include "views/bitmap_view.h"

namespace orv::views::test {
namespace {

// Exercises bitmaps at three levels: the plain arithmetic behind sizes, levels and placement, the
// script methods of TBitmap, and the pixels a TBitmapView paints. The fixture saves a
// four-coloured photo; a test loads it into script globals, runs script code on them, and reads
// the outcome back through the C++ object, as script text or from the canvas. Script globals last
// for a whole test, so later steps often build on what earlier ones left in a bitmap.
constexpr Color kYellow{255, 255, 0};

TEST(BitmapArithmeticTest, ProportionalSizesLevelTablesAndFits) {
  EXPECT_EQ(ProportionalSize({400, 300}, 100).height, 75);
  // The bound applies to the longer side: a portrait source gets height 100 and width 300 × 100 /
  // 400 = 75.
  EXPECT_EQ(ProportionalSize({300, 400}, 100).width, 75);
  EXPECT_EQ(ProportionalSize({300, 400}, 100).height, 100);
  EXPECT_EQ(ProportionalSize({3, 2}, 2).height, 1);  // 1.33 + 0.5 truncated
  EXPECT_EQ(ProportionalSize({10, 10}, 7).width, 7);

  const auto identity = LevelTable(0, 0);
  for (int v = 0; v < 256; ++v) EXPECT_EQ(identity[v], v);
  // Brightness is added and the sum held at 255, so even level 0 ends at the top.
  for (uint8_t level : LevelTable(255, 0)) EXPECT_EQ(level, 255);
  // Level 100 lies 28 below the middle and moves to 128 − 56 = 72; 0 and 255 would land at −128
  // and 382 and are held to 0 and 255.
  const auto contrast = LevelTable(0, 100);  // doubled around 128
  EXPECT_EQ(contrast[0], 0);
  EXPECT_EQ(contrast[100], 72);
  EXPECT_EQ(contrast[130], 132);
  EXPECT_EQ(contrast[255], 255);
  EXPECT_EQ(LevelTable(-10, -50)[200], 154);  // 72 × 0.5 + 128 − 10

  // A zoom of 0 asks for the largest fit: the area is 100 wide, right edge excluded, so the factor
  // is 100 / 400 = 0.25 and the height 200 × 0.25 = 50.
  const BitmapPlacement fit = PlaceBitmap({5, 7, 105, 107}, {400, 200}, 0);
  EXPECT_EQ(fit.left, 5);
  EXPECT_EQ(fit.top, 7);
  EXPECT_EQ(fit.width, 100);
  EXPECT_EQ(fit.height, 50);
  EXPECT_EQ(fit.zoom, 0.25);
  const BitmapPlacement tall = PlaceBitmap({0, 0, 100, 100}, {200, 400}, 0);
  EXPECT_EQ(tall.width, 50);
  EXPECT_EQ(tall.height, 100);
  // 1/3 has no exact binary form, so feeding the returned zoom back in could truncate 99.99… to
  // 99.
  const BitmapPlacement third = PlaceBitmap({0, 0, 100, 100}, {300, 300}, 0);
  EXPECT_EQ(PlaceBitmap({0, 0, 100, 100}, {300, 300}, third.zoom).width,
            100);  // the stored factor loses no pixel
  EXPECT_EQ(PlaceBitmap({0, 0, 100, 100}, {30, 20}, 2.5).width, 75);
  EXPECT_EQ(PlaceBitmap({0, 0, 100, 100}, {30, 20}, -1).width, 0);
  // An empty picture yields left 0 and width 0 although the area starts at 3, and the requested
  // zoom comes back unchanged; together they make 0.5.
  const BitmapPlacement none = PlaceBitmap({3, 3, 100, 100}, {0, 0}, 0.5);
  EXPECT_EQ(none.left + none.width + none.zoom, 0.5);
}

class TBitmapTest : public ViewCanvasTest {
 protected:
  TBitmapTest() {
    registerBitmapClasses(interpreter);
    // Red and green across the top half, blue and yellow across the bottom.
    plat::Bitmap bitmap(400, 300);
    plat::DeviceContext dc(bitmap);
    // Rectangles here include their right and bottom edges, so the colours meet without a gap at x
    // = 200 and y = 150. The crop and view tests count their pixels from these two seams.
    dc.fillRect({0, 0, 199, 149}, kRed);
    dc.fillRect({200, 0, 399, 149}, kLime);
    dc.fillRect({0, 150, 199, 299}, kBlue);
    dc.fillRect({200, 150, 399, 299}, kYellow);
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function in a way a
    // constructor does not allow.
    EXPECT_TRUE(bitmap.savePng(folder.path() + "/photo.png"));
  }

  // A path in the scratch folder as a script string literal.
  std::u16string file(const std::string& name) const {
    // An empty name gives the folder's own path with a trailing slash, which the save test uses as
    // a target that cannot be written.
    return u"\"" + plat::utf8ToUtf16(folder.path() + "/" + name) + u"\"";
  }
  // An undeclared name reads as null, which load() relies on to decide whether to declare it.
  rt::Value global(const char* name) {
    return rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, name)));
  }
  BitmapObject& bitmap(const char* name) {
    BitmapObject* object = BitmapObject::of(interpreter, global(name));
    EXPECT_TRUE(object) << name;
    return *object;
  }
  plat::Size size(const char* name) { return bitmap(name).size(); }
  Color pixel(const char* name, int x, int y) { return bitmap(name).picture()->pixel(x, y); }
  // Unquoted form, so strings, numbers and booleans all compare as bare text, such as 400x300, 0
  // or true.
  std::u16string text(const char* name) {
    std::u16string result;
    rt::AppendText(result, global(name), rt::Quoted::No);
    return result;
  }
  // Runs code that must fail with the error.
  void fails(const std::u16string& code, rt::ErrorCode error) {
    rt::CompileAndRun(interpreter, code);
    EXPECT_EQ(interpreter.errorRecord.code, error) << utf8(code);
    // Cleared so that the expected error is not taken for one of the next script's.
    interpreter.errorRecord.clear();
  }
  // A fresh bitmap of photo.png in the global (declared on first use).
  void load(const char* name) {
    const std::u16string global16 = plat::utf8ToUtf16(name);
    // Declares the global only while it is null and otherwise assigns it a new TBitmap, so
    // repeated loads in a loop start from the full 400 × 300 picture and not from the previous
    // case's result.
    run((global(name).isNull() ? u"var " : u"") + global16 + u" = TBitmap()\n" + global16 + u".FromFile(" +
        file("photo.png") + u")");
  }

  orv::test::ScratchFolder folder{"bitmap"};
};

TEST_F(TBitmapTest, DefaultMakesAnEmptyBitmapUnderTheCalledTable) {
  run(u"var MyBitmap = {parent = TBitmap}\nvar mine = MyBitmap.Default()\nvar plain = TBitmap()");
  run(u"var same = mine.parent == MyBitmap and plain.parent == TBitmap and mine.Size().width == 0");
  EXPECT_EQ(text("same"), u"true");
  EXPECT_EQ(size("plain"), (plat::Size{}));
  // Looks members up from the TBitmap table itself: Redraw is a built-in function there, while
  // Create and Zoom must not be reachable.
  rt::ScriptTable* prototype = global("TBitmap").table;
  EXPECT_EQ(rt::FindMember(interpreter, prototype, "Redraw").type, rt::ValueType::FuncBin);
  EXPECT_TRUE(rt::FindMember(interpreter, prototype, "Create").isNull());
  EXPECT_TRUE(rt::FindMember(interpreter, prototype, "Zoom").isNull());
  fails(u"TBitmap.Default(1)", rt::ErrorCode::errManyArguments);
}

TEST_F(TBitmapTest, FromFileReportsWhetherItLoadedAndEmptiesTheBitmapOnFailure) {
  // Starts like a PNG file but holds no picture, so loading gets past opening the file and fails
  // on its content.
  std::ofstream(folder.path() + "/broken.png") << "\x89PNG\r\n\x1a\nnot really";
  load("photo");
  run(u"var loaded = photo.Size().width & \"x\" & photo.Size().height");
  EXPECT_EQ(text("loaded"), u"400x300");
  // The load stands left of the size in the expression, so the width is read after the failure:
  // the 400 pixels loaded before are gone.
  run(u"var missing = photo.FromFile(" + file("nothing.png") + u") & \" \" & photo.Size().width");
  EXPECT_EQ(text("missing"), u"false 0");
  load("again");
  run(u"var broken = again.FromFile(" + file("broken.png") + u") & \" \" & again.Size().height");
  EXPECT_EQ(text("broken"), u"false 0");
  fails(u"photo.FromFile()", rt::ErrorCode::errFewArguments);
}

TEST_F(TBitmapTest, SizesResampleInPlaceOrIntoTheDestination) {
  load("photo");
  run(u"var other = TBitmap()\nvar result = photo.Size(200, 100, other)");
  EXPECT_EQ(size("photo"), (plat::Size{400, 300}));
  EXPECT_EQ(size("other"), (plat::Size{200, 100}));
  run(u"var told = result.width & \"x\" & result.height");
  EXPECT_EQ(text("told"), u"400x300");  // the size of the bitmap called on
  EXPECT_EQ(pixel("other", 10, 10), kRed);
  EXPECT_EQ(pixel("other", 190, 90), kYellow);

  struct Case {
    std::u16string call;
    plat::Size size;
  };
  // A height of −1 means proportional, like leaving it out; other non-positive sizes and results
  // that are too large leave the picture as it was. Fractions are cut off, so 10.9 becomes 10.
  const Case cases[] = {
      {u"Size(100)", {100, 75}},     {u"Size(100, -1)", {100, 75}},       {u"Size(40, 30)", {40, 30}},
      {u"Size(0)", {400, 300}},      {u"Size(-5, 20)", {400, 300}},       {u"Size(20, -5)", {400, 300}},
      {u"Size(99999)", {400, 300}},  {u"Size(16384, 16384)", {400, 300}},  // beyond the pixel limit
      {u"Size(10.9, 7.9)", {10, 7}},
  };
  run(u"var got");
  for (const Case& c : cases) {
    load("each");
    // The global first holds the returned size table, then the text built from it.
    run(u"got = each." + c.call + u"\ngot = got.width & \"x\" & got.height");
    EXPECT_EQ(size("each"), c.size) << utf8(c.call);
    // Without a destination the returned size is the new one, unlike the call above, which
    // returned the untouched source's size.
    EXPECT_EQ(text("got"),
              plat::utf8ToUtf16(std::to_string(c.size.width) + "x" + std::to_string(c.size.height)));
  }
  load("tall");
  // The turn makes the picture 300 × 400, so 100 now bounds the height and the width becomes 75.
  run(u"tall.Rotate(90)\ntall.Size(100)");
  EXPECT_EQ(size("tall"), (plat::Size{75, 100}));
}

TEST_F(TBitmapTest, CropKeepsTheOrderedAreaClampedToThePicture) {
  struct Case {
    std::u16string call;
    plat::Size size;
    Color topLeft;
  };
  // Corners may come in either order and the right and bottom ones are excluded: 50 to 10 keeps 40
  // pixels. Edges are clamped, so 390 to 450 keeps 10 columns, and fractions are cut off, so 200.7
  // to 300.2 keeps 100. An area that is empty or wholly outside changes nothing.
  const Case cases[] = {
      {u"Crop(50, 50, 10, 10)", {40, 40}, kRed},        {u"Crop(190, 140, 210, 160)", {20, 20}, kRed},
      {u"Crop(390, 290, 450, 450)", {10, 10}, kYellow}, {u"Crop(-50, 200, 250, 99999)", {250, 100}, kBlue},
      {u"Crop(10, 10, 10, 50)", {400, 300}, kRed},      {u"Crop(500, 0, 600, 100)", {400, 300}, kRed},
      {u"Crop(200.7, 0, 300.2, 1.5)", {100, 1}, kLime},
  };
  for (const Case& c : cases) {
    load("photo");
    run(u"photo." + c.call);
    EXPECT_EQ(size("photo"), c.size) << utf8(c.call);
    EXPECT_EQ(pixel("photo", 0, 0), c.topLeft) << utf8(c.call);
  }
  load("photo");
  // Straddles the centre: both seams fall at 200 − 190 = 150 − 140 = 10 in the cropped picture.
  run(u"photo.Crop(190, 140, 210, 160)");
  EXPECT_EQ(pixel("photo", 10, 0), kLime);
  EXPECT_EQ(pixel("photo", 10, 10), kYellow);
}

TEST_F(TBitmapTest, DestinationsCountOnlyAtTheFullArgumentCount) {
  load("photo");
  // The second call replaces the 10 × 20 crop in the destination with the whole turned photo, and
  // neither touches the source.
  run(u"var other = TBitmap()\nphoto.Crop(0, 0, 10, 20, other)\nphoto.Rotate(90, other)");
  EXPECT_EQ(size("other"), (plat::Size{300, 400}));
  EXPECT_EQ(size("photo"), (plat::Size{400, 300}));
  run(u"photo.BrightnessContrast(255, 0, other)\nphoto.BlackAndWhite(other)");
  EXPECT_EQ(size("other"), (plat::Size{400, 300}));
  EXPECT_EQ(pixel("other", 0, 0), (Color{76, 76, 76}));  // the grey of the source, not of the brightened copy
  EXPECT_EQ(pixel("photo", 0, 0), kRed);

  // One argument short, the bitmap stands where a number belongs and is rejected as one, not taken
  // as the destination.
  fails(u"photo.BrightnessContrast(10, other)", rt::ErrorCode::errNumberExpected);
  fails(u"photo.Size(100, other)", rt::ErrorCode::errNumberExpected);
  fails(u"photo.Crop(0, 0, 10, other)", rt::ErrorCode::errNumberExpected);
  // A plain table that is no bitmap gets the same error as a value that is no table at all.
  fails(u"photo.Rotate(90, {})", rt::ErrorCode::errTableExpected);
  fails(u"photo.BlackAndWhite(7)", rt::ErrorCode::errTableExpected);
  fails(u"photo.Rotate(\"90\")", rt::ErrorCode::errNumberExpected);
  fails(u"photo.Crop(0, 0, 10, 10, other, 1)", rt::ErrorCode::errManyArguments);
  fails(u"photo.BrightnessContrast()", rt::ErrorCode::errFewArguments);
  EXPECT_EQ(size("photo"), (plat::Size{400, 300}));

  // An empty source leaves the destination's picture alone.
  run(u"var empty = TBitmap()\nempty.Rotate(90, other)\nempty.Size(5, 5, other)\nempty.BlackAndWhite(other)");
  EXPECT_EQ(size("other"), (plat::Size{400, 300}));
  // So does an operation with nothing to do.
  run(u"photo.Rotate(45, other)\nphoto.Crop(5, 5, 5, 9, other)\nphoto.Size(0, 0, other)");
  EXPECT_EQ(size("other"), (plat::Size{400, 300}));
  // The photo has the same size as the destination, so only the grey pixel proves that it was not
  // copied in.
  EXPECT_EQ(pixel("other", 0, 0), (Color{76, 76, 76}));
}

TEST_F(TBitmapTest, RotationsLevelsAndGrey) {
  // Turns are clockwise: after 90 degrees the blue bottom left corner is at the top left. 90.5
  // counts as 90, while −90 and 360 leave the picture alone.
  const struct {
    std::u16string call;
    plat::Size size;
    Color topLeft;
  } turns[] = {
      {u"Rotate(90)", {300, 400}, kBlue},    {u"Rotate(270)", {300, 400}, kLime},
      {u"Rotate(180)", {400, 300}, kYellow}, {u"Rotate(90.5)", {300, 400}, kBlue},
      {u"Rotate(-90)", {400, 300}, kRed},    {u"Rotate(360)", {400, 300}, kRed},
  };
  for (const auto& c : turns) {
    load("photo");
    run(u"photo." + c.call);
    EXPECT_EQ(size("photo"), c.size) << utf8(c.call);
    EXPECT_EQ(pixel("photo", 0, 0), c.topLeft) << utf8(c.call);
  }
  load("photo");
  run(u"photo.BrightnessContrast(0, 0)");
  EXPECT_EQ(pixel("photo", 0, 0), kRed);
  // The omitted contrast acts as 0: red falls to 255 − 100 = 155, and the other channels are held
  // at 0.
  run(u"photo.BrightnessContrast(-100)");
  EXPECT_EQ(pixel("photo", 0, 0), (Color{155, 0, 0}));
  run(u"photo.BrightnessContrast(0, -100)");  // no contrast: every level 128
  EXPECT_EQ(pixel("photo", 399, 299), (Color{128, 128, 128}));

  load("grey");
  run(u"grey.BlackAndWhite()");
  // One corner from each colour quarter.
  for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 299}, {399, 299}}) {
    const Color c = pixel("grey", x, y);
    EXPECT_TRUE(c.red == c.green && c.green == c.blue) << x << "," << y;
  }
  EXPECT_EQ(pixel("grey", 0, 0).red, 76);  // 0.30 × 255
}

TEST_F(TBitmapTest, SaveWritesJpegWhateverTheNameAndReportsFailures) {
  load("photo");
  run(u"var saved = photo.Save(" + file("copy.png") + u")");
  EXPECT_EQ(text("saved"), u"true");
  std::ifstream copy(folder.path() + "/copy.png", std::ios::binary);
  char head[3] = {};
  copy.read(head, 3);
  EXPECT_EQ(std::string(head, 3), "\xff\xd8\xff");
  run(u"var back = TBitmap()\nback.FromFile(" + file("copy.png") + u")");
  EXPECT_EQ(size("back"), (plat::Size{400, 300}));
  // JPEG is lossy, so the blue of a pixel well inside the yellow quarter may stray a little from
  // 0.
  EXPECT_NEAR(pixel("back", 300, 200).blue, 0, 4);

  run(u"var intoFolder = photo.Save(" + file("") + u")");
  EXPECT_EQ(text("intoFolder"), u"false");
  run(u"var missingFolder = photo.Save(" + file("none/x.jpg") + u")");
  EXPECT_EQ(text("missingFolder"), u"false");
  // Saving an empty bitmap must fail before the existing file is truncated, which an unchanged
  // length shows.
  const auto before = std::filesystem::file_size(folder.path() + "/copy.png");
  run(u"var empty = TBitmap().Save(" + file("copy.png") + u")");
  EXPECT_EQ(text("empty"), u"false");
  EXPECT_EQ(std::filesystem::file_size(folder.path() + "/copy.png"), before);
}

TEST_F(TBitmapTest, ViewsFitOrZoomTheirBitmapAndReportWhereItGoes) {
  load("photo");
  run(u"photo.Size(40, 20)");
  // The area is 100 pixels square, so the 40 × 20 picture is enlarged by 100 / 40 = 2.5.
  View& view = make(u"{parent = TBitmapView, bitmap = photo}", {10, 10, 110, 110});
  paint(view);
  EXPECT_EQ(inkBounds(canvas), (Rect{10, 10, 109, 59}));  // w0 = 100: 100 × 50 at the corner
  EXPECT_EQ(at(10, 10), kRed);
  EXPECT_EQ(at(109, 59), kYellow);
  run(u"var zoom = probe.Zoom() == 2.5\nvar r = probe.Rect()\nr = r.left & \",\" & r.top & \",\" & r.width & "
      u"\",\" & r.height");
  EXPECT_EQ(text("zoom"), u"true");
  EXPECT_EQ(text("r"), u"10,10,100,50");

  // At zoom 1 the pixels are copied exactly.
  run(u"probe.Zoom(1)\nphoto.FromFile(" + file("photo.png") + u")\nphoto.Crop(195, 145, 205, 155)");
  paint(view);
  EXPECT_EQ(inkBounds(canvas), (Rect{10, 10, 19, 19}));
  EXPECT_EQ(at(14, 14), kRed);
  EXPECT_EQ(at(15, 14), kLime);
  EXPECT_EQ(at(14, 15), kBlue);
  EXPECT_EQ(at(15, 15), kYellow);
  run(u"probe.Zoom(3)");
  paint(view);
  EXPECT_EQ(inkBounds(canvas), (Rect{10, 10, 39, 39}));

  // Another bitmap shows at the next paint; a view without one draws nothing and reports zeros.
  run(u"var small = TBitmap()\nsmall.FromFile(" + file("photo.png") +
      u")\nsmall.Size(4, 3)\nprobe.SetBitmap(small)");
  paint(view);
  EXPECT_EQ(inkBounds(canvas), (Rect{10, 10, 21, 18}));
  // Assigning the property directly takes effect like SetBitmap.
  run(u"probe.bitmap = null\nvar zero = probe.Rect()\nzero = zero.left + zero.top + zero.width + "
      u"zero.height");
  paint(view);
  EXPECT_TRUE(inkBounds(canvas).empty());
  EXPECT_EQ(text("zero"), u"0");
  fails(u"probe.SetBitmap(5)", rt::ErrorCode::errTableExpected);
  fails(u"probe.Zoom(\"2\")", rt::ErrorCode::errNumberExpected);
  // Called on the class table, with no view behind it, Zoom returns 0 and raises no error.
  run(u"var detached = TBitmapView.Zoom(2)");
  EXPECT_EQ(text("detached"), u"0");
}

}  // namespace
}  // namespace orv::views::test
