// Report preview: the refusal of an empty source, the modal viewer and the source put back
// on the caller's row.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Relatorio.h"
#include "common/relatorio/tests/Janelas.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/EscutaProgresso.h"

#include <QTimer>
#include <QWidget>

using namespace FuncoesDiv;
using relatoriotest::Janelas;

namespace {

const QString kSemRegistros =
    QStringLiteral("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.");
const QString kAbrindo = QStringLiteral("Abrindo relatório...        ");

// Lists the companies of a recordset, reading it as the family's designs do.
class ListaEmpresas : public report::Report {
 public:
  explicit ListaEmpresas(db::Recordset& rs) : rs_(rs) {
    setCaption("Empresas");
    setDocumentName("acrEmpresas.rdf");
    Detail().addTextBox("fldCodigo", 0, 0, 1000, 240, "fldCodigo");
    Detail().addTextBox("fldNome", 1100, 0, 4000, 240, "fldNome");
    Detail().setHeight(240);
  }
  void ActiveReport_DataInitialize() override {
    fields().add("fldCodigo");
    fields().add("fldNome");
  }
  void ActiveReport_ReportStart() override {
    ++inicios;
    statusNaExecucao = ui::screen().panelText(5);
  }
  void ActiveReport_FetchData(bool& eof) override {
    if (falha) throw vb::Error(13, "Tipos incompatíveis");
    if (rs_.Eof()) {
      eof = true;
      return;
    }
    field("fldCodigo") = rs_.value("emp_codigo");
    field("fldNome") = rs_.value("emp_razao");
    rs_.MoveNext();
    eof = false;
  }
  int inicios = 0;
  bool falha = false;
  QString statusNaExecucao;

 private:
  db::Recordset& rs_;
};

class PreviewTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped()) return;
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (1, 'Farmácia Um'), (2, 'Drogaria Dois'), "
                     "(3, 'Três Irmãos'), (4, 'Quatro')");
  }
  void abre(db::Recordset& rs, const QString& onde = "emp_codigo > 0") {
    rs.Open("select * from empresa where " + onde + " order by emp_codigo", cnnBanco, db::Mode::Static);
  }
  void esperaSemRegistros() {
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, kSemRegistros);
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_EQ(msgs().shown[0].title, "Impressão");
  }
};

}  // namespace

TEST_P(PreviewTest, AnEmptyRecordsetIsRefusedWithNoViewer) {
  db::Recordset rs;
  abre(rs, "emp_codigo > 100");
  ListaEmpresas r(rs);
  Janelas janelas;
  ui::screen().setMousePointer(ui::vbHourglass);
  ui::screen().setPanelText(5, "antes");
  msgs().answer(ui::OK);
  AbreRelatorio(rs, r);
  esperaSemRegistros();
  EXPECT_EQ(janelas.mostradas, 0);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  EXPECT_EQ(ui::screen().panelText(5), "antes");
}

TEST_P(PreviewTest, ShowsEveryRowFromTheFirstAndPutsTheRecordsetBackOnItsRow) {
  db::Recordset rs;
  abre(rs);
  rs.setAbsolutePosition(3);
  ListaEmpresas r(rs);
  Janelas janelas;
  ui::screen().setMousePointer(ui::vbHourglass);
  AbreRelatorio(rs, r);
  ASSERT_EQ(janelas.mostradas, 1);
  EXPECT_EQ(janelas.titulos[0], "Empresas");
  ASSERT_TRUE(janelas.paginas);
  EXPECT_EQ(janelas.paginas->pageText(0), "1 Farmácia Um\n2 Drogaria Dois\n3 Três Irmãos\n4 Quatro");
  EXPECT_EQ(r.statusNaExecucao, kAbrindo);
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  EXPECT_TRUE(ui::screen().panelText(5).startsWith("Empresa/Estab.: "));
  // Shown again, the same design starts from its first page.
  AbreRelatorio(rs, r);
  EXPECT_EQ(r.inicios, 2);
  EXPECT_EQ(janelas.paginas->pageText(0), "1 Farmácia Um\n2 Drogaria Dois\n3 Três Irmãos\n4 Quatro");
}

