#include "db/lib/Amostra.h"
#include "db/lib/Schema.h"
#include "db/lib/Volume.h"
#include "platform/db/Recordset.h"
#include "tests/support/main/Backends.h"

namespace {

// Each test on its own copy of the schema's model: on PostgreSQL a database of its own, as the
// volume's closing analyze reads every table of its database (in the empty database's shared
// one it would analyze, and wait on, the other tests' tables).
class VolumeTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    fresh = std::make_unique<testkit::FreshDatabase>(GetParam(), QStringLiteral("esquema"),
                                                     [](db::Connection& c) { Schema::Aplica(c); });
    VESK_REQUIRE_DB(*fresh);
    cn.Open(fresh->connectionText());
  }
  void TearDown() override {
    cn.Close();
    fresh.reset();
  }
  qint64 numero(const QString& sql) {
    db::Recordset rs;
    rs.Open(sql, cn, db::Mode::Static);
    return rs.Eof() ? -1 : rs.value(0).toLongLong();
  }
  std::unique_ptr<testkit::FreshDatabase> fresh;
  db::Connection cn;
};

// A two-hundredth of the size: the rows must hang together as the postings write them, and the
// data must have the shapes the windows meet in a pharmacy's year.
TEST_P(VolumeTest, YearOfSalesHangsTogetherAndHasThePharmacysShapes) {
  Amostra::CarregaAmostra(cn);
  QStringList etapas;
  const Amostra::ContagemVolume c =
      Amostra::CarregaVolume(cn, {200, QDate(2026, 6, 30)}, [&](const QString& e, qint64, qint64) { etapas << e; });
  ASSERT_TRUE(c.carregada);
  EXPECT_TRUE(etapas.contains("Produtos") && etapas.contains("Vendas") && etapas.contains("Clientes"));
  EXPECT_EQ(c.produtos, 500);
  EXPECT_EQ(c.clientes, 100);
  EXPECT_EQ(c.vendas, 1500);
  EXPECT_EQ(numero("select count(*) from pedidos where ped_numero > 100000"), 1500);
  EXPECT_EQ(numero("select count(*) from pedidos_itens where ped_numero > 100000"), c.linhas);
  EXPECT_GT(c.linhas, 3 * c.vendas);
  EXPECT_LT(c.linhas, 4 * c.vendas);

  // The year, every day of it, ending on the day asked for.
  EXPECT_EQ(numero("select count(distinct ped_emissao) from pedidos where ped_numero > 100000"), 365);
  EXPECT_EQ(numero("select count(*) from pedidos where ped_numero > 100000 and (ped_emissao < '2025-07-01' or "
                   "ped_emissao >= '2026-07-01')"),
            0);
  // A week's working days sell the weekday's size the store's-day benchmark runs at.
  const qint64 semana = numero("select count(*) from pedidos where ped_numero > 100000 and ped_emissao >= '2026-06-15' "
                               "and ped_emissao < '2026-06-20'");
  EXPECT_EQ(Amostra::VendasDiaUtilVolume({200, QDate(2026, 6, 30)}), 5);
  EXPECT_NEAR(double(semana), 5.0 * Amostra::VendasDiaUtilVolume({200, QDate(2026, 6, 30)}), 3.0);
  EXPECT_EQ(Amostra::VendasDiaUtilVolume({1, QDate(2026, 6, 30)}), 951);

  // Shapes: two companies and three counters sell; blank complements; sales to nobody, to
  // registered customers and to documents missing from the register; customers without code.
  EXPECT_EQ(numero("select count(distinct emp_codigo) from pedidos where ped_numero > 100000"), 2);
  EXPECT_EQ(numero("select count(distinct login_id) from pedidos where ped_numero > 100000"), 3);
  EXPECT_EQ(numero("select count(*) from pedidos where ped_numero > 100000 and ped_compl <> ''"), 0);
  EXPECT_GT(numero("select count(*) from pedidos where ped_numero > 100000 and cf_docto is null"), 900);
  EXPECT_GT(numero("select count(*) from pedidos p where ped_numero > 100000 and cf_docto is not null and "
                   "not exists (select 1 from clifor c where c.cf_docto = p.cf_docto)"),
            0);
  EXPECT_GT(numero("select count(*) from pedidos p where ped_numero > 100000 and "
                   "exists (select 1 from clifor c where c.cf_docto = p.cf_docto)"),
            200);
  EXPECT_GT(numero("select count(*) from clifor where cf_codigo is null"), 0);
  // Every company can sell: an enabled payment condition with its terms.
  EXPECT_EQ(numero("select count(*) from empresa e where not exists (select 1 from cond_pagto c inner join "
                   "cond_pagto_prazos p on p.emp_codigo = c.emp_codigo and p.cpr_num = c.cpr_num where "
                   "c.emp_codigo = e.emp_codigo and c.cpr_desabilitado = 'N')"),
            0);

  // Each product with its details in both establishments of company 1, one in ten in company 2,
  // and every detail with its price in both tables.
  EXPECT_EQ(numero("select count(*) from produtos_detalhe where emp_codigo = 1 and prod_codigo like '789000%'"), 2 * 500);
  EXPECT_EQ(numero("select count(*) from produtos_detalhe where emp_codigo = 2 and prod_codigo like '789000%'"), 50);
  EXPECT_EQ(numero("select count(*) from produtos_detalhe d where (select count(distinct tab_codigo) from precos x where "
                   "x.emp_codigo = d.emp_codigo and x.est_codigo = d.est_codigo and x.prod_codigo = d.prod_codigo) <> 2"),
            0);

  // Every sale (money compared to the cent: SQLite keeps it as a real): its lines and discount make its total, its instalments pay it, each line has
  // its stock movement; at the till a cash-desk row of the total; on term a title whose
  // instalments add up to it, the settled ones with their settlement.
  EXPECT_EQ(numero("select count(*) from pedidos p where ped_numero > 100000 and abs(p.ped_total - p.ped_difer - "
                   "(select sum(i.item_total) from pedidos_itens i where i.emp_codigo = p.emp_codigo and "
                   "i.est_codigo = p.est_codigo and i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl)) > 0.005"),
            0);
  EXPECT_EQ(numero("select count(*) from pedidos p where ped_numero > 100000 and abs(p.ped_total - "
                   "(select sum(x.parc_valor) from pedidos_parcelas x where x.emp_codigo = p.emp_codigo and "
                   "x.est_codigo = p.est_codigo and x.ped_numero = p.ped_numero and x.ped_compl = p.ped_compl)) > 0.005"),
            0);
  EXPECT_EQ(numero("select count(*) from pedidos_itens i where ped_numero > 100000 and not exists (select 1 from "
                   "mov_estoque m where m.emp_codigo = i.emp_codigo and m.est_codigo = i.est_codigo and "
                   "m.est_indice = i.est_indice and m.prod_codigo = i.prod_codigo and m.sai_qtde = i.item_qtde)"),
            0);
  EXPECT_EQ(numero("select count(*) from pedidos p where ped_numero > 100000 and cpr_num = 1 and not exists "
                   "(select 1 from mov_caixa x where x.emp_codigo = p.emp_codigo and x.login_id = p.login_id and "
                   "x.cx_data = p.ped_hora_venda and x.cx_valor = p.ped_total)"),
            0);
  EXPECT_EQ(numero("select count(*) from pedidos where ped_numero > 100000 and cpr_num = 2"), c.titulos);
  EXPECT_GT(c.titulos, 0);
  EXPECT_EQ(numero("select count(*) from receber r where ped_numero > 100000 and abs(r.rec_valprin - "
                   "(select sum(d.rd_valor) from receber_detalhe d where d.emp_codigo = r.emp_codigo and "
                   "d.rec_docto = r.rec_docto)) > 0.005"),
            0);
  EXPECT_EQ(numero("select count(*) from receber_detalhe d where rd_status = 'P' and not exists (select 1 from "
                   "receber_movto m where m.emp_codigo = d.emp_codigo and m.rec_docto = d.rec_docto and "
                   "m.rd_parcela = d.rd_parcela)"),
            0);
  EXPECT_GT(numero("select count(*) from receber_detalhe where rd_status = 'P'"), 0);
  EXPECT_GT(numero("select count(*) from caixas_status where cx_status = 'F'"), 365);

  // The printers' mirror: a coupon per sale, under its counter's printer, of the sale's
  // amounts in centavos (integers, as SQLite keeps them), an item per line adding up to the
  // coupon, a payment of its total, and a Z reduction per printer and day of sales.
  const QString ecfs = QStringLiteral("('%1', '%2', '%3', '%4')")
                           .arg(Amostra::EcfVolume(0), Amostra::EcfVolume(1), Amostra::EcfVolume(2), Amostra::EcfVolume(3));
  EXPECT_EQ(c.cupons, c.vendas);
  EXPECT_EQ(numero("select count(*) from nfp_e14 where st_ecf in " + ecfs), c.vendas);
  EXPECT_EQ(numero("select count(*) from nfp_e15 where it_ecf in " + ecfs), c.linhas);
  EXPECT_EQ(numero("select count(*) from nfp_e21 where fp_ecf in " + ecfs), c.vendas);
  EXPECT_EQ(numero("select count(distinct st_ecf) from nfp_e14"), 4);
  EXPECT_EQ(numero("select count(*) from pedidos p where ped_numero > 100000 and not exists (select 1 from nfp_e14 s "
                   "where s.st_contador_doc = p.ped_numcf and s.st_dt_inicio_emissao = p.ped_emissao and "
                   "s.st_vl_liq_cupom = cast(round(p.ped_total * 100) as bigint) and "
                   "s.st_subtotal = cast(round(p.ped_subtotal * 100) as bigint))"),
            0);
  EXPECT_EQ(numero("select count(*) from nfp_e14 s where st_subtotal <> (select sum(it_valor_liq) from nfp_e15 i where "
                   "i.it_ecf = s.st_ecf and i.it_contador_doc = s.st_contador_doc) or st_vl_liq_cupom <> (select "
                   "sum(fp_valor_pago) from nfp_e21 f where f.fp_ecf = s.st_ecf and f.fp_num_ccf = s.st_contador_doc)"),
            0);
  EXPECT_EQ(numero("select count(*) from nfp_e12"),
            numero("select count(*) from (select distinct emp_codigo, est_codigo, login_id, ped_emissao from pedidos "
                   "where ped_numero > 100000) x"));
  EXPECT_EQ(numero("select count(*) from nfp_e12 z where rz_venda_bruta_diaria <> (select sum(st_subtotal) from nfp_e14 s "
                   "where s.st_ecf = z.rz_ecf and s.st_dt_inicio_emissao = z.rz_dt_movimento)"),
            0);
  EXPECT_EQ(numero("select count(*) from nfp_e12 z where not exists (select 1 from nfp_e01 e where e.ie_ecf = z.rz_ecf and "
                   "e.ie_crz_final = z.rz_num_crz) or not exists (select 1 from nfp_e02 e where e.ic_ecf = z.rz_ecf and "
                   "e.ic_crz = z.rz_num_crz) or not exists (select 1 from nfp_e16 e where e.de_ecf = z.rz_ecf and "
                   "e.de_num_crz = z.rz_num_crz)"),
            0);
  if (GetParam() == "SQLite") {
    EXPECT_EQ(numero("select count(*) from nfp_e14 where typeof(st_subtotal) <> 'integer' or typeof(st_doc_cliente) <> "
                     "'integer'"),
              0);
  }
  // A sample written before it had the mirror gets the same one on its own; a second time nothing.
  for (const char* t : {"nfp_e14", "nfp_e15", "nfp_e21", "nfp_e12", "nfp_e13", "nfp_e01", "nfp_e02", "nfp_e16"})
    cn.Execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  // Its advance counts the coupons against their total, known from the start.
  QList<std::pair<qint64, qint64>> avanco;
  EXPECT_TRUE(Amostra::CarregaFiscalVolume(cn, [&](const QString& e, qint64 feito, qint64 total) {
    if (e == QLatin1String("Cupons fiscais")) avanco.append({feito, total});
  }));
  EXPECT_EQ(numero("select count(*) from nfp_e15"), c.linhas);
  ASSERT_GT(avanco.size(), 2);
  for (const auto& [feito, total] : avanco) {
    EXPECT_EQ(total, numero("select count(*) from nfp_e14")) << feito;
    EXPECT_LE(feito, total);
  }
  EXPECT_FALSE(Amostra::CarregaFiscalVolume(cn));

  // A second run finds the catalogue there and writes nothing.
  EXPECT_FALSE(Amostra::CarregaVolume(cn, {200, QDate(2026, 6, 30)}).carregada);
  EXPECT_EQ(numero("select count(*) from pedidos where ped_numero > 100000"), 1500);
}

