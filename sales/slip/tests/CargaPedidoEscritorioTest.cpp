// The slip sale loading and confirming a stored order while the office changes it every 2 to
// 20 ms, the office a process of its own: every load keeps the version of the rows it shows
// (the price on the screen is the price of the state its version names), and the confirmation
// records the order only as the database holds it: a stale screen is refused, and the order
// confirmed carries the office's last price, one stock movement and one coupon.
//
// The office is a disabled test this executable runs in a child process (VESK_ESC_* name its
// database, the file it logs each committed state in and the file that stops it).

#include "sales/slip/tests/ComandaFixture.h"

#include "fiscal/CupomFiscal.h"
#include "platform/db/Connection.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/tests/Estacoes.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

namespace comandatest {
namespace {

using Comanda::ItUnitario;

const vendas::ChavePedido kPedido{1, 1, 41, QStringLiteral("A")};

// The price of the office's state `seq`: 5,00 and 7,50 in turn.
Currency precoDoEstado(qint64 seq) { return seq % 2 ? Cc("7,5") : Cc("5"); }

TEST(EscritorioTrabalhador, DISABLED_AlteraOPedido) {
  const QString conexao = qEnvironmentVariable("VESK_ESC_CONEXAO");
  if (conexao.isEmpty()) GTEST_SKIP() << "run by CargaPedidoEscritorio";
  db::Connection cn;
  cn.setIdentificacao(QStringLiteral("ESCRITORIO (rita)"));
  cn.Open(conexao);
  QFile log(qEnvironmentVariable("VESK_ESC_LOG"));
  ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Append));
  const QString para = qEnvironmentVariable("VESK_ESC_PARA");
  const QString pausa = qEnvironmentVariable("VESK_ESC_PAUSA");
  const QVariantList chave{1, 1, 41, QStringLiteral("A")};
  const QString onde = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
  for (qint64 seq = 1; seq < 1000000 && !QFile::exists(para); ++seq) {
    // Asked to pause (a cashier too slow to confirm between two changes): it says so and waits,
    // changing nothing, until the pause is lifted or it is stopped.
    if (QFile::exists(pausa)) {
      QFile ok(pausa + ".ok");
      ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
      ok.close();
      while (QFile::exists(pausa) && !QFile::exists(para)) QThread::msleep(2);
    }
    cn.BeginTrans();
    ASSERT_TRUE(vendas::TravaPedido(cn, kPedido));
    QSqlQuery q = cn.Run("select ped_status from pedidos" + onde, chave);
    ASSERT_TRUE(q.next());
    const int status = q.value(0).toInt();
    q.finish();
    if (status != vendas::kStatusPedido) {  // confirmed: the office leaves it
      cn.RollbackTrans();
      break;
    }
    const double preco = precoDoEstado(seq).toDouble();
    cn.Execute("update pedidos_itens set item_vlunit = ?, item_subtotal = ? * item_qtde, item_total = ? * item_qtde" + onde,
               QVariantList{preco, preco, preco} + chave);
    cn.Execute("update pedidos set ped_total = ? * 2, ped_obs = ?" + onde,
               QVariantList{preco, QStringLiteral("S%1").arg(seq)} + chave);
    cn.CommitTrans();
    log.write(QStringLiteral("%1\n").arg(seq).toUtf8());
    log.flush();
    QThread::msleep(2 + seq % 19);  // the office's pace
  }
}

