// The lexer: token sequences, literal values, include files and error positions.
#include "compiler/lexer.h"

#include <gtest/gtest.h>

#include "tests/unit/scratch_folder.h"
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/device_path.h"
#include "platform/text/utf.h"
#include "runtime/interpreter.h"

namespace orv::comp {
namespace {

using rt::ErrorCode;

// Runs source text through a Lexer and compares the tokens it delivers with expected lists; errors
// land in the errorRecord of the interpreter the lexer was built on, so the tests read them there.
// Whole texts go through scanCodes or scanWords, while the tests of expect, peek and the
// pushed-back token drive the Lexer one call at a time. The include tests write real files into a
// scratch folder and lex directives that name them.
constexpr int32_t kId = kTokIdentifier;
constexpr int32_t kNum = kTokNumber;
constexpr int32_t kStr = kTokString;

// Codes up to the end of input or the first stray character (which is never consumed).
std::vector<int32_t> scanCodes(rt::Interpreter& in, std::u16string_view text) {
  Lexer lexer(in);
  lexer.start(text);
  std::vector<int32_t> codes;
  // The cap of 100 turns a lexer that never reaches the end into a failed comparison instead of a
  // hanging test.
  while (lexer.next() != kTokEnd && codes.size() < 100) {
    codes.push_back(lexer.code());
    // Another next() would deliver the same character again and fill the list up to the cap.
    if (lexer.code() == kTokStray) break;
  }
  lexer.finish();
  return codes;
}

// The tokens of a text as readable words: codes, with the value where there is one.
std::vector<std::string> scanWords(rt::Interpreter& in, std::u16string_view text) {
  Lexer lexer(in);
  lexer.start(text);
  std::vector<std::string> words;
  while (lexer.next() != kTokEnd && words.size() < 100) {
    const rt::Value& v = lexer.current().value;
    // A word is the decimal token code, then a colon and the value if there is one: null gives
    // just "65538", and 1.5e3 gives "65539:1500.000000" because std::to_string prints six
    // decimals.
    std::string word = std::to_string(lexer.code());
    if (v.isStr()) word += ":" + v.str->utf8();
    if (v.isNum()) word += ":" + std::to_string(v.num);
    if (v.type == rt::ValueType::Bool) word += v.boolean ? ":true" : ":false";
    words.push_back(word);
  }
  return words;
}

struct ScanCase {
  std::u16string_view text;
  std::vector<int32_t> codes;
};

TEST(Lexer, ScansTheLanguagesTokens) {
  const ScanCase cases[] = {
      {u"", {}},
      {u"  \t\r\n\v\f # a comment\n /* block */ # to the end", {}},
      {u"\u3000x\u2003", {kId}},  // Unicode spaces separate too
      {u"a==b", {kId, kTokEq, kId}},
      {u"a<=b a>=b a!=b", {kId, kTokLe, kId, kId, kTokGe, kId, kId, kTokNe, kId}},
      {u"a=!b", {kId, '=', '!', kId}},
      {u"a = = b", {kId, '=', '=', kId}},
      {u"< > ! / =", {'<', '>', '!', '/', '='}},
      {u"&()*+,-.:[]{}", {'&', '(', ')', '*', '+', ',', '-', '.', ':', '[', ']', '{', '}'}},
      {u"/*/ x", {kId}},
      {u"/* a */*/", {'*', '/'}},
      {u"x /* never closed", {kId}},
      {u"x#comment\ny", {kId, kId}},
      {u"'it\"s' \"it's\"", {kStr, kStr}},
      {u"'runs to the end", {kStr}},
      {u"1.5e3 1. .5 0x10 2e 3e+", {kNum, kNum, '.', kNum, kNum, kId, kNum, kId, kNum, kId, '+'}},
      {u"var if elseif else end while for in function return and or",
       {kTokVar, kTokIf, kTokElseif, kTokElse, kTokEndKeyword, kTokWhile, kTokFor, kTokIn, kTokFunction,
        kTokReturn, kTokAnd, kTokOr}},
      {u"true false null TRUE Null End", {kTokBool, kTokBool, kTokNull, kId, kId, kId}},
      {u"x_1", {kId, kTokStray}},
      {u"__String _", {kId, kTokStray}},
      {u"__1", {kTokStray}},
      {u"größe名前 x2", {kId, kId}},
      {u";", {kTokStray}},
      {u"a $", {kId, kTokStray}},
      {u"\\", {kTokStray}},
      {u"\xD835\xDC00", {kTokStray}},  // a letter outside the 16-bit range is two surrogates
  };
  for (const ScanCase& c : cases) {
    // A fresh interpreter for each case keeps an error of one text from showing up in the next.
    rt::Interpreter in;
    EXPECT_EQ(scanCodes(in, c.text), c.codes) << plat::utf16ToUtf8(c.text);
    // This holds for the stray cases too: the lexer hands out kTokStray without recording an
    // error.
    EXPECT_TRUE(in.errorRecord.ok()) << plat::utf16ToUtf8(c.text);
  }
}

TEST(Lexer, LiteralsAndNamesCarryTheirValues) {
  rt::Interpreter in;
  // The codes are written out as numbers, so renumbering the token constants breaks this list. The
  // backslash in the first string is an ordinary character: backslash and n come back as two
  // characters, not as a line break.
  const std::vector<std::string> expected = {
      "65540:a\"b\\n",  "65540:c'd",       "65539:1500.000000", "65539:1.000000", "65539:0.000000",
      "65558:x10",      "65541:true",      "65541:false",       "65538",          "65558:__String",
      "65558:größe", "65558:x"};
  EXPECT_EQ(scanWords(in, u"'a\"b\\n' \"c'd\" 1.5e3 1. 0x10 true false null __String größe x"), expected);
}

TEST(Lexer, ANumberOutOfRangeIsReportedAndStillDelivered) {
  rt::Interpreter in;
  Lexer lexer(in);
  lexer.start(u"x  1e999 y");
  EXPECT_EQ(lexer.next(), kId);
  EXPECT_EQ(lexer.next(), kNum);
  EXPECT_TRUE(std::isinf(lexer.current().value.num));
  EXPECT_EQ(in.errorRecord.code, ErrorCode::errNumberOutOfRange);
  // Positions count from 0: x is at 0, two spaces follow, and the number starts at 3.
  EXPECT_EQ(in.errorRecord.position, 3);
  EXPECT_TRUE(in.errorRecord.positionFile.empty());
  EXPECT_EQ(lexer.next(), kTokEnd);  // after the first error the text is over
}

TEST(Lexer, OnlyTheFirstReportIsKept) {
  rt::Interpreter in;
  Lexer lexer(in);
  lexer.start(u"a  b c");
  lexer.next();
  lexer.expect(kId, ErrorCode::errIdentifierExpected);  // present: consumed, no report
  EXPECT_TRUE(in.errorRecord.ok());
  EXPECT_EQ(lexer.code(), kId);
  // The current token is b at offset 3, so this fails and reports there. The report ends the text,
  // which is why c is not delivered afterwards.
  lexer.expect(')', ErrorCode::errClosingRoundExpected);
  lexer.report(ErrorCode::errUnexpectedItem, u"later");
  EXPECT_EQ(in.errorRecord.code, ErrorCode::errClosingRoundExpected);
  EXPECT_EQ(in.errorRecord.position, 3);
  // An empty text1 shows that the second report did not leave its "later" behind in the first one.
  EXPECT_TRUE(in.errorRecord.text1.empty());
  EXPECT_EQ(lexer.code(), kTokEnd);  // the expected token was consumed all the same
}

TEST(Lexer, APushedBackTokenComesFirstAndCanBeSwappedOrDropped) {
  rt::Interpreter in;
  Lexer lexer(in);
  lexer.start(u"a b c d");
  lexer.next();
  // peek() reads on to b and keeps a as the pushed-back token.
  lexer.peek();
  EXPECT_EQ(lexer.current().value.str->utf8(), "b");
  EXPECT_EQ(lexer.pushedBack().value.str->utf8(), "a");
  // Now a is current and b waits, so the following next() takes b from the pushed-back place
  // instead of reading c from the text.
  lexer.swapPushedBack();
  EXPECT_EQ(lexer.current().value.str->utf8(), "a");
  lexer.next();
  EXPECT_EQ(lexer.current().value.str->utf8(), "b");
  EXPECT_EQ(lexer.pushedBack().code, kTokEmpty);
  lexer.peek();
  // Before this call c is current and b is pushed back; dropping b lets the next() below read d.
  lexer.discardPushedBack();
  EXPECT_EQ(lexer.current().value.str->utf8(), "c");
  lexer.next();
  EXPECT_EQ(lexer.current().value.str->utf8(), "d");
}

TEST(SourceText, DecodesByMarkAndContent) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::u16string text;
  };
  // A byte order mark decides first. The bytes of the last case would also be valid UTF-8, as zero
  // is a legal character there, so the zero bytes have to outweigh that reading. In the
  // Windows-1252 case 0x81 has no character assigned and comes through as U+0081.
  const Case cases[] = {
      {{}, u""},
      {{0xFF, 0xFE, 'a', 0, 0x3A, 0x04}, u"a\u043A"},
      {{0xFE, 0xFF, 0, 'a', 0x04, 0x3A}, u"a\u043A"},
      {{0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}, u"a\u00E9"},
      {{'a', 0xC3, 0xA9}, u"a\u00E9"},
      {{0x80, 0x81, 0x9F, 0xA0, 0xE9, 'z'}, u"\u20AC\u0081\u0178\u00A0\u00E9z"},  // not UTF-8: Windows-1252
      {{'a', 0, 'b', 0, 'c'}, u"ab"},  // zero bytes without a mark: UTF-16LE, the odd byte dropped
  };
  for (const Case& c : cases) EXPECT_EQ(decodeSourceText(c.bytes), c.text) << plat::utf16ToUtf8(c.text);
}

