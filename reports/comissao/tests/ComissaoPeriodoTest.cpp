// The commission movements of a period: per collaborator of the company and establishment, with the
// operation number in two digits and the totals, read back from PDF; the window's own period
// checks.

#include "common/relatorio/Relatorio.h"
#include "reports/comissao/acrComissaoVend.h"
#include "reports/comissao/frmvenRelComisPer.h"
#include "reports/comissao/tests/ComissaoFixture.h"
#include "tests/support/rede/IdasEscala.h"

using namespace comissaotest;

namespace {

class ComissaoPeriodoTest : public ComissaoTest {
 protected:
  void movimento(int emp, int est, int col, const QDate& dia, int operacao, const char* historico, double valor) {
    cnnBanco.Execute(
        "insert into mov_comissao (emp_codigo, est_codigo, "
        "col_codigo, mov_data, odc_num, mov_historico, mov_valor) "
        "values (?, ?, ?, ?, ?, ?, ?)",
        {emp, est, col, QDateTime(dia, QTime(0, 0)), operacao, QString::fromLatin1(historico), valor});
  }
};

TEST_P(ComissaoPeriodoTest, MovimentosPorColaboradorComTotais) {
  movimento(1, 1, 1, QDate(2026, 8, 3), 7, "PREMIO", 150.25);
  movimento(1, 1, 1, QDate(2026, 8, 3), 123, "ESTORNO", -20.5);
  movimento(1, 1, 2, QDate(2026, 8, 10), 7, "PREMIO", 1000);
  movimento(1, 2, 1, QDate(2026, 8, 4), 7, "OUTRO ESTAB",
            99);  // another establishment
  movimento(1, 1, 77, QDate(2026, 8, 4), 7, "SEM CADASTRO",
            99);                                         // no such collaborator
  movimento(1, 1, 2, QDate(2026, 9, 1), 7, "FORA", 99);  // after the period
  auto* w = abre<frmvenRelComisPer>("frmvenRelComisPer");
  ASSERT_TRUE(w);
  const QString titulo = QStringLiteral("Movimento de Comissão");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor preencher período inicial.", 64, titulo);
  periodo(w, "01/08/2026", "");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor preencher período final.", 64, titulo);
  periodo(w, "02/08/2026", "01/08/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Período final menor que o inicial.", 64, titulo);

  periodo(w, "01/08/2026", "31/08/2026");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QString texto = linhasPdf().join('\n');
  EXPECT_TRUE(texto.contains(QRegularExpression("03/08/2026\\s+07-PREMIO\\s+150,25"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("03/08/2026\\s+123-ESTORNO\\s+-20,50")));
  EXPECT_TRUE(texto.contains("Colaborador : 1 - ANA PAULA"));
  EXPECT_TRUE(texto.contains("01/08/2026 a 31/08/2026"));
  EXPECT_EQ(valoresApos(linhasPdf(), "Total Vendedor:"), QList<double>({129.75, 1000}));
  EXPECT_EQ(valoresApos(linhasPdf(), "Total Período:"), QList<double>({1129.75}));
  for (const char* fora : {"OUTRO ESTAB", "SEM CADASTRO", "FORA"}) EXPECT_FALSE(texto.contains(fora)) << fora;
  EXPECT_TRUE(texto.contains("acrComissPeriodo.rdf"));
}

VESK_DB_SUITE(ComissaoPeriodoTest);

}  // namespace

namespace {

class ComissaoVendedorTest : public comissaotest::ComissaoTest {
 protected:
  // The flat-rate design over the sales of the window's period, as a caller opens it.
  void roda(frmvenRelComisVend* w, const QVariant& ini, const QVariant& fin) {
    strSql =
        "select a.col_codigo, b.col_nome, a.ped_emissao, sum(a.ped_total) as total from pedidos a, colaboradores b "
        "where a.emp_codigo = 1 and a.est_codigo = 1 and a.ped_emissao between ? and ? and a.ped_tipo = 'S' and "
        "a.emp_codigo = b.emp_codigo and a.col_codigo = b.col_codigo group by a.col_codigo, b.col_nome, a.ped_emissao "
        "order by a.col_codigo, a.ped_emissao";
    ASSERT_TRUE(FuncoesDiv::abretabela(adoRSRelatorio, strSql, cnnBanco, 1, {ini, fin}));
    acrComissaoVendedor::instancia().setJanela(w);
    FuncoesDiv::AbreRelatorio(adoRSRelatorio, acrComissaoVendedor::instancia());
  }
};

// The flat-rate design has no window: a caller opens it over the sales of the window's period.
TEST_P(ComissaoVendedorTest, TaxaDoVendedorSobreAsVendasMenosOsAjustes) {
  cnnBanco.Execute(
      "insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) "
      "values (1, 9, 2, 1, 1, 50)");
  cnnBanco.Execute(
      "insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) "
      "values (1, 9, 1, 1, 1, 10)");
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  roda(w, dia(2026, 8, 1), dia(2026, 8, 31));
  semMensagem();
  ASSERT_TRUE(paginas);
  const QString texto = linhasPdf().join('\n');
  EXPECT_EQ(toc(), QStringList({"9 - IVO TESTE", "10 - JULIA TESTE"}));
  EXPECT_TRUE(texto.contains(QRegularExpression("DEVOLUCAO\\s+0,08"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("DEVOLUCAO\\s+120,00")));
  EXPECT_EQ(valoresApos(linhasPdf(), "Deduções ref. a manutenções:"), QList<double>({0.08, 120}));
  EXPECT_EQ(valoresApos(linhasPdf(), "10,00 % de Comissão:"), QList<double>({10.50}));
  EXPECT_EQ(valoresApos(linhasPdf(), "0,00 % de Comissão"), QList<double>({0}));
  EXPECT_TRUE(texto.contains("acrComissaoVendedor.rdf"));
}

// Salespeople "VENDEDORA Nº i" with a sale of 100,00 each, every other one with 10,00 of it
// returned, and two rates each (the first by department 10 %, the other 50 %): counted by the
// delaying proxy with 20 and 200 salespeople (tests/support/rede/IdasEscala.h); on SQLite the
// same report, uncounted.
TEST_P(ComissaoVendedorTest, TheDesignTakesTheSameRoundTripsWhateverItsSalespeople) {
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  int taxas = 0;
  testkit::ConfereEscalaNosMotores(
      "comissão fixa por vendedor", cnnBanco,
      [&](int n) {
        vendedoras(n);
        for (; taxas < n; ++taxas)
          for (const auto& [departamento, taxa] : {std::pair{2, 50}, std::pair{1, 10}})
            cnnBanco.Execute("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) "
                             "values (1, ?, ?, 1, 1, ?)",
                             {500 + taxas, departamento, taxa});
      },
      [&](int n) {
        roda(w, dia(2026, 9, 1), dia(2026, 9, 30));
        semMensagem();
        ASSERT_TRUE(paginas);
        const QString texto = linhasPdf().join('\n');
        EXPECT_EQ(toc().size(), n);
        EXPECT_EQ(texto.count(QRegularExpression("DEVOLUCAO\\s+10,00\\s+Deduções ref. a manutenções:\\s+10,00\\s+"
                                                 "10,00 % de Comissão:\\s+9,00")),
                  n / 2)
            << texto.left(3000).toStdString();
        EXPECT_EQ(texto.count(QRegularExpression("Manutenções em Pedidos\\s+Deduções ref. a manutenções:\\s+0,00\\s+"
                                                 "10,00 % de Comissão:\\s+10,00")),
                  n / 2);
      });
}

VESK_DB_SUITE(ComissaoVendedorTest);

}  // namespace
