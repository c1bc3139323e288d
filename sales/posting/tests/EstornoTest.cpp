// The reversal of a sale: a sale recorded through the frame and reversed by the trail rebuilt
// from the stored order leaves every table as it was before; the trail rebuilt names what the
// writers wrote; a cash day without a drawer row fails; the cancel/reactivate transitions.

#include "sales/posting/EstornoVenda.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/TransacaoVenda.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "sales/posting/tests/VendaComTroca.h"
#include "tests/support/kit/RetratoTabelas.h"
#include "tests/support/kit/Session.h"

#include <QStringList>
#include <functional>

namespace {

using vb::Currency;
using namespace vendas;
using postingtest::Dinheiro;

const QDate kEstDia = postingtest::kDiaTroca;

const QStringList& estTabelas() {
  static const QStringList t = {
      "pedidos",        "pedidos_itens", "pedidos_imp",      "pedidos_parcelas", "mov_estoque",   "estoque",
      "estoque_detalhe", "produtos_detalhe", "receber",     "receber_detalhe",  "receber_movto", "receber_ccusto",
      "mov_finan",      "mov_caixa",     "mov_caixa_esp",    "mov_caixa_cc",     "cheques",       "caixas_status",
      "caixas_status_esp", "pedidos_manut", "pedidos_manut_itens", "pos"};
  return t;
}

class EstornoTest : public postingtest::DesfazTrocaTest {
 protected:
  void SetUp() override {
    DesfazTrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    ex("insert into clifor (cf_docto, cf_nome) values ('22.222.222/0001-22', 'REDE')");
    ex("insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto, pos_ultdocto) values (1, 1, 7, "
       "'22.222.222/0001-22', 5)");
  }

 public:
  static VendaDocumento venda() { return vendaDoDia(); }

  // Every row of every table a sale touches; the dates of change left out (the stock update
  // stamps its day).
  QStringList retrato() { return testkit::RetratoTabelas(cnnBanco, estTabelas(), {"dat_alteracao"}); }
  QString valor(const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cnnBanco.Run(sql, p);
    return q.next() ? Currency(cnnBanco.fromDb(q.value(0), q.isNull(0)).toDouble()).toString() : QString("(nenhuma)");
  }

