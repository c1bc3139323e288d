// A database made before receivable documents were text keeps its receivables when the schema
// file that rebuilds them runs.

#include "db/lib/Schema.h"
#include "platform/db/Recordset.h"
#include "tests/support/main/Backends.h"

#include <QFileInfo>

namespace {

class ReceberDocumento : public testkit::EmptyDbTest {
 protected:
  void aplica(const QString& arquivo) { Schema::Executa(cn, arquivo); }
};

TEST_P(ReceberDocumento, TheRebuildKeepsEveryRowAndTakesTextDocuments) {
  const QStringList arquivos = Schema::Arquivos(cn);
  int i = 0;
  for (; i < arquivos.size() && !QFileInfo(arquivos[i]).fileName().startsWith("0061"); ++i) aplica(arquivos[i]);
  ASSERT_LT(i, arquivos.size());
  cn.Execute("insert into receber (emp_codigo, rec_docto, cf_docto, rec_condpag, rec_vendedor) values (1, 123, 'A', 2, 7)");
  cn.Execute("insert into receber (emp_codigo, rec_docto, cf_docto) values (2, 123, 'B')");
  aplica(arquivos[i]);
  db::Recordset rs;
  rs.Open("select emp_codigo, rec_docto, cf_docto, rec_condpag, rec_vendedor from receber order by emp_codigo", cn,
          db::Mode::Static);
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.value("rec_docto").toString(), "123");
  EXPECT_EQ(rs.value("rec_condpag").toInt(), 2);
  EXPECT_EQ(rs.value("rec_vendedor").toInt(), 7);
  cn.Execute("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, '000123/A', 'A')");
  cn.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_saldo, rd_status) values (1, '000123/A', 1, 10, 'N')");
  rs.Open("select count(*) from receber r, receber_detalhe d where r.emp_codigo = d.emp_codigo and r.rec_docto = d.rec_docto",
          cn, db::Mode::Static);
  EXPECT_EQ(rs.value(0).toInt(), 1);
  // The rest of the files still apply over the rebuilt table.
  for (++i; i < arquivos.size(); ++i) aplica(arquivos[i]);
}

VESK_DB_SUITE(ReceberDocumento);

}  // namespace
