// The register window family as a window: keys routed on press or on release, the boxes'
// masks and lengths, Enter in the check box, the window list and the single instance.

#include "CadastroFixture.h"

#include "common/shell/Despacho.h"
#include "common/relatorio/tests/Janelas.h"
#include "masterdata/classificacao/Classificacao.h"

#include <QTest>

using namespace cadastrotest;

namespace {

// A member that hands its keys to the router on release, as most company registers do.
class frmTesteSoltura : public CadastroPadrao {
  Q_OBJECT
 public:
  frmTesteSoltura() : CadastroPadrao(membro()) {}
  static Cadastro::Membro membro() {
    Cadastro::Membro m = Classificacao::Departamentos();
    m.janela = "frmTesteSoltura";
    m.roteamento = Cadastro::Roteamento::AoSoltar;
    return m;
  }
};

class Janela : public CadastroTest {
 protected:
  void ativa(QWidget* w) {
    menu->show();
    QApplication::setActiveWindow(menu.get());
    w->activateWindow();
    w->setFocus();
  }
};

}  // namespace

TEST_P(Janela, FunctionKeysReachTheOperationsThroughTheRouter) {
  const Membro& m = Membros()[0];
  CadastroPadrao* w = abre(m);
  ASSERT_NE(w, nullptr);
  ativa(w);
  QTest::keyClicks(w->chave, "7");
  QTest::keyClicks(w->descricao, "teclado");
  QTest::keyClick(w->descricao, Qt::Key_Insert);
  semMensagem();
  EXPECT_EQ(descricaoDe(m, 1, 7).toString(), "TECLADO");
  EXPECT_TRUE(w->descricao->text().isEmpty());

  QTest::keyClick(w->chave, Qt::Key_F9);  // Primeiro
  EXPECT_EQ(w->chave->text(), "7");
  w->descricao->setText("por f3");
  QTest::keyClick(w->descricao, Qt::Key_F3);
  EXPECT_EQ(descricaoDe(m, 1, 7).toString(), "POR F3");
  QTest::keyClick(w->descricao, Qt::Key_F6);
  EXPECT_TRUE(w->chave->text().isEmpty());
  fecha(w);
}

TEST_P(Janela, AMemberRoutingOnReleaseRunsEachKeyOnce) {
  Formularios::Registra("frmTesteSoltura", &CadastroPadrao::Carrega<frmTesteSoltura>);
  const Membro& m = Membros()[0];
  linha(m, 1, 1, "UM");
  linha(m, 1, 2, "DOIS");
  linha(m, 1, 3, "TRES");
  auto* w = qobject_cast<CadastroPadrao*>(Despacho::AbreUnica("frmTesteSoltura", Despacho::Modo::Modeless));
  ASSERT_NE(w, nullptr);
  ativa(w);
  ASSERT_EQ(w->chave->text(), "1");
  QTest::keyPress(w->descricao, Qt::Key_F11);
  EXPECT_EQ(w->chave->text(), "1");  // nothing on the press
  QTest::keyRelease(w->descricao, Qt::Key_F11);
  EXPECT_EQ(w->chave->text(), "2");  // one move, though the release climbs to the window
  QTest::keyClick(w->descricao, Qt::Key_F10);
  EXPECT_EQ(w->chave->text(), "1");
  fecha(w);
}

TEST_P(Janela, TheBoxesTakeTheMembersDigitsAndLengths) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->chave, "12a3456");
    EXPECT_EQ(w->chave->text(), QString("123456").left(m.digitos));
    QTest::keyClicks(w->descricao, QString(200, 'x'));
    EXPECT_EQ(w->descricao->text().size(), m.tamanho);
    w->chave->setText("1");
    w->Incluir();  // the table takes all the box holds
    semMensagem();
    EXPECT_EQ(descricaoDe(m, 1, 1).toString(), QString(m.tamanho, 'X'));
    EXPECT_EQ(w->chkDesab->text(), m.codificado ? "Desabilitado" : " Desabilitado");
    fecha(w);
  }
}

TEST_P(Janela, EnterInTheCheckBoxGoesBackToAnUnlockedKeyBox) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    linha(m, 1, 1, "UM");
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    ativa(w);
    w->chkDesab->setFocus();
    QTest::keyClick(w->chkDesab, Qt::Key_Return);
    EXPECT_EQ(w->chave->hasFocus(), !m.codificado);
    EXPECT_EQ(w->chkDesab->hasFocus(), m.codificado);
    QTest::keyClick(w->chkDesab, Qt::Key_F6);
    w->chkDesab->setFocus();
    QTest::keyClick(w->chkDesab, Qt::Key_Return);
    EXPECT_TRUE(w->chave->hasFocus());
    fecha(w);
  }
}

TEST_P(Janela, OneInstanceListedUnderItsDesignedCaption) {
  for (const Membro& m : Membros()) {
    SCOPED_TRACE(m.janela);
    CadastroPadrao* w = abre(m);
    ASSERT_NE(w, nullptr);
    const widgets::Tool* t = menu->ActiveBar1().band("bndJanelas")->tool(m.janela);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, w->membro().legenda);
    EXPECT_NE(t->caption, w->windowTitle());
    EXPECT_EQ(abre(m), w);
    fecha(w);
    EXPECT_EQ(menu->ActiveBar1().band("bndJanelas")->tool(m.janela), nullptr);
  }
}

TEST_P(Janela, AClerksRoundThroughTheToolBar) {
  relatoriotest::Janelas janelas;
  auto clica = [&](const char* nome) { menu->ActiveBar1_ToolClick(menu->ActiveBar1().tool(QString::fromLatin1(nome))); };
  clica("btnECDeptos");
  auto* deptos = qobject_cast<CadastroPadrao*>(objFormAtivo.data());
  ASSERT_NE(deptos, nullptr);
  EXPECT_EQ(deptos->objectName(), "frmestDeptos");
  digita(deptos, "3", "medicamentos");
  clica("btnGeralIncluir");
  clica("btnECClasse");
  auto* classes = qobject_cast<CadastroPadrao*>(objFormAtivo.data());
  ASSERT_NE(classes, nullptr);
  EXPECT_EQ(classes->objectName(), "frmestClasses");
  digita(classes, "1", "genericos");
  clica("btnGeralIncluir");
  semMensagem();
  EXPECT_EQ(descricaoDe(Membros()[1], 1, 1).toString(), "GENERICOS");

  clica("frmestDeptos");  // its entry in the window list
  ASSERT_EQ(objFormAtivo, deptos);
  clica("btnGeralLimpar");
  deptos->descricao->setText("medic");
  clica("btnGeralFiltrar");
  semMensagem();
  EXPECT_EQ(deptos->chave->text(), "3");
  clica("btnGeralImprimir");
  ASSERT_EQ(janelas.mostradas, 1);
  EXPECT_TRUE(janelas.paginas->pageText(0).contains("MEDICAMENTOS"));

  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo) values (1, 1, 'P1', 3)");
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  clica("btnGeralExcluir");
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Existe(m) produto(s) cadastrado(s) nesse departamento! Exclusão não permitida!");
  msgs().shown.clear();
  EXPECT_EQ(descricaoDe(Membros()[0], 1, 3).toString(), "MEDICAMENTOS");
  EXPECT_EQ(deptos->chave->text(), "3");
}

VESK_DB_SUITE(Janela);

#include "CadastroPadraoJanelaTest.moc"
