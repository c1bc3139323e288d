// Expressions: operators with their precedence, subtypes and Null rules, comparisons of
// texts and numbers, built-in functions and constants.

#include "platform/script/tests/Support.h"

using scripttest::show;

namespace {

struct Case {
  const char* expr;
  const char* expected;   // show() of the value
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.expr; }

class Expression : public ::testing::TestWithParam<Case> {};

TEST_P(Expression, Evaluates) {
  script::ScriptControl sc;
  QVariant v;
  try {
    v = sc.Eval(QString::fromUtf8(GetParam().expr));
  } catch (const vb::Error& e) {
    FAIL() << e.number() << ": " << e.description().toStdString();
  }
  EXPECT_EQ(show(v), QString::fromUtf8(GetParam().expected));
}

const Case kOperators[] = {
    {"1 + 2", "Integer 3"},
    {"32767 + 1", "Long 32768"},
    {"2147483647 + 1", "Double 2147483648"},
    {"-32768 - 1", "Long -32769"},
    {"300 * 300", "Long 90000"},
    {"10 / 4", "Double 2,5"},
    {"1.5 + 1", "Double 2,5"},
    {"2 + 3 * 4", "Integer 14"},
    {"(2 + 3) * 4", "Integer 20"},
    {"2 ^ 3 ^ 2", "Double 64"},
    {"-2 ^ 2", "Double -4"},
    {"2 ^ -1", "Double 0,5"},
    {"2 * -3", "Integer -6"},
    {"7 \\ 2", "Integer 3"},
    {"-7 \\ 2", "Integer -3"},
    {"7 Mod 3", "Integer 1"},
    {"-7 Mod 3", "Integer -1"},
    {"7.5 Mod 2", "Long 0"},
    {"10 - 2 Mod 3 * 2", "Integer 8"},
    {"1 + 2 & 3 + 4", "String 37"},
    {"\"1\" + \"2\"", "String 12"},
    {"\"1\" + 2", "Double 3"},
    {"\"1,5\" * 2", "Double 3"},
    {"Empty + Empty", "Integer 0"},
    {"Empty & \"x\"", "String x"},
    {"True + True", "Integer -2"},
    {"&HFF", "Integer 255"},
    {"&HFFFF", "Integer -1"},
    {"&H10000", "Long 65536"},
    {"CCur(1.1) + CCur(2.2)", "Currency 3,3"},
    {"CCur(10) / 4", "Double 2,5"},
    {"CCur(2.5) * 3", "Currency 7,5"},
    {"DateSerial(2026, 1, 31) + 1", "Date 01/02/2026"},
    {"#1/15/2026# - #1/10/2026#", "Double 5"},
    {"#1/15/2026 10:30#", "Date 15/01/2026 10:30:00"},
    {"#2/3/2026# & \" \" & #25/12/2026#", "String 03/02/2026 25/12/2026"},
    // Null
    {"Null + 1", "Null"},
    {"Null * 0", "Null"},
    {"-Null", "Null"},
    {"\"a\" & Null", "String a"},
    {"Null & 1", "String 1"},
    {"Null & Null", "Null"},
    {"Null = Null", "Null"},
    {"Null <> 1", "Null"},
    {"Not Null", "Null"},
    {"Null And False", "Boolean False"},
    {"Null And True", "Null"},
    {"Null Or True", "Boolean True"},
    {"Null Or False", "Null"},
    {"False Imp Null", "Boolean True"},
    // logic
    {"5 And 3", "Integer 1"},
    {"5 Or 3", "Integer 7"},
    {"5 Xor 3", "Integer 6"},
    {"Not 0", "Integer -1"},
    {"True Eqv False", "Boolean False"},
    {"False Imp False", "Boolean True"},
    {"Not 1 = 2", "Boolean True"},
    {"1 < 2 And 2 < 3 Or False", "Boolean True"},
    {"True Or False And False", "Boolean True"},
    // comparisons
    {"1 = 1.0", "Boolean True"},
    {"\"abc\" < \"abd\"", "Boolean True"},
    {"\"a\" = \"A\"", "Boolean False"},
    {"\"B\" < \"a\"", "Boolean True"},
    {"\"10\" = 10", "Boolean True"},
    {"\"10\" < 9", "Boolean False"},
    {"\"2\" = vbMonday", "Boolean True"},
    {"Empty = 0", "Boolean True"},
    {"Empty = \"\"", "Boolean True"},
    {"CCur(1.5) = 1.5", "Boolean True"},
    {"#1/15/2026# > #1/14/2026#", "Boolean True"},
    {"Nothing Is Nothing", "Boolean True"},
};
INSTANTIATE_TEST_SUITE_P(Operators, Expression, ::testing::ValuesIn(kOperators));

// a quote inside a text literal is written twice
const Case kTextLiterals[] = {
    {"\"\"", "String "},
    {"\"\"\"\"", "String \""},
    {"Len(\"\"\"\"\"\")", "Long 2"},
    {"\"a\"\"b\" & \"x\"\"\"", "String a\"bx\""},
    {"\"\"\"ação\"\" entre aspas\"", "String \"ação\" entre aspas"},
};
INSTANTIATE_TEST_SUITE_P(TextLiterals, Expression, ::testing::ValuesIn(kTextLiterals));

const Case kBuiltins[] = {
    {"Len(\"abc\")", "Long 3"},
    {"Len(Null)", "Null"},
    {"Len(12345)", "Long 5"},
    {"Left(\"abcdef\", 3)", "String abc"},
    {"Right(\"abcdef\", 2)", "String ef"},
    {"Left(Null, 2)", "Null"},
    {"Mid(\"abcdef\", 2, 3)", "String bcd"},
    {"Mid(\"abc\", 2)", "String bc"},
    {"Mid(\"abc\", 5)", "String "},
    {"Left(12345, 2) & Right(2.5, 2) & Mid(True, 2, 2) & Len(#1/2/2026#)", "String 12,5ru10"},
    {"\"[\" & Trim(\"  a b  \") & \"]\"", "String [a b]"},
    {"\"[\" & LTrim(\"  a \") & RTrim(\" b  \") & \"]\"", "String [a  b]"},
    {"UCase(\"ação\") & LCase(\"ABC\")", "String AÇÃOabc"},
    {"Len(Space(4))", "Long 4"},
    {"String(3, \"xy\")", "String xxx"},
    {"String(2, 65)", "String AA"},
    {"Chr(65) & Chr(128)", "String A€"},
    {"Asc(\"A\")", "Integer 65"},
    {"Asc(\"€\")", "Integer 128"},
    {"InStr(\"abcabc\", \"c\")", "Long 3"},
    {"InStr(4, \"abcabc\", \"c\")", "Long 6"},
    {"InStr(1, \"ABC\", \"b\", vbTextCompare)", "Long 2"},
    {"InStr(\"abc\", \"z\")", "Long 0"},
    {"InStr(\"abc\", Null)", "Null"},
    {"InStrRev(\"abcabc\", \"b\")", "Long 5"},
    {"Replace(\"a-b-c\", \"-\", \"+\")", "String a+b+c"},
    {"Replace(\"aAa\", \"a\", \"x\", 1, -1, vbTextCompare)", "String xxx"},
    {"StrReverse(\"abc\")", "String cba"},
    {"StrComp(\"a\", \"B\", 1)", "Integer -1"},
    {"Join(Split(\"a,b,c\", \",\"), \";\")", "String a;b;c"},
    {"UBound(Split(\"a,b,c\", \",\"))", "Long 2"},
    {"UBound(Split(\"\"))", "Long -1"},
    {"UBound(Array(1, 2, 3)) + LBound(Array(1))", "Long 2"},
    {"CStr(1.5)", "String 1,5"},
    {"CStr(True)", "String True"},
    {"CInt(2.5)", "Integer 2"},
    {"CInt(3.5)", "Integer 4"},
    {"CLng(\"1.234\")", "Long 1234"},
    {"CDbl(\"1.234,5\")", "Double 1234,5"},
    {"CCur(\"10,005\")", "Currency 10,005"},
    {"CBool(\"True\")", "Boolean True"},
    {"CBool(0)", "Boolean False"},
    {"CDate(\"15/01/2026\")", "Date 15/01/2026"},
    {"IsNumeric(\"1,5\")", "Boolean True"},
    {"IsNumeric(\"abc\")", "Boolean False"},
    {"IsNumeric(Null)", "Boolean False"},
    {"IsDate(\"31/01/2026\")", "Boolean True"},
    {"IsDate(\"31/02/2026\")", "Boolean False"},
    {"IsNull(Null) And IsEmpty(Empty) And IsArray(Array()) And Not IsObject(1)", "Boolean True"},
    {"VarType(\"a\") & VarType(1) & VarType(Null)", "String 821"},
    {"TypeName(1.5) & TypeName(Array()) & TypeName(Nothing)", "String DoubleVariant()Nothing"},
    {"Hex(255)", "String FF"},
    {"Int(-2.5)", "Double -3"},
    {"Fix(-2.5)", "Double -2"},
    {"Int(7)", "Integer 7"},
    {"Abs(-3)", "Integer 3"},
    {"Abs(Null)", "Null"},
    {"Sgn(-5)", "Integer -1"},
    {"Round(2.5)", "Double 2"},
    {"Round(3.5)", "Double 4"},
    {"Round(2.675, 2)", "Double 2,68"},
    {"Round(CCur(2.345), 2)", "Currency 2,34"},
    {"Sqr(16)", "Double 4"},
    // dates: the fake clock stands at 15/01/2026 10:00:00, a Thursday
    {"Date", "Date 15/01/2026"},
    {"Now", "Date 15/01/2026 10:00:00"},
    {"Time", "Date 10:00:00"},
    {"Day(Now) & \"/\" & Month(Now) & \"/\" & Year(Now)", "String 15/1/2026"},
    {"Weekday(Date)", "Integer 5"},
    {"Weekday(Date, vbMonday)", "Integer 4"},
    {"Hour(#1/15/2026 13:45:10#) & Minute(#1/15/2026 13:45:10#)", "String 1345"},
    {"DateAdd(\"m\", 1, #1/31/2026#)", "Date 28/02/2026"},
    {"DateAdd(\"d\", -1, \"01/03/2026\")", "Date 28/02/2026"},
    {"DateDiff(\"d\", #1/1/2026#, #1/15/2026#)", "Long 14"},
    {"DateSerial(2026, 13, 1)", "Date 01/01/2027"},
    {"DateSerial(2026, 3, 0)", "Date 28/02/2026"},
    {"MonthName(3)", "String março"},
    {"Day(Null)", "Null"},
    // formats, pt_BR
    {"FormatNumber(1234.5)", "String 1.234,50"},
    {"FormatNumber(1234.5, 0, , , 0)", "String 1235"},
    {"FormatCurrency(1234.5)", "String R$ 1.234,50"},
    {"FormatDateTime(#1/15/2026#, vbShortDate)", "String 15/01/2026"},
    {"FormatDateTime(#1/15/2026 10:05#, vbShortTime)", "String 10:05"},
    {"Format(1234.5, \"###,###,##0.00\")", "String 1.234,50"},
    {"Format(#1/5/2026#, \"dd/mm/yyyy\")", "String 05/01/2026"},
    {"Format(\"12345678\", \"@@@@@-@@@\")", "String 12345-678"},
    // constants
    {"Len(vbCrLf) & Len(vbTab) & Len(vbNullString) & Asc(vbLf) & Asc(vbCr)", "String 2101013"},
    {"vbSunday & vbSaturday & vbTextCompare & vbBinaryCompare & vbShortDate", "String 17102"},
    {"Asc(vbNullChar)", "Integer 0"},
};
INSTANTIATE_TEST_SUITE_P(Builtins, Expression, ::testing::ValuesIn(kBuiltins));

struct ErrorCase {
  const char* expr;
  int number;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.expr; }

class ExpressionError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionError, Raises) {
  script::ScriptControl sc;
  EXPECT_EQ(scripttest::errorNumberOf([&] { sc.Eval(QString::fromUtf8(GetParam().expr)); }),
            GetParam().number);
  EXPECT_EQ(sc.Error().Number, GetParam().number);
}

