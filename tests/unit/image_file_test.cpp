// Image files: every format decodes with its pixels and alpha, unreadable or unsafe files give none, file
// type icons.
#include "platform/imaging/image_file.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fs/file.h"
#include "platform/gfx/device_context.h"
#include "platform/imaging/file_icon.h"
#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

// Red over blue, 2 × 1, written by hand: gdk-pixbuf has no GIF writer.
constexpr unsigned char kGif[] = {'G', 'I',  'F', '8', '9', 'a', 2,    0,    1,    0, 0x80, 0,
                                  0,   0xff, 0,   0,   0,   0,   0xff, 0x2c, 0,    0, 0,    0,
                                  2,   0,    1,   0,   0,   2,   2,    0x44, 0x0a, 0, 0x3b};

// Each channel must lie within the tolerance by itself, the limit included, and 0 asks for an
// exact match. Alpha is not compared, so the tests check it separately.
bool near(Color a, Color b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

class ImageFileTest : public testing::Test {
 protected:
  // With an empty folder path, path("a.png") would be "/a.png" and the tests would write to the
  // root directory. A fatal failure in SetUp keeps the test body from running.
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

  std::string path(const std::string& name) const { return scratch_.path() + "/" + name; }
  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    // Stream buffer iterators take the bytes as they are; formatted reading would skip those that
    // look like white space and damage the image data.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // 16 × 8: the left half red, the right half blue; with alpha, row 6 is half
  // transparent and row 7 fully transparent.
  void saveFixture(const std::string& name, const char* type, bool alpha) const {
    // gdk-pixbuf does not clear the memory of a new pixbuf, so the loop below has to set each
    // channel of each pixel.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, 16, 8);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // Rows may be padded, so a pixel's address is worked out from the stride and not from 16 times
    // the number of channels.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        guchar* p = pixels + y * stride + x * channels;
        p[0] = x < 8 ? 255 : 0;
        p[1] = 0;
        p[2] = x < 8 ? 0 : 255;
        if (alpha) p[3] = y == 7 ? 0 : y == 6 ? 128 : 255;
      }
    }
    GError* error = nullptr;
    // gdk-pixbuf sets the error only when saving fails, and gtest evaluates the streamed message
    // only then, so the null pointer is not read after a success. A failure here returns from this
    // helper only, not from the test that called it.
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path(name).c_str(), type, &error, nullptr)) << error->message;
    g_object_unref(pixbuf);
  }

  orv::test::ScratchFolder scratch_{"image"};
};

TEST_F(ImageFileTest, EveryFormatDecodesItsPixelsAndAlpha) {
  struct Case {
    const char* name;
    const char* type;
    bool alpha;
    int tolerance;
  };
  // JPEG is lossy, so its colours may be off by up to 40 in each channel; the other formats must
  // give back the exact values.
  const Case cases[] = {
      {"a.png", "png", true, 0},
      {"a.ico", "ico", true, 0},
      {"a.bmp", "bmp", false, 0},
      {"a.jpg", "jpeg", false, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveFixture(c.name, c.type, c.alpha);
    const std::optional<Bitmap> image = loadImageFile(path(c.name));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{16, 8}));
    // Columns 3 and 12 lie well inside the halves 0–7 and 8–15, away from the edge where JPEG
    // mixes the two colours.
    EXPECT_TRUE(near(image->pixel(3, 2), kRed, c.tolerance));
    EXPECT_TRUE(near(image->pixel(12, 2), kBlue, c.tolerance));
    EXPECT_EQ(image->alpha(3, 2), 255);
    if (!c.alpha) continue;
    EXPECT_EQ(image->alpha(3, 7), 0);
    EXPECT_NEAR(image->alpha(3, 6), 128, 1);
    // At alpha 128 a premultiplied blue of 255 is stored as about 128. Reading has to divide by
    // the alpha again, or the value would miss the tolerance of 2 by far.
    EXPECT_TRUE(near(image->pixel(12, 6), kBlue, 2));  // un-premultiplied on reading
  }

  // The length is passed explicitly because the data has zero bytes, at the first of which a view
  // made from the pointer alone would end.
  write("a.gif", {reinterpret_cast<const char*>(kGif), sizeof kGif});
  const std::optional<Bitmap> gif = loadImageFile(path("a.gif"));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->size(), (Size{2, 1}));
  EXPECT_EQ(gif->pixel(0, 0), kRed);
  EXPECT_EQ(gif->pixel(1, 0), kBlue);
}

TEST_F(ImageFileTest, SavedBitmapsReadBackAndDevicePathsResolve) {
  Bitmap bitmap(5, 4);
  // Rectangles include their last row and column, so this fills columns 1–3 and rows 1–2. The
  // pixels around them keep the white that a new bitmap starts with.
  DeviceContext(bitmap).fillRect({1, 1, 3, 2}, kRed);
  ASSERT_TRUE(bitmap.savePng(path("Saved.PNG")));
  // Saving does not create a missing folder; it reports the failure in its result.
  EXPECT_FALSE(bitmap.savePng(path("missing-folder/x.png")));
  // Backslashes and another letter case, as scripts write them.
  std::string devicePath = path("saved.png");
  // The leading slash is replaced too, so the loader has to resolve the path as a whole and not
  // just the file name.
  std::replace(devicePath.begin(), devicePath.end(), '/', '\\');
  const std::optional<Bitmap> image = loadImageFile(devicePath);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (Size{5, 4}));
  EXPECT_EQ(image->pixel(1, 1), kRed);
  EXPECT_EQ(image->pixel(0, 0), kWhite);
  EXPECT_EQ(image->pixel(4, 3), kWhite);
}

