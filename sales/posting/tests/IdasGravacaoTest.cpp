// A sale recorded, altered and cancelled takes as many round trips to PostgreSQL whatever its
// lines: counted by the delaying proxy at 20 and at 200 lines (tests/support/rede/IdasEscala.h).

#include "sales/posting/EstornoVenda.h"
#include "sales/posting/TransacaoVenda.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "sales/posting/tests/VendaComTroca.h"
#include "tests/support/rede/IdasEscala.h"

namespace {

using namespace vendas;
using postingtest::Dinheiro;

const QDate kDia = postingtest::kDiaTroca;

class IdasGravacaoTest : public postingtest::TrocaTest {
 protected:
  void SetUp() override {
    TrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
    strUsuario = QStringLiteral("supervisor");
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values "
                     "(1, 'supervisor', ?, 'A', 0)",
                     {kDia});
  }

  // Products Q001... up to n, each with its store's row and stock.
  void produtos(int n) {
    for (; feitos_ < n; ++feitos_) {
      const QString codigo = QStringLiteral("Q%1").arg(feitos_ + 1, 3, 10, QLatin1Char('0'));
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values (?, ?, 'P', 'un')",
                       {codigo, QStringLiteral("PRODUTO Nº %1").arg(feitos_ + 1)});
      cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo,"
                       " prod_estatual, prod_cusme) values (1, 1, ?, 'A', 2, 1000, 1)",
                       {codigo});
    }
  }

  // A cash sale of n lines, one of each product, under order `numero`.
  VendaDocumento venda(int n, qint64 numero) {
    produtos(n);
    VendaDocumento d;
    d.chave = {1, 1, numero, QStringLiteral("A")};
    d.dataVenda = kDia;
    d.login = QStringLiteral("supervisor");
    d.cf_docto = kConsumidor;
    d.tab_codigo = 1;
    d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", kDia, Escrita::SoSeNulo}, {"login_id", "supervisor"}};
    for (int i = 1; i <= n; ++i) {
      LinhaProduto p;
      p.prod_codigo = QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'));
      p.item_descr = QStringLiteral("PRODUTO Nº %1").arg(i);
      p.item_unidade = QStringLiteral("un");
      p.item_vlunit = p.item_subtotal = p.item_total = Dinheiro("2.5");
      p.item_qtde = Dinheiro("1");
      d.produtos << p;
    }
    d.total = Dinheiro("2.5") * vb::Currency(n);
    d.pagamento.valorRecebido = d.total;
    d.pagamento.odc_num = 1;
    d.pagamento.parcelas << Parcela{1, kDia, d.total, kParcelaCaixa};
    d.pagamento.especies << Especie{1, QStringLiteral("DINHEIRO"), d.total};
    return d;
  }

  void grava(VendaDocumento d, const GanchosVenda& ganchos = {}) {
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), ganchos);
    t.mostraMensagem(false);
    const ResultadoGravacao r = t.executa(d);
    ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
  }

  qint64 numero_ = 700;
  int feitos_ = 0;
};

TEST_P(IdasGravacaoTest, ASaleRecordedAlteredOrCancelledTakesTheSameRoundTripsWhateverItsLines) {
  testkit::ConfereEscala(
      "venda gravada no balcão", cnnBanco, [](int) {}, [&](int n) { grava(venda(n, ++numero_)); });

  // The stored sale altered to the same document, as the counter's F3 does it.
  GanchosVenda alteracao;
  alteracao.numeroPedido = [](db::Connection& cn, VendaDocumento& d, QString& texto) {
    const RecusaAlteracao recusa = ReabreVenda(cn, d).recusa;
    texto = QStringLiteral("alteração recusada (%1)").arg(int(recusa));
    return recusa == RecusaAlteracao::Nenhuma;
  };
  testkit::ConfereEscala(
      "venda alterada", cnnBanco, [&](int n) { grava(venda(n, ++numero_)); },
      [&](int n) { grava(venda(n, numero_), alteracao); });

  testkit::ConfereEscala(
      "venda cancelada", cnnBanco, [&](int n) { grava(venda(n, ++numero_)); },
      [&](int) {
        CancelamentoVenda c;
        c.pedido = {1, 1, numero_, QStringLiteral("A")};
        c.motivo = QStringLiteral("DESISTÊNCIA");
        c.login = QStringLiteral("supervisor");
        c.dataAlteracao = kDia;
        cnnBanco.BeginTrans();
        try {
          EXPECT_EQ(CancelaVenda(cnnBanco, c), DesfechoCancelamento::Feito);
          cnnBanco.CommitTrans();
        } catch (...) {
          cnnBanco.RollbackTrans();
          throw;
        }
      });
}

VESK_DB_SUITE(IdasGravacaoTest);

}  // namespace
