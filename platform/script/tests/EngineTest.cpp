// The engine's contract with its hosts: compilation errors with their place, run-time
// errors with the place of the failing statement, the time-out, Run with every argument by
// reference, and host objects (a recordset) walked by a script.

#include "platform/script/tests/FakeRecordset.h"
#include "platform/script/tests/Support.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Currency.h"

using scripttest::errorNumberOf;
using scripttest::FakeRecordset;
using script::ScriptControl;

namespace {

// ---- compilation errors ----

struct SyntaxCase {
  const char* name;
  const char* code;
  int number;
  int line;
  int column;
};
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

class SyntaxError : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxError, IsReportedWithItsPlace) {
  const SyntaxCase& c = GetParam();
  ScriptControl sc;
  EXPECT_EQ(errorNumberOf([&] { sc.AddCode(QString::fromUtf8(c.code)); }), c.number);
  EXPECT_EQ(sc.Error().Number, c.number);
  EXPECT_EQ(sc.Error().Line, c.line);
  EXPECT_EQ(sc.Error().Column, c.column);
  EXPECT_EQ(sc.Error().Description, script::errorText(c.number));
  EXPECT_EQ(sc.Error().Source, script::compileErrorSource());
}

const SyntaxCase kSyntaxErrors[] = {
    {"UnclosedParenthesis", "x = 1\ny = (2 + 3\nz = 4", script::ErrExpectedRParen, 2, 11},
    {"UnterminatedText", "x = 1\nx = \"abc\n", script::ErrUnterminatedString, 2, 5},
    {"MissingEndIf", "If x Then\n  y = 1\n", script::ErrExpectedEnd, 3, 1},
    {"NextExpected", "Sub S()\n  For i = 1 To 3\n    x = 1\nEnd Sub", script::ErrExpectedNext, 4, 1},
    {"TwoExpressions", "x = 1 2", script::ErrExpectedEndOfStatement, 1, 7},
    {"MissingOperand", "x = 1 +", script::ErrExpectedExpression, 1, 8},
    {"ExitForOutsideFor", "Sub S()\n  Exit For\nEnd Sub", script::ErrInvalidExit, 2, 8},
    {"ExitSubInFunction", "Function G()\n  Exit Sub\nEnd Function", script::ErrInvalidExit, 2, 8},
    {"ExitDoInWhileWithoutDo", "Sub S()\n  While x\n    Exit Do\n  Wend\nEnd Sub", script::ErrInvalidExit, 3, 10},
    {"ExitDoInWhileInsideFor", "Sub S()\n  For i = 1 To 2\n    While x\n      Exit Do\n    Wend\n  Next\nEnd Sub",
     script::ErrInvalidExit, 4, 12},
    {"NameRedefined", "Dim a\nDim b, a", script::ErrNameRedefined, 2, 8},
    {"ParameterRedefined", "Sub S(a, A)\nEnd Sub", script::ErrNameRedefined, 1, 10},
    {"ProcedureRedefined", "Sub S()\nEnd Sub\nSub s()\nEnd Sub", script::ErrNameRedefined, 3, 5},
    {"StatementBeforeFirstCase", "Select Case x\n  y = 1\nEnd Select", script::ErrExpectedCase, 2, 3},
    {"ThenMissing", "If x y = 1", script::ErrExpectedThen, 1, 6},
    {"ClassesAreNotSupported", "Class Foo\nEnd Class", script::ErrNotSupported, 1, 1},
    {"LabelsAreNotSupported", "On Error GoTo Trata", script::ErrSyntax, 1, 15},
    {"ConstNeedsALiteral", "Const A = B + 1", script::ErrExpectedLiteral, 1, 11},
    {"InvalidCharacter", "x = 1 $ 2", script::ErrInvalidCharacter, 1, 7},
    {"SubInsideABlock", "If x Then\nSub S()\nEnd Sub\nEnd If", script::ErrExpectedStatement, 2, 1},
    {"LoopWithoutDo", "x = 1\nLoop", script::ErrExpectedStatement, 2, 1},
};
INSTANTIATE_TEST_SUITE_P(Compilation, SyntaxError, ::testing::ValuesIn(kSyntaxErrors));

