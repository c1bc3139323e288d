// The cancellation window: the choice of 6/"09", the list of today's confirmed orders on
// activation (also when opened inside the main window), the refusal with nothing marked, the marked orders cancelled or reopened and
// the list rebuilt, the name box.

#include "sales/cancelamento/frmvenCancelaNF.h"
#include "sales/cancelamento/tests/CancelamentoFixture.h"

#include "common/shell/Formularios.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/kit/AutorizadorRoteirizado.h"
#include "tests/support/main/PlanoConsulta.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/SimuladorAutorizador.h"

#include "authorisers/AutorizadorConvenio.h"
#include "authorisers/comunix/Comunix.h"
#include "common/Sessao.h"

#include <optional>
#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

class frmvenCancelaNFTest : public cancelamentotest::CancelamentoFixture {
 protected:
  void SetUp() override {
    CancelamentoFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    menu.emplace();
  }
  void TearDown() override {
    menu.reset();
    CancelamentoFixture::TearDown();
  }
  std::optional<shelltest::MenuDeTeste> menu;
  std::unique_ptr<frmvenCancelaNF> abre(const char* p09) {
    parametro(6, "09", p09);
    auto w = std::make_unique<frmvenCancelaNF>();
    w->autorizador = &aut;
    w->Form_Activate();
    return w;
  }
  testkit::AutorizadorRoteirizado aut;
};

TEST_P(frmvenCancelaNFTest, ParameterNineDecidesBetweenCancellingAndReopeningTheMarkedOrders) {
  const QDate hoje = ui::clock().today();
  gaveta("supervisor", hoje);
  gaveta("supervisor", hoje.addDays(-1));
  venda(501);
  venda(502);
  venda(503, "supervisor", hoje.addDays(-1));  // not today's: out of the list
  struct Caso {
    const char* p09;
    bool marcaCaixa;
    int status;
  };
  for (const Caso& c : {Caso{"S", false, 3}, Caso{"N", false, 1}, Caso{"N", true, 3}}) {
    SCOPED_TRACE(std::string(c.p09) + (c.marcaCaixa ? " + chkExcluir" : ""));
    cnnBanco.Execute("update pedidos set ped_status = 2, ped_nf = ped_numero + 1000, ped_emissao = ? "
                     "where ped_numero <> 503",
                     {QDateTime(hoje, QTime(0, 0))});
    auto w = abre(c.p09);
    EXPECT_EQ(w->chkExcluir->isChecked(), c.p09 == QString("S"));
    EXPECT_EQ(w->chkExcluir->isEnabled(), c.p09 != QString("S"));
    if (c.marcaCaixa) {
      msgs().answer(ui::Yes);
      QTest::mouseClick(w->chkExcluir, Qt::LeftButton);  // asks first
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].title, "Exclusão");
      EXPECT_TRUE(w->chkExcluir->isChecked());
      msgs().reset();
    }
    ASSERT_EQ(w->grdPedidos->RowCount(), 2);
    w->grdPedidos->Marca(2, true);
    w->adoRsPedidos.setAbsolutePosition(2);
    const qint64 marcado = w->adoRsPedidos.value("ped_numero").toLongLong();
    msgs().answer(ui::No);  // no receipts
    msgs().answer(ui::OK);
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(msgs().shown[0].text, "Imprime Comprovante de Cancelamento?");
    EXPECT_EQ(msgs().shown[1].text, "Pedidos reativados com sucesso!");
    EXPECT_EQ(status(marcado), c.status);
    EXPECT_EQ(status(marcado == 501 ? 502 : 501), 2);
    EXPECT_EQ(w->grdPedidos->RowCount(), 1);  // rebuilt: the order left status 2
    msgs().reset();
  }
}

