// The toolbar protocol: rights and Tag, the router and its keys, navigation masks, moves.

#include "JanelaTeste.h"
#include "ShellFixture.h"

#include "common/FuncoesDiv.h"
#include "common/shell/Formularios.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"

#include <QDialog>
#include <QFile>
#include <QMdiSubWindow>

using namespace shelltest;
using namespace ProtocoloBotoes;

namespace {

const QStringList kSeis = {"btnGeralAtualiza", "btnGeralExcluir", "btnGeralIncluir",
                           "btnGeralLimpar", "btnGeralFiltrar", "btnGeralConsultar"};

class Protocolo : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    janelaPrincipal();
    strUsuario = "ana";
    intEmpresa = 1;
  }
  // "S" or "N" per tool of kSeis.
  QString estado() {
    QString r;
    for (const QString& t : kSeis) r += menu->ActiveBar1().enabled(t) ? "S" : "N";
    return r;
  }
  void direito(const QString& form, const QString& tool, int acesso, int inc, int alt, int exc) {
    cnnBanco.Execute("insert into usuario_acesso (usuario_id, emp_codigo, usuario_tool, usuario_form, usuario_acesso, "
                     "usuario_incluir, usuario_alterar, usuario_excluir) values ('ana', 1, ?, ?, ?, ?, ?, ?)",
                     {tool, form, acesso, inc, alt, exc});
  }
};

}  // namespace

