// The run over the marked orders: one transaction per order, a failure ending the run with its
// order rolled back (before the card step) or committed (in it), skipped sellers without an
// open drawer, the card step's outcomes worded, the receipt inside the order's transaction;
// and the list's filters.

#include "sales/cancelamento/CorridaCancelamento.h"
#include "sales/cancelamento/tests/CancelamentoFixture.h"

#include "db/lib/Amostra.h"
#include "sales/deliveries/EstadoEntrega.h"
#include "sales/deliveries/PagamentoEntrega.h"
#include "tests/support/kit/AutorizadorRoteirizado.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"
#include "tests/support/kit/SimuladorAutorizador.h"

#include "authorisers/comunix/Comunix.h"
#include "authorisers/troca/Troca.h"
#include "common/Sessao.h"

#include <QDir>
#include <QFile>

#include <QSqlRecord>
#include <functional>

namespace {

using cancelamento::ExecutaCorrida;
using cancelamento::FimCorrida;
using cancelamento::OpcoesCorrida;
using cancelamento::PedidoMarcado;

const QString kFalhaCorrida = QStringLiteral("Não foi possível realizar a reativação!\r");
const QString kSucessoCorrida = QStringLiteral("Pedidos reativados com sucesso!");

class CorridaCancelamentoTest : public cancelamentotest::CancelamentoFixture {
 protected:
  QList<PedidoMarcado> tres() {
    return {{501, "a", "supervisor"}, {502, "A", "caixa2"}, {503, "A", "caixa3"}};
  }
  void tresVendas() {
    for (auto [n, l] : {std::pair{501, "supervisor"}, {502, "caixa2"}, {503, "caixa3"}}) {
      gaveta(l, ui::clock().today());
      venda(n, l);
    }
  }
  testkit::AutorizadorRoteirizado aut;
  OpcoesCorrida opcoes(bool cancela = false) {
    OpcoesCorrida o;
    o.cancela = cancela;
    o.autorizador = &aut;
    return o;
  }
};

TEST_P(CorridaCancelamentoTest, AStockFailureInTheSecondOfThreeOrdersKeepsTheFirstAndTouchesNoOther) {
  tresVendas();
  falhaEstoque(502);
  msgs().answer(ui::OK);
  EXPECT_EQ(ExecutaCorrida(tres(), opcoes()), FimCorrida::Falhou);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(kFalhaCorrida)) << msgs().shown[0].text.toStdString();
  EXPECT_TRUE(msgs().shown[0].text.contains("falha de teste"));
  EXPECT_EQ(msgs().shown[0].style, ui::Critical);
  EXPECT_EQ(msgs().shown[0].title, "Erro");
  EXPECT_EQ(status(501), 1);
  for (qint64 n : {502, 503}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(status(n), 2);
    EXPECT_EQ(linhas("mov_caixa", "movto_seq is not null and login_id = ?", {n == 502 ? "caixa2" : "caixa3"}), 1);
    EXPECT_EQ(linhas("pedidos_manut", "ped_numero = ?", {n}), 1);
  }
  EXPECT_EQ(linhas("nf_canceladas", "1 = 1"), 1);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

// Past midnight: a seller whose drawer of the day is not open is skipped, one with only an
// older drawer open is told which and what to do; the others' orders are stamped with the new
// day, whatever older drawer of theirs is still open.
TEST_P(CorridaCancelamentoTest, ASellerWithoutTheDaysDrawerIsSkippedAndTheOthersUseTheNewDaysDrawer) {
  parametro(0, "13", "S");
  tresVendas();
  gaveta("caixa4", ui::clock().today());
  venda(504, "caixa4");
  QList<PedidoMarcado> pedidos = tres();
  pedidos << PedidoMarcado{504, "A", "caixa4"};
  cnnBanco.Execute("update caixas_status set cx_status = 'F' where login_id = 'caixa2'");
  const QDate hoje = ui::clock().today().addDays(1);
  static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(hoje, QTime(0, 5)));
  gaveta("supervisor", hoje, "A");
  gaveta("caixa3", hoje, "A");
  msgs().answerAll();
  EXPECT_EQ(ExecutaCorrida(pedidos, opcoes(true)), FimCorrida::Concluida);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[0].text, "O pedido Nº. 502  não pode ser cancelado pois o caixa do(a) caixa2 não esta aberto!");
  EXPECT_EQ(msgs().shown[0].style, 38);
  EXPECT_EQ(msgs().shown[0].title, "Cancelamento de pedidos");
  EXPECT_EQ(msgs().shown[1].text,
            "O pedido Nº. 504  não pode ser cancelado pois o caixa do(a) caixa4 não esta aberto!\n\nO caixa de 15/01/2026 "
            "do usuário caixa4 continua aberto. O cancelamento é de 16/01/2026 e o caixa desse dia não está aberto: feche "
            "o caixa de 15/01/2026, abra o caixa de 16/01/2026 e cancele o pedido de novo.");
  EXPECT_EQ(msgs().shown[2].text, kSucessoCorrida);
  EXPECT_EQ(status(501), 3);
  EXPECT_EQ(status(502), 2);
  EXPECT_EQ(status(503), 3);
  EXPECT_EQ(status(504), 2);
  QSqlQuery q = cnnBanco.Run("select dat_alteracao, login_id from pedidos where ped_numero = 503");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(cnnBanco.fromDb(q.value(0), false).toDate(), hoje);
  EXPECT_EQ(q.value(1).toString(), "gerente");
}

