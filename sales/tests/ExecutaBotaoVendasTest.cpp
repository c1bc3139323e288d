// The sales dispatcher, its table against the sales tool bar, and the fiscal-printer prompt.

#include "TelaVendaTeste.h"

#include "common/FuncoesDiv.h"
#include "common/shell/tests/ShellFixture.h"
#include "common/shell/Janelas.h"
#include "common/shell/JanelasGerais.h"
#include "fiscal/Fiscal.h"
#include "fiscal/frmGeracaoArquivoCAT.h"
#include "platform/widgets/CaixaData.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/ui/Clock.h"
#include "sales/BarraVendas.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/ProgramaVendas.h"
#include "sales/frmvenMensEcf.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace shelltest;

namespace {

class Vendas_ : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    frmBotoes b(&Vendas::DesenhaBarra);
    b.Form_Load();
    menu = std::make_unique<frmMenu>(&ExecutaBotaoVendas);
    menu->Form_Load();
  }
  // Registers a window that counts its creations.
  void registra(const QString& nome, bool venda = false) {
    Formularios::Registra(nome, [this, nome, venda]() -> QWidget* {
      ++criadas[nome];
      if (venda) return new TelaVendaTeste(nome);
      auto* w = new QWidget;
      w->setObjectName(nome);
      return w;
    });
  }
  void parametro(int t, const QString& p, const QString& v) {
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                     {t, p, v});
  }
  QHash<QString, int> criadas;
};

}  // namespace

TEST_P(Vendas_, EveryToolOfTheSalesBarIsHandledSomewhere) {
  QSet<QString> tabela;
  for (const auto& l : Vendas::Tabela()) tabela.insert(l.ferramenta);
  const QSet<QString> gerais = {"btnGeralUsuarios", "btnGeralAlteracao", "btnGeralConfigImp", "btnGeralParam",
                                "btnGeralSobre",    "btnGeralAlteracaoSis", "btnGeralLogoff", "btnGeralSair"};
  const QSet<QString> roteador = {"btnGeralImprimir", "btnGeralImpMat", "btnGeralAtualiza", "btnGeralExcluir",
                                  "btnGeralIncluir",  "btnGeralLimpar", "btnGeralFiltrar",  "btnGeralConsultar",
                                  "btnGeralPrimeiro", "btnGeralAnterior", "btnGeralProximo", "btnGeralUltimo",
                                  "btnConsultaPreco"};
  widgets::ToolBar& bar = menu->ActiveBar1();
  for (const widgets::Band& b : bar.bands())
    for (const widgets::Tool& t : b.tools()) {
      SCOPED_TRACE((b.name() + "/" + t.name).toStdString());
      const bool tratada = tabela.contains(t.name) || gerais.contains(t.name) || roteador.contains(t.name) ||
                           !t.subBand.isEmpty() || t.name == "00000000";
      EXPECT_TRUE(tratada);
      if (!t.subBand.isEmpty()) { EXPECT_NE(bar.band(t.subBand), nullptr); }
    }
  for (const QString& t : tabela) EXPECT_TRUE(bar.exists(t)) << t.toStdString();
  EXPECT_EQ(tabela.size(), Vendas::Tabela().size());  // one row per name
  // Every window the program builds is reached from the menus, the counter sale's two kinds too.
  Vendas::RegistraFormularios();
  const QSet<QString> alcancaveis = FerramentasAlcancaveis(bar);
  for (const auto& l : Vendas::Tabela()) {
    if (!l.janela.isEmpty() && Formularios::Registrado(l.janela)) {
      EXPECT_TRUE(alcancaveis.contains(l.ferramenta)) << l.ferramenta.toStdString() << " -> " << l.janela.toStdString();
    }
  }
  EXPECT_EQ(bar.band("bndSaidas")->tool("btnVenVenCF")->caption, "Venda - Cupom Fiscal...");
  EXPECT_EQ(bar.band("bndSaidas")->tool("btnVenVenPed")->caption, "Venda - Nota Fiscal Manual...");
  EXPECT_EQ(bar.band("bndComanda")->tool("btnVenComCF")->caption, "Comanda - Cupom Fiscal...");
  EXPECT_EQ(bar.band("bndSaidas")->tool("btnVenComCF")->caption, "Rezeza - Cupom Fiscal...");
}

