// The code the compiler emits for expressions, statements and functions, and its compile errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/disassembler.h"
#include "runtime/function.h"
#include "runtime/interpreter.h"
#include "runtime/table.h"

namespace orv {
namespace {

using comp::Mode;
using rt::ErrorCode;

// Compiles short script texts and compares the disassembled bytecode, or the recorded error, with
// the expected one. The scripts are compiled but not run. A text passes through compile into the
// shared code buffer, and listing disassembles that buffer into one line; the bodies of script
// functions are not in it and are reached through the interpreter's code constants with functions
// and functionListing. Globals, constants and the error record live in the fixture's interpreter,
// so they carry over from one compilation to the next within a test, and a test that provokes an
// error clears the record before it goes on.
struct ListingCase {
  const char16_t* text;
  const char* listing;  // instructions separated by "; "
};

// The position is a zero-based offset into the text. text1 is the name that the error carries, and
// stays empty for errors that carry none.
struct ErrorCase {
  const char16_t* text;
  ErrorCode code;
  int32_t position;
  const char16_t* text1 = u"";
};

// GoogleTest builds a new fixture for each test, so declared globals and kept constants start
// afresh there, while the cases looped over inside one test share them.
class CompilerTest : public ::testing::Test {
 protected:
  CompilerTest() {
    // Using an undeclared name is a compile error, so the names that the scripts use freely are
    // declared here, as null globals.
    for (const char16_t* name : {u"a", u"b", u"f", u"o", u"t", u"i", u"x", u"y"}) declare(name);
  }

  rt::Value name(std::u16string_view text) { return rt::makeStr(rt::Intern(interpreter, text)); }
  void declare(std::u16string_view text) { rt::TableSet(interpreter.globals, name(text), rt::makeNull()); }
  // Asks for the entry and not its value, so a global that is declared but null counts.
  bool isGlobal(std::u16string_view text) { return interpreter.globals->find(name(text)) != nullptr; }

  void compile(std::u16string_view text, Mode mode = Mode::Statements) {
    source = text;  // keeps the text and its terminating NUL alive
    compiler.compile(source, code, lines, mode);
  }

  // The listing of the compiled main program, one line per instruction joined by "; ".
  std::string listing(std::u16string_view text, Mode mode = Mode::Statements) {
    compile(text, mode);
    // An unexpected error fails the test without ending it, so the remaining cases of a loop are
    // still checked.
    EXPECT_TRUE(interpreter.errorRecord.ok()) << "error " << static_cast<int>(interpreter.errorRecord.code)
                                              << " at " << interpreter.errorRecord.position;
    return joined(code);
  }

  // Turns the line breaks into separators and cuts the last one: "Pop\nEnd\n" becomes "Pop; End".
  static std::string joined(const std::vector<uint8_t>& bytes) {
    std::string text = comp::disassemble(bytes);
    std::string result;
    for (char c : text) result += c == '\n' ? std::string("; ") : std::string(1, c);
    // The size is unsigned, so subtracting 2 from an empty result would wrap around; the check
    // avoids that.
    return result.substr(0, result.size() >= 2 ? result.size() - 2 : 0);
  }

  // The values of __CodeConstants in the order they were appended.
  std::vector<rt::Value> constants() {
    std::vector<rt::Value> values;
    // The mark is the highest index in use and is included. With no constants it lies below 0 and
    // the loop does not run.
    for (double i = 0; i <= interpreter.codeConstants->indexMark(); ++i) {
      values.push_back(rt::TableGet(interpreter.codeConstants, rt::makeNum(i)));
    }
    return values;
  }

  // The distinct functions that the compilations created, oldest first.
  std::vector<rt::ScriptFunction*> functions() {
    std::vector<rt::ScriptFunction*> found;
    for (const rt::Value& value : constants()) {
      // A function can be among the constants more than once, so only its first appearance is
      // taken. An enclosing function is found before the functions inside it.
      if (value.type == rt::ValueType::Func && std::find(found.begin(), found.end(), value.func) == found.end()) {
        found.push_back(value.func);
      }
    }
    return found;
  }

  std::string functionListing(size_t index) {
    const std::vector<rt::ScriptFunction*> all = functions();
    // A missing function yields a text that matches no listing, so the comparison fails instead of
    // reading past the vector.
    if (index >= all.size()) return "<no function>";
    return joined(all[index]->code);
  }