TEST_P(CorridaCancelamentoTest, TheCardStepIsWordedByItsOutcomeAndNoAnswerCommitsItsOrderAndEndsTheRun) {
  tresVendas();
  cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_conexao) values (1, 1, 1, 'http://c/s')");
  cnnBanco.Execute("update pedidos set pos_numero = 99, ped_cartao = '6012345678', ped_autorizacao = '4321' "
                   "where ped_numero = 501");
  cnnBanco.Execute("update pedidos set pos_numero = 1, ped_cartao = '6012345678', ped_autorizacao = '1234567890' "
                   "where ped_numero in (502, 503)");
  comunix::ResultadoCancela feito;
  feito.estado = comunix::Cancelamento::Feito;
  feito.autorizacao = "0000004711";
  aut.respondeCancela(feito);
  aut.responde("cancelaautor", QString("codigo=7;mensagem=Autorização já faturada"));
  // The third order's call gets no answer.
  int recibos = 0;
  OpcoesCorrida o = opcoes();
  o.comprovante = [&](const PedidoMarcado& p) {
    ++recibos;
    EXPECT_GT(cnnBanco.transactionLevel(), 0) << p.ped_numero;  // printed before the commit
    EXPECT_EQ(status(p.ped_numero), 1);                           // reading the order as reversed
  };
  for (int i = 0; i < 3; ++i) msgs().answer(ui::OK);
  // Each outcome is told once its order is committed: nobody waits while it is read.
  QList<int> transacoes;
  msgs().onShow([&](const testkit::ShownMessage&) { transacoes << cnnBanco.transactionLevel(); });
  EXPECT_EQ(ExecutaCorrida(tres(), o), FimCorrida::Falhou);
  msgs().onShow(nullptr);
  EXPECT_EQ(transacoes, QList<int>({0, 0, 0}));
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[0].text,
            "Cancelamento da venda feita pelo convênio (COMUNIX) realizada com sucesso!\n\r\n\r"
            "Número da autorização do cancelamento ==> 0000004711");
  EXPECT_EQ(msgs().shown[0].title, "Cancelamento");
  EXPECT_EQ(msgs().shown[1].text, QString::fromUtf8(
            "Autorização já faturada\rATENÇÃO !!! Autorização gerada porém não foi possível o cancelamento da mesma."));
  EXPECT_EQ(msgs().shown[1].style, ui::Critical);
  EXPECT_EQ(msgs().shown[1].title, "Gera Autorização");
  EXPECT_EQ(msgs().shown[2].text, kFalhaCorrida + "sem resposta roteirizada");
  EXPECT_EQ(recibos, 2);  // the third order's failure ends the run before its receipt
  for (qint64 n : {501, 502, 503}) EXPECT_EQ(status(n), 1) << n;  // all three committed
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  ASSERT_EQ(aut.metodo("Cancela").size(), 1);
  EXPECT_EQ(aut.metodo("Cancela")[0].argumentos, QStringList({"6012345678", "4321", "20"}));
}

