#pragma once
// The counter sale ready to record: the fixture of the recording and alteration tests. A
// customer, a card terminal, two species, a cash operation, a kind of return, the user's open
// drawer of the day, a cash and a card condition, and the fiscal coupon replaced by a recorder.

#include "sales/counter/frmvenVendas.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/counter/tests/VendaTelaFixture.h"

#include "customers/ZeltoBrumo.h"
#include "fiscal/CupomFiscal.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

namespace vendastelatest {

constexpr auto kDoctoGravacao = "111.444.777-35";
constexpr auto kDonoPosGravacao = "12.345.678/0001-95";

// The split below the 10,00 received, for the species check.
inline void EspeciesAbaixoDoRecebido(frmvenVendas* w) { w->xaVendaEspecies(1, 2) = QVariant::fromValue(C("9,99")); }
// A cheque of bank 1, branch 10, account 20, number 777 and 5,00 in the sale's list, for the
// check against the cheques already stored.
inline void ChequeNaVenda(frmvenVendas* w) {
  auto& c = w->xaVendaCheques;
  const int l = c.AppendRow();
  c(l, 0) = "1";
  c(l, 1) = "10";
  c(l, 2) = "20";
  c(l, 3) = "777";
  c(l, 5) = "5,00";
}

class VendaGravacao : public VendaTela {
 protected:
  void SetUp() override {
    VendaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    pagamentosDaLoja();
    parametro(6, "82", "S");
    parametro(6, "21", "1");
    parametro(6, "22", "5");
    exec("update produtos_detalhe set pc_codigo = 10, prod_cusme = 1 where prod_codigo = 'P1'");
    exec("insert into clifor (cf_docto, cf_nome, cf_ufent, cf_status, cf_insest, cf_renda) "
         "values ('111.444.777-35', 'JOAO', 'PE', 4, '123', 1000)");
    exec("insert into clifor (cf_docto, cf_nome) values ('999.999.999-99', 'CONSUMIDOR')");
    exec("insert into clifor (cf_docto, cf_nome) values ('12.345.678/0001-95', 'REDE')");
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_ultdocto, pos_desabilitado, cf_docto) "
         "values (1, 1, 12, 'CIELO', 45, 'N', '12.345.678/0001-95')");
    exec("insert into operacoes_dc (odc_num, odc_descricao, odc_tipo, odc_classe, odc_desabilitado) "
         "values (1, 'VENDA', 'C', 1, 'N')");
    exec("insert into tipo_manutencao (man_codigo, man_descricao, man_desabilitado) values (1, 'TROCA', 'N')");
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
         "values (1, 'supervisor', '2026-03-10 00:00:00', 'A', 0)");
    condicao(6, "CAIXA", 0, {{0, "000000002"}});
    condicao(7, "CARTAO", 12, {{0, "000000003"}});
    condicao(8, "METADE NO CARTAO", 12, {{0, "000000002"}, {30, "000000003"}});
    CupomFiscal::DefineSubstituto([this](const QString& r, qint64 ped, const QString& compl_, Currency,
                                         const xarray::XArray& pagamentos, Currency total) {
      cupons << QString("%1 %2/%3 %4 %5").arg(r).arg(ped).arg(compl_).arg(pagamentos.UpperBound(1)).arg(total.toString());
      return cupomAceito;
    });
  }
  void TearDown() override {
    CupomFiscal::DefineSubstituto({});
    VendaTela::TearDown();
  }
  void condicao(int num, const char* descr, int pos, QList<std::pair<int, QString>> prazos) {
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_perm_parc, "
                     "cpr_pos, cpr_carencia, cpr_apartir, cpr_dia_mes, cpr_vencto, cpr_desabilitado) "
                     "values (1, ?, ?, '+', 0, 'N', ?, 'T', 'P', 'D', 'S', 'N')",
                     {num, descr, pos});
    for (int i = 0; i < prazos.size(); ++i)
      cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
                       "values (1, ?, ?, ?, ?)",
                       {num, i + 1, prazos[i].first, prazos[i].second});
  }
  // A sale of four boxes of P1 (10,00) for the customer, paid as the condition says, on the
  // payment page, shown and active: every check passes.
  frmvenVendas* pronta(int cond = 6) {
    auto* w = comCabecalho(1);
    poeLinha(w, 1, "P1", "DIPIRONA 500MG", "2,5", "4", "10");
    w->CalculaTotais();
    EXPECT_TRUE(pagaEMostra(w, cond));
    return w;
  }
  // A new window with the header of a sale every check passes: coupon, order number, the
  // customer, the first salesperson and nature.
  frmvenVendas* comCabecalho(int numero) {
    auto* w = abre();
    w->Cupom_NF = "C";
    w->tdbNumPed->setTexto(QString::number(numero));
    w->ucsCliFor->setDocto(kDoctoGravacao);
    w->cmbVendedor->setCurrentIndex(0);
    w->cmbVendedor_Click();
    w->cmbNatOper->setCurrentIndex(0);
    return w;
  }
  // A product line `item` of the sale: code, description, unit price, quantity and total (by
  // salesperson 7, in boxes).
  static void poeLinha(frmvenVendas* w, int item, const QString& codigo, const QString& descricao, const char* unitario,
                       const char* qtde, const char* total) {
    auto& a = w->xaVendaItens;
    const int l = a.AppendRow();
    a(l, 0) = QString::number(item);
    a(l, 1) = codigo;
    a(l, 2) = descricao;
    a(l, 3) = QVariant::fromValue(C(unitario));
    a(l, 4) = QVariant::fromValue(C(qtde));
    a(l, 6) = QVariant::fromValue(C(total));
    a(l, 8) = QVariant::fromValue(C(total));
    a(l, 17) = "cx";
    a(l, 23) = "7";
  }
  // The ready sale under order number `numero`, its line on the substitution totaliser, recorded
  // by Incluir with no CPF on the coupon; `todas`: any other message answered too.
  frmvenVendas* gravaComCupom(int numero, bool todas) {
    frmvenVendas* w = pronta();
    w->tdbNumPed->setTexto(QString::number(numero));
    w->xaVendaItens(1, 22) = "FF";
    msgs().reset();
    msgs().answer(7);  // no CPF on the coupon
    if (todas) msgs().answerAll();
    w->Incluir();
    return w;
  }
  // The 200 products Q001 to Q200 of the sales of many lines, 2,50 a box.
  void produtosDeLinhas() {
    for (int i = 1; i <= 200; ++i) {
      const QString codigo = QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'));
      produto(codigo, QStringLiteral("PRODUTO Nº %1 AÇÚCAR").arg(i), "P", "cx", 0, "0,2", "0,25", 1000);
      preco(codigo, "2,50", "0");
    }
  }
  // A sale of one box of each of the first `n` of those products under order number `numero`,
  // paid in cash on the payment page, shown: every check passes.
  frmvenVendas* deLinhas(int numero, int n) {
    frmvenVendas* w = comCabecalho(numero);
    for (int i = 1; i <= n; ++i)
      poeLinha(w, i, QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("PRODUTO Nº %1 AÇÚCAR").arg(i),
               "2,5", "1", "2,5");
    w->CalculaTotais();
    EXPECT_TRUE(pagaEMostra(w, 6, Currency(n) * C("2,5")));
    return w;
  }
  // The sale's plan by the condition (condition 6: `emDinheiro` of it in cash, the drawer
  // operation chosen), on the payment page, shown; true once the window is active.
  static bool pagaEMostra(frmvenVendas* w, int cond, Currency emDinheiro = C("15")) {
    EscolheCondicao(w, cond);
    if (cond == 6) {
      w->cmbEspecie->setCurrentIndex(w->cmbEspecie->findText("DINHEIRO"));
      w->tdbValEsp->setDinheiro(emDinheiro);
      w->tdbValEsp_KeyEnter();
      w->cmbOperDC->setCurrentIndex(0);
    }
    return MostraPagamento(w);
  }
  // The condition chosen in the list and its plan built.
  static void EscolheCondicao(frmvenVendas* w, int cond) {
    for (int i = 0; i < w->lstCondicoes->count(); ++i)
      if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == cond) w->lstCondicoes->setCurrentRow(i);
    w->cmdCalcPar_Click();
  }
  // The payment page, shown; true once the window is active.
  static bool MostraPagamento(frmvenVendas* w) {
    w->tabDados->setCurrentIndex(3);
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
  }
  // Goods brought back in the sale: `qtde` boxes of P1 at `unitario`, the line as its entry
  // leaves it, with the kind of return and its remark; the totals follow (the subtotal's change
  // runs its rule).
  static void DevolveP1(frmvenVendas* w, Currency unitario, Currency qtde) {
    auto& d = w->xaVendaDevolvidos;
    const int l = d.AppendRow();
    d(l, 0) = "1";
    d(l, 1) = "P1";
    d(l, 2) = "DIPIRONA 500MG";
    d(l, 3) = QVariant::fromValue(unitario);
    d(l, 4) = QVariant::fromValue(qtde);
    RegrasVenda::CalculaDevolvido(d, l, false);
    d(l, 8) = "cx";
    w->tdbSubtotal->setDinheiro(Currency());
    w->CalculaTotais();
    w->cmbCodigo->setCurrentIndex(0);
    w->tdbHist->setText("TROCA");
  }
  QVariant valor(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    rs.Open(sql, cnnBanco, db::Mode::Static, p);
    return rs.Eof() ? QVariant() : rs.value(0);
  }
  int conta(const QString& tabela) { return valor("select count(*) from " + tabela).toInt(); }

  QStringList cupons;
  bool cupomAceito = true;
};

}  // namespace vendastelatest
