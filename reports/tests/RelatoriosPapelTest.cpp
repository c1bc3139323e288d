// Every report design of both programs on its paper, each as its window makes it, over the
// sample with every name at its stored width and, in August, rows with the longest values
// (a product code of 20 and a description of 60, a large order number and complement, big
// amounts and quantities, an adjustment, a cancellation, a delivery, an open slip, a payment
// received): no text past the printable page, cut by its box or over another; and a blank
// complement prints no "/".

#include "reports/tests/RelatoriosFixture.h"

#include "common/relatorio/Relatorio.h"
#include "common/shell/Formularios.h"
#include "reports/abc/JanelasAbc.h"
#include "reports/cadastros/JanelasCadastros.h"
#include "reports/comissao/RelatoriosComissao.h"
#include "reports/manutencao/JanelasManutencao.h"
#include "reports/products/JanelasProdutos.h"
#include "customers/ZeltoBrumo.h"
#include "reports/sales/JanelasDescontos.h"
#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/acrPedSintet.h"
#include "tests/support/main/Papel.h"

#include <QAbstractButton>
#include <QDialog>
#include <functional>

using namespace relatoriostest;

namespace {

const QString kIniPp = QStringLiteral("01/06/2026");
const QString kFinPp = QStringLiteral("31/08/2026");
// The earlier period of the windows that compare two.
const QString kAntIniPp = QStringLiteral("01/01/2026");
const QString kAntFinPp = QStringLiteral("31/05/2026");

// A text of the sample brought to `largura` characters with a realistic tail, its own start
// kept so that names stay apart.
QString estica(const char* coluna, int largura) {
  return QStringLiteral("substr(%1 || ' DOS SANTOS MONTEIRO DE ALBUQUERQUE VASCONCELOS FERREIRA RODRIGUES LIMA', 1, %2)")
      .arg(QLatin1String(coluna))
      .arg(largura);
}

class RelatoriosPapelTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosProdutos::RegistraFormularios();
    RelatoriosAbc::RegistraFormularios();
    RelatoriosComissao::RegistraFormularios();
    RelatoriosManutencao::RegistraFormularios();
    RelatoriosCadastros::RegistraFormularios();
    Formularios::Registra("frmFiltraProdutos", []() -> QWidget* { return new QDialog; });
    // Every name of the sample at its stored width.
    for (const auto& [tabela, coluna, largura] :
         {std::tuple{"clifor", "cf_nome", 60}, std::tuple{"colaboradores", "col_nome", 60},
          std::tuple{"produtos", "prod_descr", 60}, std::tuple{"departamentos", "dep_descr", 60},
          std::tuple{"classes", "clas_descr", 60}, std::tuple{"subclasses", "sub_descr", 60},
          std::tuple{"colecao", "col_descr", 60}, std::tuple{"nat_operacao", "no_descr", 30},
          std::tuple{"cond_pagto", "cpr_descricao", 50}, std::tuple{"pos", "pos_descricao", 25},
          std::tuple{"grupo", "gru_descricao", 60}, std::tuple{"clifor", "cf_ender", 40},
          std::tuple{"clifor", "cf_bairro", 20}})
      cnnBanco.Execute(QStringLiteral("update %1 set %2 = %3").arg(QLatin1String(tabela), QLatin1String(coluna),
                                                                   estica(coluna, largura)));
    cnnBanco.Execute("update clifor set cf_cidade = " + estica("cf_cidade", 30) + " where cf_cidade <> ''");
    cnnBanco.Execute("update pedidos_itens set item_descr = (select prod_descr from produtos p where p.prod_codigo = "
                     "pedidos_itens.prod_codigo)");
    for (auto [c, d] : {std::pair{1, "DEVOLUCAO"}, std::pair{2, "TROCA"}, std::pair{3, "ABATIMENTO"}})
      cnnBanco.Execute("insert into tipo_manutencao (man_codigo, man_descr, man_descricao) values (?, ?, ?)",
                       {c, (QString::fromLatin1(d) + QStringLiteral(" DE MERCADORIA COM DEFEITO DE FABRICACAO NA ENTREGA AO CLIENTE")).left(60),
                        (QString::fromLatin1(d) + QStringLiteral(" DE MERCADORIA COM DEFEITO")).left(30)});
    cnnBanco.Execute("update pedidos_manut set man_codigo = 1 + ped_numero - 3 * (ped_numero / 3)");
    cnnBanco.Execute("update pedidos_itens set item_comissao = 99.99 where item_numero = 1");

