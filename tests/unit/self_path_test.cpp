// The program's own path and the 260-character rule for names beside it.
#include "platform/process/self_path.h"

#include <gtest/gtest.h>

namespace orv::plat {
namespace {

TEST(SelfPath, ExecutablePathIsInDeviceForm) {
  const std::string path = executablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '\\');
  EXPECT_EQ(path.find('/'), std::string::npos);
  EXPECT_EQ(ExeRelativePath("default.ovc"), path.substr(0, path.rfind('\\') + 1) + "default.ovc");
}

TEST(SelfPath, NamesAreAppendedOnlyBelow260Characters) {
  const auto exeIn = [](size_t folderLength) {  // a folder of that length, ending in `\`
    return "\\" + std::string(folderLength - 2, 'd') + "\\orvane";
  };
  struct Case {
    size_t folderLength;
    bool appended;
  };
  const Case cases[] = {{248, true}, {249, false}, {250, false}};  // 248 + 11 = 259 is the last that fits
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderLength);
    const std::string exe = exeIn(c.folderLength);
    const std::string folder = exe.substr(0, c.folderLength);
    EXPECT_EQ(exeRelativePathFor(exe, "default.ovc"), c.appended ? folder + "default.ovc" : folder);
  }
  EXPECT_EQ(exeRelativePathFor("orvane", "default.ovc"), "default.ovc");  // no `\`: empty folder
  // Characters, not bytes: 124 two-byte letters make a 250-byte but 126-character folder.
  std::string wide = "\\";
  for (int i = 0; i < 124; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(exeRelativePathFor(wide + "\\orvane", "default.ovc"), wide + "\\default.ovc");
}

}  // namespace
}  // namespace orv::plat
