// The random forms of the UI fuzz target: bytes become choices, choices become script text and steps.
#include "fuzz/ui_case.h"

#include <cstdint>

namespace orv::fuzz {
namespace {

// Spends the input's bytes as choices to write a script that builds and shows one form, then the
// input steps that drive it. The writing methods call one another in a loop: view() writes
// properties and handlers, those take their code from body() and statement(), and a statement may
// write further views or menus. Depth, nesting and the count of views written bound that
// recursion. All of them draw on one Choices and share the counters behind view ids and local
// names, so adding or moving a pick changes what saved inputs produce. The steps come last and get
// the bytes the form left over.
constexpr int kMaxDepth = 4;       // views nested in views
constexpr int kMaxViews = 40;      // views written in one case (those made by handlers included)
constexpr int kMaxStatements = 3;  // statements in one function body
constexpr int kMaxNesting = 2;     // statements that hold views or menus holding statements
constexpr int kMaxSteps = 40;

// The input's bytes, one choice at a time.
class Choices {
 public:
  // Only the view is kept, so the bytes must outlive this object.
  explicit Choices(std::string_view bytes) : bytes_(bytes) {}
  // One of `count` options; the first once the bytes are used up.
  int pick(int count) { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) % count : 0; }
  template <size_t N>
  const char* of(const char* const (&options)[N]) {
    // The length of the list is part of the choice, so adding an option changes what a given byte
    // selects.
    return options[pick(N)];
  }
  bool left() const { return at_ < bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The order carries meaning: a kind's value indexes kClassNames, the first kLeafKinds values hold
// no views, and arranges() tests the run from Row to Canvas. Unknown and None stay behind the
// kinds that view() can draw, as they have no class name.
enum class Kind {
  Text, Rectangle, Ellipse, Line, Button, Edit, Combo, ScrollBar,  // views that hold no views
  Row, Column, Grid, Canvas, Switch, Tabs, ScrollView, List, ScrollList, Sheet, ScrollSheet,
  Unknown,  // a view found by id, whose kind the code does not know
  None      // no view yet: the code of the form's `view` getter
};
constexpr int kLeafKinds = 8;
constexpr int kKinds = 19;
constexpr const char* kClassNames[kKinds] = {
    "TText", "TRectangle", "TEllipse", "TLine", "TButton", "TEdit", "TComboBox", "TScrollBar", "TRow",
    "TColumn", "TGrid", "TCanvas", "TSwitch", "TTabs", "TScrollView", "TList", "TScrollList", "TSheet",
    "TScrollSheet"};

bool arranges(Kind kind) { return kind >= Kind::Row && kind <= Kind::Canvas; }
bool pages(Kind kind) { return kind == Kind::Switch || kind == Kind::Tabs; }
bool lists(Kind kind) { return kind == Kind::List || kind == Kind::ScrollList; }

// When code runs: while the form lays out or paints (computed properties, item callbacks, focus,
// switch and close handlers), where laying out or painting again may never settle; or for an input
// step or a timer tick.
enum class Time { Layout, Input };

// The table that code acts on: `this` of a view's handler, or a view found by id from a menu.
struct Target {
  // Script text that methods are called on, as in this.Redraw(); empty for Kind::None, so code for
  // that kind must not use it.
  std::string expression;
  Kind kind;
};

const char* const kColors[] = {"\"red\"", "\"navy\"", "{0, 128, 255}", "\"no colour\"", "7", "null"};
const char* const kSizes[] = {"\"*\"", "\"2*\"", "\"auto\"", "30", "\"12px\"", "\"x\"", "0"};
// The ui target aborts when the events text does not parse, so a key added here must be one the
// event parser knows.
const char* const kKeys[] = {"return", "escape", "left",   "right",  "up",         "down",      "prior",
                             "next",   "home",   "end",    "tab",    "space",      "back",      "delete",
                             "a",      "7",      "f4",     "alt+down", "shift+left", "ctrl+a",  "ctrl+c",
                             "ctrl+v", "ctrl+x", "ctrl+z", "shift+insert"};

// Serves one case: the counters are not set back, so a second make() would not start its ids at
// v0.
class Generator {
 public:
  explicit Generator(std::string_view bytes) : choices_(bytes) {}

  UiCase make() {
    // The outermost view is written first and so gets the id v0, which formTarget() relies on. If
    // the getter becomes a function, its code runs with no view to act on, hence the empty target.
    std::string form = "var n = 0\nvar form = {parent = TForm, title = \"Form\", " +
                       property("view", view(0, Kind::Unknown, kMaxNesting), Target{"", Kind::None});
    if (choices_.pick(2)) form += ",\n menu = " + menu(kMaxNesting);
    if (choices_.pick(2)) form += ",\n" + handler("OnCreate", "", formTarget(), Time::Input, kMaxNesting);
    if (choices_.pick(2)) form += ",\n" + closeHandler(formTarget());
    if (choices_.pick(2)) form += ",\n" + handler("OnActivate", "", formTarget(), Time::Layout, 0);
    form += "}\nform.Show()\n";
    // Steps are written only while bytes remain, so an input that the form uses up has none.
    return {form, steps()};
  }

 private:
  // The kind is left Unknown, so act() offers only the calls it writes for views of every kind.
  static Target formTarget() { return {"form.GetView(\"v0\")", Kind::Unknown}; }

  int number(int below) { return choices_.pick(below); }
  std::string text(int below) { return std::to_string(number(below)); }
  // The number keeps rising through the whole script, so two statements in one body do not declare
  // the same name.
  std::string local() { return "t" + std::to_string(locals_++); }
  // The range goes one past the ids given out so far: after three views it is v0 to v3, and v3 is
  // a view that may be written later or not at all.
  std::string someId() { return "\"v" + text(views_ + 1) + "\""; }
  std::string point() { return "{x = " + text(240) + ", y = " + text(240) + "}"; }

  // `name = value`, or a function computing the value afresh at each read.
  std::string property(const std::string& name, const std::string& value, const Target& self) {
    // Bytes that have run out pick 0 and give the plain value, without a function body.
    if (!choices_.pick(2)) return name + " = " + value;
    return "function " + name + "() " + body(self, Time::Layout, kMaxNesting) + "return " + value + " end";
  }

  std::string handler(const std::string& name, const std::string& parameters, const Target& self, Time time,
                      int nesting) {
    return "function " + name + "(" + parameters + ") " + body(self, time, nesting) + "end";
  }

  std::string closeHandler(const Target& self) {
    // With "n > 2" the answer can change between calls, since other statements count n up.
    const char* const answers[] = {"true", "false", "n > 2", "null", "1"};
    return "function OnClose() " + body(self, Time::Layout, kMaxNesting) + "return " + choices_.of(answers) +
           " end";
  }

  std::string body(const Target& self, Time time, int nesting) {
    std::string code;
    // Zero to three statements, and zero once the bytes are used up, which stops the recursion
    // through bodies.
    for (int count = number(kMaxStatements + 1); count > 0; --count) code += statement(self, time, nesting) + " ";
    return code;
  }

  // A statement that lays nothing out and paints nothing.
  std::string look(const Target& self) {
    const std::string& it = self.expression;
    // Without a view only the first two cases are open, because the others call a method on the
    // target's expression.
    switch (number(self.kind == Kind::None ? 2 : 9)) {
      case 0: return "n = n + 1";
      case 1: return "var " + local() + " = {n, \"s\" & n, {n}}";
      case 2: return "var " + local() + " = " + it + ".GetRect()";
      case 3: return "var " + local() + " = " + it + ".Parent()";
      case 4: return "var " + local() + " = " + it + ".Form()";
      case 5: return "var " + local() + " = " + it + ".GetView(" + someId() + ")";
      case 6: return "var " + local() + " = " + it + ".AutoHeight() + " + it + ".AutoWidth()";
      case 7: return "var " + local() + " = " + it + ".Point2View(" + point() + ")";
      default: return "var " + local() + " = AsStr(" + it + ".id) & " + it + ".IsGroup()";
    }
  }

  // Picks what kind of statement to write. At layout time seven values of eight look and one acts;
  // at input time one of three looks, and the others act on the target itself, on the form, or on
  // a view found by id.
  std::string statement(const Target& self, Time time, int nesting) {
    // Code that runs while the form lays out or paints mostly only looks: acting there may lay out or
    // paint again without end, which only the step budget ends.
    if (self.kind == Kind::None || (time == Time::Layout ? number(8) != 0 : number(3) == 0)) return look(self);
    // Code that runs during layout writes no new views, whatever nesting its body was given.
    if (time == Time::Layout) return act(self, -1);
    // Nesting falls by one for each statement that may hold views. From 2, a handler's new view
    // gets handlers with 1, the view those write gets 0, and there act() is passed -1, which ends
    // the chain.
    const bool deeper = nesting > 0 && views_ < kMaxViews;
    switch (number(3)) {
      case 0: return act(self, deeper ? nesting - 1 : -1);
      case 1: return actOnForm(deeper ? nesting - 1 : -1);
      default: {
        const Target other{"form.GetView(" + someId() + ")", Kind::Unknown};
        return act(other, deeper ? nesting - 1 : -1);
      }
    }
  }

  // What a handler does to a view; `nesting` < 0 writes no new views.
  std::string act(const Target& self, int nesting) {
    const std::string& it = self.expression;
    // Only kinds that take children write a view here; for others the pick is spent and the code
    // goes on below.
    if (nesting >= 0 && number(3) == 0) {
      if (arranges(self.kind)) {
        // Starting at depth kMaxDepth - 2, which is 2, the new view may still be a container,
        // whose own children at depth 3 are then leaves.
        return number(2) ? it + ".AddView(" + view(kMaxDepth - 2, self.kind, nesting) + ")"
                         : it + ".views = {" + view(kMaxDepth - 2, self.kind, nesting) + "} " + it + ".Redraw()";
      }
      if (pages(self.kind)) return "var " + local() + " = " + it + ".AddItem(" + view(kMaxDepth - 2, self.kind, nesting) + ")";
    }
    // Half the time a call particular to the kind is written; kinds without one leave the switch
    // and share the common calls below.
    if (number(2)) {
      switch (self.kind) {
        case Kind::Row: case Kind::Column: case Kind::Grid: case Kind::Canvas:
          return it + ".RemoveView(form.GetView(" + someId() + ")) " + it + ".Redraw()";
        case Kind::Switch: case Kind::Tabs:
          // Positions run from 0 to 3 and are not matched to the number of pages, which view()
          // draws from 0 to 4 and handlers may change.
          return number(2) ? it + ".SwitchView(" + text(4) + ") " + it + ".Redraw()" : it + ".DeleteItem(" + text(4) + ")";
        case Kind::List: case Kind::ScrollList:
          return it + "." + choices_.of({"listSize", "topPos", "curPos", "pgSize"}) + " = " + text(12) + " " + it +
                 (self.kind == Kind::ScrollList && number(2) ? ".ScrollCurPosToView()" : ".Redraw()");
        case Kind::Sheet: case Kind::ScrollSheet:
          return it + "." + choices_.of({"sizeX", "sizeY", "topPosX", "topPosY", "curPosX", "curPosY"}) + " = " +
                 text(8) + " " + it + ".Redraw()";
        case Kind::Combo:
          return number(2) ? it + ".SetCurPos(" + text(5) + ")" : it + ".list = {\"p\", n} " + it + ".Redraw()";
        case Kind::Edit:
          return it + "." + choices_.of({"SetText(\"edited\" & n)", "SetSel(0, 3)", "ReplaceSel(\"r\")",
                                         "Copy()", "Paste()", "Cut()", "Undo()", "Append(\"+\")"});
        case Kind::ScrollBar:
          return it + ".curPos = " + text(120) + " " + it + ".Redraw()";
        case Kind::ScrollView:
          return it + ".topPos = " + text(300) + " " + it + ".Redraw()";
        default:
          break;
      }
    }
    switch (number(10)) {
      case 9: {
        const std::string count = local();
        // A limit of 3 lets the loop finish, while 100000 goes beyond the 5,000 steps of the ui
        // target's budget and so ends the script inside whatever function holds it.
        return "var " + count + " = 0 while " + count + " < " + choices_.of({"3", "100000"}) + " " + count + " = " +
               count + " + 1 end";
      }
      case 0: return it + ".Redraw()";
      case 1: return it + ".text = \"x\" & n " + it + ".Redraw()";
      case 2: return it + ".style = " + style() + " " + it + ".Redraw()";
      case 3: return it + ".Hide()";
      case 4: return it + ".Show() " + it + ".Redraw()";
      case 5: return it + ".SetFocus()";
      case 6: return it + ".SetTimer(" + choices_.of({"10", "35", "100", "1", "0"}) + (number(2) ? ", true)" : ")");
      case 7: return it + ".KillTimer()";
      // Reached only for 8, as 9 is handled at the top of the switch.
      default: return it + (number(2) ? ".SetCursor(\"wait\")" : ".PrevCursor()");
    }
  }

  std::string actOnForm(int nesting) {
    if (nesting >= 0 && number(3) == 0) {
      if (number(2)) return "form.SetMenu(" + menu(nesting) + ")";
      if (number(2)) return "var " + local() + " = form.PopupMenu(" + menu(nesting) + ", " + point() + ")";
      // The name is drawn once and kept, because the declaration and the Show() call must use the
      // same one.
      const std::string inner = local();
      return "var " + inner + " = {parent = TForm, title = \"Inner\", view = " +
             view(kMaxDepth - 2, Kind::Unknown, nesting) + "} " + inner + ".Show()";
    }
    switch (number(8)) {
      case 0: return "form.SetTitle(\"t\" & n)";
      case 1: return "form.Close()";
      case 2: return number(2) ? "form.ShowSip(true)" : "form.ShowSip(false)";
      case 3: return "form.DoneButton(\"" + std::string(choices_.of({"x", "ok", "none"})) + "\")";
      case 4: return "form.SetFocus(" + someId() + ")";
      case 5: return "form.Redraw()";
      case 6: return "var " + local() + " = form.MsgBox(\"m\" & n)";
      default: return "form.ShowSipButton(true)";
    }
  }

  std::string style() {
    // The position of a member decides its values below: 0 to 2 take colours, 5 and 6 alignments,
    // 8 a gradient table, and the rest sizes. A new member must keep these positions and the count
    // in number(9).
    const char* const members[] = {"fill = ", "stroke = ", "color = ", "margin = ", "fontSize = ",
                                   "align = ", "valign = ", "strokeThickness = ", "gradientFill = "};
    std::string code = "{";
    for (int count = number(4); count > 0; --count) {
      const int member = number(9);
      code += members[member];
      if (member < 3) {
        code += choices_.of(kColors);
      } else if (member == 5 || member == 6) {
        code += choices_.of({"\"center\"", "\"right\"", "\"top\"", "\"bottom\""});
      } else if (member == 8) {
        code += "{startColor = " + std::string(choices_.of(kColors)) + ", direction = \"vertical\"}";
      } else {
        code += choices_.of({"2", "\"3px\"", "13", "0", "200", "-4"});
      }
      code += ", ";
    }
    return code + "}";
  }

  std::string sizes() { return std::string("{") + choices_.of(kSizes) + ", " + choices_.of(kSizes) + "}"; }

  // A view's table, its kind chosen among all (only those holding no views at the deepest level).
  std::string view(int depth, Kind parent, int nesting) {
    // From depth 3, or once kMaxViews views are written, only leaf kinds are drawn. The view limit
    // does not refuse a view: a container already begun still gets its remaining children, as
    // leaves.
    const Kind kind =
        static_cast<Kind>(depth >= kMaxDepth - 1 || views_ >= kMaxViews ? number(kLeafKinds) : number(kKinds));
    const Target self{"this", kind};
    // The id is taken before any child is written, so a parent has a lower number than the views
    // inside it.
    std::string code = "{parent = " + std::string(kClassNames[static_cast<int>(kind)]) + ", id = \"v" +
                       std::to_string(views_++) + "\"";
    auto add = [&code](const std::string& member) { code += ",\n " + member; };
    // Members that place this view depend on what holds it: a size along a row or column, a cell
    // in a grid, a position in a canvas. Views written with another parent kind get none of these.
    if (parent == Kind::Row || parent == Kind::Column) add((parent == Kind::Row ? "width = " : "height = ") + std::string(choices_.of(kSizes)));
    if (parent == Kind::Grid) add("col = " + text(3) + ", row = " + text(3));
    if (parent == Kind::Canvas) add("left = " + text(100) + ", top = " + text(100) + ", width = " + choices_.of(kSizes));
    if (pages(parent)) add(property("tab", "\"tab\" & n", self));
    if (number(2)) add(property("style", style(), self));
    switch (kind) {
      case Kind::Text: case Kind::Button:
        add(property("text", "\"text \" & n", self));
        if (number(2)) add("multiLine = true");
        break;
      case Kind::Edit:
        add(property("text", choices_.of({"null", "\"edit\"", "n"}), self));
        add(choices_.of({"multiLine = true", "vScroll = true", "password = true", "number = true", "readOnly = true"}));
        // Treated as layout time, so the handler's code mostly looks and writes no views.
        add(handler("OnChange", "", self, Time::Layout, 0));
        break;
      case Kind::Combo:
        add(property("list", "{\"one\", \"two\", n, {}}", self));
        add("curPos = " + text(5) + (number(2) ? ", type = \"edit\"" : ""));
        break;
      case Kind::ScrollBar:
        add("scrollRange = " + text(120) + ", pgSize = " + text(20) + ", curPos = " + text(100) +
            (number(2) ? ", horizontal = true" : ""));
        add(handler("OnScroll", "", self, Time::Input, nesting));
        break;
      case Kind::Row: case Kind::Column: case Kind::Grid: case Kind::Canvas: case Kind::Switch: case Kind::Tabs: {
        std::string children;
        for (int count = number(5); count > 0; --count) {
          const int entry = number(8);
          // Two entries of eight are not views but the number 1 or an empty table. Used-up bytes
          // give 0 and so the number, which keeps the rest of the loop from going deeper.
          children += entry == 0 ? "1, " : entry == 1 ? "{}, " : view(depth + 1, kind, nesting) + ", ";
        }
        add(property("views", "{" + children + "}", self));
        // Both lists hold two sizes, while children draw col and row from three values, so some
        // cells have no size listed for them.
        if (kind == Kind::Grid) add("cols = " + sizes() + ", rows = " + sizes());
        if (pages(kind)) {
          // May lie past the last page, since the number of children is drawn separately.
          add("curPos = " + text(4));
          add(handler("OnSwitch", "", self, Time::Layout, 0));
        }
        break;
      }
      case Kind::ScrollView:
        add(property("view", view(depth + 1, kind, nesting), self));
        add("minHeight = " + text(600) + ", topPos = " + text(100));
        break;
      case Kind::List: case Kind::ScrollList: case Kind::Sheet: case Kind::ScrollSheet: {
        const bool computed = number(2);
        const std::string templateView = view(depth + 1, kind, nesting);
        add(computed ? "function view() return " + templateView + " end" : "view = " + templateView);
        // A computed view is a new table at each read, so text set through this.view would not
        // reach the table used later; SetItem sets it only when the view is a plain member.
        const std::string fill = computed ? "" : "this.view.text = \"item \" & n ";
        if (lists(kind)) {
          add(property("listSize", text(30), self));
          if (number(2)) add("horizontal = true");
          if (number(2)) add("function GetItemSize(index) return " + std::string(choices_.of(kSizes)) + " end");
          add("function SetItem(index) " + fill + body(self, Time::Layout, 0) + "end");
        } else {
          add("sizeX = " + text(8) + ", sizeY = " + text(30));
          add("function GetColWidth(column) return " + std::string(choices_.of(kSizes)) + " end");
          add("function GetRowHeight(row) return " + std::string(choices_.of(kSizes)) + " end");
          add("function SetItem(column, row) " + fill + body(self, Time::Layout, 0) + "end");
        }
        add(handler("OnCurPosChange", "", self, Time::Input, nesting));
        add(handler("OnTopPosChange", "", self, Time::Layout, 0));
        break;
      }
      default:
        break;
    }
    // Indexes matter below: 0 to 6 count as input, 1 to 4 take an argument, and 9 needs a returned
    // answer and so goes through closeHandler(). Up to three are drawn, and the same event may
    // come up more than once.
    const char* const events[] = {"OnClick",    "OnMouseDown", "OnMouseUp",   "OnMouseMove", "OnKeyDown",
                                  "OnTimer",    "OnCreate",    "OnSetFocus", "OnKillFocus", "OnClose"};
    for (int count = number(4); count > 0; --count) {
      const int event = number(10);
      const bool input = event <= 6;
      if (event == 9) {
        add(closeHandler(self));
      } else {
        add(handler(events[event], event >= 1 && event <= 4 ? "argument" : "", self,
                    input ? Time::Input : Time::Layout, nesting));
      }
    }
    return code + "}";
  }

  // A menu description: commands, submenus and separators.
  std::string menu(int nesting) {
    std::string code = "{";
    for (int count = 1 + number(4); count > 0; --count) {
      // Drawn before the entry's type, so a separator spends this byte too.
      const std::string label = "\"m" + text(10) + "\"";
      switch (number(4)) {
        case 0:
        case 1: {
          const Target self{"form.GetView(" + someId() + ")", Kind::Unknown};
          code += "{item = " + label + ", function action() " + body(self, Time::Input, nesting) + "end";
          if (number(2)) code += ", function check() return n > 1 end";
          if (number(2)) code += ", enable = " + std::string(choices_.of({"false", "true", "1"}));
          code += "}, ";
          break;
        }
        case 2:
          // At nesting 0 the submenu is written without items, which ends the recursion of menus.
          code += nesting > 0 ? "{menu = " + label + ", items = " + menu(nesting - 1) + "}, " : "{menu = " + label + "}, ";
          break;
        default:
          code += "{}, ";
      }
    }
    return code + "}";
  }

  // The y value starts at 26 and stays below 294, clear of the fixed taps at 13 and 307 that
  // steps() uses for the done button and the soft keys.
  std::string coordinates() { return text(240) + " " + std::to_string(26 + number(268)); }

  std::string steps() {
    std::string events;
    // Needs its own test for bytes left: picks keep giving 0 after the end, which would fill the
    // list with the same tap. A step may write several lines, so kMaxSteps does not bound the
    // lines.
    for (int count = 0; count < kMaxSteps && choices_.left(); ++count) {
      switch (number(8)) {
        case 0: events += "tap " + coordinates() + "\n"; break;
        case 1: {
          events += "down " + coordinates() + "\n";
          // One to three moves between a down and its up, so a drag is never left with the pen
          // held.
          for (int moves = 1 + number(3); moves > 0; --moves) events += "move " + coordinates() + "\n";
          events += "up " + coordinates() + "\n";
          break;
        }
        case 2: events += "key " + std::string(choices_.of(kKeys)) + "\n"; break;
        case 3: events += "text " + std::string(choices_.of({"ab", "Zy 9", "x"})) + "\n"; break;
        case 4: events += "wait " + std::string(choices_.of({"10", "50", "200", "1000", "0"})) + "\n"; break;
        case 5:  // a soft key of the menu bar, then an entry of the popup it may open
          events += "tap " + std::string(choices_.of({"30", "120", "210"})) + " 307\ntap " + text(240) + " " +
                    std::to_string(180 + number(110)) + "\n";
          break;
        case 6: events += "close\n"; break;
        default: events += "tap 230 13\n"; break;  // the done button
      }
    }
    return events;
  }

  Choices choices_;
  int views_ = 0;
  int locals_ = 0;
};

}  // namespace

UiCase uiCase(std::string_view bytes) {
  // A new generator for each call starts both counters at zero, and nothing but the bytes feeds
  // its choices.
  return Generator(bytes).make();
}

}  // namespace orv::fuzz
