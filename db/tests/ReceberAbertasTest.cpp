// The open instalments kept by customer (receber_abertas) hold, after every kind of write the
// suite's programs make to the receivables, exactly the rows that the join of the titles with
// their instalments finds open: on an upgrade over stored rows, and through the triggers.

#include <QFileInfo>

#include "db/lib/Schema.h"
#include "platform/db/Recordset.h"
#include "tests/support/main/Backends.h"

namespace {

class ReceberAbertas : public testkit::EmptyDbTest {
 protected:
  void aplica(const QString& arquivo) { Schema::Executa(cn, arquivo); }
  QStringList linhas(const QString& sql) {
    db::Recordset rs;
    rs.Open(sql, cn, db::Mode::Static);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (int i = 0; i < 6; ++i) campos << rs.value(i).toString().trimmed();
      r << campos.join(QLatin1Char('|'));
    }
    return r;
  }
  // What the credit check must sum: the open instalments of the titles that name a customer.
  QStringList peloJoin() {
    return linhas(QStringLiteral(
        "select d.emp_codigo, d.rec_docto, d.rd_parcela, r.cf_docto, d.rd_vencto, d.rd_saldo from receber_detalhe d "
        "join receber r on r.emp_codigo = d.emp_codigo and r.rec_docto = d.rec_docto "
        "where d.rd_saldo > 0 and d.rd_status = 'N' and r.cf_docto is not null order by 1, 2, 3"));
  }
  QStringList mantidas() {
    return linhas(
        QStringLiteral("select emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo from receber_abertas "
                       "order by 1, 2, 3"));
  }
  void titulo(int empresa, const QString& docto, const QVariant& cliente) {
    cn.Execute("insert into receber (emp_codigo, rec_docto, cf_docto) values (?, ?, ?)", {empresa, docto, cliente});
  }
  void parcela(int empresa, const QString& docto, int n, const QDate& vencto, const QVariant& saldo,
               const char* status = "N") {
    cn.Execute(
        "insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_vencto, rd_valor, rd_saldo, rd_status) "
        "values (?, ?, ?, ?, ?, ?, ?)",
        {empresa, docto, n, QDateTime(vencto, QTime(0, 0)), saldo, saldo, QString::fromLatin1(status)});
  }
};

const QDate kDia(2026, 3, 10);

// Rows as a pharmacy's database holds them before the table exists: two companies that use
// the same document numbers, a title of no customer, a blank document, paid and closed
// instalments, instalments whose title is gone, whole amounts stored as integers.
TEST_P(ReceberAbertas, AnUpgradeFindsTheOpenInstalmentsAlreadyStored) {
  const QStringList arquivos = Schema::Arquivos(cn);
  int i = 0;
  for (; i < arquivos.size() && !QFileInfo(arquivos[i]).fileName().startsWith("0109_receber_abertas"); ++i)
    aplica(arquivos[i]);
  ASSERT_LT(i, arquivos.size());
  titulo(1, "000123/A", "111.111.111-11");
  titulo(2, "000123/A", "111.111.111-11");
  titulo(1, "000124/A", QVariant());
  titulo(1, "000125/A", "");
  parcela(1, "000123/A", 1, kDia, 0);
  parcela(1, "000123/A", 2, kDia.addDays(30), 10);
  parcela(1, "000123/A", 3, kDia.addDays(60), 12.5, "P");
  parcela(2, "000123/A", 1, kDia.addDays(-5), 7.25);
  parcela(1, "000124/A", 1, kDia, 3);
  parcela(1, "000125/A", 1, kDia, 4);
  parcela(1, "000999/A", 1, kDia, 5);
  for (; i < arquivos.size(); ++i) aplica(arquivos[i]);
  const QStringList esperadas = peloJoin();
  EXPECT_EQ(esperadas.size(), 3);
  EXPECT_EQ(mantidas(), esperadas);
}

