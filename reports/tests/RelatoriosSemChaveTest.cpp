// Rows without their group key, through the real windows into PDF: a sale without a seller in
// the payment report split by seller, a card instalment without a terminal in the terminal
// report, customers with a Null and an empty city in the city report. Each such row is a group
// of its own, last on every engine, headed as having no key, on every run of the window.
// August 2026 holds only the rows written here.

#include "reports/tests/RelatoriosFixture.h"

#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/frmvenRelPos.h"

using namespace relatoriostest;

namespace {

const QString kIniSc = QStringLiteral("01/08/2026");
const QString kFinSc = QStringLiteral("31/08/2026");

class RelatoriosSemChaveTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cliente("111.000.000-01", "CLIENTE DE RECIFE", QStringLiteral("RECIFE"));
    cliente("111.000.000-02", "CLIENTE SEM CIDADE", QVariant(QMetaType(QMetaType::QString)));
    cliente("111.000.000-03", "CLIENTE CIDADE VAZIA", QStringLiteral(""));
    // number, seller, customer, total, condition (3: card), the card sale's rec_docto
    venda(9501, 2, "111.000.000-01", 50.00, 1);
    venda(9502, 5, "111.000.000-02", 30.00, 1);
    venda(9503, QVariant(QMetaType(QMetaType::Int)), "111.000.000-03", 9.90, 1);
    venda(9504, 2, "111.000.000-01", 65.50, 3, QStringLiteral("00000001000123"));
    venda(9505, 5, "111.000.000-02", 12.00, 3);
    venda(9506, 2, "111.000.000-03", 7.00, 1);
  }
  void cliente(const char* docto, const char* nome, const QVariant& cidade) {
    cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_cidade, cf_uf, cf_desabilitado) "
                     "values (?, ?, ?, 2, ?, 'PE', 'N')",
                     {QString::fromLatin1(docto), QString::fromLatin1(docto).right(2), QString::fromLatin1(nome), cidade});
  }
  void venda(int numero, const QVariant& vendedor, const char* docto, double total, int cond, const QVariant& recDocto = {}) {
    const QVariant d = dia(2026, 8, numero % 100 + 1);
    cnnBanco.Execute(
        "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, ped_total, "
        "ped_subtotal, ped_difer, col_codigo, cpr_num, ped_natoper, ped_nocomp, ped_tipo, ped_status, rec_docto) "
        "values (1, 1, ?, '', ?, ?, ?, ?, ?, 0, ?, ?, '5102', '', 'S', 2, ?)",
        {numero, QString::fromLatin1(docto), d, d, total, total, vendedor, cond,
         recDocto.isValid() ? recDocto : QVariant(QMetaType(QMetaType::QString))});
    cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, "
                     "parc_valor, parc_condicao) values (1, 1, ?, '', 1, ?, ?, ?)",
                     {numero, d, total, cond == 3 ? QStringLiteral("000000003") : QStringLiteral("000000002")});
  }
  // The lines of the PDF that hold `texto`, in order.
  static QStringList com(const QStringList& pdf, const QString& texto) {
    QStringList r;
    for (const QString& l : pdf)
      if (l.contains(texto)) r << l.simplified();
    return r;
  }
  static const QVariantList& agosto() {
    static const QVariantList v{dia(2026, 8, 1), dia(2026, 8, 31)};
    return v;
  }
};

