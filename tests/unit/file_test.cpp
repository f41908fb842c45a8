// Files: dispositions, share modes and whole-file reads.
#include "platform/fs/file.h"

#include <gtest/gtest.h>

#include "tests/unit/scratch_folder.h"
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orv::plat {
namespace {

// Exercises opening, sharing and reading on real files in a scratch folder. SetUp only names the
// path; a test creates the file through putContent or a creating disposition. putContent writes
// with a standard stream and not through File, while content reads through readWholeFile, which a
// File still open without sharing can refuse. Tests therefore close such a File before they check
// the content.
class FileTest : public testing::Test {
 protected:
  orv::test::ScratchFolder scratch_{"file"};
  void SetUp() override {
    folder_ = scratch_.path();
    // A fatal failure in SetUp keeps the test body from running, so no test works on a path
    // without its folder.
    ASSERT_FALSE(folder_.empty());
    path_ = folder_ + "/data.bin";
  }

  // The temporary stream closes at the end of the statement, so the bytes are in the file on
  // return. Earlier content is replaced.
  void putContent(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string content() {
    auto bytes = readWholeFile(path_);
    // The marker keeps a file that cannot be read apart from one that is empty.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
  }
  File openWith(Access access, Share share, Disposition disposition) {
    return File::open(path_, access, share, disposition);
  }

  std::string folder_;
  std::string path_;
};

TEST_F(FileTest, DispositionsOnMissingAndExistingFiles) {
  struct Case {
    Disposition disposition;
    bool opensMissing;
    bool opensExisting;
    const char* contentAfter;  // of an existing file holding "old"
  };
  const Case cases[] = {
      {Disposition::CreateNew, true, false, "old"},     {Disposition::CreateAlways, true, true, ""},
      {Disposition::OpenExisting, false, true, "old"},  {Disposition::OpenAlways, true, true, "old"},
      {Disposition::TruncateExisting, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.disposition));
    // The round before leaves the file behind; each disposition must first meet a missing one.
    std::filesystem::remove(path_);
    // The returned File is a temporary and closes at the end of this statement. Otherwise its
    // Share::None would refuse the next open.
    EXPECT_EQ(openWith(Access::ReadWrite, Share::None, c.disposition).valid(), c.opensMissing);
    EXPECT_EQ(std::filesystem::exists(path_), c.opensMissing);
    // Whether or not the first open created the file, it now exists and holds "old".
    putContent("old");
    EXPECT_EQ(openWith(Access::ReadWrite, Share::None, c.disposition).valid(), c.opensExisting);
    EXPECT_EQ(content(), c.contentAfter);
  }
}

TEST_F(FileTest, ReadsWritesSeeksAndSizes) {
  File file = openWith(Access::ReadWrite, Share::None, Disposition::CreateNew);
  ASSERT_TRUE(file.valid());
  EXPECT_TRUE(file.write("hello world", 11));
  EXPECT_EQ(file.size(), 11);
  ASSERT_TRUE(file.seek(6));
  // The zeroed buffer supplies the terminating null for the comparison below, since only five
  // bytes are read into it.
  char buffer[16] = {};
  EXPECT_EQ(file.read(buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "world");
  EXPECT_EQ(file.read(buffer, sizeof buffer), 0);  // at the end
  // seekEnd moves to the end as well as giving its position, so the next write appends.
  ASSERT_EQ(file.seekEnd(), 11);
  EXPECT_TRUE(file.write("!", 1));
  // content() opens the file again, which this File's Share::None would refuse while it is open.
  file.close();
  EXPECT_FALSE(file.valid());
  // A closed file gives -1, apart from the 0 that means the end.
  EXPECT_EQ(file.read(buffer, 1), -1);
  EXPECT_EQ(content(), "hello world!");
}

TEST_F(FileTest, CreatedFilesFollowTheUmask) {
  // The umask belongs to the whole process, so it is set to a known value and then put back.
  const mode_t previous = umask(022);
  ASSERT_TRUE(openWith(Access::Write, Share::None, Disposition::CreateNew).valid());
  umask(previous);
  struct stat info;
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  // Read and write for everyone, 0666, less the bits of 022 leaves 0644.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FileTest, ShareModesDecideWhetherASecondOpenSucceeds) {
  struct Case {
    Access firstAccess;
    Share firstShare;
    Access secondAccess;
    Share secondShare;
    bool secondOpens;
  };
  // The check runs both ways: each open must share the access the other one has. In the last row
  // the first open shares everything, but it reads and the second shares only writing, so the
  // second is refused.
  const Case cases[] = {
      {Access::Read, Share::None, Access::Read, Share::ReadWrite, false},
      {Access::Read, Share::Read, Access::Read, Share::Read, true},
      {Access::Read, Share::Read, Access::Write, Share::ReadWrite, false},   // first does not share write
      {Access::Read, Share::ReadWrite, Access::Write, Share::Write, false},  // second does not share the read
      {Access::Write, Share::Read, Access::Read, Share::ReadWrite, true},
      {Access::Write, Share::Write, Access::Write, Share::Write, true},
      {Access::ReadWrite, Share::ReadWrite, Access::Read, Share::Write, false},
  };
  putContent("old");
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    // The first File lives until the end of the round, so it holds its share during the second
    // open and has released it before the next row.
    File first = openWith(c.firstAccess, c.firstShare, Disposition::OpenExisting);
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(openWith(c.secondAccess, c.secondShare, Disposition::OpenExisting).valid(), c.secondOpens);
  }
}

TEST_F(FileTest, AClosedOrMovedOpenReleasesItsShare) {
  putContent("old");
  File first = openWith(Access::Read, Share::None, Disposition::OpenExisting);
  ASSERT_TRUE(first.valid());
  // readWholeFile respects share modes too, and gives no value when refused.
  EXPECT_FALSE(readWholeFile(path_).has_value());
  File moved = std::move(first);
  // The share must have moved with the open file. Had the move released it, this open would
  // succeed.
  EXPECT_FALSE(openWith(Access::Read, Share::ReadWrite, Disposition::OpenExisting).valid());
  moved.close();
  // An open that shares nothing succeeds only when no other open is left.
  EXPECT_TRUE(openWith(Access::Read, Share::None, Disposition::OpenExisting).valid());
  EXPECT_EQ(content(), "old");
}

TEST_F(FileTest, ARefusedOpenTruncatesNothing) {
  putContent("keep me");
  File reader = openWith(Access::Read, Share::Read, Disposition::OpenExisting);
  ASSERT_TRUE(reader.valid());
  // Both dispositions would empty the file, so the share check has to come before the truncation.
  EXPECT_FALSE(openWith(Access::Write, Share::ReadWrite, Disposition::CreateAlways).valid());
  EXPECT_FALSE(openWith(Access::Write, Share::ReadWrite, Disposition::TruncateExisting).valid());
  char buffer[8] = {};
  EXPECT_EQ(reader.read(buffer, 7), 7);
  EXPECT_STREQ(buffer, "keep me");
}

TEST_F(FileTest, ReadWholeFile) {
  EXPECT_FALSE(readWholeFile(path_).has_value());
  EXPECT_FALSE(readWholeFile(folder_).has_value());  // a folder is not a file
  putContent("");
  // An empty file gives an empty value, not a missing one.
  EXPECT_EQ(content(), "");
  putContent(std::string(10000, 'z'));
  EXPECT_EQ(content(), std::string(10000, 'z'));
}

TEST_F(FileTest, ReadWholeFileRefusesMoreThanItsLimit) {
  putContent("12345");
  bool tooLarge = false;
  // The limit is inclusive: five bytes pass a limit of 5 and fail a limit of 4.
  EXPECT_EQ(readWholeFile(path_, 5, &tooLarge)->size(), 5u);
  EXPECT_FALSE(readWholeFile(path_, 4, &tooLarge).has_value());
  EXPECT_TRUE(tooLarge);
  // Cleared so that the next check cannot pass on the value left by the previous read.
  tooLarge = false;
  // The device never reports an end, so the read has to stop by counting its bytes.
  EXPECT_FALSE(readWholeHostFile("/dev/zero", 10000, &tooLarge).has_value());  // a device without an end
  EXPECT_TRUE(tooLarge);
  // This device ends at once, which is an empty file and not a failure.
  EXPECT_EQ(readWholeHostFile("/dev/null", 10)->size(), 0u);
}

}  // namespace
}  // namespace orv::plat
