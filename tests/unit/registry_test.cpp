// The registry file: its lines, keys in any case, subkey order, the built-in browser and the browser lookup.
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/fs/device_path.h"
#include "platform/process/spawn.h"
#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

// Runs the registry lookups against small text files written for each test. The fixture's use()
// writes the text into a scratch folder and then names that file as the registry, a setting that
// outlives the test object. TearDown therefore points it at a file that does not exist, so one
// test's entries do not reach the next. The tests then query values, keys and subkeys, and finally
// the browser lookup, which chains two values from the same file.
class Registry : public ::testing::Test {
 protected:
  void use(const std::string& text) {
    const std::string file = folder_.path() + "/registry.txt";
    // Binary mode keeps the line ends exactly as given, and the temporary stream is closed before
    // the file is named as the registry.
    std::ofstream(file, std::ios::binary) << text;
    setRegistryFile(file);
  }
  void TearDown() override { setRegistryFile(folder_.path() + "/none.txt"); }

  test::ScratchFolder folder_{"registry"};
};

TEST_F(Registry, ReadsValuesKeysAndComments) {
  // The text mixes a byte order mark, CR LF and LF line ends, a blank line, an indented comment
  // and blanks around a value; none of these may show up in the results.
  use("\xEF\xBB\xBF# the browser\r\n"
      "HKEY_CLASSES_ROOT\\.html\\@ = htmlfile\r\n"
      "\n"
      "   # indented comment = not a value\n"
      "HKEY_LOCAL_MACHINE\\Software\\Apps\\Brindle Telvox\\InstallDir =  \\Program Files\\Telvox  \n"
      "HKEY_LOCAL_MACHINE\\Software\\Apps\\Empty\\Note =\n"
      "HKEY_LOCAL_MACHINE\\Software\\Apps\\Bare Key\n"
      "HKEY_LOCAL_MACHINE\\Software\\Shell\\Rai\\:APP\\1 = \"\\app.exe\" -x=1 # kept\n"
      "HKEY_LOCAL_MACHINE\\Software\\Shell\\Rai\\:APP\\1 = \"\\later.exe\"\n"
      "NoKeyForThisValue = 1\n");
  // An empty value name and "@" both mean the key's default value.
  EXPECT_EQ(readRegistryValue("hkey_classes_root\\.HTML", ""), "htmlfile");
  EXPECT_EQ(readRegistryValue("HKEY_CLASSES_ROOT\\.html", "@"), "htmlfile");
  EXPECT_EQ(readRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\brindle telvox", "installdir"),
            "\\Program Files\\Telvox");
  // Leading, doubled and trailing backslashes in a key are ignored. A value written with nothing
  // after "=" is present and empty, which differs from the nullopt of a value that is not there.
  EXPECT_EQ(readRegistryValue("\\HKEY_LOCAL_MACHINE\\Software\\\\Apps\\Empty\\", "Note"), "");
  // When the same value is written twice, the later line wins.
  EXPECT_EQ(readRegistryValue("HKEY_LOCAL_MACHINE\\Software\\Shell\\Rai\\:APP", "1"), "\"\\later.exe\"");
  EXPECT_EQ(readRegistryValue("HKEY_LOCAL_MACHINE\\Software\\Apps\\Empty", ""), std::nullopt);
  EXPECT_EQ(readRegistryValue("HKEY_LOCAL_MACHINE\\Software\\Apps\\Missing", "Note"), std::nullopt);
  EXPECT_TRUE(registryKeyExists("HKEY_LOCAL_MACHINE\\Software\\Apps\\Bare Key"));
  // A key exists as soon as a longer path runs through it, without a line of its own.
  EXPECT_TRUE(registryKeyExists("hkey_local_machine\\software"));
  EXPECT_FALSE(registryKeyExists("HKEY_LOCAL_MACHINE\\Software\\Apps\\Missing"));
  EXPECT_FALSE(registryKeyExists(""));
  // A name with no backslash before it belongs to no key and creates none.
  EXPECT_FALSE(registryKeyExists("NoKeyForThisValue"));
}

