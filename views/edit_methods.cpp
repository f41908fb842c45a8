// The script methods of TEdit: text, selection, undo, lines, the clipboard, files and indenting.
#include <vector>

#include "platform/fs/file.h"
#include "platform/text/stored_text.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "views/edit_view.h"
#include "views/property.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

using rt::Interpreter;

// The edit control of `this`; null when there is none.
plat::EditControl* thisEdit(Interpreter& in) {
  // The cast gives null when `this` is another kind of view, and `edit()` gives null while the
  // control's window does not exist. The methods below therefore test the pointer before they use
  // it, and without a control the setters do nothing.
  auto* view = dynamic_cast<TEdit*>(ThisView(in));
  return view ? view->edit() : nullptr;
}

// A whole-number argument, truncated toward zero; none after an argument error.
std::optional<int> intArg(Interpreter& in, int index) {
  // A failed conversion shows only in the error record, so the record is tested before the number
  // is used.
  const double number = rt::ArgNumber(in, index);
  if (!in.errorRecord.ok()) return std::nullopt;
  return NumberToInt(number);
}

int pushNumber(Interpreter& in, double number) {
  return rt::PushValue(in, rt::makeNum(number));
}
int pushBool(Interpreter& in, bool value) {
  return rt::PushValue(in, rt::makeBool(value));
}

// A number result of a method with one number argument (or none): 0 without a control, nothing
// after an argument error.
template <typename Answer>
int numberResult(Interpreter& in, int count, Answer answer) {
  // Returning 0 without a push leaves the script with no result, which differs from pushing the
  // number 0 as the last line does when there is no control.
  if (!rt::CheckArgs(in, count, count)) return 0;
  // With no argument expected, `answer` receives a placeholder 0. The next test asks whether the
  // optional is empty, so a real argument of 0 passes it.
  const std::optional<int> argument = count == 1 ? intArg(in, 1) : 0;
  if (!argument) return 0;
  plat::EditControl* edit = thisEdit(in);
  return pushNumber(in, edit ? answer(*edit, *argument) : 0);
}

// Line arguments of −1 mean the caret's line, as positions of −1 do.
int lineOf(const plat::EditText& text, int position) {
  // Any negative position selects the caret's line, not just −1. `selectedLines` relies on this
  // when it passes `end - 1` with an end of 0.
  return text.lineFromChar(position < 0 ? text.caret() : position);
}

int SetText(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  // The text is copied out of the script's string, so the control's call does not depend on that
  // string staying alive.
  const std::u16string text(rt::ArgText(in, 1)->view());
  if (edit) edit->setText(text);
  return 0;
}

int GetModify(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  plat::EditControl* edit = thisEdit(in);
  if (!in.errorRecord.ok()) return 0;
  return pushBool(in, edit && edit->content().modified());
}

int SetModify(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  // The argument is read even without a control, so a wrong argument is still reported as an
  // error.
  const bool modified = rt::ArgBool(in, 1);
  if (edit && in.errorRecord.ok()) edit->setModified(modified);
  return 0;
}

int CanUndo(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  plat::EditControl* edit = thisEdit(in);
  if (!in.errorRecord.ok()) return 0;
  // A read-only control answers false even when its content still holds a change that could be
  // undone.
  return pushBool(in, edit && edit->content().canUndo() && !edit->style().readOnly);
}

int Undo(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (plat::EditControl* edit = thisEdit(in)) edit->undo();
  return 0;
}

