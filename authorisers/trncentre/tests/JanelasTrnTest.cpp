#include "authorisers/trncentre/JanelasTrn.h"

#include "authorisers/TrnCentre.h"
#include "authorisers/tests/SimuladorFixture.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Layout.h"
#include "common/shell/frmMenu.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/kit/CasosParalelos.h"
#include "tests/support/kit/EsperaSimulador.h"
#include "tests/support/main/ScriptedModals.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace nv = Novartis;
using vb::Currency;

const QString kCartaoJ = QStringLiteral("6059000012345678");
const QString kOperadorJ = QStringLiteral("TRNCENTR");

// The sale's reply of one product, approved under the NSU 000000012345 with authorisation 654321.
QStringList respostaVendaJ(const QString& nsu = "000000012345", const QString& autorizacao = "654321") {
  return {"000-000 = 0210", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00", "012-000 = " + nsu,
          "029-000 = LINHA UM DO RECIBO", "029-000 = LINHA DOIS", "003-000 = 000000010000", "003-000 = 000000003000",
          "004-000 = 000000000007", "005-000 = 000000000000", "004-000 = 000000003000", "005-000 = LOTE000001",
          "006-000 = " + autorizacao, "902-000 = 7891234567890", "906-000 = U", "905-000 = 002", "910-000 = 0001000",
          "911-000 = 0001000", "912-000 = 0000300", "913-000 = 0000700", "915-000 = 00"};
}

// In the tables of the ways a client writes (crlf, lf, sem_fim, duas_vezes, lixo, truncado,
// vazio, late), the last three wait out the whole wait: they start first.
const std::vector<int> kLongosComoOClienteEscreve{5, 6, 7};

class TrnJanelas : public authtest::SimuladorTest {
 protected:
  explicit TrnJanelas(bool relogioReal = false) : SimuladorTest("trncentre", relogioReal) {}
  void SetUp() override {
    SimuladorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    if (!Menu::Barra().band("bndJanelas")) {
      Layout::FerramentasComuns(Menu::Barra());
      Layout::BandasJanelasEmpresasAjuda(Menu::Barra());
    }
    nv::LimpaEstado();
    const QString pasta = QDir(root->parent()).filePath("TRNCENTR");
    QDir().mkpath(pasta);
    for (const char* dll : {"TC16_PIN.DLL", "TC32_PIN.DLL"}) {
      QFile f(QDir(pasta).filePath(dll));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // One operator of the client's own kind that asks for no holder data.
    QFile opr(QDir(pasta).filePath("TCTB_OPR.TXT"));
    ASSERT_TRUE(opr.open(QIODevice::WriteOnly));
    opr.write(QString("TRNCENTR").leftJustified(20).append("TRNCENTR").leftJustified(80).append("\r\n").toLatin1());
    opr.close();
    nv::estado().strTrnPastaReq = sim->pedidos();
    nv::estado().strTrnPastaResp = sim->respostas();
    for (const char* p : {"7891234567890", "1234"})
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values (?, ?, 'P')",
                       {QString(p), "DESCR " + QString(p)});
  }
  void TearDown() override {
    nv::LimpaEstado();
    nv::estado().strTrnPastaReq.clear();
    nv::estado().strTrnPastaResp.clear();
    SimuladorTest::TearDown();
  }
  // The approved sale of NSU 000000012345, three of one product, that a cancellation takes out.
  void vendaParaCancelar() {
    const QDateTime dia(QDate(2026, 1, 14), QTime(0, 0));
    cnnBanco.Execute("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, "
                     "data, descr_ope) values ('000000012345', 'L', 'A', 50, 10, ?, ?, ?)",
                     {kCartaoJ, dia, kOperadorJ});
    cnnBanco.Execute("insert into novartis_efetivado_itens (nsu_adm, prod_codigo, prod_descr, qtd, pre_bruto, pre_liq, "
                     "vl_rec_loja, vl_desc, stt_prod, stt_prod_descr, n_cartao_cli, data) values ('000000012345', "
                     "'7891234567890', 'D', 3, 25, 20, 5, 15, 0, 'Medicamento Aprovado.', ?, ?)",
                     {kCartaoJ, dia});
  }
  // The windows set the folders from the install root when they load; the simulator's win.
  void pastasSimulador() {
    nv::estado().strTrnPastaReq = sim->pedidos();
    nv::estado().strTrnPastaResp = sim->respostas();
  }
  // On the stepping clock a wait is held until the simulator has answered; on the real clock
  // the simulator answers in its own time.
  void espera(bool resposta = true) {
    if (!relogio) return;
    testkit::AguardaSimulador(*relogio, *sim, 50, [] { return nv::ArquivoResposta(); }, resposta);
  }
  int conta(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, sql, cnnBanco, 1, p));
    return rs.value(0).toInt();
  }
  // Two exchanges in one step: the second reply awaited once its request is written, however
  // long the first reading waits before it (an unreadable reply is waited on to the end).
  void esperaDuas() {
    if (!relogio) return;
    const int n = int(sim->pedidosRecebidos().size()) + 1;
    relogio->agenda(relogio->ticks() + 50, [this, n] {
      sim->aguardaPedidos(n);
      for (int i = 0; i < 6000 && !QFile::exists(nv::ArquivoResposta()); ++i) QThread::msleep(10);
      QThread::msleep(20);
      esperaPedido(n + 1, 400);
    });
  }
  // Holds the clock, once the n-th request is written, until the simulator has taken it and
  // answered; looked for every 250 ms of the clock, `vezes` times at most.
  void esperaPedido(int n, int vezes) {
    relogio->agenda(relogio->ticks() + 250, [this, n, vezes] {
      const bool escrito =
          int(sim->pedidosRecebidos().size()) >= n || !QDir(sim->pedidos()).entryList(QDir::Files).isEmpty();
      if (!escrito) {
        if (vezes > 0) esperaPedido(n, vezes - 1);
        return;
      }
      sim->aguardaPedidos(n, 10000);
      for (int i = 0; i < 1000 && !QFile::exists(nv::ArquivoResposta()); ++i) QThread::msleep(10);
      QThread::msleep(20);
    });
  }
  // The window through its eligibility, with the reply of the given result.
  void eligivel(nv::frmTrnCentre& w, const char* resultado = "00") {
    pastasSimulador();
    w.CBox_Ope->setCurrentIndex(0);
    w.EscolheOperadora();
    w.tdbCartao->setText(kCartaoJ);
    sim->responde("0100/800000", {"000-000 = 0110", "011-000 = 800000", "001-000 = {seq}",
                                  QString("009-000 = ") + resultado, "012-000 = 000000012345"});
    espera();
    QTest::keyClick(w.tdbCartao, Qt::Key_Return);
  }
  void produto(nv::frmTrnCentre& w, const char* codigo, const char* qtd, const char* preco) {
    w.campos.tdbCodigo->setText(codigo);
    w.campos.tdbDescricao->setText(QString("DESCR ") + codigo);
    w.campos.tdbQtd->setText(qtd);
    w.campos.tdbPBruto->setText(preco);
    w.campos.tdbPLiquido->setText(preco);
    QTest::keyClick(&w, Qt::Key_Insert);
  }
  static QStringList grupoPreJ(const QString& codigo, int qtd, const char* status) {
    return {"902-000 = " + codigo, "906-000 = U", QString("905-000 = %1").arg(qtd, 7, 10, QChar('0')), "910-000 = 0001000",
            "911-000 = 0001000", "912-000 = 0000300", "913-000 = 00000", QString("915-000 = ") + status};
  }
  // The pre-authorisation of the products listed (7891234567890 2 units, 1234 one; the reply
  // answers each, the first released, the second refused).
  void preAutoriza(nv::frmTrnCentre& w, const char* resultado = "00", bool doisProdutos = true) {
    QStringList resposta = QStringList{"000-000 = 0110", "011-000 = 800200", "001-000 = {seq}",
                                       QString("009-000 = ") + resultado} +
                           grupoPreJ("7891234567890", 2, "00   ");
    if (doisProdutos) resposta += grupoPreJ("0000000001234", 1, "30   ");
    sim->responde("0100/800200", resposta);
    espera();
    QTest::keyClick(&w, Qt::Key_F3);
  }
  // The window through its eligibility and the pre-authorisation of one product the cashier
  // accepts, with the pre-authorisation query's reply that the confirmation asks first.
  void preAutorizadaParaAVenda(nv::frmTrnCentre& w) {
    eligivel(w);
    produto(w, "7891234567890", "2", "10,00");
    testkit::modals().script("frmNovartisMedicamentoAut",
                             [](QWidget& m) { static_cast<nv::frmNovartisMedicamentoAut&>(m).tdbSair->click(); });
    preAutoriza(w, "00", false);
    ASSERT_TRUE(w.blnPreAceita);
    sim->responde("0100/800500", {"000-000 = 0110", "011-000 = 800500", "001-000 = {seq}", "040-000 = TRNCENTR",
                                  "012-000 = 000000012345", "942-000 = X", "023-000 = X", "022-000 = X", "953-000 = X",
                                  "009-000 = 00", "902-000 = 7891234567890"});
  }

};

// The prescriber typed by name as a cashier types it, without its accents or in any case, is
// found in the doctors' register.
TEST_P(TrnJanelas, MedicoPeloNomeSemAcentoOuEmQualquerCaixa) {
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm, med_uf) values (1, 'JOSÉ DA AÇÃO LIMA', '1234', 'SP')");
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm, med_uf) values (2, 'MARIA LIMA', '5678', 'SP')");
  nv::frmTrnCentre w;
  for (const char* nome : {"JOSE DA ACAO", "jose", "José", "ação"}) {
    SCOPED_TRACE(nome);
    w.tdbCRM->clear();
    w.tdbUF->clear();
    w.tdbNomeMedico->setText(QString::fromUtf8(nome));
    w.VerificaMedico();
    EXPECT_EQ(w.tdbCRM->text(), "1234");
    EXPECT_EQ(w.tdbNomeMedico->text(), "JOSÉ DA AÇÃO LIMA");
    EXPECT_EQ(w.tdbUF->text(), "SP");
  }
}

