// The price lookup window: what each box searches, the price window, F2 and F6.

#include "common/janelas/frmConsPreProd.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/kit/EstacaoSegurando.h"
#include "tests/support/kit/Session.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class ConsPreProdTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    const struct {
      const char* codigo;
      const char* descr;
      QList<double> precos;
    } produtos[] = {
        {"7891000100103", "DIPIRONA 500MG", {9.0, 10.5, 11.0}},
        {"7891000200200", "DIPIRONA GOTAS", {8.99}},
        {"7896000300307", "PARACETAMOL 750MG", {12.0}},
        {"AB100", "ALGODAO 100G", {3.5}},
        {"SEMPRECO", "PRODUTO SEM PRECO", {}},
    };
    for (const auto& p : produtos) {
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr) values (?, ?)", {p.codigo, p.descr});
      int tabela = 1;
      for (double v : p.precos)
        cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, ?, ?)",
                         {p.codigo, tabela++, v});
    }
  }

  // The lines shown once the typing's search has run: code and price, sorted so the
  // database's order does not matter.
  static QStringList linhas(frmConsPreProd& w) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.buscaPendente(); }, 10000));
    QStringList r;
    auto* g = w.grdVisuLanProd;
    auto* m = g->model();
    for (int i = 0; i < m->rowCount(); ++i)
      r << m->index(i, 0).data().toString() + " " + QString::number(m->index(i, 2).data(Qt::EditRole).toDouble(), 'f', 2);
    r.sort();
    return r;
  }
};

TEST_P(ConsPreProdTest, EachBoxSearchesAsItIsTyped) {
  struct Case {
    const char* name;
    QString codigo, nome;
    double preco;
    QStringList esperadas;
  } const cases[] = {
      {"part of a code lists every price of it", "78910", "", 0,
       {"7891000100103 10.50", "7891000100103 11.00", "7891000100103 9.00", "7891000200200 8.99"}},
      {"lower-case description", "", "dipirona", 0,
       {"7891000100103 10.50", "7891000100103 11.00", "7891000100103 9.00", "7891000200200 8.99"}},
      {"both boxes narrow together", "0200", "dipirona", 0, {"7891000200200 8.99"}},
      {"a price of 10 takes 9 to 11, both included", "", "", 10,
       {"7891000100103 10.50", "7891000100103 11.00", "7891000100103 9.00"}},
      {"the price narrowed by the description", "", "gotas", 9.5, {"7891000200200 8.99"}},
      {"a code in lower case", "ab1", "", 0, {"AB100 3.50"}},
  };
  for (const Case& c : cases) {
    frmConsPreProd w;
    if (!c.codigo.isEmpty()) QTest::keyClicks(w.tdbCodigo, c.codigo);
    if (!c.nome.isEmpty()) QTest::keyClicks(w.tdbnome, c.nome);
    if (c.preco > 0) w.tdbPreco->setValue(c.preco);
    EXPECT_EQ(linhas(w), c.esperadas) << c.name;
  }
}

TEST_P(ConsPreProdTest, F2ListsEveryPriceAndEmptyingTheBoxesKeepsTheLastResult) {
  frmConsPreProd w;
  w.show();
  EXPECT_EQ(w.registros(), nullptr);  // opens empty
  QTest::keyClick(w.tdbnome, Qt::Key_F2);
  EXPECT_EQ(linhas(w).size(), 6);  // the product without a price has no line
  QTest::keyClicks(w.tdbnome, "algodao");
  EXPECT_EQ(linhas(w), QStringList({"AB100 3.50"}));
  EXPECT_EQ(w.grdVisuLanProd->model()->index(0, 2).data().toString(), "3,50");  // money, two decimals
  QTest::keyClicks(w.tdbCodigo, "AB");
  QTest::keyClick(w.tdbCodigo, Qt::Key_F6);
  EXPECT_TRUE(w.tdbCodigo->text().isEmpty());
  EXPECT_TRUE(w.tdbnome->text().isEmpty());
  EXPECT_EQ(linhas(w), QStringList({"AB100 3.50"}));
  w.tdbPreco->setValue(0);  // zero does not search
  EXPECT_EQ(linhas(w), QStringList({"AB100 3.50"}));
}

TEST_P(ConsPreProdTest, TypedTextStaysOutOfTheSqlAndAFailedSearchKeepsTheGrid) {
  const auto c = frmConsPreProd::MontaConsulta("x' or '1'='1", "d", 10);
  EXPECT_FALSE(c.sql.contains("'1'"));
  ASSERT_GE(c.valores.size(), 4);
  EXPECT_EQ(c.valores.first(), "%D%");
  EXPECT_TRUE(c.valores.contains("%X' OR '1'='1%"));
  EXPECT_EQ(c.valores.mid(c.valores.size() - 2), QVariantList({9.0, 11.0}));

  frmConsPreProd w;
  QTest::keyClicks(w.tdbnome, "paracetamol");
  ASSERT_EQ(linhas(w).size(), 1);
  cnnBanco.Execute("drop table precos");
  msgs().answer(1);  // abretabela's failure message
  QTest::keyClicks(w.tdbnome, "x");
  EXPECT_EQ(linhas(w), QStringList({"7896000300307 12.00"}));
  EXPECT_EQ(msgs().shown.size(), 1);
}

