// The recordset a host hands to a script: the real db::Recordset, walked and read by the
// script, on each engine; read-only; closed and detached recordsets.

#include "platform/db/Recordset.h"
#include "platform/script/RecordsetObject.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/tests/ErrorOf.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "tests/support/main/Backends.h"

using script::RecordsetObject;
using script::ScriptControl;

namespace {

using scripttest::errorNumberOf;
using scripttest::errorOf;

class RecordsetObjectTest : public testkit::EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    if (IsSkipped()) return;
    cn.Execute("create table itens (item integer primary key, descr varchar(30), qtde numeric(12,3), "
               "vencto timestamp, obs varchar(20))");
    cn.Execute("insert into itens (item, descr, qtde, vencto, obs) values (?, ?, ?, ?, ?)",
               {1, QStringLiteral("Dipirona"), 2, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), QStringLiteral("a")});
    cn.Execute("insert into itens (item, descr, qtde, vencto, obs) values (?, ?, ?, ?, ?)",
               {2, QStringLiteral("Ácido fólico"), 1.5, QDateTime(QDate(2026, 4, 10), QTime(0, 0)), vb::Null()});
    cn.Execute("insert into itens (item, descr, qtde, vencto, obs) values (?, ?, ?, ?, ?)",
               {3, QStringLiteral("Soro"), 10, vb::Null(), QStringLiteral("c")});
    rs.Open("select item, descr, qtde, vencto, obs from itens order by item", cn, db::Mode::Static);
  }

  // Runs Sub P(texto, rs) of `code` over the recordset; returns the text it leaves.
  QString run(const QString& code) {
    sc.AddCode(code);
    QVariantList args{QVariant(), RecordsetObject::wrap(rs)};
    sc.Run("P", args);
    return vb::CStr(args[0]);
  }

  db::Recordset rs;
  ScriptControl sc;
};

TEST_P(RecordsetObjectTest, AScriptWalksTheRecordsetAndReadsItsFields) {
  const QString code = R"(
Sub P(texto, rs)
  Dim f, total
  texto = rs.RecordCount & " linhas, " & rs.Fields.Count & " colunas:"
  For Each f In rs.Fields
    texto = texto & " " & f.Name
  Next
  texto = texto & vbLf
  Do While Not rs.EOF
    texto = texto & rs("item") & "|" & rs.Fields("DESCR").Value & "|" & rs(2) & "|"
    If IsNull(rs("vencto")) Then texto = texto & "sem data" Else texto = texto & FormatDateTime(rs("vencto"), vbShortDate)
    texto = texto & "|" & rs.Fields(4) & "|" & rs.Fields(1).Name & vbLf
    total = total + rs("qtde")
    rs.MoveNext
  Loop
  texto = texto & "total " & total & " EOF " & rs.EOF
  rs.MoveFirst
  texto = texto & " de volta a " & rs("descr") & " BOF " & rs.BOF
End Sub)";
  EXPECT_EQ(run(code),
            "3 linhas, 5 colunas: item descr qtde vencto obs\n"
            "1|Dipirona|2|10/03/2026|a|descr\n"
            "2|Ácido fólico|1,5|10/04/2026||descr\n"
            "3|Soro|10|sem data|c|descr\n"
            "total 13,5 EOF True de volta a Dipirona BOF False");
}

TEST_P(RecordsetObjectTest, MovesReachTheHostsRecordset) {
  run("Sub P(texto, rs)\n  rs.MoveLast\n  rs.MovePrevious\n  texto = rs.AbsolutePosition\nEnd Sub");
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  EXPECT_EQ(rs.value("descr").toString(), QStringLiteral("Ácido fólico"));
}

TEST_P(RecordsetObjectTest, RefusesEveryChange) {
  for (const char* change : {"rs(\"descr\") = \"x\"", "rs.Fields(\"descr\").Value = \"x\"", "rs.Fields(1) = \"x\"",
                             "rs.EOF = True"}) {
    sc.Reset();
    const QString code = QStringLiteral("Sub P(texto, rs)\n  %1\nEnd Sub").arg(QLatin1String(change));
    EXPECT_EQ(errorNumberOf([&] { run(code); }), 3251) << change;
  }
  EXPECT_EQ(rs.value("descr").toString(), "Dipirona");
}

struct ReadError {
  const char* statement;
  int number;
};

