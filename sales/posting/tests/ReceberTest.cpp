// The sale's instalments, receivable titles, settlements and the titles' split by chart
// account: each case states every table as the steps must leave it.

#include <functional>

#include "sales/posting/GravacaoFinanceiro.h"
#include "sales/posting/TerminalCartao.h"
#include "sales/posting/tests/FinanceiroFixture.h"

namespace {

using namespace finteste;
using vendas::kParcelaCaixa;
using vendas::kParcelaCartao;
using vendas::kParcelaCredito;
using vendas::kParcelaEntrega;

class ReceberTest : public FinanceiroTest {
 protected:
  void SetUp() override {
    FinanceiroTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    // The user's drawer of the sale day, open (money received at the desk belongs to it).
    sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, 'supervisor', ?, 'A', "
        "0)",
        {kDia});
  }
  void limpa() {
    for (const char* t : {"pedidos_parcelas", "receber", "receber_detalhe", "receber_movto", "receber_ccusto",
                          "mov_finan", "mov_caixa", "mov_caixa_cc", "mov_caixa_esp", "cheques", "pedidos_itens"})
      sql(QStringLiteral("delete from ") + t);
  }
  QStringList parcelas() {
    return linhas(
        "select ped_numero, ped_compl, parc_numero, parc_vencto, parc_valor, parc_condicao from pedidos_parcelas "
        "order by ped_numero, parc_numero");
  }
  QStringList titulos() {
    return linhas("select rec_docto, cf_docto, rec_valprin, rec_valorcp from receber order by rec_docto");
  }
  QStringList detalhes() {
    return linhas(
        "select rec_docto, rd_parcela, rd_vencto, rd_valor, rd_saldo, rd_status from receber_detalhe "
        "order by rec_docto, rd_parcela");
  }
  QStringList baixas() {
    return linhas(
        "select rec_docto, rd_parcela, rm_operacao, rm_data, rm_valor, rm_historico, rm_tipo_pagto, movto_seq, "
        "ban_cc, odc_num from receber_movto order by rec_docto, rd_parcela");
  }
  QStringList divisao() {
    return linhas(
        "select rec_docto, rcc_seq, pc_codigo, cc_num, rcc_valor from receber_ccusto order by rec_docto, rcc_seq");
  }
};

struct CasoReceber {
  const char* nome;
  std::function<void(vendas::VendaDocumento&)> monta;
  std::function<void(ReceberTest&, const vendas::VendaDocumento&)> linhas;  // order lines for the split
  QStringList parcelas, titulos, detalhes, baixas, divisao;
  QString cfDoctoPos;
  QString doctoVenda;
};

