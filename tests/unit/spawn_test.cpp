// Starting programs: the arguments arrive as given, no descriptor beyond 0–2 leaks, children are reaped.
#include "platform/process/spawn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits (up to ten seconds) until `done` holds; the started programs run on their own.
template <typename Condition>
bool eventually(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The children of this process that still exist, zombies included.
std::string children() {
  std::string all;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    all += readFile(task.path() / "children");
  }
  return all;
}

TEST(Spawn, ProgramGetsItsArgumentsAndOnlyTheStandardDescriptors) {
  test::ScratchFolder folder("spawn");
  const std::string out = folder.path() + "/out";
  const int leaked = open("/dev/null", O_RDONLY);  // no O_CLOEXEC: an inheritable descriptor
  ASSERT_GE(leaked, 3);
  // The shell itself opens nothing before the test, so what /proc shows of it is what it inherited.
  const std::string script =
      "for fd in \"$2\" 0; do if [ -e /proc/$$/fd/$fd ]; then echo open; else echo closed; fi; done > "
      "\"$1.part\";"
      "printf '%s|' \"$@\" >> \"$1.part\"; mv \"$1.part\" \"$1\"";
  const std::string number = std::to_string(leaked);
  const bool started = startProgram("/bin/sh", {"-c", script, "sh", out, number, "two words", ""});
  close(leaked);
  ASSERT_TRUE(started);
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(out); }));
  EXPECT_EQ(readFile(out), "closed\nopen\n" + out + "|" + number + "|two words||");
  EXPECT_TRUE(eventually([] { return children().find_first_not_of(" \n") == std::string::npos; }))
      << "unreaped children: " << children();
}

TEST(Spawn, OnlyExecutableFilesStart) {
  test::ScratchFolder folder("spawn");
  const std::string plain = folder.path() + "/plain";
  std::ofstream(plain) << "#!/bin/sh\n";
  for (const std::string& path : {plain, folder.path(), folder.path() + "/missing", std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(isExecutableFile(path));
    EXPECT_FALSE(startProgram(path, {}));
  }
  EXPECT_TRUE(isExecutableFile("/bin/sh"));
}

TEST(Spawn, FindOnPathTakesTheFirstExecutableInAnAbsoluteFolder) {
  test::ScratchFolder folder("spawn");
  const std::string first = folder.path() + "/first", second = folder.path() + "/second";
  std::filesystem::create_directory(first);
  std::filesystem::create_directory(second);
  std::ofstream(first + "/tool") << "not executable\n";
  std::ofstream(second + "/tool") << "#!/bin/sh\n";
  std::filesystem::permissions(second + "/tool", std::filesystem::perms::owner_all);
  const std::string saved = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", ("relative::" + first + ":" + second + "/").c_str(), 1);
  EXPECT_EQ(findOnPath("tool"), second + "/tool");
  EXPECT_EQ(findOnPath("absent-tool"), std::nullopt);
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace orv::plat
