// Sorting a list grid by a column's heading: the rows, the recordset, the current row and the
// marks follow; numbers, dates and Null sort by value; a rebind shows the recordset's order.

#include "platform/widgets/ListGrid.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/main/Backends.h"

#include <QHeaderView>
#include <QTest>

using widgets::ListGrid;

namespace {

class ListGridOrdemTest : public testkit::EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cn.Execute("create table nota (cod integer not null primary key, nome varchar(40), valor numeric(19,4), "
               "emissao timestamp)");
    // Values whose text order differs from their order by value; one Null of each.
    const struct {
      int cod;
      const char* nome;
      QVariant valor, emissao;
    } linhas[] = {
        {1, "beta", 9.5, QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
        {2, "Alfa", 10, QVariant()},
        {3, nullptr, 100, QDateTime(QDate(2025, 12, 31), QTime(0, 0))},
        {4, "gama", QVariant(), QDateTime(QDate(2026, 1, 15), QTime(0, 0))},
    };
    for (const auto& l : linhas)
      cn.Execute("insert into nota (cod, nome, valor, emissao) values (?, ?, ?, ?)",
                 {l.cod, l.nome ? QVariant(QString::fromLatin1(l.nome)) : QVariant(), l.valor, l.emissao});
    rs.Open("select cod, nome, valor, emissao from nota order by cod", cn, db::Mode::Dynamic);
  }
  QList<int> codigos(ListGrid& g) {
    QList<int> r;
    for (int i = 0; i < g.RowCount(); ++i) r << g.model()->index(i, 0).data().toInt();
    return r;
  }
  db::Recordset rs;
};

TEST_P(ListGridOrdemTest, AHeadingClickSortsByValueAndASecondReversesItWithCurrentRowAndMarks) {
  ListGrid g;
  g.setMarcaVarias(true);
  g.setOrdenaPorTitulo(true);
  g.resize(500, 300);
  g.show();
  g.Vincula(&rs);
  g.Marca(1, true);
  g.Marca(4, true);
  ASSERT_TRUE(g.MoveToBookmark(2));  // cod 2 current

  const struct {
    int coluna;
    QList<int> ordem;
  } cliques[] = {
      {2, {4, 1, 2, 3}},  // valor: Null, 9.5, 10, 100
      {2, {3, 2, 1, 4}},  // the same heading again: reversed
      {3, {2, 3, 4, 1}},  // emissao: Null, then by date
      {1, {3, 2, 1, 4}},  // nome: Null, then without case
  };
  for (const auto& c : cliques) {
    SCOPED_TRACE(c.coluna);
    const int x = g.horizontalHeader()->sectionViewportPosition(c.coluna) + 5;
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(codigos(g), c.ordem);
    EXPECT_EQ(g.ColunaOrdem(), c.coluna);
    // The current row and the marks are still those of cod 2, and of cod 1 and 4.
    EXPECT_EQ(g.model()->index(g.Row() - 1, 0).data().toInt(), 2);
    EXPECT_EQ(rs.value("cod").toInt(), 2);
    QList<int> marcados;
    for (int linha : g.LinhasMarcadas()) marcados << g.model()->index(linha - 1, 0).data().toInt();
    std::sort(marcados.begin(), marcados.end());
    EXPECT_EQ(marcados, (QList<int>{1, 4}));
  }
  // The recordset moves in the shown order.
  rs.MoveFirst();
  EXPECT_EQ(rs.value("cod").toInt(), 3);
  // A rebind shows the recordset's own order of the statement again.
  rs.Requery();
  g.Vincula(&rs);
  EXPECT_EQ(codigos(g), (QList<int>{1, 2, 3, 4}));
  EXPECT_EQ(g.ColunaOrdem(), -1);
}

TEST_P(ListGridOrdemTest, WithoutSortingAllowedAHeadingClickChangesNothingAndAnEditedRowIsWrittenFirst) {
  ListGrid g;
  g.resize(500, 300);
  g.show();
  g.Vincula(&rs);
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(g.horizontalHeader()->sectionViewportPosition(2) + 5, 5));
  EXPECT_EQ(codigos(g), (QList<int>{1, 2, 3, 4}));

  g.setPermiteAlterar(true);
  ASSERT_TRUE(g.MoveToBookmark(1));
  g.model()->setData(g.model()->index(0, 2), 500.0);
  ASSERT_TRUE(g.LinhaPendente());
  EXPECT_TRUE(g.Ordena(2));
  EXPECT_FALSE(g.LinhaPendente());
  EXPECT_EQ(codigos(g), (QList<int>{4, 2, 3, 1}));
  QSqlQuery q = cn.Run("select valor from nota where cod = 1");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toDouble(), 500.0);
  EXPECT_FALSE(g.Ordena(9));
}

VESK_DB_SUITE(ListGridOrdemTest);

}  // namespace