TEST(SyntaxErrorOfALayout, GivesTheLineOfTheFaultAndLoadsNothing) {
  QStringList lines;
  lines << "Dim loaded" << "loaded = True";
  for (int i = 3; i <= 10; ++i) lines << QStringLiteral("' line %1").arg(i);
  lines << "Sub ImpPOMat(texto)" << "  texto = texto & & \"x\"" << "End Sub";
  ScriptControl sc;
  EXPECT_EQ(errorNumberOf([&] { sc.AddCode(lines.join("\r\n")); }), script::ErrExpectedExpression);
  EXPECT_EQ(sc.Error().Line, 12);
  EXPECT_EQ(sc.Error().Column, 19);
  EXPECT_EQ(sc.Error().Text, "  texto = texto & & \"x\"");
  // a text that does not compile defines nothing and runs nothing
  EXPECT_EQ(sc.ParameterCount("ImpPOMat"), -1);
  EXPECT_EQ(errorNumberOf([&] { sc.Eval("loaded"); }), 500);
}

// ---- run-time errors ----

TEST(RuntimeErrorPlace, IsTheStatementThatFailed) {
  ScriptControl sc;
  sc.AddCode(
      "Function Divide(a, b)\n"
      "  Divide = a / b\n"
      "End Function\n"
      "Sub ImpPOMat(texto)\n"
      "  texto = \"x\"\n"
      "    texto = texto & Divide(1, 0)\n"
      "End Sub\n");
  QVariantList args{QVariant()};
  EXPECT_EQ(errorNumberOf([&] { sc.Run("ImpPOMat", args); }), 11);
  EXPECT_EQ(sc.Error().Line, 2);   // inside the function called
  EXPECT_EQ(sc.Error().Column, 3);
  EXPECT_EQ(sc.Error().Description, "Divisão por zero");
  EXPECT_EQ(sc.Error().Source, script::runtimeErrorSource());
  // what the procedure wrote before it failed comes back
  EXPECT_EQ(args[0].toString(), "x");
}

// The helpers layouts call, of one statement or one If: the test, the branch or the join of
// spaces that failed, and the same error trapped by the caller.
TEST(RuntimeErrorPlace, InsideTheHelpersOfALayout) {
  ScriptControl sc;
  sc.AddCode(
      "Function Txt(v)\n"
      "  If IsNull(v) Or v > 1 Then\n"
      "    Txt = \"\"\n"
      "  ElseIf v = 0 Then\n"
      "    Txt = 1 / v\n"
      "  Else\n"
      "    Txt = CStr(v)\n"
      "  End If\n"
      "End Function\n"
      "Function Coluna(t, n)\n"
      "  Coluna = \"[\" & Txt(t) & Space(n) & \"]\"\n"
      "End Function\n"
      "Function Tenta(t, n)\n"
      "  On Error Resume Next\n"
      "  Tenta = Coluna(t, n)\n"
      "  Tenta = Tenta & \"|\" & Err.Number & \" \" & Err.Description\n"
      "End Function\n");
  const struct {
    QVariant t, n;
    int number, line, column;
  } casos[] = {
      {QStringLiteral("Ação"), 2, 13, 2, 3},      // the If's test
      {0, 2, 11, 5, 5},                            // its branch
      {-1, -1, 5, 11, 3},                          // the spaces of the join
      {-1, vb::Null(), 94, 11, 3},
      {-1, QStringLiteral("x"), 13, 11, 3},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.line);
    QVariantList args{c.t, c.n};
    EXPECT_EQ(errorNumberOf([&] { sc.Run("Coluna", args); }), c.number);
    EXPECT_EQ(sc.Error().Line, c.line);
    EXPECT_EQ(sc.Error().Column, c.column);
    const QString trapped = sc.Run("Tenta", args).toString();
    EXPECT_TRUE(trapped.startsWith(QStringLiteral("|%1 ").arg(c.number))) << trapped.toStdString();
  }
  QVariantList certo{-1, 3};
  EXPECT_EQ(sc.Run("Tenta", certo).toString(), "[-1   ]|0 ");
  QVariantList nulo{vb::Null(), 0};
  EXPECT_EQ(sc.Run("Coluna", nulo).toString(), "[]");
}