// Once the viewer closes the design keeps no pages (the viewer's own stay whole while it has
// them), and the texts the engine measured for them are let go: the next preview measures them
// anew and lays out the same pages, to the same widths.
TEST_P(PreviewTest, TheDesignLetsItsPagesGoWhenTheViewerClosesAndTheNextRunIsTheSame) {
  cnnBanco.Execute("with recursive n (i) as (select 5 union all select i + 1 from n where i < 300) "
                   "insert into empresa (emp_codigo, emp_razao) select i, 'Drogaria São João ' || i from n");
  db::Recordset rs;
  abre(rs);
  ListaEmpresas r(rs);
  Janelas janelas;
  AbreRelatorio(rs, r);
  ASSERT_EQ(janelas.mostradas, 1);
  const std::shared_ptr<const report::Document> primeira = janelas.paginas;
  ASSERT_TRUE(primeira);
  ASSERT_GT(primeira->pageCount(), 2);
  EXPECT_EQ(r.pageCount(), 0);
  EXPECT_EQ(r.document().pageCount(), 0);
  EXPECT_TRUE(primeira->pageText(0).startsWith("1 Farmácia Um\n2 Drogaria Dois"));

  AbreRelatorio(rs, r);
  ASSERT_EQ(janelas.mostradas, 2);
  const std::shared_ptr<const report::Document> segunda = janelas.paginas;
  ASSERT_NE(segunda, primeira);
  ASSERT_EQ(segunda->pageCount(), primeira->pageCount());
  for (int p = 0; p < primeira->pageCount(); ++p) {
    EXPECT_EQ(segunda->pageText(p), primeira->pageText(p)) << "page " << p;
    const report::PageItems& a = primeira->pages[p].items;
    const report::PageItems& b = segunda->pages[p].items;
    ASSERT_EQ(a.size(), b.size()) << "page " << p;
    for (qsizetype i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a.at(i).textWidth, b.at(i).textWidth) << "page " << p << " item " << i << " " << a.at(i).text.toStdString();
      EXPECT_EQ(a.at(i).rect, b.at(i).rect) << "page " << p << " item " << i;
    }
  }
  EXPECT_EQ(r.pageCount(), 0);
}

// A report of many rows drives the status bar's progress while it is composed, beside
// "Abrindo relatório...", and lets the windows repaint; the bar goes before the viewer shows.
TEST_P(PreviewTest, AReportOfManyRowsShowsItsAdvanceWhileComposed) {
  cnnBanco.Execute("with recursive n (i) as (select 5 union all select i + 1 from n where i < 700) "
                   "insert into empresa (emp_codigo, emp_razao) select i, 'Loja ' || i from n");
  db::Recordset rs;
  abre(rs);
  ListaEmpresas r(rs);
  Janelas janelas;
  EscutaProgresso escuta;
  AbreRelatorio(rs, r);
  ASSERT_EQ(janelas.mostradas, 1);
  EXPECT_GT(janelas.paginas->pageCount(), 10);
  EXPECT_TRUE(escuta.avancou()) << escuta.barras.join(", ").toStdString();
  EXPECT_GE(escuta.barras.size(), 5);
  EXPECT_TRUE(escuta.eventoRodou);
  EXPECT_EQ(escuta.statusNoEvento, kAbrindo);
  EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
}

TEST_P(PreviewTest, ARecordsetPastItsLastRowGoesBackThere) {
  db::Recordset rs;
  abre(rs);
  while (!rs.Eof()) rs.MoveNext();
  ListaEmpresas r(rs);
  Janelas janelas;
  AbreRelatorio(rs, r);
  EXPECT_EQ(janelas.mostradas, 1);
  EXPECT_EQ(janelas.paginas->pageText(0).count('\n'), 3);
  EXPECT_TRUE(rs.Eof());
}

