// The order window and another station on one database, that station a process of its own:
// the window shows and saves only what the database held when it showed the order. An order
// the other station confirmed after the clerk's search shows confirmed and is not saved back;
// one it changed after the order was shown is refused, and the clerk sees it as stored.
//
// The other station is a disabled test this executable runs in a child process (VESK_OUTRA_*
// name its database, the order, the status and the note it writes under the order's lock).

#include "sales/orders/tests/PedidosTelaFixture.h"

#include "platform/db/Connection.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/tests/Estacoes.h"

#include <QFile>
#include <QSqlQuery>

namespace {

using pedidostelatest::PedidosTela;

TEST(PedidoOutraEstacaoTrabalhador, DISABLED_GravaOPedido) {
  const QString conexao = qEnvironmentVariable("VESK_OUTRA_CONEXAO");
  if (conexao.isEmpty()) GTEST_SKIP() << "run by PedidoOutraEstacao";
  db::Connection cn;
  cn.setIdentificacao(QStringLiteral("CAIXA-1 (ana)"));
  cn.Open(conexao);
  const qint64 numero = qEnvironmentVariable("VESK_OUTRA_NUMERO").toLongLong();
  QSqlQuery q = cn.Run("select ped_compl from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_numero = ?", {numero});
  ASSERT_TRUE(q.next());
  const vendas::ChavePedido k{1, 1, numero, q.value(0).toString()};
  q.finish();
  cn.BeginTrans();
  ASSERT_TRUE(vendas::TravaPedido(cn, k));
  cn.Execute("update pedidos set ped_status = ?, ped_obs = ? where emp_codigo = 1 and est_codigo = 1 and ped_numero = ?",
             {qEnvironmentVariable("VESK_OUTRA_STATUS").toInt(), qEnvironmentVariable("VESK_OUTRA_NOTA"), k.ped_numero});
  cn.CommitTrans();
}

class PedidoOutraEstacao : public PedidosTela {
 protected:
  // The other station writes the order's status and note, and ends.
  void outraEstacaoGrava(int numero, int status, const QString& nota) {
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_OUTRA_CONEXAO", fresh->connectionText());
    env.insert("VESK_OUTRA_NUMERO", QString::number(numero));
    env.insert("VESK_OUTRA_STATUS", QString::number(status));
    env.insert("VESK_OUTRA_NOTA", nota);
    const QString registro = root->file(QStringLiteral("outra-estacao.log"));
    auto p = postingtest::NovaEstacao(env, registro);
    postingtest::IniciaEstacao(*p, QStringLiteral("PedidoOutraEstacaoTrabalhador.DISABLED_GravaOPedido"));
    QFile r(registro);
    ASSERT_TRUE(postingtest::TerminaEstacao(*p, 60000)) << (r.open(QIODevice::ReadOnly) ? r.readAll().toStdString() : "");
  }
  // Quote 41 stored by the window and found by its number.
  frmvenPedidos* orcamentoProcurado() {
    // Natures that bill nothing: no plan is asked of the quote.
    cnnBanco.Execute("update nat_operacao set no_fatura = 0");
    msgs().reset();
    auto* w = abrePedidos();
    digitaOrcamento(w, 41);
    w->tdbObs->setText(QStringLiteral("ENTREGAR À TARDE"));
    w->tabDados->setCurrentIndex(2);  // a quote has no condition plan
    w->Incluir();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(um("select ped_status from pedidos where ped_numero = 41"), "0");
    w->tdbNumPed->setTexto("41");
    w->Procurar();
    EXPECT_EQ(w->xaItensPedido.UpperBound(1), 2);
    return w;
  }
};

TEST_P(PedidoOutraEstacao, AnOrderConfirmedAfterTheSearchShowsConfirmedAndIsNotSavedBack) {
  auto* w = orcamentoProcurado();
  // The counter confirms it while the clerk still has the search's rows.
  outraEstacaoGrava(41, vendas::kStatusConfirmado, QStringLiteral("CONFIRMADO NO CAIXA 1"));
  const QStringList confirmado = tabelas();
  w->Display();  // the clerk moves back to it
  EXPECT_TRUE(w->optStatus[2]->isChecked());
  EXPECT_EQ(w->tdbObs->text(), QStringLiteral("CONFIRMADO NO CAIXA 1"));
  msgs().reset();
  msgs().answerAll();
  w->Atualiza();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown[0].text, QStringLiteral("Esse pedido já foi confirmado e não pode ser alterado!"));
  EXPECT_EQ(tabelas(), confirmado);
  EXPECT_EQ(um("select ped_status, ped_obs from pedidos where ped_numero = 41"), "2|CONFIRMADO NO CAIXA 1");
}

TEST_P(PedidoOutraEstacao, AnOrderChangedAfterItWasShownIsRefusedAndShownAsStored) {
  struct Caso {
    const char* nome;
    int status;
    const char* nota;
    const char* mensagem;  // of the save, or of the cancellation
    bool cancela;
  };
  const Caso casos[] = {
      {"note changed, save", vendas::kStatusOrcamento, "LIGAR ANTES", "O pedido foi alterado por outra estação desde que foi exibido.",
       false},
      {"confirmed, save", vendas::kStatusConfirmado, "CONFIRMADO NO CAIXA 1",
       "O pedido foi alterado por outra estação desde que foi exibido.", false},
      {"confirmed, cancel", vendas::kStatusConfirmado, "CONFIRMADO NO CAIXA 1",
       "O pedido foi alterado por outra estação desde que foi exibido.", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from pedidos");
    cnnBanco.Execute("delete from pedidos_itens");
    cnnBanco.Execute("delete from pedidos_parcelas");
    auto* w = orcamentoProcurado();
    ASSERT_TRUE(w->optStatus[0]->isChecked());
    // The clerk adds to the note while the other station writes the order.
    outraEstacaoGrava(41, c.status, QString::fromUtf8(c.nota));
    const QStringList gravado = tabelas();
    w->tdbObs->setText(QStringLiteral("ENTREGAR À TARDE, PORTÃO AZUL"));
    msgs().reset();
    msgs().answerAll();
    if (c.cancela) w->Excluir();
    else w->Atualiza();
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    EXPECT_TRUE(textos.join('\n').contains(QString::fromUtf8(c.mensagem))) << textos.join('\n').toStdString();
    EXPECT_EQ(tabelas(), gravado);
    // The order as stored is on the screen again.
    EXPECT_EQ(w->tdbObs->text(), QString::fromUtf8(c.nota));
    EXPECT_TRUE(w->optStatus[c.status]->isChecked());
    EXPECT_EQ(w->xaItensPedido.UpperBound(1), 2);
  }
}

VESK_DB_SUITE(PedidoOutraEstacao);

}  // namespace
