// The register windows' layout inside a main window of a 1366 x 768 screen.

#include "RegistrosFixture.h"

#include "common/shell/frmMenu.h"
#include "masterdata/registros/Empresas.h"
#include "platform/widgets/Dimensiona.h"
#include "tests/support/main/Disposicao.h"

#include <QLabel>
#include <QMdiArea>

using namespace registrostest;

namespace {

class DisposicaoRegistros : public RegistrosTest {
 protected:
  void SetUp() override {
    RegistrosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    // Maximised on a 1366 x 768 screen under a 30-pixel title bar.
    menu->setWindowState(Qt::WindowNoState);
    menu->resize(1366, 738);
    menu->show();
    QApplication::processEvents();
  }
  CadastroPadrao* mostra(const char* ferramenta, const char* janela) {
    CadastroPadrao* w = abreJanela(ferramenta, janela);
    QApplication::processEvents();
    return w;
  }
};

TEST_P(DisposicaoRegistros, EveryRegisterShowsEachLabelledFieldWholeAndApart) {
  std::vector<std::pair<const char*, const char*>> janelas = {{"btnCadastrosEmpresas", "frmcadEmpresas"},
                                                              {"btnEstab", "frmcadEstab"}};
  for (const Registro& r : Todos()) janelas.emplace_back(r.ferramenta, r.janela);
  for (const auto& [ferramenta, janela] : janelas) {
    CadastroPadrao* w = mostra(ferramenta, janela);
    if (!w) continue;
    EXPECT_EQ(testkit::ProblemasDeDisposicao(w, menu->mdiArea()->viewport()), QStringList()) << janela;
    fecha(w);
  }
}

TEST_P(DisposicaoRegistros, TheCompanysFieldsStartWithTheDescriptionAndTakeTheirText) {
  auto* w = qobject_cast<frmcadEmpresas*>(mostra("btnCadastrosEmpresas", "frmcadEmpresas"));
  ASSERT_NE(w, nullptr);
  const int inicio = w->descricao->mapTo(w, QPoint(0, 0)).x();
  for (QLineEdit* campo : {w->tdbCNPJ, w->tdbRazao, w->tdbEnder, w->tdbCidade, w->tdbInsEst, w->tdbFone})
    EXPECT_EQ(campo->mapTo(w, QPoint(0, 0)).x(), inicio) << campo->objectName().toStdString();
  // A long box is as wide as the description; a short one shows its whole text.
  EXPECT_EQ(w->tdbRazao->width(), w->descricao->width());
  EXPECT_GE(w->tdbCNPJ->width(), widgets::LarguraCaracteres(w->tdbCNPJ, 18));
}

}  // namespace

VESK_DB_SUITE(DisposicaoRegistros);
