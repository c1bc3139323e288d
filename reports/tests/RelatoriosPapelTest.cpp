// Sales report designs on their paper over rows with the longest values (names of the stored
// width, the longest nature, a large order number and complement, big amounts): no text past the printable page, cut by its box
// or over another; and a blank complement prints no "/".

#include "reports/tests/RelatoriosFixture.h"

#include "common/relatorio/Relatorio.h"
#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/acrPedSintet.h"
#include "reports/sales/frmvenRelPos.h"
#include "tests/support/main/Papel.h"

using namespace relatoriostest;

namespace {

const QString kIniPp = QStringLiteral("01/08/2026");
const QString kFinPp = QStringLiteral("31/08/2026");

class RelatoriosPapelTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    // Names at their stored widths: the customer's code 20 and name 60, the condition 50.
    cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_cidade, cf_uf, cf_desabilitado) "
                     "values ('99.999.999/9999-99', ?, ?, 2, 'RECIFE', 'PE', 'N')",
                     {QStringLiteral("00000000000000012345"),
                      QStringLiteral("JULIA FERREIRA RODRIGUES DOS SANTOS MONTEIRO DE ALBUQUERQUE ").left(60)});
    cnnBanco.Execute("update cond_pagto set cpr_descricao = ? where emp_codigo = 1 and cpr_num = 3",
                     {QStringLiteral("CARTAO DE CREDITO EM TRES PARCELAS SEM JUROS LOJA 1").left(50)});
    const QVariant d = dia(2026, 8, 17);
    int n = 0;
    for (const auto& [complemento, cond, nat, comp] :
         {std::tuple{"", 1, "510", "21"}, std::tuple{"B", 3, "510", "21"}, std::tuple{"", 1, "5102", "1"}}) {
      const int numero = 999990 + n++;
      cnnBanco.Execute(
          "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, ped_entrega, "
          "ped_total, ped_subtotal, ped_difer, col_codigo, cpr_num, ped_natoper, ped_nocomp, ped_tipo, ped_status, rec_docto, "
          "ped_nf, ped_serienf) values (1, 1, ?, ?, '99.999.999/9999-99', ?, ?, ?, 9999999.99, 9999999.99, 0, 2, ?, ?, ?, 'S', "
          "2, ?, ?, '1')",
          {numero, QString::fromLatin1(complemento), d, d, d, cond, QString::fromLatin1(nat), QString::fromLatin1(comp),
           cond == 3 ? QVariant(QStringLiteral("00000001999991")) : QVariant(QMetaType(QMetaType::QString)), 999990 + n});
      cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, "
                       "parc_valor, parc_condicao) values (1, 1, ?, ?, 1, ?, 9999999.99, ?)",
                       {numero, QString::fromLatin1(complemento), d, QString::fromLatin1(cond == 3 ? "000000003" : "000000002")});
    }
  }
  // Runs the window over August and checks its pages.
  void confere(JanelaRelatorio* w, const QString& caso) {
    ASSERT_TRUE(w) << caso.toStdString();
    periodo(w, kIniPp, kFinPp);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas) << caso.toStdString();
    const QStringList faltas = reporttest::ForaDoPapel(*paginas);
    EXPECT_TRUE(faltas.isEmpty()) << caso.toStdString() << ":\n" << faltas.mid(0, 12).join('\n').toStdString();
  }
};

TEST_P(RelatoriosPapelTest, TheSalesDesignsFitTheirPaper) {
  auto* periodoW = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  ASSERT_TRUE(periodoW);
  periodoW->optAnalitico->setChecked(true);
  confere(periodoW, "frmvenRelPeriodo");
  // The document prints number and complement, and no "/" for a blank one; the longest name
  // is printed whole.
  const QString texto = linhasPdf().join('\n');
  EXPECT_TRUE(texto.contains("ALBUQUERQUE")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("999991/B")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("999990(?!/)"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains("999990/"));

  for (bool sintetico : {true, false}) {
    auto* vendedor = abre<frmvenRelVendedor>("frmvenRelVendedor");
    (sintetico ? vendedor->optSintetico : vendedor->optAnalitico)->setChecked(true);
    confere(vendedor, QStringLiteral("frmvenRelVendedor %1").arg(sintetico));
    auto* cidade = abre<frmvenRelCidade>("frmvenRelCidade");
    (sintetico ? cidade->optSintetico : cidade->optAnalitico)->setChecked(true);
    confere(cidade, QStringLiteral("frmvenRelCidade %1").arg(sintetico));
    periodoW->optSintetico->setChecked(sintetico);
    periodoW->optAnalitico->setChecked(!sintetico);
    confere(periodoW, QStringLiteral("frmvenRelPeriodo %1").arg(sintetico));
  }
  confere(abre<JanelaRelatorio>("frmvenRelVendaNatOp"), "frmvenRelVendaNatOp");
  confere(abre<frmvenRelPagto>("frmvenRelPagto"), "frmvenRelPagto");
  auto* pos = abre<frmvenRelPos>("frmvenRelPos");
  pos->optPeriodo->setChecked(true);
  confere(pos, "frmvenRelPos");

  // The order summary, which no window opens, over the same rows.
  ASSERT_TRUE(FuncoesDiv::abretabela(
      adoRSRelatorio,
      "select b.col_nome, a.ped_data, a.ped_numero, a.cf_docto, c.cf_codigo, c.cf_nome, a.ped_previsao, d.cpr_descricao, "
      "n.no_descr, a.ped_total from pedidos a, colaboradores b, clifor c, cond_pagto d, nat_operacao n where a.emp_codigo = 1 "
      "and a.est_codigo = 1 and b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo and c.cf_docto = a.cf_docto and "
      "d.emp_codigo = a.emp_codigo and d.cpr_num = a.cpr_num and n.emp_codigo = a.emp_codigo and n.no_codigo = a.ped_natoper "
      "and n.no_comp = a.ped_nocomp and a.ped_data between ? and ? order by b.col_nome, a.ped_data, a.ped_numero",
      cnnBanco, 1, {dia(2026, 8, 1), dia(2026, 8, 31)}));
  paginas.reset();
  FuncoesDiv::AbreRelatorio(adoRSRelatorio, acrPedSintet::instancia());
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(linhasPdf().join('\n').contains("VENDA/ENTREGA FUTURA"));
  const QStringList faltas = reporttest::ForaDoPapel(*paginas);
  EXPECT_TRUE(faltas.isEmpty()) << "acrPedSintet:\n" << faltas.mid(0, 12).join('\n').toStdString();
}

VESK_DB_SUITE(RelatoriosPapelTest);

}  // namespace
