#pragma once
// The maintenance report tests: the report fixture (sample of sales, company 1
// establishment 1, previews caught) with these windows registered and, in August 2026, a
// small set of rows whose totals are known: adjustments of three kinds on two days by two
// salespeople (one sale without returned lines, one without salesperson, two orders of one
// number), cancelled invoices whose numbers and dates do not rise together, cancelled
// orders, deliveries with fees, transfers, a donation and an order number repeated in the
// other establishment, and open orders with and without slip numbers. The sample's own
// adjustments get a kind, so that the sample's months can be checked against SQL too.

#include "reports/manutencao/JanelasManutencao.h"
#include "reports/tests/RelatoriosFixture.h"

namespace manutencaotest {

class ManutencaoTest : public relatoriostest::RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosManutencao::RegistraFormularios();
    Acrescenta();
  }

  static QVariant ago(int d) { return dia(2026, 8, d); }
  QString docto(const char* nome) {
    QSqlQuery q = cnnBanco.Run("select cf_docto from clifor where cf_nome = ?", {QString::fromLatin1(nome)});
    return q.next() ? q.value(0).toString() : QString();
  }
  void pedido(int est, int numero, const QString& complemento, const QVariant& data, double total, const QVariant& vendedor,
              int status = 4, const QVariant& auxiliar = 0, const QString& cliente = {}, int cond = 1) {
    cnnBanco.Execute(
        "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, ped_total, "
        "ped_subtotal, ped_difer, col_codigo, cpr_num, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_nf, ped_serienf, "
        "ped_auxiliar) values (1, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, '5102', '', 'S', ?, ?, '1', ?)",
        {est, numero, complemento, cliente.isEmpty() ? c01 : cliente, data, data, total, total, vendedor, cond, status,
         // one invoice per order: an order of another establishment or complement has its own
         80000 + 100000 * (est - 1) + (complemento.isEmpty() ? 0 : 5000) + numero, auxiliar});
  }
  void item(int est, int numero, const QString& complemento, int n, const char* prod, double total) {
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_descr, item_qtde, item_peso, item_vlunit, item_subtotal, item_difer, item_total) "
                     "values (1, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?, 0, ?)",
                     {est, numero, complemento, n, QString::fromLatin1(prod), QStringLiteral("ITEM %1").arg(prod), total, total,
                      total});
  }
  void manut(int numero, const QString& complemento, const QVariant& data, int tipo, double valor) {
    cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data, man_codigo, "
                     "man_valor, man_historico) values (1, 1, ?, ?, ?, ?, ?, ?)",
                     {numero, complemento, data, tipo, valor, QStringLiteral("HIST %1%2").arg(numero).arg(complemento)});
  }
  void devolve(int numero, const QString& complemento, int n, const char* prod, double total) {
    cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                     "prod_codigo, man_qtde, man_peso, man_valunit, man_total) values (1, 1, ?, ?, ?, ?, 1, 0, ?, ?)",
                     {numero, complemento, n, QString::fromLatin1(prod), total, total});
  }
  void entrega(int est, int numero, const QVariant& data, int courier, int romaneio, const QString& complemento = QStringLiteral("")) {
    cnnBanco.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, ent_data, col_codigo, "
                     "ent_romaneio, ent_status) values (1, ?, ?, ?, ?, ?, ?, 2)",
                     {est, numero, complemento, data, courier, romaneio});
  }

  void Acrescenta() {
    c01 = docto("CLIENTE 01");
    c07 = docto("CLIENTE 07");  // no cf_codigo
    for (auto [c, d] : {std::pair{1, "DEVOLUCAO"}, std::pair{2, "TROCA"}, std::pair{3, "ABATIMENTO"}})
      cnnBanco.Execute("insert into tipo_manutencao (man_codigo, man_descr, man_descricao) values (?, ?, ?)",
                       {c, QString::fromLatin1(d), QString::fromLatin1(d)});
    cnnBanco.Execute("update pedidos_manut set man_codigo = 1 + ped_numero - 3 * (ped_numero / 3)");

    // Adjustments: ANA (1) and BRUNO (2); 9003 has no salesperson, 9002 no returned line.
    pedido(1, 9001, "", ago(1), 100, 1);
    pedido(1, 9001, "A", ago(1), 100, 1);
    pedido(1, 9002, "", ago(1), 100, 1);
    pedido(1, 9003, "", ago(1), 100, QVariant());
    pedido(1, 9004, "", ago(1), 100, 1);
    pedido(1, 9005, "", ago(1), 100, 2);
    manut(9001, "", ago(3), 1, 10);
    devolve(9001, "", 1, "P0001", 5);
    devolve(9001, "", 2, "P0002", 5);
    manut(9001, "A", ago(3), 2, 7.5);
    devolve(9001, "A", 1, "P0003", 7.5);
    manut(9002, "", ago(4), 3, 4);
    manut(9003, "", ago(4), 1, 3);
    devolve(9003, "", 1, "P0004", 3);
    manut(9004, "", ago(3), 2, 2);
    devolve(9004, "", 1, "P0005", 2);
    manut(9005, "", ago(3), 1, 6);
    devolve(9005, "", 1, "P0006", 6);

    // Cancelled invoices: numbers 101, 102, 103 on the 5th, 3rd and 5th; 104 without its
    // payment condition and one of the other establishment are left out.
    auto nf = [&](int est, int numero, int d, double total, const QString& cliente, int cond, const char* motivo) {
      cnnBanco.Execute("insert into nf_canceladas (emp_codigo, est_codigo, ped_numero, ped_compl, nfc_numero, nfc_motivo, "
                       "ped_emissao, ped_total, cf_docto, cpr_num, ped_natoper, ped_nocomp) "
                       "values (1, ?, ?, '', ?, ?, ?, ?, ?, ?, '5102', '')",
                       {est, 9100 + numero, numero, QString::fromLatin1(motivo), ago(d), total, cliente, cond});
    };
    nf(1, 101, 5, 50, c01, 1, "ERRO DE DIGITACAO");
    nf(1, 102, 3, 20, c07, 2, "CLIENTE DESISTIU");
    nf(1, 103, 5, 30, c01, 1, "PRECO ERRADO");
    nf(1, 104, 6, 99, c01, 9, "SEM CONDICAO");
    nf(2, 105, 5, 77, c01, 1, "OUTRA LOJA");
    // Cancelled orders (status 3) and one of status 1.
    pedido(1, 9101, "", ago(2), 11, 1, 3);
    pedido(1, 9102, "", ago(2), 12, 1, 3, 0, c07);
    pedido(1, 9103, "", ago(3), 13, 1, 1);
    pedido(1, 9104, "", ago(3), 14, 1, 3);

    // Couriers: ZECA (60), ALICE (61), a disabled one (62).
    for (auto [c, n, d] : {std::tuple{60, "ZECA MOTOBOY", "N"}, std::tuple{61, "ALICE ENTREGAS", "N"},
                           std::tuple{62, "DESATIVADO", "S"}})
      cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                       "values (1, ?, ?, 'T', ?)",
                       {c, QString::fromLatin1(n), QString::fromLatin1(d)});
    pedido(1, 9201, "", ago(3), 40, 1);
    item(1, 9201, "", 1, "P0001", 35);
    item(1, 9201, "", 2, "9004", 5);
    entrega(1, 9201, ago(3), 60, 1);
    pedido(1, 9202, "", ago(10), 30, 1);
    item(1, 9202, "", 1, "9005", 30);
    entrega(1, 9202, ago(10), 60, 2);
    pedido(1, 9203, "", ago(4), 20, 1);
    item(1, 9203, "", 1, "9007", 20);
    item(1, 9203, "", 2, "9004", 3);
    entrega(1, 9203, ago(4), 61, 3);
    pedido(1, 9204, "", ago(4), 0.03, 1);
    entrega(1, 9204, ago(4), 60, 4);
    // 9205 is an ordinary delivery here; the other establishment's 9205 has a '9006' line.
    pedido(1, 9205, "", ago(5), 25, 1);
    item(1, 9205, "", 1, "P0002", 25);
    entrega(1, 9205, ago(5), 61, 5);
    pedido(2, 9205, "", ago(5), 8, 1);
    item(2, 9205, "", 1, "9006", 8);
    entrega(2, 9205, ago(5), 61, 6);
    pedido(1, 9206, "", ago(5), 10, 1);
    item(1, 9206, "", 1, "9005", 5);
    item(1, 9206, "", 2, "9006", 5);
    entrega(1, 9206, ago(5), 60, 7);

    // Open orders: slips 77 and 80 open; 9302 without a slip; 78 of status 1; 79 elsewhere.
    pedido(1, 9301, "", ago(7), 7, 1, 0, 77);
    item(1, 9301, "", 1, "P0001", 3);
    item(1, 9301, "", 2, "P0002", 4);
    pedido(1, 9302, "", ago(7), 5, 1, 0, 0);
    item(1, 9302, "", 1, "P0003", 5);
    pedido(1, 9303, "", ago(7), 6, 1, 1, 78);
    item(1, 9303, "", 1, "P0004", 6);
    pedido(2, 9304, "", ago(7), 8, 1, 0, 79);
    item(2, 9304, "", 1, "P0005", 8);
    pedido(1, 9305, "", ago(7), 9, 2, 0, 80);
    item(1, 9305, "", 1, "P0006", 9);
  }

  // Each amount of a list of the test's own SQL (first column), rounded to cents.
  QList<double> somas(const QString& sql, const QVariantList& valores = {}) {
    QList<double> v;
    QSqlQuery q = cnnBanco.Run(sql, valores);
    while (q.next()) v << std::round(q.value(0).toString().toDouble() * 100) / 100;
    return v;
  }

  QString c01, c07;
};

}  // namespace manutencaotest