  double localSlot(rt::ScriptFunction* function, std::u16string_view local) {
    const rt::Value* slot = function->localNames->find(name(local));
    // Slots count from 0, so -1 can stand for a name without a slot.
    return slot == nullptr ? -1 : slot->num;
  }

  // The compiler is constructed from the interpreter, and members are initialised in the order of
  // declaration, so this one must stay first.
  rt::Interpreter interpreter;
  comp::Compiler compiler{interpreter};
  std::u16string source;
  // A compilation replaces the contents, which lets the cases of a loop compare whole listings.
  std::vector<uint8_t> code;
  orv::comp::LineTable lines;
};

// A plain call pushes the function, a null for `this` and the arguments, and its operand counts
// that null: f(x, y) is Call 3. A method call keeps the object and turns the key with MethodKey
// before CallMethod. Parentheses around o.m, or a table argument without parentheses, give a plain
// Call instead. `and` and `or` evaluate both operands without a jump, and unary plus emits
// nothing.
TEST_F(CompilerTest, ExpressionsFollowPrecedenceAndTheCallLayouts) {
  const ListingCase cases[] = {
      {u"a + b * 2", "GetGlobal a; GetGlobal b; PushConst 2; Mul; Add; End"},
      {u"2 - 1 - 1", "PushConst 2; PushConst 1; Sub; PushConst 1; Sub; End"},
      {u"(a + b) * 2", "GetGlobal a; GetGlobal b; Add; PushConst 2; Mul; End"},
      {u"\"n=\" & 1 + 2", "PushConst \"n=\"; PushConst 1; PushConst 2; Add; Concat; End"},
      {u"1 < 2 == true", "PushConst 1; PushConst 2; Lt; PushConst true; Eq; End"},
      {u"a or b and a != b", "GetGlobal a; GetGlobal b; GetGlobal a; GetGlobal b; Ne; And; Or; End"},
      {u"a <= b >= a > b", "GetGlobal a; GetGlobal b; Le; GetGlobal a; Ge; GetGlobal b; Gt; End"},
      {u"a / b", "GetGlobal a; GetGlobal b; Div; End"},
      {u"- - a", "GetGlobal a; Neg; Neg; End"},
      {u"+ \"s\"", "PushConst \"s\"; End"},
      {u"-a.b", "GetGlobal a; PushConst \"b\"; GetIndex; Neg; End"},
      {u"null", "PushConst null; End"},
      {u"f(x, y)", "GetGlobal f; PushConst null; GetGlobal x; GetGlobal y; Call 3; End"},
      {u"f()", "GetGlobal f; PushConst null; Call 1; End"},
      {u"o.m(x)", "GetGlobal o; PushConst \"m\"; MethodKey; PushConst null; GetGlobal x; CallMethod 2; End"},
      {u"o[i](x)", "GetGlobal o; GetGlobal i; MethodKey; PushConst null; GetGlobal x; CallMethod 2; End"},
      {u"(o.m)(x)", "GetGlobal o; PushConst \"m\"; GetIndex; PushConst null; GetGlobal x; Call 2; End"},
      {u"o.f {}", "GetGlobal o; PushConst \"f\"; GetIndex; PushConst null; NewTable 0; Call 2; End"},
      {u"f(x)(y)", "GetGlobal f; PushConst null; GetGlobal x; Call 2; PushConst null; GetGlobal y; Call 2; End"},
      {u"o.p", "GetGlobal o; PushConst \"p\"; GetIndex; End"},
      {u"t[i + 1]", "GetGlobal t; GetGlobal i; PushConst 1; Add; GetIndex; End"},
      {u"t[]", "GetGlobal t; NextIndex; GetIndex; End"},
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(listing(c.text, Mode::ExpressionOnly), c.listing);
  }
}

// A positional value is compiled before its index is pushed, so Swap puts the key below the value;
// a keyed entry pushes its key first and needs none. In {a = 1, 7} the 7 therefore gets index 0,
// while the operand of NewTable counts both entries. A bare name is a string key, whereas (x)
// takes the value of x as the key.
TEST_F(CompilerTest, TableConstructorsCountPositionalEntriesOnly) {
  const ListingCase cases[] = {
      {u"{}", "NewTable 0; End"},
      {u"{10, k = 20}", "PushConst 10; PushConst 0; Swap; PushConst \"k\"; PushConst 20; NewTable 2; End"},
      {u"{1 2,}", "PushConst 1; PushConst 0; Swap; PushConst 2; PushConst 1; Swap; NewTable 2; End"},
      {u"{a = 1, 7}", "PushConst \"a\"; PushConst 1; PushConst 7; PushConst 0; Swap; NewTable 2; End"},
      {u"{(x) = 1, \"s\" = 2, 3 = 4, true = 5}",
       "GetGlobal x; PushConst 1; PushConst \"s\"; PushConst 2; PushConst 3; PushConst 4; PushConst true; "
       "PushConst 5; NewTable 4; End"},
      {u"{f(x), {}}",
       "GetGlobal f; PushConst null; GetGlobal x; Call 2; PushConst 0; Swap; NewTable 0; PushConst 1; Swap; "
       "NewTable 2; End"},
      {u"{function f(p) return p end}", "PushConst \"f\"; PushConst <function f>; NewTable 1; End"},
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(listing(c.text, Mode::ExpressionOnly), c.listing);
  }
  // The last case above creates the only function. Its parameter has slot 1, because slot 0
  // belongs to `this`.
  EXPECT_EQ(functionListing(0), "GetLocal 1; Return; PushConst null; Return");
}

// A call used as a statement is followed by Pop, which drops its result. In an assignment the
// earlier links of the target are read with GetIndex and only the last one is written, with
// SetIndex. A `var` without a value emits no code.
TEST_F(CompilerTest, StatementsAreAssignmentsAndCalls) {
  const ListingCase cases[] = {
      {u"", "End"},
      {u"f()", "GetGlobal f; PushConst null; Call 1; Pop; End"},
      {u"o.m(x)", "GetGlobal o; PushConst \"m\"; MethodKey; PushConst null; GetGlobal x; CallMethod 2; Pop; End"},
      {u"t[] = 5", "GetGlobal t; NextIndex; PushConst 5; SetIndex; End"},
      {u"a = b", "GetGlobal b; SetGlobal a; End"},
      {u"o.p = 1", "GetGlobal o; PushConst \"p\"; PushConst 1; SetIndex; End"},
      {u"o.p.q = 1", "GetGlobal o; PushConst \"p\"; GetIndex; PushConst \"q\"; PushConst 1; SetIndex; End"},
      {u"o.m(x).p = 1",
       "GetGlobal o; PushConst \"m\"; MethodKey; PushConst null; GetGlobal x; CallMethod 2; PushConst \"p\"; "
       "PushConst 1; SetIndex; End"},
      {u"var v var w = 2 v = w", "PushConst 2; SetGlobal w; GetGlobal w; SetGlobal v; End"},
      {u"a = function(p) end", "PushConst <function>; SetGlobal a; End"},
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(listing(c.text), c.listing) << "for the text of listing " << c.listing;
  }
}

// Offsets count from the end of the jump instruction. A false condition skips the body and the
// jump after it, 34 + 5 = 39 bytes. The while loop goes back over 17 + 5 + 34 + 5 = 61 bytes to
// its condition. A for loop returns only to ForNext, 1 + 5 + 34 + 5 = 45 bytes, so its setup is
// not repeated. With an elseif and an else, the first branch's Jump +56 lands on the second
// branch's Jump +34, which leads on to the end.
TEST_F(CompilerTest, ControlStatementsPatchTheirJumps) {
  // `b = n` is 34 bytes, a GetGlobal 17, a jump 5.
  const ListingCase cases[] = {
      {u"if a end", "GetGlobal a; JumpIfFalse +0; End"},
      {u"if a b = 1 else b = 2 end",
       "GetGlobal a; JumpIfFalse +39; PushConst 1; SetGlobal b; Jump +34; PushConst 2; SetGlobal b; End"},
      {u"if a b = 1 elseif x b = 2 end",
       "GetGlobal a; JumpIfFalse +39; PushConst 1; SetGlobal b; Jump +56; GetGlobal x; JumpIfFalse +34; "
       "PushConst 2; SetGlobal b; End"},
      {u"if a b = 1 elseif x b = 2 else b = 3 end",
       "GetGlobal a; JumpIfFalse +39; PushConst 1; SetGlobal b; Jump +56; GetGlobal x; JumpIfFalse +39; "
       "PushConst 2; SetGlobal b; Jump +34; PushConst 3; SetGlobal b; End"},
      {u"while a b = 1 end", "GetGlobal a; JumpIfFalse +39; PushConst 1; SetGlobal b; Jump -61; End"},
      {u"for k : v in t b = 1 end",
       "PushConst null; PushConst \"k\"; PushConst \"v\"; GetGlobal t; ForNext; JumpIfFalse +39; PushConst 1; "
       "SetGlobal b; Jump -45; End"},
      {u"for v in t end",
       "PushConst null; PushConst null; PushConst \"v\"; GetGlobal t; ForNext; JumpIfFalse +5; Jump -11; End"},
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(listing(c.text), c.listing);
  }
}

TEST_F(CompilerTest, TopLevelForVariablesBecomeNullGlobals) {
  // The old value shows that an existing global is reset too. The loop is not run, so the
  // compilation itself does this.
  rt::TableSet(interpreter.globals, name(u"v"), rt::makeNum(5));
  listing(u"for k : v in t end");
  EXPECT_TRUE(isGlobal(u"k"));
  EXPECT_TRUE(rt::TableGet(interpreter.globals, name(u"v")).isNull());
}

// Slot 0 is `this`, the parameters p and q follow in 1 and 2, and the local r gets 3, which makes
// four slots. The closing "PushConst null; Return" is emitted even after an explicit return.
TEST_F(CompilerTest, FunctionsGetSlotsForThisParametersAndLocals) {
  EXPECT_EQ(listing(u"function g(p, q) var r = p return r end"), "PushConst <function g>; SetGlobal g; End");
  ASSERT_EQ(functions().size(), 1u);
  rt::ScriptFunction* g = functions()[0];
  EXPECT_EQ(functionListing(0), "GetLocal 1; SetLocal 3; GetLocal 3; Return; PushConst null; Return");
  EXPECT_EQ(g->slotCount.num, 4);
  EXPECT_EQ(localSlot(g, u"this"), 0);
  EXPECT_EQ(localSlot(g, u"q"), 2);
  EXPECT_TRUE(isGlobal(u"g"));
  // The function value is kept twice: when created and when pushed.
  const std::vector<rt::Value> kept = constants();
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [&](const rt::Value& v) { return v.func == g; }), 2);
}