TEST_P(PreviewTest, ADesignThatFailsReachesTheCallerWithTheRecordsetBackOnItsRow) {
  db::Recordset rs;
  abre(rs);
  rs.setAbsolutePosition(2);
  ListaEmpresas r(rs);
  r.falha = true;
  Janelas janelas;
  EXPECT_THROW(AbreRelatorio(rs, r), vb::Error);
  EXPECT_EQ(janelas.mostradas, 0);
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  EXPECT_EQ(ui::screen().panelText(5), kAbrindo);  // the caller's handler shows its own text
}

TEST_P(PreviewTest, TwoRecordsetsAreRefusedOnlyWhenBothAreEmpty) {
  db::Recordset vazio, cheio;
  abre(vazio, "emp_codigo > 100");
  abre(cheio);
  cheio.setAbsolutePosition(4);
  ListaEmpresas r(cheio);
  Janelas janelas;
  ui::screen().setMousePointer(ui::vbHourglass);
  AbreRelatorio2(vazio, cheio, r);
  ASSERT_EQ(janelas.mostradas, 1);
  EXPECT_TRUE(janelas.paginas->pageText(0).startsWith("1 Farmácia Um"));
  EXPECT_EQ(cheio.AbsolutePosition(), 4);
  EXPECT_TRUE(vazio.Eof());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbHourglass);  // left as the caller set it

  db::Recordset outro;
  abre(outro, "emp_codigo > 100");
  msgs().answer(ui::OK);
  AbreRelatorio2(vazio, outro, r);
  esperaSemRegistros();
  EXPECT_EQ(janelas.mostradas, 1);
}

TEST_P(PreviewTest, AListEmptiedToRowsOneToZeroIsRefused) {
  xarray::XArray lista(1, 0, 0, 4);
  report::Report r;
  Janelas janelas;
  msgs().answer(ui::OK);
  AbreRelatorioLista(lista, r);
  esperaSemRegistros();
  EXPECT_EQ(janelas.mostradas, 0);
  lista.AppendRow();
  AbreRelatorioLista(lista, r);
  EXPECT_EQ(janelas.mostradas, 1);
}

// A design whose rows are laid out until it is told to stop (a million at most).
class LinhasAtePedir : public report::Report {
 public:
  LinhasAtePedir() {
    setCaption("Linhas");
    setDocumentName("acrLinhas.rdf");
    Detail().addTextBox("fldLinha", 0, 0, 5000, 240, "fldLinha");
    Detail().setHeight(240);
  }
  void ActiveReport_DataInitialize() override { fields().add("fldLinha"); }
  void ActiveReport_FetchData(bool& eof) override {
    eof = para || linhas >= 1000000;
    if (eof) return;
    ++linhas;
    field("fldLinha") = QStringLiteral("Linha %1 da Farmácia Um").arg(linhas);
  }
  int linhas = 0;
  bool para = false;
};

// Under a window's long work, the windows take their turns while the report is laid out
// (between its records), beside "Abrindo relatório...": a timer of the windows' thread ticks
// there; the report stops after its fifth tick and the viewer shows every row laid out.
TEST_P(PreviewTest, UnderALongWorkTheWindowsTakeTheirTurnsWhileTheReportIsLaidOut) {
  db::Recordset rs;
  abre(rs);
  LinhasAtePedir r;
  Janelas janelas;
  QWidget janela;
  janela.show();
  QTimer relogio;
  TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  int naMontagem = 0;
  QString status;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    if (r.linhas == 0 || r.para) return;
    status = ui::screen().panelText(5);
    if (++naMontagem == 5) r.para = true;
  });
  {
    TrabalhoLongo trabalho(&janela);
    relogio.start();
    AbreRelatorio(rs, r);
    relogio.stop();
  }
  EXPECT_EQ(naMontagem, 5) << "the windows' thread stood still while the report was laid out";
  EXPECT_EQ(status, kAbrindo);
  ASSERT_EQ(janelas.mostradas, 1);
  ASSERT_TRUE(janelas.paginas);
  const int paginas = janelas.paginas->pageCount();
  ASSERT_GT(paginas, 0);
  EXPECT_TRUE(janelas.paginas->pageText(paginas - 1).endsWith(QStringLiteral("Linha %1 da Farmácia Um").arg(r.linhas)));
}

VESK_DB_SUITE(PreviewTest);
