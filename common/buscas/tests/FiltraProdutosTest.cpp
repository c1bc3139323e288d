// The product filter: the condition built from the marks, the marks of the last Filtrar
// restored on each opening of the program's one window, and the window's keys.

#include "common/buscas/tests/BuscasFixture.h"

#include "common/buscas/RegistroBuscas.h"
#include "common/buscas/frmFiltraProdutos.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "platform/widgets/ArrayGrid.h"
#include "tests/support/main/ScriptedModals.h"

#include <QPushButton>
#include <QTest>

namespace buscastest {

class FiltraProdutos : public BuscasTest {
 protected:
  void SetUp() override {
    BuscasTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    Formularios::LimpaRegistro();
    Buscas::RegistraFormularios(false);
    registro("Departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 2, "BELEZA");
    registro("Departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 1, "ALIMENTOS");
    registro("Departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 3, "CAIXA", "S");
    registro("Departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 4, "OUTRA EMPRESA", "N", 2);
    registro("classes", "clas_codigo", "clas_descr", "clas_desabilitado", 1, "CLASSE UM");
    registro("subclasses", "sub_codigo", "sub_descr", "sub_desabilitado", 1, "SUB UM");
    registro("colecao", "col_codigo", "col_descr", "cole_desabilitado", 1, "VERAO");
    registro("fabricantes", "fab_codigo", "fab_descricao", "fab_desabilitado", 15, "LAB QUINZE");
    registro("fabricantes", "fab_codigo", "fab_descricao", "fab_desabilitado", 1, "ACME");
    registro("fabricantes", "fab_codigo", "fab_descricao", "fab_desabilitado", 100, "BETA");
    registro("fabricantes", "fab_codigo", "fab_descricao", "fab_desabilitado", 1001, "ZETA");
    registro("especificacoes", "esp_codigo", "esp_descricao", "esp_desabilitado", 9, "GENERICO");
  }
  void TearDown() override {
    // The next test starts a new run of the program: its own window.
    delete Formularios::Carregada("frmFiltraProdutos");
    BuscasTest::TearDown();
  }
  using Script = std::function<void(frmFiltraProdutos&)>;
  // One opening through Janelas::FiltraProdutos, the script playing the user.
  QString filtra(const Script& s, const QString& pd = "d", const QString& p = "p") {
    testkit::modals().script("frmFiltraProdutos", [s](QWidget& w) { s(static_cast<frmFiltraProdutos&>(w)); });
    return Janelas::FiltraProdutos(pd, p);
  }
  static void marca(xarray::XArray& a, widgets::ArrayGrid* g, int linha) {
    a.setValue(linha, frmFiltraProdutos::ColMarca, "-1");
    g->ReBind();
  }
  static QStringList marcas(const xarray::XArray& a) {
    QStringList r;
    for (int l = 1; l <= a.UpperBound(1); ++l) r << a.Value(l, 1).toString() + "=" + a.Value(l, 0).toString();
    return r;
  }
};

TEST_P(FiltraProdutos, TheConditionNamesTheMarkedCodesListByList) {
  // Nothing marked: no condition, as after Cancelar.
  EXPECT_EQ(filtra([](frmFiltraProdutos& f) {
              EXPECT_EQ(marcas(f.xaDep), QStringList({"001=0", "002=0"}));  // enabled, by description
              f.cmdOK->click();
            }),
            "");
  // Departments 1 and 2 and manufacturer 15.
  EXPECT_EQ(filtra([](frmFiltraProdutos& f) {
              marca(f.xaDep, f.grdDep, 1);
              marca(f.xaDep, f.grdDep, 2);
              ASSERT_EQ(f.xaFab.Value(3, 1).toString(), "015");
              marca(f.xaFab, f.grdFab, 3);
              QTest::keyClick(f.tdbFab, Qt::Key_F5);
            }),
            " d.dep_codigo in (001 ,002 ) and d.fab_codigo in (015 )");
  // Only especificações: the product's alias.
  EXPECT_EQ(filtra([](frmFiltraProdutos& f) {
              QTest::keyClick(f.grdDep, Qt::Key_F10);  // this list cleared, the others keep their marks
              QTest::keyClick(f.grdFab, Qt::Key_F10);
              marca(f.xaEsp, f.grdEsp, 1);
              f.cmdOK_Click();
            }, "pd", "pr"),
            " pr.esp_codigo in (009 )");
  // F9 names every enabled code of the company; a code of four digits stays whole.
  EXPECT_EQ(filtra([](frmFiltraProdutos& f) {
              QTest::keyClick(f.tdbEspecif, Qt::Key_F10);
              QTest::keyClick(f.tdbFab, Qt::Key_F9);
              f.cmdOK_Click();
            }),
            " d.fab_codigo in (001 ,100 ,015 ,1001 )");
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(FiltraProdutos, EachOpeningMarksOnlyTheCodesOfTheLastFiltrar) {
  filtra([](frmFiltraProdutos& f) {
    marca(f.xaFab, f.grdFab, 4);  // 1001 ZETA
    marca(f.xaDep, f.grdDep, 2);  // 002 BELEZA
    f.cmdOK_Click();
  });
  // 1001 does not mark 1 nor 100, whose code texts lie inside it.
  QString depois = filtra([](frmFiltraProdutos& f) {
    EXPECT_EQ(marcas(f.xaFab), QStringList({"001=0", "100=0", "015=0", "1001=-1"}));
    EXPECT_EQ(marcas(f.xaDep), QStringList({"001=0", "002=-1"}));
    f.grdDep->model()->setData(f.grdDep->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);  // a click
    EXPECT_EQ(f.xaDep.Value(1, 0).toString(), "-1");
    QTest::keyClick(f.tdbDepartamento, Qt::Key_Escape);
  });
  EXPECT_EQ(depois, "");
  // After Cancelar the marks of the last Filtrar come back; the close box hands back the
  // condition of that Filtrar again.
  depois = filtra([](frmFiltraProdutos& f) {
    EXPECT_EQ(marcas(f.xaDep), QStringList({"001=0", "002=-1"}));
    f.close();
  });
  EXPECT_EQ(depois, "");  // Cancelar's empty condition is the last one
  filtra([](frmFiltraProdutos& f) { f.cmdOK_Click(); });
  EXPECT_EQ(filtra([](frmFiltraProdutos& f) { f.close(); }), " d.dep_codigo in (002 ) and d.fab_codigo in (1001 )");
}

TEST(FiltraProdutosLista, OnlyACodeOfTheSavedListCounts) {
  const struct {
    const char *codigo, *lista;
    bool marcado;
  } casos[] = {{"001", "001 ,002 ", true}, {"002", "001 ,002 ", true}, {"001", "1001 ", false},
               {"100", "1001 ", false},    {"1001", "1001 ", true},     {"003", "", false},
               {"", "", false}};
  for (const auto& c : casos)
    EXPECT_EQ(frmFiltraProdutos::CodigoNaLista(c.codigo, c.lista), c.marcado) << c.codigo << " in " << c.lista;
}

TEST_P(FiltraProdutos, KeysMarkListsSearchAndNameTheWindow) {
  filtra([this](frmFiltraProdutos& f) {
    // F11 turns the current row over and steps down; on the last row it stays.
    f.grdFab->setLinha(3);
    QTest::keyClick(f.grdFab, Qt::Key_F11);
    EXPECT_EQ(f.grdFab->Linha(), 4);
    QTest::keyClick(f.grdFab, Qt::Key_F11);
    EXPECT_EQ(f.grdFab->Linha(), 4);
    QTest::keyClick(f.grdFab, Qt::Key_F11);
    EXPECT_EQ(marcas(f.xaFab), QStringList({"001=0", "100=0", "015=-1", "1001=0"}));
    QTest::keyClick(f.tdbFab, Qt::Key_F11);  // in a search box: nothing
    QTest::keyClick(f.cmdOK, Qt::Key_F9);    // on a button: nothing
    EXPECT_EQ(marcas(f.xaFab), QStringList({"001=0", "100=0", "015=-1", "1001=0"}));
    // F9 one list; F12 every list.
    QTest::keyClick(f.grdDep, Qt::Key_F9);
    EXPECT_EQ(marcas(f.xaDep), QStringList({"001=-1", "002=-1"}));
    EXPECT_EQ(f.grdDep->Linha(), 1);
    QTest::keyClick(f.cmdCancel, Qt::Key_F12);
    EXPECT_EQ(marcas(f.xaDep), QStringList({"001=0", "002=0"}));
    EXPECT_EQ(marcas(f.xaFab), QStringList({"001=0", "100=0", "015=0", "1001=0"}));
    // The search box moves the grid to the first description that starts with the text.
    QTest::keyClicks(f.tdbFab, "be");
    EXPECT_EQ(f.grdFab->Linha(), 2);
    QTest::keyClicks(f.tdbFab, "x");  // none found: the grid stays
    EXPECT_EQ(f.grdFab->Linha(), 2);
    f.tdbFab->clear();
    EXPECT_EQ(f.grdFab->Linha(), 2);
    f.tdbFab->setText("ZE");
    EXPECT_EQ(f.grdFab->Linha(), 4);
    msgs().answer(ui::OK);
    QTest::keyClick(f.grdEsp, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    esperaMensagem("(frmFiltraProdutos) / Geral", 64, "Nome do form e Modulo");
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(f.grdEsp, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
  });
}

VESK_DB_SUITE(FiltraProdutos);

}  // namespace buscastest