int SetSel(Interpreter& in) {
  if (!rt::CheckArgs(in, 2, 2)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::optional<int> start = intArg(in, 1);
  // The second argument is read only if the first was valid, so the first error is the one that
  // stands. A filled `end` thus implies a filled `start`, and testing `end` alone is enough below.
  const std::optional<int> end = start ? intArg(in, 2) : std::nullopt;
  if (edit && end) edit->select(*start, *end);
  return 0;
}

int GetSelStart(Interpreter& in) {
  // The start sits in the low 16 bits of the packed selection and the end above them. A selection
  // from 3 to 10 is 10 × 65536 + 3 = 655363: the mask gives 3, and the shift in GetSelEnd gives
  // 10. The start reported here never exceeds 65535.
  return numberResult(in, 0,
                      [](plat::EditControl& edit, int) { return edit.content().packedSelection() & 0xFFFF; });
}

int GetSelEnd(Interpreter& in) {
  return numberResult(in, 0,
                      [](plat::EditControl& edit, int) { return edit.content().packedSelection() >> 16; });
}

int ReplaceSel(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::u16string text(rt::ArgText(in, 1)->view());
  if (edit) edit->replaceSelection(text, false);
  return 0;
}

int GetLineCount(Interpreter& in) {
  return numberResult(in, 0, [](plat::EditControl& edit, int) { return edit.content().lineCount(); });
}

int GetLine(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::optional<int> line = intArg(in, 1);
  // Without a control this pushes nothing, whereas the number methods push 0.
  if (!edit || !line) return 0;
  return rt::PushString(in, edit->content().line(*line));
}

int LineFromChar(Interpreter& in) {
  return numberResult(in, 1,
                      [](plat::EditControl& edit, int position) { return lineOf(edit.content(), position); });
}

int LineFirstCharPos(Interpreter& in) {
  return numberResult(in, 1, [](plat::EditControl& edit, int line) {
    const plat::EditText& text = edit.content();
    // The argument is a line index here, unlike in LineFromChar and LineLength, which take
    // character positions. A negative one means the caret's line.
    return text.lineStart(line < 0 ? text.lineFromChar(text.caret()) : line);
  });
}

int LineLength(Interpreter& in) {
  return numberResult(in, 1, [](plat::EditControl& edit, int position) {
    const plat::EditText& text = edit.content();
    return text.lineLength(lineOf(text, position));
  });
}

int ScrollCaret(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (plat::EditControl* edit = thisEdit(in)) edit->scrollToCaret();
  return 0;
}

int Cut(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (plat::EditControl* edit = thisEdit(in)) edit->cut();
  return 0;
}

int Copy(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (plat::EditControl* edit = thisEdit(in)) edit->copy();
  return 0;
}

int Paste(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (plat::EditControl* edit = thisEdit(in)) edit->paste();
  return 0;
}

int LoadFile(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::string path = rt::ArgText(in, 1)->utf8();
  if (!edit) return 0;
  // A file that cannot be read leaves the current text in place, and the script gets no result
  // either way.
  if (const auto bytes = plat::readWholeFile(path)) edit->setText(plat::decodeStoredText(*bytes));
  return 0;
}

int SaveFile(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::string path = rt::ArgText(in, 1)->utf8();
  // This test has to come before the file is opened, because CreateAlways discards the content of
  // an existing file.
  if (!edit) return 0;
  plat::File file =
      plat::File::open(path, plat::Access::Write, plat::Share::None, plat::Disposition::CreateAlways);
  if (!file.valid()) return 0;
  // The byte order mark comes first, so the text "A" is stored as FF FE 41 00.
  const std::vector<uint8_t> bytes = plat::encodeUtf16Le(edit->text(), plat::ByteOrderMark::Yes);
  (void)file.write(bytes.data(), bytes.size());
  return 0;
}

int SetTabSize(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::optional<int> size = intArg(in, 1);
  if (edit && size) edit->setTabStop(*size);
  return 0;
}

void appendText(plat::EditControl& edit, std::u16string_view text) {
  // Collapsing the selection to the end makes the replacement a pure insertion; otherwise it would
  // overwrite what the user had selected. The earlier selection is not restored.
  const int end = edit.content().length();
  edit.select(end, end);
  edit.replaceSelection(text, false);
}

int Append(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::u16string text(rt::ArgText(in, 1)->view());
  if (edit) appendText(*edit, text);
  return 0;
}

int AppendLine(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  plat::EditControl* edit = thisEdit(in);
  const std::u16string text(rt::ArgText(in, 1)->view());
  if (!edit) return 0;
  appendText(*edit, text);
  // The length is read again inside `appendText`, so the line break lands after the text just
  // added.
  appendText(*edit, u"\n");
  return 0;
}

// The lines that the selection touches: from the start's line to the line of the character before its end.
struct SelectedLines {
  // `start` and `end` are character positions, while `first` and `last` are line indexes, both
  // inclusive. They are a snapshot from before the edits and do not follow them.
  int start, end, first, last;
};

SelectedLines selectedLines(const plat::EditText& text) {
  const int start = text.selectionStart(), end = text.selectionEnd();
  return {start, end, text.lineFromChar(start), lineOf(text, end - 1)};
}

void replaceLine(plat::EditControl& edit, int line, std::u16string_view text) {
  // The start is looked up for each call, since replacing earlier lines shifts the later ones. The
  // call moves the selection, so callers set it again when they are done.
  const int start = edit.content().lineStart(line);
  edit.select(start, start + edit.content().lineLength(line));
  edit.replaceSelection(text, false);
}

int IndentSel(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  plat::EditControl* edit = thisEdit(in);
  if (!edit) return 0;
  const SelectedLines lines = selectedLines(edit->content());
  // A tab adds no line break, so the line indexes taken before the loop remain valid throughout.
  for (int line = lines.first; line <= lines.last; ++line)
    replaceLine(*edit, line, u"\t" + std::u16string(edit->content().line(line)));
  edit->select(lines.start, lines.end + std::max(0, lines.last - lines.first + 1));
  return 0;
}

int UnindentSel(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  plat::EditControl* edit = thisEdit(in);
  if (!edit) return 0;
  const SelectedLines lines = selectedLines(edit->content());
  int count = 0;
  for (int line = lines.first; line <= lines.last; ++line) {
    // The line is copied because `replaceLine` changes the content while it still needs the
    // remaining text.
    const std::u16string text(edit->content().line(line));
    // Only a leading tab counts as indentation. Lines that are empty or start with spaces stay as
    // they are and are left out of `count`.
    if (text.empty() || text[0] != u'\t') continue;
    replaceLine(*edit, line, std::u16string_view(text).substr(1));
    ++count;
  }
  // The end moves back by the tabs actually removed: a selection from 4 to 20 over three lines,
  // two of them with a tab, becomes 4 to 18.
  edit->select(lines.start, lines.end - count);
  return 0;
}

// Scripts reach a function only through its entry here, under the name on the left. GetText uses
// the shared `GetControlText` instead of a function of its own.
constexpr rt::NativeEntry kEditMethods[] = {
    {"SetText", SetText},
    {"GetText", GetControlText},
    {"GetModify", GetModify},
    {"SetModify", SetModify},
    {"CanUndo", CanUndo},
    {"Undo", Undo},
    {"SetSel", SetSel},
    {"GetSelStart", GetSelStart},
    {"GetSelEnd", GetSelEnd},
    {"ReplaceSel", ReplaceSel},
    {"GetLineCount", GetLineCount},
    {"GetLine", GetLine},
    {"LineFromChar", LineFromChar},
    {"LineFirstCharPos", LineFirstCharPos},
    {"LineLength", LineLength},
    {"ScrollCaret", ScrollCaret},
    {"Cut", Cut},
    {"Copy", Copy},
    {"Paste", Paste},
    {"LoadFile", LoadFile},
    {"SaveFile", SaveFile},
    {"SetTabSize", SetTabSize},
    {"Append", Append},
    {"AppendLine", AppendLine},
    {"IndentSel", IndentSel},
    {"UnindentSel", UnindentSel},
};

}  // namespace

rt::ScriptTable* RegisterEditClass(Interpreter& interpreter, const char* name) {
  // The class is registered first because the methods are added to the prototype it returns;
  // `CreateNative<TEdit>` is passed along to supply the native view.
  rt::ScriptTable* prototype = RegisterViewClass(interpreter, name, CreateNative<TEdit>);
  rt::RegisterMethods(interpreter, prototype, kEditMethods);
  return prototype;
}

}  // namespace orv::views