TEST_P(Vendas_, SingleWindowsOpenOnceAsMdiChildrenAndComeToTheFront) {
  registra("frmvenPedidos");
  registra("frmvenRelPeriodo");
  menu->ActiveBar1().click("btnVenPed");
  menu->ActiveBar1().click("btnVenPed");
  EXPECT_EQ(criadas["frmvenPedidos"], 1);
  QWidget* pedidos = Formularios::Carregada("frmvenPedidos");
  ASSERT_NE(pedidos, nullptr);
  EXPECT_NE(qobject_cast<QMdiSubWindow*>(pedidos->parentWidget()), nullptr);
  EXPECT_EQ(objFormAtivo, pedidos);

  ExecutaBotaoVendas("btnRelVendaPeriodo");
  QWidget* rel = Formularios::Carregada("frmvenRelPeriodo");
  ExecutaBotaoVendas("frmvenPedidos");  // a window-list tool
  EXPECT_EQ(objFormAtivo, pedidos);
  ExecutaBotaoVendas("FRMvenRelPeriodo");  // the prefix ignores case, the name does not
  EXPECT_EQ(objFormAtivo, pedidos);
  ExecutaBotaoVendas("frmvenRelPeriodo");
  EXPECT_EQ(objFormAtivo, rel);

  ExecutaBotaoVendas("btnVenEntregas");  // not built yet: nothing, no message
  ExecutaBotaoVendas("00010001");
  EXPECT_EQ(objFormAtivo, rel);
  ExecutaBotaoVendas("btnJanelasFechar");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Formularios::Carregadas().isEmpty());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(Vendas_, CounterSaleToolsOpenANewWindowEachTimeInTheirMode) {
  registra("frmvenVendas", true);
  ExecutaBotaoVendas("btnVenVenCF");
  QWidget* primeira = objFormAtivo;
  ExecutaBotaoVendas("btnVenVenCF");
  EXPECT_EQ(criadas["frmvenVendas"], 2);
  ASSERT_NE(primeira, objFormAtivo.data());
  for (QWidget* w : {primeira, objFormAtivo.data()}) {
    EXPECT_EQ(w->windowTitle(), "Venda - Cupom Fiscal");
    EXPECT_EQ(w->property("Cupom_NF").toString(), "C");
  }
}

TEST_P(Vendas_, ManualInvoiceGetsTheSeriesAndTheNextNumber) {
  registra("frmvenVendas", true);
  parametro(6, "32", "1");
  parametro(6, "413", "120");
  intEmpresa = 3;
  ExecutaBotaoVendas("btnVenVenPed");
  auto* w = qobject_cast<TelaVendaTeste*>(objFormAtivo.data());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Venda - Nota Fiscal Manual");
  EXPECT_EQ(w->property("Cupom_NF").toString(), "P");
  EXPECT_EQ(w->serie->text(), "1");
  EXPECT_EQ(w->numero->value(), 121);
  EXPECT_FALSE(w->isHidden());

  // A missing last number is reported by the parameter reader and the window is not shown.
  intEmpresa = 4;
  msgs().answer(ui::OK);
  EXPECT_THROW(ExecutaBotaoVendas("btnVenVenPed"), vb::Error);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "Erro de parametrização");
  EXPECT_EQ(Formularios::Carregadas().size(), 1);
}

