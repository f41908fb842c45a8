// Picture operations on gdk-pixbuf: decoding limits, crops, turns, scaling, levels, grey and JPEG.
#include "platform/imaging/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fs/replace_file.h"
#include "platform/gfx/device_context.h"
#include "platform/imaging/image_file.h"
#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

// Checks picture decoding and editing by reading back single pixels, and then the file replacement
// helper. Most picture tests start from a bitmap that is drawn, saved as PNG in a scratch folder
// and decoded again, so loading is exercised along the way. The four colours mark the quadrants,
// which makes it visible where a crop, turn or resize moved each part.
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kYellow{255, 255, 0};

// A picture decoded from a PNG whose quadrants are red, green (top), blue, yellow (bottom).
Picture quadrants(int width, int height) {
  Bitmap bitmap(width, height);
  DeviceContext dc(bitmap);
  // Rectangles include their right and bottom edges, hence the -1. For a 4 by 2 picture red covers
  // columns 0 to 1 of row 0, and green starts at column 2.
  dc.fillRect({0, 0, width / 2 - 1, height / 2 - 1}, kRed);
  dc.fillRect({width / 2, 0, width - 1, height / 2 - 1}, kGreen);
  dc.fillRect({0, height / 2, width / 2 - 1, height - 1}, kBlue);
  dc.fillRect({width / 2, height / 2, width - 1, height - 1}, kYellow);
  orv::test::ScratchFolder folder("picture");
  const std::string path = folder.path() + "/q.png";
  EXPECT_TRUE(bitmap.savePng(path));
  std::optional<Picture> picture = loadPictureFile(path);
  EXPECT_TRUE(picture.has_value());
  // EXPECT_TRUE records a failure but does not stop the function, so an empty result needs a value
  // to return here.
  return picture ? std::move(*picture) : Picture(nullptr);
}

TEST(PictureTest, DecodingRefusesPicturesBeyondTheLimitsAndDataOfNoKnownKind) {
  orv::test::ScratchFolder folder("picture-limits");
  const std::string wide = folder.path() + "/wide.png", widest = folder.path() + "/widest.png";
  ASSERT_TRUE(Bitmap(kMaxPictureSide, 1).savePng(wide));
  ASSERT_TRUE(Bitmap(kMaxPictureSide + 1, 1).savePng(widest));
  EXPECT_EQ(loadPictureFile(wide)->size(), (Size{kMaxPictureSide, 1}));
  EXPECT_FALSE(loadPictureFile(widest));
  EXPECT_FALSE(loadImageFile(widest));
  EXPECT_FALSE(loadPictureFile(folder.path() + "/missing.png"));
  const uint8_t text[] = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(decodePicture(text));
  EXPECT_FALSE(decodePicture({}));
  // 8193 × 8193 is 67,125,249 pixels, while 8192 × 8192 is 67,108,864 and still passes, so a side
  // check alone is not enough.
  EXPECT_FALSE(pictureSizeAllowed(8193, 8193));  // within the side limit, beyond the pixel count
  EXPECT_TRUE(pictureSizeAllowed(8192, 8192));
}

TEST(PictureTest, CropsAndQuarterTurnsMovePixelsExactly) {
  const Picture picture = quadrants(4, 2);
  // Columns 1 and 2 straddle the middle of the 4 by 2 source, so the 2 by 2 crop holds one pixel
  // of each colour.
  const Picture crop = picture.cropped(1, 0, 2, 2);
  EXPECT_EQ(crop.size(), (Size{2, 2}));
  EXPECT_EQ(crop.pixel(0, 0), kRed);
  EXPECT_EQ(crop.pixel(1, 0), kGreen);
  EXPECT_EQ(crop.pixel(0, 1), kBlue);
  EXPECT_EQ(crop.pixel(1, 1), kYellow);

  const Picture clockwise = picture.rotated(QuarterTurns::Clockwise);  // the left column becomes the top row
  EXPECT_EQ(clockwise.size(), (Size{2, 4}));
  // The source rows are red red green green and blue blue yellow yellow. Read from bottom to top,
  // the left column is blue, red, which is the new top row.
  EXPECT_EQ(clockwise.pixel(0, 0), kBlue);
  EXPECT_EQ(clockwise.pixel(1, 0), kRed);
  EXPECT_EQ(clockwise.pixel(1, 3), kGreen);
  const Picture counter = picture.rotated(QuarterTurns::CounterClockwise);
  // Here the right column, read from top to bottom as green, yellow, becomes the top row.
  EXPECT_EQ(counter.pixel(0, 0), kGreen);
  EXPECT_EQ(counter.pixel(1, 0), kYellow);
  EXPECT_EQ(counter.pixel(0, 3), kRed);
  const Picture half = picture.rotated(QuarterTurns::HalfTurn);
  EXPECT_EQ(half.size(), (Size{4, 2}));
  EXPECT_EQ(half.pixel(0, 0), kYellow);
  EXPECT_EQ(half.pixel(3, 1), kRed);
  EXPECT_EQ(picture.pixel(0, 0), kRed);  // the source stays as it was
}