class CargaPedidoEscritorio : public ComandaTela {
 protected:
  void SetUp() override {
    ComandaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', '2026-03-10 00:00:00', 'A')");
    exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
         "values (1, 1, 1, 0, '000000002')");
    for (auto [t, p, v] : std::initializer_list<std::tuple<int, const char*, const char*>>{
             {6, "126", "S"}, {6, "116", "9"}, {0, "17", "N"}, {0, "09", "N"}, {0, "14", "N"}, {6, "97", "N"},
             {6, "135", "N"}, {6, "9111", "N"}, {6, "88", "N"}, {6, "82", "S"}, {6, "83", "S"}, {6, "21", "1"},
             {6, "22", "5"}, {6, "101", "N"}, {6, "79", "S"}})
      parametro(t, QString::fromLatin1(p), QString::fromLatin1(v));
    CupomFiscal::DefineSubstituto([this](const QString&, qint64 ped, const QString& compl_, Currency,
                                         const xarray::XArray&, Currency total) {
      cupons << QStringLiteral("%1/%2 %3").arg(ped).arg(compl_, total.toString());
      return true;
    });
    // Order 41/A of the walk-in consumer: two boxes of P1 at 5,00.
    exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_status, ped_auxiliar, ped_difer, "
         "col_codigo, tab_codigo, cpr_num, ped_total, ped_obs) values (1, 1, 41, 'A', '999.999.999-99', 1, 0, 0, 7, 1, 1, "
         "10, 'S0')");
    exec("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_descr, "
         "item_vlunit, item_qtde, item_subtotal, item_difer, item_total, prod_tipo, col_codigo, imp_ecf) "
         "values (1, 1, 41, 'A', 1, 'P1', 'DIPIRONA 500MG', 5, 2, 10, 0, 10, 'P', 7, 'F1')");
  }
  void TearDown() override {
    if (escritorio) {
      QFile f(para);
      f.open(QIODevice::WriteOnly);
      postingtest::TerminaEstacao(*escritorio, 60000);
    }
    CupomFiscal::DefineSubstituto({});
    ComandaTela::TearDown();
  }
  void iniciaEscritorio() {
    log = root->file(QStringLiteral("escritorio.txt"));
    para = root->file(QStringLiteral("escritorio-para"));
    pausa = root->file(QStringLiteral("escritorio-pausa"));
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_ESC_CONEXAO", fresh->connectionText());
    env.insert("VESK_ESC_LOG", log);
    env.insert("VESK_ESC_PARA", para);
    env.insert("VESK_ESC_PAUSA", pausa);
    escritorio = postingtest::NovaEstacao(env, log + ".saida");
    postingtest::IniciaEstacao(*escritorio, QStringLiteral("EscritorioTrabalhador.DISABLED_AlteraOPedido"));
    ASSERT_TRUE(escritorio->waitForStarted());
  }
  // The states the office has committed, in order.
  QList<qint64> estados() const {
    QFile f(log);
    QList<qint64> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (!l.trimmed().isEmpty()) r << l.trimmed().toLongLong();
    return r;
  }
  // Waits for the office to commit one more state than `vistos`.
  void esperaOutroEstado(qsizetype vistos) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return estados().size() > vistos || escritorio->state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(escritorio->state(), QProcess::Running) << "the office stopped";
  }
  // Order 41/A loaded as the cashier types it; the state its kept version names (-1: none).
  qint64 carrega(frmvenVendasComanda* w) {
    w->tdbNumPed->setText(QStringLiteral("41"));
    w->tdbComplemento->setText(QStringLiteral("A"));
    msgs().reset();
    msgs().answerAll();
    w->CarregaOrcamentoPedido();
    msgs().answerAll(false);
    static const QRegularExpression estado(QStringLiteral("(?:^|\\x{1f})S(\\d+)(?:\\x{1f}|$)"));
    const QRegularExpressionMatch m = estado.match(w->venda.pedidoCarregado.versao);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
  }
  qint64 um(const QString& sql) {
    QSqlQuery q = cnnBanco.Run(sql);
    return q.next() ? q.value(0).toLongLong() : -1;
  }

  std::unique_ptr<QProcess> escritorio;
  QString log, para, pausa;
  QStringList cupons;
};

