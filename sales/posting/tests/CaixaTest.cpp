// The money received at the desk: financial movement, drawer movement with its split by
// chart account and by species, the closed day's balances and the cheques; each case states
// every table as the step must leave it.

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/regras/Regras_Caixa.h"
#include "db/lib/Schema.h"
#include "sales/posting/tests/FinanceiroFixture.h"

namespace {

using namespace finteste;
using vendas::kParcelaCaixa;
using vendas::kParcelaCartao;
using vendas::kParcelaCredito;

vb::Currency cxtDinheiro(const char* s) { return vb::Currency::parse(QString::fromLatin1(s)); }

vendas::Especie cxtEspecie(int codigo, const char* valor) { return {codigo, QString(), cxtDinheiro(valor)}; }

class GravaCaixaTest : public FinanceiroTest {
 protected:
  void limpa() {
    for (const char* t :
         {"pedidos_parcelas", "receber", "receber_detalhe", "receber_movto", "receber_ccusto", "mov_finan", "mov_caixa",
          "mov_caixa_cc", "mov_caixa_esp", "cheques", "pedidos_itens", "caixas_status", "caixas_status_esp"})
      sql(QStringLiteral("delete from ") + t);
  }

 public:
  // The user's drawer of the sale day, open: a sale that receives money finds it.
  void gaveta(const QDate& dia = kDia, const char* status = "A") {
    sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, 'supervisor', ?, ?, "
        "0)",
        {dia, QString::fromLatin1(status)});
  }

 protected:
  QStringList finan() {
    return linhas(
        "select emp_codigo, movto_data, login_id, movto_seq, movto_tipo, dat_alteracao from mov_finan "
        "order by movto_seq");
  }
  QStringList caixa() {
    return linhas(
        "select cx_data, login_id, odc_num, odc_classe, cx_valor, ban_cc, ban_seq, movto_seq, dat_alteracao "
        "from mov_caixa order by cx_data");
  }
  QStringList especies() {
    return linhas("select cx_data, login_id, esp_codigo, esp_valor from mov_caixa_esp order by id");
  }
  QStringList divisao() {
    return linhas(
        "select cx_data, login_id, cx_seq, pc_codigo, cc_num, cxcc_valor, historico from mov_caixa_cc "
        "order by cx_seq");
  }
  QStringList cheques() {
    return linhas(
        "select rec_docto, rd_parcela, chq_ban, chq_agencia, chq_cc, chq_num, chq_para, chq_valor, chq_status, "
        "chq_titular, chq_docto, chq_data, chq_baixa, login_id, movto_seq, cf_docto, chq_compens, col_codigo "
        "from cheques order by id");
  }
};

const QString kCarimbo = QStringLiteral("2026-01-15 10:00:00");
const QString kFinan1 = QStringLiteral("1|2026-01-15|supervisor|1|3|2026-01-15");

struct CasoCaixa {
  const char* nome;
  std::function<void(GravaCaixaTest&, vendas::VendaDocumento&)> monta;
  QStringList finan, caixa, especies, divisao, cheques;
};