// Typed at a clerk's pace (40 ms a key) or read by a scanner (a 13-digit bar code in a burst of
// 2 ms a key), a text shows whole in its box with no search between the keys; one search follows
// the pause, through the folded search copy (the accent typed or not), and its list is the
// text's.
TEST_P(ConsPreProdTest, ASearchWaitsForThePauseInTheTyping) {
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr) values (?, ?)",
                   {"7899000400400", QStringLiteral("SÓDICA 10 COMPRIMIDOS")});
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, 1, ?)",
                   {"7899000400400", 4.2});
  int buscas = 0;
  const db::Connection::Observer antigo = db::Connection::setObserver(
      [&](const db::Connection&, const QString& sql, const QVariantList&) { buscas += sql.contains("precos.pre_valor"); });
  frmConsPreProd w;
  w.show();
  const struct {
    const char* ritmo;
    QLineEdit* caixa;
    QString texto;
    int msPorTecla;
    QStringList esperadas;
  } casos[] = {
      {"a clerk, without the accent", w.tdbnome, QStringLiteral("sodica"), 40, {"7899000400400 4.20"}},
      {"a clerk, with the accent", w.tdbnome, QStringLiteral("sódica"), 40, {"7899000400400 4.20"}},
      {"a scanner's bar code", w.tdbCodigo, QStringLiteral("7891000100103"), 2,
       {"7891000100103 10.50", "7891000100103 11.00", "7891000100103 9.00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ritmo);
    w.tdbnome->clear();
    w.tdbCodigo->clear();
    buscas = 0;
    for (const QChar letra : c.texto) {
      QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(letra));
      QApplication::sendEvent(c.caixa, &tecla);
      QTest::qWait(c.msPorTecla);
    }
    EXPECT_EQ(c.caixa->text(), c.texto);
    EXPECT_EQ(buscas, 0) << "a search ran between the keys";
    EXPECT_EQ(linhas(w), c.esperadas);
    EXPECT_EQ(buscas, 1);
  }
  db::Connection::setObserver(antigo);
}

// A search that waits (another station holds the prices) is overtaken by the typing: the box
// takes the new word meanwhile, the older search is dropped at the next pause (the newer one
// starts while the station still holds the prices, which only a dropped search allows), nothing
// is told, and the list shows the newest word's rows once the station lets go.
TEST_P(ConsPreProdTest, AnOvertakenSearchIsDroppedAndTheListShowsTheNewest) {
  auto outra = testkit::EstacaoSegurando(fresh->connectionText(), fresh->engine(), "precos");
  QStringList buscas;
  const db::Connection::Observer antigo = db::Connection::setObserver(
      [&](const db::Connection&, const QString& sql, const QVariantList& valores) {
        if (sql.contains("precos.pre_valor") && !valores.isEmpty()) buscas << valores.first().toString();
      });
  frmConsPreProd w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTimer relogio;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  int batidas = 0;
  QString noSegunda;  // the box when the newer search started
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    // A case that went wrong lets the station go after half a minute rather than wait on.
    if (++batidas > 1500 && outra) outra.reset();
    if (buscas.size() == 1 && w.tdbnome->text() == QStringLiteral("dipirona")) {
      // The first search waits for the station: the clerk types another word over it.
      w.tdbnome->selectAll();
      QTest::keyClicks(w.tdbnome, QStringLiteral("paracetamol"));
    } else if (buscas.size() == 2 && outra) {
      noSegunda = w.tdbnome->text();
      outra.reset();  // the station lets go
    }
  });
  relogio.start();
  QTest::keyClicks(w.tdbnome, QStringLiteral("dipirona"));
  const QStringList lista = linhas(w);
  relogio.stop();
  db::Connection::setObserver(antigo);
  ASSERT_EQ(buscas.size(), 2) << buscas.join(", ").toStdString();
  EXPECT_EQ(buscas[0], QStringLiteral("%DIPIRONA%"));
  EXPECT_EQ(buscas[1], QStringLiteral("%PARACETAMOL%"));
  EXPECT_EQ(noSegunda, QStringLiteral("paracetamol"));
  EXPECT_EQ(lista, QStringList({"7896000300307 12.00"}));
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.first().text.toStdString();
  EXPECT_NE(ui::screen().panelText(5), QStringLiteral("Operação cancelada.")) << "a dropped search is not told";
}

VESK_DB_SUITE(ConsPreProdTest);

}  // namespace