TEST_F(Registry, SubkeysComeInTheOrderOfFirstMentionAsWritten) {
  use("HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Zeta\\Version = 1\n"
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\alpha\n"
      "HKEY_LOCAL_MACHINE\\software\\apps\\ZETA\\Other = 2\n"
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Mid\\Deeper\\Name = x\n"
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\NotAnApp\n");
  // "Zeta" keeps its first spelling although "ZETA" comes later, and "Mid" counts although only a
  // deeper value mentions it.
  const std::vector<std::string> apps = {"Zeta", "alpha", "Mid"};
  EXPECT_EQ(registrySubkeys("hkey_local_machine\\Software\\APPS"), apps);
  EXPECT_EQ(registrySubkeys("HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Mid"), std::vector<std::string>{"Deeper"});
  EXPECT_TRUE(registrySubkeys("HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\alpha").empty());
  EXPECT_TRUE(registrySubkeys("HKEY_LOCAL_MACHINE\\Nothing").empty());
}

// Memory and time grow with the line's length, not with the square of the key's depth.
TEST_F(Registry, AKeyOfAnyDepthCostsInProportionToItsText) {
  std::string key = "HKEY_LOCAL_MACHINE";
  // The key grows to about 1.5 million characters. Storing the full path at each of the 200,000
  // levels would take more than 100 billion.
  for (int level = 0; level < 200000; ++level) key += "\\k" + std::to_string(level);
  use(key + "\\Value = deep\n");
  EXPECT_EQ(readRegistryValue(key, "value"), "deep");
  EXPECT_EQ(registrySubkeys("HKEY_LOCAL_MACHINE\\k0\\k1"), std::vector<std::string>{"k2"});
  EXPECT_TRUE(registryKeyExists(key.substr(0, key.rfind('\\'))));
}

TEST_F(Registry, MissingFileIsEmptyButForTheBuiltInBrowser) {
  setRegistryFile(folder_.path() + "/absent.txt");
  EXPECT_FALSE(registryKeyExists("HKEY_LOCAL_MACHINE"));
  EXPECT_TRUE(registrySubkeys("HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps").empty());
  // The expected result depends on the machine: the device form of xdg-open if it is on the path,
  // otherwise an empty string.
  const auto handler = findOnPath("xdg-open");
  EXPECT_EQ(browserPath(), handler ? toDevicePath(*handler) : "");
}

TEST_F(Registry, SettingTheFileAgainReadsItAgain) {
  use("HKEY_CURRENT_USER\\Key\\Name = first\n");
  EXPECT_EQ(readRegistryValue("HKEY_CURRENT_USER\\Key", "Name"), "first");
  // The file has the same name as before, so setting it must read it again even when the path is
  // unchanged.
  use("HKEY_CURRENT_USER\\Key\\Name = second\n");
  EXPECT_EQ(readRegistryValue("HKEY_CURRENT_USER\\Key", "Name"), "second");
}

TEST_F(Registry, BrowserPathFollowsTheHtmlClassToItsCommand) {
  struct Case {
    const char* command;  // the default value of the class's command key; null: no such value
    const char* path;
  };
  // The lookup drops the first character and cuts after ".exe". In the fourth case, looking for
  // ".EXE" first would stop at "\A.EXE" instead of reaching "\A.EXE\b.exe".
  const Case cases[] = {
      {"\"\\Windows\\iexplore.exe\" %1", "\\Windows\\iexplore.exe"},
      {"\"\\Windows\\IEXPLORE.EXE\" %1", "\\Windows\\IEXPLORE.EXE"},
      {"\"\\Windows\\Pie.Exe\"", "\\Windows\\Pie.Exe"},
      {"\"\\A.EXE\\b.exe\" %1", "\\A.EXE\\b.exe"},                  // ".exe" is searched before ".EXE"
      {"\\Windows\\iexplore.exe %1", "Windows\\iexplore.exe"},      // the first character goes, quote or not
      {"\"/usr/bin/web browser\" \"%1\"", "/usr/bin/web browser"},  // no ".exe": up to the closing quote
      {"\"\\Programs\\\xC3\xA9.exe\"", "\\Programs\\\xC3\xA9.exe"},
      {"\xC3\xA9\\x.exe", "\\x.exe"},  // a first character of two bytes goes whole
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command ? c.command : "(none)");
    std::string text = "HKEY_CLASSES_ROOT\\.html\\@ = WebPage\n";
    // A null command leaves the line out, while an empty one writes a value with no text; both
    // must give an empty path. The key says "webpage" where the class says "WebPage", so the class
    // is matched in any case.
    if (c.command)
      text += std::string("HKEY_CLASSES_ROOT\\webpage\\shell\\open\\command\\@ = ") + c.command + "\n";
    use(text);
    EXPECT_EQ(browserPath(), c.path);
  }
}

TEST_F(Registry, BrowserPathIsEmptyForMissingEmptyOrTooLongValues) {
  const std::string command = "\"\\b.exe\"";
  const auto withClass = [&](const std::string& fileClass) {
    return "HKEY_CLASSES_ROOT\\.html\\@ = " + fileClass + "\nHKEY_CLASSES_ROOT\\" + fileClass +
           "\\Shell\\Open\\Command\\@ = " + command + "\n";
  };
  // A class name of 100 characters is still followed, and one of 101 gives no browser.
  use(withClass(std::string(100, 'c')));
  EXPECT_EQ(browserPath(), "\\b.exe");
  use(withClass(std::string(101, 'c')));
  EXPECT_EQ(browserPath(), "");
  const std::string longest = "\"\\" + std::string(193, 'p') + ".exe\"";  // 200 characters
  use("HKEY_CLASSES_ROOT\\.html\\@ = c\nHKEY_CLASSES_ROOT\\c\\Shell\\Open\\Command\\@ = " + longest + "\n");
  // The two quotes count towards the 200 characters, so the path between them has 198.
  EXPECT_EQ(browserPath(), longest.substr(1, 198));
  use("HKEY_CLASSES_ROOT\\.html\\@ = c\nHKEY_CLASSES_ROOT\\c\\Shell\\Open\\Command\\@ = " + longest + " \n");
  EXPECT_EQ(browserPath(), longest.substr(1, 198));  // trailing blanks are not part of a value
  // The extra character makes 201, and the whole value is refused although the quoted path has not
  // changed.
  use("HKEY_CLASSES_ROOT\\.html\\@ = c\nHKEY_CLASSES_ROOT\\c\\Shell\\Open\\Command\\@ = " + longest + "x\n");
  EXPECT_EQ(browserPath(), "");
  use("HKEY_CLASSES_ROOT\\.html\\@ =\n");  // an empty class overrides the built-in one
  EXPECT_EQ(browserPath(), "");
}

}  // namespace
}  // namespace orv::plat