// The shapes a pharmacy's own data may have: one customer with thousands of sales, a product on
// every sale, a month without any; the rows still hang together.
TEST_P(VolumeTest, ShapesOfOnesOwnData) {
  Amostra::CarregaAmostra(cn);
  Amostra::Volume v{200, QDate(2026, 6, 30)};
  v.vendasCliente = 2000;
  v.produtoEmTodas = true;
  v.mesSemVendas = QDate(2026, 2, 1);
  const Amostra::ContagemVolume c = Amostra::CarregaVolume(cn, v);
  ASSERT_TRUE(c.carregada);
  EXPECT_EQ(numero("select count(*) from pedidos where ped_numero > 100000"), c.vendas);
  EXPECT_EQ(numero("select count(*) from pedidos_itens where ped_numero > 100000"), c.linhas);
  const QString cliente = "'" + Amostra::ClienteFormas() + "'", produto = "'" + Amostra::ProdutoFormas() + "'";
  EXPECT_EQ(numero("select count(*) from clifor where cf_docto = " + cliente + " and cf_codigo is not null"), 1);
  const qint64 doCliente = numero("select count(*) from pedidos where ped_numero > 100000 and cf_docto = " + cliente);
  EXPECT_GE(doCliente, 2000);
  EXPECT_LT(doCliente, 2100);
  EXPECT_GT(c.vendas, 1500 - 200 + 2000);  // a February's share of the year is under 200 sales
  // On term some of them, each with its receivable and instalments.
  EXPECT_GT(numero("select count(*) from pedidos where cpr_num = 2 and cf_docto = " + cliente), 40);
  EXPECT_EQ(numero("select count(*) from receber where cf_docto = " + cliente),
            numero("select count(*) from pedidos where cpr_num = 2 and cf_docto = " + cliente));
  // The product on every sale, and its stock moved by each line.
  EXPECT_EQ(numero("select count(*) from pedidos p where ped_numero > 100000 and not exists (select 1 from pedidos_itens i "
                   "where i.emp_codigo = p.emp_codigo and i.est_codigo = p.est_codigo and i.ped_numero = p.ped_numero "
                   "and i.ped_compl = p.ped_compl and i.prod_codigo = " + produto + ")"),
            0);
  EXPECT_EQ(numero("select count(*) from mov_estoque where prod_codigo = " + produto),
            numero("select count(*) from pedidos_itens where prod_codigo = " + produto));
  // February without a sale, a coupon or a reduction; January and March sell.
  for (const char* sql : {"select count(*) from pedidos where ped_numero > 100000 and ped_emissao >= ? and ped_emissao < ?",
                          "select count(*) from nfp_e14 where st_dt_inicio_emissao >= ? and st_dt_inicio_emissao < ?",
                          "select count(*) from nfp_e12 where rz_dt_movimento >= ? and rz_dt_movimento < ?"}) {
    auto conta = [&](int mes) {
      db::Recordset rs;
      rs.Open(QString::fromLatin1(sql), cn, db::Mode::Static,
              {QDate(2026, mes, 1).startOfDay(), QDate(2026, mes + 1, 1).startOfDay()});
      return rs.value(0).toLongLong();
    };
    EXPECT_EQ(conta(2), 0) << sql;
    EXPECT_GT(conta(1), 0) << sql;
    EXPECT_GT(conta(3), 0) << sql;
  }
}

INSTANTIATE_TEST_SUITE_P(Bancos, VolumeTest, ::testing::ValuesIn(testkit::backends()));

}  // namespace
