// Menus built from script descriptions: command ids, entry kinds, states and actions.
#include "views/menu_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/script_runner.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::views {
namespace {

using Kind = plat::MenuItem::Kind;

// Runs small scripts whose tables describe menus, has `builder` turn them into a plat::Menu, and
// compares both the menu and what the build wrote back into the script. A test hands an expression
// to build(), which stores it in the script global `description`, so later scripts can still
// change or read the same tables. Results come back through the returned menu, through idAt() for
// ids stored in the script, or through ran() for what an action left behind. The interpreter is
// shared by `builder` and these helpers, so it has to be constructed first and outlive the
// builder.
class MenuBuilderTest : public testing::Test {
 protected:
  // Nothing is collected: the descriptions live in globals anyway.
  MenuBuilderTest() : builder(interpreter) {
    interpreter.gcEnabled = false;
    // The helpers and the tests' scripts assign these globals without declaring them again. `ran`
    // starts as a word that no action writes, so an action that did not run shows.
    run(u"var description\nvar probe\nvar ran = \"nothing\"\nvar counter = 0\n");
  }

  void run(const std::u16string& code) {
    rt::CompileAndRun(interpreter, code);
    if (!interpreter.errorRecord.ok()) {
      const std::u16string message = rt::FormatError(interpreter.errorRecord, interpreter);
      ADD_FAILURE() << std::string(code.begin(), code.end()) << ": "
                    << std::string(message.begin(), message.end());
      // Cleared so that one failing script is reported once and not again by the next run().
      interpreter.errorRecord.clear();
    }
  }

  rt::Value global(const char* name) {
    return rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, name)));
  }

  // Builds the description that the expression gives, kept in the global `description`.
  const plat::Menu& build(const std::u16string& expression) {
    run(u"description = " + expression);
    // The value's `table` is read without a type check, so the expression must give a table. The
    // menu returned belongs to the builder.
    EXPECT_TRUE(builder.build(global("description").table));
    return *builder.menu();
  }

  // The `id` member of the entry at the script path, or −1 when it is no number.
  double idAt(const std::u16string& path) {
    run(u"probe = " + path + u".id");
    const rt::Value id = global("probe");
    // Ids start at 100, so −1 cannot pass for one.
    return id.isNum() ? id.num : -1;
  }

  std::u16string ran() {
    const rt::Value value = global("ran");
    return value.isStr() ? std::u16string(value.str->view()) : u"(not a text)";
  }

  rt::Interpreter interpreter;
  MenuBuilder builder;
};

TEST_F(MenuBuilderTest, CommandsAreNumberedFrom100DepthFirstAndEveryBuildStartsAgain) {
  // Only commands take a number: A is 100 and B 101 inside "Sub", then C is 102, with no number
  // spent on "Sub" itself. An `items` that is not a table still gives a submenu, an empty one.
  const plat::Menu& menu = build(
      u"{{menu = \"Sub\", items = {{item = \"A\"}, {item = \"B\"}}}, {item = \"C\"}, {}, 5,"
      u" {menu = \"Empty\", items = 3}}");
  ASSERT_EQ(menu.items.size(), 4u);  // the number is no entry
  EXPECT_EQ(menu.items[0].kind, Kind::Submenu);
  EXPECT_EQ(menu.items[0].text, u"Sub");
  ASSERT_EQ(menu.items[0].submenu->items.size(), 2u);
  EXPECT_EQ(menu.items[0].submenu->items[0].id, 100);
  EXPECT_EQ(menu.items[0].submenu->items[1].text, u"B");
  EXPECT_EQ(menu.items[0].submenu->items[1].id, 101);
  EXPECT_EQ(menu.items[1].kind, Kind::Command);
  EXPECT_EQ(menu.items[1].text, u"C");
  EXPECT_EQ(menu.items[1].id, 102);
  EXPECT_EQ(menu.items[2].kind, Kind::Separator);
  EXPECT_EQ(menu.items[3].kind, Kind::Submenu);
  EXPECT_TRUE(menu.items[3].submenu->items.empty());
  EXPECT_EQ(idAt(u"description[0].items[1]"), 101);
  EXPECT_EQ(idAt(u"description[1]"), 102);

  // The second build must overwrite the 7 with 102, which shows that ids already in the script are
  // not kept and that counting does not go on from 103.
  run(u"description[1].id = 7");
  ASSERT_TRUE(builder.build(global("description").table));
  EXPECT_EQ(idAt(u"description[0].items[0]"), 100);
  EXPECT_EQ(idAt(u"description[1]"), 102);
}