TEST_F(ImageFileTest, UnreadableCorruptAndForeignFilesGiveNone) {
  saveFixture("good.png", "png", false);
  const std::string png = read("good.png");
  write("empty.png", "");
  // The first eight bytes are the PNG signature, so this file is recognised as a PNG and fails
  // only in the decoder. The truncated file below has a valid start as well, and must not come
  // back as a partly filled image.
  write("garbage.png", png.substr(0, 8) + std::string(200, 'x'));
  write("truncated.png", png.substr(0, png.size() / 2));
  write("text.png", "just some text\n");
  write("image.ppm", "P3\n1 1\n255\n255 0 0\n");  // a format gdk-pixbuf reads but we do not accept
  std::filesystem::create_directory(path("folder.png"));
  for (const char* name :
       {"missing.png", "empty.png", "garbage.png", "truncated.png", "text.png", "image.ppm", "folder.png"}) {
    EXPECT_FALSE(loadImageFile(path(name))) << name;
  }
  // The file that the damaged copies were cut from still loads, so their failures come from the
  // damage.
  EXPECT_TRUE(loadImageFile(path("good.png")));
}

TEST_F(ImageFileTest, AFileOpenedWithoutSharingCannotBeLoaded) {
  saveFixture("locked.png", "png", false);
  File file = File::open(path("locked.png"), Access::Read, Share::None, Disposition::OpenExisting);
  ASSERT_TRUE(file.valid());
  // Loading keeps to the sharing mode of a file that this same process holds open. The failure is
  // not remembered: after close() the same path loads.
  EXPECT_FALSE(loadImageFile(path("locked.png")));
  file.close();
  EXPECT_TRUE(loadImageFile(path("locked.png")));
}

TEST_F(ImageFileTest, OversizedImagesAreRefused) {
  // One-bit surfaces keep these cheap to write; decoding the wide one fully would be allowed by the format.
  const auto savePng = [this](const std::string& name, int width, int height) {
    // At one bit a pixel the 8200 × 8200 surface takes about 8.4 MB; at four bytes a pixel it
    // would take about 269 MB.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
    ASSERT_EQ(cairo_surface_write_to_png(surface, path(name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
  };
  // The limit on a side lets 16384 pass and refuses 16385. The third image stays below it on both
  // sides but has 67,240,000 pixels, so it is the total number of pixels that rules it out.
  savePng("widest.png", 16384, 1);
  savePng("too-wide.png", 16385, 1);
  savePng("too-many.png", 8200, 8200);
  EXPECT_TRUE(loadImageFile(path("widest.png")));
  EXPECT_FALSE(loadImageFile(path("too-wide.png")));
  EXPECT_FALSE(loadImageFile(path("too-many.png")));
}

TEST_F(ImageFileTest, FileTypeIconsAreListedOncePerIcon) {
  write("notes.txt", "hello");
  write("other.txt", "again");
  write("unknown.zz9", "?");
  std::filesystem::create_directory(path("folder"));

  const int text = fileTypeIconIndex(path("notes.txt"));
  EXPECT_GE(text, 0);
  EXPECT_EQ(fileTypeIconIndex(path("other.txt")), text);
  EXPECT_NE(fileTypeIconIndex(path("folder")), text);
  // The icon for .txt is already listed by now, so -1 shows that the file itself must exist and
  // that its extension is not enough.
  EXPECT_EQ(fileTypeIconIndex(path("missing.txt")), -1);
  EXPECT_EQ(fileTypeIconIndex(""), -1);
  EXPECT_EQ(iconByIndex(-1), nullptr);
  EXPECT_EQ(iconByIndex(1000), nullptr);

  for (const char* name : {"notes.txt", "folder", "unknown.zz9"}) {
    SCOPED_TRACE(name);
    const std::optional<Bitmap> icon = fileTypeIcon(path(name), 24);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), (Size{24, 24}));
    EXPECT_EQ(icon->alpha(0, 0), 0);  // icons are transparent around their picture
    // The index and the direct call must lead to the same picture at the same size. An index of -1
    // would give a null pointer here, which the assertion catches. The test does not free the
    // listed bitmap.
    const Bitmap* listed = iconByIndex(fileTypeIconIndex(path(name)), 24);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->pixel(12, 12), icon->pixel(12, 12));
    EXPECT_EQ(listed->alpha(12, 12), icon->alpha(12, 12));
  }
  EXPECT_FALSE(fileTypeIcon(path("missing.txt"), 24));
}

TEST(FileIconTest, ThePlainDocumentIsAWhitePageWithAGreyOutline) {
  // Index 0 can be used without looking up a file first.
  const Bitmap* page = iconByIndex(0, 32);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->size(), (Size{32, 32}));
  EXPECT_EQ(page->pixel(12, 20), kWhite);
  EXPECT_EQ(page->alpha(12, 20), 255);
  EXPECT_EQ(page->alpha(1, 16), 0);
  const Color edge = page->pixel(6, 20);  // the left edge of the page
  // The outline fills column 6 with full alpha, while column 1 lies outside the page and is
  // transparent.
  EXPECT_EQ(page->alpha(6, 20), 255);
  EXPECT_TRUE(near(edge, Color{128, 128, 128}, 2));
}

}  // namespace
}  // namespace orv::plat
