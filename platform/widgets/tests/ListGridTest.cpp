#include "platform/widgets/ListGrid.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/main/Backends.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

using widgets::LayoutGrade;
using widgets::ListGrid;

namespace {

TEST(LayoutGradeTest, ReadsFieldCaptionWidthAndHiddenPerLine) {
  const LayoutGrade l = LayoutGrade::analisa(
      "# clientes\n"
      "cli_codigo|Código|60|0\n"
      "\n"
      "cli_nome|Nome|200\n"
      "cli_id||0|S\n"
      "|sem campo|10|0\n"
      "cidade\n");
  ASSERT_EQ(l.colunas.size(), 4);
  EXPECT_EQ(l.colunas[0].campo, "cli_codigo");
  EXPECT_EQ(l.colunas[0].titulo, "Código");
  EXPECT_EQ(l.colunas[0].largura, 60);
  EXPECT_FALSE(l.colunas[1].oculta);
  EXPECT_EQ(l.colunas[2].titulo, "");
  EXPECT_TRUE(l.colunas[2].oculta);
  EXPECT_EQ(l.colunas[3].titulo, "cidade");  // caption defaults to the field
  LayoutGrade ausente;
  EXPECT_FALSE(ausente.carrega("/nao/existe.lyt"));
}

class ListGridTest : public testkit::EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cn.Execute("create table cliente (cod integer not null primary key, nome varchar(40), limite numeric(19,4), "
               "nascido timestamp)");
    for (int i = 1; i <= 10; ++i)
      cn.Execute("insert into cliente (cod, nome, limite, nascido) values (?, ?, ?, ?)",
                 {i, QStringLiteral("Cliente %1").arg(QChar('A' + i - 1)), 10.5 * i, QDateTime(QDate(2000, 1, i), QTime(0, 0))});
    rs.Open("select * from cliente order by cod", cn, db::Mode::Static);
  }
  db::Recordset rs;
};

TEST_P(ListGridTest, TheGridRowIsTheRecordsetRowBothWays) {
  ListGrid g;
  rs.setAbsolutePosition(4);
  g.Vincula(&rs);
  EXPECT_TRUE(g.Pronto());
  EXPECT_EQ(g.RowCount(), 10);
  EXPECT_EQ(g.Row(), 4);  // binding opens on the recordset's row
  EXPECT_EQ(g.ColumnCount(), 4);

  g.MoveNext();
  EXPECT_EQ(rs.AbsolutePosition(), 5);
  g.MoveFirst();
  g.MovePrevious();  // stays on the first
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  g.MoveLast();
  g.MoveNext();  // stays on the last
  EXPECT_EQ(rs.value("cod").toInt(), 10);
  EXPECT_TRUE(g.MoveToBookmark(7));
  EXPECT_EQ(rs.value("cod").toInt(), 7);
  EXPECT_FALSE(g.MoveToBookmark(11));
  EXPECT_EQ(g.Row(), 7);

  QTest::keyClick(&g, Qt::Key_Down);  // keys in the grid move the recordset too
  EXPECT_EQ(rs.AbsolutePosition(), 8);

  rs.setAbsolutePosition(2);
  g.Sincroniza();
  EXPECT_EQ(g.Row(), 2);
}

