// Tables: bucket order, index mark, iterators, parent lookup and equality.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/interpreter.h"
#include "runtime/table.h"
#include "runtime/text_form.h"

namespace orv::rt {
namespace {

// Interning gives equal texts of one interpreter the same string, so a key built here matches one
// stored earlier.
Value str(Interpreter& in, const char16_t* text) { return makeStr(Intern(in, text)); }

std::vector<double> numberKeys(BucketIterator it) {
  std::vector<double> keys;
  while (const TableEntry* e = it.Next()) keys.push_back(e->key.num);
  return keys;
}

TEST(Table, IndexMarkFollowsTheLargestNumberKeyUntilAnyOtherKey) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  EXPECT_EQ(t->indexMark(), -1);
  // A negative key leaves the mark at -1, the value of an empty table.
  TableSet(t, makeNum(-3), makeNum(1));
  EXPECT_EQ(t->indexMark(), -1);
  TableSet(t, makeNum(5), makeNum(1));
  // A smaller key stored later does not lower the mark.
  TableSet(t, makeNum(3), makeNum(1));
  EXPECT_EQ(t->indexMark(), 5);
  // Appending writes to the mark plus one, here key 6, and so moves the mark to 6.
  TableAppend(t, makeNum(7));
  EXPECT_EQ(TableGet(t, makeNum(6)).num, 7);
  TableSet(t, makeNum(2.5), makeNum(1));
  EXPECT_EQ(t->indexMark(), 6);
  // One key that is not a number sets the mark to -2 for good: even storing 100 afterwards does
  // not bring it back.
  TableSet(t, str(in, u"x"), makeNum(1));
  EXPECT_EQ(t->indexMark(), -2);
  TableSet(t, makeNum(100), makeNum(1));
  EXPECT_EQ(t->indexMark(), -2);
  // With the mark at -2 both appends write key 0, so the 9 replaces the 8.
  TableAppend(t, makeNum(8));
  TableAppend(t, makeNum(9));
  EXPECT_EQ(TableGet(t, makeNum(0)).num, 9);  // appending after a non-number key always writes key 0
}

TEST(Table, BucketOrderIsBucketThenNewestFirstInSmallAndLargeTables) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  // The bucket is the key's low byte: 256, 0 and 512 share bucket 0 and come out newest first, as
  // 512, 0, 256. Entries whose value is null are visited like the others.
  for (double k : {256.0, 1.0, 0.0, 512.0, 2.0}) TableSet(t, makeNum(k), makeNull());
  EXPECT_EQ(numberKeys(BucketIterator(t)), (std::vector<double>{512, 0, 256, 1, 2}));
  // Five more keys take the table past its small size. 768 goes ahead of 512 in bucket 0, and 513
  // and 257 ahead of 1 in bucket 1.
  for (double k : {257.0, 768.0, 3.0, 513.0, 4.0}) TableSet(t, makeNum(k), makeNull());
  EXPECT_EQ(numberKeys(BucketIterator(t)), (std::vector<double>{768, 512, 0, 256, 513, 257, 1, 2, 3, 4}));
}