// Inside a function a for loop pushes slot numbers where the main program pushes names: with s in
// slot 1, k and v get 2 and 3. Locals also have shorter instructions than globals: JumpIfFalse +20
// skips a PushConst of 17 bytes and a SetLocal of 3.
TEST_F(CompilerTest, FunctionBodies) {
  const ListingCase cases[] = {
      // Blocks open no scope.
      {u"function g() if true var z = 1 end return z end",
       "PushConst true; JumpIfFalse +20; PushConst 1; SetLocal 1; GetLocal 1; Return; PushConst null; Return"},
      // `return` before `end` or `else` returns null.
      {u"function g() if a return else return end end",
       "GetGlobal a; JumpIfFalse +23; PushConst null; Return; Jump +18; PushConst null; Return; PushConst null; "
       "Return"},
      {u"function g(s) for k : v in s end end",
       "PushConst null; PushConst 2; PushConst 3; GetLocal 1; ForNext; JumpIfFalse +5; Jump -11; PushConst null; "
       "Return"},
      // A `for` variable reuses the slot of a local of that name.
      {u"function g(s, v) for v in s end end",
       "PushConst null; PushConst null; PushConst 2; GetLocal 1; ForNext; JumpIfFalse +5; Jump -11; "
       "PushConst null; Return"},
      // The later of two equal parameter names wins.
      {u"function g(p, p) return p end", "GetLocal 2; Return; PushConst null; Return"},
      // A named function in a body declares its local when there is none.
      {u"function g() function h() end h() end",
       "PushConst <function h>; SetLocal 1; GetLocal 1; PushConst null; Call 1; Pop; PushConst null; Return"},
      {u"function g() this.n = 1 end", "GetLocal 0; PushConst \"n\"; PushConst 1; SetIndex; PushConst null; Return"},
  };
  for (const ListingCase& c : cases) {
    // Functions of earlier cases stay among the constants, so the count before compiling is the
    // index of the next outer function, even when that one contains another.
    const size_t before = functions().size();
    listing(c.text);
    EXPECT_EQ(functionListing(before), c.listing);
  }
}