const ErrorCase kErrors[] = {
    {"1 / 0", 11},
    {"0 / 0", 6},
    {"5 \\ 0", 11},
    {"5 Mod 0", 11},
    {"\"abc\" + 1", 13},
    {"\"abc\" = 1", 13},
    {"CInt(40000)", 6},
    {"CLng(Null)", 94},
    {"CStr(Null)", 94},
    {"Left(\"abc\", -1)", 5},
    {"Mid(\"abc\", 0)", 5},
    {"Asc(\"\")", 5},
    {"UBound(1)", 13},
    {"Array(1)(3)", 9},
    {"CDate(\"abc\")", 13},
    {"Len()", 450},
    {"Left(\"a\")", 450},
    {"CreateObject(\"Scripting.FileSystemObject\")", 429},
    {"GetObject(\"x\")", 429},
    {"New Foo", 429},
    {"Undefined(1)", 13},
    {"1 Is 2", 424},
};
INSTANTIATE_TEST_SUITE_P(Errors, ExpressionError, ::testing::ValuesIn(kErrors));

TEST(ExpressionErrorText, RuntimeFailuresUseTheEnginesTexts) {
  script::ScriptControl sc;
  // the runtime raises with its own text; the engine gives its users its own
  EXPECT_EQ(scripttest::errorOf([&] { sc.Eval("CInt(\"x\")"); }), "13: Tipos incompatíveis");
  EXPECT_EQ(scripttest::errorOf([&] { sc.Eval("Undefined(1)"); }),
            "13: Tipos incompatíveis: 'Undefined'");
}

}  // namespace
