// The customer register's layout inside a main window of a 1366 x 768 screen.

#include "customers/tests/ClientesFixture.h"

#include "tests/support/main/Disposicao.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

using namespace clientestest;

namespace {

class DisposicaoClientesTest : public ClientesTest {
 protected:
  // The main window as a maximised one on a 1366 x 768 screen under a 30-pixel title bar.
  frmccrClientes* abreNaTela() {
    menu->setWindowState(Qt::WindowNoState);
    menu->resize(1366, 738);
    menu->show();
    QApplication::processEvents();
    frmccrClientes* w = abre();
    QApplication::processEvents();
    return w;
  }
};

TEST_P(DisposicaoClientesTest, EveryLabelledFieldOfEveryTabShowsWholeAndApart) {
  frmccrClientes* w = abreNaTela();
  QWidget* visor = menu->mdiArea()->viewport();
  for (int i = 0; i < w->SSTab1->count(); ++i) {
    w->SSTab1->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_EQ(testkit::ProblemasDeDisposicao(w->SSTab1->currentWidget(), visor), QStringList())
        << w->SSTab1->tabText(i).toStdString();
  }
}

TEST_P(DisposicaoClientesTest, TheBillingAndDeliveryBoxesCarryTheMainAddressLabels) {
  frmccrClientes* w = abreNaTela();
  const QList<std::pair<QString, QList<QWidget*>>> casos = {
      {"Logradouro", {w->tdbEnder, w->tdbEnderCob, w->tdbEnderEnt}},
      {"Bairro", {w->tdbBairro, w->tdbBairroCob, w->tdbBairroEnt}},
      {"CEP", {w->TdbCEP, w->tdbCEPCob, w->tdbCEPEnt}},
      {"Cidade", {w->tdbCidade, w->tdbCidadeCob, w->tdbCidadeEnt}},
      {"UF", {w->cmbUF, w->cmbUFCob, w->cmbUFEnt}},
  };
  for (const auto& [texto, campos] : casos)
    for (QWidget* campo : campos) {
      QString achado;
      for (QLabel* l : w->findChildren<QLabel*>())
        if (l->buddy() == campo && l->isVisibleTo(w)) achado = l->text();
      EXPECT_EQ(achado, texto) << campo->objectName().toStdString();
    }
}

}  // namespace

VESK_DB_SUITE(DisposicaoClientesTest);
