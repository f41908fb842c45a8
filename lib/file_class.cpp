// The File class: a path with copying, deleting, existence, times and opening as a stream.
#include <unistd.h>

#include <string>

#include "lib/file_classes.h"
#include "lib/system/date_number.h"
#include "platform/fs/device_path.h"
#include "platform/fs/file_times.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "runtime/text_form.h"

namespace orv::lib {
namespace {

using plat::Access;
using plat::Disposition;
using plat::Share;
using rt::Interpreter;

// The text of this instance's own fullPath member (the parent chain is not
// consulted), as a device path in UTF-8.
std::string instancePath(Interpreter& interpreter) {
  const rt::Value& self = rt::Arg(interpreter, 0);
  rt::Value fullPath;
  if (self.isTable())
    fullPath = rt::TableGet(self.table, rt::makeStr(rt::InternUtf8(interpreter, "fullPath")));
  return rt::ToText(interpreter, fullPath)->utf8();
}

int Default(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  rt::ScriptTable* instance = rt::CreateTable(interpreter);
  rt::TableSet(instance, interpreter.parentKey, rt::Arg(interpreter, 0));
  rt::TableSet(instance, rt::makeStr(rt::InternUtf8(interpreter, "fullPath")), rt::Arg(interpreter, 1));
  return rt::PushValue(interpreter, rt::makeTable(instance));
}

// The source is opened first, so an unreadable source leaves the target alone;
// a copy that fails halfway removes the partial target.
int CopyTo(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const std::string target = rt::ArgText(interpreter, 1)->utf8();
  plat::File source =
      plat::File::open(instancePath(interpreter), Access::Read, Share::Read, Disposition::OpenExisting);
  if (!source.valid()) return 0;
  plat::File copy = plat::File::open(target, Access::Write, Share::None, Disposition::CreateAlways);
  if (!copy.valid()) return 0;
  char buffer[64 * 1024];
  for (;;) {
    const int64_t got = source.read(buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got < 0 || !copy.write(buffer, static_cast<size_t>(got))) break;
  }
  copy.close();
  (void)unlink(plat::toHostPath(target).c_str());
  return 0;
}

int Delete(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  (void)unlink(plat::toHostPath(instancePath(interpreter)).c_str());
  return 0;
}

int Exists(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  const plat::File file =
      plat::File::open(instancePath(interpreter), Access::Read, Share::None, Disposition::OpenExisting);
  return rt::PushValue(interpreter, rt::makeBool(file.valid()));
}

// The file is held open without sharing while its times are read, so a file
// another open keeps unshared has no time.
int Time(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 1)) return 0;
  std::u16string which = u"lastWrite";
  if (rt::ArgsGiven(interpreter) == 1) which = rt::ArgText(interpreter, 1)->view();
  const std::string path = instancePath(interpreter);
  const plat::File file = plat::File::open(path, Access::Read, Share::None, Disposition::OpenExisting);
  if (!file.valid()) return 0;
  const auto times = plat::readFileTimes(path);
  if (!times) return 0;
  const plat::CalendarTime& time = which == u"created"    ? times->created
                                   : which == u"accessed" ? times->accessed
                                                          : times->lastWrite;
  const system::DateParts parts{time.year,   time.month,  time.day,         time.hour,
                                time.minute, time.second, time.milliseconds};
  const auto date = system::EncodeDate(parts, system::Validate::Yes);
  return date ? rt::PushValue(interpreter, rt::makeNum(*date)) : 0;
}

// A truncate flag that is not a bool is reported and the file opened as it is.
int OpenWrite(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 1)) return 0;
  const bool truncate = rt::ArgsGiven(interpreter) == 1 && rt::ArgBool(interpreter, 1);
  const Disposition disposition = truncate ? Disposition::CreateAlways : Disposition::OpenAlways;
  return pushFileStream(interpreter,
                        plat::File::open(instancePath(interpreter), Access::Write, Share::None, disposition),
                        OpenedFor::Writing);
}

int OpenRead(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  return pushFileStream(interpreter,
                        plat::File::open(instancePath(interpreter), Access::Read, Share::ReadWrite,
                                         Disposition::OpenExisting),
                        OpenedFor::Reading);
}

constexpr rt::NativeEntry kMethods[] = {
    {"Default", Default}, {"CopyTo", CopyTo},       {"Delete", Delete},     {"Exists", Exists},
    {"Time", Time},       {"OpenWrite", OpenWrite}, {"OpenRead", OpenRead},
};

}  // namespace

void registerFileClass(Interpreter& interpreter) {
  rt::ScriptTable* file = rt::CreateTable(interpreter);
  rt::RegisterMethods(interpreter, file, kMethods);
  rt::RegisterGlobal(interpreter, "File", file);
}

}  // namespace orv::lib