    // The customer's code 20 and name 60, a seller of 60, a product code of 20.
    cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_cidade, cf_uf, cf_desabilitado) "
                     "values ('99.999.999/9999-99', ?, ?, 2, ?, 'PE', 'N')",
                     {QStringLiteral("00000000000000012345"),
                      QStringLiteral("JULIA FERREIRA RODRIGUES DOS SANTOS MONTEIRO DE ALBUQUERQUE ").left(60),
                      QStringLiteral("SAO JOSE DO BELMONTE DO NORTE ").left(30)});
    cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                     "values (1, 99, ?, 'V', 'N')",
                     {QStringLiteral("MARIA APARECIDA CONCEICAO DE OLIVEIRA VASCONCELOS E SILVA NETA").left(60)});
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade) values (?, ?, 'UN')",
                     {kProduto, QStringLiteral("DIPIRONA SODICA 500MG COMPRIMIDO REVESTIDO CAIXA COM 240 UNIDADES").left(60)});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, clas_codigo, sub_codigo, "
                     "col_codigo, prod_cusme, prod_ultcusme) values (1, 1, ?, 1, 1, 1, 1, 99999.99, 99999.99)",
                     {kProduto});
    // The agreement company of the long customer; the product's commission.
    cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_web) values (99, ?, '4')",
                     {QStringLiteral("ASSOCIACAO DOS SERVIDORES PUBLICOS MUNICIPAIS DA REGIAO METROPOLITANA").left(50)});
    cnnBanco.Execute("update clifor set con_codigo = 99, cf_fone = '(81) 99999-9999' where cf_docto = '99.999.999/9999-99'");
    cnnBanco.Execute("update produtos_detalhe set prod_comissao = 99.99, prod_precompra = 99999.99 where prod_codigo = ?",
                     {kProduto});
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, 1, "
                     "99999.99)",
                     {kProduto});
    cnnBanco.Execute("update cond_pagto set cpr_descricao = ? where emp_codigo = 1 and cpr_num = 3",
                     {QStringLiteral("CARTAO DE CREDITO EM TRES PARCELAS SEM JUROS LOJA 1").left(50)});
    const QVariant d = dia(2026, 8, 17);
    int n = 0;
    // Sales of 510/21 and 5102/1, one on a card, one with a complement; a cancelled order; an
    // order of an open slip.
    for (const auto& [complemento, cond, nat, comp, status, comanda] :
         {std::tuple{"", 1, "510", "21", 2, 0}, std::tuple{"B", 3, "510", "21", 2, 0}, std::tuple{"", 1, "5102", "1", 2, 0},
          std::tuple{"", 1, "5102", "1", 3, 0}, std::tuple{"", 1, "5102", "1", 0, 999999}}) {
      const int numero = 999990 + n++;
      cnnBanco.Execute(
          "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, ped_entrega, "
          "ped_total, ped_subtotal, ped_difer, col_codigo, cpr_num, ped_natoper, ped_nocomp, ped_tipo, ped_status, rec_docto, "
          "ped_nf, ped_serienf, ped_auxiliar, veic_codigo, pos_numero) values (1, 1, ?, ?, '99.999.999/9999-99', ?, ?, ?, "
          "999999.99, 999999.99, 0, 99, ?, ?, ?, 'S', ?, ?, ?, '1', ?, 1, ?)",
          {numero, QString::fromLatin1(complemento), d, d, d, cond, QString::fromLatin1(nat), QString::fromLatin1(comp), status,
           cond == 3 ? QVariant(QStringLiteral("00000001999991")) : QVariant(QMetaType(QMetaType::QString)), 999990 + n,
           comanda, cond == 3 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))});
      cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, "
                       "parc_valor, parc_condicao) values (1, 1, ?, ?, 1, ?, 999999.99, ?)",
                       {numero, QString::fromLatin1(complemento), d, QString::fromLatin1(cond == 3 ? "000000003" : "000000002")});
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                       "item_descr, item_qtde, item_peso, item_vlunit, item_subtotal, item_difer, item_total, item_comissao, "
                       "col_codigo, prod_cusme, pre_valor) values (1, 1, ?, ?, 1, ?, (select prod_descr from produtos where "
                       "prod_codigo = ?), 9999, 0, 100.01, 1000000.00, -0.01, 999999.99, 99.99, 99, 99.99, 99.99)",
                       {numero, QString::fromLatin1(complemento), kProduto, kProduto});
    }
    // An adjustment of the first sale, returning its line.
    cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data, man_codigo, man_valor, "
                     "man_historico) values (1, 1, 999990, '', ?, 1, 999999.99, ?)",
                     {dia(2026, 8, 18), QStringLiteral("DEVOLUCAO DO CLIENTE POR DEFEITO NA EMBALAGEM E TROCA POR OUTRO PRODUTO "
                                                       "DE MESMA MARCA CONFORME AUTORIZACAO DA GERENCIA DA LOJA")});
    cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "man_qtde, man_peso, man_valunit, man_total, col_codigo) values (1, 1, 999990, '', 1, ?, 9999, 0, 100.01, "
                     "999999.99, '99')",
                     {kProduto});
    // A cancelled invoice.
    cnnBanco.Execute("insert into nf_canceladas (emp_codigo, est_codigo, ped_numero, ped_compl, nfc_numero, nfc_motivo, "
                     "ped_emissao, ped_total, cf_docto, cpr_num, ped_natoper, ped_nocomp) values (1, 1, 999993, '', 999999, ?, ?, "
                     "999999.99, '99.999.999/9999-99', 3, '5102', '1')",
                     {QStringLiteral("CLIENTE DESISTIU DA COMPRA APOS A EMISSAO DA NOTA FISCAL POR ERRO NO PRECO"), d});
    // A delivery by a courier of 60.
    cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                     "values (1, 98, ?, 'T', 'N')",
                     {QStringLiteral("JOSE CARLOS DOS SANTOS ENTREGADOR MOTOBOY DA REGIAO METROPOLITANA").left(60)});
    cnnBanco.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, ent_data, col_codigo, ent_romaneio, "
                     "ent_status) values (1, 1, 999991, 'B', ?, 98, 999999, 2)",
                     {d});
    // A commission movement of the seller of 60.
    cnnBanco.Execute("insert into mov_comissao (emp_codigo, est_codigo, col_codigo, mov_data, odc_num, mov_historico, mov_valor) "
                     "values (1, 1, 99, ?, 999999, ?, 999999.99)",
                     {d, QStringLiteral("COMISSAO SOBRE VENDAS A PRAZO RECEBIDAS NO MES DE AGOSTO DA LOJA CENTRO DA "
                                        "CIDADE CONFORME ACORDO")});
    // A payment received on the card sale.
    cnnBanco.Execute("insert into receber (emp_codigo, rec_docto, cf_docto, est_codigo, ped_numero, ped_compl) "
                     "values (1, '00000001999991', '99.999.999/9999-99', 1, 999991, 'B')");
    cnnBanco.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela) values (1, '00000001999991', 1)");
    cnnBanco.Execute("insert into receber_movto (emp_codigo, rec_docto, rd_parcela, rm_operacao, rm_data, rm_valor, login_id, "
                     "movto_seq) values (1, '00000001999991', 1, '-', ?, 999999.99, 'CX1', 1)",
                     {dia(2026, 8, 20)});
  }

  // Opens the window, sets its period(s) and options ("name" clicked checked, "!name" clicked
  // unchecked), runs it and checks its pages.
  void confere(const QString& janela, const QStringList& opcoes,
               const std::function<void(JanelaRelatorio*)>& prepara = {}) {
    const QString caso = janela + u' ' + opcoes.join(u',');
    auto* w = abre<JanelaRelatorio>(qPrintable(janela));
    ASSERT_TRUE(w) << caso.toStdString();
    if (w->tdbPeriodoIni) periodo(w, kIniPp, kFinPp);
    if (auto* ini = w->findChild<CaixaData*>(QStringLiteral("tdbPerIni"))) {
      ini->setTexto(kAntIniPp);
      w->findChild<CaixaData*>(QStringLiteral("tdbPerFin"))->setTexto(kAntFinPp);
    }
    for (QString o : opcoes) {
      const bool marca = !o.startsWith(u'!');
      if (!marca) o.remove(0, 1);
      auto* b = w->findChild<QAbstractButton*>(o);
      ASSERT_TRUE(b) << caso.toStdString() << ": no " << o.toStdString();
      if (b->isChecked() != marca) b->click();
      ASSERT_EQ(b->isChecked(), marca) << caso.toStdString() << ": " << o.toStdString();
    }
    if (prepara) prepara(w);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas) << caso.toStdString();
    const QStringList faltas = reporttest::ForaDoPapel(*paginas);
    EXPECT_TRUE(faltas.isEmpty()) << caso.toStdString() << ":\n" << faltas.mid(0, 12).join('\n').toStdString();
    fecha(w);
  }

  const QString kProduto = QStringLiteral("78912345678901234567");
};