TEST_P(Protocolo, AtivaBotoesFollowsTagAndRights) {
  struct Caso {
    const char* nome;
    bool supervisor;
    const char* tag;
    int acesso, inc, alt, exc;  // -1: no rights row
    const char* esperado;       // update, delete, include, clear, search, query
  };
  const Caso casos[] = {
      {"supervisor, empty tag", true, "", -1, 0, 0, 0, "SSSSSS"},
      {"supervisor, NNNN", true, "NNNN", -1, 0, 0, 0, "NNNNSS"},
      {"supervisor, lower-case n", true, "nSNS", -1, 0, 0, 0, "SSNSSS"},
      {"user without row", false, "SSSSSN", -1, 0, 0, 0, "NNNSSN"},
      {"row without access", false, "", 0, 1, 1, 1, "NNNSSS"},
      {"row with include only", false, "", 1, 1, 0, 0, "NNSSSS"},
      {"rights limited by the tag", false, "NSSSSS", 1, 1, 1, 1, "NSSSSS"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from usuario_acesso");
    if (c.acesso >= 0) direito("frmTeste", "x" + QString::number(c.acesso) + c.tag, c.acesso, c.inc, c.alt, c.exc);
    blnSupervisor = c.supervisor;
    JanelaTeste w("frmTeste", c.tag);
    objFormAtivo = &w;
    AtivaBotoes();
    EXPECT_EQ(estado(), c.esperado);
    EXPECT_TRUE(menu->ActiveBar1().band("bndJanelas")->tool("frmTeste")->checked);
  }
}

TEST_P(Protocolo, AtivaFerramentaChangesNothingWithoutARowAndIgnoresTheAccessColumn) {
  blnSupervisor = false;
  JanelaTeste w("frmTeste", "");
  objFormAtivo = &w;
  for (const QString& t : kSeis) menu->ActiveBar1().setEnabled(t, t.endsWith("Incluir"));
  AtivaFerramenta("btnVenPed");
  EXPECT_EQ(estado(), "NNSNNN");  // no rights row for the tool: nothing changes
  direito("", "btnVenPed", 0, 0, 1, 1);
  AtivaFerramenta("btnVenPed");
  EXPECT_EQ(estado(), "SSNSSS");
}

TEST_P(Protocolo, RouterRunsOperationsByToolAndKeyAndDropsKeysOfDisabledTools) {
  blnSupervisor = true;
  JanelaTeste w("frmTeste", "");
  objFormAtivo = &w;
  AtivaBotoes();  // as its activation does
  int precos = 0;
  Formularios::Registra("frmConsPreProd", [&precos]() -> QWidget* {
    ++precos;
    auto* d = new QDialog;
    d->setObjectName("frmConsPreProd");
    return d;
  });
  testkit::modals().script("frmConsPreProd", [](QWidget&) {});
  short k = 0;
  EXPECT_FALSE(ExecutaBotao("btnGeralImprimir", k));  // the print row leaves the result alone
  k = vbKeyF2;
  EXPECT_TRUE(ExecutaBotao(QString(), k));  // F2 prints and opens the price lookup
  EXPECT_EQ(precos, 1);
  k = vbKeyInsert;
  EXPECT_TRUE(ExecutaBotao(QString(), k));
  EXPECT_EQ(w.chamadas, (QStringList{"Imprimir", "Imprimir", "Incluir"}));

  menu->ActiveBar1().setEnabled("btnGeralAtualiza", false);
  k = vbKeyF3;
  EXPECT_FALSE(ExecutaBotao(QString(), k));
  EXPECT_EQ(k, 0);
  menu->ActiveBar1().setEnabled("btnGeralImprimir", false);
  k = vbKeyF2;
  EXPECT_FALSE(ExecutaBotao(QString(), k));  // neither print nor price lookup
  EXPECT_EQ(precos, 1);
  k = 65;  // a letter matches nothing
  EXPECT_FALSE(ExecutaBotao(QString(), k));
  EXPECT_EQ(k, 65);
  EXPECT_EQ(w.chamadas.size(), 3);
}

TEST_P(Protocolo, MissingOrFailingOperationsAreConsumedAndLeftPending) {
  JanelaSemLimpar sem;
  objFormAtivo = &sem;
  short k = 0;
  EXPECT_TRUE(ExecutaBotao("btnGeralLimpar", k));
  EXPECT_EQ(vb::Err().Number, 438);
  JanelaTeste w;
  objFormAtivo = &w;
  EXPECT_TRUE(ExecutaBotao("btnGeralFiltrar", k));  // Procurar raises
  EXPECT_EQ(vb::Err().Description, "falhou a procura");
  objFormAtivo = nullptr;
  EXPECT_TRUE(ExecutaBotao("btnGeralIncluir", k));
  EXPECT_EQ(vb::Err().Number, 91);
}

TEST_P(Protocolo, PrintWithoutAWindowShowsTheEmptyViewer) {
  objFormAtivo = nullptr;
  QString titulo;
  testkit::modals().script("frmViewer", [&titulo](QWidget& w) { titulo = w.windowTitle(); });
  short k = 0;
  EXPECT_FALSE(ExecutaBotao("btnGeralImprimir", k));
  EXPECT_EQ(titulo, "Visualizador de Relatórios");
}

TEST_P(Protocolo, KeysReachTheRouterBeforeTheControls) {
  blnSupervisor = true;
  JanelaTeste w;
  objFormAtivo = &w;
  AtivaBotoes();
  tecla(w.campo, Qt::Key_F6);
  EXPECT_EQ(w.chamadas, QStringList{"Limpar"});
  tecla(w.campo, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(w.campo->text(), "a");  // other keys reach the control
  menu->ActiveBar1().setEnabled("btnGeralLimpar", false);
  tecla(w.campo, Qt::Key_F6);
  EXPECT_EQ(w.chamadas.size(), 1);
}

TEST_P(Protocolo, NavigationMaskFollowsThePosition) {
  cnnBanco.Execute("create table nav (id integer primary key)");
  db::Recordset rs;
  rs.Open("select * from nav", cnnBanco, db::Mode::Static);
  BotoesNavegacao(rs);
  EXPECT_EQ(strMascaraNavegacao, "NNNN");
  cnnBanco.Execute("insert into nav (id) values (1)");
  rs.Open("select * from nav", cnnBanco, db::Mode::Static);
  BotoesNavegacao(rs);
  EXPECT_EQ(strMascaraNavegacao, "SNNN");
  EXPECT_TRUE(menu->ActiveBar1().enabled("btnGeralPrimeiro"));
  EXPECT_FALSE(menu->ActiveBar1().enabled("btnGeralAnterior"));
  cnnBanco.Execute("insert into nav (id) values (2)");
  cnnBanco.Execute("insert into nav (id) values (3)");
  rs.Open("select * from nav order by id", cnnBanco, db::Mode::Static);
  BotoesNavegacao(rs);
  EXPECT_EQ(strMascaraNavegacao, "NNSS");
  rs.MoveNext();
  BotoesNavegacao(rs);
  EXPECT_EQ(strMascaraNavegacao, "SSSS");
  rs.MoveLast();
  BotoesNavegacao(rs);
  EXPECT_EQ(strMascaraNavegacao, "SSNN");
  rs.Close();
  BotoesNavegacao(rs);
  EXPECT_EQ(strMascaraNavegacao, "SSNN");  // a closed recordset changes nothing
}

TEST_P(Protocolo, SetToolBarTakesTheMaskInAnyCase) {
  struct Caso {
    const char* mascara;
    const char* esperado;
  };
  for (const Caso c : {Caso{"SNNN", "SNNN"}, Caso{"snnn", "SNNN"}, Caso{"NNSS", "NNSS"}, Caso{"SS", "SSSS"}}) {
    SCOPED_TRACE(c.mascara);
    menu->SetToolBar(c.mascara);
    QString r;
    for (const char* t : {"btnGeralPrimeiro", "btnGeralAnterior", "btnGeralProximo", "btnGeralUltimo"})
      r += menu->ActiveBar1().enabled(t) ? "S" : "N";
    EXPECT_EQ(r, c.esperado);
  }
}

TEST_P(Protocolo, MovesStayAtTheEndsAndReportAFailedDisplay) {
  cnnBanco.Execute("create table nav (id integer primary key)");
  for (int i = 1; i <= 3; ++i) cnnBanco.Execute("insert into nav (id) values (?)", {i});
  db::Recordset rs;
  rs.Open("select * from nav order by id", cnnBanco, db::Mode::Static);
  JanelaTeste w("frmTeste", {}, &rs);
  objFormAtivo = &w;
  reganterior(rs);
  EXPECT_EQ(rs.value("id").toInt(), 1);
  regproximo(rs);
  EXPECT_EQ(rs.value("id").toInt(), 2);
  regultimo(rs);
  regproximo(rs);
  EXPECT_EQ(rs.value("id").toInt(), 3);
  EXPECT_EQ(w.chamadas, (QStringList{"Display", "Display", "Display", "Display"}));

  w.displayFalha = true;
  msgs().answer(ui::OK);
  regprimeiro(rs);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, QString("Não foi possível mover o cursor.") + QChar(10) + QChar(13) + "Sem registro atual");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Movimentação");
  EXPECT_EQ(menu->painel(5)->text(), "Movendo para o primeiro registro...");
  msgs().answer(ui::OK);
  regultimo(rs);
  EXPECT_TRUE(menu->painel(5)->text().startsWith("Empresa/Estab.: "));
  EXPECT_TRUE(root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log").contains("botoes_mdi.regultimo"));
}

TEST_P(Protocolo, ToolClickSkipsTheRightsStepForGeneralToolsOnly) {
  blnSupervisor = false;
  JanelaTeste w("frmTeste", "");
  objFormAtivo = &w;
  struct Caso {
    const char* tool;
    bool pula;
  };
  for (const Caso c : {Caso{"btnGeralClientes", true}, Caso{"BtnMoCaixa", true}, Caso{"btnVenPDVAbre", true},
                       Caso{"btngeralMinusculo", false}, Caso{"btnVenPed", false}}) {
    SCOPED_TRACE(c.tool);
    direito("", c.tool, 1, 1, 1, 1);
    menu->ActiveBar1().setEnabled("btnGeralIncluir", false);
    despachadas.clear();
    EXPECT_TRUE(menu->ActiveBar1().click(c.tool));
    EXPECT_EQ(menu->ActiveBar1().enabled("btnGeralIncluir"), !c.pula);
    EXPECT_EQ(despachadas, QStringList{c.tool});
  }
}

TEST_P(Protocolo, ToolClickDropsTheErrorsOfItsStepsAndLogsOnlyTheRoutersOwn) {
  blnSupervisor = true;
  JanelaTeste w("frmTeste", "");
  objFormAtivo = &w;
  AtivaBotoes();
  const QString log = root->file("erros" + ui::clock().today().toString("yyyyMMdd") + ".log");
  const QString chave = ui::clock().now().toString("dd/MM/yyyy HH:mm:ss");
  struct Caso {
    const char* tool;
    QStringList chamadas;  // what the router asked the window for
    const char* registro;  // the entry of the error log, empty for none
  };
  const Caso casos[] = {
      {"btnGeralIncluir", {"Incluir"}, ""},  // the dispatcher's error is dropped by the router
      {"btnVenPed", {}, ""},                 // a tool the router does not know: dropped all the same
      {"btnGeralFiltrar", {}, "VeskVendas. 5: falhou a procura"},  // the window's error, left by the router
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tool);
    QFile::remove(log);
    despachoFalha = c.tool;
    despachadas.clear();
    w.chamadas.clear();
    ui::screen().setMousePointer(ui::vbHourglass);
    EXPECT_TRUE(menu->ActiveBar1().click(c.tool));
    EXPECT_EQ(despachadas, QStringList{c.tool});
    EXPECT_EQ(w.chamadas, c.chamadas);
    EXPECT_EQ(settings::IniFile::read(log, "Erros", chave), c.registro);
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  }
  EXPECT_TRUE(msgs().shown.isEmpty());  // the user is told nothing of either error
}

TEST_P(Protocolo, ActivatedMdiChildOwnsTheToolBar) {
  blnSupervisor = true;
  auto* a = new JanelaTeste("frmA", "NNNNNN");
  auto* b = new JanelaTeste("frmB", "");
  Formularios::MostraModeless(a);
  Formularios::MostraModeless(b);
  menu->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
  EXPECT_EQ(objFormAtivo, a);
  EXPECT_EQ(estado(), "NNNNNN");
  EXPECT_TRUE(menu->ActiveBar1().band("bndJanelas")->tool("frmA")->checked);
  EXPECT_FALSE(menu->ActiveBar1().band("bndJanelas")->tool("frmB")->checked);
  Formularios::Descarrega(a);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(menu->ActiveBar1().band("bndJanelas")->tool("frmA"), nullptr);
}

TEST_P(Protocolo, WithNoWindowOpenTheRecordAndNavigationToolsAreDisabled) {
  const QStringList navegacao = {"btnGeralPrimeiro", "btnGeralAnterior", "btnGeralProximo", "btnGeralUltimo"};
  auto nav = [&] {
    QString r;
    for (const QString& t : navegacao) r += menu->ActiveBar1().enabled(t) ? "S" : "N";
    return r;
  };
  EXPECT_EQ(estado(), "NNNNNN");  // the main window opens with none
  EXPECT_EQ(nav(), "NNNN");
  EXPECT_TRUE(menu->ActiveBar1().enabled("btnGeralImprimir"));  // print shows the empty viewer

  blnSupervisor = true;
  cnnBanco.Execute("create table tmp_nav (id integer primary key)");
  for (int i = 1; i <= 3; ++i) cnnBanco.Execute("insert into tmp_nav (id) values (?)", {i});
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select id from tmp_nav order by id", cnnBanco, 1));
  auto* a = new JanelaTeste("frmA", "", &rs);
  auto* b = new JanelaTeste("frmB", "");
  Formularios::MostraModeless(a);
  Formularios::MostraModeless(b);
  menu->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
  EXPECT_EQ(estado(), "SSSSSS");
  EXPECT_EQ(nav(), "NNSS");
  // One window closed, another still open: the tools stay as the protocol set them.
  Formularios::Descarrega(b);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(estado(), "SSSSSS");
  // "Fechar todas": nothing is left to act on.
  Formularios::DescarregaTodas();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(menu->ActiveBar1().band("bndJanelas")->count(), 2);
  EXPECT_EQ(estado(), "NNNNNN");
  EXPECT_EQ(nav(), "NNNN");
  short f9 = vbKeyF9;
  ExecutaBotao({}, f9);
  EXPECT_EQ(f9, 0);  // the key of a disabled tool is dropped
  EXPECT_TRUE(msgs().shown.isEmpty());
  // A tool click that opens no window (an establishment chosen, whose rights step enables the
  // record tools) leaves them disabled.
  for (const char* t : {"btnGeralIncluir", "btnGeralAtualiza", "btnGeralPrimeiro"}) menu->ActiveBar1().setEnabled(t, true);
  widgets::Tool nada;
  nada.name = "btnNenhumaJanela";
  menu->ActiveBar1_ToolClick(nada);
  EXPECT_EQ(estado(), "NNNNNN");
  EXPECT_EQ(nav(), "NNNN");
}

VESK_DB_SUITE(Protocolo);