TEST_P(GravaCaixaTest, EachSaleLeavesItsCashMovementSpeciesSplitAndCheques) {
  const auto aVista = [](GravaCaixaTest& t, vendas::VendaDocumento& d) {
    t.linha(d, 1, "A", "60");
    t.linha(d, 2, "B", "40");
    d.total = 100;
    d.pagamento.parcelas = {parcela(1, "100", kParcelaCaixa)};
    d.pagamento.valorRecebido = 100;
  };
  const QStringList caixa100{kCarimbo + "|supervisor|4|+|100|-|-|1|2026-01-15"};
  const QStringList divisao6040{kCarimbo + "|supervisor|1|10|5|60|BAIXA - 000123/CF - ZE",
                                kCarimbo + "|supervisor|2|20|5|40|BAIXA - 000123/CF - ZE"};
  const CasoCaixa casos[] = {
      {"nothing received: no movement and no cheques, even with cheques typed",
       [](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         t.linha(d, 1, "A", "100");
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCredito, 30)};
         vendas::Cheque c;
         c.chq_valor = 100;
         d.pagamento.cheques = {c};
       },
       {},
       {},
       {},
       {},
       {}},
      {"species 1 above the amount received gives the change back in its own row",
       [aVista](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         aVista(t, d);
         d.pagamento.especies = {cxtEspecie(1, "150")};
       },
       {kFinan1},
       caixa100,
       {kCarimbo + "|supervisor|1|100"},
       divisao6040,
       {}},
      {"no species 1: a change row of species 1",
       [aVista](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         aVista(t, d);
         d.pagamento.especies = {cxtEspecie(3, "120")};
       },
       {kFinan1},
       caixa100,
       {kCarimbo + "|supervisor|3|120", kCarimbo + "|supervisor|1|-20"},
       divisao6040,
       {}},
      {"species 1 after another species takes the change; the others are written unchanged",
       [aVista](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         aVista(t, d);
         d.pagamento.especies = {cxtEspecie(3, "80.005"), cxtEspecie(1, "30")};
       },
       {kFinan1},
       caixa100,
       {kCarimbo + "|supervisor|3|80.005", kCarimbo + "|supervisor|1|19.99"},
       divisao6040,
       {}},
      {"the anonymous consumer's cheques, without date, instalment, holder or holder's document",
       [aVista](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         aVista(t, d);
         d.cf_docto.clear();
         d.pagamento.especies = {cxtEspecie(2, "100")};
         vendas::Cheque c;
         c.chq_ban = 341;
         c.chq_agencia = QStringLiteral("0123");
         c.chq_cc = QStringLiteral("45678-9");
         c.chq_num = 100200;
         c.chq_valor = cxtDinheiro("100.004");
         c.chq_titular = QStringLiteral("  ");
         d.pagamento.cheques = {c};
       },
       {kFinan1},
       caixa100,
       {kCarimbo + "|supervisor|2|100"},
       {kCarimbo + "|supervisor|1|10|5|60|BAIXA - 000123/CF - CONSUMIDOR FINAL",
        kCarimbo + "|supervisor|2|20|5|40|BAIXA - 000123/CF - CONSUMIDOR FINAL"},
       {"000123/CF|-|341|0123|45678-9|100200|-|100|A|-|-|2026-01-15|-|supervisor|1|999.999.999-99|0|9"}},
      {"two desk instalments: the cash split divides both settlements",
       [](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         t.linha(d, 1, "A", "60");
         t.linha(d, 2, "B", "40");
         d.total = 100;
         d.pagamento.parcelas = {parcela(1, "30", kParcelaCaixa), parcela(2, "70", kParcelaCaixa)};
         d.pagamento.valorRecebido = 100;
         d.pagamento.especies = {cxtEspecie(1, "100")};
       },
       {kFinan1},
       caixa100,
       {kCarimbo + "|supervisor|1|100"},
       divisao6040,
       {}},
      {"a card title, a general title and money at the desk: the cash follows the general title",
       [](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         t.linha(d, 1, "A", "60");
         t.linha(d, 2, "B", "40");
         d.total = 150;
         d.pagamento.pagtoCartao = true;
         d.pagamento.pos_numero = 7;
         d.pagamento.doctoCartao = QStringLiteral("CT-5");
         d.pagamento.parcelas = {parcela(1, "100", kParcelaCartao, 30), parcela(2, "50", kParcelaCaixa)};
         d.pagamento.valorRecebido = 50;
         d.pagamento.especies = {cxtEspecie(1, "50")};
         vendas::Cheque c;
         c.chq_ban = 1;
         c.chq_num = 7;
         c.chq_para = kDia.addDays(30);
         c.chq_valor = 50;
         c.chq_titular = QStringLiteral("MARIA");
         c.chq_docto = QStringLiteral("333.333.333-33");
         c.rd_parcela = 1;
         d.pagamento.cheques = {c};
       },
       {kFinan1},
       {kCarimbo + "|supervisor|4|+|50|-|-|1|2026-01-15"},
       {kCarimbo + "|supervisor|1|50"},
       {kCarimbo + "|supervisor|1|10|5|30|BAIXA - 000123/CF - ZE",
        kCarimbo + "|supervisor|2|20|5|20|BAIXA - 000123/CF - ZE"},
       {"000123/CF|1|1|-|-|7|2026-02-14|50|A|MARIA|333.333.333-33|2026-01-15|-|supervisor|1|111.111.111-11|0|9"}},
      {"the split's history is cut at 50 characters; the split's cents add up to the amount",
       [](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         t.parametro(4, "412", " recebimento de titulos em dinheiro ");
         t.linha(d, 1, "A", "10");
         t.linha(d, 2, "B", "10");
         t.linha(d, 3, "E", "10");
         d.total = 50;
         d.pagamento.parcelas = {parcela(1, "50", kParcelaCaixa)};
         d.pagamento.valorRecebido = 50;
         d.pagamento.especies = {cxtEspecie(1, "50")};
       },
       {kFinan1},
       {kCarimbo + "|supervisor|4|+|50|-|-|1|2026-01-15"},
       {kCarimbo + "|supervisor|1|50"},
       {kCarimbo + "|supervisor|1|10|5|16.67|RECEBIMENTO DE TITULOS EM DINHEIRO - 000123/CF - Z",
        kCarimbo + "|supervisor|2|20|5|16.67|RECEBIMENTO DE TITULOS EM DINHEIRO - 000123/CF - Z",
        kCarimbo + "|supervisor|3|30|5|16.66|RECEBIMENTO DE TITULOS EM DINHEIRO - 000123/CF - Z"},
       {}},
  };
  for (const CasoCaixa& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa();
    gaveta();
    parametro(4, "412", "");
    vendas::VendaDocumento d = venda();
    c.monta(*this, d);
    const Gravado g = grava(d);
    EXPECT_EQ(finan(), c.finan);
    EXPECT_EQ(caixa(), c.caixa);
    EXPECT_EQ(especies(), c.especies);
    EXPECT_EQ(divisao(), c.divisao);
    EXPECT_EQ(cheques(), c.cheques);
    EXPECT_EQ(g.rastro.caixa.has_value(), !c.caixa.isEmpty());
    EXPECT_EQ(g.e.movto_seq, c.caixa.isEmpty() ? 0 : 1);
    EXPECT_EQ(g.rastro.cheques.size(), c.cheques.size());
  }
}