TEST_P(ListGridTest, TheLayoutChoosesOrdersAndHidesColumns) {
  QTemporaryDir dir;
  QFile f(dir.filePath("clifor.lyt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("nome|Nome|150|0\ncod|Código|50|0\nlimite|Limite|0|1\nausente|Sem campo|0|0\n");
  f.close();
  ListGrid g;
  ASSERT_TRUE(g.CarregaLayout(dir.filePath("clifor.lyt")));
  rs.MoveFirst();
  g.Vincula(&rs);
  ASSERT_EQ(g.ColumnCount(), 4);
  EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Nome");
  EXPECT_EQ(g.model()->index(0, 0).data().toString(), "Cliente A");
  EXPECT_EQ(g.model()->index(0, 1).data().toString(), "1");
  EXPECT_TRUE(g.isColumnHidden(2));
  EXPECT_EQ(g.model()->index(0, 3).data().toString(), "");  // a field the recordset lacks
  // A rebind keeps the layout.
  g.Vincula(&rs);
  EXPECT_EQ(g.Coluna(0).campo, "nome");
}

TEST_P(ListGridTest, FindsByColumnAndConditionFromARow) {
  ListGrid g;
  rs.MoveFirst();
  g.Vincula(&rs);
  struct Case {
    const char* name;
    int coluna;
    ListGrid::Operador op;
    QVariant valor;
    int aPartirDe;
    int linha;  // 0: not found
  } const cases[] = {
      {"contains, no case", 1, ListGrid::Contendo, "cliente c", 0, 3},
      {"contains from a row", 1, ListGrid::Contendo, "Cliente", 3, 4},
      {"equal number", 0, ListGrid::Igual, "6", 0, 6},
      {"greater number (not as text)", 0, ListGrid::MaiorQue, "9", 0, 10},
      {"less, decimal comma", 2, ListGrid::MenorQue, "21,5", 0, 1},
      {"greater date", 3, ListGrid::MaiorQue, "08/01/2000", 0, 9},
      {"equal text", 1, ListGrid::Igual, "CLIENTE E", 0, 5},
      {"not found", 1, ListGrid::Igual, "ninguém", 0, 0},
      {"nothing after the last", 0, ListGrid::Igual, "10", 10, 0},
  };
  for (const Case& c : cases) {
    g.MoveToBookmark(2);
    const bool achou = g.Find(c.coluna, c.op, c.valor, c.aPartirDe);
    EXPECT_EQ(achou, c.linha != 0) << c.name;
    EXPECT_EQ(g.Row(), c.linha ? c.linha : 2) << c.name;  // not found: the row stays
    EXPECT_EQ(rs.AbsolutePosition(), g.Row()) << c.name;
  }
}

TEST_P(ListGridTest, NavigatorShowsTitleRowAndCountAndEmptyRecordsetHasNoRow) {
  ListGrid g;
  rs.setAbsolutePosition(7);
  g.Vincula(&rs);
  g.setTextoNavegador("Cliente: | de");
  EXPECT_EQ(g.TextoNavegador(), "Cliente: 7 de 10");

  db::Recordset vazio;
  vazio.Open("select * from cliente where cod < 0", cn, db::Mode::Static);
  g.Vincula(&vazio);
  EXPECT_TRUE(g.Pronto());
  EXPECT_EQ(g.RowCount(), 0);
  EXPECT_EQ(g.Row(), 0);
  g.MoveNext();
  EXPECT_TRUE(vazio.Eof());
  EXPECT_EQ(g.TextoNavegador(), "Cliente: 0 de 0");
}

TEST_P(ListGridTest, RowsAreMarkedApartFromTheCurrentRowAndARebindClearsTheMarks) {
  ListGrid g;
  g.setMarcaVarias(true);
  g.resize(400, 300);
  g.show();
  g.Vincula(&rs);
  EXPECT_EQ(g.Marcadas(), 0);
  // A click turns a row's mark over and makes it current; moving the row keeps the marks.
  for (int linha : {2, 5, 2, 7}) {
    const QRect r = g.visualRect(g.model()->index(linha - 1, 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
  }
  EXPECT_EQ(g.LinhasMarcadas(), (QList<int>{5, 7}));
  EXPECT_EQ(g.Row(), 7);
  g.MoveFirst();
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.LinhasMarcadas(), (QList<int>{5, 7}));
  g.InverteMarcas();
  EXPECT_EQ(g.Marcadas(), 8);
  EXPECT_FALSE(g.Marcada(5));
  g.DesmarcaTodas();
  EXPECT_EQ(g.Marcadas(), 0);
  g.MarcaTodas();
  EXPECT_EQ(g.Marcadas(), 10);
  g.Vincula(&rs);
  EXPECT_EQ(g.Marcadas(), 0);
}

TEST_P(ListGridTest, AColumnFormatShapesItsCellsAndLeavesNullEmpty) {
  cn.Execute("update cliente set limite = null where cod = 2");
  rs.Requery();
  ListGrid g;
  LayoutGrade l;
  l.colunas = {{"cod", "Código"}, {"limite", "Limite"}};
  l.colunas[0].formato = "000000";
  l.colunas[1].formato = "#,##0.00";
  g.setLayoutGrade(l);
  g.setMantemColunas(true);
  g.Vincula(&rs);
  EXPECT_EQ(g.model()->index(0, 0).data().toString(), "000001");
  EXPECT_EQ(g.model()->index(0, 1).data().toString(), "10,50");
  EXPECT_EQ(g.model()->index(1, 1).data().toString(), "");
}

TEST_P(ListGridTest, EnterIsSignalledAndDoesNotMoveTheRow) {
  ListGrid g;
  rs.setAbsolutePosition(3);
  g.Vincula(&rs);
  QSignalSpy enter(&g, &ListGrid::teclaEnter);
  QTest::keyClick(&g, Qt::Key_Return);
  EXPECT_EQ(enter.count(), 1);
  EXPECT_EQ(rs.AbsolutePosition(), 3);
}

VESK_DB_SUITE(ListGridTest);

// The grid editing a mode-0 recordset, driven by keys as a user would.
class ListGridEdicaoTest : public testkit::EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cn.Execute("create table contato (doc varchar(18) not null, cod integer not null, nome varchar(30), "
               "sexo varchar(1), nascido timestamp, ativo smallint, primary key (doc, cod))");
    for (int i : {1, 2, 5})
      cn.Execute("insert into contato (doc, cod, nome, sexo) values ('D1', ?, ?, 'F')", {i, QStringLiteral("N%1").arg(i)});
    g = std::make_unique<ListGrid>();
    widgets::LayoutGrade l = LayoutGrade::analisa("doc|doc|0|1\ncod|cod|0|1\nnome|Nome|100|\nsexo|Sexo|60|\nnascido|Nascido|80|");
    l.colunas[2].tamanhoMaximo = 8;
    l.colunas[3].lista = {{"Masculino", "M"}, {"Femenino", "F"}};
    l.colunas[4].data = true;
    g->setLayoutGrade(l);
    g->setPermiteAlterar(true);
    g->setPermiteIncluir(true);
    g->setPermiteExcluir(true);
    g->setAoRecusar([this](const QString& e) { recusas << e; });
    g->setAntesDeIncluir([this](db::Recordset& r) {
      if (!aceitaNova) return false;
      r.setValue("doc", "D1");
      r.setValue("cod", proximo);
      return true;
    });
    abre();
    g->show();
    g->activateWindow();
    g->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    g.reset();
    rs.Close();
    EmptyDbTest::TearDown();
  }
  void abre() {
    rs.Open("select * from contato where doc = ? order by cod", cn, db::Mode::Dynamic, {"D1"});
    g->Vincula(&rs);
  }
  // Puts the current cell on a row (from 0; the new-row line is RowCount()) and column.
  void celula(int linha, int coluna) { g->setCurrentIndex(g->model()->index(linha, coluna)); }
  QWidget* editor() {
    QWidget* f = QApplication::focusWidget();
    return f && f != g.get() ? f : nullptr;
  }
  // Types a text into the cell (the first key opens its editor) and presses Enter.
  void digita(const QString& texto) {
    QTest::keyClick(g.get(), texto.at(0).toLatin1());
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), texto.mid(1));
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();  // the editor hands its value over once the key is done
  }
  QVariant valor(const QString& sql, const QVariantList& p = {}) {
    db::Recordset r;
    r.Open(sql, cn, db::Mode::Static, p);
    return r.Eof() ? QVariant() : r.value(0);
  }
  db::Recordset rs;
  std::unique_ptr<ListGrid> g;
  QStringList recusas;
  bool aceitaNova = true;
  int proximo = 6;
};

