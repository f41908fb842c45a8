// Writing token records as a scan delivers them, and replaying them later.
#include "compiler/token_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/text/utf.h"
#include "runtime/string_table.h"

namespace orv::comp {
namespace {

// Turns tokens into byte records and back. A record is a 4-byte code followed by nothing, by the
// raw bytes of an rt::Value, or by a 32-bit length and that many UTF-16 units; append() and
// readTokenRecord() choose among the three with the same two predicates, so a change to one side
// needs the other. The writer runs open(), append(), close() and gathers bytes in buffer_, while
// the reader keeps its place in the caller's cursor. Numbers and images are stored in the
// machine's own layout, so a file suits only builds that share it.
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kCodeSize = 4;
constexpr size_t kImageSize = sizeof(rt::Value);
constexpr size_t kLengthSize = 4;

bool hasValueImage(int32_t code) { return code == kTokNull || code == kTokNumber || code == kTokBool; }
bool hasText(int32_t code) { return code == kTokString || code == kTokIdentifier; }

// The codes a scan can deliver; anything else in a record means the data is not a token file.
bool isScannedCode(int32_t code) {
  constexpr std::u16string_view kSingles = u"!&()*+,-./:<=>[]{}";
  if (code == kTokEnd || code == kTokStray) return true;
  // Takes the whole run of codes between these two, so the order of the token codes matters here.
  if (code >= kTokNull && code <= kTokIdentifier) return true;
  // The range is tested before the cast, since char16_t would cut 0x10021 down to 0x21 and let it
  // pass as '!'.
  return code > 0 && code < 128 && kSingles.find(static_cast<char16_t>(code)) != kSingles.npos;
}

// The value image must carry the kind its code promises; only the payload is taken.
bool valueFromImage(int32_t code, const uint8_t* image, rt::Value& value) {
  rt::Value raw;
  std::memcpy(&raw, image, kImageSize);
  switch (code) {
    case kTokNull:
      value = rt::makeNull();
      return raw.type == rt::ValueType::Null;
    case kTokNumber:
      value = rt::makeNum(raw.num);
      return raw.type == rt::ValueType::Num;
    default:
      value = rt::makeBool(raw.boolean != 0);
      return raw.type == rt::ValueType::Bool;
  }
}

}  // namespace

bool TokenFileWriter::open(const std::u16string& fileName) {
  file_ = plat::File::open(plat::utf16ToUtf8(fileName), plat::Access::Write, plat::Share::None,
                           plat::Disposition::CreateAlways);
  if (!file_.valid()) return false;
  buffer_.clear();
  ended_ = false;
  put(&kTokenFileMark, sizeof kTokenFileMark);
  return true;
}

void TokenFileWriter::append(const Token& token) {
  if (!file_.valid() || ended_) return;
  put(&token.code, kCodeSize);
  if (hasValueImage(token.code)) {
    put(&token.value, kImageSize);
  } else if (hasText(token.code)) {
    const std::u16string_view text = token.value.str->view();
    // The length counts the closing NUL: "ab" is stored as 3 and takes 6 bytes of text, 14 for the
    // record.
    const uint32_t length = static_cast<uint32_t>(text.size() + 1);
    const char16_t nul = u'\0';
    put(&length, kLengthSize);
    put(text.data(), text.size() * sizeof(char16_t));
    put(&nul, sizeof nul);
  }
  ended_ = token.code == kTokEnd;
  if (buffer_.size() >= kChunk) flush();
}

// Until this runs, the last records may exist only in buffer_.
void TokenFileWriter::close() {
  if (!file_.valid()) return;
  flush();
  file_.close();
}

void TokenFileWriter::put(const void* bytes, size_t count) {
  const auto* first = static_cast<const uint8_t*>(bytes);
  buffer_.insert(buffer_.end(), first, first + count);
}

// A failed write leaves a short file, which the reader reports as damaged.
void TokenFileWriter::flush() {
  if (!buffer_.empty()) (void)file_.write(buffer_.data(), buffer_.size());
  buffer_.clear();
}

bool readTokenRecord(rt::Interpreter& interpreter, const uint8_t*& cursor, const uint8_t* end,
                     Token& token) {
  token = Token{};
  const auto left = [&](const uint8_t* at) { return static_cast<size_t>(end - at); };
  const uint8_t* at = cursor;
  if (left(at) < kCodeSize) return false;
  int32_t code;
  std::memcpy(&code, at, kCodeSize);
  at += kCodeSize;
  if (!isScannedCode(code)) return false;

  if (hasValueImage(code)) {
    if (left(at) < kImageSize || !valueFromImage(code, at, token.value)) return false;
    at += kImageSize;
  } else if (hasText(code)) {
    if (left(at) < kLengthSize) return false;
    uint32_t length;
    std::memcpy(&length, at, kLengthSize);
    at += kLengthSize;
    // Dividing the bytes left cannot overflow as multiplying the stored length might; 7 bytes left
    // hold 3 units. Zero is refused because the NUL is counted, and back() below needs a unit.
    if (length == 0 || left(at) / sizeof(char16_t) < length) return false;
    std::u16string text(length, u'\0');
    std::memcpy(text.data(), at, length * sizeof(char16_t));
    if (text.back() != u'\0') return false;
    at += length * sizeof(char16_t);
    token.value = rt::makeStr(rt::Intern(interpreter, text));  // interning stops at the first NUL
  }
  token.code = code;
  // The cursor moves only here, so a damaged record leaves it at the record's start.
  if (code != kTokEnd) cursor = at;
  return true;
}

}  // namespace orv::comp