TEST(Table, EntriesAddedDuringIterationToLaterBucketsAreVisited) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  TableSet(t, makeNum(1), makeNull());
  TableSet(t, makeNum(5), makeNull());
  BucketIterator it(t);
  std::vector<double> keys;
  while (const TableEntry* e = it.Next()) {
    keys.push_back(e->key.num);
    // The walk stands in bucket 1 at this point. 257 goes to the front of that bucket, which is
    // already passed, while 6 to 12 fall into buckets still to come. The iterator has to keep its
    // place although the table grows under it.
    if (e->key.num == 1) {
      TableSet(t, makeNum(257), makeNull());  // same bucket, newer: not visited
      for (double k : {6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0}) TableSet(t, makeNum(k), makeNull());  // grows
    }
  }
  EXPECT_EQ(keys, (std::vector<double>{1, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(Table, OrderIsKeptWhenTheLookupIndexIsBuilt) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  // 7 and 2000 have no common factor, so i * 7 % 2000 yields every key from 0 to 1999 exactly
  // once, in a scattered order.
  for (int i = 0; i < 2000; ++i) TableSet(t, makeNum(i * 7 % 2000), makeNum(i));  // value = insertion order
  BucketIterator it(t);
  std::vector<TableEntry> entries;
  while (const TableEntry* e = it.Next()) entries.push_back(*e);
  ASSERT_EQ(entries.size(), 2000u);
  for (size_t i = 1; i < entries.size(); ++i) {
    const int previous = static_cast<int>(entries[i - 1].key.num) & 255;
    const int current = static_cast<int>(entries[i].key.num) & 255;
    ASSERT_LE(previous, current);
    if (previous == current) {
      ASSERT_GT(entries[i - 1].value.num, entries[i].value.num);  // newest first within a bucket
    }
  }
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(TableGet(t, makeNum(i * 7 % 2000)).num, i);
  EXPECT_EQ(CountEntries(t), 2000u);
  // Storing under -0 finds the entry of key 0 and replaces its value, so the count does not
  // change.
  TableSet(t, makeNum(-0.0), str(in, u"zero"));
  EXPECT_EQ(CountEntries(t), 2000u);  // -0 and 0 are one key
}

// The language's bucket order, modelled directly: 256 chains, each newest first,
// walked with a saved successor, so stores during a walk behave as specified.
class ReferenceOrder {
 public:
  // An equal key gets its new value in place and keeps its position. A key that equals no stored
  // one goes to the front of its chain, which makes the chain newest first.
  void store(const Value& key, const Value& value) {
    for (auto& chain : chains_) {
      for (TableEntry& e : chain) {
        if (ValuesEqual(e.key, key)) {
          e.value = value;
          return;
        }
      }
    }
    chains_[KeyHash(key) & 255].push_front({key, value});
  }
  // The next entry of the walk, or none when it is done.
  std::optional<TableEntry> next() {
    // Before the first call both iterators are default-constructed and taken as equal, so the walk
    // starts by searching for a filled bucket. Later they meet at the end of each chain. A bucket
    // is examined only when reached, so entries stored there earlier in the walk are seen.
    if (saved_ == end_) {
      while (++bucket_ < 256 && chains_[bucket_].empty()) {
      }
      if (bucket_ >= 256) return std::nullopt;
      saved_ = chains_[bucket_].begin();
      end_ = chains_[bucket_].end();
    }
    // The successor is saved before the caller can store anything. List iterators survive
    // insertions, and a new entry goes to the front of its chain, so one added to the current
    // bucket is not visited.
    return *saved_++;
  }

 private:
  std::array<std::list<TableEntry>, 256> chains_;
  int bucket_ = -1;
  // Both point into chains_, so a copy of this object would go on walking the lists of the
  // original.
  std::list<TableEntry>::iterator saved_, end_;
};

// ValuesEqual takes -0 and 0 for the same number. Comparing the signs as well checks that the
// table kept the key as first stored.
bool sameKey(const Value& a, const Value& b) {
  return ValuesEqual(a, b) && (!a.isNum() || std::signbit(a.num) == std::signbit(b.num));
}

// Array keys in order, keys just ahead of the array part, −0, numbers spread
// over few buckets and shared strings, stored one by one, appended, or given
// to the table constructor; then walked while more are stored.
TEST(Table, BucketOrderMatchesTheChainModelOnRandomStoresAlsoDuringWalks) {
  Interpreter in;
  // The fixed seed makes every run draw the same sequence, so a failing round and step can be
  // reproduced.
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    // The lambdas below capture the table by reference before it exists; store() may be called
    // only once it has been created.
    ScriptTable* t = nullptr;
    ReferenceOrder reference;
    uint32_t arrayKeys = 0;  // keys 0, 1, 2 … stored so far, roughly
    auto key = [&]() {
      // Consecutive keys get two of the seven cases, so a run from 0 upwards forms in most tables.
      // Case 3 lands on its end or up to two past it, case 4 mostly inside it, and the default
      // draws from four fractional keys only.
      switch (random() % 7) {
        case 0: return makeNum(static_cast<double>(random() % 2000));
        case 1:
        case 2: return makeNum(static_cast<double>(arrayKeys++));
        case 3: return makeNum(static_cast<double>(arrayKeys + random() % 3));
        case 4: return random() % 8 == 0 ? makeNum(-0.0) : makeNum(static_cast<double>(random() % (arrayKeys + 1)));
        case 5: return str(in, (u"k" + std::u16string(1, static_cast<char16_t>(u'a' + random() % 26))).c_str());
        default: return makeNum(static_cast<double>(random() % 4) * 256 + 0.5);
      }
    };
    int stored = 0;
    auto store = [&]() {
      const Value value = makeNum(++stored);
      if (random() % 5 == 0) {
        // The mark is read before the append changes it. The model needs the key the append will
        // choose: the mark plus one, or 0 when the mark is negative.
        const double mark = t->indexMark();
        TableAppend(t, value);
        reference.store(makeNum(mark < 0 ? 0 : mark + 1), value);
      } else {
        const Value k = key();
        TableSet(t, k, value);
        reference.store(k, value);
      }
    };
    // The first thirty rounds start with at most 12 stores and the rest with up to 600, so both
    // small and large tables are walked.
    const int size = 1 + static_cast<int>(random() % (round < 30 ? 12 : 600));
    if (round % 3 == 0) {  // the constructor stores its pairs from the last to the first
      std::vector<Value> pairs(2 * size);
      // Keys are drawn from the last pair down, so the model receives them in the order in which
      // the constructor stores them.
      for (int i = size - 1; i >= 0; --i) {
        pairs[2 * i] = key();
        pairs[2 * i + 1] = makeNum(++stored);
        reference.store(pairs[2 * i], pairs[2 * i + 1]);
      }
      t = CreateTable(in, pairs.data(), size);
    } else {
      t = CreateTable(in);
      for (int i = 0; i < size; ++i) store();
    }
    BucketIterator it(t);
    for (int step = 0;; ++step) {
      SCOPED_TRACE(testing::Message() << "round " << round << " step " << step);
      // Table and model both step before anything is compared or stored, so each has saved its
      // next position when the store at the end of the loop body changes them.
      const TableEntry* e = it.Next();
      std::optional<TableEntry> expected = reference.next();
      ASSERT_EQ(e != nullptr, expected.has_value());
      if (!e) break;
      ASSERT_TRUE(sameKey(e->key, expected->key));
      ASSERT_TRUE(ValuesEqual(e->value, expected->value));
      ASSERT_TRUE(ValuesEqual(TableGet(t, e->key), e->value));
      if (random() % 3 == 0) store();  // a store in the middle of the walk
    }
  }
}

TEST(Table, KeysThatJoinTheDenseRunStayFindableAmongLaterSparseKeys) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  // A run counts from 0, so keys arriving in falling order cannot join it until 0 itself is
  // stored; then all 1001 have to be taken over.
  for (int k = 1000; k >= 0; --k) TableSet(t, makeNum(k), makeNum(k));  // all dense once 0 arrives
  for (int k = 0; k < 3000; ++k) TableSet(t, makeNum(5000.5 + k), makeNum(-k));
  for (int k = 0; k <= 1000; ++k) ASSERT_EQ(TableGet(t, makeNum(k)).num, k);
  for (int k = 0; k < 3000; ++k) ASSERT_EQ(TableGet(t, makeNum(5000.5 + k)).num, -k);
  // 1001 lies just past the run and 4000.5 below the fractional keys, so neither may be found.
  EXPECT_TRUE(TableGet(t, makeNum(1001)).isNull());
  EXPECT_TRUE(TableGet(t, makeNum(4000.5)).isNull());
  EXPECT_EQ(CountEntries(t), 4001u);
}