// Every write the programs make, in the orders they make it; after each, the kept rows are
// the join's.
TEST_P(ReceberAbertas, TheTriggersKeepThemThroughEveryWrite) {
  Schema::Aplica(cn);
  const struct {
    const char* passo;
    std::function<void()> faz;
  } passos[] = {
      {"a sale's title, then its instalments",
       [&] {
         titulo(1, "000200/A", "111.111.111-11");
         parcela(1, "000200/A", 1, kDia, 10);
         parcela(1, "000200/A", 2, kDia.addDays(30), 10.5);
         parcela(1, "000200/A", 3, kDia.addDays(60), 0);
       }},
      {"instalments written before their title",
       [&] {
         parcela(1, "000201/A", 1, kDia, 20);
         parcela(1, "000201/A", 2, kDia.addDays(30), 20);
         titulo(1, "000201/A", "222.222.222-22");
       }},
      {"the same document in the second company",
       [&] {
         titulo(2, "000200/A", "111.111.111-11");
         parcela(2, "000200/A", 1, kDia, 99);
       }},
      {"a title of no customer",
       [&] {
         titulo(1, "000202/A", QVariant());
         parcela(1, "000202/A", 1, kDia, 5);
       }},
      {"a part paid",
       [&] {
         cn.Execute(
             "update receber_detalhe set rd_saldo = 4 where emp_codigo = 1 and rec_docto = '000200/A' and rd_parcela = "
             "1");
       }},
      {"paid off",
       [&] {
         cn.Execute(
             "update receber_detalhe set rd_saldo = 0, dat_alteracao = ? where emp_codigo = 1 and rec_docto = "
             "'000200/A' "
             "and rd_parcela = 1",
             {QDateTime(kDia, QTime(0, 0))});
       }},
      {"closed with a balance",
       [&] {
         cn.Execute("update receber_detalhe set rd_status = 'P' where rec_docto = '000201/A' and rd_parcela = 1");
       }},
      {"reopened",
       [&] {
         cn.Execute(
             "update receber_detalhe set rd_status = 'N', rd_saldo = 10 where emp_codigo = 1 and rec_docto = "
             "'000200/A' "
             "and rd_parcela = 1");
       }},
      {"a due date moved",
       [&] {
         cn.Execute(
             "update receber_detalhe set rd_vencto = ? where emp_codigo = 1 and rec_docto = '000200/A' and rd_parcela "
             "= 2",
             {QDateTime(kDia.addDays(45), QTime(0, 0))});
       }},
      {"an instalment renumbered",
       [&] {
         cn.Execute("update receber_detalhe set rd_parcela = 9 where rec_docto = '000201/A' and rd_parcela = 2");
       }},
      {"a title passed to another customer",
       [&] {
         cn.Execute("update receber set cf_docto = '333.333.333-33' where emp_codigo = 1 and rec_docto = '000200/A'");
       }},
      {"a customer given to a title of none",
       [&] { cn.Execute("update receber set cf_docto = '444.444.444-44' where rec_docto = '000202/A'"); }},
      {"a customer taken from a title",
       [&] { cn.Execute("update receber set cf_docto = null where rec_docto = '000201/A'"); }},
      {"an instalment deleted",
       [&] {
         cn.Execute("delete from receber_detalhe where emp_codigo = 1 and rec_docto = '000200/A' and rd_parcela = 1");
       }},
      {"a title deleted before its instalments",
       [&] { cn.Execute("delete from receber where emp_codigo = 2 and rec_docto = '000200/A'"); }},
      {"its instalments put back under a new title", [&] { titulo(2, "000200/A", "111.111.111-11"); }},
      {"a cancelled sale's instalments, then its title",
       [&] {
         cn.Execute("delete from receber_detalhe where emp_codigo = 1 and rec_docto = '000200/A'");
         cn.Execute("delete from receber where emp_codigo = 1 and rec_docto = '000200/A'");
       }},
  };
  for (const auto& p : passos) {
    p.faz();
    EXPECT_EQ(mantidas(), peloJoin()) << p.passo;
  }
  EXPECT_EQ(mantidas().size(), 2);  // the second company's and the one given a customer
}

// A posting that fails leaves the kept rows as they were, with the instalments.
TEST_P(ReceberAbertas, ARolledBackPostingLeavesThemAsTheyWere) {
  Schema::Aplica(cn);
  titulo(1, "000300/A", "111.111.111-11");
  parcela(1, "000300/A", 1, kDia, 10);
  const QStringList antes = mantidas();
  cn.BeginTrans();
  parcela(1, "000300/A", 2, kDia.addDays(30), 10);
  cn.Execute("update receber_detalhe set rd_saldo = 0 where rec_docto = '000300/A' and rd_parcela = 1");
  cn.RollbackTrans();
  EXPECT_EQ(mantidas(), antes);
  EXPECT_EQ(mantidas(), peloJoin());
}

VESK_DB_SUITE(ReceberAbertas);

}  // namespace