TEST_P(Vendas_, ManualInvoiceSlipSaleNeedsTodaysUpdates) {
  registra("frmvenVendasComanda", true);
  parametro(6, "32", "2");
  parametro(6, "421", "9");
  intEmpresa = 1;
  struct Caso {
    const char* conveniadas;  // nullptr: no row for today
    const char* regras;
    const char* mensagem;
  };
  const Caso casos[] = {
      {nullptr, nullptr, "É necessário fazer a atualização das empresas conveniadas e regras de vendas."},
      {"S", "N", "É necessário fazer a atualização das regras de vendas."},
      {"N", "N", "É necessário fazer a atualização das empresas conveniadas."},
      {"S", "", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem ? c.mensagem : "abre");
    cnnBanco.Execute("delete from log_atualizacao");
    if (c.conveniadas)
      cnnBanco.Execute("insert into log_atualizacao (data, atualizou_conveniadas, atualizou_regras) values (?, ?, ?)",
                       {QDateTime(ui::clock().today(), QTime(0, 0)), c.conveniadas, c.regras});
    msgs().reset();
    testkit::modals().reset();
    criadas.clear();
    if (c.mensagem) msgs().answer(ui::OK);
    else
      testkit::modals().script("frmvenVendasComanda", [](QWidget& w) {
        auto& t = static_cast<TelaVendaTeste&>(w);
        EXPECT_EQ(t.windowTitle(), "Venda - Nota Fiscal Manual -> Venda - Nota Fiscal Manual");
        EXPECT_EQ(t.property("Cupom_NF").toString(), "P");
        EXPECT_EQ(t.serie->text(), "2");
        EXPECT_EQ(t.numero->value(), 10);
      });
    ExecutaBotaoVendas("btnVenComPed");
    if (c.mensagem) {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, c.mensagem);
      EXPECT_EQ(msgs().shown[0].style, 64);
      EXPECT_EQ(criadas["frmvenVendasComanda"], 0);
    } else {
      EXPECT_EQ(testkit::modals().shown, QStringList{"frmvenVendasComanda"});
    }
  }
}

TEST_P(Vendas_, SlipSaleCaptionsTakeTheCompanysTitle) {
  registra("frmvenVendasComanda", true);
  parametro(6, "32", "2");
  parametro(6, "421", "9");
  intEmpresa = 1;
  QStringList titulos;
  for (int i = 0; i < 3; ++i)
    testkit::modals().script("frmvenVendasComanda", [&titulos](QWidget& w) {
      titulos << w.windowTitle() + " [" + w.property("Cupom_NF").toString() + "]";
    });
  ExecutaBotaoVendas("btnVenTransProd");
  settings::SaveSetting("Rezeza", "1", "titulo", "Drogaria Teste");
  ExecutaBotaoVendas("btnVenTransProd");
  ExecutaBotaoVendas("btnVenComCF");
  EXPECT_EQ(titulos, (QStringList{"Venda - Transferência de Produtos -> Venda - Nota Fiscal Manual [T]",
                                  "Venda - Transferência de Produtos -> Drogaria Teste [T]",
                                  "Venda - Cupom Fiscal -> Drogaria Teste [C]"}));
}

TEST_P(Vendas_, FiscalPrinterPromptAnswersByItsButtons) {
  Regras_Vendas::InstalaPromptEcf();
  testkit::modals().script("frmvenMensEcf", [](QWidget& w) {
    auto& d = static_cast<frmvenMensEcf&>(w);
    EXPECT_EQ(d.lblMensagem->text(), "Sem papel");
    EXPECT_FALSE(d.cmdContinuar->isEnabled());
    d.reject();  // no close box: only a button ends it
    EXPECT_TRUE(d.isVisible());
    d.cmdCancelar->click();
  });
  EXPECT_EQ(ecf::errorPrompt().MostraErroEcf("Sem papel", true), 2);
  EXPECT_EQ(intRespostaEcf, 2);
  EXPECT_EQ(msgs().beeps, 1);
  testkit::modals().script("frmvenMensEcf", [](QWidget& w) {
    auto& d = static_cast<frmvenMensEcf&>(w);
    EXPECT_TRUE(d.cmdContinuar->isEnabled());
    d.cmdContinuar->click();
  });
  Regras_Vendas::MostraErroEcf("Tampa aberta", nullptr, false);
  EXPECT_EQ(intRespostaEcf, 3);
  ecf::setErrorPrompt(nullptr);
}