TEST_P(ListGridEdicaoTest, TheNewRowLineAddsARowThroughTheHookWrittenWhenTheRowIsLeft) {
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->model()->rowCount(), 4);  // the new-row line below the rows
  celula(3, 2);
  digita("JOSE");
  EXPECT_TRUE(g->LinhaPendente());
  EXPECT_EQ(valor("select count(*) from contato").toInt(), 3) << "not yet written";
  QTest::keyClick(g.get(), Qt::Key_Up);
  EXPECT_FALSE(g->LinhaPendente());
  EXPECT_EQ(valor("select nome from contato where cod = 6").toString(), "JOSE");
  EXPECT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->model()->rowCount(), 5);
  EXPECT_TRUE(recusas.isEmpty());

  // A refusing hook: no row, no editor.
  aceitaNova = false;
  celula(4, 2);
  QTest::keyClick(g.get(), 'X');
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(g->RowCount(), 4);
  EXPECT_EQ(valor("select count(*) from contato").toInt(), 4);
}

TEST_P(ListGridEdicaoTest, CellsTakeTheirLengthTheListCodeAndTheDateAndTheRowIsWrittenOnLeaving) {
  celula(0, 2);
  digita("NOMEMUITOLONGO");
  celula(0, 3);
  QTest::keyClick(g.get(), Qt::Key_F2);
  auto* lista = qobject_cast<QComboBox*>(editor());
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->currentText(), "Femenino");
  lista->setCurrentIndex(lista->findText("Masculino"));
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(g->model()->index(0, 3).data().toString(), "Masculino");
  celula(0, 4);
  digita("01022010");
  celula(1, 2);  // leaves the row
  EXPECT_EQ(valor("select nome from contato where cod = 1").toString(), "NOMEMUIT");
  EXPECT_EQ(valor("select sexo from contato where cod = 1").toString(), "M");
  EXPECT_EQ(valor("select nascido from contato where cod = 1").toDateTime().date(), QDate(2010, 2, 1));
  EXPECT_EQ(g->model()->index(0, 4).data().toString(), "01/02/2010");

  // The focus leaving the grid leaves the row too.
  QWidget janela;
  auto* fora = new QLineEdit(&janela);
  g->setParent(&janela);
  janela.show();
  janela.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
  g->setFocus();
  celula(1, 2);
  digita("OUTRO");
  fora->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(valor("select nome from contato where cod = 2").toString(), "OUTRO");
  g->setParent(nullptr);
}