TEST(PictureTest, ResamplingGivesExactlyTheSizeAndKeepsFlatColours) {
  const Picture picture = quadrants(40, 20);
  // The sizes cover shrinking, enlarging, a single pixel and a changed aspect ratio.
  for (Size size : {Size{10, 5}, Size{400, 200}, Size{1, 1}, Size{33, 71}}) {
    EXPECT_EQ(picture.resampled(size.width, size.height).size(), size);
  }
  const Picture larger = picture.resampled(400, 200);
  // At ten times the size this point comes from around (5, 5) of the source, far from a quadrant's
  // edge, so blending between colours cannot reach it.
  EXPECT_EQ(larger.pixel(50, 50), kRed);
  EXPECT_EQ(larger.pixel(350, 150), kYellow);
  const Picture smaller = picture.resampled(8, 4);
  EXPECT_EQ(smaller.pixel(0, 0), kRed);
  EXPECT_EQ(smaller.pixel(7, 3), kYellow);
}

TEST(PictureTest, LevelsGoThroughTheTableAndGreyKeepsBlackAndWhite) {
  Bitmap bitmap(3, 1);
  DeviceContext dc(bitmap);
  dc.fillRect({0, 0, 0, 0}, kBlack);
  // Pixel 2 is left undrawn; the grey check below expects it to be white.
  dc.fillRect({1, 0, 1, 0}, Color{200, 100, 50});
  orv::test::ScratchFolder folder("picture-grey");
  ASSERT_TRUE(bitmap.savePng(folder.path() + "/g.png"));
  const Picture picture = *loadPictureFile(folder.path() + "/g.png");

  std::array<uint8_t, 256> table;
  // The table inverts each channel by itself, so 200, 100, 50 becomes 55, 155, 205.
  for (int v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>(255 - v);
  const Picture inverted = picture.levelled(table);
  EXPECT_EQ(inverted.pixel(0, 0), kWhite);
  EXPECT_EQ(inverted.pixel(1, 0), (Color{55, 155, 205}));

  const Picture grey = picture.greyed();
  EXPECT_EQ(grey.pixel(0, 0), kBlack);
  EXPECT_EQ(grey.pixel(2, 0), kWhite);
  const Color mixed = grey.pixel(1, 0);
  EXPECT_EQ(mixed.red, mixed.green);
  EXPECT_EQ(mixed.green, mixed.blue);
  // The weighted sum is 60 + 59 + 5.5 = 124.5, and the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(mixed.red, 0.30 * 200 + 0.59 * 100 + 0.11 * 50, 1);
}

TEST(PictureTest, JpegDataDecodesBackToThePicture) {
  const Picture picture = quadrants(64, 32);
  const std::optional<std::vector<uint8_t>> jpeg = picture.encodeJpeg(99);
  ASSERT_TRUE(jpeg);
  // A JPEG stream starts with the marker bytes FF D8.
  EXPECT_EQ((*jpeg)[0], 0xff);
  EXPECT_EQ((*jpeg)[1], 0xd8);
  const std::optional<Picture> back = decodePicture(*jpeg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size(), (Size{64, 32}));
  // Each point lies at least eight pixels from a colour boundary, and the tolerance of 4 allows
  // for JPEG being lossy.
  for (auto [x, y, color] : {std::tuple{8, 8, kRed}, {56, 8, kGreen}, {8, 24, kBlue}, {56, 24, kYellow}}) {
    const Color got = back->pixel(x, y);
    EXPECT_NEAR(got.red, color.red, 4);
    EXPECT_NEAR(got.green, color.green, 4);
    EXPECT_NEAR(got.blue, color.blue, 4);
  }
}

TEST(ReplaceFileTest, ReplacesWholeFilesAndLeavesNothingBehindOnFailure) {
  orv::test::ScratchFolder folder("replace");
  const std::string path = folder.path() + "/data.bin";
  // The temporary stream closes at the end of this statement, so the old content is on file before
  // it is replaced.
  std::ofstream(path) << "an older and longer content";
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  const uint8_t bytes[] = {1, 2, 3};
  ASSERT_TRUE(replaceFile(path, bytes));
  // The new content is shorter than the old, so a size of 3 shows that no old tail remains.
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));

  std::filesystem::create_directory(folder.path() + "/folder");
  // The three failing targets are a folder, a file in a folder that does not exist, and a path
  // that treats a regular file as a folder.
  EXPECT_FALSE(replaceFile(folder.path() + "/folder", bytes));
  EXPECT_FALSE(replaceFile(folder.path() + "/missing/data.bin", bytes));
  EXPECT_FALSE(replaceFile(folder.path() + "/data.bin/inside", bytes));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 2);  // data.bin and the folder: no temporary file is left
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
}

}  // namespace
}  // namespace orv::plat