TEST_P(Vendas_, FiscalPrinterRetransmitAnswersOneAndEachErrorStartsFromOne) {
  Regras_Vendas::InstalaPromptEcf();
  // The first error is cancelled; the retried command fails again and is retransmitted.
  testkit::modals().script("frmvenMensEcf", [](QWidget& w) {
    EXPECT_EQ(intRespostaEcf, 1);
    static_cast<frmvenMensEcf&>(w).cmdCancelar->click();
  });
  EXPECT_EQ(ecf::errorPrompt().MostraErroEcf("Código do erro => CIF_TIMEOUT. Mensagem => Sem resposta", false), 2);
  testkit::modals().script("frmvenMensEcf", [](QWidget& w) {
    auto& d = static_cast<frmvenMensEcf&>(w);
    EXPECT_EQ(intRespostaEcf, 1);  // reset before the dialog shows
    EXPECT_EQ(d.lblMensagem->text(), "Código do erro => CIF_TIMEOUT. Mensagem => Sem resposta");
    EXPECT_TRUE(d.lblMensagem->font().bold());
    EXPECT_EQ(d.lblMensagem->alignment(), Qt::AlignCenter);
    EXPECT_GE(d.lblMensagem->height(), 2 * QFontMetrics(d.lblMensagem->font()).lineSpacing());
    EXPECT_EQ(d.cmdRetransmite->text(), "&Retransmitir");
    intRespostaEcf = 0;  // so that the button's own answer shows
    d.cmdRetransmite->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(ecf::errorPrompt().MostraErroEcf("Código do erro => CIF_TIMEOUT. Mensagem => Sem resposta", false), 1);
  EXPECT_EQ(intRespostaEcf, 1);
  EXPECT_EQ(msgs().beeps, 2);
  ecf::setErrorPrompt(nullptr);
}


TEST_P(Vendas_, TheShortageToolNamesItsWindowOnNoBandAndOpensNothing) {
  widgets::ToolBar& bar = menu->ActiveBar1();
  widgets::Tool* t = bar.definition("btnestFaltas");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->caption, "Lançamento de Faltas...");
  EXPECT_EQ(t->category, "Estoque");
  EXPECT_EQ(t->form, "frmvenFaltas");
  for (const widgets::Band& b : bar.bands()) EXPECT_EQ(b.indexOf("btnestFaltas"), -1) << b.name().toStdString();
  ExecutaBotaoVendas("btnestFaltas");
  EXPECT_EQ(Formularios::Carregada("frmvenFaltas"), nullptr);
}

VESK_DB_SUITE(Vendas_);

TEST_P(Vendas_, TheParameterToolOpensTheEditorOnceAfterTheMerge) {
  Formularios::RegistraJanelasGerais();
  menu->ActiveBar1().click("btnGeralParam");
  QWidget* editor = Formularios::Carregada("FrmParametros");
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(qobject_cast<QMdiSubWindow*>(editor->parentWidget()), nullptr);
  EXPECT_EQ(objFormAtivo, editor);
  db::Recordset rs;
  rs.Open("select count(*) from parametros", cnnBanco, db::Mode::Static);
  const int linhas = rs.value(0).toInt();
  EXPECT_GE(linhas, 208);
  menu->ActiveBar1().click("btnGeralParam");  // the open editor comes to the front, no second window
  EXPECT_EQ(Formularios::Carregada("FrmParametros"), editor);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// The fiscal file window from the menu, with a printer already in the mirror: its activation in
// the main window loads the printer list, no printer is chosen and the reduction box shows 0,
// so a clerk who only types the date is asked for one.
TEST_P(Vendas_, TheFiscalFileWindowFromTheMenuChoosesNoPrinter) {
  Fiscal::RegistraFormularios();
  cnnBanco.Execute("insert into nfp_e12 (rz_num_crz, rz_ecf, rz_num_coo, rz_num_cro, rz_dt_movimento) "
                   "values (41, 'EMU0000001', 100, 1, ?)",
                   {QDate(2009, 12, 17).startOfDay()});
  menu->show();  // the clerk's main window, active
  menu->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
  menu->ActiveBar1().click("btnGeraArquivoCat");
  auto* w = qobject_cast<frmGeracaoArquivoCAT*>(Formularios::Carregada("frmGeracaoArquivoCAT"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->cmbECF->count(), 1) << "the printer list is loaded on activation";
  EXPECT_EQ(w->cmbECF->currentIndex(), -1);
  EXPECT_EQ(w->cmbECF->currentText(), "");
  EXPECT_EQ(w->txtReducao->text(), "0");
  w->txtDataGeracao->setTexto("17/12/2009");
  msgs().answer(ui::OK);
  QTest::mouseClick(w->cmdGerar, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Escolha uma ECF.");
  EXPECT_EQ(w->listLog->count(), 0);
  // Activated again, the list neither repeats the printer nor chooses it.
  w->Ativa();
  EXPECT_EQ(w->cmbECF->count(), 1);
  EXPECT_EQ(w->cmbECF->currentIndex(), -1);
}

namespace {

// The sales program's start settles what an interrupted run left at an authoriser: here the
// government programme's confirmation whose reversal cannot even be sent (the client's folder
// gone) is named once, with its authorisation and amount and the one thing to do; a request
// the COMUNIX client never took is withdrawn without a word.
TEST_P(Vendas_, TheStartNamesAnApprovalItCannotUndoAndWithdrawsARequestNeverTaken) {
  strEstacao = "CAIXA1";
  intEmpresa = intEstab = 1;
  QTemporaryDir pastas;
  QDir(pastas.path()).mkpath("ped");
  QDir(pastas.path()).mkpath("ret");
  const QString pedido = QDir(pastas.path()).filePath("ped/VendaCAIXA17.ped");
  {
    QFile f(pedido);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString datasus = "123.456.789.012.345";
  cnnBanco.Execute("insert into spool_farmaciapopularestorno (prod_codigo, datasus, qtd) values ('55', ?, '1')", {datasus});
  const QString sumida = QDir(pastas.path()).filePath("sumida/FP_ENV.TXT");
  for (const auto& [autorizador, situacao, autorizacao, arquivo, pedidoMarca] :
       {std::tuple<QString, QString, QString, QString, QString>{"COMUNIX", "E", "", QDir(pastas.path()).filePath("ret"),
                                                                QDir(pastas.path()).filePath("ped")},
        {"FPOPULAR", "A", datasus, "", sumida}})
    cnnBanco.Execute("insert into autorizacoes_pendentes (estacao, autorizador, situacao, autorizacao, cartao, valor, "
                     "emp_codigo, est_codigo, arquivo, pedido) values ('CAIXA1', ?, ?, ?, '0000000000123456', 12, 1, 1, ?, ?)",
                     {autorizador, situacao, autorizacao, arquivo, pedidoMarca});
  // the station's settings: the programme's CNPJ, the COMUNIX client's folders
  for (const auto& [posicao, valor] :
       {std::pair<QString, QString>{"129", "12345678000199"}, {"106", QDir(pastas.path()).filePath("ped")}, {"107", "LJ01"},
        {"108", "CX2"}, {"109", QDir(pastas.path()).filePath("ret")}, {"139", "1"}})
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, 'GERAL', ?)",
                     {posicao, valor});
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '1')");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', '')");
  const Shell::Programa programa = Vendas::Programa();
  ASSERT_TRUE(programa.acertaInterrupcoes);
  msgs().answerAll();
  programa.acertaInterrupcoes();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "Autorizações pendentes");
  const QString aviso = msgs().shown[0].text;
  EXPECT_TRUE(aviso.startsWith("A aprovação do DataSus (Farmácia Popular, autorização " + datasus +
                               ", cartão 0000000000123456, R$ 12,00) pode continuar valendo no DataSus (não foi gravada em "
                               "nenhuma venda e o estorno não pôde ser enviado: "))
      << aviso.toStdString();
  EXPECT_TRUE(aviso.endsWith("Cancele-a com o DataSus antes de autorizar esta venda de novo.")) << aviso.toStdString();
  EXPECT_FALSE(QFile::exists(pedido));
  QSqlQuery q = cnnBanco.Run("select autorizador, situacao from autorizacoes_pendentes order by id");
  QStringList ficam;
  while (q.next()) ficam << q.value(0).toString() + " " + q.value(1).toString();
  EXPECT_EQ(ficam, QStringList{"FPOPULAR N"});  // named once, kept for the support
  // the next start says nothing more
  msgs().reset();
  programa.acertaInterrupcoes();
  EXPECT_TRUE(msgs().shown.isEmpty());
}

}  // namespace