// Each window with the options that choose each of its designs.
struct CasoPapel {
  const char* janela;
  QStringList opcoes;
  std::function<void(JanelaRelatorio*)> prepara = {};  // what else the window needs
};
const QList<CasoPapel>& casosPapel() {
  static const QList<CasoPapel> c = {
      // Sales.
      {"frmvenRelPeriodo", {"optSintetico"}},
      {"frmvenRelVendedor", {"optSintetico"}},
      {"frmvenRelVendedor", {"optAnalitico"}},
      {"frmvenRelCidade", {"optSintetico"}},
      {"frmvenRelCidade", {"optAnalitico"}},
      {"frmvenRelVendaNatOp", {}},
      {"frmvenRelPagto", {}},
      {"frmvenRelPos", {"optPeriodo"}},
      {"frmvenRelClientesNatOp", {"!chkVendas"},
       [](JanelaRelatorio* w) { static_cast<frmvenRelClientesNatOp*>(w)->ucsCliente->setDocto("99.999.999/9999-99"); }},
      {"frmvenRelDescVenda", {"optDia"}},
      {"frmvenRelDescVenda", {"optFormaPag", "chkQuebraMes"}},
      {"frmvenRelDescVenda", {"optDpto"}},
      {"frmvenRelClienInat", {}},
      {"frmvenRelSemestrais", {}, [](JanelaRelatorio* w) { static_cast<frmvenRelSemestrais*>(w)->tdbMes->setTexto("08/2026"); }},
      // Products.
      {"frmvenRelProdPeriodoNtop", {"optSintetico", "optQuebra(2)"}},
      {"frmvenRelProdPeriodoNtop", {"optAnalitico", "optQuebra(2)"}},
      {"frmvenRelProdPeriodoNtop", {"optAnalitico", "optQuebra(1)", "chkDep", "chkCla"}},
      {"frmvenRelProdPeriodoNtop", {"optAnalitico", "optQuebra(2)", "chkVendedor"}},
      {"frmvenRelProdPeriodoNtop", {"optAnalitico", "optQuebra(2)", "chkCidade"}},
      {"frmvenRelProdPeriodoNtop", {"optAnalitico", "optQuebra(2)", "chkCliente", "chkTodos"}},
      {"frmvenRelProdVendedor", {"optQuebra(2)"}},
      {"frmvenRelProdVendedor", {"optQuebra(1)", "chkDep", "chkCla"}},
      {"frmvenRelProdcidade", {}},
      {"frmvenRelProdVeiculo", {"optSintetico"}},
      {"frmvenRelProdVeiculo", {"optAnalitico"}},
      {"frmvenRelProdutos", {"optSintetico", "optQuebra(2)"}},
      {"frmvenRelProdutos", {"optAnalitico", "optQuebra(2)"}},
      {"frmvenRelProdutos", {"optAnalitico", "optQuebra(1)", "chkDep", "chkCla"}},
      {"frmvenRelDeptoCla", {"optQuebra(0)"}},
      {"frmvenRelDeptoCla", {"optQuebra(1)"}},
      {"frmvenRelDeptoCla", {"optQuebra(2)"}},
      {"frmvenRelDeptoCla", {"optQuebra(3)"}},
      {"frmvenRelProdPeriodo", {"optQuebra(2)", "!chkDia"}},
      {"frmvenRelProdPeriodo", {"optQuebra(2)", "chkDia"}},
      {"frmvenRelProdPeriodo", {"!chkDia", "optQuebra(1)", "chkDep", "chkCla"}},
      // Cost and margin.
      {"frmvenRelProdPeriodoCusto", {"optQuebra(2)", "!chkDia"}},
      {"frmvenRelProdPeriodoCusto", {"optQuebra(2)", "chkDia"}},
      {"frmvenRelProdPeriodoCusto", {"!chkDia", "optQuebra(1)", "chkDep", "chkCla"}},
      {"frmvenRelProdMargem", {"optQuebra(2)", "!chkMes", "!chkDia"}},
      {"frmvenRelProdMargem", {"optQuebra(2)", "chkMes"}},
      {"frmvenRelProdMargem", {"optQuebra(2)", "chkDia"}},
      {"frmvenRelProdMargem", {"!chkMes", "!chkDia", "optQuebra(1)", "chkDep", "chkCla"}},
      // ABC.
      {"frmvenRelAbcGeral", {}},
      {"frmvenRelAbcGeralVend", {}},
      {"frmvenRelAbcMes", {}},
      {"frmvenRelAbcGeralProd", {}},
      // Commission.
      {"frmvenRelComisVend", {"optresumido"}},
      {"frmvenRelComisVend", {"optSintetico"}},
      {"frmvenRelComisVend", {"optAnalitico"}},
      {"frmvenRelComisPer", {}},
      {"frmvenRelComisVendReal", {}},
      {"frmvenRelComisProd", {"optSintetico"}},
      {"frmvenRelComisProd", {"optAnalitico"}},
      // Maintenance, cancellations, deliveries, open slips.
      {"frmvenRelManutVend", {"optSintetico"}},
      {"frmvenRelManutVend", {"optAnalitico"}},
      {"frmvenRelManut", {"optSintetico"}},
      {"frmvenRelManut", {"optAnalitico"}},
      {"frmvenRelNFCancel", {}},
      {"frmvenRelPedidoCancel", {}},
      {"frmvenRelEntrega", {}},
      {"frmVenRelComandaAberta", {}},
      // The master-data program's reports.
      {"frmcadRelGrupos", {}},
      {"frmCadRelCidade", {}},
      {"frmRelEmpresasConveniadas", {}},
      {"frmRelProdAliquota", {}},
      {"frmRelProdutosComissionados", {}},
  };
  return c;
}