TEST_P(RecordsetObjectTest, ReadsOutsideTheRowsOrColumnsAreErrors) {
  const ReadError cases[] = {
      {"texto = rs(\"nao_existe\")", 3265},
      {"texto = rs(5)", 3265},
      {"texto = rs.Fields(-1).Name", 3265},
      {"rs.MoveLast: rs.MoveNext: texto = rs(\"descr\")", 3021},
      {"rs.MoveLast: rs.MoveNext: rs.MoveNext", 3021},
      {"rs.MoveLast: rs.MoveNext: texto = IsNull(rs(\"descr\"))", 3021},
      {"Set f = rs(\"obs\"): rs.MoveLast: rs.MoveNext: texto = IsEmpty(f)", 3021},
      {"Set f = rs(\"obs\"): rs.MoveLast: rs.MoveNext: texto = IsNull(f) Or IsEmpty(f)", 3021},
      {"Set f = rs(\"descr\"): rs.MoveLast: rs.MoveNext: texto = CStr(f)", 3021},
      {"texto = rs.RecordCount(1)", 450},
      {"rs.Update", 438},
  };
  for (const ReadError& c : cases) {
    sc.Reset();
    rs.MoveFirst();
    const QString code = QStringLiteral("Sub P(texto, rs)\n  %1\nEnd Sub").arg(QLatin1String(c.statement));
    EXPECT_EQ(errorNumberOf([&] { run(code); }), c.number) << c.statement;
    EXPECT_EQ(sc.Error().Line, 2) << c.statement;
  }
}

// IsNull and IsEmpty of a field (given as it is, or kept in a variable) answer as of its value:
// texts, empty texts, zero, dates and Nulls of every column of every row.
TEST_P(RecordsetObjectTest, IsNullAndIsEmptyOfAFieldAnswerAsOfItsValue) {
  cn.Execute("insert into itens (item, descr, qtde, vencto, obs) values (?, ?, ?, ?, ?)",
             {4, QString(""), 0, vb::Null(), QString("")});
  rs.Close();
  rs.Open("select item, descr, qtde, vencto, obs from itens order by item", cn, db::Mode::Static);
  const QString texto = run(R"(
Function K(v)
  K = IsNull(v) & IsEmpty(v) & "=" & IsNull(v.Value) & IsEmpty(v.Value) & "|" & (IsNull(v) Or IsEmpty(v)) & _
      (IsEmpty(v) Or IsNull(v))
End Function
Sub P(texto, rs)
  Dim i, f
  Do While Not rs.EOF
    For i = 0 To rs.Fields.Count - 1
      Set f = rs(i)
      texto = texto & K(rs(i)) & "," & IsNull(rs(i)) & IsEmpty(rs(i)) & "," & IsNull(f) & IsEmpty(f) & ";"
    Next
    texto = texto & vbLf
    rs.MoveNext
  Loop
End Sub)");
  // item, descr, qtde, vencto, obs: the Nulls are obs of row 2 and vencto of rows 3 and 4
  const bool nulls[4][5] = {{false, false, false, false, false},
                            {false, false, false, false, true},
                            {false, false, false, true, false},
                            {false, false, false, true, false}};
  QString esperado;
  for (const auto& linha : nulls) {
    for (bool nulo : linha) {
      const QString k = nulo ? "TrueFalse" : "FalseFalse";
      esperado += k + "=" + k + "|" + (nulo ? "TrueTrue" : "FalseFalse") + "," + k + "," + k + ";";
    }
    esperado += "\n";
  }
  EXPECT_EQ(texto, esperado);
}

TEST_P(RecordsetObjectTest, AnUnopenedOrClosedRecordsetIsClosedToTheScript) {
  sc.AddCode("Function Estado(rs)\n  Estado = rs.State\nEnd Function\n"
             "Function Fim(rs)\n  Fim = rs.EOF\nEnd Function\n"
             "Function Fecha(rs)\n  rs.Close\n  Fecha = rs.State\nEnd Function");
  auto call = [&](const char* name, const QVariant& arg) {
    QVariantList a{arg};
    return sc.Run(name, a);
  };
  const QVariant never = RecordsetObject::unopened();
  EXPECT_EQ(call("Estado", never).toInt(), 0);
  EXPECT_EQ(errorOf([&] { call("Fim", never); }), "3704: A operação não é permitida com o recordset fechado.");

  // Close lets go of the recordset in the script only; a detached object is closed too
  const QVariant aberto = RecordsetObject::wrap(rs);
  EXPECT_EQ(call("Estado", aberto).toInt(), 1);
  EXPECT_EQ(call("Fecha", aberto).toInt(), 0);
  EXPECT_TRUE(rs.isOpen());
  const QVariant outro = RecordsetObject::wrap(rs);
  RecordsetObject::of(outro)->detach();
  EXPECT_EQ(errorNumberOf([&] { call("Fim", outro); }), 3704);
  EXPECT_EQ(RecordsetObject::of(outro)->recordset(), nullptr);
}

