// The sale-release password: its three tries and what a refusal does to the calling window.

#include "sales/dialogos/frmvenSenha.h"

#include "common/Sessao.h"
#include "common/janelas/frmvenSenhaAlt.h"
#include "common/parametros/SenhaLiberacao.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Modals.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class SenhaVendaTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '77', 'GERAL', ?)",
                     {Param::GuardaSenha("Libera7")});
    relogioAntigo_ = ui::setClock(relogio_);
    strEstacao = "CAIXA01";
    strUsuario = "ana";
  }
  void TearDown() override {
    if (relogioAntigo_) ui::setClock(relogioAntigo_);
    testkit::SessionTest::TearDown();
  }
  // One try: the wait before it (milliseconds), what is typed, the warning it gets (none: the
  // window accepts it).
  struct Passo {
    qint64 esperaMs;
    QString senha;
    QString aviso;
  };
  // Opens the window under its name, plays the tries and cancels when still open; returns the
  // warnings shown.
  QStringList abre(QDialog& janela, const std::vector<Passo>& passos) {
    msgs().reset();
    for (const Passo& p : passos)
      if (!p.aviso.isEmpty()) msgs().answer(1);
    testkit::modals().script(janela.objectName(), [=, this](QWidget& w) {
      for (const Passo& p : passos) {
        if (!w.isVisible()) break;
        relogio_->advance(p.esperaMs);
        w.findChild<QLineEdit*>("tdbSenha")->setText(p.senha);
        w.findChild<QPushButton*>("cmdSenha")->click();
      }
      if (w.isVisible()) w.findChild<QPushButton*>("cmdCancelar")->click();
    });
    ui::modals().exec(janela);
    QStringList avisos;
    for (const auto& m : msgs().shown) avisos << m.text;
    return avisos;
  }
  std::shared_ptr<ui::FakeClock> relogio_ = std::make_shared<ui::FakeClock>();
  std::shared_ptr<ui::Clock> relogioAntigo_;
  // A calling window with its customer selector (the member name as the caller spells it).
  QWidget* chamador(const QString& nome, const QString& seletor = "ucsCliFor") {
    auto* w = new QWidget;
    w->setObjectName(nome);
    auto* s = new QObject(w);
    s->setObjectName(seletor);
    s->setProperty("Docto", "123.456.789-09");
    janelas_.emplace_back(w);
    objFormAtivo = w;
    return w;
  }
  static QString docto(QWidget* w) { return w->findChildren<QObject*>().first()->property("Docto").toString(); }
  // Types each entry in turn and confirms it, then cancels when asked and still open.
  void pergunta(const QStringList& entradas, bool cancela) {
    testkit::modals().script("frmvenSenha", [=](QWidget& w) {
      EXPECT_EQ(w.windowTitle(), "Autorização para Venda");
      auto* caixa = w.findChild<QLineEdit*>("tdbSenha");
      for (const QString& e : entradas) {
        if (!w.isVisible()) break;
        caixa->setText(e);
        w.findChild<QPushButton*>("cmdSenha")->click();
      }
      if (cancela && w.isVisible()) w.findChild<QPushButton*>("cmdCancelar")->click();
    });
    frmvenSenha janela;
    ui::modals().exec(janela);
  }
  std::vector<std::unique_ptr<QWidget>> janelas_;
};

