// A sub-report bound to its own query on the shared connection, run again for each row of
// its parent, inside the parent's section.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "tests/support/main/PdfText.h"
#include "tests/support/main/Backends.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Items of one order: bound to the query its parent gives it.
class Itens : public Report {
 public:
  Itens() {
    Detail().addLabel("lblTraco", 300, 0, 300, 240, "-");
    Detail().addTextBox("fldItem", 700, 0, 2000, 240, "item");
    Detail().addTextBox("fldQtde", 2800, 0, 800, 240, "QTDE").setAlignment(Align::Right);
    Detail().setHeight(240);
    ReportFooter().addLabel("lblItens", 300, 0, 1200, 240, "itens:");
    ReportFooter().addTextBox("fldConta", 1500, 0, 600, 240, "item").setSummary(SummaryType::Report, SummaryFunc::Count);
    TextBox& soma = ReportFooter().addTextBox("fldSoma", 2800, 0, 800, 240, "qtde");
    soma.setSummary(SummaryType::Report);
    soma.setAlignment(Align::Right);
    ReportFooter().setHeight(240);
  }
  void ActiveReport_ReportStart() override { ++starts; }
  int starts = 0;
};

// Orders, read from a recordset the caller opened; each row retargets the items.
class Pedidos : public Report {
 public:
  Pedidos(db::Recordset& rs, db::Connection& cn) : rs_(rs), cn_(cn) {
    auto owned = std::make_unique<Itens>();
    itens = owned.get();
    Detail().addLabel("lblP", 0, 0, 300, 240, "P");
    Detail().addTextBox("fldNumero", 400, 0, 600, 240, "fldNumero");
    Detail().addTextBox("fldNome", 1100, 0, 2000, 240, "fldNome");
    Detail().addSubReport("srItens", 0, 300, 9000, 400).setReport(std::move(owned));
    Detail().addLabel("lblFim", 0, 800, 2000, 240, "fim do pedido");
    Detail().setHeight(1100);
  }
  void ActiveReport_DataInitialize() override {
    fields().add("fldNumero");
    fields().add("fldNome");
  }
  void ActiveReport_FetchData(bool& eof) override {
    if (rs_.Eof()) {
      eof = true;
      return;
    }
    field("fldNumero") = rs_.value("id");
    field("fldNome") = rs_.value("nome");
    itens->setSql("select item, qtde from filho where pai_id = ? order by item", {rs_.value("id")}, &cn_);
    rs_.MoveNext();
    eof = false;
  }
  Itens* itens;

 private:
  db::Recordset& rs_;
  db::Connection& cn_;
};

class SubReportTest : public testkit::EmptyDbTest {};

}  // namespace

TEST_P(SubReportTest, RunsAgainForEachParentRowInsideItsSection) {
  cn.Execute("create table pai (id integer primary key, nome varchar(20))");
  cn.Execute("create table filho (id integer primary key, pai_id integer, item varchar(20), qtde integer)");
  cn.Execute("insert into pai (id, nome) values (1, 'Um'), (2, 'Dois'), (3, 'Tres')");
  cn.Execute("insert into filho (id, pai_id, item, qtde) values (1, 1, 'parafuso', 2), (2, 1, 'porca', 3), "
             "(3, 3, 'arruela', 5)");
  db::Recordset rs;
  rs.Open("select id, nome from pai order by id", cn, db::Mode::Static);
  Pedidos r(rs, cn);
  r.run();
  EXPECT_EQ(r.itens->starts, 3);
  QTemporaryDir dir;
  const QStringList lines = reporttest::allLines(reporttest::pdfPages(r.document(), dir));
  const QStringList expected = {
      "P 1 Um", "- parafuso 2", "- porca 3", "itens: 2 5", "fim do pedido",
      "P 2 Dois", "itens: 0 0", "fim do pedido",  // no rows: the child shrinks to its footer
      "P 3 Tres", "- arruela 5", "itens: 1 5", "fim do pedido",
  };
  EXPECT_EQ(lines, expected);
}

VESK_DB_SUITE(SubReportTest);