TEST_P(RecordsetObjectTest, AFieldKeptByTheScriptFollowsTheCurrentRow) {
  const QString code = R"(
Sub P(texto, rs)
  Dim f
  Set f = rs("descr")
  Do Until rs.EOF
    texto = texto & f & ";"
    rs.MoveNext
  Loop
End Sub)";
  EXPECT_EQ(run(code), "Dipirona;Ácido fólico;Soro;");
}

// The clock of America/Sao_Paulo while it lives.
class SaoPauloClock {
 public:
  SaoPauloClock() : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", "America/Sao_Paulo");  // forward at 2018-11-04 00:00, back at 2019-02-17 00:00
    tzset();
  }
  ~SaoPauloClock() {
    if (had_) qputenv("TZ", saved_);
    else qunsetenv("TZ");
    tzset();
  }

 private:
  QByteArray saved_;
  bool had_;
};

// A field's date formatted by the script is the text of its serial (the date and clock time it
// stands for) in every named format, on the days the clocks change and around them; a date
// given by the host on another clock keeps the text its serial has on the local one.
TEST_P(RecordsetObjectTest, FieldDatesFormatAsTheirSerialsOnDaysTheClocksChange) {
  SaoPauloClock clock;
  const QStringList texts = {"2018-11-03 23:59:59", "2018-11-04 00:00:00", "2018-11-04 00:30:00",
                             "2018-11-04 01:30:00", "2018-11-05 08:15:00", "2019-02-16 22:00:00",
                             "2019-02-16 23:30:00", "2019-02-17 00:00:00", "2019-02-17 00:30:00",
                             "1969-12-31 23:59:59", "1950-06-01 10:00:00", "2026-03-10 14:25:07"};
  cn.Execute("create table momentos (n integer primary key, quando timestamp)");
  for (int i = 0; i < texts.size(); ++i) cn.Execute("insert into momentos values (?, ?)", {i, texts[i]});
  rs.Open("select quando from momentos order by n", cn, db::Mode::Static);
  QString expected;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QDateTime read = rs.value("quando").toDateTime();
    ASSERT_EQ(read.timeSpec(), Qt::LocalTime);
    const QDateTime back = vb::SerialToDate(vb::DateToSerial(read));
    // the clock time of the hour that comes twice is the same, its instant the first one's
    EXPECT_EQ(back.toString(Qt::ISODate), read.toString(Qt::ISODate));
    if (read.date() != QDate(2019, 2, 16) || read.time().hour() != 23) {
      EXPECT_EQ(back, read);
    }
    for (int named = 0; named <= 4; ++named) {
      EXPECT_EQ(vb::FormatDateTime(read, named), vb::FormatDateTime(back, named)) << named;
      expected += vb::FormatDateTime(back, named) + u'|';
    }
  }
  rs.MoveFirst();
  EXPECT_EQ(run(R"(
Sub P(texto, rs)
  Dim d, k, f
  Set f = rs("quando")
  Do While Not rs.EOF
    d = rs("quando")
    If IsNull(rs("quando")) Or IsEmpty(f) Or (IsNull(f) Or IsEmpty(f)) Or VarType(f) <> vbDate Then texto = texto & "?"
    For k = 0 To 4
      texto = texto & FormatDateTime(rs("quando"), k) & "|"
      If FormatDateTime(d, k) <> FormatDateTime(rs.Fields("quando").Value, k) Then texto = texto & "?"
    Next
    rs.MoveNext
  Loop
End Sub)"),
            expected);

  sc.AddCode("Function F(d)\n  F = FormatDateTime(d)\nEnd Function");
  for (const QDateTime& given : {QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC),
                                 QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::OffsetFromUTC, -7200)}) {
    QVariantList args{given};
    EXPECT_EQ(vb::CStr(sc.Run("F", args)), vb::FormatDateTime(vb::SerialToDate(vb::DateToSerial(given)), 0));
  }
}

struct Reopening {
  const char* sql;       // nullptr: the host closes the recordset
  const char* text;      // what P leaves, or
  int error;             // the error it raises
};

