// Line-oriented text over a byte stream: UTF-16 in either order or an 8-bit code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::lib {

class Stream;

// The reading state of one stream's text; made by Stream::text().
class TextLayer {
 public:
  static constexpr int kUtf16Little = 1200;
  static constexpr int kUtf16Big = 1201;
  static constexpr int kUtf8 = 65001;

  explicit TextLayer(Stream& stream) : stream(stream) {}

  // The next unit in the current code page; 0 at the end of the text.
  char16_t ReadUnit();

  Stream& stream;
  int codePage = kUtf16Little;  // used only for reading
  bool bomCheckPending = true;
  int32_t previousUnit = -1;  // 0 once the end was reached
  char16_t pendingUnit = 0;   // the second half of a surrogate pair read from UTF-8
  int pendingByte = -1;       // a byte that broke off a UTF-8 sequence and starts the next

 private:
  char16_t readUtf8Unit();
  int nextByte();
};

// Chooses the code page for reading; a pending byte-order-mark check still overrides it.
void SetEncoding(Stream& stream, int codePage);
// The next line without its end (CR LF, CR or LF), or none once the end was
// reached. End of file is never an error: a read error it leaves is cleared.
std::optional<std::u16string> ReadLine(Stream& stream);
// Appends the text and CR LF in UTF-16 little-endian at the end, preceded by
// the byte-order mark when the stream is empty.
void AppendLine(Stream& stream, std::u16string_view text);
// Writes the units little-endian at the current position, without mark or line end.
void WriteText(Stream& stream, std::u16string_view text);

}  // namespace orv::lib