// Against the COMUNIX client: an inactive client and a numbering failure are told and the run
// goes on to each order's receipt and commit; the request and the reply carry the station's
// name only, and both stay where the client left them.
TEST_P(CorridaCancelamentoTest, ComunixInactiveOrUnnumberedIsToldAndTheRunGoesOn) {
  tresVendas();
  cnnBanco.Execute("update pedidos set pos_numero = 99, ped_cartao = '6012345678', ped_autorizacao = '4321' "
                   "where ped_numero in (501, 502, 503)");
  auto relogio = std::make_shared<testkit::RelogioPasso>(QDateTime(ui::clock().today(), QTime(10, 0)), 2);
  const auto antigo = ui::setClock(relogio);
  testkit::SimuladorAutorizador sim("comunix");
  ASSERT_TRUE(sim.iniciado());
  strEstacao = "CAIXA7";
  comunix::estado().cfg = {sim.pedidos(), "LJ01", "CX2", sim.respostas(), 0};
  sim.config(QJsonObject{{"loja", "LJ01"}, {"caixa", "CX2"}});
  auto cancelamento = [](const char* status) {
    QString r(160, ' ');
    r.replace(0, 4, "0603").replace(37, 10, "0000009999").replace(153, 2, status);
    return QStringList{r};
  };
  sim.responde("9002", {}, "nunca");  // the first order finds the client down
  sim.responde("0602", cancelamento("01"));
  int recibos = 0;
  OpcoesCorrida o = opcoes();
  convenio::DefineAutorizador(nullptr);  // the real authoriser, not the fixture's scripted one
  o.autorizador = &convenio::Autorizador();
  o.comprovante = [&](const PedidoMarcado& p) {
    ++recibos;
    if (p.ped_numero == 501) {
      sim.responde("9002", {"910201ATIVO"});
      // the next cancellation's number cannot be taken
      QFile f(troca::ArquivoSequencia("CANCELAMENTO"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("32767\r\n");
    }
    if (p.ped_numero == 502) sim.responde("0602", cancelamento("00"));
  };
  for (int i = 0; i < 5; ++i) msgs().answer(ui::OK);
  // Each notice of the card step is read with the order's transaction ended, in the order it came.
  QList<int> transacoes;
  msgs().onShow([&](const testkit::ShownMessage&) { transacoes << cnnBanco.transactionLevel(); });
  EXPECT_EQ(ExecutaCorrida(tres(), o), FimCorrida::Concluida);
  msgs().onShow(nullptr);
  ui::setClock(antigo);
  EXPECT_EQ(transacoes, QList<int>(5, 0));
  QStringList textos;
  for (const auto& m : msgs().shown) textos << m.text;
  EXPECT_EQ(textos, QStringList({"Não foi possível fazer a comunicação com a Comunix, favor avisar ao suporte!",
                                 "Erro ao gerar o arquivo " + troca::ArquivoSequencia("CANCELAMENTO"),
                                 "Cancelamento da venda feita pelo convênio (COMUNIX) realizada com sucesso!\n\r\n\r"
                                 "Número da autorização do cancelamento ==> 0000009999",
                                 "Não foi possível realizar o cancelamento no Comunix", kSucessoCorrida}));
  EXPECT_EQ(recibos, 3);
  for (qint64 n : {501, 502, 503}) EXPECT_EQ(status(n), 1) << n;
  QStringList pedidos;
  for (const auto& p : sim.pedidosRecebidos())
    if (p.linhas.value(0).startsWith("0602")) pedidos << p.arquivo;
  EXPECT_EQ(pedidos, QStringList({"CANCELAMENTOCAIXA7.PED", "CANCELAMENTOCAIXA7.PED"}));
  EXPECT_TRUE(QFile::exists(QDir(sim.respostas()).filePath("CANCELAMENTOCAIXA7.RET")));  // the reply kept
  comunix::estado() = {};
}

TEST_P(CorridaCancelamentoTest, AnOrderAnotherStationCancelledMeanwhileEndsTheRunUntouched) {
  tresVendas();
  cnnBanco.Execute("update pedidos set ped_status = 3 where ped_numero = 501");
  msgs().answer(ui::OK);
  EXPECT_EQ(ExecutaCorrida(tres(), opcoes()), FimCorrida::Falhou);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, kFalhaCorrida + "O pedido Nº. 501 não está mais confirmado.");
  EXPECT_EQ(status(502), 2);
  EXPECT_EQ(linhas("mov_caixa", "login_id = 'supervisor'"), 1);
}

// The cancellation and the delivery desk know each other: a pending delivery is cancelled with
// its sale, with a history row of the reason; a delivery on its way refuses the cancellation;
// and the desk's finish of a delivery whose sale was cancelled is refused in words, writing
// nothing (never the engine's "NOT NULL constraint failed").
TEST_P(CorridaCancelamentoTest, ASalesPendingDeliveryIsCancelledWithItAndOneOnItsWayRefusesTheCancellation) {
  tresVendas();
  cnnBanco.BeginTrans();
  for (qint64 n : {501, 502, 503})
    entregas::CriaEntrega(cnnBanco, {1, 1, n, "A"}, {"RUA SÃO JOÃO, 10", "CENTRO", "CAMPINAS", "SP", "3333-4444", ""}, {},
                          ui::clock().today(), QTime(10, 0), "supervisor");
  ASSERT_TRUE(entregas::Move(cnnBanco, {1, 1, 502, "A"}, entregas::Operacao::Inicio, "supervisor", {}, {7, 1, "0"}));
  cnnBanco.CommitTrans();
  const auto entrega = [&](qint64 n) {
    QSqlQuery q = cnnBanco.Run("select ent_status from entregas where ped_numero = ?", {n});
    return q.next() ? q.value(0).toInt() : -1;
  };
  const auto historico = [&](qint64 n) {
    QSqlQuery q = cnnBanco.Run("select ent_st_status, ent_st_observacao from entregas_status where ped_numero = ? "
                               "order by ent_st_sequencia",
                               {n});
    QStringList l;
    while (q.next()) l << q.value(0).toString() + '|' + q.value(1).toString();
    return l;
  };
  OpcoesCorrida o = opcoes(true);
  o.motivo = "cliente desistiu";
  msgs().answerAll();
  EXPECT_EQ(ExecutaCorrida({{501, "A", "supervisor"}}, o), FimCorrida::Concluida);
  EXPECT_EQ(status(501), 3);
  EXPECT_EQ(entrega(501), entregas::Cancelada);
  EXPECT_EQ(historico(501), (QStringList{"0|", "9|VENDA CANCELADA: CLIENTE DESISTIU"}));

  msgs().reset();
  msgs().answerAll();
  EXPECT_EQ(ExecutaCorrida({{502, "A", "caixa2"}}, o), FimCorrida::Falhou);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, kFalhaCorrida + "O pedido Nº. 502 tem uma entrega em trânsito: retorne a entrega no "
                                                  "Controle de Entregas antes de cancelar o pedido.");
  EXPECT_EQ(status(502), 2);
  EXPECT_EQ(entrega(502), entregas::EmTransito);
  EXPECT_EQ(linhas("mov_caixa", "login_id = 'caixa2'"), 1);

  // A sale cancelled behind the desk's back (an older cancellation): its finish is refused.
  cnnBanco.Execute("update pedidos set ped_status = 3, rec_docto = null where ped_numero = 503");
  entregas::BaixaEntrega b;
  b.chave = {1, 1, 503, "A"};
  b.login = "supervisor";
  b.parcelas.push_back({1, ui::clock().today(), vb::Currency(10), QStringLiteral("000000002"), QStringLiteral("000000004")});
  b.valorReceber = vb::Currency(10);
  const int movimentos = linhas("mov_caixa", "1 = 1");
  cnnBanco.BeginTrans();
  try {
    entregas::GravaPagamentoEntrega(cnnBanco, b);
    ADD_FAILURE() << "the finish of a cancelled sale was posted";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.description(), "A venda do pedido Nº. 503 foi cancelada: a entrega não pode ser finalizada. Cancele a "
                               "entrega no Controle de Entregas.");
  }
  cnnBanco.RollbackTrans();
  EXPECT_EQ(linhas("mov_caixa", "1 = 1"), movimentos);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(CorridaCancelamentoTest, TheListShowsTheConfirmedOrdersTheFiltersLetThrough) {
  const QDate hoje = ui::clock().today();
  // The seller's drawers of both days, where the sales' cash went.
  gaveta("supervisor", hoje.addDays(-1), "F");
  gaveta("supervisor", hoje);
  venda(501);
  venda(502, "supervisor", hoje.addDays(-1));
  venda(503);
  cnnBanco.Execute("update pedidos set ped_status = 1 where ped_numero = 503");
  cnnBanco.Execute("update clifor set cf_cidadeent = 'Curitiba', cf_ufent = 'PR', cf_cepent = 80010");
  cnnBanco.Execute("update pedidos set ped_serienf = 'D1' where ped_numero = 502");
  cnnBanco.Execute("insert into rotas_detalhe (emp_codigo, rot_codigo, rot_cepini, rot_cepfim) values (1, 4, 80000, 80999)");
  auto lista = [this](const cancelamento::FiltroPedidos& f) {
    const cancelamento::ConsultaPedidos c = cancelamento::SqlListaPedidos(f);
    QSqlQuery q = cnnBanco.Run(c.sql, c.valores);
    QList<qint64> r;
    while (q.next()) r << q.value(13).toLongLong();
    EXPECT_EQ(q.record().count(), 19);  // the 18 of the window and the number shown
    return r;
  };
  struct Caso {
    const char* nome;
    std::function<void(cancelamento::FiltroPedidos&)> filtra;
    QList<qint64> pedidos;
  };
  const Caso casos[] = {
      {"no filter: status 2 only", [](auto&) {}, {501, 502}},
      {"issue day", [&](auto& f) { f.emissao = hoje; }, {501}},
      {"invoice range", [](auto& f) { f.nfInicial = 1502; f.nfFinal = 1600; }, {502}},
      {"a range bound of 0 sets none", [](auto& f) { f.nfInicial = 0; f.nfFinal = 1; }, {501, 502}},
      {"series in capitals", [](auto& f) { f.serie = "d1"; }, {502}},
      {"city prefix and state", [](auto& f) { f.cidade = "curi"; f.uf = "PR"; }, {501, 502}},
      {"another state", [](auto& f) { f.uf = "SP"; }, {}},
      {"a route holding the postal code", [](auto& f) { f.rota = 4; }, {501, 502}},
      {"a route without it", [](auto& f) { f.rota = 5; }, {}},
      {"a hostile city is only a value", [](auto& f) { f.cidade = "x' or '1'='1"; }, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cancelamento::FiltroPedidos f;
    c.filtra(f);
    EXPECT_EQ(lista(f), c.pedidos);
  }
}

VESK_DB_SUITE(CorridaCancelamentoTest);

// The sample database's invoiced sale, cancelled as a clerk would from the window.
class AmostraCancelamentoTest : public testkit::SessionTest {};

TEST_P(AmostraCancelamentoTest, TheSampleSaleIsCancelledWithItsStockAndCashBack) {
  // The sample is installed today: its sale and its open drawer are of the same day.
  static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime::currentDateTime());
  Amostra::CarregaAmostra(cnnBanco);
  Amostra::MesclaParametros(root->parent());
  cnnBanco.Execute("update parametros set par_descricao = 'S' where par_tabela = 0 and par_posicao = '11'");
  intEmpresa = 1;
  intEstab = 1;
  strUsuario = "supervisor";
  auto um = [](const char* sql) {
    QSqlQuery q = cnnBanco.Run(QString::fromLatin1(sql));
    return q.next() ? cnnBanco.fromDb(q.value(0), q.isNull(0)).toString() : QString("(nenhuma)");
  };
  const double estoque = um("select prod_estatual from produtos_detalhe where emp_codigo = 1 and est_codigo = 1 "
                            "and prod_codigo = '1001'").toDouble();
  cancelamento::FiltroPedidos f;
  f.emissao = ui::clock().today();
  const cancelamento::ConsultaPedidos c = cancelamento::SqlListaPedidos(f);
  QSqlQuery q = cnnBanco.Run(c.sql, c.valores);
  QList<PedidoMarcado> pedidos;
  while (q.next())
    if (q.value(13).toLongLong() == 9101)
      pedidos << PedidoMarcado{q.value(13).toLongLong(), q.value(14).toString(), q.value(17).toString()};
  q.finish();
  ASSERT_EQ(pedidos.size(), 1);  // listed among today's confirmed orders
  msgs().answer(ui::OK);
  testkit::AutorizadorRoteirizado aut;
  OpcoesCorrida o;
  o.cancela = true;
  o.autorizador = &aut;
  EXPECT_EQ(ExecutaCorrida(pedidos, o), FimCorrida::Concluida);
  EXPECT_EQ(msgs().shown.value(0).text, kSucessoCorrida);
  EXPECT_EQ(um("select ped_status from pedidos where ped_numero = 9101"), "3");
  EXPECT_EQ(um("select prod_estatual from produtos_detalhe where emp_codigo = 1 and est_codigo = 1 "
               "and prod_codigo = '1001'").toDouble(),
            estoque + 2);
  EXPECT_EQ(um("select count(*) from mov_caixa where movto_seq is not null"), "0");
  EXPECT_EQ(um("select count(*) from mov_finan where login_id = 'supervisor'"), "0");
  EXPECT_EQ(um("select count(*) from nf_canceladas where nfc_numero = 9101"), "1");
}

VESK_DB_SUITE(AmostraCancelamentoTest);

}  // namespace