TEST_F(MenuBuilderTest, KindsComeFromTheEntrysOwnMembersAndLabelsThroughItsParent) {
  // An inherited `menu` does not turn the first entry into a submenu, and an inherited `item`
  // alone leaves the second a separator. The third shows that a number serves as a label and that
  // a null `menu` does not count.
  const plat::Menu& menu = build(
      u"{{parent = {menu = \"Inherited\"}, item = \"Own\"}, {parent = {item = \"Inherited\"}},"
      u" {item = 12, menu = null}}");
  ASSERT_EQ(menu.items.size(), 3u);
  EXPECT_EQ(menu.items[0].kind, Kind::Command);
  EXPECT_EQ(menu.items[0].text, u"Own");
  EXPECT_EQ(menu.items[1].kind, Kind::Separator);
  EXPECT_EQ(menu.items[2].kind, Kind::Command);
  EXPECT_EQ(menu.items[2].text, u"12");
}

TEST_F(MenuBuilderTest, ChecksEnabledStatesAndComputedLabelsFollowTheScript) {
  const plat::Menu& menu = build(
      u"{{item = \"A\", check = true, enable = false}, {item = \"B\", check = \"yes\", enable = 1},"
      u" {function item() return \"N\" & counter end, function check() return counter > 0 end}}");
  ASSERT_EQ(menu.items.size(), 3u);
  EXPECT_TRUE(menu.items[0].checked);
  EXPECT_FALSE(menu.items[0].enabled);
  EXPECT_FALSE(menu.items[1].checked);  // values that are not bools change nothing
  EXPECT_TRUE(menu.items[1].enabled);
  EXPECT_EQ(menu.items[2].text, u"N0");
  EXPECT_FALSE(menu.items[2].checked);

  run(u"counter = 1\ndescription[0].item = \"Z\"\ndescription[0].check = false");
  // Updates the menu already built, so the reference from build() sees the change. With `counter`
  // at 1 the computed label goes from N0 to N1 and its check from false to true.
  builder.applyStates();
  EXPECT_FALSE(menu.items[0].checked);
  EXPECT_EQ(menu.items[0].text, u"A");  // a plain label is read when the menu is built
  EXPECT_EQ(menu.items[2].text, u"N1");
  EXPECT_TRUE(menu.items[2].checked);
}

TEST_F(MenuBuilderTest, ActionsRunWithTheirEntryAsThis) {
  build(
      u"{{menu = \"Sub\", items = {{item = \"A\", function action() ran = this.item end}}},"
      u" {}, {item = \"B\", function action() ran = this.item end}, {item = \"Idle\"}}");
  // The later entry runs first, so `ran` has to change from B to A and neither result can be left
  // over from the other.
  EXPECT_TRUE(builder.runAction(101));
  EXPECT_EQ(ran(), u"B");
  EXPECT_TRUE(builder.runAction(100));
  EXPECT_EQ(ran(), u"A");
  EXPECT_FALSE(builder.runAction(99));
  EXPECT_FALSE(builder.runAction(103));
  EXPECT_EQ(ran(), u"A");
  EXPECT_TRUE(interpreter.errorRecord.ok());

  // Entry 102 exists but has no action: the id still counts as handled, and the failed call shows
  // only in the error record. Ids 99 and 103, just outside the range, give false instead.
  EXPECT_TRUE(builder.runAction(102));
  EXPECT_EQ(interpreter.errorRecord.code, rt::ErrorCode::errFunctionCallToNonFunction);
  interpreter.errorRecord.clear();
}

}  // namespace
}  // namespace orv::views