TEST_P(RecordsetObjectTest, ReadsOfOneTextFollowTheRecordsetReopenedByTheHost) {
  // the same call sites, run again after each reopening, with the same recordset object
  sc.AddCode("Sub P(texto, rs)\n"
             "  texto = rs(\"descr\") & \"|\" & rs.Fields(\"ITEM\").Value & \"|\" & rs(1) & \"|\" & rs.Fields(0).Name\n"
             "End Sub");
  const QVariant object = RecordsetObject::wrap(rs);
  const Reopening steps[] = {
      {"select item, descr, qtde, vencto, obs from itens order by item", "Dipirona|1|Dipirona|item", 0},
      {"select descr, item, obs, qtde, vencto from itens order by item desc", "Soro|3|3|descr", 0},
      {"select obs, item, descr from itens order by item", "Dipirona|1|1|obs", 0},
      {"select item, qtde from itens", nullptr, 3265},
      {nullptr, nullptr, 3704},
      {"select item, descr from itens where item = 2", "Ácido fólico|2|Ácido fólico|item", 0},
  };
  for (const Reopening& step : steps) {
    if (step.sql) rs.Open(QString::fromUtf8(step.sql), cn, db::Mode::Static);
    else rs.Close();
    QVariantList args{QVariant(), object};
    if (step.text) {
      sc.Run("P", args);
      EXPECT_EQ(vb::CStr(args[0]), QString::fromUtf8(step.text)) << step.sql;
    } else {
      EXPECT_EQ(errorNumberOf([&] { sc.Run("P", args); }), step.error) << (step.sql ? step.sql : "closed");
    }
  }
}

TEST_P(RecordsetObjectTest, AFieldReadAfterTheScriptClosedTheRecordsetIsAnError) {
  for (const char* read : {"texto = rs(\"descr\")", "texto = f", "texto = f.Value", "texto = rs.Fields(\"descr\").Name"}) {
    sc.Reset();
    const QString code = QStringLiteral(
                             "Sub P(texto, rs)\n  Dim f, i\n  For i = 1 To 2\n    Set f = rs(\"descr\")\n"
                             "    If i = 2 Then rs.Close\n    %1\n  Next\nEnd Sub")
                             .arg(QLatin1String(read));
    EXPECT_EQ(errorNumberOf([&] { run(code); }), 3704) << read;
    EXPECT_TRUE(rs.isOpen());
  }
}

// A field handed to the layouts' helpers is read on the row they read it on: after every
// argument of the call (one may move the recordset), again after the helper itself moves it,
// as the field where a helper asks what it is, and where there is no row, in the helper.
TEST_P(RecordsetObjectTest, AFieldPassedToAHelperIsReadOnTheRowTheHelperReadsItOn) {
  const QString helpers = R"(Dim g
Function Txt(v)
  If IsNull(v) Or IsEmpty(v) Then Txt = "" Else Txt = CStr(v)
End Function
Function PadE(v, n)
  PadE = Left(Txt(v) & Space(n), n)
End Function
Function Adiante(rs)
  rs.MoveNext
  Adiante = 3
End Function
Function Duas(v)
  Dim a
  a = CStr(v)
  g.MoveNext
  Duas = a & "/" & CStr(v)
End Function
Function Tipo(v)
  Tipo = TypeName(v) & ":" & Txt(v)
End Function
Function Conta(v, n)
  If n = 0 Then Conta = Txt(v) Else Conta = Volta(v, n - 1)
End Function
Function Volta(v, n)
  Volta = Conta(v, n)
End Function
Sub P(texto, rs)
  Set g = rs
  texto = %1
End Sub)";
  const struct {
    const char* expression;
    const char* text;
  } cases[] = {
      {"PadE(rs(\"descr\"), 10) & \"|\" & Txt(rs(\"obs\")) & \"|\" & PadE(rs(\"qtde\"), 2)", "Dipirona  |a|2 "},
      {"PadE(rs(\"descr\"), Adiante(rs))", "Áci"},
      {"Duas(rs(\"descr\"))", "Dipirona/Ácido fólico"},
      {"Tipo(rs(\"descr\"))", "Field:Dipirona"},
      {"Conta(rs(\"item\"), 3)", "1"},
  };
  for (const auto& c : cases) {
    sc.Reset();
    rs.MoveFirst();
    EXPECT_EQ(run(QString(helpers).arg(QLatin1String(c.expression))), QString::fromUtf8(c.text)) << c.expression;
  }
  sc.Reset();
  rs.MoveLast();
  rs.MoveNext();
  EXPECT_EQ(errorNumberOf([&] { run(QString(helpers).arg(QLatin1String("PadE(rs(\"descr\"), 4)"))); }), 3021);
  EXPECT_EQ(sc.Error().Line, 3);   // Txt's test
}

VESK_DB_SUITE(RecordsetObjectTest);

}  // namespace