TEST_P(frmvenCancelaNFTest, NothingMarkedIsRefusedAndAReopeningIsAskedBeforeItCancelsToo) {
  gaveta("supervisor", ui::clock().today());
  venda(501);
  auto w = abre("N");
  ASSERT_EQ(w->grdPedidos->RowCount(), 1);
  msgs().answer(ui::OK);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Selecione ao menos um pedido para reativação!");
  EXPECT_EQ(msgs().shown[0].style, ui::Information);
  EXPECT_EQ(msgs().shown[0].title, "Consistência");
  EXPECT_EQ(status(501), 2);

  msgs().reset();
  msgs().answer(ui::No);
  QTest::mouseClick(w->chkExcluir, Qt::LeftButton);
  EXPECT_FALSE(w->chkExcluir->isChecked());  // "no" unchecks it
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            QString::fromUtf8("Tem certeza que deseja cancelar os pedidos que estão selecionados e serão reativados?"));

  // The name box.
  msgs().reset();
  msgs().answer(ui::OK);
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w.get());
  QTest::keyClick(w->grdPedidos, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "(frmvenCancelaNF) / Rezeza");
  EXPECT_EQ(msgs().shown[0].title, "Nome do form e Modulo");
}

TEST_P(frmvenCancelaNFTest, OpenedInTheMainWindowItListsTodaysConfirmedOrders) {
  gaveta("supervisor", ui::clock().today());
  venda(501);
  cnnBanco.Execute("update pedidos set ped_status = 2, ped_emissao = ?", {QDateTime(ui::clock().today(), QTime(0, 0))});
  parametro(6, "09", "N");
  auto* w = new frmvenCancelaNF;
  EXPECT_EQ(w->cmbUF->currentIndex(), -1);  // no state filter before the first activation
  Formularios::MostraModeless(w);  // an MDI child of the already shown main window
  EXPECT_EQ(w->tdbEmissao->data(), std::optional<QDate>(ui::clock().today()));
  EXPECT_EQ(w->grdPedidos->RowCount(), 1);
  // The customer's heading and name shown whole.
  auto* g = w->grdPedidos;
  const QFontMetrics fm(g->font());
  int nome = -1;
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (g->model()->headerData(c, Qt::Horizontal).toString() == "Nome do Cliente") nome = c;
  ASSERT_GE(nome, 0);
  EXPECT_GE(g->columnWidth(nome), fm.horizontalAdvance(QStringLiteral("Nome do Cliente")) + 8);
  const QString cliente = g->model()->index(0, nome).data().toString();
  EXPECT_GE(g->columnWidth(nome), fm.horizontalAdvance(cliente) + 4) << cliente.toStdString();
}

// The engine's plan of the list of one day's orders and of one invoice's: the orders read by
// their issue date or number, not whole.
TEST_P(frmvenCancelaNFTest, TheListReadsTheDaysOrdersByIndex) {
  gaveta("supervisor", ui::clock().today());
  venda(501);
  cnnBanco.Execute("update pedidos set ped_status = 2, ped_nf = 77, ped_serienf = '1', ped_emissao = ?",
                   {QDateTime(ui::clock().today(), QTime(0, 0))});
  // The other days' confirmed sales, each with its invoice.
  cnnBanco.BeginTrans();
  for (int i = 1; i <= 300; ++i)
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status, ped_nf, ped_serienf, "
                     "ped_emissao, ped_total) values (1, 1, ?, '', 2, ?, '1', ?, 10)",
                     {1000 + i, 1000 + i, QDateTime(ui::clock().today().addDays(-1 - i / 3), QTime(0, 0))});
  cnnBanco.CommitTrans();
  auto w = abre("N");
  for (const bool porNota : {false, true}) {
    SCOPED_TRACE(porNota ? "por nota" : "por dia");
    if (porNota) {
      w->tdbEmissao->setTexto(QString());
      w->tdbNFIni->setTexto(QStringLiteral("77"));
      w->tdbNFFim->setTexto(QStringLiteral("77"));
    }
    QList<testkit::Consulta> consultas;
    {
      testkit::Gravador g;
      w->cmdFiltra_Click();
      consultas = g.consultas();
    }
    EXPECT_EQ(w->grdPedidos->RowCount(), 1);
    EXPECT_FALSE(consultas.isEmpty());
    for (const testkit::Consulta& c : consultas)
      for (const QString& achado : testkit::FullScans(cnnBanco, c))
        ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
  }
}