TEST_P(ListGridEdicaoTest, TheHookRefusesAValueAndEscapeDropsTheRowBeingChanged) {
  g->setAntesDeAtualizar([](int coluna, QVariant& v) { return coluna != 2 || v.toString() != "NAO"; });
  celula(0, 2);
  digita("NAO");
  EXPECT_EQ(g->model()->index(0, 2).data().toString(), "N1");
  EXPECT_FALSE(g->LinhaPendente());
  digita("MUDA");
  QTest::keyClick(g.get(), Qt::Key_Escape);
  EXPECT_EQ(g->model()->index(0, 2).data().toString(), "N1");
  celula(1, 2);
  EXPECT_EQ(valor("select nome from contato where cod = 1").toString(), "N1");
}

TEST_P(ListGridEdicaoTest, DeleteRemovesTheCurrentRowOnlyWhenAllowed) {
  celula(1, 2);
  QTest::keyClick(g.get(), Qt::Key_Delete);
  EXPECT_EQ(valor("select count(*) from contato where cod = 2").toInt(), 0);
  EXPECT_EQ(g->RowCount(), 2);
  EXPECT_EQ(rs.value("cod").toInt(), 5) << "the next row becomes current";
  g->setAntesDeExcluir([] { return false; });
  QTest::keyClick(g.get(), Qt::Key_Delete);
  EXPECT_EQ(valor("select count(*) from contato").toInt(), 2);
  g->setAntesDeExcluir({});
  g->setPermiteExcluir(false);
  QTest::keyClick(g.get(), Qt::Key_Delete);
  EXPECT_EQ(valor("select count(*) from contato").toInt(), 2);
}