TEST_P(TrnJanelas, VendaDoPrograma) {
  nv::frmTrnCentre w;
  EXPECT_EQ(w.windowTitle(), "Novartis  -  [frmTrnCentre]");
  ASSERT_EQ(w.CBox_Ope->count(), 1);
  EXPECT_FALSE(w.frmProduto->isEnabled());
  eligivel(w);
  EXPECT_TRUE(w.frmProduto->isEnabled());
  EXPECT_FALSE(w.frmCartao->isEnabled());
  EXPECT_TRUE(w.BTN_PreAutorizacao->isEnabled());

  produto(w, "7891234567890", "2", "10,00");
  produto(w, "1234", "1", "20,00");
  EXPECT_EQ(w.LBL_VlTotal->text(), "Vl. Bruto:  R$ 40,00");
  EXPECT_EQ(w.grdSpool->RowCount(), 2);

  // the released medicine is kept, the refused one goes when the cashier confirms
  testkit::modals().script("frmNovartisMedicamentoAut", [](QWidget& m) {
    auto& med = static_cast<nv::frmNovartisMedicamentoAut&>(m);
    EXPECT_EQ(med.windowTitle(), "Medicamentos - [frmNovartisMedicamentoAut]");
    EXPECT_EQ(med.grdAutorizado->RowCount(), 2);
    med.tdbSair->click();
  });
  preAutoriza(w);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_TRUE(w.blnPreAceita);
  EXPECT_TRUE(w.BTN_Confirma->isEnabled());
  EXPECT_TRUE(w.BTN_InsertProds->isEnabled());
  EXPECT_FALSE(w.BTN_PreAutorizacao->isEnabled());
  EXPECT_FALSE(w.frmProduto->isEnabled());
  EXPECT_FALSE(w.grdSpool->isVisibleTo(&w));
  EXPECT_TRUE(w.grdAutorizado->isVisibleTo(&w));
  EXPECT_EQ(w.grdAutorizado->RowCount(), 1);
  EXPECT_EQ(conta("select count(*) from novartis_pre where estacao = ?", {strEstacao}), 1);

  // a product added to the accepted request shows in this window's authorised grid
  testkit::modals().script("frmNovartisInsertProdutos", [](QWidget& i) {
    auto& ins = static_cast<nv::frmNovartisInsertProdutos&>(i);
    ins.campos.tdbCodigo->setText("1234");
    ins.campos.tdbDescricao->setText("DESCR 1234");
    ins.campos.tdbQtd->setText("0");
    ins.campos.tdbPBruto->setText("5,00");
    ins.campos.tdbPLiquido->setText("4,00");
    ins.BTN_Incluir->click();  // quantity 0 refused here
    EXPECT_EQ(ins.LBL_Aguarde->text(), QString::fromUtf8("É necessário digitar todos os campos referente ao produto."));
    ins.campos.tdbQtd->setText("1");
    QTest::keyClick(&ins, Qt::Key_Insert);
    EXPECT_TRUE(ins.campos.tdbCodigo->text().isEmpty());
    QTest::keyClick(&ins, Qt::Key_Escape);
  });
  QTest::keyClick(&w, Qt::Key_F5);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(w.grdAutorizado->RowCount(), 2);
  EXPECT_EQ(conta("select count(*) from novartis_pre where stt_venda = 'NV' and nsu_adm = '000000012345' and descr_ope = ? "
                  "and n_cartao_cli = ?",
                  {kOperadorJ, kCartaoJ}),
            1);

  // confirmation: the query of the pre-authorisation, the sale, the final values, closed
  sim->responde("0100/800500", {"000-000 = 0110", "011-000 = 800500", "001-000 = {seq}", "040-000 = TRNCENTR",
                                "012-000 = 000000012345", "942-000 = X", "023-000 = X", "022-000 = X", "953-000 = X",
                                "009-000 = 00", "902-000 = 7891234567890"});
  sim->responde("0200/800300", {"000-000 = 0210", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00",
                                "012-000 = 000000012345", "029-000 = LINHA UM DO RECIBO", "029-000 = LINHA DOIS",
                                "003-000 = 000000010000", "003-000 = 000000003000", "004-000 = 000000000007",
                                "005-000 = 000000000000", "004-000 = 000000003000", "005-000 = LOTE000001",
                                "006-000 = 654321", "902-000 = 7891234567890", "906-000 = U", "905-000 = 002",
                                "910-000 = 0001000", "911-000 = 0001000", "912-000 = 0000300", "913-000 = 0000700",
                                "915-000 = 00", "902-000 = 0000000001234", "906-000 = U", "905-000 = 000",
                                "910-000 = 0000500", "911-000 = 0000400", "912-000 = 0000000", "913-000 = 0000000",
                                "915-000 = 15"});
  testkit::modals().script("FrmNovartisValores", [&](QWidget& v) {
    auto& val = static_cast<nv::FrmNovartisValores&>(v);
    EXPECT_EQ(val.LBL_RetNSU->text(), "000000012345");
    EXPECT_EQ(val.LBL_RetAut->text(), "654321");
    EXPECT_EQ(val.LBL_Comprovante[0]->text(), "LINHA UM DO RECIBO");
    EXPECT_EQ(val.LBL_Comprovante[1]->text(), "LINHA DOIS");
    EXPECT_TRUE(val.LBL_Comprovante[2]->text().isEmpty());
    val.BTN_Confirmar->click();
  });
  // the sale's wait starts once the query's reply was read
  esperaDuas();
  QTest::keyClick(&w, Qt::Key_F8);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // the sale reads the approved products by the NSU the window left; the work rows are gone
  EXPECT_EQ(TrnCentre::ItensAprovados(strNsuTrnCentre).value(), QStringList({"7891234567890"}));
  EXPECT_EQ(conta("select count(*) from novartis_medicamentos"), 0);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// The sale's reply as the client may write it, through the programme window's confirmation:
// each readable form stores the sale under the twelve digits of its NSU and confirms it; a
// reply that cannot be read whole is undone under the NSU in hand and nothing is stored; a
// reply that never comes within the wait, once the cashier declines to try again, is undone
// the same way, for the client had taken the request.
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasVendaComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasVendaComoOClienteEscreve, Caso) {
  enum Fim { Aprovada, Desfeita, Pendente };  // Pendente: the undo's reply not read either
  struct Caso {
    const char* escrita;
    const char* modo;
    Fim fim;
  };
  const Caso casos[] = {
      {"crlf", "imediato", Aprovada},   {"lf", "imediato", Aprovada},    {"sem_fim", "imediato", Aprovada},
      {"duas_vezes", "imediato", Aprovada}, {"lixo", "imediato", Aprovada}, {"truncado", "imediato", Desfeita},
      {"vazio", "imediato", Desfeita},  {"crlf", "atraso", Desfeita},   {"vazio", "imediato", Pendente},
  };
  const QStringList venda = respostaVendaJ();
  sim->responde("0420/800300", {"000-000 = 0430", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00"});
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo + (c.fim == Pendente ? " desfazimento vazio" : ""));
    sim->escreve("0420/800300", c.fim == Pendente ? "vazio" : "crlf");
    cnnBanco.Execute("delete from novartis_efetivado");
    cnnBanco.Execute("delete from novartis_efetivado_itens");
    msgs().reset();
    testkit::modals().reset();
    nv::frmTrnCentre w;
    preAutorizadaParaAVenda(w);
    if (HasFatalFailure()) return;
    sim->responde("0200/800300", venda, c.modo, 120);
    sim->escreve("0200/800300", c.escrita);
    if (c.fim == Aprovada)
      testkit::modals().script("FrmNovartisValores", [](QWidget& v) {
        auto& val = static_cast<nv::FrmNovartisValores&>(v);
        EXPECT_EQ(val.LBL_RetNSU->text(), "000000012345");
        EXPECT_EQ(val.LBL_RetAut->text(), "654321");
        val.BTN_Confirmar->click();
      });
    if (QString(c.modo) == "atraso") {
      msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
      msgs().answer(ui::OK);  // the sale undone, told
      espera();                // the query's reply only
    } else {
      if (c.fim != Aprovada) msgs().answerAll();  // "Resposta do TrnCentre não pôde ser lida: ..."
      esperaDuas();
    }
    const int antes = int(sim->pedidosRecebidos().size());
    QTest::keyClick(&w, Qt::Key_F8);
    EXPECT_EQ(testkit::modals().pending(), 0);
    EXPECT_EQ(w.result() == QDialog::Accepted, c.fim == Aprovada);
    // the query and the sale (an approved one is confirmed later, by the order-slip sale), and
    // the undo of one that may stand
    const int n = c.fim == Aprovada ? 2 : 3;
    ASSERT_TRUE(sim->aguardaPedidos(antes + n));
    QThread::msleep(50);
    EXPECT_TRUE(QDir(sim->pedidos()).entryList(QDir::Files).isEmpty());
    const QList<testkit::PedidoSimulado> pedidos = sim->pedidosRecebidos().mid(antes);
    ASSERT_EQ(pedidos.size(), n);
    EXPECT_EQ(pedidos[1].linhas.value(0), "000-000 = 0200");
    if (c.fim == Desfeita) {
      EXPECT_EQ(pedidos[2].linhas.value(0), "000-000 = 0420");
      EXPECT_TRUE(pedidos[2].linhas.contains("012-000 = 000000012345"));
    }
    EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = '000000012345'"), c.fim == Aprovada);
    EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"), c.fim == Aprovada);
    if (c.fim == Aprovada) { EXPECT_EQ(TrnCentre::ItensAprovados(strNsuTrnCentre).value(), QStringList({"7891234567890"})); }
    if (c.fim != Aprovada) {
      // the reply not read is told; an undo not read either names the sale that may stand
      ASSERT_EQ(msgs().shown.size(), c.fim == Pendente ? 3 : 2);
      EXPECT_EQ(msgs().shown.last().text.startsWith("A aprovação do TrnCentre (NSU 000000012345") &&
                    msgs().shown.last().text.contains("pode continuar valendo no TrnCentre"),
                c.fim == Pendente);
      if (w.isVisible()) {
        msgs().answerAll();
        w.reject();
      }
    }
    nv::LimpaEstado();
    pastasSimulador();
  }
}
VESK_DB_CASES(TrnJanelasVendaComoOClienteEscreve, 9);
TEST(TrnJanelasVendaComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasVendaComoOClienteEscreve.Caso", 9, testkit::kJuntosNoRelogio, {5, 6, 7, 8});
}