TEST_P(SenhaVendaTest, ThreeTriesAndWhatEachCallerLoses) {
  struct Case {
    const char* name;
    QString janela;
    QString seletor;
    QStringList entradas;
    bool cancela;
    int avisos;
    bool liberada;
    bool clienteVazio;
  } const cases[] = {
      {"right at once", "frmvenVendas", "ucsCliFor", {"Libera7"}, false, 0, true, false},
      {"two wrong, then right", "frmvenPedidos", "ucsCliFor", {"libera7", " Libera7", "Libera7"}, false, 2, true, false},
      {"three wrong on the counter sale", "frmvenVendas", "ucsCliFor", {"LIBERA7", "Libera7 ", "x"}, false, 3, false, true},
      {"three wrong on the order window, selector named in other case", "frmvenPedidos", "UCSCLIFOR", {"a", "b", "c"}, false, 3,
       false, true},
      {"three wrong on the slip sale", "frmVenVendasComanda", "ucsCliFor", {"a", "b", "c"}, false, 3, false, false},
      {"cancel at once on the counter sale", "frmvenVendas", "ucsCliFor", {}, true, 0, false, true},
      {"cancel after a wrong one", "frmvenPedidos", "ucsCliFor", {"a"}, true, 1, false, true},
      {"cancel on the slip sale", "frmvenVendasComanda", "ucsCliFor", {}, true, 0, false, false},
  };
  for (const Case& c : cases) {
    relogio_->advance(2 * 3600 * 1000);  // another day's blocked customer: earlier tries are forgotten
    msgs().reset();
    for (int i = 0; i < c.avisos; ++i) msgs().answer(1);
    blnVendaLiberada = !c.liberada;  // the window overwrites what an earlier opening left
    QWidget* w = chamador(c.janela, c.seletor);
    pergunta(c.entradas, c.cancela);
    EXPECT_EQ(blnVendaLiberada, c.liberada) << c.name;
    EXPECT_EQ(docto(w).isEmpty(), c.clienteVazio) << c.name;
    ASSERT_EQ(msgs().shown.size(), c.avisos) << c.name;
    for (int i = 0; i < c.avisos; ++i) {
      const bool ultima = i == 2;
      EXPECT_EQ(msgs().shown[i].text, ultima ? "Senha Inválida!" : "Senha Inválida, tente novamente!") << c.name;
      EXPECT_EQ(msgs().shown[i].title, "Rezeza") << c.name;
      EXPECT_EQ(msgs().shown[i].style, 48) << c.name;
    }
  }
}

TEST_P(SenhaVendaTest, ACallerWithoutSelectorOrNoCallerStillGetsTheFlag) {
  blnVendaLiberada = true;
  auto* w = new QWidget;
  w->setObjectName("frmvenVendas");
  janelas_.emplace_back(w);
  objFormAtivo = w;
  pergunta({}, true);
  EXPECT_FALSE(blnVendaLiberada);
  objFormAtivo = nullptr;
  blnVendaLiberada = true;
  pergunta({}, true);
  EXPECT_FALSE(blnVendaLiberada);
}

// Someone guessing the release password at a station: closing and reopening the window, or
// turning to the other window that asks the same password, does not start the count again;
// from the third wrong try on each one is followed by a pause that doubles.
TEST_P(SenhaVendaTest, WrongTriesCountAcrossOpeningsAndWindowsWithAGrowingPause) {
  chamador("frmvenVendas");
  const QString outra = "Senha Inválida, tente novamente!", fim = "Senha Inválida!";
  const auto aguarde = [](int s) {
    return QStringLiteral("Muitas tentativas com senha inválida. Aguarde %1 segundo(s) e tente novamente.").arg(s);
  };
  {
    frmvenSenha j;
    EXPECT_EQ(abre(j, {{0, "libera", outra}, {800, "LIBERA7", outra}, {900, "Libera 7", fim}}),
              (QStringList{outra, outra, fim}));
  }
  {
    frmvenSenha j;  // reopened at once: even the right password waits out the pause unchecked
    EXPECT_EQ(abre(j, {{500, "Libera7", aguarde(2)}, {1500, "libera7", outra}, {1000, "Libera77", aguarde(3)},
                       {3000, "Libera8", outra}}),
              (QStringList{aguarde(2), outra, aguarde(3), outra}));
    EXPECT_FALSE(blnVendaLiberada);
  }
  {
    frmvenSenhaAlt j;  // the alterations window asks the same password at the same station
    EXPECT_EQ(abre(j, {{0, "Libera7", aguarde(8)}}), QStringList{aguarde(8)});
  }
  strUsuario = "bia";  // another login at the station has a count of its own
  {
    frmvenSenha j;
    EXPECT_EQ(abre(j, {{0, "x", outra}}), QStringList{outra});
  }
  strUsuario = "ana";
  {
    frmvenSenha j;  // the pause waited out, the right password releases the sale
    EXPECT_EQ(abre(j, {{8000, "Libera7", {}}}), QStringList{});
    EXPECT_TRUE(blnVendaLiberada);
  }
  {
    frmvenSenha j;  // and the count starts again
    EXPECT_EQ(abre(j, {{0, "a", outra}, {0, "b", outra}, {0, "Libera7", {}}}), (QStringList{outra, outra}));
    EXPECT_TRUE(blnVendaLiberada);
  }
}

VESK_DB_SUITE(SenhaVendaTest);

}  // namespace
