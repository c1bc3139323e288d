// The lists and query windows of the product master: the product list over the window's
// search, the price list of every price of the establishment, and the shipped layouts.

#include "ProdutosFixture.h"

#include "common/janelas/frmConsulta.h"
#include "common/relatorio/tests/Janelas.h"
#include "db/lib/Amostra.h"
#include "masterdata/produtos/TabPrecos.h"
#include "masterdata/produtos/frmestPrecos.h"
#include "masterdata/produtos/frmestProdutos.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QPointer>

using namespace produtostest;

namespace {

class ListasProduto : public LojaCentroTest {
 protected:
  void SetUp() override {
    LojaCentroTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("B1", "BALA");
    tabela(1, 1, "BALCAO");
    tabela(1, 2, "PRAZO");
  }
};

}  // namespace

TEST_P(ListasProduto, ThePriceListCoversEveryPriceOfTheEstablishmentWhateverTheWindowShows) {
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'A1', 1, 1234.5)");
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'B1', 2, 2)");
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'ZZ', 2, 3)");
  auto* w = abreJanela<frmestPrecos>("btnECPrecos", "frmestPrecos");
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  w->Limpar();
  w->tdbCodigo->setText("B1");
  w->Procurar();
  msgs().shown.clear();
  relatoriotest::Janelas janelas;
  w->Imprimir();
  semMensagem();
  ASSERT_TRUE(janelas.paginas);
  const QString texto = janelas.paginas->pageText(0);
  EXPECT_TRUE(texto.contains("ANALGESICO"));
  EXPECT_TRUE(texto.contains("1.234,50"));
  EXPECT_TRUE(texto.contains("PRAZO"));
  EXPECT_FALSE(texto.contains("ZZ"));  // a price whose product no longer exists
}

TEST_P(ListasProduto, TheProductListAndTheQueryWindowUseTheWindowsRows) {
  Amostra::PreparaRaiz(root->parent());
  strPastaLayouts = root->file("layouts") + "/";
  auto* w = abreJanela<frmestProdutos>("btnECProd", "frmestProdutos");
  ASSERT_NE(w, nullptr);
  relatoriotest::Janelas janelas;
  w->Imprimir();
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
  w->Limpar();
  w->Procurar();
  semMensagem();
  w->Imprimir();
  ASSERT_TRUE(janelas.paginas);
  EXPECT_TRUE(janelas.paginas->pageText(0).contains("BALA"));
  w->Consultar();
  semMensagem();
  QPointer<frmConsulta> c = frmConsulta::Instancia();
  EXPECT_EQ(c->titulo(), "Produto");
  c->grdConsulta->MoveToBookmark(2);
  c->grdConsulta_DblClick();
  EXPECT_EQ(w->tdbCodigo->text(), "B1");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(ListasProduto, ThePriceTablesQueryWindowHasItsLayout) {
  Amostra::PreparaRaiz(root->parent());
  strPastaLayouts = root->file("layouts") + "/";
  auto* w = abreJanela<frmestTabPrecos>("btnECTabPre", "frmestTabPrecos");
  ASSERT_NE(w, nullptr);
  w->Consultar();
  semMensagem();
  QPointer<frmConsulta> c = frmConsulta::Instancia();
  EXPECT_EQ(c->titulo(), "Tabela");
  EXPECT_EQ(c->cmbColunas->count(), 3);  // the company column is hidden
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

VESK_DB_SUITE(ListasProduto);