TEST_P(GravaCaixaTest, AClosedDayRaisesTheBalancesOfThatDayAndLaterOnesOfTheUser) {
  const QDate d14 = kDia.addDays(-1), d16 = kDia.addDays(1);
  for (const char* status : {"A", "F"}) {
    SCOPED_TRACE(status);
    limpa();
    for (const QDate& dia : {d14, kDia, d16})
      for (const char* login : {"supervisor", "ana"}) {
        sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, ?, ?, ?, 1000)",
            {login, dia, dia == kDia ? status : "F"});
        for (int esp : {1, 3})
          sql("insert into caixas_status_esp (emp_codigo, login_id, cx_data, esp_codigo, cxesp_saldo) values (1, ?, ?, "
              "?, 500)",
              {login, dia, esp});
      }
    sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (2, 'supervisor', ?, "
        "'F', 1000)",
        {kDia});
    vendas::VendaDocumento d = venda();
    d.total = cxtDinheiro("100.25");
    d.pagamento.parcelas = {parcela(1, "100.25", kParcelaCaixa)};
    d.pagamento.valorRecebido = cxtDinheiro("100.25");
    d.pagamento.especies = {cxtEspecie(3, "120.30")};
    const Gravado g = grava(d);
    const bool fechado = QString(status) == "F";
    EXPECT_EQ(g.rastro.caixa->saldosFechados, fechado);
    const QString s = fechado ? "1100.25" : "1000";
    EXPECT_EQ(
        linhas(
            "select emp_codigo, login_id, cx_data, cx_saldo from caixas_status order by emp_codigo, login_id, cx_data"),
        (QStringList{"1|ana|2026-01-14|1000", "1|ana|2026-01-15|1000", "1|ana|2026-01-16|1000",
                     "1|supervisor|2026-01-14|1000", "1|supervisor|2026-01-15|" + s, "1|supervisor|2026-01-16|" + s,
                     "2|supervisor|2026-01-15|1000"}));
    const QString e1 = fechado ? "479.95" : "500", e3 = fechado ? "620.3" : "500";
    EXPECT_EQ(linhas("select login_id, cx_data, esp_codigo, cxesp_saldo from caixas_status_esp "
                     "where login_id = 'supervisor' order by cx_data, esp_codigo"),
              (QStringList{"supervisor|2026-01-14|1|500", "supervisor|2026-01-14|3|500",
                           "supervisor|2026-01-15|1|" + e1, "supervisor|2026-01-15|3|" + e3,
                           "supervisor|2026-01-16|1|" + e1, "supervisor|2026-01-16|3|" + e3}));
    EXPECT_EQ(linhas("select count(*) from caixas_status_esp where login_id = 'ana' and cxesp_saldo <> 500"),
              QStringList{"0"});
  }
}

