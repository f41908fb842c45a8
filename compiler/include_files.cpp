// The include directive: finding the named file and splicing its text into the scan.
#include <algorithm>
#include <string_view>

#include "compiler/lexer.h"
#include "platform/fs/file.h"
#include "platform/process/self_path.h"
#include "platform/text/utf.h"
#include "runtime/interpreter.h"

namespace orv::comp {
namespace {

constexpr size_t kMaxNameLength = 260;

// The folder of a device path, cut after its last `\`; empty when it has none.
std::u16string folderOf(const std::u16string& path) {
  const size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

// The number by which source places name an include file: one for each
// distinct path, so including the same file again adds nothing.
uint16_t sourceFileNumber(rt::Interpreter& interpreter, const std::u16string& path) {
  std::vector<std::u16string>& files = interpreter.sourceFiles;
  const auto known = std::find(files.begin(), files.end(), path);
  if (known != files.end()) return static_cast<uint16_t>(known - files.begin() + 1);
  files.push_back(path);
  return static_cast<uint16_t>(files.size());
}

}  // namespace

// On entry the cursor is just after the word `include`, whose start stays the
// token start, so every error here points at the directive.
void Lexer::includeFile() {
  if (depth_ == kMaxIncludeDepth) return report(rt::ErrorCode::errMaxIncludeDepthReached);
  skipSpace();
  if (unit() != u'"') return report(rt::ErrorCode::errQuotationMarksExpected);
  const char16_t* first = ++cursor_;
  while (unit() != u'\0' && unit() != u'"' && static_cast<size_t>(cursor_ - first) < kMaxNameLength) {
    ++cursor_;
  }
  const std::u16string name(first, cursor_);
  if (name.size() == kMaxNameLength && unit() != u'"') {
    return report(rt::ErrorCode::errIncludeFileNameTooLong);
  }
  if (!openIncludeFile(name)) return report(rt::ErrorCode::errIncludeFileNotFound);

  IncludeFile& file = includes_[depth_++];
  file.savedCursor = cursor_;
  file.savedStart = textStart_;
  file.savedEnd = end_;
  file.savedTokenStart = tokenStart_;
  file.savedLineStarts = std::move(lineStarts_);
  file.savedLine = line_;
  file.savedFile = file_;
  textStart_ = cursor_ = tokenStart_ = file.text.c_str();
  end_ = textStart_ + file.text.size();
  startLines(file.text, sourceFileNumber(interpreter_, file.path));
}

// Tries the name as written, then beside the program, then beside the running
// script (where scripts keep their includes on this platform). On success the
// text and the path that opened are in the next free include entry.
bool Lexer::openIncludeFile(const std::u16string& name) {
  const std::string utf8Name = plat::utf16ToUtf8(name);
  const std::u16string& scriptPath = interpreter_.localeStore.scriptPath;
  std::string candidates[3] = {utf8Name, plat::ExeRelativePath(utf8Name), {}};
  const size_t count = scriptPath.empty() ? 2 : 3;
  if (count == 3) candidates[2] = plat::utf16ToUtf8(folderOf(scriptPath) + name);
  for (size_t i = 0; i < count; ++i) {
    std::optional<std::vector<uint8_t>> bytes = plat::readWholeFile(candidates[i], plat::kMaxSourceFileBytes);
    if (!bytes) continue;
    IncludeFile& file = includes_[depth_];
    file.text = decodeSourceText(*bytes);
    file.path = plat::utf8ToUtf16(candidates[i]);
    return true;
  }
  return false;
}

// The containing text resumes after the directive's closing quote, or at its
// end when the name had none.
void Lexer::endIncludeFile() {
  IncludeFile& file = includes_[--depth_];
  cursor_ = file.savedCursor;
  textStart_ = file.savedStart;
  end_ = file.savedEnd;
  tokenStart_ = file.savedTokenStart;
  lineStarts_ = std::move(file.savedLineStarts);
  line_ = file.savedLine;
  file_ = file.savedFile;
  file = IncludeFile{};
  if (unit() == u'"') ++cursor_;
}

}  // namespace orv::comp
