// The list grid routines and the query window over a caller's recordset.

#include "common/janelas/FuncoesGrade.h"
#include "common/janelas/frmConsulta.h"

#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/kit/Session.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A data window as the query window sees it: a name, a recordset and Display.
class JanelaDados : public QWidget {
  Q_OBJECT
 public:
  explicit JanelaDados(db::Recordset& r, const QString& nome = "frmccrClientes") : rs(r) { setObjectName(nome); }
  Q_INVOKABLE void Display() { mostrados << rs.value("cod").toInt(); }
  db::Recordset& rs;
  QList<int> mostrados;
};

class ConsultaTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cnnBanco.Execute("create table tst_consulta (cod integer not null primary key, nome varchar(40), id integer)");
    for (int i = 1; i <= 120; ++i)
      cnnBanco.Execute("insert into tst_consulta (cod, nome, id) values (?, ?, ?)",
                       {i, QStringLiteral("Cliente %1").arg(i, 3, 10, QChar('0')), 1000 + i});
    rs.Open("select * from tst_consulta order by cod", cnnBanco, db::Mode::Dynamic);
    strPastaLayouts = QDir(layouts.path()).absolutePath() + "/";
    QFile f(strPastaLayouts + "clifor.lyt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("cod|Código|60|0\nnome|Nome|200|0\nid|Id|0|1\n");
  }
  void TearDown() override {
    objFormAtivo = nullptr;
    testkit::SessionTest::TearDown();
  }

  // The query opened by the caller as its Consultar does.
  frmConsulta* consulta(JanelaDados& chamador, int linha) {
    rs.setAbsolutePosition(linha);
    objFormAtivo = &chamador;
    auto* c = new frmConsulta;
    c->setAttribute(Qt::WA_DeleteOnClose);
    c->show();
    c->PreencheGrid(rs, "Cliente", "clifor", chamador.objectName());
    return c;
  }

  QTemporaryDir layouts;
  db::Recordset rs;
};

TEST_P(ConsultaTest, OpensOnTheCallersRowWithTitleAndCountAndFillsTheLists) {
  JanelaDados dados(rs);
  QPointer<frmConsulta> c = consulta(dados, 37);
  EXPECT_EQ(c->grdConsulta->Row(), 37);
  EXPECT_EQ(rs.AbsolutePosition(), 37);
  EXPECT_EQ(c->grdConsulta->TextoNavegador(), "Cliente: 37 de 120");
  EXPECT_EQ(c->lblNavegador->text(), "Cliente: 37 de 120");
  ASSERT_EQ(c->cmbColunas->count(), 2);  // the hidden column is not offered
  EXPECT_EQ(c->cmbColunas->itemText(0), "CÓDIGO");
  EXPECT_EQ(c->cmbColunas->itemText(1), "NOME");
  QStringList condicoes;
  for (int i = 0; i < c->cmbCondicoes->count(); ++i) condicoes << c->cmbCondicoes->itemText(i);
  EXPECT_EQ(condicoes, QStringList({"CONTENDO", "IGUAL", "MAIOR QUE", "MENOR QUE"}));
  EXPECT_EQ(c->cmbCondicoes->currentText(), "CONTENDO");
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  delete c;
}

TEST_P(ConsultaTest, ChoosingARowPositionsTheCallerCallsDisplayAndCloses) {
  struct Case {
    const char* name;
    int linha;
    bool enter;
  } const cases[] = {
      {"double-click on row 5", 5, false}, {"Enter on the first row", 1, true},
      {"Enter on a middle row", 60, true}, {"Enter on the last row", 120, true},
  };
  for (const Case& k : cases) {
    JanelaDados dados(rs);
    QPointer<frmConsulta> c = consulta(dados, 37);
    c->grdConsulta->MoveToBookmark(k.linha);
    if (k.enter)
      QTest::keyClick(c->grdConsulta, Qt::Key_Return);
    else
      c->grdConsulta_DblClick();
    EXPECT_EQ(dados.mostrados, QList<int>{k.linha}) << k.name;
    EXPECT_EQ(rs.AbsolutePosition(), k.linha) << k.name;
    EXPECT_TRUE(!c || !c->isVisible()) << k.name;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(c.isNull()) << k.name;
    EXPECT_TRUE(rs.isOpen()) << k.name;
  }
}

