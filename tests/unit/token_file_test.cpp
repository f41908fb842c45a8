// Token files: what a scan records replays as the same tokens; damaged data ends safely.
#include "compiler/token_file.h"

#include <gtest/gtest.h>

#include "tests/unit/scratch_folder.h"
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text/utf.h"
#include "runtime/interpreter.h"

namespace orv::comp {
namespace {

using rt::ErrorCode;

// Every token until the end of input, each as its code and value.
std::vector<std::string> tokens(rt::Interpreter& in, std::u16string_view text,
                                const std::u16string* tokenFile = nullptr) {
  Lexer lexer(in);
  lexer.start(text, tokenFile);
  std::vector<std::string> words;
  // The end token is stored like the others, so a complete list ends in its word. The cap of 200
  // stops the loop if a lexer fault keeps the end from coming.
  do {
    lexer.next();
    const rt::Value& v = lexer.current().value;
    // A word reads code/type:value. For example, "65558/3:x" is token code 65558 with a value of
    // type 3 and the text x.
    std::string word = std::to_string(lexer.code()) + "/" + std::to_string(static_cast<int>(v.type));
    if (v.isStr()) word += ":" + v.str->utf8();
    if (v.isNum()) word += ":" + std::to_string(v.num);
    if (v.type == rt::ValueType::Bool) word += ":" + std::to_string(v.boolean);
    words.push_back(word);
  } while (lexer.code() != kTokEnd && words.size() < 200);
  // record() reads the token file as soon as this function returns, so the lexer is finished
  // first.
  lexer.finish();
  return words;
}

class TokenFileTest : public ::testing::Test {
 protected:
  orv::test::ScratchFolder scratch_{"tokens"};
  void SetUp() override {
    dir_ = scratch_.path();
    // A fatal failure in SetUp keeps the test body from running, so no test writes to paths built
    // on an empty folder name.
    ASSERT_FALSE(dir_.empty());
  }

  std::u16string path(const char* name) const { return plat::utf8ToUtf16((dir_ / name).string()); }
  // A file that cannot be opened gives an empty vector, which callers see as an empty text.
  std::vector<uint8_t> bytes(const std::u16string& file) const {
    std::ifstream in(plat::utf16ToUtf8(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Records the tokens of `source` and returns the token file's text, as a script loader decodes it.
  std::u16string record(const std::u16string& source, std::vector<std::string>* scanned = nullptr) {
    rt::Interpreter in;
    const std::u16string file = path("tokens.ovt");
    // The scan has an interpreter of its own, so a later replay cannot lean on names or errors
    // left behind by the scan.
    std::vector<std::string> words = tokens(in, source, &file);
    EXPECT_TRUE(in.errorRecord.ok());
    if (scanned) *scanned = words;
    return decodeSourceText(bytes(file));
  }

  std::filesystem::path dir_;
};

TEST_F(TokenFileTest, AReplayYieldsTheTokensThatWereScanned) {
  const std::string include = (dir_ / "part.ovc").string();
  std::ofstream(include, std::ios::binary) << "included 'from a file'";
  // The source mixes both quote styles, a non-ASCII name, an exponent, a minus sign, a comment,
  // keywords and an include, so the replay is compared over many kinds of token.
  const std::u16string source = u"var größe = {'say \"hi\"', \"it's\", 1.5e3, -2} # c\n"
                                u"if a != null and true or false then ; x_1 include \"" +
                                plat::utf8ToUtf16(include) + u"\" end";
  std::vector<std::string> scanned;
  const std::u16string text = record(source, &scanned);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], kTokenFileMark);

  rt::Interpreter in;
  // No flag asks for a replay: the text goes in like any source, and its leading mark is what sets
  // it apart.
  EXPECT_EQ(tokens(in, text), scanned);
  EXPECT_TRUE(in.errorRecord.ok());
}

TEST_F(TokenFileTest, TheEndOfAReplayStaysTheEnd) {
  const std::u16string text = record(u"a");
  rt::Interpreter in;
  Lexer lexer(in);
  lexer.start(text);
  EXPECT_EQ(lexer.next(), kTokIdentifier);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lexer.next(), kTokEnd);
  EXPECT_TRUE(in.errorRecord.ok());
}

// Each prefix lies in a buffer of exactly its size, so a read past the data would be caught.
TEST_F(TokenFileTest, ATruncatedFileIsReportedAsDamaged) {
  const std::u16string text = record(u"a 'str' 12 true null + b");
  // Length 0 is left out because an empty text carries no mark, and the full length because that
  // file is intact.
  for (size_t units = 1; units < text.size(); ++units) {
    const std::vector<char16_t> prefix(text.begin(), text.begin() + units);
    rt::Interpreter in;
    const std::vector<std::string> words = tokens(in, {prefix.data(), prefix.size()});
    // Even a damaged file delivers the end token, code 0 with value type 0, so a caller that loops
    // until the end still stops.
    EXPECT_EQ(words.back(), "0/0");
    EXPECT_EQ(in.errorRecord.code, ErrorCode::errDamagedTokenFile) << units;
    // A damaged token file has no place in a source text to point to, hence position -1.
    EXPECT_EQ(in.errorRecord.position, -1);
  }
}

TEST_F(TokenFileTest, RecordsThatDoNotFitTheirCodeAreDamaged) {
  const std::u16string text = record(u"12 name");
  // Offsets in units: marker 0, number code 1–2, its image 3–10, identifier code 11–12, length 13–14.
  struct Case {
    const char* what;
    size_t unit;
    char16_t replacement;
  };
  // Codes and lengths take two units, low half first. Unit 1 set to 1 is the low half of 65537,
  // and unit 14 set to 0x7FFF makes the length huge. The recorded length of "name" is 5 with its
  // NUL, so 4 covers just the letters.
  const Case cases[] = {
      {"a code no scan produces", 1, 65537 & 0xFFFF},
      {"a value image of another kind", 3, static_cast<char16_t>(rt::ValueType::Str)},
      {"a length beyond the data", 14, 0x7FFF},
      {"a length of zero", 13, 0},
      {"a text without its NUL", 13, 4},
  };
  for (const Case& c : cases) {
    std::u16string damaged = text;
    damaged[c.unit] = c.replacement;
    rt::Interpreter in;
    tokens(in, damaged);
    EXPECT_EQ(in.errorRecord.code, ErrorCode::errDamagedTokenFile) << c.what;
  }
}

TEST_F(TokenFileTest, TheMarkerInsideOrdinaryTextEndsTheScan) {
  rt::Interpreter in;
  const std::vector<std::string> words = tokens(in, u"x(\u04D2 y");
  // The name and the bracket (code 40) come through, then the mark ends the scan, so y yields no
  // token.
  EXPECT_EQ(words, (std::vector<std::string>{"65558/3:x", "40/0", "0/0"}));
  EXPECT_EQ(in.errorRecord.code, ErrorCode::errDamagedTokenFile);
  EXPECT_EQ(in.errorRecord.position, -1);
}

TEST_F(TokenFileTest, AFileThatCannotBeCreatedIsSkippedSilently) {
  rt::Interpreter in;
  const std::u16string file = path("no-such-folder/tokens.ovt");
  // The two words are the name and the end: the scan itself goes on as if no token file had been
  // asked for.
  EXPECT_EQ(tokens(in, u"a", &file).size(), 2u);
  EXPECT_TRUE(in.errorRecord.ok());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no-such-folder"));
}

}  // namespace
}  // namespace orv::comp
