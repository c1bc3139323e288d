// The discounts report: gross, discounts, net and shares per day, payment form and
// department, with and without month breaks; a sale's own discount counts once.

#include "reports/tests/RelatoriosFixture.h"

#include "platform/settings/Settings.h"
#include "reports/sales/JanelasDescontos.h"

using namespace relatoriostest;

namespace {

QList<QList<double>> linhasDv(const QStringList& pdf, const QString& rotulo) {
  QList<QList<double>> out;
  for (const QString& l : pdf)
    if (l.startsWith(rotulo)) out << ValoresDaLinha(l.mid(rotulo.size()));
  return out;
}
double r2(double v) { return std::round(v * 100) / 100; }

class RelatorioDescontosTest : public RelatoriosTest {
 protected:
  // A sale of three items (10, 20 and 30, products of departments 2, 3 and none) with a
  // discount of 10,00 on the whole sale; one with a surcharge on the sale and one item with
  // a surcharge of its own on the same day, both left out.
  void vendasDoDia() {
    auto pedido = [this](int n, const char* difer) {
      cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, "
                       "ped_total, ped_subtotal, ped_difer, col_codigo, cpr_num, ped_natoper, ped_nocomp, ped_tipo, "
                       "ped_status) values (1, 1, ?, '', ?, ?, ?, 0, 0, ?, 1, 1, '5102', '', 'S', 3)",
                       {n, amostra::kDoctoAnonimo, dia(2026, 7, 15), dia(2026, 7, 15), QString::fromLatin1(difer)});
    };
    auto item = [this](int n, int i, const char* prod, int subtotal, const char* difer) {
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                       "item_qtde, item_vlunit, item_subtotal, item_difer, item_total) values (1, 1, ?, '', ?, ?, 1, ?, ?, ?, ?)",
                       {n, i, QString::fromLatin1(prod), subtotal, subtotal, QString::fromLatin1(difer), subtotal});
    };
    pedido(9001, "-10");
    item(9001, 1, "P0001", 10, "0");
    item(9001, 2, "P0002", 20, "0");
    item(9001, 3, "P0003", 30, "0");
    pedido(9002, "5");
    item(9002, 1, "P0001", 40, "0");
    pedido(9003, "0");
    item(9003, 1, "P0001", 50, "2");
  }
  frmvenRelDescVenda* janela(const QString& ini, const QString& fin) {
    auto* w = abre<frmvenRelDescVenda>("frmvenRelDescVenda");
    if (w) periodo(w, ini, fin);
    return w;
  }
};

TEST_P(RelatorioDescontosTest, ASalesOwnDiscountCountsOnceAndIsSpreadOverDepartments) {
  vendasDoDia();
  auto* w = janela("15/07/2026", "15/07/2026");
  ASSERT_TRUE(w);
  w->optDia->setChecked(true);
  roda(w);
  semMensagem();
  QStringList pdf = linhasPdf();
  EXPECT_EQ(linhasDv(pdf, "15/07/2026"), (QList<QList<double>>{{60, 10, 50, 16.67}}));
  EXPECT_EQ(linhasDv(pdf, "Total Geral"), (QList<QList<double>>{{60, 10, 50, 16.67}}));
  EXPECT_TRUE(pdf.join('\n').contains("Filtro por Dia"));

  w->optDpto->setChecked(true);
  roda(w);
  semMensagem();
  pdf = linhasPdf();
  EXPECT_EQ(linhasDv(pdf, "DEPARTAMENTO 2"), (QList<QList<double>>{{10, 1.67, 8.33, 16.67}}));
  EXPECT_EQ(linhasDv(pdf, "DEPARTAMENTO 3"), (QList<QList<double>>{{20, 3.33, 16.67, 16.67}}));
  EXPECT_EQ(linhasDv(pdf, "NENHUM"), (QList<QList<double>>{{30, 5, 25, 16.67}}));
  EXPECT_EQ(linhasDv(pdf, "Total Geral"), (QList<QList<double>>{{60, 10, 50, 16.67}}));
  EXPECT_TRUE(pdf.join('\n').contains("Filtro por Departamento"));
}

