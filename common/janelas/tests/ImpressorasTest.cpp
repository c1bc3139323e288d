// The printer choice window: the list it offers and the answer it leaves.

#include "common/janelas/frmImpressoras.h"

#include "tests/support/main/ScriptedModals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ImpressorasJanelaTest, OffersDefaultAndInstalledAndLeavesTheAnswer) {
  struct Case {
    const char* name;
    QString digitado;  // empty: keep the default text
    bool cancela;
    QString resposta;
  } const cases[] = {
      {"OK keeps the default", "", false, "Epson"},
      {"a typed name is taken unchanged", " Minha Matricial ", false, " Minha Matricial "},
      {"cancel gives up", "Outra", true, ""},
  };
  for (const Case& c : cases) {
    strImpressoraEscolhida = "antiga";
    frmImpressoras w("Epson", {"Epson", "Laser"});
    EXPECT_TRUE(strImpressoraEscolhida.isEmpty()) << c.name;  // emptied on load
    ASSERT_EQ(w.cboEscolhe->count(), 2) << c.name;
    EXPECT_EQ(w.cboEscolhe->currentText(), "Epson") << c.name;
    w.show();
    if (!c.digitado.isEmpty()) w.cboEscolhe->setEditText(c.digitado);
    (c.cancela ? w.cmdCancela : w.cmdImprimir)->click();
    EXPECT_EQ(strImpressoraEscolhida, c.resposta) << c.name;
    EXPECT_FALSE(w.isVisible()) << c.name;
  }
}

TEST(ImpressorasJanelaTest, EnterInTheListMovesToOkWithoutPressingIt) {
  frmImpressoras w("Epson", {"Epson"});
  w.show();
  w.activateWindow();
  w.cboEscolhe->setFocus();
  QTest::keyClick(w.cboEscolhe->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(strImpressoraEscolhida.isEmpty());
}

TEST(ImpressorasJanelaTest, TheServiceShowsTheWindowModally) {
  testkit::modals().script("frmImpressoras", [](QWidget& w) {
    w.findChild<QComboBox*>("cboEscolhe")->setEditText("Balcao");
    w.findChild<QPushButton*>("cmdImprimir")->click();
  });
  EscolhaPorJanela escolha;
  EXPECT_EQ(escolha.escolhe(), "Balcao");
  testkit::modals().script("frmImpressoras", [](QWidget&) {});  // closed by its close box
  EXPECT_EQ(escolha.escolhe(), "");
}

}  // namespace