  void estorna(const RastroVenda& r, const PartesEstorno& partes) {
    cnnBanco.BeginTrans();
    try {
      EstornoVenda(cnnBanco, r, partes);
    } catch (...) {
      cnnBanco.RollbackTrans();
      throw;
    }
    cnnBanco.CommitTrans();
  }
};

TEST_P(EstornoTest, ASaleRecordedAndReversedByItsStoredTrailLeavesEveryTableAsBefore) {
  QList<postingtest::CasoDesfaz> casos = postingtest::CasosDesfaz();
  casos.append(QList<postingtest::CasoDesfaz>{
      {"card title of the terminal's owner beside the general one",
       [](postingtest::DesfazTrocaTest& t) { t.gaveta(kEstDia, "A", "0"); },
       [](VendaDocumento& d) {
         d.pagamento.pagtoCartao = true;
         d.pagamento.pos_numero = 7;
         d.pagamento.doctoCartao = "00000007/000006";
         d.pagamento.valorRecebido = Dinheiro("5");
         d.pagamento.parcelas = {Parcela{1, kEstDia, Dinheiro("5"), kParcelaCaixa},
                                 Parcela{2, kEstDia.addDays(30), Dinheiro("15"), kParcelaCartao}};
         d.pagamento.especies = {Especie{1, "DINHEIRO", Dinheiro("5")}};
         d.pagamento.cheques.clear();
       }},
      {"a composed product and no returns",
       [](postingtest::DesfazTrocaTest& t) { t.gaveta(kEstDia, "A", "0"); },
       [](VendaDocumento& d) {
         d.produtos[0].prod_codigo = "K1";
         d.produtos[0].item_qtde = Dinheiro("2");
         d.devolucao = {};
         d.total = Dinheiro("30");
         d.pagamento.valorRecebido = Dinheiro("30");
         d.pagamento.parcelas = {Parcela{1, kEstDia, Dinheiro("30"), kParcelaCaixa}};
         d.pagamento.especies = {Especie{1, "DINHEIRO", Dinheiro("30")}};
         d.pagamento.cheques.clear();
       }},
  });
  for (const postingtest::CasoDesfaz& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const QString& t : estTabelas())
      if (t != "produtos_detalhe" && t != "pos") cnnBanco.Execute("delete from " + t);
    c.prepara(*this);
    const QStringList antes = retrato();
    VendaDocumento d = venda();
    c.monta(d);
    const ResultadoGravacao r = grava(d);
    ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
    ASSERT_GT(conta("pedidos_itens"), 0);

    // The trail rebuilt from the stored order names what the writers wrote.
    const RastroVenda lido = RastroDoPedido(cnnBanco, d.chave);
    QStringList gravados = r.rastro.rec_docto, lidos = lido.rec_docto;
    gravados.sort();
    lidos.sort();
    EXPECT_EQ(lidos, gravados);
    EXPECT_EQ(lido.est_indice, r.rastro.est_indice);
    EXPECT_EQ(lido.est_docto, r.rastro.est_docto);
    EXPECT_EQ(lido.cheques, r.rastro.cheques);
    EXPECT_EQ(lido.devolucao, r.rastro.devolucao);
    ASSERT_EQ(lido.caixa.has_value(), r.rastro.caixa.has_value());
    if (lido.caixa) {
      EXPECT_EQ(lido.caixa->movto_seq, r.rastro.caixa->movto_seq);
      EXPECT_EQ(lido.caixa->movto_data, r.rastro.caixa->movto_data);
      EXPECT_EQ(lido.caixa->cx_data, r.rastro.caixa->cx_data);
      EXPECT_EQ(lido.caixa->login_id, r.rastro.caixa->login_id);
    }

    estorna(lido, PartesEstorno::Tudo());
    EXPECT_EQ(retrato(), antes);
  }
}

TEST_P(EstornoTest, TheRecordingsOwnTrailReversesTheMoneyAndLeavesTheGoods) {
  gaveta(kEstDia, "F", "100");
  const ResultadoGravacao r = grava(venda());
  ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
  EXPECT_EQ(valor("select cx_saldo from caixas_status"), "120");
  estorna(r.rastro, PartesEstorno::Dinheiro());
  for (const char* t : {"receber", "receber_detalhe", "receber_movto", "receber_ccusto", "mov_finan", "mov_caixa",
                        "mov_caixa_esp", "mov_caixa_cc", "cheques"})
    EXPECT_EQ(conta(t), 0) << t;
  EXPECT_EQ(valor("select cx_saldo from caixas_status"), "100");
  EXPECT_EQ(valor("select cxesp_saldo from caixas_status_esp where esp_codigo = 1"), "100");
  EXPECT_EQ(valor("select cxesp_saldo from caixas_status_esp where esp_codigo = 2"), "100");
  EXPECT_EQ(conta("pedidos_itens"), 1);
  EXPECT_EQ(conta("pedidos_manut_itens"), 1);
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'"), "48");
}

TEST_P(EstornoTest, TheCashIsFoundByTheSaleDayNotByTheOrdersFirstDay) {
  gaveta(kEstDia, "A", "0");
  // An order typed three days before its counter sale.
  ex("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_data, ped_status) values "
     "(1, 1, 501, 'A', ?, 1)",
     {kEstDia.addDays(-3)});
  VendaDocumento d = venda();
  d.regravacao = true;
  ASSERT_EQ(grava(d).desfecho, Desfecho::Gravada);
  {
    QSqlQuery q = cnnBanco.Run("select ped_data from pedidos");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(cnnBanco.fromDb(q.value(0), false).toDate(), kEstDia.addDays(-3));
  }
  const RastroVenda lido = RastroDoPedido(cnnBanco, d.chave);
  ASSERT_TRUE(lido.caixa.has_value());
  EXPECT_EQ(lido.caixa->movto_data, kEstDia);
  estorna(lido, PartesEstorno::Dinheiro());
  EXPECT_EQ(conta("mov_caixa"), 0);
  EXPECT_EQ(conta("mov_finan"), 0);
  EXPECT_EQ(conta("cheques"), 0);
}