TEST_F(CompilerTest, InnerFunctionsSeeGlobalsButNotTheEnclosingLocals) {
  listing(u"function g(x) function h() return x end end");
  EXPECT_EQ(functionListing(0), "PushConst <function h>; SetLocal 2; PushConst null; Return");
  // The x in h is the global that the fixture declared and not the parameter of g. Without such a
  // global it would be an undeclared variable.
  EXPECT_EQ(functionListing(1), "GetGlobal x; Return; PushConst null; Return");
}

// A function's own name is not yet known while its body is compiled, so without the leading `var
// r` the call would be an undeclared variable.
TEST_F(CompilerTest, ForwardDeclarationAllowsRecursion) {
  listing(u"var r function r() return r() end");
  EXPECT_EQ(functionListing(0), "GetGlobal r; PushConst null; Call 1; Return; PushConst null; Return");
}

TEST_F(CompilerTest, ConstantsKeepLiteralsNamesKeysAndDescriptorsButNotGlobalNames) {
  listing(u"a = b");
  EXPECT_TRUE(constants().empty());
  // The method key, the literal and the table key are kept in the order in which they occur. The
  // numbers and the global name o leave nothing behind.
  listing(u"o.m(\"lit\", {k = 1, 2})");
  std::vector<std::string> texts;
  // A constant that is not a string shows up as "?" and so spoils the comparison instead of
  // passing unnoticed.
  for (const rt::Value& value : constants()) texts.push_back(value.isStr() ? value.str->utf8() : "?");
  EXPECT_EQ(texts, (std::vector<std::string>{"m", "lit", "k"}));
}