// Helpers that store into their own variables before the one statement or If of their
// result: a stored result kept where no branch runs, and each statement's own errors.
TEST(RuntimeErrorPlace, InsideTheStoresBeforeAHelpersResult) {
  ScriptControl sc;
  sc.AddCode(
      "Function PadD(v, n)\n"
      "  Dim t\n"
      "  t = CStr(v)\n"
      "  If Len(t) >= n Then PadD = t Else PadD = Space(n - Len(t)) & t\n"
      "End Function\n"
      "Function Marca(v)\n"
      "  Marca = \"-\"\n"
      "  If v > 0 Then Marca = \"+\"\n"
      "End Function\n"
      "Function Tenta(v, n)\n"
      "  On Error Resume Next\n"
      "  Tenta = PadD(v, n)\n"
      "  Tenta = Tenta & \"|\" & Err.Number\n"
      "End Function\n");
  const struct {
    QVariant v, n;
    int number, line, column;
  } errors[] = {
      {vb::Null(), 3, 94, 3, 3},                     // a store before the result
      {QStringLiteral("ab"), vb::Null(), 94, 4, 37},   // the If's Else
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(c.line);
    QVariantList args{c.v, c.n};
    EXPECT_EQ(errorNumberOf([&] { sc.Run("PadD", args); }), c.number);
    EXPECT_EQ(sc.Error().Line, c.line);
    EXPECT_EQ(sc.Error().Column, c.column);
    EXPECT_EQ(sc.Run("Tenta", args).toString(), QStringLiteral("|%1").arg(c.number));
  }
  QVariantList curto{QStringLiteral("Açã"), 5}, longo{QStringLiteral("7891234567895"), 4};
  EXPECT_EQ(sc.Run("PadD", curto).toString(), "  Açã");
  EXPECT_EQ(sc.Run("PadD", longo).toString(), "7891234567895");
  QVariantList zero{0}, um{1};
  EXPECT_EQ(sc.Run("Marca", zero).toString(), "-");
  EXPECT_EQ(sc.Run("Marca", um).toString(), "+");
}

TEST(RuntimeErrorPlace, OfScriptLevelCodeIsReportedByAddCode) {
  ScriptControl sc;
  EXPECT_EQ(errorNumberOf([&] { sc.AddCode("x = 1\n\n  y = Left(\"a\", -1)\n"); }), 5);
  EXPECT_EQ(sc.Error().Line, 3);
  EXPECT_EQ(sc.Error().Column, 3);
}

TEST(RuntimeErrorPlace, AHandledErrorLeavesNoTrace) {
  ScriptControl sc;
  sc.AddCode("Function F()\n  On Error Resume Next\n  x = 1 / 0\n  On Error GoTo 0\n  F = 2\nEnd Function");
  EXPECT_EQ(sc.Run("F").toInt(), 2);
  EXPECT_EQ(sc.Error().Number, 0);
}

// ---- time-out ----

class Timeout : public ::testing::Test {
 protected:
  ui::FakeClock& clock() { return dynamic_cast<ui::FakeClock&>(ui::clock()); }
  // every check of the engine lets `ms` pass
  void passPerCheck(ScriptControl& sc, int ms) {
    sc.SetCheckHook([this, ms] {
      ++checks;
      clock().advance(ms);
    });
  }
  int checks = 0;
};

TEST_F(Timeout, StopsARunawayLoop) {
  ScriptControl sc;
  EXPECT_EQ(sc.Timeout(), 10000);
  passPerCheck(sc, 100);
  sc.AddCode("Sub ImpPOMat(texto)\n  texto = \"a\"\n  Do\n  Loop\nEnd Sub");
  QVariantList args{QVariant()};
  EXPECT_EQ(errorNumberOf([&] { sc.Run("ImpPOMat", args); }), script::ErrTimedOut);
  EXPECT_EQ(sc.Error().Line, 3);
  EXPECT_EQ(checks, 100);   // 10,000 ms in steps of 100
  EXPECT_EQ(args[0].toString(), "a");
}

TEST_F(Timeout, IsNotCaughtByResumeNextAndCountsFromEachRun) {
  ScriptControl sc;
  sc.SetTimeout(1000);
  passPerCheck(sc, 100);
  sc.AddCode("Sub Spin()\n  On Error Resume Next\n  For i = 1 To 2000000000\n    x = x + 1\n  Next\nEnd Sub");
  EXPECT_EQ(errorNumberOf([&] { sc.Run("Spin"); }), script::ErrTimedOut);
  EXPECT_EQ(checks, 10);
  checks = 0;
  EXPECT_EQ(errorNumberOf([&] { sc.Run("Spin"); }), script::ErrTimedOut);
  EXPECT_EQ(checks, 10);
}

TEST_F(Timeout, StopsEndlessCodeAtScriptLevel) {
  ScriptControl sc;
  passPerCheck(sc, 1000);
  EXPECT_EQ(errorNumberOf([&] { sc.AddCode("While True\nWend"); }), script::ErrTimedOut);
}

