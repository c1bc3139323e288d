// Statements: each snippet defines a function F whose result is checked.

#include "platform/script/tests/Support.h"

using scripttest::show;

namespace {

struct StatementCase {
  const char* name;
  const char* code;
  const char* expected;   // show() of F()
};

void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

class Statement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(Statement, Runs) {
  script::ScriptControl sc;
  QVariant v;
  try {
    sc.AddCode(QString::fromUtf8(GetParam().code));
    v = sc.Run("F");
  } catch (const vb::Error& e) {
    FAIL() << e.number() << ": " << e.description().toStdString() << " at " << sc.Error().Line
           << ":" << sc.Error().Column;
  }
  EXPECT_EQ(show(v), QString::fromUtf8(GetParam().expected));
}

const StatementCase kFlow[] = {
    {"BlockIf",
     "Function F()\n"
     "  x = 5\n"
     "  If x < 3 Then\n    F = \"small\"\n"
     "  ElseIf x < 10 Then\n    F = \"medium\"\n"
     "  Else\n    F = \"large\"\n"
     "  End If\n"
     "End Function",
     "String medium"},
    {"SingleLineIf",
     "Function F()\n"
     "  If 1 > 2 Then F = \"a\" Else F = \"b\": F = F & \"c\"\n"
     "  If True Then F = F & \"d\": F = F & \"e\"\n"
     "End Function",
     "String bcde"},
    {"NestedSingleLineIfTakesTheElse",
     "Function F()\n  F = \"-\"\n  If True Then If False Then F = \"a\" Else F = \"b\"\nEnd Function",
     "String b"},
    {"NullConditionIsFalse",
     "Function F()\n  If Null Then F = 1 Else F = 2\nEnd Function", "Integer 2"},
    {"ForStep",
     "Function F()\n  For i = 1 To 10 Step 3\n    s = s & i & \",\"\n  Next\n  F = s & i\nEnd Function",
     "String 1,4,7,10,13"},
    {"ForDownwards",
     "Function F()\n  For i = 3 To 1 Step -1: s = s & i: Next\n  F = s\nEnd Function", "String 321"},
    {"ForNeverEntered",
     "Function F()\n  For i = 5 To 1\n    s = \"entered\"\n  Next i\n  F = s & i\nEnd Function",
     "String 5"},
    {"ForFractionalStep",
     "Function F()\n  For x = 0 To 1 Step 0.25: n = n + 1: Next\n  F = n\nEnd Function", "Integer 5"},
    {"ExitFor",
     "Function F()\n  For i = 1 To 100\n    If i = 4 Then Exit For\n  Next\n  F = i\nEnd Function",
     "Integer 4"},
    {"ForEachArray",
     "Function F()\n  For Each e In Array(1, \"b\", 3)\n    s = s & e\n  Next\n  F = s\nEnd Function",
     "String 1b3"},
    {"DoWhile",
     "Function F()\n  Do While n < 5\n    n = n + 1\n  Loop\n  F = n\nEnd Function", "Integer 5"},
    {"DoUntil",
     "Function F()\n  Do Until n >= 5\n    n = n + 2\n  Loop\n  F = n\nEnd Function", "Integer 6"},
    {"DoLoopWhileRunsOnce",
     "Function F()\n  Do\n    n = n + 1\n  Loop While False\n  F = n\nEnd Function", "Integer 1"},
    {"DoLoopUntil",
     "Function F()\n  Do\n    n = n + 1\n  Loop Until n = 3\n  F = n\nEnd Function", "Integer 3"},
    {"ExitDoFromEndlessLoop",
     "Function F()\n  Do\n    n = n + 1\n    If n = 7 Then Exit Do\n  Loop\n  F = n\nEnd Function",
     "Integer 7"},
    {"ExitForInsideDo",
     "Function F()\n  For i = 1 To 5\n    Do\n      Exit For\n    Loop\n  Next\n  F = i\nEnd Function",
     "Integer 1"},
    {"WhileWend",
     "Function F()\n  While n < 4\n    n = n + 1\n  Wend\n  F = n\nEnd Function", "Integer 4"},
    {"ExitDoInsideWhileLeavesTheDo",
     "Function F()\n  Do While n < 500\n    n = n + 1\n    While m < 10\n      m = m + 1\n"
     "      If m = 3 Then Exit Do\n    Wend\n    n = n + 100\n  Loop\n  F = n & \",\" & m\nEnd Function",
     "String 1,3"},
    {"ExitDoOfADoInsideWhileLeavesOnlyThatDo",
     "Function F()\n  While k < 3\n    k = k + 1\n    Do\n      Exit Do\n    Loop\n    s = s & k\n  Wend\n"
     "  F = s\nEnd Function",
     "String 123"},
    {"ExitForInsideWhile",
     "Function F()\n  For i = 1 To 5\n    While True\n      Exit For\n    Wend\n  Next\n  F = i\nEnd Function",
     "Integer 1"},
    {"SelectCaseListsRangesIs",
     "Function F()\n"
     "  For Each v In Array(1, 4, 7, 15, 50, -3)\n"
     "    Select Case v\n"
     "      Case 1, 2: s = s & \"a\"\n"
     "      Case 3 To 7\n        s = s & \"b\"\n"
     "      Case Is >= 40: s = s & \"c\"\n"
     "      Case 10, 12 To 20: s = s & \"d\"\n"
     "      Case Else: s = s & \"e\"\n"
     "    End Select\n"
     "  Next\n"
     "  F = s\nEnd Function",
     "String abbdce"},
    {"SelectCaseTexts",
     "Function F()\n  Select Case \"m\"\n    Case \"a\" To \"f\": F = 1\n    Case \"g\" To \"p\": F = 2\n"
     "  End Select\nEnd Function",
     "Integer 2"},
    {"SelectCaseNullMatchesOnlyElse",
     "Function F()\n  Select Case Null\n    Case Null: F = 1\n    Case Else: F = 2\n  End Select\nEnd Function",
     "Integer 2"},
    {"SelectWithoutMatch",
     "Function F()\n  F = \"x\"\n  Select Case 3\n    Case 1: F = \"one\"\n  End Select\nEnd Function",
     "String x"},
    {"ContinuationSeparatorsComments",
     "Function F() ' result\n"
     "  s = \"a\" & _\n      \"b\" &  _  \n   \"c\" : t = 1 ' comment\n"
     "  Rem a remark\n"
     "  t = t + 1 : Rem another\n"
     "  F = s & t\n"
     "End Function",
     "String abc2"},
    {"NamesIgnoreCase",
     "function f()\n  DIM Total\n  total = 2\n  TOTAL = Total * 3\n  F = toTAL\nEND FUNCTION", "Integer 6"},
    {"ConstAndOptionExplicit",
     "Option Explicit\nConst BASE = 10, NAME = \"n\"\nConst MORE = -BASE\n"
     "Function F()\n  Const LOCAL_ONE = 1\n  Dim x\n  x = BASE + LOCAL_ONE + MORE\n  F = NAME & x\nEnd Function",
     "String n1"},
    {"WithBlockOnErr",
     "Function F()\n  On Error Resume Next\n  Err.Raise 7, \"src\", \"d\"\n  With Err\n    F = .Number & .Source & .Description\n"
     "  End With\nEnd Function",
     "String 7srcd"},
    {"StringBuilding",
     "Function F()\n  s = Null\n  s = s & Null\n  n1 = IsNull(s)\n  For i = 1 To 3\n    s = s & i & \"-\"\n  Next\n"
     "  s = s & Null & 4\n  F = n1 & s\nEnd Function",
     "String True1-2-3-4"},
    {"StringBuildingSeesChangesMadeByTheParts",
     "Dim g\nFunction Touch()\n  g = \"changed\"\n  Touch = \"!\"\nEnd Function\n"
     "Function F()\n  g = \"old\"\n  g = g & Touch()\n  F = g\nEnd Function",
     "String old!"},
    {"JoinReadsEachPartInItsTurn",
     "Dim g, n\nFunction Touch()\n  g = \"changed\"\n  n = n + 1\n  Touch = \"!\"\nEnd Function\n"
     "Function F()\n  g = \"old\"\n  n = 1\n  x = g & n & Touch() & g & n & Null & 2.5 & Empty & True\n  y = Null & g & Null\n"
     "  F = x & \"/\" & y & \"/\" & IsNull(Null & Null)\nEnd Function",
     "String old1!changed22,5True/changed/True"},
    {"NamesWithoutRegardToCase",
     "Function F()\n  Dim Preço, TOTAL\n  PREÇO = 2\n  total = preço * 3\n  f = Total & Len(Preço) & tOtAl\nEnd Function",
     "String 616"},
};
INSTANTIATE_TEST_SUITE_P(Flow, Statement, ::testing::ValuesIn(kFlow));

const StatementCase kProcedures[] = {
    {"ByRefIsTheDefault",
     "Sub Inc(n)\n  n = n + 1\nEnd Sub\nFunction F()\n  x = 1\n  Inc x\n  Call Inc(x)\n  F = x\nEnd Function",
     "Integer 3"},
    {"ByValDoesNotWriteBack",
     "Sub Inc(ByVal n)\n  n = n + 1\nEnd Sub\nFunction F()\n  x = 1\n  Inc x\n  F = x\nEnd Function",
     "Integer 1"},
    {"ParenthesisedArgumentGoesByValue",
     "Sub Inc(n)\n  n = n + 1\nEnd Sub\nSub Inc2(n, m)\n  n = n + 1\n  m = m + 1\nEnd Sub\n"
     "Function F()\n  x = 1\n  y = 1\n  Inc (x)\n  Inc2 (x), y\n  F = x & y\nEnd Function",
     "String 12"},
    {"ByRefArrayElement",
     "Sub Twice(v)\n  v = v * 2\nEnd Sub\nFunction F()\n  Dim a(2)\n  a(1) = 21\n  Twice a(1)\n  F = a(1)\nEnd Function",
     "Integer 42"},
    {"ByRefExpressionIsACopy",
     "Sub Inc(n)\n  n = n + 1\nEnd Sub\nFunction F()\n  x = 1\n  Inc x + 0\n  F = x\nEnd Function",
     "Integer 1"},
    {"RecursionAndExitFunction",
     "Function Fact(n)\n  If n <= 1 Then\n    Fact = 1\n    Exit Function\n  End If\n  Fact = n * Fact(n - 1)\nEnd Function\n"
     "Function F()\n  F = Fact(10)\nEnd Function",
     "Long 3628800"},
    {"ResultNameReadsTheResult",
     "Function F()\n  F = 1\n  F = F + 1\nEnd Function", "Integer 2"},
    {"ExitSub",
     "Dim g\nSub S()\n  g = 1\n  Exit Sub\n  g = 2\nEnd Sub\nFunction F()\n  S\n  F = g\nEnd Function",
     "Integer 1"},
    {"LocalsAreFreshOnEveryCall",
     "Function Count()\n  c = c + 1\n  Count = c\nEnd Function\nFunction F()\n  Count\n  F = Count()\nEnd Function",
     "Integer 1"},
    {"GlobalsAreShared",
     "total = 10\nSub Add(v)\n  total = total + v\nEnd Sub\nFunction F()\n  Add 5\n  Add 1\n  F = total\nEnd Function",
     "Integer 16"},
    {"CallsBeforeTheDefinition",
     "x = Later()\nFunction Later()\n  Later = 7\nEnd Function\nFunction F()\n  F = x\nEnd Function",
     "Integer 7"},
    {"MissingArgumentIsEmpty",
     "Function Two(a, b)\n  Two = IsEmpty(a) & \"/\" & b\nEnd Function\nFunction F()\n  F = Two(, 3)\nEnd Function",
     "String True/3"},
    {"ArgumentsAreAllReadBeforeAByValArrayIsCopied",
     "Dim r\nSub Show(ByVal v, n)\n  v(1) = 0\n  r = v(0) & n\nEnd Sub\nFunction Touch(a)\n  a(0) = 7\n  Touch = 5\nEnd Function\n"
     "Function F()\n  x = Array(1, 2)\n  Show x, Touch(x)\n  F = r & \"/\" & x(0) & x(1)\nEnd Function",
     "String 75/72"},
    {"ByRefArgumentsOfExpressionsAndLocalsStartEmpty",
     "Function Pad(v, n)\n  Dim t\n  t = t & v\n  n = n + 1\n  Pad = IsEmpty(Pad) & t & n\nEnd Function\n"
     "Function F()\n  k = 1\n  F = Pad(\"a\" & 1, k) & Pad(2, 3) & k\nEnd Function",
     "String Truea12True242"},
    {"EndlessRecursionStopsAtTheStackLimit",
     "Function R(n)\n  R = R(n + 1)\nEnd Function\nFunction F()\n  On Error Resume Next\n  x = R(1)\n  F = Err.Number & \"\"\nEnd Function",
     "String 28"},
    {"HelpersOfOneStatementOrOneIf",
     "Function Txt(v)\n  If IsNull(v) Or IsEmpty(v) Then Txt = \"\" Else Txt = CStr(v)\nEnd Function\n"
     "Function Sinal(v)\n  If v > 0 Then\n    Sinal = \"+\"\n  ElseIf v < 0 Then\n    Sinal = \"-\"\n  End If\nEnd Function\n"
     "Function Dobra(v)\n  Dobra = v & v\nEnd Function\n"
     "Function Proprio(v)\n  If Marca(Proprio) Then Proprio = Proprio & v\nEnd Function\n"
     "Function Marca(r)\n  r = \"m\"\n  Marca = True\nEnd Function\n"
     "Function F()\n  c = \"7891234567895\"\n  F = Txt(Null) & \"/\" & Txt(Empty) & \"/\" & Txt(1.5) & \"/\" & Dobra(Txt(c)) & \"/\" & "
     "IsEmpty(Sinal(0)) & Sinal(-2) & Sinal(3) & \"/\" & Proprio(\"é\") & \"/\" & TypeName(Dobra(Null))\nEnd Function",
     "String //1,5/78912345678957891234567895/True-+/mé/Null"},
    {"SpacesInJoins",
     "Function Space2(n)\n  Space2 = \"<\" & n & \">\"\nEnd Function\n"
     "Function F()\n  n = 2\n  s = \"a\" & Space(n) & Space(0) & Space(\"1\") & \"b\"\n  t = Space(3)\n  u = Space(1) & Space(n)\n"
     "  s = s & Space(n) & \"|\" & Null & Space(n + 1)\n  F = s & \"/\" & Len(t) & \"/\" & Len(u) & \"/\" & (Null & Space(0)) & Space2(1)\nEnd Function",
     "String a   b  |   /3/3/<1>"},
    {"AUserFunctionNamedSpace",
     "Function Space(n)\n  Space = \"<\" & n & \">\"\nEnd Function\nFunction F()\n  F = \"a\" & Space(2) & \"b\"\nEnd Function",
     "String a<2>b"},
    {"NullOrEmptyOfEveryKind",
     "Function Vazio(v)\n  If IsNull(v) Or IsEmpty(v) Then Vazio = \"s\" Else Vazio = \"n\"\nEnd Function\n"
     "Function Vazio2(v)\n  Vazio2 = (IsEmpty(v) Or IsNull(v)) & \"\"\nEnd Function\n"
     "Function F()\n  Dim d, a(1), o\n  On Error Resume Next\n  Set o = Nothing\n  g = String(70000, \"a\")\n"
     "  F = Vazio(Null) & Vazio(d) & Vazio(\"\") & Vazio(0) & Vazio(a) & Vazio(g) & Vazio(Err) & Vazio2(Null) & Vazio2(1)\n"
     "  x = Vazio(o)\n  F = F & \"/\" & Err.Number & \"/\" & IsEmpty(x) & (IsNull(Null) Or IsEmpty(1)) & (IsNull(2) Or IsEmpty(3))\n"
     "End Function",
     "String ssnnnnnTrueFalse/91/TrueTrueFalse"},
    {"CStrAndLenOfATextWithoutTheCall",
     "Function F()\n  s = \"Ação\"\n  g = String(70000, \"a\")\n  t = CStr(s)\n  t = t & \"|\"\n"
     "  F = t & s & \"|\" & Len(CStr(g)) & \"|\" & TypeName(CStr(s)) & \"|\" & CStr(\"\") & \"|\" & CStr(s & 1) & CStr(2) & \"|\" & _\n"
     "      Len(s) & Len(s & \"x\") & Len(\"\") & Len(g & \"\") & Len(12) & IsNull(Len(Null))\n"
     "End Function",
     "String Ação|Ação|70000|String||Ação12|450700002True"},
    {"BooleanVariablesAndOr",
     "Function F()\n  a = True\n  b = False\n  F = (a Or b) & (a And b) & (b Or b) & (a And a) & (a Or 2) & (b And Null)\nEnd Function",
     "String TrueFalseFalseTrue-1False"},
};
INSTANTIATE_TEST_SUITE_P(Procedures, Statement, ::testing::ValuesIn(kProcedures));

const StatementCase kArrays[] = {
    {"FixedArray",
     "Function F()\n  Dim a(3)\n  For i = 0 To 3: a(i) = i * i: Next\n  F = a(3) & \"/\" & UBound(a)\nEnd Function",
     "String 9/3"},
    {"TwoDimensions",
     "Function F()\n  Dim m(2, 3)\n  For i = 0 To 2\n    For j = 0 To 3\n      m(i, j) = i * 10 + j\n    Next\n  Next\n"
     "  F = m(2, 1) & \"/\" & UBound(m, 1) & UBound(m, 2)\nEnd Function",
     "String 21/23"},
    {"DimAgainKeepsTheArray",
     "Function F()\n  For i = 1 To 3\n    Dim a(2)\n    a(i - 1) = i\n  Next\n  F = Join(a, \"\")\nEnd Function",
     "String 123"},
    {"ReDimPreserve",
     "Function F()\n  Dim a()\n  ReDim a(1)\n  a(0) = \"x\": a(1) = \"y\"\n  ReDim Preserve a(3)\n  a(3) = \"z\"\n"
     "  F = Join(a, \",\")\nEnd Function",
     "String x,y,,z"},
    {"ReDimPreserveLastDimension",
     "Function F()\n  ReDim m(1, 1)\n  m(1, 1) = 5\n  ReDim Preserve m(1, 4)\n  m(0, 4) = 6\n  F = m(1, 1) + m(0, 4)\nEnd Function",
     "Integer 11"},
    {"ReDimWithoutPreserveEmpties",
     "Function F()\n  ReDim a(2)\n  a(0) = 1\n  ReDim a(2)\n  F = IsEmpty(a(0))\nEnd Function",
     "Boolean True"},
    {"ArraysAreCopiedOnAssignment",
     "Function F()\n  a = Array(1, 2)\n  b = a\n  b(0) = 9\n  F = a(0) & b(0)\nEnd Function", "String 19"},
    {"ArraysByValAreCopies",
     "Sub Change(ByVal v)\n  v(0) = 9\nEnd Sub\nSub ChangeRef(v)\n  v(1) = 8\nEnd Sub\n"
     "Function F()\n  a = Array(1, 2)\n  Change a\n  ChangeRef a\n  F = a(0) & a(1)\nEnd Function",
     "String 18"},
    {"ArrayFromFunction",
     "Function Make()\n  Dim r(1)\n  r(0) = \"p\": r(1) = \"q\"\n  Make = r\nEnd Function\n"
     "Function F()\n  x = Make()\n  F = x(1) & UBound(x)\nEnd Function",
     "String q1"},
    {"EraseFixedAndDynamic",
     "Function F()\n  Dim a(1)\n  a(0) = 5\n  Erase a\n  b = Array(1)\n  Erase b\n  F = IsEmpty(a(0)) & UBound(a) & IsArray(b)\nEnd Function",
     "String True1True"},
    {"SubscriptThatResizesTheArray",
     "Dim g()\nFunction Grow()\n  ReDim Preserve g(50)\n  Grow = 40\nEnd Function\n"
     "Function F()\n  ReDim g(1)\n  g(1) = \"a\"\n  g(Grow()) = \"b\"\n  F = g(1) & g(40) & UBound(g)\nEnd Function",
     "String ab50"},
    {"ArrayOfArrays",
     "Function F()\n  a = Array(Array(1, 2), Array(3, 4))\n  F = a(1)(0)\nEnd Function", "Integer 3"},
    {"SplitWalk",
     "Function F()\n  p = Split(\"10;20;30\", \";\")\n  For i = LBound(p) To UBound(p)\n    t = t + CInt(p(i))\n  Next\n  F = t\nEnd Function",
     "Integer 60"},
};
INSTANTIATE_TEST_SUITE_P(Arrays, Statement, ::testing::ValuesIn(kArrays));

const StatementCase kErrorHandling[] = {
    {"ResumeNextSetsErr",
     "Function F()\n  On Error Resume Next\n  x = 1 / 0\n  F = Err.Number & \" \" & Err.Description & \" \" & x\nEnd Function",
     "String 11 Divisão por zero "},
    {"ResumeNextContinuesInsideABlock",
     "Function F()\n  On Error Resume Next\n  For i = 1 To 3\n    s = s & (10 \\ (i - 2)) & \";\"\n  Next\n  F = s\nEnd Function",
     "String -10;10;"},
    {"ErrClear",
     "Function F()\n  On Error Resume Next\n  Err.Raise 5\n  a = Err.Number\n  Err.Clear\n  F = a & \"/\" & Err.Number\nEnd Function",
     "String 5/0"},
    {"ErrIsItsNumber",
     "Function F()\n  On Error Resume Next\n  x = CInt(\"a\")\n  If Err Then F = \"failed \" & Err\nEnd Function",
     "String failed 13"},
    {"ErrorInACalleePropagatesToTheCaller",
     "Function Bad()\n  Bad = 1\n  Bad = Bad / 0\n  Bad = 3\nEnd Function\n"
     "Function F()\n  On Error Resume Next\n  r = Bad()\n  F = Err.Number & \"/\" & IsEmpty(r)\nEnd Function",
     "String 11/True"},
    {"GoToZeroClearsErr",
     "Function F()\n  On Error Resume Next\n  Err.Raise 9\n  On Error GoTo 0\n  F = Err.Number\nEnd Function",
     "Long 0"},
    {"RaiseOwnError",
     "Function F()\n  On Error Resume Next\n  Err.Raise vbObjectError + 1, \"layout\", \"sem itens\"\n"
     "  F = (Err.Number - vbObjectError) & \" \" & Err.Source & \" \" & Err.Description\nEnd Function",
     "String 1 layout sem itens"},
    {"HandlerOfOneProcedureOnly",
     "Function Safe()\n  On Error Resume Next\n  x = 1 / 0\n  Safe = \"ok\"\nEnd Function\n"
     "Function F()\n  F = Safe()\nEnd Function",
     "String ok"},
    {"NothingHasNoMembers",
     "Function F()\n  On Error Resume Next\n  Set o = Nothing\n  x = o.Value\n  F = Err.Number\nEnd Function",
     "Long 91"},
    {"RuntimeTextsInErr",
     "Function F()\n  On Error Resume Next\n  x = CCur(\"900000000000000\") * 100000\n  F = Err.Number & \" \" & Err.Description\nEnd Function",
     "String 6 Estouro"},
    {"SetNeedsAnObject",
     "Function F()\n  On Error Resume Next\n  Set o = 1\n  F = Err.Number\nEnd Function", "Long 424"},
};
INSTANTIATE_TEST_SUITE_P(ErrorHandling, Statement, ::testing::ValuesIn(kErrorHandling));

// An operand is read when its turn comes: a call further right that changes a variable read
// before it does not change what was read.
const StatementCase kEvaluationOrder[] = {
    {"SumReadsTheLeftBeforeTheRightChangesIt",
     "Dim x\nFunction Bump()\n  x = x + 10\n  Bump = 1\nEnd Function\n"
     "Function F()\n  x = 1\n  F = x + Bump()\nEnd Function",
     "Integer 2"},
    {"ComparisonReadsTheLeftFirst",
     "Dim x\nFunction Bump()\n  x = x + 10\n  Bump = 11\nEnd Function\n"
     "Function F()\n  x = 1\n  F = (x = Bump())\nEnd Function",
     "Boolean False"},
    {"ConcatenationReadsEachPartInTurn",
     "Dim x\nFunction Bump()\n  x = x & \"+\"\n  Bump = \"|\"\nEnd Function\n"
     "Function F()\n  x = \"a\"\n  F = x & Bump() & x & Bump() & x\nEnd Function",
     "String a|a+|a++"},
    {"BuiltinArgumentsAreReadInTurn",
     "Dim x\nFunction Bump()\n  x = x & \"bc\"\n  Bump = 2\nEnd Function\n"
     "Function F()\n  x = \"a\"\n  F = Left(x, Bump()) & \"-\" & Mid(x & \"def\", Bump())\nEnd Function",
     "String a-bcdef"},
    {"AppendWhoseTailChangesTheTarget",
     "Dim x\nFunction Bump()\n  x = \"z\"\n  Bump = \"!\"\nEnd Function\n"
     "Function F()\n  x = \"a\"\n  x = x & \"b\" & Bump() & x\n  F = x\nEnd Function",
     "String ab!z"},
    {"AppendOfTheTargetItselfReadsItAsItWas",
     "Function F()\n  Dim s, t\n  s = \"ab\"\n  t = s\n  s = s & t & s & \"c\" & s\n  F = s & \"/\" & t\nEnd Function",
     "String ababab" "cab/ab"},
    {"AppendOfAnArgumentThatIsTheTarget",
     "Sub Junta(a, b)\n  a = a & b & \"-\" & b\nEnd Sub\n"
     "Function F()\n  Dim s\n  s = \"x\"\n  Junta s, s\n  F = s\nEnd Function",
     "String xx-x"},
};
INSTANTIATE_TEST_SUITE_P(EvaluationOrder, Statement, ::testing::ValuesIn(kEvaluationOrder));

struct RuntimeErrorCase {
  const char* name;
  const char* code;
  int number;
};
void PrintTo(const RuntimeErrorCase& c, std::ostream* os) { *os << c.name; }

class RuntimeError : public ::testing::TestWithParam<RuntimeErrorCase> {};

TEST_P(RuntimeError, StopsTheRun) {
  script::ScriptControl sc;
  sc.AddCode(QString::fromUtf8(GetParam().code));
  EXPECT_EQ(scripttest::errorNumberOf([&] { sc.Run("F"); }), GetParam().number);
}

const RuntimeErrorCase kRuntimeErrors[] = {
    {"UndefinedUnderOptionExplicit", "Option Explicit\nFunction F()\n  x = 1\nEnd Function", 500},
    {"UndefinedReadUnderOptionExplicit", "Option Explicit\nFunction F()\n  F = y\nEnd Function", 500},
    {"SubscriptOutOfRange", "Function F()\n  Dim a(2)\n  a(3) = 1\nEnd Function", 9},
    {"WrongNumberOfSubscripts", "Function F()\n  Dim a(2)\n  F = a(1, 1)\nEnd Function", 9},
    {"UBoundOfAnErasedArray", "Function F()\n  b = Array(1)\n  Erase b\n  F = UBound(b)\nEnd Function", 9},
    {"ReDimOfAFixedArray", "Function F()\n  Dim a(2)\n  ReDim a(3)\nEnd Function", 10},
    {"PreserveOfAnotherDimension",
     "Function F()\n  ReDim m(1, 1)\n  ReDim Preserve m(2, 1)\nEnd Function", 9},
    {"IndexingANumber", "Function F()\n  x = 1\n  F = x(0)\nEnd Function", 13},
    {"AssigningAConstant", "Const C = 1\nFunction F()\n  C = 2\nEnd Function", 501},
    {"CallingAnUndefinedSub", "Function F()\n  NoSuchSub 1, 2\nEnd Function", 35},
    {"WrongArgumentCountInScript", "Sub S(a)\nEnd Sub\nFunction F()\n  S 1, 2\nEnd Function", 450},
    {"ForEachOverANumber", "Function F()\n  For Each x In 5\n  Next\nEnd Function", 451},
    {"NewIsRefused", "Function F()\n  Set o = New RegExp\nEnd Function", 429},
    {"EndlessRecursion", "Function F()\n  F = F() + 1\nEnd Function", 28},
    {"ErrRaise", "Function F()\n  Err.Raise 1234, \"me\", \"own\"\nEnd Function", 1234},
};
INSTANTIATE_TEST_SUITE_P(Errors, RuntimeError, ::testing::ValuesIn(kRuntimeErrors));

}  // namespace
