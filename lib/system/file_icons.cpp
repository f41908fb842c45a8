// GetFileInfo and FileIcon: the place of a file's type icon in the process's icon list.
#include "lib/system/system_library.h"
#include "platform/imaging/file_icon.h"
#include "platform/text/utf.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib::system {
namespace {

// {icon = index}, or null when the file does not exist.
int GetFileInfo(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const int index = plat::fileTypeIconIndex(plat::utf16ToUtf8(rt::ArgText(interpreter, 1)->view()));
  if (index < 0) return 0;
  rt::ScriptTable* info = rt::CreateTable(interpreter);
  rt::TableSet(info, rt::makeStr(rt::InternUtf8(interpreter, "icon")), rt::makeNum(index));
  return rt::PushValue(interpreter, rt::makeTable(info));
}

int FileIcon(Interpreter& interpreter) {
  rt::CheckArgs(interpreter, 1, 1);
  return 0;
}

constexpr rt::NativeEntry kFileIconFunctions[] = {
    {"GetFileInfo", GetFileInfo},
    {"FileIcon", FileIcon},
};

}  // namespace

void registerFileIcons(Interpreter& interpreter) {
  rt::RegisterFunctions(interpreter, kFileIconFunctions);
}

}  // namespace orv::lib::system
