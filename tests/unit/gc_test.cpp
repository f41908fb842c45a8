// The collector: roots, cycles, counts and destruction with the interpreter.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/interpreter.h"
#include "runtime/table.h"
#include "tests/unit/failing_new.h"

namespace orv::rt {
namespace {

// A collectable that tells when it is destroyed.
class Probe final : public Collectable {
 public:
  // The counter belongs to the test, so it can still be read after the object is gone.
  explicit Probe(int* destroyed) : destroyed_(destroyed) {}
  void destroy() override {
    // The count comes first, because the member is gone after the delete.
    ++*destroyed_;
    delete this;
  }

 private:
  int* destroyed_;
};

// Registering hands the probe to the collector, which will destroy it. Until the caller stores it
// in a reachable table or on the stack, it is garbage for the next collection.
Probe* newProbe(Interpreter& in, int* destroyed) {
  auto* p = new Probe(destroyed);
  in.collector.Register(p);
  return p;
}

TEST(Collector, KeepsWhatRootsReachAndFreesTheRest) {
  Interpreter in;
  int kept = 0, onStack = 0, lost = 0, cycle = 0;
  ScriptTable* global = CreateTable(in);
  // The first probe is two steps from the root: the globals hold this table, and the table holds
  // the probe.
  TableSet(in.globals, makeStr(Intern(in, u"g")), makeTable(global));
  TableSet(global, makeNum(0), makePtr(newProbe(in, &kept)));
  in.push(makePtr(newProbe(in, &onStack)));
  newProbe(in, &lost);
  ScriptTable* a = CreateTable(in);
  ScriptTable* b = CreateTable(in);
  // The two tables refer to each other and nothing else refers to them, so counting references
  // would never free them.
  TableSet(a, makeNum(0), makeTable(b));
  TableSet(b, makeNum(0), makeTable(a));
  TableSet(b, makeNum(1), makePtr(newProbe(in, &cycle)));
  const int32_t before = in.collector.objectCount;

  in.collector.Collect();
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(onStack, 0);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(cycle, 1);
  // The four are the lost probe, the tables a and b, and the probe in the cycle.
  EXPECT_EQ(in.collector.objectCount, before - 4);
  EXPECT_EQ(in.collector.newObjects, 0);

  --in.top;  // once popped, the slot no longer keeps it
  in.collector.Collect();
  EXPECT_EQ(onStack, 1);
  EXPECT_EQ(kept, 0);
}

// A collection that finds no memory for its mark stack frees nothing and leaves no object marked:
// the next one traces everything again, keeps what is reachable and frees the rest.
TEST(Collector, ACollectionWithoutMemoryForItsMarksFreesNothingAndTheNextOneFinishes) {
  // Each round makes a later allocation of the collection fail, on a fresh interpreter with the
  // same contents. The loop ends with the first k that the collection does not reach, so each of
  // its allocations has failed once by then.
  for (int64_t k = 1;; ++k) {
    SCOPED_TRACE(k);
    Interpreter in;
    int kept = 0, lost = 0;
    ScriptTable* wide = CreateTable(in);  // its children fill the mark stack at once
    TableSet(in.globals, makeStr(Intern(in, u"wide")), makeTable(wide));
    for (int i = 0; i < 64; ++i) {
      ScriptTable* child = CreateTable(in);
      TableSet(child, makeNum(0), makePtr(newProbe(in, &kept)));
      TableSet(wide, makeNum(i), makeTable(child));
    }
    newProbe(in, &lost);
    const int32_t before = in.collector.objectCount;
    // Armed only now, so that building the tables cannot use up the countdown.
    test::FailNew(k);
    in.collector.Collect();
    // Read before the disarming below, which sets the count back to zero. Reaching k means that
    // the k-th allocation was the one refused.
    const bool failed = test::NewsCounted() >= k;
    test::FailNew(0);
    EXPECT_EQ(lost, failed ? 0 : 1);
    in.collector.Collect();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(kept, 0);
    // The lost probe is the only object missing, whether the first collection freed it or the
    // second.
    EXPECT_EQ(in.collector.objectCount, before - 1);
    if (!failed) break;
  }
}

TEST(Collector, BuiltInTablesSurviveWhenTheirGlobalsAreOverwritten) {
  Interpreter in;
  ScriptTable* strings = in.prototype(Prototype::String);
  TableSet(strings, makeStr(Intern(in, u"m")), makeNum(1));
  // With the global gone, only the interpreter's own reference keeps the string prototype. The
  // entry "m" set above shows afterwards that its contents survived as well.
  TableSet(in.globals, makeStr(Intern(in, u"__String")), makeNull());
  TableSet(in.globals, makeStr(Intern(in, u"__parent")), makeNull());
  in.collector.Collect();
  EXPECT_EQ(TableGet(strings, makeStr(Intern(in, u"m"))).num, 1);
  EXPECT_EQ(std::u16string(in.parentKey.str->view()), u"parent");
}

TEST(Collector, DeepChainsAreMarkedWithoutDeepRecursion) {
  Interpreter in;
  ScriptTable* head = CreateTable(in);
  TableSet(in.globals, makeStr(Intern(in, u"head")), makeTable(head));
  ScriptTable* t = head;
  // Each table is reachable only through the one before it, so marking with one call per link
  // would nest 200000 calls.
  for (int i = 0; i < 200000; ++i) {
    ScriptTable* next = CreateTable(in);
    TableSet(t, makeNum(0), makeTable(next));
    t = next;
  }
  const int32_t before = in.collector.objectCount;
  in.collector.Collect();
  EXPECT_EQ(in.collector.objectCount, before);
}

TEST(Collector, UnreachableStringsLeaveTheInternTable) {
  Interpreter in;
  // A pointer in a C++ variable is no root, so this string is garbage although s still refers to
  // it.
  StringObject* s = Intern(in, u"only-once");
  EXPECT_EQ(Intern(in, u"only-once"), s);
  const size_t count = in.strings.count();
  in.collector.Collect();
  EXPECT_EQ(in.strings.count(), count - 1);
  // The old object is gone and s must not be used. The text is compared and not the address,
  // because a new string may get the same one.
  EXPECT_EQ(Intern(in, u"only-once")->view(), u"only-once");
}

TEST(Collector, DestroyingTheInterpreterDestroysEveryObjectOnce) {
  int destroyed = 0;
  {
    Interpreter in;
    ScriptTable* t = CreateTable(in);
    TableSet(in.globals, makeStr(Intern(in, u"t")), makeTable(t));
    TableSet(t, makeNum(0), makePtr(newProbe(in, &destroyed)));
    newProbe(in, &destroyed);
  }
  // One probe was reachable and one was not. Exactly 2 shows that neither was skipped or destroyed
  // twice.
  EXPECT_EQ(destroyed, 2);
}

// Registers `count` unreachable tables and passes the collection points they make.
void makeGarbage(Interpreter& in, int count) {
  for (int i = 0; i < count; ++i) {
    // The table is stored nowhere, so it is unreachable as soon as the call returns.
    CreateTable(in);
    in.collector.MaybeCollect();
  }
}

TEST(Collector, PointsRestartTheCountAndCollectInFullOnlyWhenTheHeapHasDoubled) {
  Interpreter in;
  ScriptTable* kept = CreateTable(in);
  TableSet(in.globals, makeStr(Intern(in, u"kept")), makeTable(kept));
  // These tables make the live set larger than three thresholds, so the garbage of one threshold
  // cannot double the heap and several points pass between full collections.
  for (int i = 0; i < 3 * GarbageCollector::kThreshold; ++i) TableAppend(kept, makeTable(CreateTable(in)));
  in.collector.Collect();
  const int32_t live = in.collector.objectCount;
  makeGarbage(in, GarbageCollector::kThreshold);
  EXPECT_EQ(in.collector.newObjects, 0);  // the point came, as scripts see it
  int32_t highest = 0;
  int32_t lowest = in.collector.objectCount;
  // Garbage grows by one threshold a round. Twenty rounds are enough for the heap to double and be
  // collected several times, and the two extremes record both states.
  for (int round = 0; round < 20; ++round) {
    makeGarbage(in, GarbageCollector::kThreshold);
    highest = std::max(highest, in.collector.objectCount);
    lowest = std::min(lowest, in.collector.objectCount);
  }
  EXPECT_GT(highest, live + GarbageCollector::kThreshold);  // some points only restarted the count
  // The doubling is noticed only at a point, so the heap can pass twice the live set by less than
  // one threshold.
  EXPECT_LT(highest, 2 * live + GarbageCollector::kThreshold);
  EXPECT_LT(lowest, live + GarbageCollector::kThreshold);  // and full collections came back to the live set
}

TEST(Collector, WhileAnObjectWithAnEffectLivesEveryPointCollects) {
  Interpreter in;
  int kept = 0, dropped = 0;
  ScriptTable* holder = CreateTable(in);
  TableSet(in.globals, makeStr(Intern(in, u"holder")), makeTable(holder));
  TableSet(holder, makeNum(0), makePtr(newProbe(in, &kept)));
  in.collector.Collect();
  const int32_t live = in.collector.objectCount;
  newProbe(in, &dropped);
  // The dropped probe is itself a new object, so one table fewer brings the count to the
  // threshold. The point falls on the last table and no garbage is left after it.
  makeGarbage(in, GarbageCollector::kThreshold - 1);
  EXPECT_EQ(dropped, 1);  // at the first point after it became unreachable
  EXPECT_EQ(in.collector.objectCount, live);
  makeGarbage(in, GarbageCollector::kThreshold);
  EXPECT_EQ(in.collector.objectCount, live);  // the kept probe makes every point collect
  EXPECT_EQ(kept, 0);

  // The probe is now unreachable but not yet destroyed, so the next point still collects in full,
  // and that frees it.
  TableSet(holder, makeNum(0), makeNull());
  makeGarbage(in, GarbageCollector::kThreshold);
  EXPECT_EQ(kept, 1);
}

TEST(Interpreter, FreshInterpreterHasItsBuiltInGlobals) {
  Interpreter in;
  EXPECT_EQ(in.top, in.stack);
  EXPECT_TRUE(in.errorRecord.ok());
  EXPECT_EQ(in.localeStore.locale, u"en");
  for (const char16_t* name : {u"__parent", u"__CodeConstants", u"__NullPrototype", u"__BoolPrototype",
                               u"__NumPrototype", u"__String", u"__TablePrototype", u"__FuncPrototype",
                               u"__PtrPrototype", u"__LocStrs"}) {
    // find gives a pointer to the entry, so a missing name is told apart from a name that holds
    // null.
    EXPECT_NE(in.globals->find(makeStr(Intern(in, name))), nullptr) << std::string(name, name + 3);
  }
  // The same string object is expected, not merely equal text.
  EXPECT_EQ(TableGet(in.globals, makeStr(Intern(in, u"__parent"))).str, in.parentKey.str);
}

TEST(Interpreter, StackOverflowIsReportedBeforeAnyWritePastTheEnd) {
  Interpreter in;
  int pushed = 0;
  while (in.push(makeNum(pushed))) ++pushed;
  // One slot is left unused: the stack refuses the push that would need it, and the top then
  // stands at the limit.
  EXPECT_EQ(pushed, Interpreter::kStackSlots - 1);
  EXPECT_EQ(in.errorRecord.code, ErrorCode::errStackOverflow);
  EXPECT_EQ(in.top, in.stackLimit);
}

}  // namespace
}  // namespace orv::rt