TEST_P(ReceberTest, EachSaleLeavesItsInstalmentsTitlesSettlementsAndSplit) {
  const auto nenhuma = [](ReceberTest&, const vendas::VendaDocumento&) {};
  const auto linhasAB = [](ReceberTest& t, const vendas::VendaDocumento& d) {
    t.linha(d, 1, "A", "60");
    t.linha(d, 2, "B", "40");
  };
  const CasoReceber casos[] = {
      {"a nature that bills nothing keeps no instalments and writes no title",
       [](vendas::VendaDocumento& d) {
         d.pagamento.geraReceber = false;
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCredito, 30)};
       },
       linhasAB,
       {},
       {},
       {},
       {},
       {},
       "",
       "000123/CF"},
      {"a total of zero writes the instalments but no title",
       [](vendas::VendaDocumento& d) { d.pagamento.parcelas = {parcela(1, "0", kParcelaCredito, 30)}; },
       linhasAB,
       {"123|CF|1|2026-02-14|0|000000001"},
       {},
       {},
       {},
       {},
       "",
       "000123/CF"},
      {"one instalment received at the desk: balance 0 and its settlement",
       [](vendas::VendaDocumento& d) {
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCaixa)};
         d.pagamento.valorRecebido = 100;
       },
       linhasAB,
       {"123|CF|1|2026-01-15|100|000000002"},
       {"000123/CF|111.111.111-11|100|100"},
       {"000123/CF|1|2026-01-15|100|0|N"},
       {"000123/CF|1|-|2026-01-15|100|BAIXA|2|1|-|-"},
       {"000123/CF|1|10|5|60", "000123/CF|2|20|5|40"},
       "",
       "000123/CF"},
      {"two card instalments and a credit one: a card title of the terminal's owner and a general title",
       [](vendas::VendaDocumento& d) {
         d.total = 90;
         d.pagamento.pagtoCartao = true;
         d.pagamento.pos_numero = 7;
         d.pagamento.doctoCartao = QStringLiteral(" 00000007/000042 ");
         d.pagamento.parcelas = {parcela(1, "30", kParcelaCartao, 30), parcela(2, "30", kParcelaCartao, 60),
                                 parcela(3, "30", kParcelaCredito, 90)};
       },
       linhasAB,
       {"123|CF|1|2026-02-14|30|000000003", "123|CF|2|2026-03-16|30|000000003", "123|CF|3|2026-04-15|30|000000001"},
       {"00000007/000042|22.222.222/0001-22|60|60", "000123/CF|111.111.111-11|30|30"},
       {"00000007/000042|1|2026-02-14|30|30|N", "00000007/000042|2|2026-03-16|30|30|N",
        "000123/CF|1|2026-04-15|30|30|N"},
       {},
       {"00000007/000042|1|10|5|36", "00000007/000042|2|20|5|24", "000123/CF|1|10|5|18", "000123/CF|2|20|5|12"},
       kDonoPos,
       "00000007/000042"},
      {"the anonymous consumer is the party of the general title",
       [](vendas::VendaDocumento& d) {
         d.cf_docto.clear();
         d.total = 50;
         d.pagamento.parcelas = {parcela(1, "50", kParcelaEntrega, 5)};
       },
       nenhuma,
       {"123|CF|1|2026-01-20|50|000000004"},
       {"000123/CF|999.999.999-99|50|50"},
       {"000123/CF|1|2026-01-20|50|50|N"},
       {},
       {},
       "",
       "000123/CF"},
      {"a seven-digit order number keeps its digits in the document",
       [](vendas::VendaDocumento& d) {
         d.chave.ped_numero = 1234567;
         d.total = 10;
         d.pagamento.parcelas = {parcela(1, "10", kParcelaCredito)};
       },
       nenhuma,
       {"1234567|CF|1|2026-01-15|10|000000001"},
       {"1234567/CF|111.111.111-11|10|10"},
       {"1234567/CF|1|2026-01-15|10|10|N"},
       {},
       {},
       "",
       "1234567/CF"},
      {"a desk instalment after a card one settles plan number 2, instalment 1 of the general title",
       [](vendas::VendaDocumento& d) {
         d.total = 80;
         d.pagamento.pagtoCartao = true;
         d.pagamento.pos_numero = 7;
         d.pagamento.doctoCartao = QStringLiteral("CARTAO-1");
         d.pagamento.parcelas = {parcela(1, "50", kParcelaCartao, 30), parcela(2, "30", kParcelaCaixa)};
         d.pagamento.valorRecebido = 30;
       },
       nenhuma,
       {"123|CF|1|2026-02-14|50|000000003", "123|CF|2|2026-01-15|30|000000002"},
       {"000123/CF|111.111.111-11|30|30", "CARTAO-1|22.222.222/0001-22|50|50"},
       {"000123/CF|1|2026-01-15|30|0|N", "CARTAO-1|1|2026-02-14|50|50|N"},
       {"000123/CF|2|-|2026-01-15|30|BAIXA|2|1|-|-"},
       {},
       kDonoPos,
       "000123/CF"},
      {"amounts of more than two places are rounded before they are summed",
       [](vendas::VendaDocumento& d) {
         d.total = vb::Currency::parse("66.67");
         d.pagamento.parcelas = {parcela(1, "33.335", kParcelaCredito, 30), parcela(2, "33.3349", kParcelaCredito, 60)};
       },
       [](ReceberTest& t, const vendas::VendaDocumento& d) { t.linha(d, 1, "A", "66.67"); },
       {"123|CF|1|2026-02-14|33.34|000000001", "123|CF|2|2026-03-16|33.33|000000001"},
       {"000123/CF|111.111.111-11|66.67|66.67"},
       {"000123/CF|1|2026-02-14|33.34|33.34|N", "000123/CF|2|2026-03-16|33.33|33.33|N"},
       {},
       {"000123/CF|1|10|5|66.67"},
       "",
       "000123/CF"},
      {"card instalments without a card document of their own join the general title",
       [](vendas::VendaDocumento& d) {
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "60", kParcelaCartao, 30), parcela(2, "40", kParcelaCredito, 60)};
       },
       linhasAB,
       {"123|CF|1|2026-02-14|60|000000003", "123|CF|2|2026-03-16|40|000000001"},
       {"000123/CF|111.111.111-11|100|100"},
       {"000123/CF|1|2026-02-14|60|60|N", "000123/CF|2|2026-03-16|40|40|N"},
       {},
       {"000123/CF|1|10|5|60", "000123/CF|2|20|5|40"},
       "",
       "000123/CF"},
      {"three equal groups: the cent of rounding goes to the last",
       [](vendas::VendaDocumento& d) {
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCredito, 30)};
       },
       [](ReceberTest& t, const vendas::VendaDocumento& d) {
         t.linha(d, 1, "A", "10");
         t.linha(d, 2, "B", "10");
         t.linha(d, 3, "E", "10");
       },
       {"123|CF|1|2026-02-14|100|000000001"},
       {"000123/CF|111.111.111-11|100|100"},
       {"000123/CF|1|2026-02-14|100|100|N"},
       {},
       {"000123/CF|1|10|5|33.33", "000123/CF|2|20|5|33.33", "000123/CF|3|30|5|33.34"},
       "",
       "000123/CF"},
      {"a product without an account is split under 6/21; lines without a detail row are left out",
       [](vendas::VendaDocumento& d) {
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCredito, 30)};
       },
       [](ReceberTest& t, const vendas::VendaDocumento& d) {
         t.linha(d, 1, "C", "25");
         t.linha(d, 2, "A", "50");
         t.linha(d, 3, "C", "25");
         t.linha(d, 4, "D", "999");
       },
       {"123|CF|1|2026-02-14|100|000000001"},
       {"000123/CF|111.111.111-11|100|100"},
       {"000123/CF|1|2026-02-14|100|100|N"},
       {},
       {"000123/CF|1|1|5|50", "000123/CF|2|10|5|50"},
       "",
       "000123/CF"},
      {"a sale paid all by card splits the card title under the card document",
       [](vendas::VendaDocumento& d) {
         d.total = 100;
         d.pagamento.pagtoCartao = true;
         d.pagamento.pos_numero = 7;
         d.pagamento.doctoCartao = QStringLiteral("CT-9");
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCartao, 30)};
       },
       linhasAB,
       {"123|CF|1|2026-02-14|100|000000003"},
       {"CT-9|22.222.222/0001-22|100|100"},
       {"CT-9|1|2026-02-14|100|100|N"},
       {},
       {"CT-9|1|10|5|60", "CT-9|2|20|5|40"},
       kDonoPos,
       "CT-9"},
      {"lines with no detail row write no split",
       [](vendas::VendaDocumento& d) {
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCredito, 30)};
       },
       [](ReceberTest& t, const vendas::VendaDocumento& d) { t.linha(d, 1, "D", "100"); },
       {"123|CF|1|2026-02-14|100|000000001"},
       {"000123/CF|111.111.111-11|100|100"},
       {"000123/CF|1|2026-02-14|100|100|N"},
       {},
       {},
       "",
       "000123/CF"},
      {"a half cent on every row: the rows still add up to the title",
       [](vendas::VendaDocumento& d) {
         d.total = vb::Currency::parse("0.05");
         d.pagamento.parcelas = {parcela(1, "0.05", kParcelaCredito, 30)};
       },
       [](ReceberTest& t, const vendas::VendaDocumento& d) {
         t.linha(d, 1, "A", "1");
         t.linha(d, 2, "B", "1");
       },
       {"123|CF|1|2026-02-14|0.05|000000001"},
       {"000123/CF|111.111.111-11|0.05|0.05"},
       {"000123/CF|1|2026-02-14|0.05|0.05|N"},
       {},
       {"000123/CF|1|10|5|0.03", "000123/CF|2|20|5|0.02"},
       "",
       "000123/CF"},
  };
  for (const CasoReceber& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa();
    vendas::VendaDocumento d = venda();
    c.monta(d);
    // An instalment of an earlier recording of the order is replaced.
    sql("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_valor) "
        "values (1, 1, ?, 'CF', 9, 1)",
        {d.chave.ped_numero});
    c.linhas(*this, d);
    const Gravado g = grava(d);
    EXPECT_EQ(parcelas(), c.parcelas);
    EXPECT_EQ(titulos(), c.titulos);
    EXPECT_EQ(detalhes(), c.detalhes);
    EXPECT_EQ(baixas(), c.baixas);
    EXPECT_EQ(divisao(), c.divisao);
    EXPECT_EQ(g.e.cfDoctoPos, c.cfDoctoPos);
    EXPECT_EQ(g.e.doctoVenda, c.doctoVenda);
    QStringList docs = c.titulos;
    for (QString& t : docs) t = t.section('|', 0, 0);
    QStringList rastro = g.rastro.rec_docto;
    rastro.sort();
    EXPECT_EQ(rastro, docs);
  }
}

