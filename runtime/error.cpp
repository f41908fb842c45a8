// Reporting, localizing, formatting and showing errors.
#include "runtime/error.h"

#include "platform/controls/message_box.h"
#include "platform/text/utf.h"
#include "runtime/interpreter.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::rt {
namespace {

// Carries an error from its report to the user. ReportError stores a code and up to two texts in a
// record that then ignores further reports until it is cleared; FormatError fetches a format
// through Localize and fills the texts in; ShowError displays the result and clears the record.
// Formats live in nested script tables, keyed by locale and then by code name, which SetLocStr
// fills and Localize reads. The array here is expanded from the same list as the ErrorCode enum,
// so a code's number is its index.
const ErrorCodeInfo kErrorCodes[] = {
#define ORV_ERROR_INFO(name, english) {#name, english},
    ORV_ERROR_CODES(ORV_ERROR_INFO)
#undef ORV_ERROR_INFO
};

// Cuts at the length limit first and at the first NUL after that, so a kept text never contains a
// NUL.
void keepText(std::u16string& target, std::u16string_view text) {
  target.assign(text.substr(0, std::min(text.size(), ErrorRecord::kTextLimit)));
  if (size_t nul = target.find(u'\0'); nul != std::u16string::npos) target.resize(nul);
}

// The locale table's format for a code, when it has one that is a str.
const StringObject* formatIn(Interpreter& interpreter, std::u16string_view locale, const Value& codeName) {
  // These tables are also the script global __LocStrs, so neither level is assumed to hold the
  // expected type.
  Value table = TableGet(interpreter.localeStore.texts, makeStr(Intern(interpreter, locale)));
  if (!table.isTable()) return nullptr;
  Value format = TableGet(table.table, codeName);
  return format.isStr() ? format.str : nullptr;
}

}  // namespace

const ErrorCodeInfo& errorCodeInfo(ErrorCode code) { return kErrorCodes[static_cast<int>(code)]; }

// The message is left alone, since FormatError empties it before building a new one.
void ErrorRecord::clear() {
  code = ErrorCode::errOK;
  text1.clear();
  text2.clear();
  position = -1;
  positionFile.clear();
  trace = CallTrace{};
}

void ReportError(ErrorRecord& record, ErrorCode code, std::optional<std::u16string_view> text1,
                 std::optional<std::u16string_view> text2) {
  // Leaving before the trace is reset keeps the frames already gathered for the pending error.
  if (!record.ok()) return;
  record.code = code;
  record.trace = CallTrace{};
  if (text1) keepText(record.text1, *text1);
  if (text2) keepText(record.text2, *text2);
}

void ReportError(Interpreter& interpreter, ErrorCode code, std::optional<std::u16string_view> text1,
                 std::optional<std::u16string_view> text2) {
  ReportError(interpreter.errorRecord, code, text1, text2);
}

std::u16string Localize(Interpreter& interpreter, ErrorCode code) {
  const Value codeName = makeStr(InternUtf8(interpreter, errorCodeInfo(code).name));
  if (const StringObject* f = formatIn(interpreter, interpreter.localeStore.locale, codeName)) {
    return std::u16string(f->view());
  }
  if (const StringObject* f = formatIn(interpreter, u"en", codeName)) return std::u16string(f->view());
  return std::u16string(codeName.str->view());
}

const std::u16string& FormatError(ErrorRecord& record, Interpreter& interpreter) {
  const std::u16string format = Localize(interpreter, record.code);
  const std::u16string* texts[] = {&record.text1, &record.text2};
  int used = 0;
  record.message.clear();
  // The format "File not found %s" with text1 "a.txt" gives "File not found a.txt". A third %s
  // would be dropped, a % before any other character is copied as it is, and inserted texts are
  // not scanned for %s again.
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      if (used < 2) record.message += *texts[used];
      ++used;
      ++i;
    } else {
      record.message.push_back(format[i]);
    }
  }
  if (record.message.size() > ErrorRecord::kMessageLimit) record.message.resize(ErrorRecord::kMessageLimit);
  return record.message;
}

void ShowError(ErrorRecord& record, Interpreter& interpreter) {
  if (record.ok()) return;
  const std::string text = plat::utf16ToUtf8(FormatError(record, interpreter));
  (void)plat::showMessageBox(text, "Orvane Error", plat::MessageButtons::Ok, plat::MessageIcon::Error);
  record.clear();
}

void SetLocale(Interpreter& interpreter, std::u16string_view code) {
  // Only the language part is kept: "en-US" becomes "en". A shorter or empty code is taken whole.
  interpreter.localeStore.locale = std::u16string(code.substr(0, 2));
}

void SetLocStr(Interpreter& interpreter, std::u16string_view locale, std::u16string_view code,
               std::u16string_view format) {
  ScriptTable* texts = interpreter.localeStore.texts;
  const Value localeKey = makeStr(Intern(interpreter, locale));
  Value table = TableGet(texts, localeKey);
  // The first text for a locale creates its table; a value of another type found there is
  // replaced.
  if (!table.isTable()) {
    table = makeTable(CreateTable(interpreter));
    TableSet(texts, localeKey, table);
  }
  TableSet(table.table, makeStr(Intern(interpreter, code)), makeStr(Intern(interpreter, format)));
}

}  // namespace orv::rt