TEST_P(ListGridEdicaoTest, ARowTheDatabaseRefusesIsReportedAndTheGridShowsWhatIsStored) {
  proximo = 5;  // a key already stored
  celula(3, 2);
  digita("DUPLO");
  celula(0, 2);
  ASSERT_EQ(recusas.size(), 1);
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->model()->index(2, 2).data().toString(), "N5");
  EXPECT_EQ(valor("select count(*) from contato").toInt(), 3);

  // A row deleted by another station meanwhile: the change is refused, the grid reads again.
  cn.Execute("delete from contato where cod = 2");
  celula(1, 2);
  digita("SUMIU");
  celula(0, 2);
  ASSERT_EQ(recusas.size(), 2);
  EXPECT_EQ(g->RowCount(), 2);
  EXPECT_EQ(valor("select count(*) from contato").toInt(), 2);
  EXPECT_EQ(g->model()->rowCount(), 3);  // the new-row line is back
}

// A click on a cell's check box, as the delegate sees it.
void clicaCaixaListGrid(ListGrid& g, int linha, int coluna) {
  const QModelIndex i = g.model()->index(linha, coluna);
  QStyleOptionViewItem o;
  o.initFrom(g.viewport());
  o.rect = g.visualRect(i);
  o.features |= QStyleOptionViewItem::HasCheckIndicator;
  o.state |= QStyle::State_Enabled;
  const QRect caixa = g.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, &g);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, caixa.center());
  QApplication::processEvents();
}

TEST_P(ListGridEdicaoTest, CheckBoxesTurnOverThroughTheBeforeEditHookWhichMaySetOtherCells) {
  cn.Execute("update contato set ativo = -1 where cod = 5");
  widgets::LayoutGrade l = LayoutGrade::analisa("doc|doc|0|1\ncod|cod|0|1\nnome|Nome|100|\nativo|Ativo|60|");
  l.colunas[3].caixa = true;
  g->setLayoutGrade(l);
  abre();
  QList<QPair<int, int>> pedidos;
  g->setAntesDeEditar([&](int linha, int coluna) {
    pedidos << qMakePair(linha, coluna);
    if (linha == 2) return false;  // the second row is never edited
    if (coluna == 3) g->DefineCelula(linha, 2, g->Celula(linha, 3).toInt() == 0 ? "LIGADO" : QVariant());
    return true;
  });
  QSignalSpy editadas(g.get(), &ListGrid::celulaEditada);
  EXPECT_EQ(g->model()->index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(g->model()->index(2, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(g->model()->index(2, 3).data().toString(), "") << "a box shows no text";

  clicaCaixaListGrid(*g, 0, 3);
  ASSERT_EQ(editadas.size(), 1);
  EXPECT_EQ(editadas[0][0].toInt(), 1);
  EXPECT_EQ(editadas[0][1].toInt(), 3);
  EXPECT_EQ(g->model()->index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(g->model()->index(0, 2).data().toString(), "LIGADO");
  EXPECT_TRUE(g->LinhaPendente());
  ASSERT_TRUE(g->GravaLinha());
  EXPECT_EQ(valor("select ativo from contato where cod = 1").toInt(), -1);
  EXPECT_EQ(valor("select nome from contato where cod = 1").toString(), "LIGADO");

  // Turned back: 0 stored, the hook's cell emptied.
  clicaCaixaListGrid(*g, 0, 3);
  ASSERT_TRUE(g->GravaLinha());
  EXPECT_EQ(valor("select ativo from contato where cod = 1").toInt(), 0);
  EXPECT_TRUE(valor("select nome from contato where cod = 1").isNull());

  // A refused row: neither its box turns over nor its text cell opens an editor.
  clicaCaixaListGrid(*g, 1, 3);
  EXPECT_EQ(g->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  celula(1, 2);
  QTest::keyClick(g.get(), Qt::Key_F2);
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(editadas.size(), 2);
  EXPECT_TRUE(pedidos.contains(qMakePair(2, 2)));
  EXPECT_TRUE(pedidos.contains(qMakePair(2, 3)));

  // An accepted text cell opens its editor; a read-only grid turns no box.
  celula(0, 2);
  QTest::keyClick(g.get(), Qt::Key_F2);
  EXPECT_NE(editor(), nullptr);
  QTest::keyClick(editor(), Qt::Key_Escape);
  g->setPermiteAlterar(false);
  clicaCaixaListGrid(*g, 2, 3);
  EXPECT_EQ(valor("select ativo from contato where cod = 5").toInt(), -1);
}

VESK_DB_SUITE(ListGridEdicaoTest);

}  // namespace