TEST_P(ConsultaTest, ACallerOtherThanTheActiveWindowIsPositionedButNotDisplayed) {
  JanelaDados dados(rs), outra(rs, "frmOutra");
  rs.setAbsolutePosition(3);
  objFormAtivo = &outra;
  frmConsulta c;
  c.PreencheGrid(rs, "Cliente", "clifor", "FRMCCRCLIENTES");
  c.grdConsulta->MoveToBookmark(9);
  c.grdConsulta_DblClick();
  EXPECT_EQ(rs.AbsolutePosition(), 9);
  EXPECT_TRUE(dados.mostrados.isEmpty());
  EXPECT_TRUE(outra.mostrados.isEmpty());
}

TEST_P(ConsultaTest, SearchFindsFirstAndNextAndSaysWhenNotFound) {
  JanelaDados dados(rs);
  frmConsulta* c = consulta(dados, 1);
  c->cmbColunas->setCurrentIndex(1);  // NOME
  c->tdbValor->setText("cliente 05");
  c->cmdProcura->click();
  EXPECT_EQ(rs.value("cod").toInt(), 50);
  c->cmdProximo->click();
  EXPECT_EQ(rs.value("cod").toInt(), 51);

  c->cmbColunas->setCurrentIndex(0);
  c->cmbCondicoes->setCurrentIndex(2);  // MAIOR QUE
  c->tdbValor->setText("118");
  c->cmdProcura->click();
  EXPECT_EQ(rs.value("cod").toInt(), 119);
  c->cmdProximo->click();
  EXPECT_EQ(rs.value("cod").toInt(), 120);

  msgs().answer(1);
  c->cmdProximo->click();  // nothing after the last
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Valor não encontrado");
  EXPECT_EQ(msgs().shown[0].title, "Consulta");
  EXPECT_EQ(rs.value("cod").toInt(), 120);  // the row stays
  delete c;
}

TEST_P(ConsultaTest, MissingLayoutEmptyRecordsetAndClosedCaller) {
  JanelaDados dados(rs);
  objFormAtivo = &dados;
  {
    frmConsulta c;
    msgs().answer(1);
    c.PreencheGrid(rs, "Cliente", "nao_existe", "frmccrClientes");
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Arquivo de parâmetro da Consulta não foi encontrado.");
    EXPECT_EQ(c.grdConsulta->RowCount(), 0);
    c.Form_Activate();  // nothing filled: no message
  }
  {
    db::Recordset vazio;
    vazio.Open("select * from tst_consulta where cod < 0", cnnBanco, db::Mode::Static);
    frmConsulta c;
    c.PreencheGrid(vazio, "Cliente", "clifor", "frmccrClientes");
    EXPECT_EQ(ui::screen().panelText(5), "Não há registros a serem exibidos!");
    EXPECT_EQ(c.grdConsulta->RowCount(), 0);
    c.grdConsulta_DblClick();  // no row: Display is not called
    EXPECT_TRUE(dados.mostrados.isEmpty());
  }
  {
    auto* chamador = new JanelaDados(rs);
    rs.setAbsolutePosition(2);
    objFormAtivo = chamador;
    QPointer<frmConsulta> c = new frmConsulta;
    c->setAttribute(Qt::WA_DeleteOnClose);
    c->show();
    c->PreencheGrid(rs, "Cliente", "clifor", "frmccrClientes");
    c->Form_Activate();  // caller still there: stays open
    EXPECT_TRUE(c->isVisible());
    delete chamador;
    msgs().answer(1);
    c->Form_Activate();
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(msgs().shown[1].text, "A janela principal foi fechada, esta será fechada.");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(c.isNull());
  }
}