TEST(Table, KeysThatEqualNothingAddAnEntryEachTime) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  ScriptTable* other = CreateTable(in);
  // A pointer value does not equal even itself, and neither does the NaN from 0.0 / 0.0. Each
  // store therefore adds an entry, and a later lookup finds none of them.
  TableSet(t, makePtr(other), makeNum(1));
  TableSet(t, makePtr(other), makeNum(2));
  TableSet(t, makeNum(0.0 / 0.0), makeNum(3));
  TableSet(t, makeNum(0.0 / 0.0), makeNum(4));
  EXPECT_EQ(CountEntries(t), 4u);
  EXPECT_TRUE(TableGet(t, makePtr(other)).isNull());
  EXPECT_FALSE(ValuesEqual(makePtr(other), makePtr(other)));
  // The same object wrapped as a table value does equal itself; the rule belongs to the pointer
  // kind.
  EXPECT_TRUE(ValuesEqual(makeTable(other), makeTable(other)));
}

TEST(Table, BoolKeysLandInBucketsOneAndTwo) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  // The values give the expected place in the walk: null first, then true, then false, the reverse
  // of the order of storing.
  TableSet(t, makeBool(false), makeNum(2));
  TableSet(t, makeBool(true), makeNum(1));
  TableSet(t, makeNull(), makeNum(0));
  BucketIterator it(t);
  for (double expected : {0, 1, 2}) EXPECT_EQ(it.Next()->value.num, expected);
  EXPECT_EQ(it.Next(), nullptr);
}

