// The master-data dispatcher on the shared shell.

#include "common/shell/tests/ShellFixture.h"
#include "masterdata/BarraCadastros.h"
#include "masterdata/ExecutaBotaoCadastro.h"
#include "masterdata/ProgramaCadastros.h"
#include "platform/ui/App.h"
#include "platform/ui/Screen.h"

#include <QMdiSubWindow>

namespace {
// Stands in for the debit/credit operations window.
class OperacoesFalsa : public QWidget, public Cadastros::AlvoTipoOperacao {
 public:
  OperacoesFalsa() { setObjectName("frmcadOperDC"); }
  void DefineTipo(const QString& tipo, bool recarrega) override { chamadas << tipo + (recarrega ? "+" : "-"); }
  QStringList chamadas;
};
}  // namespace

using namespace shelltest;

namespace {
class Cadastros_ : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    ui::App::setEXEName("VeskCadastros");
    frmBotoes b(&Cadastros::DesenhaBarra);
    b.Form_Load();
    menu = std::make_unique<frmMenu>(&ExecutaBotaoCadastro);
    menu->Form_Load();
  }
};
}  // namespace

TEST_P(Cadastros_, TitleMenusAndWindowToolsOfTheMasterDataProgram) {
  EXPECT_TRUE(menu->windowTitle().startsWith("Vuzadurad - Tarnel - Kvo Informática - Versão: "));
  const widgets::Band* geral = menu->ActiveBar1().band("bndGeral");
  QStringList menus;
  for (const widgets::Tool& t : geral->tools()) menus << t.caption;
  EXPECT_EQ(menus, (QStringList{"&Geral", "&Vuzadurad", "Cl&assificações", "&Produtos", "&Faturamento", "&Relatórios",
                                "Utilitários", "&Janelas", "&Ajuda"}));
  EXPECT_EQ(menu->ActiveBar1().band("bndPopGeral")->indexOf("btnGeralParamECF"), -1);

  for (const char* nome : {"frmcadA", "frmcadB"}) {
    auto* w = new QWidget;
    w->setObjectName(nome);
    Formularios::MostraModeless(w);
  }
  ExecutaBotaoCadastro("btnJanelasCascata");
  ExecutaBotaoCadastro("Frmcada");  // prefix in any case, but the name must match exactly
  EXPECT_EQ(objFormAtivo, nullptr);
  ExecutaBotaoCadastro("frmcadA");
  ASSERT_NE(objFormAtivo, nullptr);
  EXPECT_EQ(objFormAtivo->objectName(), "frmcadA");
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  ExecutaBotaoCadastro("btnJanelasFechar");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Formularios::Carregadas().isEmpty());
}

TEST_P(Cadastros_, EveryToolOfTheTableStandsOnItsMenu) {
  const QStringList menus = {"bndCadastros", "bndClassificacoes", "bndDebCred", "bndProdutos",
                             "bndFaturamento", "bndRelats", "bndUtilitarios"};
  for (const Cadastros::Linha& l : Cadastros::Tabela()) {
    int em = 0;
    for (const QString& m : menus) em += menu->ActiveBar1().band(m)->indexOf(l.ferramenta) >= 0;
    EXPECT_EQ(em, 1) << l.ferramenta.toStdString();
  }
  // Every window the program builds is reached from the menus.
  Cadastros::RegistraFormularios();
  const QSet<QString> alcancaveis = FerramentasAlcancaveis(menu->ActiveBar1());
  for (const Cadastros::Linha& l : Cadastros::Tabela()) {
    if (!l.janela.isEmpty() && Formularios::Registrado(l.janela)) {
      EXPECT_TRUE(alcancaveis.contains(l.ferramenta)) << l.ferramenta.toStdString() << " -> " << l.janela.toStdString();
    }
  }
  const widgets::Band* produtos = menu->ActiveBar1().band("bndProdutos");
  EXPECT_EQ(produtos->tool("btnECDeptos")->caption, "&Departamento...");
  EXPECT_EQ(menu->ActiveBar1().band("bndClassificacoes")->tool("btnCadDebCred")->subBand, "bndDebCred");
}

TEST_P(Cadastros_, TheDebitCreditToolsSwitchTheOneWindowToTheirKind) {
  // The registry outlives the test: the factory holds no reference to it.
  static OperacoesFalsa* criada;
  static int criadas;
  criada = nullptr;
  criadas = 0;
  Formularios::Registra("frmcadOperDC", []() -> QWidget* {
    ++criadas;
    return criada = new OperacoesFalsa;
  });
  ExecutaBotaoCadastro("btnCadDebCredBancos");
  ExecutaBotaoCadastro("btnCadDebCredCaixa");
  ExecutaBotaoCadastro("btncaddebcredcaixa");  // letter case counts
  ASSERT_NE(criada, nullptr);
  EXPECT_EQ(criadas, 1);
  EXPECT_EQ(criada->chamadas, (QStringList{"B+", "C+"}));
  EXPECT_EQ(objFormAtivo, criada);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  ExecutaBotaoCadastro("btnJanelasFechar");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


TEST_P(Cadastros_, TheShortageToolNamesItsWindowOnNoBandAndOpensNothing) {
  widgets::ToolBar& bar = menu->ActiveBar1();
  widgets::Tool* t = bar.definition("btnestFaltas");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->caption, "Lançamento de Faltas...");
  EXPECT_EQ(t->category, "Estoque");
  EXPECT_EQ(t->form, "frmvenFaltas");
  for (const widgets::Band& b : bar.bands()) EXPECT_EQ(b.indexOf("btnestFaltas"), -1) << b.name().toStdString();
  ExecutaBotaoCadastro("btnestFaltas");
  EXPECT_EQ(Formularios::Carregada("frmvenFaltas"), nullptr);
}

VESK_DB_SUITE(Cadastros_);