// A fresh directory for the include files of one test, removed afterwards.
class IncludeTest : public ::testing::Test {
 protected:
  orv::test::ScratchFolder scratch_{"lexer"};
  void SetUp() override {
    dir_ = scratch_.path();
    // With an empty path the files would be written relative to the working directory; a failed
    // ASSERT in SetUp keeps the test body from running.
    ASSERT_FALSE(dir_.empty());
  }

  // Writes the file and returns its full path, as an include directive would name it.
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a lexer opens it. Binary mode keeps line ends unchanged, which the expected error positions
    // rely on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::u16string directive(const std::string& path) {
    return u"include \"" + plat::utf8ToUtf16(path) + u"\"";
  }
  // Files f1 … fN, each including the next; the last holds `last`. Returns the path of f1.
  std::string chain(int depth) {
    std::string include;
    // Built from the last file backwards, because a file has to quote the path of the one after
    // it. chain(3) writes f3 with "last", then f2 with "n2" and an include of f3, then f1 with
    // "n1" and an include of f2.
    for (int i = depth; i >= 1; --i) {
      const std::string content = include.empty() ? "last" : "n" + std::to_string(i) + " " + include;
      const std::string path = write("f" + std::to_string(i), content);
      include = "include \"" + path + "\"";
    }
    return (dir_ / "f1").string();
  }

  std::filesystem::path dir_;
};