// The eligibility's reply as the client may write it, through the programme window: each
// readable form opens the product entry; a reply that cannot be read whole, or none within the
// wait, keeps it closed and tells the cashier. Nothing is approved by an eligibility, so there
// is nothing to undo.
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasElegibilidadeComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasElegibilidadeComoOClienteEscreve, Caso) {
  struct Caso {
    const char* escrita;
    const char* modo;
    bool eligivel;
  };
  const Caso casos[] = {
      {"crlf", "imediato", true},       {"lf", "imediato", true},   {"sem_fim", "imediato", true},
      {"duas_vezes", "imediato", true}, {"lixo", "imediato", true}, {"truncado", "imediato", false},
      {"vazio", "imediato", false},     {"crlf", "atraso", false},
  };
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    msgs().reset();
    if (QString(c.modo) == "atraso") msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    msgs().answerAll();
    testkit::modals().reset();
    nv::frmTrnCentre w;
    pastasSimulador();
    w.CBox_Ope->setCurrentIndex(0);
    w.EscolheOperadora();
    w.tdbCartao->setText(kCartaoJ);
    sim->responde("0100/800000",
                  {"000-000 = 0110", "011-000 = 800000", "001-000 = {seq}", "009-000 = 00", "012-000 = 000000012345"},
                  c.modo, 120);
    sim->escreve("0100/800000", c.escrita);
    espera(QString(c.modo) != "atraso");
    QTest::keyClick(w.tdbCartao, Qt::Key_Return);
    EXPECT_EQ(w.frmProduto->isEnabled(), c.eligivel);
    EXPECT_EQ(w.BTN_PreAutorizacao->isEnabled(), c.eligivel);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    const QStringList aviso =
        c.eligivel ? QStringList()
        : QString(c.modo) == "atraso"
            ? QStringList{QStringLiteral("163-Falha de Comunicação com a Rede. Tentar novamente?")}
            : QStringList{QStringLiteral("Resposta do TrnCentre não pôde ser lida: resposta incompleta.")};
    EXPECT_EQ(textos, aviso);
    if (w.isVisible()) w.reject();
    nv::LimpaEstado();
    pastasSimulador();
  }
}
VESK_DB_CASES(TrnJanelasElegibilidadeComoOClienteEscreve, 8);
TEST(TrnJanelasElegibilidadeComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasElegibilidadeComoOClienteEscreve.Caso", 8, testkit::kJuntosNoRelogio, kLongosComoOClienteEscreve);
}

// The pre-authorisation's reply as the client may write it, through the programme window's
// button: each readable form records the products and opens the medicines window; a reply that
// cannot be read whole, or none within the wait, records nothing, opens nothing and tells the
// cashier, who may ask again (a pre-authorisation books nothing until the sale).
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasPreAutorizacaoComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasPreAutorizacaoComoOClienteEscreve, Caso) {
  struct Caso {
    const char* escrita;
    const char* modo;
    bool lida;
  };
  const Caso casos[] = {
      {"crlf", "imediato", true},       {"lf", "imediato", true},   {"sem_fim", "imediato", true},
      {"duas_vezes", "imediato", true}, {"lixo", "imediato", true}, {"truncado", "imediato", false},
      {"vazio", "imediato", false},     {"crlf", "atraso", false},
  };
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    cnnBanco.Execute("delete from novartis_pre");
    msgs().reset();
    testkit::modals().reset();
    nv::frmTrnCentre w;
    eligivel(w);
    produto(w, "7891234567890", "2", "10,00");
    produto(w, "1234", "1", "20,00");
    sim->responde("0100/800200",
                  QStringList{"000-000 = 0110", "011-000 = 800200", "001-000 = {seq}", "009-000 = 00"} +
                      grupoPreJ("7891234567890", 2, "00   ") + grupoPreJ("0000000001234", 1, "30   "),
                  c.modo, 120);
    sim->escreve("0100/800200", c.escrita);
    if (c.lida)
      testkit::modals().script("frmNovartisMedicamentoAut", [](QWidget& m) {
        auto& med = static_cast<nv::frmNovartisMedicamentoAut&>(m);
        EXPECT_EQ(med.grdAutorizado->RowCount(), 2);
        med.tdbSair->click();
      });
    const bool atraso = QString(c.modo) == "atraso";
    if (atraso) msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    msgs().answerAll();
    espera(!atraso);
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(testkit::modals().pending(), 0);
    EXPECT_EQ(testkit::modals().shown.contains("frmNovartisMedicamentoAut"), c.lida);
    EXPECT_EQ(w.blnPreAceita, c.lida);
    EXPECT_EQ(w.BTN_PreAutorizacao->isEnabled(), !c.lida);
    EXPECT_EQ(conta("select count(*) from novartis_pre where stt_venda = 'PRE' and nsu_adm = '000000012345'") > 0, c.lida);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    // a pre-authorisation the client took and did not answer legibly is named
    const QString pendente = "A aprovação do TrnCentre (NSU 000000012345, cartão " + w.tdbCartao->text() +
                             ") pode continuar valendo no TrnCentre (a pré-autorização pode ter sido aprovada sem resposta "
                             "legível). Cancele-a com o TrnCentre antes de autorizar esta venda de novo.";
    const QStringList aviso =
        c.lida   ? QStringList()
        : atraso ? QStringList{QStringLiteral("163-Falha de Comunicação com a Rede. Tentar novamente?"), pendente}
                 : QStringList{"Resposta do TrnCentre não pôde ser lida: resposta incompleta.\n\r" + pendente};
    EXPECT_EQ(textos, aviso);
    msgs().answerAll();
    w.reject();
    nv::LimpaEstado();
    pastasSimulador();
  }
}
VESK_DB_CASES(TrnJanelasPreAutorizacaoComoOClienteEscreve, 8);
TEST(TrnJanelasPreAutorizacaoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasPreAutorizacaoComoOClienteEscreve.Caso", 8, testkit::kJuntosNoRelogio, kLongosComoOClienteEscreve);
}

// The pre-authorisation query's reply as the client may write it, through the confirmation
// window that retrieves a card: each readable form takes the card's rows of its NSU up again
// and drops the card's other pre-authorised rows; a reply that cannot be read whole (its last
// product line cut short until the wait ends), or none within the wait, changes no row and
// tells the cashier.
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasConsultaDaPreAutorizacaoComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasConsultaDaPreAutorizacaoComoOClienteEscreve, Caso) {
  struct Caso {
    const char* escrita;
    const char* modo;
    bool lida;
  };
  const Caso casos[] = {
      {"crlf", "imediato", true},       {"lf", "imediato", true},   {"sem_fim", "imediato", true},
      // the product line cut short never makes the reply whole
      {"duas_vezes", "imediato", true}, {"lixo", "imediato", true}, {"truncado", "imediato", false},
      {"vazio", "imediato", false},     {"crlf", "atraso", false},
  };
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    cnnBanco.Execute("delete from novartis_pre");
    // the card's pre-authorisation retrieved, and an older one of the same card
    for (const char* nsu : {"000000000777", "000000000888"})
      cnnBanco.Execute("insert into novartis_pre (prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, stt_prod, nsu_adm, "
                       "descr_ope, n_cartao_cli, stt_venda, dd_compl, estacao) values ('7891234567890', 'D', 1, 10, 8, "
                       "'00', ?, ?, ?, 'PRE', '', ?)",
                       {QString(nsu), kOperadorJ, kCartaoJ, strEstacao});
    sim->responde("0100/800500",
                  {"000-000 = 0110", "011-000 = 800500", "001-000 = {seq}", "040-000 = TRNCENTR",
                   "012-000 = 000000000777", "942-000 = X", "023-000 = X", "022-000 = X", "953-000 = X",
                   "009-000 = 00", "902-000 = 7891234567890"},
                  c.modo, 120);
    sim->escreve("0100/800500", c.escrita);
    msgs().reset();
    const bool atraso = QString(c.modo) == "atraso";
    if (atraso) msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    msgs().answerAll();
    nv::frmNovartisConfirma w;
    pastasSimulador();
    w.CBox_Ope->setCurrentIndex(0);
    w.tdbCartao->setText(kCartaoJ);
    espera(!atraso);
    QTest::keyClick(w.tdbCartao, Qt::Key_Return);
    EXPECT_EQ(w.LBL_NSU->text(), "NSU:  000000000777");
    EXPECT_EQ(conta("select count(*) from novartis_pre where stt_venda = 'REC_P' and nsu_adm = '000000000777'"), c.lida);
    EXPECT_EQ(conta("select count(*) from novartis_pre where stt_venda = 'PRE'"), c.lida ? 0 : 2);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    const QStringList aviso =
        c.lida   ? QStringList()
        : atraso ? QStringList{QStringLiteral("163-Falha de Comunicação com a Rede. Tentar novamente?")}
                 : QStringList{QStringLiteral("Resposta do TrnCentre não pôde ser lida: resposta incompleta.")};
    EXPECT_EQ(textos, aviso);
    w.reject();
    nv::LimpaEstado();
    pastasSimulador();
  }
}
VESK_DB_CASES(TrnJanelasConsultaDaPreAutorizacaoComoOClienteEscreve, 8);
TEST(TrnJanelasConsultaDaPreAutorizacaoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasConsultaDaPreAutorizacaoComoOClienteEscreve.Caso", 8, testkit::kJuntosNoRelogio, kLongosComoOClienteEscreve);
}