TEST_P(GravaCaixaTest, TheSequenceAndTheStampAreTakenUnderTheLockAndNeverShared) {
  gaveta();
  // Movements of the day already there: sequence 4 of the user, two stamps of the user at the
  // clock's second and the next, one of another user at the clock's second.
  sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'supervisor', 4, "
      "3)",
      {kDia});
  sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'ana', 9, 3)",
      {kDia});
  sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'supervisor', 8, "
      "3)",
      {kDia.addDays(-1)});
  for (const char* hora : {"10:00:00", "10:00:01"})
    sql("insert into mov_caixa (emp_codigo, login_id, cx_data, cx_valor) values (1, 'supervisor', ?, 1)",
        {QDateTime(kDia, QTime::fromString(QString::fromLatin1(hora)))});
  sql("insert into mov_caixa (emp_codigo, login_id, cx_data, cx_valor) values (1, 'ana', ?, 1)",
      {QDateTime(kDia, QTime(10, 0, 2))});
  vendas::VendaDocumento d = venda();
  d.total = 10;
  d.pagamento.parcelas = {parcela(1, "10", kParcelaCaixa)};
  d.pagamento.valorRecebido = 10;
  d.pagamento.especies = {cxtEspecie(1, "10")};
  d.pagamento.movto_seq = 2;  // proposed before the transaction: another station took it since
  const Gravado g = grava(d);
  ASSERT_TRUE(g.rastro.caixa.has_value());
  EXPECT_EQ(g.e.movto_seq, 5);
  EXPECT_EQ(g.rastro.caixa->movto_seq, 5);
  EXPECT_EQ(g.rastro.caixa->cx_data, QDateTime(kDia, QTime(10, 0, 2)));
  EXPECT_EQ(g.rastro.caixa->movto_data, kDia);
  EXPECT_EQ(linhas("select movto_seq from receber_movto"), QStringList{"5"});
  EXPECT_EQ(linhas("select cx_data, movto_seq from mov_caixa where login_id = 'supervisor' and cx_valor = 10"),
            QStringList{"2026-01-15 10:00:02|5"});
  EXPECT_EQ(linhas("select cx_data from mov_caixa_esp"), QStringList{"2026-01-15 10:00:02"});

  // A second sale at the same second moves on again; an alteration keeps its free sequence.
  sql("delete from receber");
  sql("delete from receber_detalhe");
  d.chave.ped_numero = 124;
  d.regravacao = true;
  const Gravado g2 = grava(d);
  EXPECT_EQ(g2.e.movto_seq, 2);
  EXPECT_EQ(g2.rastro.caixa->cx_data, QDateTime(kDia, QTime(10, 0, 3)));
  EXPECT_EQ(
      linhas("select movto_seq from mov_finan where login_id = 'supervisor' and movto_data = ? order by movto_seq",
             {kDia}),
      (QStringList{"2", "4", "5"}));
}