TEST_F(IncludeTest, IncludedTokensStandWhereTheDirectiveStood) {
  rt::Interpreter in;
  const std::string inner = write("inner.ovc", "x 'text'");
  const std::string outer = write("outer.ovc", "o1 " + plat::utf16ToUtf8(directive(inner)) + " o2");
  const std::vector<std::string> expected = {"65558:a", "65558:o1", "65558:x", "65540:text",
                                             "65558:o2", "65558:b",  "65558:x", "65540:text"};
  // The inner file is included twice, once through outer and once directly, and delivers its
  // tokens both times. No space is needed after a directive: its closing quote separates it from
  // b.
  EXPECT_EQ(scanWords(in, u"a " + directive(outer) + u"b " + directive(inner)), expected);
  EXPECT_TRUE(in.errorRecord.ok());
}

TEST_F(IncludeTest, FiveNestedIncludesWorkAndASixthIsRefused) {
  for (int depth : {5, 6}) {
    rt::Interpreter in;
    // The file f1 already counts as the first level, so at depth 6 the refused directive is the
    // one in f5 that names f6.
    const std::u16string main = directive(chain(depth)) + u" after";
    const std::vector<int32_t> codes = scanCodes(in, main);
    if (depth == 5) {
      EXPECT_EQ(codes, std::vector<int32_t>(6, kId));  // n1 … n4, last, after
      EXPECT_TRUE(in.errorRecord.ok());
    } else {
      EXPECT_EQ(codes, std::vector<int32_t>(5, kId));  // n1 … n5, then the refusal ends the text
      EXPECT_EQ(in.errorRecord.code, ErrorCode::errMaxIncludeDepthReached);
      EXPECT_EQ(in.errorRecord.position, 3);  // at `include` in f5, after "n5 "
      EXPECT_EQ(in.errorRecord.positionFile, plat::utf8ToUtf16((dir_ / "f5").string()));
    }
  }
}

