// Interning: the language's text hash, identity of equal texts, joined texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/interpreter.h"
#include "runtime/string_table.h"

namespace orv::rt {
namespace {

std::u16string alphabet(size_t length) {
  std::u16string text;
  for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char16_t>(u'A' + i % 26));
  return text;
}

TEST(StringTable, HashTextMatchesKnownValues) {
  // Computed independently; the 100-unit text hashes every fourth unit from the end.
  EXPECT_EQ(HashText(u""), 0u);
  EXPECT_EQ(HashText(u"a"), 128u);
  EXPECT_EQ(HashText(u"parent"), 2450793156u);
  EXPECT_EQ(HashText(std::u16string(31, u'x')), 445796016u);
  EXPECT_EQ(HashText(alphabet(100)), 1817520694u);
  EXPECT_EQ(HashText(u"\u00e9\u20ac"), 263690u);
}

TEST(StringTable, EqualTextsAreOneObjectHoweverTheyAreMade) {
  Interpreter in;
  StringObject* whole = Intern(in, u"concatenated");
  EXPECT_EQ(ConcatStrings(in, Intern(in, u"concat"), Intern(in, u"enated")), whole);
  EXPECT_EQ(ConcatStrings(in, Intern(in, u""), whole), whole);
  EXPECT_EQ(Intern(in, std::u16string(u"concatenated\0tail", 17)), whole);  // a NUL ends the text
  EXPECT_EQ(whole->hash, HashText(u"concatenated"));
  StringObject* joined = ConcatStrings(in, Intern(in, alphabet(40)), Intern(in, alphabet(60)));
  EXPECT_EQ(joined->view(), alphabet(40) + alphabet(60));
  EXPECT_EQ(joined->hash, HashText(joined->view()));
}

TEST(StringTable, AJoinedTextHashesAndInternsAsTheWholeAtEverySplit) {
  Interpreter in;
  for (size_t length : {0, 1, 31, 32, 33, 64, 100, 1000}) {
    const std::u16string whole = alphabet(length);
    StringObject* interned = Intern(in, whole);
    for (size_t split = 0; split <= length; ++split) {
      StringObject* first = Intern(in, whole.substr(0, split));
      StringObject* second = Intern(in, whole.substr(split));
      ASSERT_EQ(ConcatStrings(in, first, second), interned) << length << " split at " << split;
    }
  }
}

// Long joined strings share the text they grow; each still sees only its own
// text, branches from one string do not disturb each other, and the ones a
// collection frees leave the survivors' text intact.
TEST(StringTable, TextsBuiltPieceByPieceKeepEveryStepIntact) {
  Interpreter in;
  const Value mark = makeStr(Intern(in, u"the kept steps follow"));
  in.push(mark);
  std::u16string expected;
  StringObject* built = Intern(in, u"");
  std::vector<std::pair<StringObject*, std::u16string>> steps;
  for (int i = 0; i < 400; ++i) {
    const std::u16string piece = alphabet(static_cast<size_t>(i % 7 + 1));
    built = ConcatStrings(in, built, Intern(in, piece));
    expected += piece;
    steps.emplace_back(built, expected);
    if (i % 50 == 49) {
      // A branch from the middle of the growth: the next step must not overwrite it.
      StringObject* branch = ConcatStrings(in, built, Intern(in, u"#branch"));
      steps.emplace_back(branch, expected + u"#branch");
      in.push(makeStr(branch));
    }
    if (i % 3 == 0) in.push(makeStr(built));
  }
  for (const auto& [string, text] : steps) ASSERT_EQ(string->view(), text);
  for (const auto& [string, text] : steps) ASSERT_EQ(Intern(in, text), string);

  in.collector.Collect();  // frees the steps that no slot keeps
  for (Value* slot = in.top; slot->str != mark.str; --slot) {
    const auto kept = std::find_if(steps.begin(), steps.end(), [&](const auto& step) { return step.first == slot->str; });
    ASSERT_NE(kept, steps.end());
    EXPECT_EQ(slot->str->view(), kept->second);
  }
  EXPECT_EQ(ConcatStrings(in, in.top->str, Intern(in, u"!"))->view(), std::u16string(in.top->str->view()) + u"!");
}

TEST(StringTable, ManyStringsStayFindableAsTheTableGrows) {
  Interpreter in;
  std::vector<StringObject*> made;
  for (int i = 0; i < 20000; ++i) made.push_back(InternUtf8(in, "s" + std::to_string(i)));
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(InternUtf8(in, "s" + std::to_string(i)), made[i]);
}

}  // namespace
}  // namespace orv::rt
