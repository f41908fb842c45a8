// The system library's file group: path parts, directory listings and the program's folders.
#include <string>
#include <string_view>

#include "lib/file_library.h"
#include "lib/path_helpers.h"
#include "lib/system/file_natives.h"
#include "lib/system/system_library.h"
#include "platform/fs/directory.h"
#include "platform/process/self_path.h"
#include "platform/text/utf.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::system {
namespace {

using rt::ArgsGiven;
using rt::ArgText;
using rt::CheckArgs;

// `ext` is searched from the start of the whole path, so a period in a folder
// name counts; the name is cut before its own first period.
int FileName(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 2)) return 0;
  const std::u16string_view path = ArgText(interpreter, 1)->view();
  const std::u16string_view part = ArgsGiven(interpreter) >= 2 ? ArgText(interpreter, 2)->view() : u"name";
  const size_t lastSeparator = path.rfind(u'\\');
  if (part == u"path") {
    return rt::PushString(
        interpreter, lastSeparator == std::u16string_view::npos ? u"" : path.substr(0, lastSeparator + 1));
  }
  if (part == u"ext") {
    const size_t period = path.find(u'.');
    return rt::PushString(interpreter, period == std::u16string_view::npos ? u"" : path.substr(period));
  }
  const std::u16string_view name =
      lastSeparator == std::u16string_view::npos ? path : path.substr(lastSeparator + 1);
  return rt::PushString(interpreter, name.substr(0, name.find(u'.')));
}

struct Pattern {
  std::u16string directory;  // up to and including the last `\`; the root `\` when there is none
  std::string mask;
};

Pattern splitPattern(std::u16string_view pattern) {
  return {DirectoryOf(pattern, WithSeparator::Yes), plat::utf16ToUtf8(FileNameOf(pattern))};
}

void appendText(Interpreter& interpreter, rt::ScriptTable* array, std::u16string_view text) {
  rt::TableAppend(array, rt::makeStr(rt::Intern(interpreter, text)));
}

int ScanDir(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  const Pattern pattern = splitPattern(ArgText(interpreter, 1)->view());
  const auto entries = plat::listDirectory(plat::utf16ToUtf8(pattern.directory), pattern.mask);
  if (entries.empty()) return 0;
  rt::ScriptTable* names = rt::CreateTable(interpreter);
  for (const plat::DirectoryEntry& entry : entries) {
    rt::TableAppend(names, rt::makeStr(rt::InternUtf8(interpreter, entry.name)));
  }
  return rt::PushValue(interpreter, rt::makeTable(names));
}

// Appends the full paths of the files of `directory` that match `mask`, then
// those of each subdirectory in turn, depth first.
void scanDeep(Interpreter& interpreter, rt::ScriptTable* paths, std::u16string_view directory,
              const std::string& mask) {
  const std::string hostDirectory = plat::utf16ToUtf8(directory);
  for (const plat::DirectoryEntry& entry : plat::listDirectory(hostDirectory, mask)) {
    if (!entry.isDirectory)
      appendText(interpreter, paths, JoinPath(directory, plat::utf8ToUtf16(entry.name)));
  }
  for (const plat::DirectoryEntry& entry : plat::listDirectory(hostDirectory, "*.*")) {
    if (entry.isDirectory && !entry.isLink) {
      scanDeep(interpreter, paths, JoinPath(directory, plat::utf8ToUtf16(entry.name)), mask);
    }
  }
}

int ScanDirDeep(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  const Pattern pattern = splitPattern(ArgText(interpreter, 1)->view());
  if (plat::listDirectory(plat::utf16ToUtf8(pattern.directory), "*.*").empty()) return 0;
  rt::ScriptTable* paths = rt::CreateTable(interpreter);
  scanDeep(interpreter, paths, pattern.directory, pattern.mask);
  return rt::PushValue(interpreter, rt::makeTable(paths));
}

// The program's folder in device form, with its trailing `\`.
int pushProgramFolder(Interpreter& interpreter) {
  return rt::PushValue(interpreter, rt::makeStr(rt::InternUtf8(interpreter, plat::ExeRelativePath(""))));
}

int GetAppDir(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  return pushProgramFolder(interpreter);
}

// Linux loads no modules of the handheld's kind, so every name gives the program's folder.
int GetDllDir(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 1, 1)) return 0;
  (void)ArgText(interpreter, 1);
  return pushProgramFolder(interpreter);
}

int IsMobileOS(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  return rt::PushValue(interpreter, rt::makeBool(true));
}

int DocDir(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 0, 0)) return 0;
  const std::u16string_view script = interpreter.localeStore.scriptPath;
  const size_t lastSeparator = script.rfind(u'\\');
  return rt::PushString(
      interpreter, lastSeparator == std::u16string_view::npos ? u"" : script.substr(0, lastSeparator + 1));
}

// Copies between a desktop and the device are the desktop's side of the link.
int DesktopOnly(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 2, 2)) return 0;
  return rt::PushString(interpreter, u"Error: this is only PC function");
}

constexpr rt::NativeEntry kFileFunctions[] = {
    {"FromFile", FromFile},
    {"ToFile", ToFile},
    {"FileName", FileName},
    {"LoadText", LoadText},
    {"ScanDir", ScanDir},
    {"ScanDirDeep", ScanDirDeep},
    {"GetAppDir", GetAppDir},
    {"GetDllDir", GetDllDir},
    {"IsMobileOS", IsMobileOS},
    {"DocDir", DocDir},
    {"ResolveLink", ResolveLink},
    {"CopyFilePC2Device", DesktopOnly},
    {"CopyFileDevice2PC", DesktopOnly},
};

}  // namespace

void registerFiles(Interpreter& interpreter) {
  rt::RegisterFunctions(interpreter, kFileFunctions);
}

}  // namespace orv::lib::system
