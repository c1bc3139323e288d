// The window's Setrecord: what the screen holds (typed line, customer, totals, remark,
// condition) reaches the recording, and the outcome flags are the window's state.

#include "sales/slip/tests/ComandaFixture.h"

#include "common/Sessao.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"

#include <QPlainTextEdit>
#include <QSqlQuery>

namespace comandatest {
namespace {

class ComandaSetrecord : public ComandaTela {};

TEST_P(ComandaSetrecord, GravaOQueATelaMostra) {
  parametro(6, "82", "S");
  parametro(6, "83", "S");
  parametro(6, "88", "N");
  auto* w = abre();
  w->show();
  digita(w, "P1");
  ASSERT_EQ(w->venda.Linhas(), 1);
  w->tdbObs->setPlainText("entregar cedo");
  w->tdbDataPed->setData(QDate(2026, 3, 10));
  w->venda.wPedido = 900;
  w->venda.wPedCompl = "x";
  w->venda.blnGravacaoPendente = true;
  const vb::Currency total = w->tdbTotal->valorOuZero();
  cnnBanco.BeginTrans();
  w->Setrecord(false, false, false);
  ASSERT_FALSE(w->venda.blnGravacaoPendente) << vb::Err().Description.toStdString();
  EXPECT_FALSE(w->venda.blnErroGravacao);
  cnnBanco.CommitTrans();
  QSqlQuery q = cnnBanco.Run("select cf_docto, ped_total, ped_obs, ped_status, ped_compl from pedidos where ped_numero = 900");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "999.999.999-99");
  EXPECT_EQ(vb::Currency::parse(q.value(1).toString()), total);
  EXPECT_EQ(q.value(2).toString(), "entregar cedo");
  EXPECT_EQ(q.value(3).toInt(), 2);
  EXPECT_EQ(q.value(4).toString(), "X");
  QSqlQuery i = cnnBanco.Run("select item_numero, prod_codigo from pedidos_itens where ped_numero = 900");
  ASSERT_TRUE(i.next());
  EXPECT_EQ(i.value(0).toInt(), 1);
  EXPECT_EQ(i.value(1).toString(), "P1");
}

VESK_DB_SUITE(ComandaSetrecord);

}  // namespace
}  // namespace comandatest