// The voucher's reply as the client may write it, through the voucher window, opened again
// after an earlier voucher of the card: each readable form stores the voucher under its NSU,
// confirms it and closes. A reply that cannot be read whole, whose NSU stands legible, has that
// voucher undone; one that names none (empty, or after the wait) leaves the cashier told which
// voucher may stand granted. Neither stores a row, confirms the earlier voucher in its place
// or closes the window.
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasValeComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasValeComoOClienteEscreve, Caso) {
  enum Fim { Concedido, Desfeito, Pendente };
  struct Caso {
    const char* escrita;
    const char* modo;
    Fim fim;
  };
  const Caso casos[] = {
      {"crlf", "imediato", Concedido},    {"lf", "imediato", Concedido},   {"sem_fim", "imediato", Concedido},
      {"duas_vezes", "imediato", Concedido}, {"lixo", "imediato", Concedido}, {"truncado", "imediato", Desfeito},
      {"vazio", "imediato", Pendente},    {"crlf", "atraso", Pendente},
  };
  cnnBanco.Execute("insert into novartis_beneficio (seq_autorizador, nsu_adm, operadora, vl_vale, campo_007, campo_014, "
                   "campo_013, cartao, data_vale) values ('000001', '000000000555', ?, 5, '', '', '', ?, ?)",
                   {kOperadorJ, kCartaoJ, QDateTime(QDate(2026, 1, 15), QTime(0, 0))});
  sim->responde("0420/800300", {"000-000 = 0430", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00"});
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    cnnBanco.Execute("delete from novartis_beneficio where nsu_adm <> '000000000555'");
    nv::estado().varTrnNsuAdm = "000000000555";
    sim->responde("0200/900300",
                  {"000-000 = 0210", "011-000 = 900300", "001-000 = {seq}", "009-000 = 00", "012-000 = 000000004321",
                   "007-000 = 12345678901234", "013-000 = 654321", "014-000 = ABCDEFGHIJ"},
                  c.modo, 120);
    sim->escreve("0200/900300", c.escrita);
    msgs().reset();
    const bool atraso = QString(c.modo) == "atraso";
    if (atraso) msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    msgs().answerAll();
    pastasSimulador();
    nv::frmNovartisValeBeneficio vale({kOperadorJ, kCartaoJ});
    vale.tdbVL->setText("12,34");
    if (c.fim == Desfeito)
      esperaDuas();
    else
      espera(!atraso);
    const int antes = int(sim->pedidosRecebidos().size());
    QTest::keyClick(&vale, Qt::Key_F3);
    EXPECT_EQ(vale.result() == QDialog::Accepted, c.fim == Concedido);
    const int n = c.fim == Pendente ? 1 : 2;  // the voucher, and its confirmation or its undo
    ASSERT_TRUE(sim->aguardaPedidos(antes + n));
    QThread::msleep(50);
    const QList<testkit::PedidoSimulado> pedidos = sim->pedidosRecebidos().mid(antes);
    ASSERT_EQ(pedidos.size(), n);
    EXPECT_EQ(pedidos[0].linhas.value(0), "000-000 = 0200");
    if (c.fim != Pendente) {
      EXPECT_EQ(pedidos[1].linhas.value(0), c.fim == Concedido ? "000-000 = 0202" : "000-000 = 0420");
      EXPECT_TRUE(pedidos[1].linhas.contains("012-000 = 000000004321"));
    }
    EXPECT_EQ(conta("select count(*) from novartis_beneficio where nsu_adm = '000000004321' and campo_014 = 'ABCDEFGHIJ'"),
              c.fim == Concedido);
    EXPECT_EQ(conta("select count(*) from novartis_beneficio"), c.fim == Concedido ? 2 : 1);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    if (c.fim == Concedido) {
      EXPECT_TRUE(textos.isEmpty()) << textos.join(" | ").toStdString();
    } else {
      ASSERT_EQ(textos.size(), 2) << textos.join(" | ").toStdString();
      EXPECT_EQ(textos[0], atraso ? QStringLiteral("163-Falha de Comunicação com a Rede. Tentar novamente?")
                                  : QStringLiteral("Resposta do TrnCentre não pôde ser lida: resposta incompleta."));
      // the voucher undone or left standing is named
      EXPECT_TRUE(textos[1].startsWith("A aprovação do TrnCentre (")) << textos[1].toStdString();
      for (const QString& f : {"cartão " + kCartaoJ, QStringLiteral("R$ 12,34")})
        EXPECT_TRUE(textos[1].contains(f)) << textos[1].toStdString();
      EXPECT_EQ(textos[1].contains("foi desfeita no TrnCentre"), c.fim == Desfeito) << textos[1].toStdString();
    }
    nv::LimpaEstado();
  }
}
VESK_DB_CASES(TrnJanelasValeComoOClienteEscreve, 8);
TEST(TrnJanelasValeComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasValeComoOClienteEscreve.Caso", 8, testkit::kJuntosNoRelogio, kLongosComoOClienteEscreve);
}

// The undo's reply as the client may write it, through the final values window's "Anular":
// each readable form closes the window; a reply that cannot be read whole, or none within the
// wait, keeps it open and names the sale that may stand approved. No form changes the sale's
// rows, which belong to the cancellation.
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasDesfazimentoComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasDesfazimentoComoOClienteEscreve, Caso) {
  struct Caso {
    const char* escrita;
    const char* modo;
    bool lida;
  };
  const Caso casos[] = {
      {"crlf", "imediato", true},       {"lf", "imediato", true},   {"sem_fim", "imediato", true},
      {"duas_vezes", "imediato", true}, {"lixo", "imediato", true}, {"truncado", "imediato", false},
      {"vazio", "imediato", false},     {"crlf", "atraso", false},
  };
  cnnBanco.Execute("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, data, "
                   "descr_ope) values ('000000000555', 'LOTE1', '123456', 100, 30, ?, ?, ?)",
                   {kCartaoJ, QDateTime(QDate(2026, 1, 15), QTime(0, 0)), kOperadorJ});
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    nv::estado().varTrnNsuAdm = "000000000555";
    sim->responde("0420/800300", {"000-000 = 0430", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00"}, c.modo, 120);
    sim->escreve("0420/800300", c.escrita);
    msgs().reset();
    msgs().answer(ui::Yes);  // "Deseja anular a venda?"
    const bool atraso = QString(c.modo) == "atraso";
    if (atraso) msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    msgs().answerAll();
    pastasSimulador();
    nv::FrmNovartisValores v({kOperadorJ, kCartaoJ});
    v.show();
    espera(!atraso);
    const int antes = int(sim->pedidosRecebidos().size());
    v.BTN_Anular->click();
    ASSERT_TRUE(sim->aguardaPedidos(antes + 1));
    EXPECT_TRUE(sim->pedidosRecebidos().at(antes).linhas.contains("012-000 = 000000000555"));
    EXPECT_EQ(v.isVisible(), !c.lida);
    EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = '000000000555'"), 1);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    ASSERT_EQ(textos.size(), c.lida ? 1 : 3) << textos.join(" | ").toStdString();
    if (!c.lida) {
      EXPECT_EQ(textos[1], atraso ? QStringLiteral("163-Falha de Comunicação com a Rede. Tentar novamente?")
                                  : QStringLiteral("Resposta do TrnCentre não pôde ser lida: resposta incompleta."));
      EXPECT_TRUE(textos[2].startsWith("A aprovação do TrnCentre (NSU 000000000555") &&
                  textos[2].contains("pode continuar valendo no TrnCentre"))
          << textos[2].toStdString();
    }
    v.close();
    nv::LimpaEstado();
  }
}
VESK_DB_CASES(TrnJanelasDesfazimentoComoOClienteEscreve, 8);
TEST(TrnJanelasDesfazimentoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasDesfazimentoComoOClienteEscreve.Caso", 8, testkit::kJuntosNoRelogio, kLongosComoOClienteEscreve);
}

// The cancellation's undo as the client may write its reply, through the status window's
// "Anular": each readable form closes the window; a reply that cannot be read whole, or none
// within the wait, keeps it open and names the cancellation whose undo is unconfirmed.
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasDesfazimentoDoCancelamentoComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasDesfazimentoDoCancelamentoComoOClienteEscreve, Caso) {
  struct Caso {
    const char* escrita;
    const char* modo;
    bool lida;
  };
  const Caso casos[] = {
      {"crlf", "imediato", true},       {"lf", "imediato", true},   {"sem_fim", "imediato", true},
      {"duas_vezes", "imediato", true}, {"lixo", "imediato", true}, {"truncado", "imediato", false},
      {"vazio", "imediato", false},     {"crlf", "atraso", false},
  };
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    nv::estado().varTrnNsuAdm = "000000000999";
    nv::estado().strTrnOperador = kOperadorJ;
    sim->responde("0420/800400", {"000-000 = 0430", "011-000 = 800400", "001-000 = {seq}", "009-000 = 00"}, c.modo, 120);
    sim->escreve("0420/800400", c.escrita);
    msgs().reset();
    msgs().answer(ui::Yes);  // "Deseja anular cancelamento?"
    const bool atraso = QString(c.modo) == "atraso";
    if (atraso) msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    msgs().answerAll();
    pastasSimulador();
    nv::frmNovartisSttCancela st("CANCELAMENTO TOTAL", "000000012345");
    st.show();
    espera(!atraso);
    const int antes = int(sim->pedidosRecebidos().size());
    st.BTN_Anula->click();
    ASSERT_TRUE(sim->aguardaPedidos(antes + 1));
    EXPECT_TRUE(sim->pedidosRecebidos().at(antes).linhas.contains("012-000 = 000000000999"));
    EXPECT_EQ(st.isVisible(), !c.lida);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    ASSERT_EQ(textos.size(), c.lida ? 1 : 3) << textos.join(" | ").toStdString();
    if (!c.lida) {
      EXPECT_TRUE(textos[2].startsWith("O desfazimento do cancelamento do NSU 000000000999 não teve resposta legível"))
          << textos[2].toStdString();
    }
    st.close();
    nv::LimpaEstado();
  }
}
VESK_DB_CASES(TrnJanelasDesfazimentoDoCancelamentoComoOClienteEscreve, 8);
TEST(TrnJanelasDesfazimentoDoCancelamentoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasDesfazimentoDoCancelamentoComoOClienteEscreve.Caso", 8, testkit::kJuntosNoRelogio, kLongosComoOClienteEscreve);
}

TEST_P(TrnJanelas, PassosSemPreAutorizacaoEResultado21) {
  nv::frmTrnCentre w;
  // the keys act in every state; each step tests what it needs
  struct Caso {
    Qt::Key tecla;
    const char* texto;
  };
  for (const Caso& c : {Caso{Qt::Key_F3, "Efetue eligibilidade e cadastre os medicamentos."},
                        Caso{Qt::Key_F8, "É Necessário fazer a Pré-Autorização."},
                        Caso{Qt::Key_F5, "É Necessário fazer a Pré-Autorização."}}) {
    QTest::keyClick(&w, c.tecla);
    EXPECT_EQ(w.LBL_Aguarde->text(), QString::fromUtf8(c.texto)) << c.tecla;
  }
  eligivel(w);
  produto(w, "7891234567890", "2", "10,00");
  // 21 asks further data of a product: its text shown, nothing opened, the state kept
  preAutoriza(w, "21", false);
  EXPECT_EQ(w.LBL_Aguarde->text(), nv::estado().strTrnMensagem);
  EXPECT_FALSE(w.LBL_Aguarde->text().isEmpty());
  EXPECT_TRUE(w.LBL_Aguarde->isVisibleTo(&w));
  EXPECT_TRUE(w.BTN_PreAutorizacao->isEnabled());
  EXPECT_TRUE(w.frmProduto->isEnabled());
  EXPECT_FALSE(w.BTN_Confirma->isEnabled());
  EXPECT_EQ(w.grdSpool->RowCount(), 1);

  // discarded medicines clear the window and both work tables
  testkit::modals().script("frmNovartisMedicamentoAut",
                           [](QWidget& m) { static_cast<nv::frmNovartisMedicamentoAut&>(m).BTN_Descartar->click(); });
  preAutoriza(w, "00", false);
  EXPECT_FALSE(w.blnPreAceita);
  EXPECT_TRUE(w.frmCartao->isEnabled());
  EXPECT_FALSE(w.frmProduto->isEnabled());
  EXPECT_EQ(conta("select count(*) from novartis_medicamentos"), 0);
  EXPECT_EQ(conta("select count(*) from novartis_pre"), 0);
  // closing before an accepted pre-authorisation asks, and No keeps the window
  msgs().answer(ui::No);
  w.reject();
  EXPECT_EQ(msgs().shown.last().text, "Deseja realmente encerrar do Novartis?");
  EXPECT_TRUE(w.isVisible() || w.result() == 0);
  msgs().answer(ui::Yes);
  w.reject();
  EXPECT_EQ(msgs().shown.size(), 2);
}

