// The cancellation of an invoiced sale: sales recorded through the frame and cancelled (or
// reopened) leave every table as before but the order's own rows, which keep the order as the
// cancellation leaves it, and the invoice copies; the stock comes back at the weighted cost;
// an order another station took is refused untouched.

#include "sales/posting/EstornoVenda.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/TransacaoVenda.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "sales/posting/tests/VendaComTroca.h"
#include "tests/support/kit/RetratoTabelas.h"
#include "tests/support/kit/Session.h"

#include <QSqlRecord>
#include <QStringList>
#include <functional>

namespace {

using vb::Currency;
using namespace vendas;
using postingtest::Dinheiro;

const QDate kCanDia = postingtest::kDiaTroca;

// What a sale writes outside its order's own rows.
const QStringList& canTabelas() {
  static const QStringList t = {
      "mov_estoque",   "estoque",       "estoque_detalhe", "produtos_detalhe", "receber",
      "receber_detalhe", "receber_movto", "receber_ccusto", "mov_finan",       "mov_caixa",
      "mov_caixa_esp", "mov_caixa_cc",  "cheques",         "caixas_status",    "caixas_status_esp",
      "pedidos_manut", "pedidos_manut_itens", "pos"};
  return t;
}

class CancelamentoTest : public postingtest::DesfazTrocaTest {
 protected:
  void SetUp() override {
    DesfazTrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    ex("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values ('S1', 'APLICACAO', 'S', 'un')");
    detalhe("S1", 0, 3);
  }

