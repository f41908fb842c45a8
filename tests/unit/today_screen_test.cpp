// The Today screen's text colour from the registry file: "R,G,B", else black.
#include "platform/controls/today_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/registry/registry.h"
#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

TEST(TodayScreen, TextColourComesFromTheRegistryOrIsBlack) {
  test::ScratchFolder folder{"today"};
  const std::string file = folder.path() + "/registry.txt";
  struct Case {
    const char* line;
    Color expected;
  };
  // The key path is matched without regard to case, and blanks around the numbers are allowed. A
  // part above 255, a negative part, too few or too many parts, a word, or a different value name
  // each give black.
  const Case cases[] = {
      {"HKEY_CURRENT_USER\\Software\\Orvane\\Today\\TextColor = 255,255,255", {255, 255, 255}},
      {"hkey_current_user\\software\\orvane\\today\\textcolor = 10, 20 ,30", {10, 20, 30}},
      {"HKEY_CURRENT_USER\\Software\\Orvane\\Today\\TextColor = 256,0,0", kBlack},
      {"HKEY_CURRENT_USER\\Software\\Orvane\\Today\\TextColor = 1,2", kBlack},
      {"HKEY_CURRENT_USER\\Software\\Orvane\\Today\\TextColor = 1,2,3,4", kBlack},
      {"HKEY_CURRENT_USER\\Software\\Orvane\\Today\\TextColor = -1,2,3", kBlack},
      {"HKEY_CURRENT_USER\\Software\\Orvane\\Today\\TextColor = red", kBlack},
      {"HKEY_CURRENT_USER\\Software\\Orvane\\Today\\Other = 1,2,3", kBlack},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << c.line << "\n";
    // The temporary stream above is destroyed at the end of its statement, so the line is on disk
    // before the registry is pointed at the file.
    setRegistryFile(file);
    EXPECT_EQ(TodayScreen::registryTextColor(), c.expected) << c.line;
  }
  // The registry file is shared by the whole process, so it is left on a name that was not written
  // here and the last case does not leak into other tests.
  setRegistryFile(folder.path() + "/none.txt");
}

}  // namespace
}  // namespace orv::plat
