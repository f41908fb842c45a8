// FromFile and ToFile: a value stored in a file as its text form, and read back as data.
#include <string>
#include <vector>

#include "lib/data_text.h"
#include "lib/eval.h"
#include "lib/file_library.h"
#include "platform/fs/file.h"
#include "platform/fs/replace_file.h"
#include "platform/text/stored_text.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/text_form.h"

namespace orv::lib {

int FromFile(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const auto bytes = plat::readWholeFile(rt::ArgText(interpreter, 1)->utf8());
  if (!bytes) return 0;
  // A table is read as data, so that no stored file runs code; other texts are
  // numbers, bools or plain text, as Eval gives them.
  const std::u16string text = plat::decodeStoredText(*bytes);
  if (const std::optional<rt::Value> table = ReadDataTable(interpreter, text)) return rt::PushValue(interpreter, *table);
  return core::evalText(interpreter, rt::Intern(interpreter, text));
}

int ToFile(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  const rt::StringObject* text = rt::ToText(interpreter, rt::Arg(interpreter, 1));
  const std::string path = rt::ArgText(interpreter, 2)->utf8();
  // The open only asks the share modes; the new text replaces the file once it is
  // written in full, so a failure midway (a full disk) leaves the old value.
  if (!plat::File::open(path, plat::Access::Write, plat::Share::None, plat::Disposition::OpenAlways).valid()) return 0;
  (void)plat::replaceFile(path, plat::encodeUtf16Le(text->view(), plat::ByteOrderMark::No));
  return 0;
}

}  // namespace orv::lib