TEST_P(GravaCaixaTest, AFailingStatementLeavesNoMoneyRow) {
  gaveta();
  // A cheque number that is no number fails the last insert of the step: the step raises the
  // engine's error, and the recording's rollback leaves no row of the sale.
  vendas::VendaDocumento d = venda();
  d.total = 10;
  d.pagamento.parcelas = {parcela(1, "10", kParcelaCaixa)};
  d.pagamento.valorRecebido = 10;
  d.pagamento.especies = {cxtEspecie(1, "10")};
  vendas::Cheque c;
  c.chq_valor = 10;
  c.chq_num = QStringLiteral("não é número");
  d.pagamento.cheques = {c};
  if (cnnBanco.engine() == db::Engine::SQLite) GTEST_SKIP() << "SQLite stores any text in a number column";
  EXPECT_THROW(grava(d), vb::Error);
  for (const char* t :
       {"mov_finan", "mov_caixa", "mov_caixa_esp", "mov_caixa_cc", "cheques", "receber", "receber_movto"})
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from ") + t), QStringList{"0"}) << t;
}

TEST_P(GravaCaixaTest, AnAlteredSaleKeepsItsSequenceAfterEarlierSalesOfTheDayWereCancelled) {
  // Three sales of the day received money under sequences 1, 2 and 3; the first two were
  // cancelled (their orders keep the sequence, their money rows are gone), and the third one's
  // rows were removed by its alteration before it is recorded again. Another user's day has
  // sequences of its own.
  gaveta();
  for (int n : {1, 2})
    sql("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status, login_id, movto_seq) "
        "values (1, 1, ?, 'CF', 3, 'supervisor', ?)",
        {120 + n, n});
  sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'ana', 1, 3)",
      {kDia});
  vendas::VendaDocumento d = venda();
  d.total = 10;
  d.pagamento.parcelas = {parcela(1, "10", kParcelaCaixa)};
  d.pagamento.valorRecebido = 10;
  d.pagamento.especies = {cxtEspecie(1, "10")};
  d.pagamento.movto_seq = 3;
  d.regravacao = true;
  const Gravado g = grava(d);
  EXPECT_EQ(g.e.movto_seq, 3);
  EXPECT_EQ(linhas("select movto_seq from mov_finan where login_id = 'supervisor'"), QStringList{"3"});
  EXPECT_EQ(linhas("select movto_seq from mov_caixa"), QStringList{"3"});
  EXPECT_EQ(linhas("select movto_seq from receber_movto"), QStringList{"3"});
}

TEST_P(GravaCaixaTest, MoneyReceivedWithoutItsDrawerDayOrItsTitleFailsAndWritesNothing) {
  struct Caso {
    const char* nome;
    std::function<void(GravaCaixaTest&, vendas::VendaDocumento&)> monta;
    vendas::PerfilVenda perfil;
    const char* erro;  // empty: recorded
  };
  const Caso casos[] = {
      {"only yesterday's drawer of the user, and today's of another user",
       [](GravaCaixaTest& t, vendas::VendaDocumento&) {
         t.gaveta(kDia.addDays(-1), "F");
         t.sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
               "values (1, 'ana', ?, 'A', 0)",
               {kDia});
       },
       vendas::PerfilVenda::Balcao(), "Não existe caixa do usuário supervisor no dia 15/01/2026."},
      {"a nature that bills nothing: no title to split the cash by",
       [](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         t.gaveta();
         d.pagamento.geraReceber = false;
       },
       vendas::PerfilVenda::Balcao(), "O título 000123/CF não existe no contas a receber"},
      {"the slip sale records such money without a split",
       [](GravaCaixaTest& t, vendas::VendaDocumento& d) {
         t.gaveta();
         d.pagamento.geraReceber = false;
       },
       vendas::PerfilVenda::Comanda(false), ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa();
    vendas::VendaDocumento d = venda();
    linha(d, 1, "A", "10");
    d.total = 10;
    d.pagamento.parcelas = {parcela(1, "10", kParcelaCaixa)};
    d.pagamento.valorRecebido = 10;
    d.pagamento.especies = {cxtEspecie(1, "10")};
    c.monta(*this, d);
    if (QString::fromUtf8(c.erro).isEmpty()) {
      grava(d, c.perfil);
      EXPECT_EQ(linhas("select count(*) from mov_caixa"), QStringList{"1"});
      EXPECT_EQ(linhas("select count(*) from mov_caixa_cc"), QStringList{"0"});
      continue;
    }
    try {
      grava(d, c.perfil);
      ADD_FAILURE() << "recorded";
    } catch (const vb::Error& e) {
      EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(c.erro))) << e.description().toStdString();
    }
    for (const char* t : {"mov_finan", "mov_caixa", "mov_caixa_esp", "receber", "receber_movto", "pedidos_parcelas"})
      EXPECT_EQ(linhas(QStringLiteral("select count(*) from ") + t), QStringList{"0"}) << t;
  }
}