TEST(Table, IndexIteratorVisitsIntegerKeysInOrderAndSkipsTheRest) {
  Interpreter in;
  ScriptTable* t = CreateTable(in);
  // The gap between 0 and 10 does not end the walk, and 2.5 is left out because it is no integer.
  TableSet(t, makeNum(10), str(in, u"a"));
  TableSet(t, makeNum(0), str(in, u"b"));
  TableSet(t, makeNum(2.5), str(in, u"c"));
  IndexIterator it(t);
  std::vector<double> keys;
  while (const TableEntry* e = it.Next()) keys.push_back(e->key.num);
  EXPECT_EQ(keys, (std::vector<double>{0, 10}));
}

TEST(Table, FindMemberFollowsParentsAndWritesTheFindBack) {
  Interpreter in;
  ScriptTable* base = CreateTable(in);
  ScriptTable* child = CreateTable(in);
  TableSet(base, str(in, u"x"), makeNum(5));
  TableSet(child, in.parentKey, makeTable(base));
  EXPECT_EQ(FindMember(in, child, str(in, u"x")).num, 5);
  EXPECT_EQ(child->find(str(in, u"x")), nullptr);  // no entry of its own: nothing written
  // An own entry holding null does not hide the parent's value. It does give the lookup a place to
  // write to, so the child holds 5 itself afterwards.
  TableSet(child, str(in, u"x"), makeNull());
  EXPECT_EQ(FindMember(in, child, str(in, u"x")).num, 5);
  EXPECT_EQ(TableGet(child, str(in, u"x")).num, 5);
}