// A caller that owns its recordset, as the data windows do.
class JanelaComRegistros : public QWidget {
 public:
  JanelaComRegistros() {
    setObjectName("frmccrClientes");
    rs.Open("select * from tst_consulta order by cod", cnnBanco, db::Mode::Dynamic);
  }
  db::Recordset rs;
};

TEST_P(ConsultaTest, AsAnMdiChildItLetsGoOfAClosedCallersRowsAndClosesWhenActivated) {
  QMdiArea area;
  area.resize(900, 700);
  area.show();
  auto* chamador = new JanelaComRegistros;
  chamador->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* subChamador = area.addSubWindow(chamador);
  subChamador->show();
  objFormAtivo = chamador;
  chamador->rs.setAbsolutePosition(5);
  auto* c = new frmConsulta;
  c->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QMdiSubWindow> subConsulta = area.addSubWindow(c);
  subConsulta->show();
  c->PreencheGrid(chamador->rs, "Cliente", "clifor", "frmccrClientes");
  ASSERT_EQ(c->grdConsulta->Row(), 5);

  area.setActiveSubWindow(subChamador);
  subChamador->close();  // the caller and its recordset are gone
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(c->grdConsulta->RowCount(), 0);
  EXPECT_EQ(c->grdConsulta->recordset(), nullptr);

  msgs().answer(1);
  area.setActiveSubWindow(subConsulta);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "A janela principal foi fechada, esta será fechada.");
  EXPECT_EQ(msgs().shown[0].title, "Consulta");
  EXPECT_TRUE(subConsulta.isNull() || !subConsulta->isVisible());
}

TEST_P(ConsultaTest, ChoosingWhileFillingIsIgnored) {
  JanelaDados dados(rs);
  QPointer<frmConsulta> c = consulta(dados, 4);
  ui::screen().setMousePointer(ui::vbHourglass);
  c->grdConsulta_DblClick();
  ui::screen().setMousePointer(ui::vbDefault);
  EXPECT_TRUE(dados.mostrados.isEmpty());
  EXPECT_TRUE(c->isVisible());
  delete c;
}

TEST_P(ConsultaTest, GridRoutinesRebindClampAndMoveWithinTheRows) {
  widgets::ListGrid g;
  rs.setAbsolutePosition(10);
  double pos = 500;
  FuncoesDiv::AtualizaGrade(rs, g, pos);
  EXPECT_EQ(pos, 120);  // cut to the record count
  EXPECT_EQ(g.Row(), 120);
  EXPECT_EQ(rs.AbsolutePosition(), 120);

  rs.setAbsolutePosition(30);
  pos = 0;
  FuncoesDiv::AtualizaGrade(rs, g, pos);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(g.Row(), 30);  // the current row stays selected
  EXPECT_EQ(g.ColumnCount(), 3);

  FuncoesDiv::RegProximoGrade(rs, g);
  EXPECT_EQ(rs.AbsolutePosition(), 31);
  FuncoesDiv::RegAnteriorGrade(rs, g);
  FuncoesDiv::RegAnteriorGrade(rs, g);
  EXPECT_EQ(rs.AbsolutePosition(), 29);
  FuncoesDiv::RegUltimoGrade(rs, g);
  EXPECT_EQ(rs.AbsolutePosition(), 120);
  FuncoesDiv::RegPrimeiroGrade(rs, g);
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);

  // Off the rows the moves that would leave them do nothing.
  rs.MoveLast();
  rs.MoveNext();
  ASSERT_TRUE(rs.Eof());
  FuncoesDiv::RegProximoGrade(rs, g);
  FuncoesDiv::RegUltimoGrade(rs, g);
  EXPECT_TRUE(rs.Eof());
  rs.MoveFirst();
  rs.MovePrevious();
  ASSERT_TRUE(rs.Bof());
  FuncoesDiv::RegPrimeiroGrade(rs, g);
  EXPECT_TRUE(rs.Bof());
}

VESK_DB_SUITE(ConsultaTest);

}  // namespace

#include "ConsultaTest.moc"