TEST_F(IncludeTest, ANameOf260CharactersIsTheLimit) {
  // Joining an empty name leaves a trailing separator, so prefix.size() is exactly what stands
  // before the file name.
  const std::string prefix = (dir_ / "").string();
  // The folder path must be shorter than 260, or the unsigned subtraction wraps around. The size
  // counts bytes, which equal characters as long as the path is plain ASCII.
  const std::string name260 = prefix + std::string(260 - prefix.size(), 'n');
  write(name260.substr(prefix.size()), "inside");
  {
    rt::Interpreter in;
    EXPECT_EQ(scanCodes(in, directive(name260)), std::vector<int32_t>{kId});
    EXPECT_TRUE(in.errorRecord.ok());
  }
  {
    rt::Interpreter in;
    // No file with this name of 261 characters exists, yet the error is about the length: that
    // check comes before the file is looked for.
    EXPECT_EQ(scanCodes(in, u"x " + directive(name260 + "n")), std::vector<int32_t>{kId});
    EXPECT_EQ(in.errorRecord.code, ErrorCode::errIncludeFileNameTooLong);
    EXPECT_EQ(in.errorRecord.position, 2);
  }
}

TEST_F(IncludeTest, FailedDirectivesReportAtTheWordInclude) {
  // The file exists, so the single-quoted case can fail only because of its quotation marks.
  const std::string present = write("present", "inside");
  struct Case {
    std::u16string text;
    ErrorCode error;
  };
  const Case cases[] = {
      {u"a " + directive((dir_ / "missing").string()), ErrorCode::errIncludeFileNotFound},
      {u"a include '" + plat::utf8ToUtf16(present) + u"'", ErrorCode::errQuotationMarksExpected},
      {u"a include", ErrorCode::errQuotationMarksExpected},
  };
  for (const Case& c : cases) {
    rt::Interpreter in;
    EXPECT_EQ(scanCodes(in, c.text), std::vector<int32_t>{kId});
    EXPECT_EQ(in.errorRecord.code, c.error) << plat::utf16ToUtf8(c.text);
    EXPECT_EQ(in.errorRecord.position, 2);
    EXPECT_TRUE(in.errorRecord.positionFile.empty());
  }
}

TEST_F(IncludeTest, ANameCutShortByTheEndOfTheTextIsUsed) {
  rt::Interpreter in;
  const std::string path = write("cut", "inside");
  // The directive is put together by hand because directive() would add the closing quote.
  EXPECT_EQ(scanWords(in, u"include \"" + plat::utf8ToUtf16(path)), std::vector<std::string>{"65558:inside"});
  EXPECT_TRUE(in.errorRecord.ok());
}

TEST_F(IncludeTest, Utf16WithMarkAndAsciiGiveTheSameTokens) {
  const std::string ascii = "var x = 'a' + 1.5 # note\nend";
  std::string utf16 = "\xFF\xFE";
  // A zero byte after each ASCII character makes it a UTF-16LE unit, matching the FF FE mark in
  // front.
  for (char c : ascii) utf16 += std::string{c, '\0'};
  rt::Interpreter in;
  const std::vector<std::string> fromAscii = scanWords(in, directive(write("ascii", ascii)));
  // The seven tokens are var, x, =, 'a', +, 1.5 and end. Without this check two empty lists would
  // pass as equal.
  EXPECT_EQ(fromAscii.size(), 7u);
  EXPECT_EQ(scanWords(in, directive(write("utf16", utf16))), fromAscii);
}

TEST_F(IncludeTest, AnErrorInsideAnIncludeNamesThatFile) {
  rt::Interpreter in;
  const std::string path = write("bad", "x\n  1e999");
  EXPECT_EQ(scanCodes(in, u"a b " + directive(path)), (std::vector<int32_t>{kId, kId, kId, kNum}));
  EXPECT_EQ(in.errorRecord.code, ErrorCode::errNumberOutOfRange);
  // Counted from the start of the included file: x, the line break and two spaces come before the
  // number.
  EXPECT_EQ(in.errorRecord.position, 4);
  EXPECT_EQ(in.errorRecord.positionFile, plat::utf8ToUtf16(path));
}

TEST_F(IncludeTest, ARelativeNameIsFoundBesideTheScript) {
  rt::Interpreter in;
  write("beside.ovc", "found");
  // No main.ovc is written: the script path serves only to give the folder in which the relative
  // name is looked up.
  in.localeStore.scriptPath = plat::utf8ToUtf16(plat::toDevicePath((dir_ / "main.ovc").string()));
  EXPECT_EQ(scanWords(in, u"include \"beside.ovc\""), std::vector<std::string>{"65558:found"});
  EXPECT_TRUE(in.errorRecord.ok());
}

}  // namespace
}  // namespace orv::comp