TEST_F(Timeout, NoneWhenSetToZero) {
  ScriptControl sc;
  sc.SetTimeout(0);
  passPerCheck(sc, 60000);
  sc.AddCode("Function F()\n  For i = 1 To 100000\n    n = n + 1\n  Next\n  F = n\nEnd Function");
  EXPECT_EQ(sc.Run("F").toInt(), 100000);
  EXPECT_GT(checks, 10);
}

TEST_F(Timeout, IsLookedAtWhileFewStatementsHandleLargeTexts) {
  // A few hundred statements, each reading or building megabytes: before, no check came.
  const char* scripts[] = {
      "Sub Doc()\n  s = Space(1000000)\n  For i = 1 To 300\n    n = InStr(s, \"x\")\n  Next\nEnd Sub",
      "Sub Doc()\n  s = Space(1000000)\n  For i = 1 To 300\n    t = s & \"x\"\n  Next\nEnd Sub",
      "Sub Doc()\n  ReDim a(100000)\n  For i = 1 To 300\n    b = a\n  Next\nEnd Sub",
  };
  for (const char* code : scripts) {
    ScriptControl sc;
    sc.SetTimeout(1000);
    passPerCheck(sc, 100);
    sc.AddCode(code);
    EXPECT_EQ(errorNumberOf([&] { sc.Run("Doc"); }), script::ErrTimedOut) << code;
  }
}

// ---- memory ceiling ----

// Scripts that would take gigabytes end with "Memória insuficiente" under the ceiling, which
// On Error Resume Next does not trap; the clock never moves here, so the time-out cannot end them.
TEST(MemoryCeiling, EndsAnyScriptThatGrowsPastIt) {
  const struct {
    const char* nome;
    const char* corpo;
    int numero;
  } casos[] = {
      {"doubling text", "  s = \"x\"\n  Do\n    s = s & s\n  Loop", script::ErrOutOfMemory},
      {"text appended in place", "  Do\n    s = s & String(100000, \"y\")\n  Loop", script::ErrOutOfMemory},
      {"doubling in an expression", "  s = \"x\"\n  Do\n    s = s & \"-\" & s\n  Loop", script::ErrOutOfMemory},
      {"array grown", "  ReDim a(0)\n  Do\n    n = n * 2 + 1000\n    ReDim Preserve a(n)\n  Loop", script::ErrOutOfMemory},
      {"array of smaller texts", "  ReDim a(100000)\n  For i = 0 To 100000\n    a(i) = Space(30000)\n  Next",
       script::ErrOutOfMemory},
      {"arrays copied", "  ReDim a(200000)\n  ReDim c(100)\n  For i = 0 To 100\n    c(i) = a\n  Next", script::ErrOutOfMemory},
      {"one replacement", "  s = String(30000, \"a\")\n  s = Replace(s, \"a\", s)", script::ErrOutOfMemory},
      {"one split", "  s = Replace(Space(3000000), \" \", \"a,\")\n  x = Split(s, \",\")", script::ErrOutOfMemory},
      {"recursion doubling", "  x = G(1, \"x\")", script::ErrOutOfMemory},
  };
  for (const auto& c : casos) {
    ScriptControl sc;
    EXPECT_EQ(sc.MemoryLimit(), ScriptControl::DefaultMemoryLimit);
    sc.SetMemoryLimit(qint64(32) << 20);  // the default's work in an eighth of the time
    sc.AddCode(QString("Function G(n, s)\n  G = G(n + 1, s & s)\nEnd Function\n"
                       "Sub Doc(texto)\n  On Error Resume Next\n  texto = \"meio\"\n") +
               c.corpo + "\n  texto = \"fim\"\nEnd Sub");
    QVariantList args{QVariant()};
    EXPECT_EQ(errorNumberOf([&] { sc.Run("Doc", args); }), c.numero) << c.nome;
    EXPECT_EQ(args[0].toString(), "meio") << c.nome;
  }
  // Under the ceiling the same kind of work runs, and a later run starts afresh.
  ScriptControl sc;
  sc.AddCode("Function F()\n  s = \"x\"\n  For i = 1 To 20\n    s = s & s\n  Next\n  F = Len(s)\nEnd Function");
  EXPECT_EQ(sc.Run("F").toInt(), 1 << 20);
  EXPECT_EQ(sc.Run("F").toInt(), 1 << 20);
  sc.SetMemoryLimit(1 << 20);
  EXPECT_EQ(errorNumberOf([&] { sc.Run("F"); }), script::ErrOutOfMemory);
}