TEST_P(RelatorioDescontosTest, PaymentFormsWithMonthBreaksAgainstTheSamplesSums) {
  auto* w = janela("01/02/2026", "30/04/2026");
  w->optFormaPag->setChecked(true);
  w->chkQuebraMes->setChecked(true);
  roda(w);
  semMensagem();
  const QStringList pdf = linhasPdf();
  // The test's own sums: items without a surcharge of sales without one, the sale's
  // adjustment once per sale.
  const QString base = QStringLiteral(
      " from pedidos b, pedidos_itens a where b.emp_codigo = 1 and b.est_codigo = 1 and b.ped_tipo = 'S' and "
      "b.ped_difer <= 0 and a.item_difer <= 0 and a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and "
      "a.ped_numero = b.ped_numero and a.ped_compl = b.ped_compl and b.ped_data >= ? and b.ped_data < ?");
  QList<QList<double>> meses;
  double bruto = 0, desconto = 0;
  for (int m = 2; m <= 4; ++m) {
    const QVariantList p{dia(2026, m, 1), dia(2026, m + 1, 1)};
    const double b = soma("select sum(a.item_subtotal)" + base, p);
    const double d = -soma("select sum(x.difer) from (select distinct b.emp_codigo, b.est_codigo, b.ped_numero, "
                           "b.ped_compl, b.ped_difer as difer" + base + ") x", p) -
                     soma("select sum(a.item_difer)" + base, p);
    meses << QList<double>{b, r2(d), r2(b - d), r2(d / b * 100)};
    bruto += b;
    desconto += d;
  }
  EXPECT_EQ(linhasDv(pdf, "Total Mês"), meses);
  EXPECT_EQ(linhasDv(pdf, "Total Geral"), (QList<QList<double>>{{r2(bruto), r2(desconto), r2(bruto - desconto),
                                                                  r2(desconto / bruto * 100)}}));
  for (const char* mes : {"Fevereiro", "Março", "Abril"}) EXPECT_TRUE(pdf.contains(QString::fromUtf8(mes))) << mes;
  // Sales whose payment condition is missing show as "NENHUM".
  EXPECT_FALSE(linhasDv(pdf, "NENHUM").isEmpty());
  EXPECT_TRUE(pdf.join('\n').contains("Filtro por Forma de Pagamento"));
}

TEST_P(RelatorioDescontosTest, FirstUseChoosesNothingAndTheLayoutsPeriodComesBack) {
  auto* w = abre<frmvenRelDescVenda>("frmvenRelDescVenda");
  EXPECT_EQ(w->tdbPeriodoIni->text(), "01/09/2007");
  EXPECT_EQ(w->tdbPeriodoFin->text(), "31/10/2007");
  EXPECT_FALSE(w->optDia->isChecked() || w->optFormaPag->isChecked() || w->optDpto->isChecked());
  roda(w);
  semMensagem();
  EXPECT_EQ(previews, 0);
  w->optDpto->setChecked(true);
  periodo(w, "01/01/2026", "31/01/2026");
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmVenRelDescVenda", "optDpto", "?"), "True");
  auto* x = abre<frmvenRelDescVenda>("frmvenRelDescVenda");
  EXPECT_TRUE(x->optDpto->isChecked());
  EXPECT_EQ(x->tdbPeriodoIni->text(), "01/09/2007");
}

TEST(DescontosTest, MonthNamesAndShares) {
  EXPECT_EQ(relatorios::NomeMes("03"), "Março");
  EXPECT_EQ(relatorios::NomeMes("12"), "Dezembro");
  EXPECT_EQ(relatorios::NomeMes("13"), "");
  EXPECT_EQ(relatorios::Participacao(5, 0), 500);
  EXPECT_EQ(relatorios::Participacao(10, 40), 25);
}

VESK_DB_SUITE(RelatorioDescontosTest);

}  // namespace
