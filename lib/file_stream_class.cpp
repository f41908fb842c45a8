// The FileStream class: an open file with line-oriented text reading and writing.
#include <cmath>
#include <limits>

#include "lib/file_classes.h"
#include "lib/stream/file_stream.h"
#include "lib/stream/text_layer.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::lib {
namespace {

using rt::Interpreter;

// A few pages: a line-by-line read makes one file read per few hundred lines.
constexpr int32_t kReadCacheBytes = 16384;

// The open stream of `this`, or null when `this` carries no file stream or its
// file is closed or was never opened: then the method does nothing.
FileStream* openStream(Interpreter& interpreter) {
  auto* stream = dynamic_cast<FileStream*>(rt::GetNativeObject(interpreter));
  return stream && stream->isOpen() ? stream : nullptr;
}

int Write(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const rt::Value& text = rt::Arg(interpreter, 1);
  FileStream* stream = openStream(interpreter);
  if (stream && text.isStr()) WriteText(*stream, text.str->view());
  return 0;
}

// Code pages beyond the int range (and NaN) name no code page.
int truncatedCodePage(double number) {
  constexpr double kLimit = std::numeric_limits<int>::max();
  return std::isfinite(number) && std::fabs(number) <= kLimit ? static_cast<int>(number) : -1;
}

int SetEncoding(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const double codePage = rt::ArgNumber(interpreter, 1);
  if (!interpreter.errorRecord.ok()) return 0;
  if (FileStream* stream = openStream(interpreter)) lib::SetEncoding(*stream, truncatedCodePage(codePage));
  return 0;
}

int ReadLine(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  FileStream* stream = openStream(interpreter);
  if (!stream) return 0;
  const auto line = lib::ReadLine(*stream);
  return line ? rt::PushString(interpreter, *line) : 0;
}

int AppendLine(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const rt::StringObject* text = rt::ArgText(interpreter, 1);
  if (FileStream* stream = openStream(interpreter)) lib::AppendLine(*stream, text->view());
  return 0;
}

int Close(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  if (FileStream* stream = openStream(interpreter)) stream->Close();
  return 0;
}

constexpr rt::NativeEntry kMethods[] = {
    {"Write", Write}, {"SetEncoding", SetEncoding}, {"ReadLine", ReadLine}, {"AppendLine", AppendLine},
    {"Close", Close},
};

}  // namespace

void registerFileStreamClass(Interpreter& interpreter) {
  rt::ScriptTable* fileStream = rt::CreateTable(interpreter);
  rt::RegisterMethods(interpreter, fileStream, kMethods);
  rt::RegisterGlobal(interpreter, "FileStream", fileStream);
}

// The instance's parent is whatever the global FileStream holds now, so a
// script that replaced the class gets its own class for new streams.
int pushFileStream(Interpreter& interpreter, plat::File file, OpenedFor openedFor) {
  rt::ScriptTable* instance = rt::CreateTable(interpreter);
  const rt::Value fileStreamClass =
      rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "FileStream")));
  rt::TableSet(instance, interpreter.parentKey, fileStreamClass);
  auto* stream = new FileStream(&interpreter, std::move(file));
  if (openedFor == OpenedFor::Reading) stream->cacheReads(kReadCacheBytes);
  rt::TableSet(instance, rt::makeStr(rt::InternUtf8(interpreter, "pObject")), rt::makePtr(stream));
  return rt::PushValue(interpreter, rt::makeTable(instance));
}

}  // namespace orv::lib
