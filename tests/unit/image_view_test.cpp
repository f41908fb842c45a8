// Image and file icon views painted into a bitmap: kinds, modes, blending, reloading and bitmap handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "lib/system/system_library.h"
#include "platform/imaging/file_icon.h"
#include "platform/text/utf.h"
#include "tests/unit/scratch_folder.h"
#include "tests/unit/view_canvas.h"
#include "views/image_holder.h"

namespace orv::views::test {
namespace {

// A 24-bit uncompressed BMP of one colour.
void writeBmp(const std::string& path, int width, int height, Color color) {
  // BMP rows are padded to a multiple of four bytes: a width of 20 needs 60 bytes and gets no
  // padding, a width of 10 needs 30 and gets 32.
  const int rowBytes = (width * 3 + 3) & ~3;
  // The pixels start after a file header of 14 bytes and an info header of 40. An image of 20 × 20
  // takes 54 + 60 × 20 = 1254 bytes.
  const uint32_t fileSize = 54 + rowBytes * height;
  std::vector<uint8_t> bytes(fileSize, 0);
  auto put32 = [&](size_t at, uint32_t value) {
    // BMP numbers are little-endian; shifting writes the low byte first whatever the byte order of
    // the machine.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, fileSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // BMP stores a pixel as blue, green, red. A positive height also means that the rows run
      // from the bottom up, which makes no difference with a single colour.
      uint8_t* pixel = &bytes[54 + y * rowBytes + x * 3];
      pixel[0] = color.blue;
      pixel[1] = color.green;
      pixel[2] = color.red;
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void writePng(const std::string& path, int width, int height, Color color) {
  plat::Bitmap bitmap(width, height);
  plat::DeviceContext(bitmap).fillRect({0, 0, width - 1, height - 1}, color);
  ASSERT_TRUE(bitmap.savePng(path));
}

class ImageViewTest : public ViewCanvasTest {
 protected:
  // A path in the scratch folder as a script string literal.
  std::u16string file(const std::string& name) const {
    // The path goes into the literal without any escaping, so file names used here must not
    // contain a quote.
    return u"\"" + plat::utf8ToUtf16(folder.path() + "/" + name) + u"\"";
  }
  View& image(const std::string& name, std::u16string_view more, const Rect& rect = {0, 0, 99, 99}) {
    // The given properties follow a comma and may be empty, since a table may end with one.
    // Scripts run afterwards reach the view as "probe".
    return make(u"{parent = TImage, image = " + file(name) + u", " + std::u16string(more) + u"}", rect);
  }

  orv::test::ScratchFolder folder{"image-view"};
};

TEST_F(ImageViewTest, ModesPlaceThePicture) {
  writePng(folder.path() + "/wide.png", 200, 100, kRed);
  writePng(folder.path() + "/small.png", 20, 10, kRed);
  struct Case {
    std::string file;
    std::u16string_view properties;
    Rect ink;
  };
  // The area is 100 × 100 pixels. "uniform" also enlarges: 20 × 10 grows five times to 100 × 50.
  // At natural size the picture is centred vertically, (100 − 10) ÷ 2 = 45. Aligned right and
  // bottom it starts at 99 − 20 = 79 and 99 − 10 = 89, so the last column and row stay empty. With
  // a margin of 10 the content is 80 wide, and the centre starts at 10 + (80 − 20) ÷ 2 = 40.
  const Case cases[] = {
      {"wide.png", u"mode = \"uniform\"", {0, 0, 99, 49}},  // scaled to the width, at the top-left corner
      {"small.png", u"mode = \"uniform\"", {0, 0, 99, 49}},
      {"small.png", u"mode = \"stretch\"", {0, 0, 99, 99}},
      {"small.png", u"mode = \"Stretch\"", {0, 45, 19, 54}},  // unknown modes give the natural size
      {"small.png", u"style = {align = \"right\", valign = \"bottom\"}", {79, 89, 98, 98}},
      {"small.png", u"style = {align = \"center\", valign = \"top\", margin = \"10px\"}", {40, 10, 59, 19}},
  };
  for (const Case& c : cases) {
    paint(image(c.file, c.properties));
    EXPECT_EQ(inkBounds(canvas), c.ink) << c.file << " " << utf8(c.properties);
    EXPECT_EQ(at(c.ink.left, c.ink.top), kRed) << c.file << " " << utf8(c.properties);
  }
  // The margin counts on both sides: 20 + 2 + 2 = 24 and 10 + 2 + 2 = 14.
  EXPECT_EQ(image("small.png", u"style = {margin = \"2px\"}").naturalWidth(), 24);
  EXPECT_EQ(image("small.png", u"style = {margin = \"2px\"}").naturalHeight(), 14);
}

TEST_F(ImageViewTest, BlendMakesBitmapsTranslucentButNotOtherKinds) {
  writeBmp(folder.path() + "/red.bmp", 20, 20, kRed);
  writePng(folder.path() + "/red.png", 20, 20, kRed);
  paint(image("red.bmp", u"blend = 50, mode = \"stretch\""));
  const Color half = at(50, 50);
  EXPECT_EQ(half.red, 255);
  // Over the white canvas, green becomes 255 × (255 − 127) ÷ 255 = 128, while red is 255 in both
  // the picture and the background.
  EXPECT_NEAR(half.green, 128, 1);  // a source alpha of 127
  EXPECT_EQ(half.green, half.blue);

  paint(image("red.png", u"blend = 50, mode = \"stretch\""));
  EXPECT_EQ(at(50, 50), kRed);
  // A blend that is no number or lies outside the range leaves the bitmap opaque; -1 does not make
  // it invisible.
  for (std::u16string_view opaque : {u"blend = 150", u"blend = \"50\"", u"blend = -1", u"blend = 100.7"}) {
    paint(image("red.bmp", opaque));
    EXPECT_EQ(at(10, 50), kRed) << utf8(opaque);
  }
  // The fraction is dropped, so 0.5 counts as 0 and nothing can be seen.
  paint(image("red.bmp", u"blend = 0.5"));
  EXPECT_TRUE(inkBounds(canvas).empty());
}

TEST_F(ImageViewTest, TheFileIsReloadedOnlyWhenItsNameChangesBeyondLetterCase) {
  writePng(folder.path() + "/Photo.PNG", 10, 10, kRed);
  View& view = image("Photo.PNG", u"mode = \"stretch\"");
  paint(view);
  EXPECT_EQ(at(50, 50), kRed);

  // Both spellings now hold a blue picture, so a reload would show blue whichever of the two files
  // it opened. Red means that the picture in memory was kept.
  writePng(folder.path() + "/Photo.PNG", 10, 10, kBlue);
  writePng(folder.path() + "/photo.png", 10, 10, kBlue);
  run(u"probe.image = " + file("photo.png"));
  paint(view);
  EXPECT_EQ(at(50, 50), kRed);  // the same name to the loader: kept
  run(u"probe.image = " + file("PHOTO.png"));
  paint(view);
  EXPECT_EQ(at(50, 50), kRed);

  writePng(folder.path() + "/other.png", 10, 10, kBlue);
  run(u"probe.image = " + file("other.png"));
  paint(view);
  // A really different name loads the new file at the next paint, so the red results above do not
  // come from an assignment that went unnoticed.
  EXPECT_EQ(at(50, 50), kBlue);
}

TEST_F(ImageViewTest, UnknownKindsAndMissingFilesShowNothingInEveryMode) {
  writePng(folder.path() + "/photo.jpeg", 10, 10, kRed);  // .jpeg is no kind of ours
  EXPECT_EQ(KindOfFileName(u"a.JPG"), ImageKind::Jpeg);
  EXPECT_EQ(KindOfFileName(u"a.jpeg"), ImageKind::None);
  EXPECT_EQ(KindOfFileName(u"dir.png\\name"), ImageKind::None);  // the extension starts at the last dot
  for (const char* name : {"photo.jpeg", "missing.png", "missing.bmp"}) {
    for (std::u16string_view mode : {u"", u"mode = \"uniform\"", u"mode = \"stretch\"", u"blend = 40"}) {
      View& view = image(name, mode);
      paint(view);
      EXPECT_TRUE(inkBounds(canvas).empty()) << name << " " << utf8(mode);
      // Without a picture the natural size is 0, so a layout that asks for it reserves no room.
      EXPECT_EQ(view.naturalWidth(), 0) << name;
      EXPECT_EQ(view.naturalHeight(), 0) << name;
    }
  }
  paint(make(u"{parent = TImage}", {0, 0, 99, 99}));
  EXPECT_TRUE(inkBounds(canvas).empty());
}

TEST_F(ImageViewTest, AnAdoptedBitmapHandleIsDeletedWhenReplacedOrReleased) {
  auto solid = [](Color color) {
    plat::Bitmap bitmap(10, 10);
    plat::DeviceContext(bitmap).fillRect({0, 0, 9, 9}, color);
    // The bitmap moves into the handle table and is known by its handle from then on. A view that
    // has shown the handle takes over deleting it.
    return AddBitmapHandle(std::move(bitmap));
  };
  void* red = solid(kRed);
  void* blue = solid(kBlue);
  View& view = make(u"{parent = TImage, mode = \"stretch\"}", {0, 0, 99, 99});
  set(view, "image", rt::makeBinary(red));
  paint(view);
  EXPECT_EQ(at(50, 50), kRed);
  EXPECT_EQ(view.naturalWidth(), 10);
  // A second paint finds the same handle in the property and must not take it for a replacement,
  // which would delete the bitmap being shown.
  paint(view);
  EXPECT_NE(FindBitmapHandle(red), nullptr);  // showing it again keeps it

  set(view, "image", rt::makeBinary(blue));
  paint(view);
  EXPECT_EQ(at(50, 50), kBlue);
  // The old bitmap is gone once the new one has been painted.
  EXPECT_EQ(FindBitmapHandle(red), nullptr);

  view.releaseNative();
  EXPECT_EQ(FindBitmapHandle(blue), nullptr);

  set(view, "image", rt::makeBinary(red));  // deleted: a handle that finds nothing
  // Looking up a deleted handle gives null and not a stale pointer, so the view paints nothing.
  paint(view);
  EXPECT_TRUE(inkBounds(canvas).empty());
}

TEST_F(ImageViewTest, FileIconsAreShownInA32DipBoxAndListedByGetFileInfo) {
  writePng(folder.path() + "/some.png", 4, 4, kRed);
  View& view = make(u"{parent = TImageListIcon, file = " + file("some.png") +
                        u", style = {margin = \"3px\", align = \"right\", valign = \"top\"}}",
                    {0, 0, 99, 99});
  // The box of 32 and a margin of 3 on both sides.
  EXPECT_EQ(view.naturalWidth(), 32 + 6);
  EXPECT_EQ(view.naturalHeight(), 32 + 6);
  paint(view);
  const Rect ink = inkBounds(canvas);
  ASSERT_FALSE(ink.empty());
  // The content ends at 99 − 3 = 96, so the right-aligned box covers columns 64–95. The ink only
  // has to lie inside it because icons have transparent borders.
  EXPECT_GE(ink.left, 96 - 32);
  EXPECT_LE(ink.right, 95);
  EXPECT_GE(ink.top, 3);
  EXPECT_LE(ink.bottom, 3 + 31);

  set(view, "file", rt::makeStr(rt::InternUtf8(interpreter, folder.path() + "/none.png")));
  paint(view);
  EXPECT_TRUE(inkBounds(canvas).empty());

  // This makes GetFileInfo known to scripts, so it has to come before the first script that calls
  // it. Those scripts store their result in "probe", which then no longer names the view.
  lib::system::registerFileIcons(interpreter);
  run(u"probe = GetFileInfo(" + file("some.png") + u").icon");
  const rt::Value icon = rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "probe")));
  ASSERT_TRUE(icon.isNum());
  EXPECT_EQ(icon.num, plat::fileTypeIconIndex(folder.path() + "/some.png"));
  run(u"probe = GetFileInfo(" + file("none.png") + u")");
  // A missing file gives null as the whole result and not a table with an icon of -1.
  EXPECT_TRUE(rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "probe"))).isNull());
}

}  // namespace
}  // namespace orv::views::test