TEST_F(CompilerTest, DeclarationsOutliveTheirCompilation) {
  // `var early` declares the global during compilation, so the later error at zz does not take it
  // back.
  compile(u"var early = 1 b = zz");
  EXPECT_EQ(interpreter.errorRecord.code, ErrorCode::errUndeclaredVariable);
  EXPECT_TRUE(isGlobal(u"early"));
  // listing expects an error record without an error.
  interpreter.errorRecord.clear();
  EXPECT_EQ(listing(u"early = 2"), "PushConst 2; SetGlobal early; End");
}

// The position is where the offending item starts, or the length of the text when the text ends
// too early: "a = (1" gives 6. The cases share one interpreter, so a name declared by one, such as
// q, is still declared for those after it, and a new case has to take that into account.
TEST_F(CompilerTest, ErrorsNameTheCodeAndThePosition) {
  const ErrorCase cases[] = {
      {u"o.1 = 2", ErrorCode::errIdentifierExpected, 2},
      {u"f(1,)", ErrorCode::errUnexpectedItem, 4},
      {u"a = (1", ErrorCode::errClosingRoundExpected, 6},
      {u"a = t[1", ErrorCode::errClosingSquareExpected, 7},
      {u"a = zz", ErrorCode::errUndeclaredVariable, 4, u"zz"},
      {u"zz = 1", ErrorCode::errUndeclaredVariable, 0, u"zz"},
      {u"a = later var later = 1", ErrorCode::errUndeclaredVariable, 4, u"later"},
      {u"function g(p) function h() return p end end", ErrorCode::errUndeclaredVariable, 34, u"p"},
      {u"function r() return r end", ErrorCode::errUndeclaredVariable, 20, u"r"},
      {u"var a", ErrorCode::errVariableAlreadyDeclared, 4, u"a"},
      {u"var q var q", ErrorCode::errVariableAlreadyDeclared, 10, u"q"},
      {u"var 1", ErrorCode::errIdentifierExpected, 4},
      {u"function g(p) var p end", ErrorCode::errVariableAlreadyDeclared, 18, u"p"},
      {u"function g() var this end", ErrorCode::errVariableAlreadyDeclared, 17, u"this"},
      {u"function g(s) for p in s end var p end", ErrorCode::errVariableAlreadyDeclared, 33, u"p"},
      {u"x", ErrorCode::errAssignmentExpected, 1},
      {u"o.p f()", ErrorCode::errAssignmentExpected, 4},
      {u"1 + f()", ErrorCode::errUnexpectedItem, 0},
      {u"return", ErrorCode::errReturnOudsideFunction, 0},
      {u"if a return end", ErrorCode::errReturnOudsideFunction, 5},
      {u"function g() if a return elseif a end end", ErrorCode::errUnexpectedItem, 25},
      {u"end", ErrorCode::errEndExpected, 0},
      {u"a = 1 else", ErrorCode::errEndExpected, 6},
      {u"if a b = 1", ErrorCode::errUnexpectedItem, 10},
      {u"function g() ", ErrorCode::errUnexpectedItem, 13},
      {u"for v t end", ErrorCode::errUnexpectedItem, 6},
      {u"for 1 in t end", ErrorCode::errIdentifierExpected, 4},
      {u"function (p) end", ErrorCode::errIdentifierExpected, 9},
      {u"function g p) end", ErrorCode::errUnexpectedItem, 11},
      {u"function g(p q) end", ErrorCode::errClosingRoundExpected, 13},
      {u"function g(1) end", ErrorCode::errIdentifierExpected, 11},
      {u"a = {1, 2", ErrorCode::errUnexpectedItem, 9},
      {u"a = {null = 1}", ErrorCode::errUnexpectedItem, 10},
      {u"a = {function 1}", ErrorCode::errIdentifierExpected, 14},
      {u"a = {a = }", ErrorCode::errUnexpectedItem, 9},
  };
  for (const ErrorCase& c : cases) {
    interpreter.errorRecord.clear();
    // listing would report the expected error as a failure, so the cases compile directly.
    compile(c.text);
    const rt::ErrorRecord& record = interpreter.errorRecord;
    const std::string label = rt::errorCodeInfo(c.code).name;
    EXPECT_EQ(record.code, c.code) << label;
    EXPECT_EQ(record.position, c.position) << label;
    EXPECT_EQ(record.text1, c.text1) << label;
    // Code from a failed compilation still ends with End.
    EXPECT_EQ(code.back(), static_cast<uint8_t>(comp::Op::End)) << label;
  }
}

