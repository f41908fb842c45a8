// Programs and the shell: RunApp, ShellExecute, IBrowserPath, IBrowser and InstalledApplications.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "lib/system/system_library.h"
#include "platform/fs/device_path.h"
#include "platform/process/command_line.h"
#include "platform/process/spawn.h"
#include "platform/registry/registry.h"
#include "platform/text/utf.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::system {
namespace {

using rt::ArgsGiven;
using rt::ArgText;
using rt::CheckArgs;

constexpr size_t kAppNameLimit = 300;  // characters of one installed application's name

bool exists(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0;
}

// The host file of a device path. A path outside the device root comes back to
// scripts as its host path written with `\` (see toDevicePath); when the path
// names nothing under the root, that host path is taken, so the program's own
// folder and the browser found on the host stay usable.
std::string resolveHostPath(std::string_view devicePath) {
  std::string hostPath = plat::toHostPath(devicePath);
  if (exists(hostPath) || devicePath.empty() || (devicePath.front() != '\\' && devicePath.front() != '/')) {
    return hostPath;
  }
  std::string outside(devicePath);
  std::replace(outside.begin(), outside.end(), '\\', '/');
  return exists(outside) ? outside : hostPath;
}

// A scheme of two or more characters and a colon, as in "http:" or "mailto:".
bool isUrl(std::string_view target) {
  const size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(target[0]))) {
    return false;
  }
  for (const char c : target.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The device-form program started with a command line split into arguments.
bool run(std::string_view program, std::string_view commandLine) {
  return plat::startProgram(resolveHostPath(program), plat::splitCommandLine(commandLine));
}

std::string optionalText(Interpreter& interpreter, int index) {
  return ArgsGiven(interpreter) >= index ? ArgText(interpreter, index)->utf8() : std::string();
}

int RunApp(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 2)) return 0;
  const std::string program = ArgText(interpreter, 1)->utf8();
  const std::string arguments = optionalText(interpreter, 2);
  return rt::PushValue(interpreter, rt::makeBool(run(program, arguments)));
}

// URLs go to the desktop's handler as they are; files only when they exist, by
// their absolute host path (which never reads as an option of the handler).
int ShellExecute(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 2)) return 0;
  const std::string target = ArgText(interpreter, 1)->utf8();
  (void)optionalText(interpreter, 2);  // accepted and converted; nothing of it reaches the shell
  bool opened = false;
  if (isUrl(target)) {
    opened = plat::openWithDesktop(target);
  } else if (const std::string hostPath = resolveHostPath(target); !target.empty() && exists(hostPath)) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(hostPath, error);
    opened = !error && plat::openWithDesktop(absolute.string());
  }
  return rt::PushValue(interpreter, rt::makeBool(opened));
}

int IBrowserPath(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  return rt::PushString(interpreter, plat::utf8ToUtf16(plat::browserPath()));
}

int IBrowser(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 1)) return 0;
  const std::string arguments = optionalText(interpreter, 1);
  const std::string browser = plat::browserPath();
  return rt::PushValue(interpreter, rt::makeBool(!browser.empty() && run(browser, arguments)));
}

int InstalledApplications(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  rt::ScriptTable* names = rt::CreateTable(interpreter);
  const rt::Value result = rt::makeTable(names);
  for (const std::string& name : plat::registrySubkeys("HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps")) {
    const std::u16string text = plat::utf8ToUtf16(name);
    rt::TableAppend(names,
                    rt::makeStr(rt::Intern(interpreter, std::u16string_view(text).substr(0, kAppNameLimit))));
  }
  return rt::PushValue(interpreter, result);
}

}  // namespace

void registerShell(Interpreter& interpreter) {
  static constexpr rt::NativeEntry kFunctions[] = {
      {"RunApp", RunApp},
      {"ShellExecute", ShellExecute},
      {"IBrowserPath", IBrowserPath},
      {"IBrowser", IBrowser},
      {"InstalledApplications", InstalledApplications},
  };
  rt::RegisterFunctions(interpreter, kFunctions);
}

}  // namespace orv::lib::system