TEST_P(TrnJanelas, EstacoesNaoApagamUmaAOutra) {
  cnnBanco.Execute("insert into novartis_medicamentos (prod_codigo, prod_descr, qtd, reservado1, reservado2, pre_liquido, "
                   "pre_bruto, ajuste_porc, complemento, estacao) values ('1', 'D', 1, '', '', 1, 1, 0, '', 'OUTRA')");
  cnnBanco.Execute("insert into novartis_pre (prod_codigo, qtd, nsu_adm, n_cartao_cli, stt_venda, estacao) "
                   "values ('1', 1, '9', ?, 'PRE', 'OUTRA')",
                   {kCartaoJ});
  {
    nv::frmTrnCentre w;
    w.Limpar();
    msgs().answer(ui::Yes);
    w.reject();
  }
  EXPECT_EQ(conta("select count(*) from novartis_medicamentos where estacao = 'OUTRA'"), 1);
  EXPECT_EQ(conta("select count(*) from novartis_pre where estacao = 'OUTRA'"), 1);
}

TEST_P(TrnJanelas, CancelamentoConsultadoNaoViraAVendaDoPrograma) {
  // an earlier programme sale, looked up from the programme window and left alone
  cnnBanco.Execute("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, data, "
                   "descr_ope) values ('000000000777', 'L', 'A', 50, 10, ?, ?, ?)",
                   {kCartaoJ, QDateTime(QDate(2026, 1, 14), QTime(0, 0)), kOperadorJ});
  cnnBanco.Execute("insert into novartis_efetivado_itens (nsu_adm, prod_codigo, prod_descr, qtd, stt_prod, n_cartao_cli, data) "
                   "values ('000000000777', '1234', 'D', 1, 0, ?, ?)",
                   {kCartaoJ, QDateTime(QDate(2026, 1, 14), QTime(0, 0))});
  nv::frmTrnCentre w;
  testkit::modals().script("frmNovartisAnulaVenda", [](QWidget& a) {
    auto& anula = static_cast<nv::frmNovartisAnulaVenda&>(a);
    anula.cbox_Cancelamento->setCurrentText("CANCELAMENTO TOTAL");
    anula.CBox_Ope->setCurrentIndex(0);
    anula.tdbNSU->setText("777");
    anula.BTN_Consulta->click();
    EXPECT_EQ(anula.grdNvtEfet->rowCount(), 1);
    anula.BTN_Sair->click();
  });
  QTest::keyClick(&w, Qt::Key_F4);
  EXPECT_EQ(testkit::modals().pending(), 0);
  msgs().answer(ui::Yes);
  w.reject();
  EXPECT_TRUE(TrnCentre::ItensAprovados(strNsuTrnCentre).value().isEmpty());
}