 public:
  // The shared sale, invoiced (number 4321, series "U") on its day by the drawer's user.
  static VendaDocumento venda() {
    VendaDocumento d = vendaDoDia();
    d.cabecalho.append(ColunaCabecalho{"ped_nf", 4321});
    d.cabecalho.append(ColunaCabecalho{"ped_serienf", "U"});
    d.cabecalho.append(ColunaCabecalho{"ped_obs", "BALCAO"});
    return d;
  }
  QStringList retrato() { return testkit::RetratoTabelas(cnnBanco, canTabelas(), {"dat_alteracao"}); }
  QString um(const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cnnBanco.Run(sql, p);
    if (!q.next()) return "(nenhuma)";
    QStringList v;
    for (int i = 0; i < q.record().count(); ++i) {
      const QVariant x = cnnBanco.fromDb(q.value(i), q.isNull(i));
      v << (q.isNull(i) ? QString("-")
            : x.typeId() == QMetaType::QString ? x.toString().trimmed()
            : x.typeId() == QMetaType::QDateTime || x.typeId() == QMetaType::QDate
                ? x.toDate().toString(Qt::ISODate)
                : Currency(x.toDouble()).toString());
    }
    return v.join('|');
  }
  DesfechoCancelamento cancela(const CancelamentoVenda& c) {
    cnnBanco.BeginTrans();
    try {
      const DesfechoCancelamento d = CancelaVenda(cnnBanco, c);
      cnnBanco.CommitTrans();
      return d;
    } catch (...) {
      cnnBanco.RollbackTrans();
      throw;
    }
  }
  static CancelamentoVenda pedido(int status) {
    CancelamentoVenda c;
    c.pedido = {1, 1, 501, "a"};
    c.status = status;
    c.motivo = "ERRO";
    c.login = "gerente";
    c.dataAlteracao = kCanDia.addDays(2);
    c.guardaNota = true;
    return c;
  }
};

TEST_P(CancelamentoTest, ACancelledOrReopenedSaleLeavesEveryTableAsBeforeButTheOrdersOwnRows) {
  QList<postingtest::CasoDesfaz> casos = postingtest::CasosDesfaz();
  casos.append(QList<postingtest::CasoDesfaz>{
      {"a kit and a service line",
       [](postingtest::DesfazTrocaTest& t) { t.gaveta(kCanDia, "A", "0"); },
       [](VendaDocumento& d) {
         d.produtos[0].prod_codigo = "K1";
         d.produtos[0].item_qtde = Dinheiro("2");
         LinhaServico s;
         s.prod_codigo = "S1";
         s.item_descr = "APLICACAO";
         s.item_unidade = "un";
         s.item_qtde = Dinheiro("1");
         s.item_vlunit = s.item_subtotal = s.item_total = Dinheiro("5");
         d.servicos << s;
         d.devolucao = {};
         d.total = Dinheiro("35");
         d.pagamento.valorRecebido = Dinheiro("35");
         d.pagamento.parcelas = {Parcela{1, kCanDia, Dinheiro("35"), kParcelaCaixa}};
         d.pagamento.especies = {Especie{1, "DINHEIRO", Dinheiro("35")}};
         d.pagamento.cheques.clear();
       }},
  });
  for (const postingtest::CasoDesfaz& c : casos)
    for (int status : {3, 1}) {
      SCOPED_TRACE(std::string(c.nome) + (status == 3 ? " / cancelled" : " / reopened"));
      for (const QString& t : canTabelas() + QStringList{"pedidos", "pedidos_itens", "pedidos_imp", "pedidos_parcelas",
                                                          "nf_canceladas", "nf_canceladas_itens",
                                                          "nf_canceladas_parcelas"})
        if (t != "produtos_detalhe" && t != "pos") cnnBanco.Execute("delete from " + t);
      ex("update produtos_detalhe set prod_estatual = 50 where prod_codigo = 'P1'");
      ex("update produtos_detalhe set prod_estatual = 40 where prod_codigo = 'C1'");
      c.prepara(*this);
      const QStringList antes = retrato();
      VendaDocumento d = venda();
      c.monta(d);
      const ResultadoGravacao r = grava(d);
      ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
      const QString linhas = um("select count(*) from pedidos_itens"), parcelas = um("select count(*) from pedidos_parcelas");
      const QString itemVendido = um("select item_qtde, item_total, prod_cusme from pedidos_itens where item_numero = 1");

      ASSERT_EQ(cancela(pedido(status)), DesfechoCancelamento::Feito);
      EXPECT_EQ(retrato(), antes);

      // The order: its invoice, issue, delivery and title gone, under the cancelling user.
      EXPECT_EQ(um("select ped_status, ped_nf, ped_serienf, ped_emissao, rec_docto, login_id, ped_obs, dat_alteracao "
                   "from pedidos"),
                QString::number(status) + "|-|-|-|-|gerente|BALCAO ERRO|" + kCanDia.addDays(2).toString(Qt::ISODate));
      // Its lines kept without cost, list price or stock keys; instalments and fees kept.
      EXPECT_EQ(um("select count(*) from pedidos_itens"), linhas);
      EXPECT_EQ(um("select count(*) from pedidos_itens where prod_cusme <> 0 or pre_valor <> 0 or est_indice is not null "
                   "or est_docto <> 0"),
                "0");
      EXPECT_EQ(um("select count(*) from pedidos_parcelas"), parcelas);
      // The invoice as it stood, status 2, every line and instalment under its number and series.
      EXPECT_EQ(um("select nfc_numero, nfc_serie, nfc_motivo, login_id, ped_status, ped_total, ped_emissao from "
                   "nf_canceladas"),
                "4321|U|ERRO|gerente|2|" + d.total.toString() + "|" + kCanDia.toString(Qt::ISODate));
      EXPECT_EQ(um("select count(*) from nf_canceladas_itens where nfc_numero = 4321 and nfc_serie = 'U'"), linhas);
      EXPECT_EQ(um("select item_qtde, item_total, prod_cusme from nf_canceladas_itens where item_numero = 1"),
                itemVendido);
      EXPECT_EQ(um("select count(*) from nf_canceladas_parcelas where nfc_numero = 4321 and nfc_serie = 'U'"), parcelas);
    }
}

TEST_P(CancelamentoTest, WithoutInvoiceOrCopyingNoInvoiceRecordIsWritten) {
  gaveta(kCanDia, "A", "0");
  for (bool guarda : {false, true}) {
    SCOPED_TRACE(guarda);
    for (const char* t : {"pedidos", "pedidos_itens", "pedidos_parcelas", "pedidos_imp", "mov_estoque", "mov_caixa",
                          "mov_caixa_esp", "mov_caixa_cc", "mov_finan", "cheques", "receber", "receber_detalhe",
                          "receber_movto", "receber_ccusto", "pedidos_manut", "pedidos_manut_itens"})
      cnnBanco.Execute(QString("delete from ") + t);
    VendaDocumento d = venda();
    // Copying asked for an order without an invoice number; else an invoiced one not copied.
    if (guarda) d.cabecalho.removeIf([](const ColunaCabecalho& c) { return c.nome == "ped_nf"; });
    ASSERT_EQ(grava(d).desfecho, Desfecho::Gravada);
    CancelamentoVenda c = pedido(3);
    c.guardaNota = guarda;
    c.motivo.clear();
    ASSERT_EQ(cancela(c), DesfechoCancelamento::Feito);
    EXPECT_EQ(conta("nf_canceladas") + conta("nf_canceladas_itens") + conta("nf_canceladas_parcelas"), 0);
    EXPECT_EQ(um("select ped_obs from pedidos"), "BALCAO");  // a lone blank appended
    EXPECT_EQ(conta("mov_caixa"), 0);
  }
}

TEST_P(CancelamentoTest, TheStockComesBackAtTheWeightedCostOfTheSale) {
  struct Caso {
    const char* nome;
    const char* tipo;
    double estoque, custo, qtde, custoVenda;
    const char* estoqueDepois;
    const char* custoDepois;
  };
  const Caso casos[] = {
      {"2 sold at 10.00 into 8 at 12.50", "S", 8, 12.5, 2, 10, "10", "12"},
      {"3 sold into a stock of -3", "S", -3, 4, 3, 9, "0", "0"},
      {"halves go to the even cent", "S", 1, 0.01, 1, 0, "2", "0"},
      {"halves go to the even cent, upwards", "S", 1, 0.03, 1, 0, "2", "0,02"},
      {"an entry's 5 leave the stock at its cost", "E", 20, 3, 5, 7, "15", "3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"pedidos", "pedidos_itens", "mov_estoque"}) cnnBanco.Execute(QString("delete from ") + t);
    ex("update produtos_detalhe set prod_estatual = ?, prod_cusme = ? where prod_codigo = 'C1'", {c.estoque, c.custo});
    ex("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status, ped_tipo) values "
       "(1, 1, 501, 'A', 2, ?)",
       {QString::fromLatin1(c.tipo)});
    ex("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_qtde, "
       "prod_cusme, pre_valor, prod_tipo, est_indice) values (1, 1, 501, 'A', 1, 'C1', ?, ?, 9, 'P', 77)",
       {c.qtde, c.custoVenda});
    ex("insert into mov_estoque (emp_codigo, est_codigo, est_indice, prod_codigo) values (1, 1, 77, 'C1')");
    // A service line and a line recorded without stock bring nothing back.
    ex("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_qtde, "
       "prod_tipo) values (1, 1, 501, 'A', 2, 'C1', 4, 'S')");
    ex("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_qtde, "
       "prod_tipo) values (1, 1, 501, 'A', 3, 'C1', 6, 'P')");
    ASSERT_EQ(cancela(pedido(3)), DesfechoCancelamento::Feito);
    EXPECT_EQ(um("select prod_estatual, prod_cusme from produtos_detalhe where prod_codigo = 'C1'"),
              QString(c.estoqueDepois) + "|" + c.custoDepois);
    EXPECT_EQ(conta("mov_estoque"), 0);
    EXPECT_EQ(um("select prod_cusme, pre_valor, est_indice from pedidos_itens where item_numero = 1"), "0|0|-");
  }
}

TEST_P(CancelamentoTest, AnOrderNoLongerConfirmedOrGoneIsRefusedAndNothingIsWritten) {
  gaveta(kCanDia, "A", "0");
  ASSERT_EQ(grava(venda()).desfecho, Desfecho::Gravada);
  ASSERT_EQ(cancela(pedido(1)), DesfechoCancelamento::Feito);
  const QStringList antes = retrato() + testkit::RetratoTabelas(cnnBanco, {"pedidos", "pedidos_itens", "nf_canceladas"});
  EXPECT_EQ(cancela(pedido(3)), DesfechoCancelamento::NaoConfirmado);
  CancelamentoVenda outro = pedido(3);
  outro.pedido.ped_numero = 999;
  EXPECT_EQ(cancela(outro), DesfechoCancelamento::NaoEncontrado);
  EXPECT_EQ(retrato() + testkit::RetratoTabelas(cnnBanco, {"pedidos", "pedidos_itens", "nf_canceladas"}), antes);
}

VESK_DB_SUITE(CancelamentoTest);

}  // namespace
