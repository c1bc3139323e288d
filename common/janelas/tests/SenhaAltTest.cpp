// The sale authorisation password window, driven through the modal service.

#include "common/janelas/frmvenSenhaAlt.h"

#include "common/Sessao.h"
#include "common/parametros/SenhaLiberacao.h"
#include "platform/ui/Modals.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SenhaAltTest : public testkit::SessionTest {
 protected:
  void senha(const QString& valor) {
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '77', 'GERAL', ?)",
                     {Param::GuardaSenha(valor)});
  }
  // Types each entry in turn and confirms it; returns the answer left for the caller.
  bool pergunta(const QStringList& entradas, bool cancela = false) {
    blnVendaLiberada = !cancela;  // a stale value must be overwritten
    testkit::modals().script("frmvenSenhaAlt", [=](QWidget& w) {
      auto* caixa = w.findChild<QLineEdit*>("tdbSenha");
      EXPECT_EQ(caixa->echoMode(), QLineEdit::Password);
      for (const QString& e : entradas) {
        if (!w.isVisible()) break;
        caixa->setText(e);
        w.findChild<QPushButton*>("cmdSenha")->click();
      }
      if (cancela && w.isVisible()) w.findChild<QPushButton*>("cmdCancelar")->click();
    });
    frmvenSenhaAlt janela;
    ui::modals().exec(janela);
    return blnVendaLiberada;
  }
};

TEST_P(SenhaAltTest, RightPasswordWithinThreeTriesReleasesTheSale) {
  senha("Libera7");
  struct Case {
    const char* name;
    QStringList entradas;
    int avisos;
    bool liberada;
  } const cases[] = {
      {"at the first try", {"Libera7"}, 0, true},
      {"at the third try", {"x", "libera7", "Libera7"}, 2, true},
      {"three wrong ones", {"a", "b", "c", "Libera7"}, 3, false},
  };
  for (const Case& c : cases) {
    msgs().reset();
    for (int i = 0; i < c.avisos; ++i) msgs().answer(1);
    EXPECT_EQ(pergunta(c.entradas), c.liberada) << c.name;
    ASSERT_EQ(msgs().shown.size(), c.avisos) << c.name;
    for (int i = 0; i < c.avisos; ++i) {
      EXPECT_EQ(msgs().shown[i].text, i < 2 ? "Senha Inválida, tente novamente!" : "Senha Inválida!") << c.name;
      EXPECT_EQ(msgs().shown[i].title, "Rezeza") << c.name;
      EXPECT_EQ(msgs().shown[i].style, 48) << c.name;
    }
  }
}

TEST_P(SenhaAltTest, CancelRefusesAndAMissingPasswordReleasesNothing) {
  EXPECT_FALSE(pergunta({}, true));
  msgs().answer(1);
  EXPECT_FALSE(pergunta({"qualquer"}, true));
  msgs().answer(1);
  EXPECT_FALSE(pergunta({""}, true));
}

TEST_P(SenhaAltTest, AClearTextLeftInTheParameterIsNotAPassword) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '77', 'GERAL', 'Libera7')");
  msgs().answer(1);
  EXPECT_FALSE(pergunta({"Libera7"}, true));
}

TEST_P(SenhaAltTest, EscapeLeavesTheSaleLocked) {
  senha("Libera7");
  blnVendaLiberada = true;
  testkit::modals().script("frmvenSenhaAlt", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
  frmvenSenhaAlt janela;
  ui::modals().exec(janela);
  EXPECT_FALSE(blnVendaLiberada);
}

VESK_DB_SUITE(SenhaAltTest);

}  // namespace