TEST_P(RelatoriosSemChaveTest, APaymentWithoutASellerIsItsOwnGroupLastOnEveryRun) {
  // The instalments of the period's confirmed sales, by seller (Null: none).
  auto porVendedor = [this](const QString& condicao, const QVariantList& valores = {}) {
    return soma("select sum(b.parc_valor) from pedidos a, pedidos_parcelas b, cond_pagto c where a.emp_codigo = 1 and "
                "a.est_codigo = 1 and a.ped_emissao between ? and ? and a.ped_tipo = 'S' and a.ped_status = 2 and "
                "b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo and b.ped_numero = a.ped_numero and "
                "b.ped_compl = a.ped_compl and c.emp_codigo = a.emp_codigo and c.cpr_num = a.cpr_num and " +
                    condicao,
                agosto() + valores);
  };
  const QList<double> esperado{porVendedor("a.col_codigo = ?", {2}), porVendedor("a.col_codigo = ?", {5}),
                               porVendedor("a.col_codigo is null")};
  ASSERT_EQ(esperado, (QList<double>{122.50, 42.00, 9.90}));
  auto* w = abre<frmvenRelPagto>("frmvenRelPagto");
  ASSERT_TRUE(w);
  w->chkQuebrar->setChecked(true);
  // Twice: the second run starts from what the first left in the design.
  for (int vez = 0; vez < 2; ++vez) {
    periodo(w, kIniSc, kFinSc);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(toc(), (QStringList{"2 - BRUNO LIMA", "5 - ELISA MOTA", "Sem vendedor"})) << vez;
    const QStringList cabecalhos = com(pdf, "Vendedor..:");
    ASSERT_EQ(cabecalhos.size(), 3) << pdf.join('\n').toStdString();
    EXPECT_TRUE(cabecalhos[0].contains("2 - BRUNO LIMA"));
    EXPECT_TRUE(cabecalhos[1].contains("5 - ELISA MOTA"));
    EXPECT_TRUE(cabecalhos[2].contains("Sem vendedor")) << cabecalhos[2].toStdString();
    QList<double> totais;
    for (const QString& l : com(pdf, "Total..:")) totais << ValoresDaLinha(l).value(2);
    EXPECT_EQ(totais, esperado) << vez;
    EXPECT_EQ(com(pdf, "Total Geral:").size(), 1);
    EXPECT_EQ(ValoresDaLinha(com(pdf, "Total Geral:").value(0)).value(2), 174.40);
    // Another period in between, whose last seller must not head the next run's first group.
    periodo(w, "01/03/2026", "31/03/2026");
    roda(w);
  }
}

TEST_P(RelatoriosSemChaveTest, ACardInstalmentWithoutATerminalIsItsOwnGroupLast) {
  auto porTerminal = [this](const QString& condicao) {
    return soma("select sum(e.parc_valor) from pedidos a, pedidos_parcelas e, clifor b, cond_pagto c, nat_operacao n "
                "where a.emp_codigo = 1 and a.est_codigo = 1 and a.ped_emissao between ? and ? and a.ped_tipo = 'S' and "
                "e.emp_codigo = a.emp_codigo and e.est_codigo = a.est_codigo and e.ped_numero = a.ped_numero and "
                "e.ped_compl = a.ped_compl and e.parc_condicao = '000000003' and b.cf_docto = a.cf_docto and "
                "c.emp_codigo = a.emp_codigo and c.cpr_num = a.cpr_num and n.emp_codigo = a.emp_codigo and "
                "n.no_codigo = a.ped_natoper and n.no_comp = a.ped_nocomp and n.no_relatorios = 1 and " +
                    condicao,
                agosto());
  };
  const QList<double> esperado{porTerminal("substr(a.rec_docto, 1, 8) = '00000001'"),
                               porTerminal("coalesce(a.rec_docto, '') = ''")};
  ASSERT_EQ(esperado, (QList<double>{65.50, 12.00}));
  auto* w = abre<frmvenRelPos>("frmvenRelPos");
  ASSERT_TRUE(w);
  for (int vez = 0; vez < 2; ++vez) {
    periodo(w, kIniSc, kFinSc);
    w->optPeriodo->setChecked(true);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(toc(), (QStringList{"00000001 - POS 1 REDE", "Sem P.O.S"}));
    EXPECT_EQ(valoresApos(pdf, "Total do P.O.S:"), esperado) << pdf.join('\n').toStdString();
    EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{77.50});
  }
}

TEST_P(RelatoriosSemChaveTest, CustomersWithANullAndAnEmptyCityAreOneGroupLast) {
  auto porCidade = [this](const QString& condicao) {
    return soma("select sum(a.ped_total)" + vendas() +
                    " and a.ped_emissao between ? and ? and exists (select 1 from colaboradores b where "
                    "b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo) and exists (select 1 from clifor d "
                    "where d.cf_docto = a.cf_docto and " +
                    condicao + ")",
                agosto());
  };
  const QList<double> esperado{porCidade("d.cf_cidade = 'RECIFE'"), porCidade("coalesce(d.cf_cidade, '') = ''")};
  ASSERT_EQ(esperado, (QList<double>{115.50, 49.00}));
  auto* w = abre<frmvenRelCidade>("frmvenRelCidade");
  ASSERT_TRUE(w);
  for (QRadioButton* tipo : {w->optSintetico, w->optAnalitico}) {
    tipo->setChecked(true);
    periodo(w, kIniSc, kFinSc);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(toc(), (QStringList{"RECIFE", "Sem cidade"})) << tipo->objectName().toStdString();
    EXPECT_EQ(valoresApos(pdf, "Total :"), esperado) << pdf.join('\n').toStdString();
    EXPECT_EQ(com(pdf, "Cidade:").size(), 2);
  }
}

VESK_DB_SUITE(RelatoriosSemChaveTest);

}  // namespace