TEST_P(RelatoriosPapelTest, EveryDesignFitsItsPaper) {
  for (const CasoPapel& c : casosPapel()) confere(QString::fromLatin1(c.janela), c.opcoes, c.prepara);
}

TEST_P(RelatoriosPapelTest, TheDetailedSalesPrintTheWholeNameAndTheDocumentWithoutABlankComplement) {
  confere(QStringLiteral("frmvenRelPeriodo"), {QStringLiteral("optAnalitico")});
  // The document prints number and complement, and no "/" for a blank one; the longest name
  // is printed whole.
  const QString texto = linhasPdf().join('\n');
  EXPECT_TRUE(texto.contains("ALBUQUERQUE")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("999991/B")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("999990(?!/)"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains("999990/"));
}

// The order summary, which no window opens, over the same rows.
TEST_P(RelatoriosPapelTest, TheOrderSummaryFitsItsPaper) {
  ASSERT_TRUE(FuncoesDiv::abretabela(
      adoRSRelatorio,
      "select b.col_nome, a.ped_data, a.ped_numero, a.cf_docto, c.cf_codigo, c.cf_nome, a.ped_previsao, d.cpr_descricao, "
      "n.no_descr, a.ped_total from pedidos a, colaboradores b, clifor c, cond_pagto d, nat_operacao n where a.emp_codigo = 1 "
      "and a.est_codigo = 1 and b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo and c.cf_docto = a.cf_docto and "
      "d.emp_codigo = a.emp_codigo and d.cpr_num = a.cpr_num and n.emp_codigo = a.emp_codigo and n.no_codigo = a.ped_natoper "
      "and n.no_comp = a.ped_nocomp and a.ped_data between ? and ? order by b.col_nome, a.ped_data, a.ped_numero",
      cnnBanco, 1, {dia(2026, 6, 1), dia(2026, 8, 31)}));
  paginas.reset();
  FuncoesDiv::AbreRelatorio(adoRSRelatorio, acrPedSintet::instancia());
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(linhasPdf().join('\n').contains("VENDA/ENTREGA FUTURA"));
  const QStringList faltas = reporttest::ForaDoPapel(*paginas);
  EXPECT_TRUE(faltas.isEmpty()) << "acrPedSintet:\n" << faltas.mid(0, 12).join('\n').toStdString();
}

VESK_DB_SUITE(RelatoriosPapelTest);

}  // namespace