// The card document the screen proposed is checked again under the terminal's lock: one
// another station's sale took since is proposed anew past the terminal's last document.
TEST_P(ReceberTest, ACardDocumentAnotherOrderTookIsProposedAnew) {
  struct Caso {
    const char* nome;
    const char* proposto;
    QStringList tomados;  // titles of other orders ("document" or "document|order")
    int ultimo;           // the terminal's last document
    const char* esperado;
  } casos[] = {
      {"free: kept", "00000007/000042", {}, 41, "00000007/000042"},
      {"taken by another order: the next past the terminal's last", "00000007/000042", {"00000007/000042"}, 42,
       "00000007/000043"},
      {"the next is taken too", "00000007/000042", {"00000007/000042", "00000007/000043"}, 42, "00000007/000044"},
      {"the terminal moved on further", "00000007/000042", {"00000007/000042"}, 50, "00000007/000051"},
      {"held by the sale's own title (an alteration): kept", "00000007/000042", {"00000007/000042|123"}, 42,
       "00000007/000042"},
      {"typed by hand without the terminal's form: kept", "CARTAO-1", {"CARTAO-1"}, 42, "CARTAO-1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa();
    sql("delete from receber");
    sql("update pos set pos_ultdocto = ? where pos_numero = 7", {c.ultimo});
    for (const QString& t : c.tomados)
      sql("insert into receber (emp_codigo, rec_docto, cf_docto, est_codigo, ped_numero, ped_compl) values (1, ?, ?, 1, ?, 'CF')",
          {t.section('|', 0, 0), kDonoPos, t.section('|', 1, 1).isEmpty() ? 99 : t.section('|', 1, 1).toInt()});
    vendas::VendaDocumento d = venda();
    d.pagamento.pagtoCartao = true;
    d.pagamento.pos_numero = 7;
    d.pagamento.doctoCartao = QString::fromLatin1(c.proposto);
    cnnBanco.BeginTrans();
    vendas::ConfereDocumentoCartao(cnnBanco, d);
    cnnBanco.RollbackTrans();
    EXPECT_EQ(d.pagamento.doctoCartao, QString::fromLatin1(c.esperado));
  }
}

TEST_P(ReceberTest, TheTitleCarriesTheSaleAndTheSettlementTheHistoryParameter) {
  parametro(4, "410", "recebido no caixa");
  vendas::VendaDocumento d = venda();
  d.chave.ped_compl = QStringLiteral("cf");
  d.total = 100;
  d.pagamento.parcelas = {parcela(1, "40", kParcelaCaixa), parcela(2, "60", kParcelaCaixa)};
  d.pagamento.valorRecebido = 100;
  vendas::PerfilVenda perfil;
  perfil.parcelaBaixa = vendas::PerfilVenda::ParcelaBaixa::NumeroNoTitulo;
  grava(d, perfil);
  EXPECT_EQ(
      linhas("select rec_docto, cf_docto, rec_data, rec_valprin, rec_condpag, rec_vendedor, rec_valorcp, login_id, "
             "dat_alteracao, est_codigo, ped_numero, ped_compl from receber"),
      QStringList{"000123/CF|111.111.111-11|2026-01-15|100|3|9|100|supervisor|2026-01-15|1|123|CF"});
  EXPECT_EQ(
      linhas("select rd_parcela, rm_valor, rm_historico, login_id, movto_seq from receber_movto order by rd_parcela"),
      (QStringList{"1|40|RECEBIDO NO CAIXA|supervisor|1", "2|60|RECEBIDO NO CAIXA|supervisor|1"}));
  EXPECT_EQ(linhas("select ped_compl from pedidos_parcelas"), (QStringList{"CF", "CF"}));
}

TEST_P(ReceberTest, AMissingTerminalOrCostCentreEndsTheRecordingAndLeavesNothing) {
  struct Caso {
    const char* nome;
    std::function<void(ReceberTest&, vendas::VendaDocumento&)> prepara;
  };
  const Caso casos[] = {
      {"the chosen terminal is not registered",
       [](ReceberTest&, vendas::VendaDocumento& d) {
         d.pagamento.pagtoCartao = true;
         d.pagamento.pos_numero = 99;
         d.pagamento.doctoCartao = QStringLiteral("CT-1");
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCartao, 30)};
       }},
      {"no cost centre for sales",
       [](ReceberTest& t, vendas::VendaDocumento& d) {
         t.sql("delete from parametros where par_tabela = 6 and par_posicao = '22'");
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCredito, 30)};
       }},
      {"no account for products without one",
       [](ReceberTest& t, vendas::VendaDocumento& d) {
         t.parametro(6, "21", "");
         t.linha(d, 3, "C", "10");
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCredito, 30)};
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa();
    parametro(6, "21", "1");
    parametro(6, "22", "5");
    vendas::VendaDocumento d = venda();
    d.total = 100;
    linha(d, 1, "A", "60");
    c.prepara(*this, d);
    EXPECT_THROW(grava(d), vb::Error);
    EXPECT_EQ(titulos(), QStringList());
    EXPECT_EQ(detalhes(), QStringList());
    EXPECT_EQ(divisao(), QStringList());
    EXPECT_EQ(parcelas(), QStringList());
  }
}