TEST_P(TrnJanelas, ConfirmacaoMostraAQuantidade) {
  cnnBanco.Execute("insert into novartis_pre (prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, stt_prod, nsu_adm, "
                   "descr_ope, n_cartao_cli, stt_venda, dd_compl, estacao) values ('1234', 'D', 3, 10, 8, '00', '000000000777', ?, ?, "
                   "'PRE', '', ?)",
                   {kOperadorJ, kCartaoJ, strEstacao});
  nv::frmNovartisConfirma w;
  pastasSimulador();
  w.CBox_Ope->setCurrentIndex(0);
  // letters are refused before any read
  w.tdbCartao->setText("12A");
  QTest::keyClick(w.tdbCartao, Qt::Key_Return);
  EXPECT_EQ(w.LBL_Aguarde->text(), " O Código do Cartão deve ser númerico.");
  EXPECT_TRUE(sim->pedidosRecebidos().isEmpty());

  w.tdbCartao->setText(kCartaoJ);
  sim->responde("0100/800500", {"000-000 = 0110", "011-000 = 800500", "001-000 = {seq}", "040-000 = TRNCENTR",
                                "012-000 = 000000000777", "942-000 = X", "023-000 = X", "022-000 = X", "953-000 = X",
                                "009-000 = 00", "902-000 = 1234"});
  espera();
  QTest::keyClick(w.tdbCartao, Qt::Key_Return);
  EXPECT_EQ(w.LBL_NSU->text(), "NSU:  000000000777");
  EXPECT_FALSE(w.Frame1->isEnabled());
  EXPECT_TRUE(w.BTN_Insert->isEnabled());
  ASSERT_EQ(w.grdAutorizado->RowCount(), 1);
  EXPECT_EQ(w.grdAutorizado->layoutGrade().colunas.at(3).titulo, "Qtd Aprv.");
  EXPECT_EQ(w.grdAutorizado->Celula(1, 3).toInt(), 3);
  // clearing deletes nothing
  QTest::keyClick(&w, Qt::Key_F6);
  EXPECT_TRUE(w.Frame1->isEnabled());
  EXPECT_EQ(w.grdAutorizado->RowCount(), 0);
  EXPECT_EQ(conta("select count(*) from novartis_pre"), 1);
  w.reject();
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(TrnJanelas, CancelamentoTotalEStatus) {
  const QDateTime dia(QDate(2026, 1, 14), QTime(0, 0));
  cnnBanco.Execute("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, data, "
                   "descr_ope) values ('000000012345', 'L', 'A', 50, 10, ?, ?, ?)",
                   {kCartaoJ, dia, kOperadorJ});
  for (const char* p : {"7891234567890", "1234"})
    cnnBanco.Execute("insert into novartis_efetivado_itens (nsu_adm, prod_codigo, prod_descr, qtd, pre_bruto, pre_liq, "
                     "vl_rec_loja, vl_desc, stt_prod, stt_prod_descr, n_cartao_cli, data) "
                     "values ('000000012345', ?, 'D', 3, 25, 20, 5, 15, 0, 'Medicamento Aprovado.', ?, ?)",
                     {QString(p), kCartaoJ, dia});
  nv::frmNovartisAnulaVenda w;
  pastasSimulador();
  ASSERT_EQ(w.CBox_Ope->count(), 1);
  // the checks in their order, nothing sent
  QTest::keyClick(&w, Qt::Key_F7);
  EXPECT_EQ(w.LBL_Aguarde->text(), "Digite o código NSU.");
  w.tdbNSU->setText("000000012345");
  QTest::keyClick(&w, Qt::Key_F3);
  EXPECT_EQ(w.LBL_Aguarde->text(), "Selecione a operadora.");
  w.CBox_Ope->setCurrentIndex(0);
  QTest::keyClick(&w, Qt::Key_F7);
  EXPECT_EQ(w.LBL_Aguarde->text(), QString::fromUtf8("Escolha a opção Tipo de Cancelamento."));
  // partial without marks
  w.cbox_Cancelamento->setCurrentText("CANCELAMENTO PARCIAL");
  QTest::keyClick(&w, Qt::Key_F7);
  ASSERT_EQ(w.grdNvtEfet->rowCount(), 2);
  EXPECT_FALSE(w.Frame1->isEnabled());
  w.Confirmar();
  EXPECT_EQ(w.LBL_Aguarde->text(), QString::fromUtf8("Para o Cancelamento Parcial é necessário selecionar os produtos."));
  EXPECT_TRUE(sim->pedidosRecebidos().isEmpty());

  // whole sale: the status window with the receipt, every item row gone, the window cleared
  w.cbox_Cancelamento->setCurrentText("CANCELAMENTO TOTAL");
  QStringList resp{"000-000 = 0210", "011-000 = 800400", "001-000 = {seq}", "009-000 = 00", "012-000 = 000000000000999"};
  for (int i = 0; i < 15; ++i) resp << QString("029-000 = RECIBO %1").arg(i);
  resp << "013-000 = 777777" << "902-000 = 7891234567890" << "906-000 = U" << "905-000 = 003";
  sim->responde("0200/800400", resp);
  espera();
  testkit::modals().script("frmNovartisSttCancela", [this](QWidget& s) {
    auto& st = static_cast<nv::frmNovartisSttCancela&>(s);
    EXPECT_EQ(st.LBL_TipoCancel->text(), "CANCELAMENTO TOTAL");
    EXPECT_EQ(st.LBL_RetNSU->text(), "000000012345");
    EXPECT_EQ(st.LBL_RetNSUCancel->text(), "000000000999");
    EXPECT_EQ(st.LBL_IMPRIMIR[0]->text(), "RECIBO 0");
    EXPECT_EQ(st.LBL_IMPRIMIR[12]->text(), "RECIBO 12");  // 13 lines, the rest not shown
    // The confirmation was written just before this window opened and the simulator takes it
    // on its own time: counted once taken, or a busy machine lets it land after the count.
    ASSERT_TRUE(sim->aguardaPedidos(2));
    const testkit::PedidoSimulado confirmacao = sim->pedidosRecebidos().at(1);
    EXPECT_EQ(confirmacao.linhas.value(0), "000-000 = 0202");
    EXPECT_TRUE(confirmacao.linhas.contains("012-000 = 000000000999"));
    // undo declined: nothing sent, the window stays
    const int antes = int(sim->pedidosRecebidos().size());
    EXPECT_EQ(antes, 2);
    msgs().answer(ui::No);
    st.BTN_Anula->click();
    EXPECT_TRUE(st.isVisible());
    EXPECT_TRUE(QDir(sim->pedidos()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(int(sim->pedidosRecebidos().size()), antes);
    st.BTN_Retornar->click();
  });
  QTest::keyClick(&w, Qt::Key_F3);  // F3 searches; the button confirms
  w.BTN_Confirmar->click();
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"), 0);
  EXPECT_EQ(conta("select count(*) from novartis_cancelamento where nsu_adm_vend = '000000012345'"), 1);
  EXPECT_TRUE(w.Frame1->isEnabled());
  EXPECT_EQ(w.grdNvtEfet->rowCount(), 0);
  EXPECT_TRUE(w.tdbNSU->text().isEmpty());
}

// The cancellation's reply as the client may write it, through the cancellation window: each
// readable form records the cancellation, takes the sale's rows out and confirms it; one that
// cannot be read whole, or none within the wait, changes no row (the cancellation may stand
// with no NSU to undo it by) and names the sale to the cashier.
// Each case of the table below runs in a process of its own, side by side with the others.
class TrnJanelasCancelamentoComoOClienteEscreve : public testkit::CasoParalelo<TrnJanelas> {};
TEST_P(TrnJanelasCancelamentoComoOClienteEscreve, Caso) {
  enum Fim { Aceito, Pendente };
  struct Caso {
    const char* escrita;
    const char* modo;
    Fim fim;
  };
  const Caso casos[] = {
      {"crlf", "imediato", Aceito},  {"lf", "imediato", Aceito},       {"sem_fim", "imediato", Aceito},
      {"duas_vezes", "imediato", Aceito}, {"lixo", "imediato", Aceito}, {"truncado", "imediato", Pendente},
      {"vazio", "imediato", Pendente}, {"crlf", "atraso", Pendente},
  };
  const QStringList resposta{"000-000 = 0210", "011-000 = 800400", "001-000 = {seq}", "009-000 = 00",
                             "012-000 = 000000000000999", "029-000 = RECIBO", "013-000 = 777777",
                             "902-000 = 7891234567890", "906-000 = U", "905-000 = 003"};
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    for (const char* t : {"novartis_efetivado", "novartis_efetivado_itens", "novartis_cancelamento"})
      cnnBanco.Execute(QString("delete from ") + t);
    vendaParaCancelar();
    sim->responde("0200/800400", resposta, c.modo, 120);
    sim->escreve("0200/800400", c.escrita);
    msgs().reset();
    testkit::modals().reset();
    nv::frmNovartisAnulaVenda w;
    pastasSimulador();
    w.cbox_Cancelamento->setCurrentText("CANCELAMENTO TOTAL");
    w.CBox_Ope->setCurrentIndex(0);
    w.tdbNSU->setText("12345");  // as a cashier may type it
    QTest::keyClick(&w, Qt::Key_F7);
    ASSERT_EQ(w.grdNvtEfet->rowCount(), 1);
    if (c.fim == Aceito)
      testkit::modals().script("frmNovartisSttCancela", [](QWidget& s) {
        auto& st = static_cast<nv::frmNovartisSttCancela&>(s);
        EXPECT_EQ(st.LBL_RetNSU->text(), "000000012345");
        EXPECT_EQ(st.LBL_RetNSUCancel->text(), "000000000999");
        st.BTN_Retornar->click();
      });
    else if (QString(c.modo) == "atraso")
      msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    if (c.fim == Pendente) msgs().answerAll();
    if (QString(c.modo) == "atraso")
      relogio->agenda(relogio->ticks() + 50, [this] { sim->aguardaPedidos(int(sim->pedidosRecebidos().size()) + 1); });
    else
      espera();
    const int antes = int(sim->pedidosRecebidos().size());
    w.BTN_Confirmar->click();
    EXPECT_EQ(testkit::modals().pending(), 0);
    // the cancellation, and the confirmation of an accepted one
    const int n = c.fim == Aceito ? 2 : 1;
    ASSERT_TRUE(sim->aguardaPedidos(antes + n));
    QThread::msleep(50);
    EXPECT_EQ(int(sim->pedidosRecebidos().size()), antes + n);
    EXPECT_TRUE(sim->pedidosRecebidos().at(antes).linhas.contains("012-000 = 000000012345"));
    if (c.fim == Aceito) { EXPECT_EQ(sim->pedidosRecebidos().at(antes + 1).linhas.value(0), "000-000 = 0202"); }
    EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"), c.fim == Pendente);
    EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = '000000012345'"), c.fim == Pendente);
    EXPECT_EQ(conta("select count(*) from novartis_cancelamento where nsu_adm_vend = '000000012345' "
                    "and nsu_adm_canc = '000000000999'"),
              c.fim == Aceito);
    bool avisado = false;
    for (const auto& m : msgs().shown)
      avisado = avisado || m.text.startsWith("O cancelamento da venda do NSU 000000012345 pode ter sido aceito");
    EXPECT_EQ(avisado, c.fim == Pendente);
    w.reject();
    nv::LimpaEstado();
  }
}
VESK_DB_CASES(TrnJanelasCancelamentoComoOClienteEscreve, 8);
TEST(TrnJanelasCancelamentoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnJanelasCancelamentoComoOClienteEscreve.Caso", 8, testkit::kJuntosNoRelogio, kLongosComoOClienteEscreve);
}

TEST_P(TrnJanelas, ValoresFinaisEVale) {
  cnnBanco.Execute("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, data, "
                   "descr_ope) values ('000000000555', 'LOTE1', '123456', 100, 30, ?, ?, ?)",
                   {kCartaoJ, QDateTime(QDate(2026, 1, 15), QTime(0, 0)), kOperadorJ});
  nv::estado().varTrnNsuAdm = "000000000555";
  nv::estado().varTrnLinhasVenda = {"000-000 = 0210", "009-000 = 00"};
  nv::estado().intTrnQtdLinhas = 3;
  {
    nv::FrmNovartisValores v({kOperadorJ, kCartaoJ});
    EXPECT_EQ(v.LBL_RetNSU->text(), "000000000555");
    EXPECT_EQ(v.LBL_RetLote->text(), "LOTE1");
    EXPECT_EQ(Currency::parse(v.LBL_RetSubs->text()), Currency::parse("70"));
    EXPECT_EQ(v.LBL_RetPorc->text(), "70%");
    for (QLabel* l : v.LBL_Comprovante) EXPECT_TRUE(l->text().isEmpty());
    // undo declined: nothing sent, the window stays
    msgs().answer(ui::No);
    v.BTN_Anular->click();
    EXPECT_EQ(msgs().shown.last().text, "Deseja anular a venda?");
    EXPECT_EQ(v.result(), 0);
    EXPECT_TRUE(sim->pedidosRecebidos().isEmpty());
  }
  // a voucher answered 21 leaves the window open without a message; below 21 with its row
  // stored, it is confirmed and the window closes
  pastasSimulador();
  nv::frmNovartisValeBeneficio vale({kOperadorJ, kCartaoJ});
  EXPECT_EQ(vale.tdbCartao->text(), kCartaoJ);
  vale.tdbVL->setText("12,34");
  sim->responde("0200/900300", {"000-000 = 0210", "001-000 = {seq}", "009-000 = 21", "012-000 = 000000004321"});
  espera();
  QTest::keyClick(&vale, Qt::Key_F3);
  EXPECT_EQ(vale.result(), 0);
  EXPECT_FALSE(vale.LBL_Aguarde->isVisibleTo(&vale));
  sim->responde("0200/900300", {"000-000 = 0210", "001-000 = {seq}", "009-000 = 00", "012-000 = 000000004321",
                                "007-000 = 12345678901234XX", "013-000 = 654321", "014-000 = ABCDEFGHIJ"});
  espera();
  QTest::keyClick(&vale, Qt::Key_F3);
  EXPECT_EQ(vale.result(), QDialog::Accepted);
  ASSERT_TRUE(sim->aguardaPedidos(3));
  EXPECT_EQ(sim->pedidosRecebidos().last().linhas.value(0), "000-000 = 0202");
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(TrnJanelas, CancelamentoParcialDasLinhasMarcadas) {
  const QDateTime dia(QDate(2026, 1, 14), QTime(0, 0));
  cnnBanco.Execute("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, data, "
                   "descr_ope) values ('000000012345', 'L', 'A', 50, 10, ?, ?, ?)",
                   {kCartaoJ, dia, kOperadorJ});
  for (const char* p : {"7891234567890", "1234"})
    cnnBanco.Execute("insert into novartis_efetivado_itens (nsu_adm, prod_codigo, prod_descr, qtd, pre_bruto, pre_liq, "
                     "vl_rec_loja, vl_desc, stt_prod, stt_prod_descr, n_cartao_cli, data) "
                     "values ('000000012345', ?, 'D', 3, 25, 20, 5, 15, 0, 'Medicamento Aprovado.', ?, ?)",
                     {QString(p), kCartaoJ, dia});
  nv::frmNovartisAnulaVenda w;
  pastasSimulador();
  w.cbox_Cancelamento->setCurrentText("CANCELAMENTO PARCIAL");
  w.CBox_Ope->setCurrentIndex(0);
  w.tdbNSU->setText("12345");
  w.Procurar();
  ASSERT_EQ(w.grdNvtEfet->rowCount(), 2);
  for (int l = 0; l < 2; ++l) {
    w.grdNvtEfet->item(l, 11)->setCheckState(Qt::Checked);
    w.grdNvtEfet->item(l, 6)->setText(QString::number(l + 1));
  }
  // refused: the message shown, the search's state kept
  sim->responde("0200/800400", {"000-000 = 0210", "001-000 = {seq}", "009-000 = 51", "012-000 = 000000000000999"});
  espera();
  w.Confirmar();
  const QStringList l = sim->pedidosRecebidos().value(0).linhas;
  EXPECT_TRUE(l.contains("901-000 = 3"));
  EXPECT_EQ(l.count("906-000 = U"), 2);
  EXPECT_FALSE(w.LBL_Aguarde->text().isEmpty());
  EXPECT_FALSE(w.Frame1->isEnabled());
  EXPECT_EQ(w.grdNvtEfet->rowCount(), 2);
  EXPECT_EQ(conta("select sum(qtd) from novartis_efetivado_itens where nsu_adm = '000000012345'"), 6);
}

VESK_DB_SUITE(TrnJanelas);

// The sale's reply written by a client on the machine's own clock, through the programme
// window's confirmation: however the client paces its writes (a pause after each line in turn,
// a pause after every line, pieces cut inside lines, a reply that comes late), the sale is
// recorded with its authorisation and its product, as from a reply written at once; a reply
// an earlier exchange left under the same numbers is not taken for today's; one never written
// whole within the wait is undone under the NSU in hand and nothing is recorded.
struct CasoVendaRelogio {
  const char* nome;
  testkit::EscritaCliente escrita;
  bool anteriores = false;  // replies of an earlier exchange under the coming numbers
  bool aprovada = true;
};
const std::vector<CasoVendaRelogio>& casosVendaRelogio() {
  static const std::vector<CasoVendaRelogio> casos = [] {
    std::vector<CasoVendaRelogio> c{{"inteira", {}}};
    for (int k = 1; k < 22; ++k) c.push_back({"pausa depois de uma linha", {"apos", 0.3, k}});
    c.push_back({"uma linha por vez", {"linhas", 0.1}});
    c.push_back({"pedaços cortados dentro das linhas", {"pedacos", 0.2, 1, 37}});
    c.push_back({"atrasada", {"crlf", 0.3, 1, 7, 1.0}});
    c.push_back({"respostas anteriores na pasta", {"crlf", 0.3, 1, 7, 1.0}, true});
    c.push_back({"nunca inteira", {"truncado"}, false, false});
    return c;
  }();
  return casos;
}

class TrnVendaNoRelogio : public testkit::CasoParalelo<TrnJanelas, true> {};

TEST_P(TrnVendaNoRelogio, ComoOClienteEscreve) {
  const CasoVendaRelogio& c = casosVendaRelogio().at(size_t(testkit::caseOf(GetParam())));
  SCOPED_TRACE(c.nome + (" " + c.escrita.nome()));
  nv::frmTrnCentre w;
  preAutorizadaParaAVenda(w);
  if (HasFatalFailure()) return;
  c.escrita.responde(*sim, "0200/800300", respostaVendaJ());
  sim->responde("0420/800300", {"000-000 = 0430", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00"});
  if (c.anteriores) {
    // The sequence file went back: yesterday's approved sale waits under each coming number.
    QFile seq(nv::ArquivoSequencia());
    ASSERT_TRUE(seq.open(QIODevice::ReadOnly));
    const int atual = QString::fromLatin1(seq.readLine()).trimmed().toInt();
    for (int n = atual + 1; n <= atual + 3; ++n) {
      const QString numero = QString::number(n).rightJustified(6, QLatin1Char('0'));
      QFile f(QDir(sim->respostas()).filePath(numero + ".001"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(respostaVendaJ("000000099999", "111111").join("\r\n").replace("{seq}", numero).toLatin1() + "\r\n");
    }
  }
  if (c.aprovada)
    testkit::modals().script("FrmNovartisValores", [](QWidget& v) {
      auto& val = static_cast<nv::FrmNovartisValores&>(v);
      EXPECT_EQ(val.LBL_RetNSU->text(), "000000012345");
      EXPECT_EQ(val.LBL_RetAut->text(), "654321");
      val.BTN_Confirmar->click();
    });
  else
    msgs().answerAll();
  const int antes = int(sim->pedidosRecebidos().size());
  QTest::keyClick(&w, Qt::Key_F8);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(w.result() == QDialog::Accepted, c.aprovada);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = '000000012345' and cod_autorizacao = '654321'"),
            c.aprovada);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"), c.aprovada);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm <> '000000012345'"), 0);
  const QList<testkit::PedidoSimulado> pedidos = sim->pedidosRecebidos().mid(antes);
  ASSERT_EQ(pedidos.size(), c.aprovada ? 2 : 3);
  if (c.aprovada) {
    EXPECT_EQ(TrnCentre::ItensAprovados(strNsuTrnCentre).value(), QStringList({"7891234567890"}));
    EXPECT_TRUE(msgs().shown.isEmpty());
  } else {
    // undone under the sale's NSU, and the cashier told which sale it was
    EXPECT_EQ(pedidos[2].linhas.value(0), "000-000 = 0420");
    EXPECT_TRUE(pedidos[2].linhas.contains("012-000 = 000000012345"));
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_TRUE(msgs().shown.last().text.contains("000000012345"));
    if (w.isVisible()) w.reject();
  }
}
VESK_DB_CASES(TrnVendaNoRelogio, int(casosVendaRelogio().size()));
TEST(TrnVendaNoRelogioJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a reply never whole waits out the whole wait
  for (size_t i = 0; i < casosVendaRelogio().size(); ++i)
    if (!casosVendaRelogio()[i].aprovada) longos.push_back(int(i));
  testkit::CorreCasosParalelos("Casos/TrnVendaNoRelogio.ComoOClienteEscreve", int(casosVendaRelogio().size()),
                               testkit::kJuntosNoRelogio, longos);
}

// The pre-authorisation's reply written by a client on the machine's own clock, through the
// programme window's button: the reply answers each of the two products asked with a group of
// its own, and however the client pauses between those groups (after the first group, after
// every line, in pieces of which the first ends with the first group), both products are
// recorded and shown, as from a reply written at once; the first group alone is never taken for
// the whole reply.
struct CasoPreRelogio {
  const char* nome;
  testkit::EscritaCliente escrita;
};
// The bytes of the reply's header and first group as the client writes them (the sequence has
// six digits): a piece of that size ends with the first group.
constexpr int kBytesAteOPrimeiroGrupo = 214;
const std::vector<CasoPreRelogio>& casosPreRelogio() {
  static const std::vector<CasoPreRelogio> casos = {
      {"pausa depois do primeiro grupo", {"apos", 0.3, 12}},
      {"uma linha por vez", {"linhas", 0.1}},
      {"pedaços, o primeiro até o fim do primeiro grupo", {"pedacos", 0.3, 1, kBytesAteOPrimeiroGrupo}},
  };
  return casos;
}

class TrnPreAutorizacaoNoRelogio : public testkit::CasoParalelo<TrnJanelas, true> {};

TEST_P(TrnPreAutorizacaoNoRelogio, ComoOClienteEscreve) {
  const CasoPreRelogio& c = casosPreRelogio().at(size_t(testkit::caseOf(GetParam())));
  SCOPED_TRACE(c.nome + (" " + c.escrita.nome()));
  nv::frmTrnCentre w;
  eligivel(w);
  produto(w, "7891234567890", "2", "10,00");
  produto(w, "1234", "1", "20,00");
  c.escrita.responde(*sim, "0100/800200",
                     QStringList{"000-000 = 0110", "011-000 = 800200", "001-000 = {seq}", "009-000 = 00"} +
                         grupoPreJ("7891234567890", 2, "00   ") + grupoPreJ("0000000001234", 1, "30   "));
  testkit::modals().script("frmNovartisMedicamentoAut", [](QWidget& m) {
    auto& med = static_cast<nv::frmNovartisMedicamentoAut&>(m);
    EXPECT_EQ(med.grdAutorizado->RowCount(), 2);
    med.tdbSair->click();
  });
  QTest::keyClick(&w, Qt::Key_F3);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_TRUE(w.blnPreAceita);
  // both were recorded (the medicines window shows them); the cashier's confirmation keeps the
  // released one
  EXPECT_EQ(conta("select count(*) from novartis_pre where stt_venda = 'PRE' and nsu_adm = '000000012345' and "
                  "prod_codigo = '7891234567890'"),
            1);
  EXPECT_EQ(conta("select count(*) from novartis_pre"), 1);
  EXPECT_TRUE(msgs().shown.isEmpty());
  w.reject();
}
VESK_DB_CASES(TrnPreAutorizacaoNoRelogio, int(casosPreRelogio().size()));
TEST(TrnPreAutorizacaoNoRelogioJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnPreAutorizacaoNoRelogio.ComoOClienteEscreve", int(casosPreRelogio().size()),
                               testkit::kJuntosNoRelogio);
}

// How every exchange that may leave an approval ends, on the machine's own clock and through
// the windows: a reply that vanishes and comes back whole, or is rewritten in place, is read as
// any other; one that vanishes for good, one of another request, or an approval whose recording
// fails, is undone under this exchange's own NSU and the undo's reply judged (a refused undo or
// one the client never takes is named, never reported as done); a voucher answered by another
// request has no NSU of its own to undo and is named with both request numbers.
enum class OpTrn { Venda, Vale, Cancelamento };
enum class FimTrn { Gravado, Desfeito, Pendente };
struct CasoDesfechoTrn {
  const char* nome;
  OpTrn op;
  const char* escrita = "crlf";
  bool outroPedido = false;  // the reply answers request 999999
  bool falhaBanco = false;   // the table the recording writes is gone
  const char* desfaz = "00";  // the undo's result; nullptr: the client never takes the undo
  FimTrn fim = FimTrn::Gravado;
  const char* aviso = nullptr;  // the last message holds each of its parts ('|' between them)
};
const std::vector<CasoDesfechoTrn>& casosDesfechoTrn() {
  using O = OpTrn;
  using F = FimTrn;
  static const std::vector<CasoDesfechoTrn> casos = {
      {"venda: some e volta inteira", O::Venda, "some"},
      {"venda: reescrita no lugar", O::Venda, "reescreve"},
      {"venda: some de vez", O::Venda, "some_de_vez", false, false, "00", F::Desfeito,
       "A aprovação do TrnCentre (NSU 000000012345|foi desfeita no TrnCentre"},
      {"venda: some de vez, desfazimento recusado", O::Venda, "some_de_vez", false, false, "12", F::Pendente,
       "A aprovação do TrnCentre (NSU 000000012345|pode continuar valendo no TrnCentre (o seu desfazimento foi recusado "
       "(009-000 = 12))"},
      {"venda: some de vez, desfazimento não tomado", O::Venda, "some_de_vez", false, false, nullptr, F::Pendente,
       "A aprovação do TrnCentre (NSU 000000012345|pode continuar valendo no TrnCentre (o seu desfazimento não teve resposta)"},
      {"venda: resposta de outro pedido", O::Venda, "crlf", true, false, "00", F::Desfeito,
       "A aprovação do TrnCentre (NSU 000000012345|foi desfeita no TrnCentre"},
      {"venda: falha do banco depois do sim", O::Venda, "crlf", false, true, "00", F::Desfeito,
       "A aprovação do TrnCentre (autorização 654321, NSU 000000012345|foi desfeita no TrnCentre"},
      {"venda: falha do banco, desfazimento recusado", O::Venda, "crlf", false, true, "12", F::Pendente,
       "A aprovação do TrnCentre (autorização 654321, NSU 000000012345|pode continuar valendo no TrnCentre (o seu "
       "desfazimento foi recusado "
       "(009-000 = 12))"},
      {"vale: some e volta inteira", O::Vale, "some"},
      {"vale: some de vez", O::Vale, "some_de_vez", false, false, "00", F::Desfeito, "R$ 12,34|foi desfeita no TrnCentre"},
      {"vale: some de vez, desfazimento recusado", O::Vale, "some_de_vez", false, false, "12", F::Pendente,
       "R$ 12,34|e o seu desfazimento foi recusado (009-000 = 12))"},
      {"vale: resposta de outro pedido", O::Vale, "crlf", true, false, "00", F::Pendente,
       "R$ 12,34|a resposta lida era de outro pedido (001-000 = 999999))"},
      {"vale: falha do banco depois do sim", O::Vale, "crlf", false, true, "00", F::Desfeito,
       "NSU 000000004321|R$ 12,34|foi desfeita no TrnCentre"},
      {"vale: falha do banco, desfazimento não tomado", O::Vale, "crlf", false, true, nullptr, F::Pendente,
       "NSU 000000004321|R$ 12,34|pode continuar valendo no TrnCentre (o seu desfazimento não teve resposta)"},
      {"cancelamento: some e volta inteira", O::Cancelamento, "some"},
      {"cancelamento: falha do banco depois do sim", O::Cancelamento, "crlf", false, true, "00", F::Desfeito,
       "O cancelamento (NSU 000000000999) da venda do NSU 000000012345 foi aceito pelo TrnCentre mas não pôde ser "
       "gravado, e foi desfeito."},
      {"cancelamento: falha do banco, desfazimento recusado", O::Cancelamento, "crlf", false, true, "12", F::Pendente,
       "o seu desfazimento foi recusado (009-000 = 12). A venda foi mantida"},
  };
  return casos;
}

class TrnDesfechoNoRelogio : public testkit::CasoParalelo<TrnJanelas, true> {};

TEST_P(TrnDesfechoNoRelogio, ComoATrocaTermina) {
  const CasoDesfechoTrn& c = casosDesfechoTrn().at(size_t(testkit::caseOf(GetParam())));
  SCOPED_TRACE(c.nome);
  const char* chave = c.op == OpTrn::Venda ? "0200/800300" : c.op == OpTrn::Vale ? "0200/900300" : "0200/800400";
  const char* chaveDesfaz = c.op == OpTrn::Cancelamento ? "0420/800400" : "0420/800300";
  const QString nsuProprio = c.op == OpTrn::Venda ? "000000012345" : c.op == OpTrn::Vale ? "000000004321" : "000000000999";
  QStringList resposta = c.op == OpTrn::Venda ? respostaVendaJ()
                         : c.op == OpTrn::Vale
                             // the NSU first: the first half of the reply shows it whole
                             ? QStringList{"000-000 = 0210", "012-000 = 000000004321", "011-000 = 900300",
                                           "001-000 = {seq}", "009-000 = 00", "007-000 = 12345678901234",
                                           "013-000 = 654321", "014-000 = ABCDEFGHIJ"}
                             : QStringList{"000-000 = 0210", "011-000 = 800400", "001-000 = {seq}", "009-000 = 00",
                                           "012-000 = 000000000000999", "029-000 = RECIBO", "013-000 = 777777",
                                           "902-000 = 7891234567890", "906-000 = U", "905-000 = 003"};
  if (c.outroPedido) resposta.replaceInStrings("001-000 = {seq}", "001-000 = 999999");
  if (c.outroPedido && c.op == OpTrn::Vale) resposta.replaceInStrings("012-000 = 000000004321", "012-000 = 000000077777");
  sim->responde(chave, resposta);
  sim->escreve(chave, c.escrita, 0.5);
  const QString processo = QString(chaveDesfaz).mid(5);
  if (c.desfaz)
    sim->responde(chaveDesfaz, {"000-000 = 0430", "011-000 = " + processo, "001-000 = {seq}",
                                QStringLiteral("009-000 = ") + c.desfaz});
  else
    sim->responde(chaveDesfaz, {}, "reter");
  const bool gravado = c.fim == FimTrn::Gravado;
  // The client that never takes the undo: after its wait the cashier declines to send it again.
  const auto respostas = [&] {
    if (gravado) return;
    if (!c.desfaz) {
      msgs().answer(ui::OK);  // the reply not read, or its recording not made
      msgs().answer(ui::No);  // "163-Falha de Comunicação com a Rede. Tentar novamente?"
    }
    msgs().answerAll();
  };
  int antes = int(sim->pedidosRecebidos().size());
  int pedidosDaTroca = 1;
  switch (c.op) {
    case OpTrn::Venda: {
      nv::frmTrnCentre w;
      preAutorizadaParaAVenda(w);
      if (HasFatalFailure()) return;
      pedidosDaTroca = 2;  // the query of the pre-authorisation, then the sale
      antes = int(sim->pedidosRecebidos().size());
      if (c.falhaBanco) cnnBanco.Execute("alter table novartis_efetivado_itens rename to novartis_efetivado_itens_fora");
      if (gravado)
        testkit::modals().script("FrmNovartisValores", [](QWidget& v) {
          static_cast<nv::FrmNovartisValores&>(v).BTN_Confirmar->click();
        });
      respostas();
      QTest::keyClick(&w, Qt::Key_F8);
      EXPECT_EQ(testkit::modals().pending(), 0);
      EXPECT_EQ(w.result() == QDialog::Accepted, gravado);
      if (c.falhaBanco) cnnBanco.Execute("alter table novartis_efetivado_itens_fora rename to novartis_efetivado_itens");
      EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = '000000012345'"), gravado);
      EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"), gravado);
      if (w.isVisible()) w.reject();
      break;
    }
    case OpTrn::Vale: {
      pastasSimulador();
      nv::frmNovartisValeBeneficio vale({kOperadorJ, kCartaoJ});
      vale.tdbVL->setText("12,34");
      if (c.falhaBanco) cnnBanco.Execute("alter table novartis_beneficio rename to novartis_beneficio_fora");
      respostas();
      QTest::keyClick(&vale, Qt::Key_F3);
      EXPECT_EQ(vale.result() == QDialog::Accepted, gravado);
      if (c.falhaBanco) cnnBanco.Execute("alter table novartis_beneficio_fora rename to novartis_beneficio");
      EXPECT_EQ(conta("select count(*) from novartis_beneficio"), gravado);
      if (vale.isVisible()) vale.reject();
      break;
    }
    case OpTrn::Cancelamento: {
      vendaParaCancelar();
      nv::frmNovartisAnulaVenda w;
      pastasSimulador();
      w.cbox_Cancelamento->setCurrentText("CANCELAMENTO TOTAL");
      w.CBox_Ope->setCurrentIndex(0);
      w.tdbNSU->setText("12345");
      QTest::keyClick(&w, Qt::Key_F7);
      ASSERT_EQ(w.grdNvtEfet->rowCount(), 1);
      if (gravado)
        testkit::modals().script("frmNovartisSttCancela", [](QWidget& st) {
          static_cast<nv::frmNovartisSttCancela&>(st).BTN_Retornar->click();
        });
      if (c.falhaBanco) cnnBanco.Execute("alter table novartis_cancelamento rename to novartis_cancelamento_fora");
      respostas();
      w.BTN_Confirmar->click();
      EXPECT_EQ(testkit::modals().pending(), 0);
      if (c.falhaBanco) cnnBanco.Execute("alter table novartis_cancelamento_fora rename to novartis_cancelamento");
      // the sale's rows stay unless the cancellation was recorded
      EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"), !gravado);
      EXPECT_EQ(conta("select count(*) from novartis_cancelamento"), gravado);
      w.reject();
      break;
    }
  }
  // the exchange's requests: its own, then its confirmation (an approved sale is confirmed later,
  // by the order-slip sale) or its undo
  const bool confirmado = gravado && c.op != OpTrn::Venda;
  const bool desfazimento = !gravado && !(c.op == OpTrn::Vale && c.outroPedido);
  const int n = pedidosDaTroca + (confirmado || desfazimento ? 1 : 0);
  ASSERT_TRUE(sim->aguardaPedidos(antes + n, 10000));
  QThread::msleep(50);
  const QList<testkit::PedidoSimulado> pedidos = sim->pedidosRecebidos().mid(antes);
  ASSERT_EQ(pedidos.size(), n);
  const QString pedido = pedidos[pedidosDaTroca - 1].linhas.value(4);  // "001-000 = NNNNNN"
  if (desfazimento) {
    EXPECT_EQ(pedidos.last().linhas.value(0), "000-000 = 0420");
    // never another request's NSU: always this exchange's own
    EXPECT_TRUE(pedidos.last().linhas.contains("012-000 = " + nsuProprio)) << pedidos.last().linhas.join(" ").toStdString();
  }
  QStringList textos;
  for (const auto& m : msgs().shown) textos << m.text;
  if (gravado) {
    EXPECT_TRUE(textos.isEmpty()) << textos.join(" | ").toStdString();
    return;
  }
  ASSERT_FALSE(textos.isEmpty());
  for (const QString& parte : QString::fromUtf8(c.aviso).split('|'))
    EXPECT_TRUE(textos.last().contains(parte)) << parte.toStdString() << " in " << textos.join(" | ").toStdString();
  // a refused or untaken undo is never told as done
  if (c.fim == FimTrn::Pendente) {
    for (const QString& t : textos) EXPECT_FALSE(t.contains("foi desfeit")) << t.toStdString();
  }
  // a reply of another request is told with both request numbers
  if (c.outroPedido) {
    bool ambos = false;
    for (const QString& t : textos)
      ambos = ambos || (t.contains("001-000 = 999999") && t.contains(pedido.mid(10)));
    EXPECT_TRUE(ambos) << pedido.toStdString() << ": " << textos.join(" | ").toStdString();
  }
}
VESK_DB_CASES(TrnDesfechoNoRelogio, int(casosDesfechoTrn().size()));
TEST(TrnDesfechoNoRelogioJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a reply gone for good, or an undo never taken, waits out a whole wait
  for (size_t i = 0; i < casosDesfechoTrn().size(); ++i)
    if (QString(casosDesfechoTrn()[i].escrita) == "some_de_vez" || !casosDesfechoTrn()[i].desfaz) longos.push_back(int(i));
  testkit::CorreCasosParalelos("Casos/TrnDesfechoNoRelogio.ComoATrocaTermina", int(casosDesfechoTrn().size()),
                               testkit::kJuntosNoRelogio, longos);
}

}  // namespace
