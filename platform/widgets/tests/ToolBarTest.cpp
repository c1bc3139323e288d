#include "platform/widgets/ToolBar.h"
#include "platform/widgets/ToolBarView.h"

#include "platform/vb/Error.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using widgets::BandType;
using widgets::Tool;
using widgets::ToolBar;

namespace {

Tool tool(const QString& name, const QString& caption, int id = 0, const QString& sub = {}) {
  Tool t;
  t.name = name;
  t.caption = caption;
  t.id = id;
  t.subBand = sub;
  return t;
}

// A small layout of the kind the programs write: a menu bar, two tool bands, pop-ups.
void layout(ToolBar& bar) {
  bar.define(tool("btnGeralGeral", "&Geral", 1, "bndPopGeral"));
  bar.define(tool("btnGeralIncluir", "Incluir", 2));
  bar.define(tool("btnGeralSair", "Sair", 3));
  Tool venda = tool("btnVenComCF", "Rezeza - Cupom Fiscal...", 4);
  venda.category = "Saidas";
  venda.form = "frmvenVendasComanda";
  bar.define(venda);
  bar.define(tool("btnSoColecao", "Só na coleção", 5));
  bar.addBand("bndGeral", "Geral", BandType::MenuBar);
  bar.addBand("bndBotoesMovBanco", "Movimentação do Banco", BandType::Normal);
  bar.addBand("bndPopGeral", "", BandType::Popup);
  bar.addBand("bndComanda", "Comanda", BandType::Normal);
  bar.place("bndGeral", "btnGeralGeral");
  bar.place("bndBotoesMovBanco", "btnGeralIncluir");
  bar.place("bndBotoesMovBanco", "btnGeralSair", {}, true);
  bar.place("bndPopGeral", "btnVenComCF");
  bar.place("bndPopGeral", "btnGeralSair", {}, true);
  bar.place("bndComanda", "btnVenComCF", "Comanda - Cupom Fiscal...");
}

// Records the tools a bar clicks and the bands it opens.
struct Spy {
  explicit Spy(ToolBar& bar) {
    QObject::connect(&bar, &ToolBar::toolClick, [this](const Tool& t) { clicks.append(t); });
    QObject::connect(&bar, &ToolBar::bandOpen, [this](const QString& b) { opened.append(b); });
    QObject::connect(&bar, &ToolBar::layoutChanged, [this] { ++layouts; });
  }
  QList<Tool> clicks;
  QStringList opened;
  int layouts = 0;
};

}  // namespace

TEST(ToolBar, StateByNameReachesEveryEntryAndCaptionsStayPerBand) {
  ToolBar bar;
  layout(bar);
  bar.setEnabled("btnGeralSair", false);
  EXPECT_FALSE(bar.band("bndBotoesMovBanco")->tool("btnGeralSair")->enabled);
  EXPECT_FALSE(bar.band("bndPopGeral")->tool("btnGeralSair")->enabled);
  EXPECT_FALSE(bar.definition("btnGeralSair")->enabled);
  EXPECT_EQ(bar.band("bndPopGeral")->tool("btnVenComCF")->caption, "Rezeza - Cupom Fiscal...");
  EXPECT_EQ(bar.band("bndComanda")->tool("btnVenComCF")->caption, "Comanda - Cupom Fiscal...");
  EXPECT_TRUE(bar.exists("btnSoColecao"));
  EXPECT_THROW(bar.setEnabled("btnNaoExiste", true), vb::Error);
  EXPECT_THROW(bar.place("bndNaoExiste", "btnGeralSair"), vb::Error);
}

TEST(ToolBar, BandEntriesOfOneNameAreRemovedOneAtATime) {
  ToolBar bar;
  auto& b = bar.addBand("bndJanelas", "Janelas", BandType::Popup);
  b.add(tool("frmvenVendas", "Venda - Cupom Fiscal", 1002));
  b.add(tool("frmvenVendas", "Venda - Nota Fiscal Manual", 1003));
  EXPECT_TRUE(bar.band("bndJanelas")->remove("frmvenVendas"));
  ASSERT_EQ(bar.band("bndJanelas")->count(), 1);
  EXPECT_EQ(bar.band("bndJanelas")->at(0).id, 1003);
  EXPECT_TRUE(bar.band("bndJanelas")->remove("frmvenVendas"));
  EXPECT_FALSE(bar.band("bndJanelas")->remove("frmvenVendas"));
}

TEST(ToolBar, ClickDeliversEnabledVisibleToolsOnly) {
  ToolBar bar;
  layout(bar);
  Spy spy(bar);
  EXPECT_TRUE(bar.click("btnGeralIncluir"));
  bar.setEnabled("btnGeralIncluir", false);
  EXPECT_FALSE(bar.click("btnGeralIncluir"));
  bar.setVisible("btnGeralSair", false);
  EXPECT_FALSE(bar.click("btnGeralSair"));
  EXPECT_TRUE(bar.click("btnSoColecao"));  // a collection-only tool clicks from its definition
  ASSERT_EQ(spy.clicks.size(), 2);
  EXPECT_EQ(spy.clicks.at(0).name, "btnGeralIncluir");
}

