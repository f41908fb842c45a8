// Reading lines with byte-order-mark detection, and appending UTF-16 lines.
#include "lib/stream/text_layer.h"

#include <string>
#include <utility>
#include <vector>

#include "lib/stream/stream.h"
#include "platform/text/code_page.h"
#include "platform/text/utf.h"
#include "runtime/interpreter.h"

namespace orv::lib {
namespace {

constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kLineFeed = 10;

// Looks at the first bytes for FF FE or FE FF, else guesses UTF-16 from where a
// zero byte sits; an 8-bit file keeps the code page chosen by SetEncoding.
void detectByteOrderMark(TextLayer& layer) {
  layer.bomCheckPending = false;
  Stream& stream = layer.stream;
  uint8_t head[4] = {};
  stream.Seek(0);
  const int32_t count = stream.Read(head, sizeof head);
  if (count >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
    stream.Seek(2);
    layer.codePage = TextLayer::kUtf16Little;
    return;
  }
  if (count >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
    stream.Seek(2);
    layer.codePage = TextLayer::kUtf16Big;
    return;
  }
  // A file announced as UTF-8 may start with its mark, which is no part of the text.
  const bool utf8Mark = count >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
  if (layer.codePage == TextLayer::kUtf8 && utf8Mark) {
    stream.Seek(3);
    return;
  }
  stream.Seek(0);
  if (count < 2) return;
  if (head[1] == 0) {
    layer.codePage = TextLayer::kUtf16Little;
  } else if (head[0] == 0) {
    layer.codePage = TextLayer::kUtf16Big;
  }
}

// UTF-16 little-endian.
void appendUnits(std::vector<uint8_t>& bytes, std::u16string_view units) {
  for (char16_t unit : units) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
}

void write(Stream& stream, const std::vector<uint8_t>& bytes) {
  stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
}

}  // namespace

int TextLayer::nextByte() {
  if (pendingByte >= 0) return std::exchange(pendingByte, -1);
  uint8_t byte;
  return stream.Read(&byte, 1) == 1 ? byte : -1;
}

// A multi-byte sequence becomes its character: one unit, or a surrogate pair
// whose second half comes with the next call. A malformed sequence gives
// U+FFFD, and a byte that cut it short is read again as the next character.
char16_t TextLayer::readUtf8Unit() {
  if (pendingUnit) return std::exchange(pendingUnit, u'\0');
  const int lead = nextByte();
  if (lead < 0) return 0;
  if (lead < 0x80) return static_cast<char16_t>(lead);
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::string sequence(1, static_cast<char>(lead));
  while (static_cast<int>(sequence.size()) < length) {
    const int byte = nextByte();
    if (byte < 0) break;
    if ((byte & 0xC0) != 0x80) {
      pendingByte = byte;
      break;
    }
    sequence.push_back(static_cast<char>(byte));
  }
  const std::u16string units = plat::utf8ToUtf16(sequence);
  if (units.empty()) return u'\uFFFD';
  if (units.size() == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF) pendingUnit = units[1];
  return units[0];
}

char16_t TextLayer::ReadUnit() {
  uint8_t bytes[2] = {};
  switch (codePage) {
    case kUtf8: return readUtf8Unit();
    case kUtf16Little:
      return stream.Read(bytes, 2) < 2 ? 0 : static_cast<char16_t>(bytes[0] | bytes[1] << 8);
    case kUtf16Big:
      (void)stream.Read(&bytes[0], 1);
      return stream.Read(&bytes[1], 1) < 1 ? 0 : static_cast<char16_t>(bytes[0] << 8 | bytes[1]);
    default:
      if (stream.Read(bytes, 1) < 1) return 0;
      if (bytes[0] < 0x80) return bytes[0];
      return plat::decodeSingleByte(codePage, bytes[0]).value_or(0);
  }
}

void SetEncoding(Stream& stream, int codePage) {
  stream.text().codePage = codePage;
}

std::optional<std::u16string> ReadLine(Stream& stream) {
  TextLayer& layer = stream.text();
  if (layer.bomCheckPending) detectByteOrderMark(layer);
  if (layer.previousUnit == 0) return std::nullopt;
  rt::Interpreter* interpreter = stream.interpreter();
  std::u16string line;
  for (;;) {
    const char16_t unit = layer.ReadUnit();
    if (interpreter && (unit == 0 || interpreter->errorRecord.code == rt::ErrorCode::errFileRead)) {
      interpreter->errorRecord.clear();
    }
    const bool endOfLfPair = unit == kLineFeed && layer.previousUnit == kCarriageReturn;
    layer.previousUnit = unit;
    if (unit == 0 || unit == kCarriageReturn || (unit == kLineFeed && !endOfLfPair)) break;
    if (!endOfLfPair) line.push_back(unit);
  }
  return line;
}

// The mark, the text and the line end go to the file in one write.
void AppendLine(Stream& stream, std::u16string_view text) {
  (void)stream.text();
  const bool empty = stream.SeekEnd() == 0;
  std::vector<uint8_t> bytes;
  bytes.reserve((text.size() + 3) * 2);
  if (empty) appendUnits(bytes, u"\uFEFF");
  appendUnits(bytes, text);
  appendUnits(bytes, u"\r\n");
  write(stream, bytes);
}

void WriteText(Stream& stream, std::u16string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  appendUnits(bytes, text);
  write(stream, bytes);
}

}  // namespace orv::lib