// A COMUNIX sale reactivated through the window, against the client writing its cancellation
// reply each way it may: every readable form is told with the cancellation's authorisation (or
// the refusal) and the run ends well; a reply that cannot be read, or none within the wait, ends
// the run naming the sale's authorisation that may still stand, with the order committed and
// the reply left where the client wrote it.
TEST_P(frmvenCancelaNFTest, AComunixCancellationAsTheClientWritesItsReply) {
  auto relogio = std::make_shared<testkit::RelogioPasso>(QDateTime(ui::clock().today(), QTime(10, 0)), 4);
  const auto antigo = ui::setClock(relogio);
  testkit::SimuladorAutorizador sim("comunix");
  ASSERT_TRUE(sim.iniciado());
  sim.config(QJsonObject{{"loja", "LJ01"}, {"caixa", "CX2"}});
  strEstacao = "CAIXA7";
  parametro(6, "106", sim.pedidos().toUtf8().constData());
  parametro(6, "107", "LJ01");
  parametro(6, "108", "CX2");
  parametro(6, "109", sim.respostas().toUtf8().constData());
  convenio::DefineAutorizador(nullptr);  // the real authoriser, not the fixture's scripted one
  sim.responde("9002", {"910201ATIVO"});
  gaveta("supervisor", ui::clock().today());
  const QString sucesso = QStringLiteral("Cancelamento da venda feita pelo convênio (COMUNIX) realizada com sucesso!\n\r\n\r"
                                         "Número da autorização do cancelamento ==> 0000009999");
  const QString recusa = QStringLiteral("Não foi possível realizar o cancelamento no Comunix");
  const QString semResposta = QStringLiteral("Não foi possível realizar a reativação!\rO Comunix não respondeu ao pedido "
                                             "de cancelamento da autorização 4321.");
  struct Caso {
    const char* escrita;
    const char* modo;
    const char* status;
    const QString* aviso;
  };
  const Caso casos[] = {
      {"crlf", "imediato", "01", &sucesso},    {"lf", "imediato", "01", &sucesso},
      {"sem_fim", "imediato", "01", &sucesso}, {"duas_vezes", "imediato", "01", &sucesso},
      {"lixo", "imediato", "01", &sucesso},    {"lf", "imediato", "00", &recusa},
      {"truncado", "imediato", "01", &semResposta}, {"vazio", "imediato", "01", &semResposta},
      {"crlf", "atraso", "01", &semResposta},
  };
  const QString retorno = QDir(sim.respostas()).filePath("CANCELAMENTOCAIXA7.RET");
  qint64 numero = 600;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo + "/" + c.status);
    ++numero;
    venda(numero);
    cnnBanco.Execute("update pedidos set ped_status = 2, ped_emissao = ?, pos_numero = 99, ped_cartao = '6012345678', "
                     "ped_autorizacao = '4321' where ped_numero = ?",
                     {QDateTime(ui::clock().today(), QTime(0, 0)), numero});
    QString r(160, ' ');
    r.replace(0, 4, "0603").replace(37, 10, "0000009999").replace(153, 2, c.status);
    sim.responde("0602", {r}, c.modo, 120);
    sim.escreve("0602", c.escrita);
    auto w = abre("N");
    w->autorizador = &convenio::Autorizador();
    ASSERT_EQ(w->grdPedidos->RowCount(), 1);
    w->grdPedidos->Marca(1, true);
    msgs().reset();
    msgs().answer(ui::No);  // no receipts
    msgs().answerAll();
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    const bool falha = c.aviso == &semResposta;
    EXPECT_EQ(textos, falha ? QStringList({"Imprime Comprovante de Cancelamento?", *c.aviso})
                            : QStringList({"Imprime Comprovante de Cancelamento?", *c.aviso, "Pedidos reativados com sucesso!"}));
    EXPECT_EQ(status(numero), 1);  // the card step comes after the point of no rollback
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    EXPECT_EQ(QFile::exists(retorno), QString(c.modo) == "imediato");  // the reply kept for the support
    w.reset();
    msgs().reset();
  }
  QStringList pedidos;
  for (const auto& p : sim.pedidosRecebidos())
    if (p.linhas.value(0).startsWith("0602")) pedidos << p.linhas.value(0);
  EXPECT_EQ(pedidos.size(), 9);
  EXPECT_EQ(pedidos.value(0), "0602LJ01CX2" "0000006012345678" "0000004321" "000000002000") << pedidos.value(0).toStdString();
  ui::setClock(antigo);
  comunix::estado() = {};
}

VESK_DB_SUITE(frmvenCancelaNFTest);

}  // namespace