TEST(ToolBar, SaveAndLoadKeepTheWholeLayoutWithItsState) {
  QTemporaryDir dir;
  const QString file = dir.filePath("tempbotoes.tb");
  ToolBar a;
  layout(a);
  a.setEnabled("btnGeralIncluir", false);
  a.setTag("btnGeralSair", 77);
  a.band("bndComanda")->setVisible(false);
  a.Save(file);

  ToolBar b;
  b.define(tool("antigo", "substituído"));
  Spy spy(b);
  b.Load(file);
  EXPECT_EQ(spy.layouts, 1);
  EXPECT_EQ(b.collection(), a.collection());
  EXPECT_EQ(b.bands(), a.bands());
  EXPECT_FALSE(b.exists("antigo"));
  EXPECT_FALSE(b.enabled("btnGeralIncluir"));
  EXPECT_EQ(b.tool("btnGeralSair").tag, 77);
  EXPECT_TRUE(b.band("bndBotoesMovBanco")->at(1).beginGroup);
}

TEST(ToolBar, LoadRefusesMissingAndForeignFilesAndKeepsTheLayout) {
  QTemporaryDir dir;
  ToolBar bar;
  layout(bar);
  try {
    bar.Load(dir.filePath("nao-existe.tb"));
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::ErrFileNotFound);
  }
  QFile f(dir.filePath("outro.tb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\"format\":\"outra-coisa\"}");
  f.close();
  EXPECT_THROW(bar.Load(f.fileName()), vb::Error);
  EXPECT_TRUE(bar.exists("btnGeralSair"));
}

TEST(ToolBarView, MenusOpenTheirBandFirstAndClicksComeBack) {
  QMainWindow w;
  ToolBar bar;
  layout(bar);
  widgets::ToolBarView view(&bar, &w);
  ASSERT_NE(view.toolBar("bndBotoesMovBanco"), nullptr);
  QMenu* pop = view.menu("bndPopGeral");
  ASSERT_NE(pop, nullptr);

  // The owner rebuilds the band when it opens; the menu shows the rebuilt entries.
  QObject::connect(&bar, &ToolBar::bandOpen, [&](const QString& band) {
    if (band != "bndPopGeral") return;
    bar.band("bndPopGeral")->clear();
    Tool t = tool("00010002", "Filial - 2", 102);
    bar.band("bndPopGeral")->add(t);
  });
  emit pop->aboutToShow();
  ASSERT_EQ(pop->actions().size(), 1);
  EXPECT_EQ(pop->actions().at(0)->text(), "Filial - 2");

  Spy spy(bar);
  pop->actions().at(0)->trigger();
  // The click is delivered once the menu is done with its event, never inside it.
  EXPECT_TRUE(spy.clicks.isEmpty());
  QCoreApplication::processEvents();
  ASSERT_EQ(spy.clicks.size(), 1);
  EXPECT_EQ(spy.clicks.at(0).id, 102);
}

TEST(ToolBarView, RefreshShowsStateAndRecalcLayoutShowsNewBands) {
  QMainWindow w;
  ToolBar bar;
  layout(bar);
  widgets::ToolBarView view(&bar, &w);
  QToolBar* tb = view.toolBar("bndBotoesMovBanco");
  ASSERT_NE(tb, nullptr);
  bar.setEnabled("btnGeralIncluir", false);
  bar.Refresh();
  QAction* incluir = tb->findChild<QAction*>("btnGeralIncluir");
  ASSERT_NE(incluir, nullptr);
  EXPECT_FALSE(incluir->isEnabled());

  bar.addBand("bndNova", "Nova", BandType::Normal);
  bar.place("bndNova", "btnGeralSair");
  bar.RecalcLayout();
  EXPECT_EQ(view.toolBar("bndNova"), nullptr);  // laid out on the next turn of the loop
  QCoreApplication::processEvents();
  EXPECT_NE(view.toolBar("bndNova"), nullptr);
}

TEST(ToolBarView, PopupMenuShowsTheBandAtThePosition) {
  QMainWindow w;
  ToolBar bar;
  layout(bar);
  widgets::ToolBarView view(&bar, &w);
  Spy spy(bar);
  bar.PopupMenu("bndPopGeral", QPoint(10, 10));
  ASSERT_NE(view.currentPopup(), nullptr);
  EXPECT_EQ(view.currentPopup()->objectName(), "bndPopGeral");
  EXPECT_EQ(spy.opened, QStringList{"bndPopGeral"});
  EXPECT_EQ(view.currentPopup()->actions().size(), 3);  // two entries and a separator
  view.currentPopup()->close();
  EXPECT_THROW(bar.PopupMenu("bndNaoExiste", QPoint()), vb::Error);
}
