// The inactive-customers report: the active customers without a purchase at the
// establishment for a number of days, never-bought ones with an empty date, in one list or
// per seller (the customer's seller in its billing data).

#include "reports/ListaVendedores.h"
#include "reports/tests/RelatoriosFixture.h"

#include "platform/settings/Settings.h"
#include "reports/sales/JanelasDescontos.h"

#include <QLineEdit>

using namespace relatoriostest;

namespace {

class RelatorioClienInatTest : public RelatoriosTest {
 protected:
  // The test's own answer: document -> last purchase at company 1 establishment 1 ("" for
  // none) of the active customers without a purchase on or after the cut-off.
  QMap<QString, QString> inativos(const QDate& corte, int vendedor = 0) {
    QMap<QString, QString> m;
    QSqlQuery q = cnnBanco.Run(
        "select c.cf_docto, (select max(p.ped_emissao) from pedidos p where p.emp_codigo = 1 and p.est_codigo = 1 and "
        "p.cf_docto = c.cf_docto) from clifor c where c.cf_status in (2, 4)" +
        QString(vendedor ? " and exists (select 1 from clifor_fat f where f.cf_docto = c.cf_docto and f.emp_codigo = 1 and "
                           "f.est_codigo = 1 and f.col_codigo = ?)"
                         : ""),
        vendedor ? QVariantList{vendedor} : QVariantList{});
    while (q.next()) {
      const QVariant ultima = q.value(1);
      const QDate d = ultima.isNull() ? QDate() : QDate::fromString(ultima.toString().left(10), Qt::ISODate);
      if (ultima.isNull()) m[q.value(0).toString()] = "";
      else if (d < corte) m[q.value(0).toString()] = d.toString("dd/MM/yyyy");
    }
    return m;
  }
  // Document -> date of the report's lines.
  QMap<QString, QString> linhas() {
    QMap<QString, QString> m;
    static const QRegularExpression re(QStringLiteral("^(\\d{3}\\.\\d{3}\\.\\d{3}-\\d\\d) .*?(\\d\\d/\\d\\d/\\d{4})?$"));
    for (const QString& l : linhasPdf()) {
      const auto x = re.match(l);
      if (x.hasMatch()) {
        EXPECT_FALSE(m.contains(x.captured(1))) << "twice " << x.captured(1).toStdString();
        m[x.captured(1)] = x.captured(2);
      }
    }
    return m;
  }
};

TEST_P(RelatorioClienInatTest, NeverBoughtAndLapsedCustomersInOneListWithAnEmptyDate) {
  // Never bought: one active, one blocked, one who bought only at the other establishment.
  for (auto [docto, status] : {std::pair{"900.000.001-01", 2}, std::pair{"900.000.002-02", 3}, std::pair{"900.000.003-03", 4}})
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status) values (?, ?, ?)",
                     {QString::fromLatin1(docto), QStringLiteral("NOVO %1").arg(status), status});
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_tipo) "
                   "values (1, 2, 9200, '', '900.000.003-03', ?, 'S')",
                   {dia(2026, 7, 9)});
  auto* w = abre<frmvenRelClienInat>("frmvenRelClienInat");
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->chkVendedor->isChecked());
  EXPECT_FALSE(w->cmbVendedor->isEnabled());
  w->tdbDias->setText(" 150 ");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const auto esperado = inativos(QDate(2026, 7, 10).addDays(-150));
  ASSERT_TRUE(std::any_of(esperado.begin(), esperado.end(), [](const QString& d) { return d.isEmpty(); }));
  ASSERT_TRUE(std::any_of(esperado.begin(), esperado.end(), [](const QString& d) { return !d.isEmpty(); }));
  EXPECT_EQ(linhas(), esperado);
  EXPECT_EQ(esperado.value("900.000.001-01", "?"), "");
  EXPECT_EQ(esperado.value("900.000.003-03", "?"), "");
  EXPECT_FALSE(esperado.contains("900.000.002-02"));
  EXPECT_TRUE(linhasPdf().join(QLatin1Char(10)).contains("Clientes Inativos a pelos menos 150 dias."));

  // A purchase on the cut-off day counts as recent.
  const QString docto = esperado.lastKey();
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_tipo) "
                   "values (1, 1, 9100, '', ?, ?, 'E')",
                   {docto, dia(2026, 2, 10)});
  roda(w);
  EXPECT_FALSE(linhas().contains(docto));
}

TEST_P(RelatorioClienInatTest, PerSellerGroupsAndASecondPreviewOpensItsFirstGroupAgain) {
  auto* w = abre<frmvenRelClienInat>("frmvenRelClienInat");
  w->chkVendedor->setChecked(true);
  EXPECT_TRUE(w->cmbVendedor->isEnabled());
  RelatoriosVendas::PreencheVendedores(*w->cmbVendedor);
  EXPECT_EQ(w->cmbVendedor->itemText(0), "<todos os vendedores>");
  w->tdbDias->setText("60");
  roda(w);
  semMensagem();
  // One entry per seller of the billing data, in the order of the sellers' names.
  QStringList esperado;
  QSqlQuery q = cnnBanco.Run("select distinct b.col_codigo, b.col_nome from clifor_fat f, colaboradores b, clifor c where "
                             "f.emp_codigo = 1 and f.est_codigo = 1 and b.emp_codigo = 1 and b.col_codigo = f.col_codigo and "
                             "c.cf_docto = f.cf_docto and c.cf_status in (2, 4) order by b.col_nome");
  while (q.next()) esperado << q.value(0).toString() + " - " + q.value(1).toString();
  EXPECT_EQ(toc(), esperado);
  const QStringList primeira = toc();
  roda(w);
  EXPECT_EQ(toc(), primeira);

  const int i = w->cmbVendedor->findText("CARLA DIAS");
  ASSERT_GT(i, 0);
  w->cmbVendedor->setCurrentIndex(i);
  roda(w);
  EXPECT_EQ(toc(), QStringList{"3 - CARLA DIAS"});
  EXPECT_EQ(linhas(), inativos(QDate(2026, 7, 10).addDays(-60), 3));
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelClienInat", "chkVendedor", "?"), "1");
}

VESK_DB_SUITE(RelatorioClienInatTest);

}  // namespace
