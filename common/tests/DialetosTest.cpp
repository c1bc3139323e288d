// The SQL dialect routines give exactly the texts of each dialect.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace FuncoesDiv;

namespace {

class Dialetos : public ::testing::Test {
 protected:
  void TearDown() override { strBanco.clear(); strServidor.clear(); }
  void dialeto(const char* banco, const char* servidor = "SRV") { strBanco = banco; strServidor = servidor; }
};

TEST_F(Dialetos, TableNames) {
  dialeto("Oracle");
  EXPECT_EQ(NomeTabela("clifor"), " clifor ");
  dialeto("Access");
  EXPECT_EQ(NomeTabela("clifor"), " clifor ");
  dialeto("SQLServer");
  EXPECT_EQ(NomeTabela("clifor"), " SRV.clifor ");
  dialeto("ORACLE");  // not one of the dialects: still the name between blanks
  EXPECT_EQ(NomeTabela("clifor"), " clifor ");
}

TEST_F(Dialetos, LiteralsAndFunctionsOfEachDialect) {
  const QDate d(2010, 3, 5);
  const QDateTime h(QDate(2000, 1, 1), QTime(14, 7, 9));
  struct Caso {
    const char* banco;
    const char* data;
    const char* dataHora;
    const char* texto;
    const char* dataTexto;
    const char* horaTexto;
    const char* concat;
    const char* substr;
  };
  const Caso casos[] = {
      {"Oracle", " to_date('05/03/2010','DD/MM/YYYY') ", " to_date('05/03/2010 14:07:09','DD/MM/YYYY HH24:MI:SS') ",
       " to_char(x) ", " to_char(x, 'dd/mm/yyyy') ", " to_char(x, 'HH24:mi:ss') ", " || ", "SubStr"},
      {"SQLServer", " cast('05/03/2010' as datetime) ", " cast('05/03/2010 14:07:09' as datetime) ", " str(x,12)",
       " convert(varchar(10), x, 103) ", " convert(varchar(8), x, 108) ", " + ", "Substring"},
      {"Access", " #03/05/2010# ", " #03/05/2010 14:07:09# ", " str(x) ", " format(x, 'dd/mm/yyyy') ",
       " format(x, 'HH:mm:ss') ", " & ", "Mid"},
      {"SQLite", " '2010-03-05 00:00:00' ", " '2010-03-05 14:07:09' ", " cast(x as varchar) ",
       " strftime('%d/%m/%Y', x) ", " strftime('%H:%M:%S', x) ", " || ", "substr"},
      {"PostgreSQL", " timestamp '2010-03-05 00:00:00' ", " timestamp '2010-03-05 14:07:09' ", " cast(x as varchar) ",
       " to_char(x, 'DD/MM/YYYY') ", " to_char(x, 'HH24:MI:SS') ", " || ", "substr"},
      {"oracle", "", "", "", "", "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.banco);
    dialeto(c.banco);
    EXPECT_EQ(DataSQL(d), c.data);
    EXPECT_EQ(DataHoraSQL(d, h), c.dataHora);
    EXPECT_EQ(TextoSQL("x", 12), c.texto);
    EXPECT_EQ(DataTextoSQL("x"), c.dataTexto);
    EXPECT_EQ(HoraTextoSQL("x"), c.horaTexto);
    EXPECT_EQ(ConcatSQL(), c.concat);
    EXPECT_EQ(SubStrSQL(), c.substr);
  }
}

TEST_F(Dialetos, NullAndZeroGuards) {
  const struct {
    const char* banco;
    const char* nulo;
    const char* zero;
  } casos[] = {
      {"Oracle", "NVL(x, 0)", "DECODE(x, 0, 1, x)"},
      {"Access", "IIF(ISNULL(x), 0, x)", "IIF(x = 0, 1, x)"},
      {"SQLServer", "ISNULL(x, 0)", "(case when x = 0 then 1 else x end)"},
      {"SQLite", "coalesce(x, 0)", "(case when x = 0 then 1 else x end)"},
      {"PostgreSQL", "coalesce(x, 0)", "(case when x = 0 then 1 else x end)"},
  };
  for (const auto& c : casos) {
    dialeto(c.banco);
    EXPECT_EQ(NuloSQL("x", "0"), c.nulo) << c.banco;
    EXPECT_EQ(SeZeroSQL("x", "1"), c.zero) << c.banco;
  }
}

TEST_F(Dialetos, DaysBetweenTwoDates) {
  const struct {
    const char* banco;
    const char* dias;
  } casos[] = {
      {"Oracle", "(b - a)"},
      {"Access", "(b - a)"},
      {"SQLServer", "datediff(day, a, b)"},
      {"SQLite", "(julianday(date(b)) - julianday(date(a)))"},
      {"PostgreSQL", "(cast(b as date) - cast(a as date))"},
  };
  for (const auto& c : casos) {
    dialeto(c.banco);
    EXPECT_EQ(DiasSQL("a", "b"), c.dias) << c.banco;
  }
}

TEST_F(Dialetos, DatesGivenAsText) {
  dialeto("Oracle");
  EXPECT_EQ(DataSQL(QStringLiteral("05/03/2010")), " to_date('05/03/2010','DD/MM/YYYY') ");
  EXPECT_EQ(DataHoraSQL(QStringLiteral("05/03/2010"), QStringLiteral("08:30:00")),
            " to_date('05/03/2010 08:30:00','DD/MM/YYYY HH24:MI:SS') ");
}

}  // namespace
