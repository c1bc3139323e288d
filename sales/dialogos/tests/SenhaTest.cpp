// The sale-release password: its three tries and what a refusal does to the calling window.

#include "sales/dialogos/frmvenSenha.h"

#include "common/Sessao.h"
#include "common/parametros/SenhaLiberacao.h"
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
  }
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

TEST_P(SenhaVendaTest, TheTriesStartAgainAtEveryOpening) {
  QWidget* w = chamador("frmvenVendas");
  msgs().answer(1);
  msgs().answer(1);
  pergunta({"a", "b"}, true);
  EXPECT_FALSE(blnVendaLiberada);
  w->findChildren<QObject*>().first()->setProperty("Docto", "1");
  msgs().answer(1);
  msgs().answer(1);
  pergunta({"c", "d", "Libera7"}, false);
  EXPECT_TRUE(blnVendaLiberada);
  EXPECT_EQ(docto(w), "1");
}

VESK_DB_SUITE(SenhaVendaTest);

}  // namespace