TEST(Table, RememberedPositionsAreCheckedBeforeTheyAreUsed) {
  Interpreter in;
  ScriptTable* base = CreateTable(in);
  ScriptTable* child = CreateTable(in);
  TableSet(base, str(in, u"x"), makeNum(5));
  TableSet(child, str(in, u"a"), makeNum(1));
  TableSet(child, str(in, u"b"), makeNum(2));
  // This miss must not be remembered as final: the parent added next has to be found by the same
  // lookup.
  EXPECT_TRUE(FindMember(in, child, str(in, u"x")).isNull());  // no parent yet
  TableSet(child, in.parentKey, makeTable(base));
  EXPECT_EQ(FindMember(in, child, str(in, u"x")).num, 5);  // the parent entry came later
  // The hint starts outside the table, whose entries a, b and the parent stand at 0 to 2. A find
  // corrects it to the position of the entry, while a miss leaves it as it was.
  uint32_t hint = 7;
  EXPECT_EQ(child->findString(Intern(in, u"b"), hint)->num, 2);
  EXPECT_EQ(hint, 1u);
  EXPECT_EQ(child->findString(Intern(in, u"a"), hint)->num, 1);
  EXPECT_EQ(hint, 0u);
  EXPECT_EQ(child->findString(Intern(in, u"y"), hint), nullptr);
  EXPECT_EQ(hint, 0u);
}

TEST(Table, ParentChainThatLoopsEndsWithNull) {
  Interpreter in;
  ScriptTable* a = CreateTable(in);
  ScriptTable* b = CreateTable(in);
  ScriptTable* c = CreateTable(in);
  TableSet(a, in.parentKey, makeTable(b));
  TableSet(b, in.parentKey, makeTable(c));
  TableSet(c, in.parentKey, makeTable(a));
  EXPECT_TRUE(FindMember(in, a, str(in, u"missing")).isNull());
  // The loop does not hide what lies on it: y is found two parents away from a.
  TableSet(c, str(in, u"y"), makeNum(1));
  EXPECT_EQ(FindMember(in, a, str(in, u"y")).num, 1);
}

TEST(TextForm, NumbersStringsAndTables) {
  Interpreter in;
  auto text = [&](const Value& v, Quoted q = Quoted::No) { return std::u16string(ToText(in, v, q)->view()); };
  EXPECT_EQ(text(makeNum(3)), u"3");
  EXPECT_EQ(text(makeNum(-7)), u"-7");
  EXPECT_EQ(text(makeNum(-0.5)), u"-0.500000");
  // Whole numbers print without decimals only within a limited range; 2 to the power of 32 already
  // gets six of them.
  EXPECT_EQ(text(makeNum(4294967296.0)), u"4294967296.000000");
  // Written out, 1e300 has 301 digits before the point; the text is cut at 99 characters.
  EXPECT_EQ(text(makeNum(1e300)).size(), 99u);
  // Quoting only adds the outer marks; the quote inside the text is not escaped.
  EXPECT_EQ(text(str(in, u"a\"b"), Quoted::Yes), u"\"a\"b\"");
  ScriptTable* t = CreateTable(in);
  EXPECT_EQ(text(makeTable(t)), u"{\n} \n");
  TableSet(t, makeNum(1), str(in, u"a"));
  EXPECT_EQ(text(makeTable(t)), u"{\n1 = \"a\"\n} \n");
  // The table now contains itself, and the inner mention is printed as {...} instead of being
  // followed forever.
  TableSet(t, makeNum(0), makeTable(t));
  EXPECT_EQ(text(makeTable(t)), u"{\n0 = {...}, \n\n1 = \"a\"\n} \n");
}

TEST(TextForm, VeryDeepNestingIsCutInsteadOfExhaustingTheStack) {
  Interpreter in;
  ScriptTable* outer = CreateTable(in);
  ScriptTable* t = outer;
  // Each table holds the next under key 0, giving 50000 levels below the outermost one.
  for (int i = 0; i < 50000; ++i) {
    ScriptTable* inner = CreateTable(in);
    TableSet(t, makeNum(0), makeTable(inner));
    t = inner;
  }
  std::u16string text;
  AppendText(text, makeTable(outer), Quoted::No);
  // The marker shows that the nesting was cut, and the check after it that the outer levels are
  // still written out.
  EXPECT_NE(text.find(u"{...}"), std::u16string::npos);
  EXPECT_EQ(text.substr(0, 7), u"{\n0 = {");
}

}  // namespace
}  // namespace orv::rt
