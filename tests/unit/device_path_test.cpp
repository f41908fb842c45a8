// The mapping between device paths and host paths.
#include "platform/fs/device_path.h"

#include <gtest/gtest.h>

#include "tests/unit/scratch_folder.h"
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orv::plat {
namespace {

// A scratch folder used as the device root, holding `My Documents/Notes.TXT`
// and `Ärger/Datei`.
class DevicePathTest : public testing::Test {
 protected:
  orv::test::ScratchFolder scratch_{"device"};
  void SetUp() override {
    root_ = scratch_.path();
    ASSERT_FALSE(root_.empty());
    std::filesystem::create_directories(root_ + "/My Documents");
    std::ofstream(root_ + "/My Documents/Notes.TXT") << "x";
    std::filesystem::create_directories(root_ + "/\xC3\x84rger");
    std::ofstream(root_ + "/\xC3\x84rger/Datei") << "x";
    setDeviceRoot(root_);
  }
  void TearDown() override {
    setDeviceRoot("/");
  }
  std::string root_;
};

TEST_F(DevicePathTest, AbsolutePathsLieUnderTheRoot) {
  struct Case {
    const char* device;
    std::string host;
  };
  const Case cases[] = {
      {"\\My Documents\\Notes.TXT", "/My Documents/Notes.TXT"},
      {"/My Documents/Notes.TXT", "/My Documents/Notes.TXT"},
      {"\\my documents\\notes.txt", "/My Documents/Notes.TXT"},        // matched without regard to case
      {"\\\xC3\xA4RGER\\datei", "/\xC3\x84rger/Datei"},                // non-ASCII letters fold too
      {"\\my documents\\New File.txt", "/My Documents/New File.txt"},  // a missing leaf keeps its name
      {"\\missing\\notes.txt", "/missing/notes.txt"},  // nothing below a missing folder matches
      {"\\..\\..\\My Documents", "/My Documents"},     // `\..` at the root stays at the root
      {"\\My Documents\\.\\..\\\xC3\x84rger", "/\xC3\x84rger"},
      {"\\\\My Documents\\\\", "/My Documents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(toHostPath(c.device), root_ + c.host);
  }
  EXPECT_EQ(toHostPath("\\"), root_);
}

TEST_F(DevicePathTest, RelativePathsFollowTheCurrentDirectory) {
  const auto previous = std::filesystem::current_path();
  ASSERT_EQ(chdir((root_ + "/My Documents").c_str()), 0);
  EXPECT_EQ(toHostPath("notes.txt"), "Notes.TXT");
  EXPECT_EQ(toHostPath("..\\\xC3\xA4rger\\DATEI"), "../\xC3\x84rger/Datei");
  std::filesystem::current_path(previous);
}

TEST_F(DevicePathTest, HostPathsTurnIntoDeviceForm) {
  EXPECT_EQ(toDevicePath(root_ + "/My Documents/Notes.TXT"), "\\My Documents\\Notes.TXT");
  EXPECT_EQ(toDevicePath(root_), "\\");
  std::string sibling = root_ + "x/file";  // beside the root, not under it: kept as the host path
  const std::string siblingHost = sibling;
  std::replace(sibling.begin(), sibling.end(), '/', '\\');
  EXPECT_EQ(toDevicePath(siblingHost), sibling);
  EXPECT_EQ(toDevicePath("/usr/bin"), "\\usr\\bin");
  EXPECT_EQ(toDevicePath("dir/file"), "dir\\file");
}

TEST(DevicePath, TheHostRootIsTheDefault) {
  EXPECT_EQ(toHostPath("\\tmp"), "/tmp");
  EXPECT_EQ(toHostPath("\\TMP"), "/tmp");
  EXPECT_EQ(toDevicePath("/tmp/a"), "\\tmp\\a");
}

}  // namespace
}  // namespace orv::plat