TEST_P(CargaPedidoEscritorio, EveryLoadKeepsTheVersionOfItsRowsAndOnlyTheStoredOrderIsConfirmed) {
  iniciaEscritorio();
  auto* w = abre();
  w->venda.Cupom_NF = "C";
  w->show();
  // Loads while the office changes the order: each shows the price of the state it keeps.
  int loads = 0, diferentes = 0;
  QSet<qint64> vistos;
  for (; loads < 300; ++loads) {
    // Back to back, the office changing the order meanwhile (now and then it is waited for, so
    // that the loads see more than one state however fast this machine is).
    if (loads % 25 == 0) esperaOutroEstado(estados().size());
    const qint64 seq = carrega(w);
    ASSERT_GE(seq, 0) << "no version kept: " << msgs().shown.value(0).text.toStdString();
    ASSERT_EQ(w->venda.Linhas(), 1);
    vistos << seq;
    if (Cc(celula(w, 1, ItUnitario).toUtf8().constData()) != precoDoEstado(seq)) ++diferentes;
  }
  EXPECT_EQ(diferentes, 0) << "of " << loads << " loads";
  EXPECT_GT(vistos.size(), 1);
  EXPECT_EQ(um("select count(*) from mov_estoque"), 0);

  // Confirmed as the cashier does: a screen the office changed since is refused with nothing
  // written, and loaded again; the one confirmed is the order as stored.
  bool confirmado = false;
  int recusas = 0;
  Currency naTela;
  for (int tentativa = 0; tentativa < 200 && !confirmado; ++tentativa) {
    // A machine slow against the office's pace may never fit a confirmation between two of its
    // changes: after ten refusals the office is paused for the next load and confirmation,
    // which must then go through.
    if (recusas == 10) {
      QFile f(pausa);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pausa + ".ok") || escritorio->state() == QProcess::NotRunning; },
                                  30000));
      ASSERT_EQ(escritorio->state(), QProcess::Running) << "the office stopped";
    }
    carrega(w);
    naTela = Cc(celula(w, 1, ItUnitario).toUtf8().constData());
    w->tdbVend->setText("7");
    w->tdbVend_Validate();
    w->venda.cliNome = "CONSUMIDOR";
    w->tdbEspecie->setText("1");
    w->tdbEspecie_Validate();
    w->tdbValEsp_GotFocus();
    w->tdbValEsp->setDinheiro(Cc("20"));
    w->tdbValEsp_KeyEnter();
    msgs().reset();
    msgs().answerAll();
    w->Incluir();
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    confirmado = um("select ped_status from pedidos where ped_numero = 41") == vendas::kStatusConfirmado;
    if (!confirmado) {
      ASSERT_FALSE(QFile::exists(pausa)) << "refused with the office paused: " << textos.join(" | ").toStdString();
      ++recusas;
      ASSERT_TRUE(textos.join('\n').contains("alterado por outra estação")) << textos.join(" | ").toStdString();
      ASSERT_TRUE(cupons.isEmpty());
      ASSERT_EQ(um("select count(*) from mov_estoque"), 0);
    }
  }
  ASSERT_TRUE(confirmado) << recusas << " refusals";
  QFile::remove(pausa);
  // The office leaves a confirmed order: its last state is the one confirmed.
  ASSERT_TRUE(postingtest::TerminaEstacao(*escritorio, 60000));
  escritorio.reset();
  const QList<qint64> feitos = estados();
  ASSERT_FALSE(feitos.isEmpty());
  EXPECT_EQ(naTela, precoDoEstado(feitos.last()));
  QSqlQuery q = cnnBanco.Run("select item_vlunit, item_qtde from pedidos_itens where ped_numero = 41");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Currency(q.value(0).toDouble()), naTela);
  EXPECT_EQ(Currency(q.value(1).toDouble()), Cc("2"));
  EXPECT_FALSE(q.next());
  q.finish();
  EXPECT_EQ(um("select count(*) from mov_estoque"), 1);
  EXPECT_EQ(um("select count(*) from mov_estoque where prod_codigo = 'P1' and sai_qtde = 2"), 1);
  EXPECT_EQ(um("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'"), 8);
  EXPECT_EQ(cupons, QStringList{QStringLiteral("41/A ") + (naTela * Cc("2")).toString()});
}

VESK_DB_SUITE(CargaPedidoEscritorio);

}  // namespace
}  // namespace comandatest