// ---- Run ----

TEST(Run, MissingProcedureAndWrongArgumentCount) {
  ScriptControl sc;
  sc.AddCode("\n\nSub ImpPOMat(texto, rs)\nEnd Sub");
  QVariantList one{QVariant()};
  EXPECT_EQ(errorNumberOf([&] { sc.Run("ImpPOMat", one); }), script::ErrWrongArgCount);
  EXPECT_EQ(sc.Error().Line, 3);
  EXPECT_EQ(errorNumberOf([&] { sc.Run("ImpconMat", one); }), script::ErrProcNotDefined);
  EXPECT_EQ(sc.Error().Description, "Sub ou Function não definida: 'ImpconMat'");
  EXPECT_EQ(sc.ParameterCount("IMPPOMAT"), 2);
}

TEST(Run, WritesEveryByReferenceArgumentBack) {
  ScriptControl sc;
  sc.AddCode(
      "Sub Doc(texto, numero, data, valor, nada, soLeitura, ByVal copia)\n"
      "  texto = \"Nº \" & numero & \" de \" & data & \" \" & FormatNumber(valor)\n"
      "  numero = numero + 1\n"
      "  data = DateAdd(\"d\", 1, data)\n"
      "  valor = valor * 2\n"
      "  nada = IsNull(nada)\n"
      "  copia = \"changed\"\n"
      "End Sub");
  QVariantList args{QVariant(), 41, QDate(2026, 1, 31), QVariant::fromValue(vb::Currency::parse("10,25")),
                    QVariant(QMetaType(QMetaType::QString)), QString("fixed"), QString("kept")};
  sc.Run("Doc", args);
  EXPECT_EQ(args[0].toString(), "Nº 41 de 31/01/2026 10,25");
  EXPECT_EQ(args[1], QVariant(42));
  EXPECT_EQ(args[2].toDateTime(), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
  EXPECT_EQ(args[3].value<vb::Currency>(), vb::Currency::parse("20,5"));
  EXPECT_EQ(args[4], QVariant(true));
  EXPECT_EQ(args[5].toString(), "fixed");
  EXPECT_EQ(args[6].toString(), "kept");
}

TEST(Run, AnUntouchedOutputStaysAsGiven) {
  ScriptControl sc;
  sc.AddCode("Sub ImpPOMat(texto)\nEnd Sub");
  QVariantList args{QString()};
  sc.Run("ImpPOMat", args);
  EXPECT_EQ(args[0].typeId(), QMetaType::QString);
  EXPECT_TRUE(args[0].toString().isEmpty());
}

TEST(Run, LayoutWithFiftyNineArgumentsAndControlCharacters) {
  QStringList params;
  for (int i = 1; i <= 59; ++i) params << QStringLiteral("a%1").arg(i);
  ScriptControl sc;
  sc.AddCode(QStringLiteral("Sub ImpPOMat(%1)\n"
                            "  a1 = Chr(27) & \"@\" & a2 & \"|\" & a59 & vbCrLf & Chr(12)\n"
                            "End Sub")
                 .arg(params.join(", ")));
  QVariantList args;
  for (int i = 0; i < 59; ++i) args << QString();
  args[1] = QStringLiteral("ação");
  args[58] = QStringLiteral("fim");
  sc.Run("ImpPOMat", args);
  EXPECT_EQ(args[0].toString(), QString(QChar(27)) + "@ação|fim\r\n" + QChar(12));
  args << QString();
  EXPECT_EQ(errorNumberOf([&] { sc.Run("ImpPOMat", args); }), script::ErrWrongArgCount);
}

TEST(Run, ReturnsAFunctionsResult) {
  ScriptControl sc;
  sc.AddCode("Function Twice(x)\n  Twice = x * 2\nEnd Function");
  QVariantList args{21};
  EXPECT_EQ(sc.Run("twice", args), QVariant(42));
}

TEST(Run, ResetDiscardsCodeVariablesAndTheLastError) {
  ScriptControl sc;
  sc.AddCode("Dim g\ng = 5\nSub Old()\nEnd Sub");
  EXPECT_EQ(errorNumberOf([&] { sc.Run("Missing"); }), script::ErrProcNotDefined);
  sc.Reset();
  EXPECT_EQ(sc.Error().Number, 0);
  EXPECT_EQ(sc.ParameterCount("Old"), -1);
  sc.AddCode("Function G()\n  G = IsEmpty(g)\nEnd Function");
  EXPECT_EQ(sc.Run("G"), QVariant(true));
}

TEST(Run, ALaterTextReplacesAProcedure) {
  ScriptControl sc;
  sc.AddCode("Function Which()\n  Which = 1\nEnd Function\nFunction Call1()\n  Call1 = Which()\nEnd Function");
  sc.AddCode("Function Which()\n  Which = 2\nEnd Function");
  EXPECT_EQ(sc.Run("Which"), QVariant(2));
}

TEST(Run, ProcedureOfAnEarlierTextCallsOneOfALaterText) {
  ScriptControl sc;
  sc.AddCode("Option Explicit\nFunction First()\n  First = Helper() + 1\nEnd Function");
  EXPECT_EQ(errorNumberOf([&] { sc.Run("First"); }), vb::ErrTypeMismatch);
  sc.AddCode("Function Helper()\n  Helper = 41\nEnd Function");
  EXPECT_EQ(sc.Run("First"), QVariant(42));
}

// ---- host objects ----

std::shared_ptr<FakeRecordset> items() {
  return FakeRecordset::make({"prod_codigo", "prod_descr", "con_qtde", "con_vlunit"},
                             {{QString("001"), QString("Dipirona"), 2, 3.5},
                              {QString("002"), QString("Soro"), 1, QVariant(QMetaType(QMetaType::Double))},
                              {QString("003"), QString("Gaze"), 10, 0.25}});
}

TEST(HostObjects, AScriptWalksARecordset) {
  ScriptControl sc;
  sc.AddCode(
      "Sub ImpconMat(texto, rs)\n"
      "  texto = rs.RecordCount & \" \" & rs.Fields.Count & \" \" & rs.Fields(1).Name & \" \" & rs.BOF & vbCrLf\n"
      "  Do While Not rs.EOF\n"
      "    texto = texto & rs(\"prod_codigo\") & \" \" & Left(rs.Fields(\"PROD_DESCR\").Value & Space(10), 10)\n"
      "    If IsNull(rs(\"con_vlunit\")) Then\n"
      "      texto = texto & \"-\"\n"
      "    Else\n"
      "      texto = texto & FormatNumber(rs(\"con_qtde\") * rs(\"con_vlunit\"), 2)\n"
      "    End If\n"
      "    texto = texto & vbCrLf\n"
      "    rs.MoveNext\n"
      "  Loop\n"
      "  rs.MoveFirst\n"
      "  For Each f In rs.Fields\n"
      "    texto = texto & f.Name & \"=\" & f & \";\"\n"
      "  Next\n"
      "End Sub");
  auto rs = items();
  QVariantList args{QVariant(), script::toVariant(rs)};
  sc.Run("ImpconMat", args);
  EXPECT_EQ(args[0].toString(),
            "3 4 prod_descr False\r\n"
            "001 Dipirona  7,00\r\n"
            "002 Soro      -\r\n"
            "003 Gaze      2,50\r\n"
            "prod_codigo=001;prod_descr=Dipirona;con_qtde=2;con_vlunit=3,5;");
  EXPECT_EQ(rs->moves, 3);
  EXPECT_EQ(script::toObject(args[1]), rs);
}

TEST(HostObjects, RecordsetIsReadOnlyAndItsErrorsReachTheScript) {
  ScriptControl sc;
  sc.AddCode(
      "Function Write(rs)\n  rs(\"prod_descr\") = \"x\"\nEnd Function\n"
      "Function Missing(rs)\n  Missing = rs(\"nope\")\nEnd Function\n"
      "Function Trapped(rs)\n  On Error Resume Next\n  x = rs.Fields(\"nope\").Value\n  Trapped = Err.Number\nEnd Function\n"
      "Function Unknown(rs)\n  rs.Update\nEnd Function\n");
  auto rs = items();
  QVariantList args{script::toVariant(rs)};
  EXPECT_EQ(errorNumberOf([&] { sc.Run("Write", args); }), 3251);
  EXPECT_EQ(errorNumberOf([&] { sc.Run("Missing", args); }), 3265);
  EXPECT_EQ(sc.Run("Trapped", args), QVariant(3265));
  EXPECT_EQ(errorNumberOf([&] { sc.Run("Unknown", args); }), script::ErrNoSuchMember);
  EXPECT_EQ(sc.Error().Description,
            "O objeto não dá suporte para a propriedade ou o método: 'Update'");
}

TEST(HostObjects, ObjectReferencesAndTheExportContract) {
  ScriptControl sc;
  sc.AddCode(
      "Sub ImpPOMat(texto, rs)\n"
      "  Set r = rs\n"
      "  texto = texto & TypeName(r) & IsObject(r) & (r Is rs) & VarType(r(\"con_qtde\"))\n"
      "  r.MoveNext\n"
      "  texto = texto & rs(0)\n"
      "  Set rs = Nothing\n"
      "End Sub");
  auto rs = items();
  QVariantList args{QString("> "), script::toVariant(rs)};
  sc.Run("ImpPOMat", args);
  EXPECT_EQ(args[0].toString(), "> RecordsetTrueTrue3002");
  EXPECT_TRUE(script::holdsObject(args[1]));
  EXPECT_EQ(script::toObject(args[1]), nullptr);
}

TEST(HostObjects, AddedObjectsAreNamesOfTheScript) {
  ScriptControl sc;
  sc.AddObject("Itens", items());
  sc.AddCode("Function F()\n  With Itens\n    .MoveLast\n    F = .Fields(\"prod_descr\").Value\n  End With\nEnd Function");
  EXPECT_EQ(sc.Run("F").toString(), "Gaze");
}

// An object whose default member and member Echo give back the arguments they got.
class Echo : public script::Object {
 public:
  QString typeName() const override { return QStringLiteral("Echo"); }
  int memberId(const QString& name) const override { return script::indexOfName(name, {"Item", "Echo"}); }
  QVariant invoke(int, const QVariantList& args) override {
    QStringList parts;
    for (const QVariant& a : args) parts.append(scripttest::show(a));
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
  }
};

TEST(HostObjects, GetTheArgumentsOfEachCall) {
  // constant arguments, kept from the first call, beside ones that change on every call
  ScriptControl sc;
  sc.AddObject("o", std::make_shared<Echo>());
  sc.AddCode(
      "Const K = \"k\"\n"
      "Function F()\n"
      "  Set e = o\n"
      "  For i = 1 To 2\n"
      "    F = F & o(\"a\", 1) & e(K & \"x\", i) & o.Echo(-2.5, Null) & e.Echo(i * 2) & o() & o.Echo\n"
      "  Next\n"
      "End Function");
  EXPECT_EQ(sc.Run("F").toString(),
            "(String a,Integer 1)(String kx,Integer 1)(Double -2,5,Null)(Integer 2)()()"
            "(String a,Integer 1)(String kx,Integer 2)(Double -2,5,Null)(Integer 4)()()");
}

// An object whose default member counts its calls and gives the count, kept by a call site
// of constant arguments while the object gives the same key; Renew takes a new key.
class Counter : public script::Object {
 public:
  explicit Counter(bool keyed) : key_(keyed ? newKey() : 0) {}
  QString typeName() const override { return QStringLiteral("Counter"); }
  int memberId(const QString& name) const override { return script::indexOfName(name, {"Item", "Renew"}); }
  QVariant invoke(int id, const QVariantList&) override {
    if (id == 1) key_ = newKey();
    return ++calls_;
  }
  quint64 keptKey(int id, const QVariantList&) const override { return id == 0 ? key_ : 0; }

 private:
  quint64 key_;
  int calls_ = 0;
};

struct KeptCall {
  bool keyed;
  const char* turn;     // the body of a loop of three turns, over Counter objects o and p
  const char* result;
};

TEST(HostObjects, ACallSiteKeepsAMembersValueWhileTheObjectGivesTheSameKey) {
  const KeptCall cases[] = {
      {false, "F = F & o(\"a\") & o.Item(\"a\") & \",\"", "12,34,56,"},
      {true, "F = F & o(\"a\") & o.Item(\"a\") & \",\"", "12,12,12,"},
      {true, "F = F & o(\"a\") & \",\": If i = 2 Then o.Renew", "1,1,3,"},
      {true, "If i = 2 Then Set x = o Else Set x = p\n    F = F & x(\"a\") & \",\"", "1,1,2,"},
      {true, "F = F & o(\"a\") & o(\"a\", i) & \",\"", "12,13,14,"},
  };
  for (const KeptCall& c : cases) {
    ScriptControl sc;
    sc.AddObject("o", std::make_shared<Counter>(c.keyed));
    sc.AddObject("p", std::make_shared<Counter>(c.keyed));
    sc.AddCode(QStringLiteral("Function F()\n  For i = 1 To 3\n    %1\n  Next\nEnd Function").arg(QLatin1String(c.turn)));
    EXPECT_EQ(sc.Run("F").toString(), QLatin1String(c.result)) << c.turn;
  }
}

TEST(HostObjects, ARecordsetOf500RowsThroughALayout) {
  QList<QVariantList> rows;
  for (int i = 0; i < 500; ++i)
    rows.append({i, QStringLiteral("Produto %1").arg(i), 1.5 * i, QDate(2026, 1, 1).addDays(i)});
  auto rs = FakeRecordset::make({"codigo", "descr", "valor", "vencto"}, rows);
  ScriptControl sc;
  sc.AddCode(
      "Function Col(t, n)\n  Col = Left(t & Space(n), n)\nEnd Function\n"
      "Sub ImpPOMat(texto, rs)\n"
      "  Dim total, linhas\n"
      "  Do Until rs.EOF\n"
      "    texto = texto & Col(rs(\"codigo\"), 6) & Col(rs(\"descr\"), 20) & _\n"
      "            Right(Space(12) & FormatNumber(rs(\"valor\"), 2), 12) & \" \" & _\n"
      "            FormatDateTime(rs(\"vencto\"), vbShortDate) & vbCrLf\n"
      "    total = total + rs(\"valor\")\n"
      "    linhas = linhas + 1\n"
      "    rs.MoveNext\n"
      "  Loop\n"
      "  texto = texto & linhas & \" \" & FormatNumber(total, 2)\n"
      "End Sub");
  QVariantList args{QString(), script::toVariant(rs)};
  sc.Run("ImpPOMat", args);
  QStringList lines = args[0].toString().split("\r\n");
  ASSERT_EQ(lines.size(), 501);
  EXPECT_EQ(lines[499], "499   Produto 499               748,50 15/05/2027");
  EXPECT_EQ(lines[500], "500 187.125,00");
}

// A text added again after a Reset is not parsed again, and runs as the same text parsed
// anew: its global code runs again over fresh variables, its names bind to what the runtime
// now holds (another object under the same name, a procedure or constant of another later
// text, nothing at all), and no call site keeps what an object of before gave.
TEST(Run, TheSameTextAfterAResetRunsAsATextParsedAnew) {
  const QString texto =
      "Option Explicit\nDim g\ng = g & \"a\"\nConst K = 2\n"
      "Function F()\n  Dim x\n  x = x + 1\n  F = g & x & K & \"|\" & o(\"a\") & o(1) & p(\"a\") & p(\"a\") & e(L) & \"|\" & Which()\nEnd Function";
  struct Volta {
    bool objeto;
    const char* depois;  // the text added after it
    const char* resultado;  // F's result, or empty when F raises the same error as anew
  };
  const Volta voltas[] = {
      {true, "Function Which()\n  Which = 1\nEnd Function\nConst L = 5", "a12|1212(Integer 5)|1"},
      {true, "Function Which()\n  Which = 2\nEnd Function\nConst L = 7", "a12|1212(Integer 7)|2"},
      {true, "Const L = 7", ""},
      {false, "Function Which()\n  Which = 3\nEnd Function\nConst L = 5", ""},
      {true, "Function Which()\n  Which = 4\nEnd Function\nConst L = \"x\"", "a12|1212(String x)|4"},
  };
  ScriptControl guardado;
  for (const Volta& v : voltas) {
    guardado.Reset();
    ScriptControl novo;
    QString obtido[2];
    int erro[2] = {0, 0};
    ScriptControl* controles[2] = {&guardado, &novo};
    for (int i = 0; i < 2; ++i) {
      ScriptControl& sc = *controles[i];
      if (v.objeto) {
        sc.AddObject("o", std::make_shared<Counter>(true));
        sc.AddObject("p", std::make_shared<Counter>(false));
        sc.AddObject("e", std::make_shared<Echo>());
      }
      sc.AddCode(texto);
      sc.AddCode(QString::fromLatin1(v.depois));
      erro[i] = errorNumberOf([&] { obtido[i] = sc.Run("F").toString(); });
    }
    EXPECT_EQ(obtido[0], QLatin1String(v.resultado)) << v.depois;
    EXPECT_EQ(obtido[0], obtido[1]) << v.depois;
    EXPECT_EQ(erro[0], erro[1]) << v.depois;
    if (!*v.resultado) {
      EXPECT_NE(erro[0], 0) << v.depois;
    } else {
      EXPECT_EQ(erro[0], 0) << guardado.Error().Description.toStdString();
    }
  }
}

}  // namespace
