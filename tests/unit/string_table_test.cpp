// Interning: the language's text hash, identity of equal texts, joined texts.
#include <gtest/gtest.h>

#include <string>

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
  EXPECT_EQ(whole->text()[whole->length], u'\0');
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

TEST(StringTable, ManyStringsStayFindableAsTheTableGrows) {
  Interpreter in;
  std::vector<StringObject*> made;
  for (int i = 0; i < 20000; ++i) made.push_back(InternUtf8(in, "s" + std::to_string(i)));
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(InternUtf8(in, "s" + std::to_string(i)), made[i]);
}

}  // namespace
}  // namespace orv::rt