TEST_P(EstornoTest, ACashDayWithoutADrawerRowFailsAndTheCallerRollsBack) {
  gaveta(kEstDia, "A", "0");
  ASSERT_EQ(grava(venda()).desfecho, Desfecho::Gravada);
  ex("delete from caixas_status");
  const QStringList antes = retrato();
  const RastroVenda lido = RastroDoPedido(cnnBanco, venda().chave);
  try {
    estorna(lido, PartesEstorno::Dinheiro());
    ADD_FAILURE() << "no failure";
  } catch (const vb::Error& e) {
    EXPECT_TRUE(e.description().contains("supervisor")) << e.description().toStdString();
  }
  EXPECT_EQ(retrato(), antes);
}

TEST_P(EstornoTest, ATitleStoredWithoutDocumentIsRemovedAndItsRowsLookedUpUnderZero) {
  ex("insert into receber (emp_codigo, rec_docto, est_codigo, ped_numero, ped_compl) values (1, '', 1, 9, 'A')");
  ex("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela) values (1, '0', 1)");
  ex("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela) values (1, 'X', 1)");
  ex("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status) values (1, 1, 9, 'A', 2)");
  estorna(RastroDoPedido(cnnBanco, {1, 1, 9, "A"}), PartesEstorno::Dinheiro());
  EXPECT_EQ(conta("receber"), 0);
  EXPECT_EQ(conta("receber_detalhe"), 1);
}

TEST_P(EstornoTest, TheStatusTableCancelsReactivatesAndRefusesAConfirmedOrderReadUnderTheLock) {
  struct Caso {
    QVariant guardado;
    AcaoStatus acao;
    int novo;
  };
  const Caso casos[] = {{0, AcaoStatus::Cancelar, 3},
                        {1, AcaoStatus::Cancelar, 3},
                        {QVariant(), AcaoStatus::Cancelar, 3},
                        {3, AcaoStatus::Reativar, 1},
                        {2, AcaoStatus::Recusar, -1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.guardado.toString().toStdString());
    EXPECT_EQ(AcaoDoStatus(c.guardado), c.acao);
    EXPECT_EQ(StatusDaAcao(c.acao), c.novo);
    ex("delete from pedidos");
    ex("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status, login_id) values "
       "(1, 1, 7, 'A', ?, 'outro')",
       {c.guardado});
    const DesfechoStatus d = GravaStatusPedido(cnnBanco, {1, 1, 7, "a"}, c.acao, "caixa1");
    if (c.novo < 0) {
      EXPECT_EQ(d, DesfechoStatus::Confirmado);
      QSqlQuery q = cnnBanco.Run("select login_id from pedidos");
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(0).toString(), "outro");
    } else {
      EXPECT_EQ(d, DesfechoStatus::Gravado);
      EXPECT_EQ(valor("select ped_status from pedidos"), QString::number(c.novo));
    }
  }
  // Asked to cancel an order another station has since confirmed: refused, nothing written.
  ex("update pedidos set ped_status = 2, login_id = 'outro'");
  EXPECT_EQ(GravaStatusPedido(cnnBanco, {1, 1, 7, "A"}, AcaoStatus::Cancelar, "caixa1"), DesfechoStatus::Confirmado);
  QSqlQuery q = cnnBanco.Run("select ped_status, login_id from pedidos");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
  EXPECT_EQ(q.value(1).toString(), "outro");
  EXPECT_EQ(GravaStatusPedido(cnnBanco, {1, 1, 8, "A"}, AcaoStatus::Cancelar, "caixa1"), DesfechoStatus::NaoEncontrado);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

VESK_DB_SUITE(EstornoTest);

}  // namespace