TEST_P(GravaCaixaTest, TheCashRulesMoveTheBalancesByExactBoundAmounts) {
  sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (3, 'o''brien', ?, 'F', "
      "0.1)",
      {kDia});
  Regras_Caixa::rgr_atu_saldo_caixa(cnnBanco, 3, kDia, cxtDinheiro("0.2"), "-", cxtDinheiro("0.0001"), "+", "o'brien");
  Regras_Caixa::rgr_atu_saldo_caixa(cnnBanco, 3, kDia, cxtDinheiro("5"), "?", cxtDinheiro("5"), "+", "o'brien");
  EXPECT_EQ(linhas("select cx_saldo from caixas_status"), QStringList{"0.3001"});
  EXPECT_THROW(Regras_Caixa::rgr_atu_saldo_caixa(cnnBanco, 3, kDia, cxtDinheiro("1"), "+", cxtDinheiro("1"), "*", "x"),
               vb::Error);
}

VESK_DB_SUITE(GravaCaixaTest);

// A database made before the money tables had their keys keeps its rows when they are rebuilt.
class FinanceiroEsquema : public testkit::EmptyDbTest {
 protected:
  void aplica(const QString& arquivo) {
    QFile f(QStringLiteral(":/db/schema/") + arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& c : Schema::Comandos(QString::fromUtf8(f.readAll()), cn)) cn.Execute(c);
  }
  QString valor(const QString& s) {
    QSqlQuery q = cn.Run(s);
    return q.next() ? q.value(0).toString() : QString();
  }
};

TEST_P(FinanceiroEsquema, TheRebuiltTablesKeepEveryRow) {
  const QStringList arquivos = Schema::Arquivos(cn);
  int i = 0;
  for (; i < arquivos.size() && !QFileInfo(arquivos[i]).fileName().startsWith("0081"); ++i) aplica(arquivos[i]);
  ASSERT_LT(i, arquivos.size());
  cn.Execute("insert into mov_caixa (emp_codigo, odc_num) values (2, 5)");
  cn.Execute("insert into mov_caixa (emp_codigo, odc_num) values (2, 6)");
  cn.Execute("insert into mov_finan (emp_codigo) values (1)");
  cn.Execute("insert into mov_caixa_cc (emp_codigo, pc_codigo, cc_num) values (1, 10, 5)");
  cn.Execute("insert into receber_ccusto (emp_codigo, pc_codigo, cc_num) values (1, 20, 6)");
  aplica(arquivos[i]);
  EXPECT_EQ(valor("select count(*) from mov_caixa where emp_codigo = 2 and odc_num in (5, 6)"), "2");
  EXPECT_EQ(valor("select count(*) from mov_finan where emp_codigo = 1"), "1");
  EXPECT_EQ(valor("select cc_num from mov_caixa_cc where pc_codigo = 10"), "5");
  EXPECT_EQ(valor("select cc_num from receber_ccusto where pc_codigo = 20"), "6");
  // The split of a title has exactly its six columns.
  EXPECT_EQ(cn.columns("receber_ccusto").size(), 6);
  for (++i; i < arquivos.size(); ++i) aplica(arquivos[i]);
}

VESK_DB_SUITE(FinanceiroEsquema);

}  // namespace
