// The line description dialogs: which grid of which caller takes the text.

#include "sales/dialogos/frmvenVendasItem.h"
#include "sales/dialogos/frmvenVendasItemTaxa.h"

#include "common/Sessao.h"
#include "platform/ui/Modals.h"
#include "platform/widgets/ArrayGrid.h"
#include "tests/support/main/ScriptedModals.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// A sale window with the three grids (two lines each, the second current) and tabDados.
struct JanelaVenda {
  explicit JanelaVenda(const QString& nome, int pagina) {
    janela.setObjectName(nome);
    auto* abas = new QTabWidget(&janela);
    abas->setObjectName("tabDados");
    for (int i = 0; i < 5; ++i) abas->addTab(new QWidget, QString::number(i));
    abas->setCurrentIndex(pagina);
    for (const char* nome : {"grdItens", "grdServicos", "grdTaxa"}) {
      xarray::XArray& a = arrays[grades.size()];
      a.ReDim(1, 2, 0, 4);
      for (int l = 1; l <= 2; ++l)
        for (int c = 0; c <= 4; ++c) a(l, c) = QString("%1-%2").arg(l).arg(c);
      auto* g = new widgets::ArrayGrid(&janela);
      g->setObjectName(nome);
      // A hidden column before the description: the write follows the array's columns.
      g->Vincula(&a, {{"0", 0, false, true}});
      g->setLinha(2);
      grades << g;
    }
    objFormAtivo = &janela;
  }
  ~JanelaVenda() { objFormAtivo = nullptr; }
  // The grid whose line 2 changed, and its new cells; "" when none did.
  QString mudada(QStringList* celulas = nullptr) const {
    for (int i = 0; i < grades.size(); ++i)
      for (int l = 1; l <= 2; ++l)
        for (int c = 0; c <= 4; ++c)
          if (arrays[i](l, c).toString() != QString("%1-%2").arg(l).arg(c)) {
            if (celulas) *celulas << QString("%1,%2=%3").arg(l).arg(c).arg(arrays[i](l, c).toString());
            return grades[i]->objectName();
          }
    return {};
  }
  QWidget janela;
  xarray::XArray arrays[3];
  QList<widgets::ArrayGrid*> grades;
};

template <class Dialogo>
void escreve(const QString& texto, bool ok = true) {
  testkit::modals().script([=](QWidget& w) {
    w.findChild<QPlainTextEdit*>("tdbDescItem")->setPlainText(texto);
    if (ok) w.findChild<QPushButton*>("cmdOK")->click();
    else w.close();
  });
  Dialogo d;
  ui::modals().exec(d);
}

TEST(DescricaoLinhaTest, EachCallerAndPageWritesItsGridOrNothing) {
  struct Case {
    const char* janela;
    int pagina;
    bool taxa;
    const char* grade;  // "" when nothing is written
    int coluna;
  } const cases[] = {
      {"frmvenVendas", 1, false, "grdItens", 2},
      {"frmvenVendas", 2, false, "grdServicos", 2},
      {"frmvenVendas", 0, false, "", 0},
      {"frmvenVendas", 3, false, "", 0},
      {"frmvenVendas", 4, false, "", 0},
      {"frmvenVendasComanda", 0, false, "grdItens", 2},
      {"frmvenVendasComanda", 2, false, "grdItens", 2},
      {"frmvenPedidos", 1, false, "", 0},
      {"FRMVENVENDAS", 1, false, "", 0},  // the window name is compared exactly
      {"frmvenVendas", 0, true, "grdTaxa", 1},
      {"frmvenVendas", 2, true, "grdTaxa", 1},
      {"frmvenVendasComanda", 1, true, "", 0},
  };
  for (const Case& c : cases) {
    const std::string nome = std::string(c.janela) + " page " + std::to_string(c.pagina) + (c.taxa ? " fee" : " item");
    JanelaVenda v(c.janela, c.pagina);
    if (c.taxa) escreve<frmvenVendasItemTaxa>("Nova descrição");
    else escreve<frmvenVendasItem>("Nova descrição");
    QStringList celulas;
    EXPECT_EQ(v.mudada(&celulas), c.grade) << nome;
    if (*c.grade) {
      EXPECT_EQ(celulas, QStringList{QString("2,%1=Nova descrição").arg(c.coluna)}) << nome;
    }
  }
}

TEST(DescricaoLinhaTest, AnEmptyTextIsWrittenAndTheCloseBoxWritesNothing) {
  {
    JanelaVenda v("frmvenVendas", 1);
    escreve<frmvenVendasItem>("");
    EXPECT_EQ(v.arrays[0](2, 2).toString(), "");
    EXPECT_EQ(v.arrays[0](1, 2).toString(), "1-2");
  }
  {
    JanelaVenda v("frmvenVendas", 1);
    escreve<frmvenVendasItemTaxa>("Outra", false);
    escreve<frmvenVendasItem>("Outra", false);
    EXPECT_EQ(v.mudada(), "");
  }
}

TEST(DescricaoLinhaTest, NoCallerOrNoCurrentLineWritesNothing) {
  objFormAtivo = nullptr;
  escreve<frmvenVendasItem>("Nada");  // no window to write to: it just closes
  JanelaVenda v("frmvenVendasComanda", 0);
  v.grades[0]->setCurrentIndex({});
  escreve<frmvenVendasItem>("Nada");
  EXPECT_EQ(v.mudada(), "");
}

TEST(DescricaoLinhaTest, AColumnLockedAgainstTypingTakesTheTextAndStaysLocked) {
  JanelaVenda v("frmvenVendas", 1);
  v.grades[0]->setColunaTravada(2, true);
  escreve<frmvenVendasItem>("Travada");
  EXPECT_EQ(v.arrays[0](2, 2).toString(), "Travada");
  const QModelIndex celula = v.grades[0]->model()->index(1, 2);
  EXPECT_FALSE(v.grades[0]->model()->flags(celula) & Qt::ItemIsEditable);
}

TEST(DescricaoLinhaTest, TheGridsRefusalKeepsTheLine) {
  JanelaVenda v("frmvenVendas", 2);
  int vistas = 0;
  v.grades[1]->setAntesDeAtualizar([&](int linha, int coluna, QVariant& /*valor*/) {
    ++vistas;
    EXPECT_EQ(linha, 2);
    EXPECT_EQ(coluna, 2);
    return false;
  });
  escreve<frmvenVendasItem>("Recusada");
  EXPECT_EQ(vistas, 1);
  EXPECT_EQ(v.mudada(), "");
}

}  // namespace
