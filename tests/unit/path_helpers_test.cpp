// Path helpers: file names, extensions, folders and joining, at their edges.
#include "lib/path_helpers.h"

#include <gtest/gtest.h>

namespace orv::lib {
namespace {

// Pins what four UTF-16 path helpers return for ordinary, empty and odd input: three cut a path
// into file name, extension and folder, and the fourth joins such parts. A backslash is the
// separator throughout.
TEST(PathHelpersTest, FileNameOf) {
  EXPECT_EQ(FileNameOf(u"\\folder\\name.txt"), u"name.txt");
  EXPECT_EQ(FileNameOf(u"name.txt"), u"name.txt");
  EXPECT_EQ(FileNameOf(u"\\folder\\"), u"");
  EXPECT_EQ(FileNameOf(u"a/b"), u"a/b");  // only a backslash separates
  EXPECT_EQ(FileNameOf(u""), u"");
}

TEST(PathHelpersTest, ExtensionOfSearchesTheWholePath) {
  EXPECT_EQ(ExtensionOf(u"\\docs\\notes.txt"), u".txt");
  EXPECT_EQ(ExtensionOf(u"archive.tar.gz"), u".gz");
  // The last dot of the whole path counts, even inside a folder name, so an extension can contain
  // a backslash.
  EXPECT_EQ(ExtensionOf(u"\\my.folder\\readme"), u".folder\\readme");
  // A path without a dot gives a lone dot, the same as a name that ends in one; an empty path
  // gives an empty string.
  EXPECT_EQ(ExtensionOf(u"\\folder\\readme"), u".");
  EXPECT_EQ(ExtensionOf(u"name."), u".");
  EXPECT_EQ(ExtensionOf(u""), u"");
}

TEST(PathHelpersTest, DirectoryOf) {
  struct Case {
    std::u16string_view path;
    std::u16string_view without;
    std::u16string_view with;
  };
  const Case cases[] = {
      {u"\\a\\b\\c.txt", u"\\a\\b", u"\\a\\b\\"},
      {u"a\\c.txt", u"a", u"a\\"},
      {u"\\c.txt", u"\\", u"\\"},  // only a leading backslash
      {u"c.txt", u"\\", u"\\"},    // a bare name
      {u"", u"\\", u"\\"},
      {u"\\\\c.txt", u"\\", u"\\\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryOf(c.path, WithSeparator::No), c.without) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(DirectoryOf(c.path, WithSeparator::Yes), c.with) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(PathHelpersTest, JoinPath) {
  EXPECT_EQ(JoinPath(u"\\docs", u"notes", u"txt"), u"\\docs\\notes.txt");
  EXPECT_EQ(JoinPath(u"\\docs\\", u"notes", u".txt"), u"\\docs\\notes.txt");
  EXPECT_EQ(JoinPath(u"", u"notes", u"txt"), u"notes.txt");
  // The separator follows the folder even when the name is empty, but a missing extension adds no
  // dot.
  EXPECT_EQ(JoinPath(u"\\docs", u"", {}), u"\\docs\\");
  EXPECT_EQ(JoinPath(u"\\", u"notes"), u"\\notes");
  EXPECT_EQ(JoinPath({}, {}, {}), u"");
}

}  // namespace
}  // namespace orv::lib