TEST(ReceberRateio, ExactSharesRoundedByTheGivenRule) {
  using vendas::financeiro::Fatia;
  const auto c = [](const char* s) { return vb::Currency::parse(QString::fromLatin1(s)); };
  EXPECT_EQ(Fatia(c("1"), c("3"), c("100"), vb::Rounding::HalfAwayFromZero), c("33.33"));
  EXPECT_EQ(Fatia(c("2"), c("3"), c("100"), vb::Rounding::HalfAwayFromZero), c("66.67"));
  EXPECT_EQ(Fatia(c("1"), c("2"), c("0.05"), vb::Rounding::HalfAwayFromZero), c("0.03"));
  EXPECT_EQ(Fatia(c("1"), c("2"), c("0.05"), vb::Rounding::HalfEven), c("0.02"));
  EXPECT_EQ(Fatia(c("-1"), c("2"), c("0.05"), vb::Rounding::HalfAwayFromZero), c("-0.03"));
  // Large amounts do not overflow the intermediate product.
  EXPECT_EQ(Fatia(c("900000000"), c("900000000"), c("900000000"), vb::Rounding::HalfEven), c("900000000"));
  EXPECT_THROW(Fatia(c("1"), c("0"), c("1"), vb::Rounding::HalfEven), vb::Error);
  vendas::financeiro::Divisao d(c("100"), c("3"));
  EXPECT_EQ(d.proxima(c("1"), false), c("33.33"));
  EXPECT_EQ(d.proxima(c("1"), false), c("33.33"));
  EXPECT_EQ(d.proxima(c("1"), true), c("33.34"));
}

VESK_DB_SUITE(ReceberTest);

}  // namespace
