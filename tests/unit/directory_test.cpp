// Directory listings: the wildcard rules and the order of the entries.
#include "platform/fs/directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fs/device_path.h"
#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

// Mask and name pairs go straight to matchesMask, while the fixture's tests run listDirectory over
// a small real folder tree. SetUp builds that tree and makes it the device root, against which the
// listed paths are resolved; TearDown puts "/" back so that later tests don't inherit a scratch
// folder. The names helper reduces a listing to its names in the order returned, so the tests can
// compare order and content together.
TEST(WildcardTest, MatchesLikeTheHandheld) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  // The long run of a's holds no b, so a matcher that retries each star against all the others
  // goes through very many splits before it can say no.
  const Case cases[] = {
      {"*.*", "readme", true},  // `*.*` takes names without a period too
      {"*.*", "a.b.c", true},
      {"*.*", ".hidden", true},
      {"a*.*", "abc", true},
      {"b*.*", "abc", false},
      {"*.txt", "Notes.TXT", true},  // letters compare without regard to case
      {"*.TXT", "notes.txt", true},
      {"\xC3\xA4*", "\xC3\x84rger", true},  // non-ASCII letters fold too
      {"*.txt", "notes.txt.bak", false},
      {"*.txt", "txt", false},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},  // `?` is exactly one character
      {"?.txt", ".txt", false},
      {"x?", "x", false},
      {"a*b", "ab", true},  // `*` may be empty
      {"a*b", "axxb", true},
      {"a*b", "abc", false},
      {"*x", "abxcx", true},  // a later match after a failed one
      {"*a*a*a", "aaaa", true},
      {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"*", "", true},
      {"", "x", false},
      {"abc", "abc", true},
      {"abc", "abcd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " ~ " + c.name);
    EXPECT_EQ(matchesMask(c.mask, c.name), c.matches);
  }
}

// A device root holding files and folders whose names differ only in case.
class DirectoryTest : public testing::Test {
 protected:
  orv::test::ScratchFolder scratch_{"directory"};
  void SetUp() override {
    root_ = scratch_.path();
    // With an empty root the paths below would begin at the host's own "/".
    ASSERT_FALSE(root_.empty());
    for (const char* name : {"b.txt", "a.TXT", "A.txt", "readme", "C.dat"})
      std::ofstream(root_ + "/" + name) << "x";
    std::filesystem::create_directories(root_ + "/Folder.txt/inner");
    // The link leads back to a folder above it, so following links downwards would never end.
    std::filesystem::create_directory_symlink(root_ + "/Folder.txt", root_ + "/Folder.txt/inner/loop");
    setDeviceRoot(root_);
  }
  void TearDown() override { setDeviceRoot("/"); }

  static std::vector<std::string> names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> result;
    for (const DirectoryEntry& entry : entries) result.push_back(entry.name);
    return result;
  }
  std::string root_;
};

TEST_F(DirectoryTest, ListsMatchesByNameIgnoringCaseThenExactly) {
  // Ignoring case puts C.dat after b.txt. A.txt and a.TXT tie that way, and the exact comparison
  // then places the capital A first.
  EXPECT_EQ(names(listDirectory("\\", "*.*")),
            (std::vector<std::string>{"A.txt", "a.TXT", "b.txt", "C.dat", "Folder.txt", "readme"}));
  EXPECT_EQ(names(listDirectory("\\", "*.txt")),
            (std::vector<std::string>{"A.txt", "a.TXT", "b.txt", "Folder.txt"}));
  // The folder is found despite its case, and the listing stays one level deep: loop, inside
  // inner, does not appear.
  EXPECT_EQ(names(listDirectory("\\FOLDER.TXT\\", "*")), (std::vector<std::string>{"inner"}));
  EXPECT_TRUE(listDirectory("\\", "*.zip").empty());
  EXPECT_TRUE(listDirectory("\\missing\\", "*.*").empty());
  EXPECT_TRUE(listDirectory("\\b.txt\\", "*.*").empty());  // a file is no folder
}

TEST_F(DirectoryTest, TellsFoldersAndLinksApart) {
  const auto root = listDirectory("\\", "?older.txt");
  ASSERT_EQ(root.size(), 1u);
  EXPECT_TRUE(root[0].isDirectory);
  EXPECT_FALSE(root[0].isLink);
  EXPECT_FALSE(listDirectory("\\", "readme")[0].isDirectory);

  const auto inner = listDirectory("\\Folder.txt\\inner", "*.*");
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].name, "loop");
  // A link to a folder sets both flags, so code that must not follow links has to look at isLink
  // as well.
  EXPECT_TRUE(inner[0].isDirectory);
  EXPECT_TRUE(inner[0].isLink);
}

}  // namespace
}  // namespace orv::plat