TEST_F(CompilerTest, ExpressionOnlyModeStopsAfterOneExpression) {
  // The table is a complete expression, so the x at offset 8 is where the end was expected.
  compile(u"{a = 1} x", Mode::ExpressionOnly);
  EXPECT_EQ(interpreter.errorRecord.code, ErrorCode::errEndExpected);
  EXPECT_EQ(interpreter.errorRecord.position, 8);
}

// Nesting has a limit that ordinary code stays below: 100 parentheses compile, 100000 are refused.
TEST_F(CompilerTest, AbsurdNestingIsAnErrorNotACrash) {
  const auto repeat = [](std::u16string_view part, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  const std::u16string parens = u"a = " + repeat(u"(", 100) + u"1" + repeat(u")", 100);
  // Parentheses emit no code, so the number comes first; its listing is 11 characters long.
  EXPECT_EQ(listing(parens).substr(0, 11), "PushConst 1");
  // Each text nests through another construct: parentheses, unary operators, if blocks and
  // function bodies. All have to report the overflow.
  for (const std::u16string& text : {u"a = " + repeat(u"(", 100000) + u"1" + repeat(u")", 100000),
                                     u"a = " + repeat(u"-", 100000) + u"1",
                                     repeat(u"if a ", 100000) + repeat(u"end ", 100000),
                                     repeat(u"a = function() ", 100000) + repeat(u"end ", 100000)}) {
    interpreter.errorRecord.clear();
    compile(text);
    EXPECT_EQ(interpreter.errorRecord.code, ErrorCode::errStackOverflow);
  }
}

TEST(Disassembler, ShowsOperandsAndUnknownBytes) {
  // Operands have their low byte first: 3, 0 is 3, and F6 FF FF FF is the signed number -10. The
  // byte 29 is MethodKey and 40 is no known instruction, so its number is shown. SetLocal needs
  // two operand bytes but finds one, which is reported as cut off.
  const std::vector<uint8_t> bytes = {static_cast<uint8_t>(comp::Op::Call), 3, 0, 29, 40,
                                      static_cast<uint8_t>(comp::Op::Jump), 0xF6, 0xFF, 0xFF, 0xFF,
                                      static_cast<uint8_t>(comp::Op::SetLocal), 1};
  EXPECT_EQ(comp::disassemble(bytes), "Call 3\nMethodKey\nNoOp 40\nJump -10\nSetLocal <cut off>\n");
}

}  // namespace
}  // namespace orv
