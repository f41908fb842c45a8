// UTF-8 ⇄ UTF-16 conversion and the 8-bit code pages.
#include "platform/text/utf.h"

#include <gtest/gtest.h>

#include "platform/text/code_page.h"

namespace orv::plat {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00e9\u20ac\U0001F600z";
  const std::string utf8 = utf16ToUtf8(text);
  EXPECT_EQ(utf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_TRUE(isValidUtf8(utf8));
  EXPECT_EQ(utf8ToUtf16(utf8), text);
}

TEST(Utf, RejectsMalformedSequences) {
  struct Case {
    const char* bytes;
    std::u16string decoded;
  };
  const Case cases[] = {
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong lead: lead and stray continuation
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},    // lead byte that never starts a sequence
      {"a\xE2\x82", u"a\uFFFD"},        // truncated at the end
      {"\xE2\x82z", u"\uFFFDz"},        // truncated before an ASCII byte, which survives
      {"\x80", u"\uFFFD"},              // stray continuation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_FALSE(isValidUtf8(c.bytes));
    EXPECT_EQ(utf8ToUtf16(c.bytes), c.decoded);
  }
  EXPECT_TRUE(isValidUtf8("\xF4\x8F\xBF\xBF"));  // U+10FFFF itself
}

TEST(Utf, UnpairedSurrogatesBecomeReplacement) {
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xD83D}), "\xEF\xBF\xBD");  // high surrogate at the end
}

TEST(CodePage, DecodesSingleBytes) {
  struct Case {
    int codePage;
    uint8_t byte;
    char16_t unit;
  };
  const Case cases[] = {
      {1252, 0xE9, 0x00E9}, {1252, 0x80, 0x20AC}, {1251, 0xC0, 0x0410},  {1250, 0xA5, 0x0104},
      {437, 0x82, 0x00E9},  {850, 0x9B, 0x00F8},  {28591, 0x80, 0x0080}, {1253, 0xC1, 0x0391},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(decodeSingleByte(c.codePage, c.byte), std::optional<char16_t>(c.unit));
  }
}

TEST(CodePage, GivesNoneWithoutASingleUnit) {
  EXPECT_EQ(decodeSingleByte(1252, 0x81), std::nullopt);                   // unassigned in Windows-1252
  EXPECT_EQ(decodeSingleByte(1252, 0xE9), std::optional<char16_t>(0xE9));  // a failure leaves no state
  EXPECT_EQ(decodeSingleByte(65001, 0xC3), std::nullopt);
  EXPECT_EQ(decodeSingleByte(12345, 0x41), std::nullopt);
  EXPECT_FALSE(isKnownCodePage(12345));
  EXPECT_TRUE(isKnownCodePage(1252));
}

}  // namespace
}  // namespace orv::plat
