#pragma once
// The commission tests: the report fixture's sample with commission rates on the lines, a
// registered kind of adjustment on the returns, the establishment's documents, and a month of its
// own (August 2026, after the sample) holding the worked examples:
//   salesperson 9: an order of 100,00 with a surcharge of 5,00 at 3 % (105,00 and 3,15), and an
//     order whose two lines of 0,04 come back at 10 % (0,004 a line, 0,00: each line is rounded);
//   salesperson 10: a sale of 100,00 at 3 % and a return of 120,00 of it (-20,00 and -0,60).

#include "platform/vb/Currency.h"
#include "reports/comissao/RelatoriosComissao.h"
#include "reports/comissao/frmvenRelComisVend.h"
#include "reports/tests/RelatoriosFixture.h"

namespace comissaotest {

class ComissaoTest : public relatoriostest::RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosComissao::RegistraFormularios();
    const double taxas[] = {2.5, 5, 0, 1.5};
    for (int i = 1; i <= 4; ++i)
      cnnBanco.Execute("update pedidos_itens set item_comissao = ? where item_numero = ?", {taxas[i - 1], i});
    cnnBanco.Execute(
        "insert into tipo_manutencao (man_codigo, man_descricao) "
        "values (1, 'DEVOLUCAO')");
    cnnBanco.Execute("update pedidos_manut set man_codigo = 1");
    cnnBanco.Execute(
        "update estabelecimentos set est_cgc = '11222333000181', "
        "est_insest = '110042490114' "
        "where emp_codigo = 1 and est_codigo = 1");
    cnnBanco.Execute(
        "update colaboradores set col_rg = ? where emp_codigo = 1 "
        "and col_codigo = 1",
        {"12.345.678-9"});
    exemplos();
  }

  // One order of company 1, establishment 1, nature 5102/1 (a sale for the reports).
  void pedido(int numero, const QDate& dia, int vendedor, const QString& subtotal, const QString& difer,
              const QList<QPair<QString, double>>& linhas) {
    QSqlQuery q = cnnBanco.Run("select cf_docto from clifor order by cf_docto");
    ASSERT_TRUE(q.next());
    const QString cliente = q.value(0).toString();
    cnnBanco.Execute(
        "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, "
        "cf_docto, ped_emissao, ped_data, "
        "ped_total, ped_subtotal, ped_difer, col_codigo, ped_natoper, "
        "ped_nocomp, ped_tipo, ped_status, ped_auxiliar) "
        "values (1, 1, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', 2, ?)",
        {numero, cliente, QDateTime(dia, QTime(0, 0)), QDateTime(dia, QTime(0, 0)),
         (vb::Currency::parse(subtotal) + vb::Currency::parse(difer)).toDouble(),
         vb::Currency::parse(subtotal).toDouble(), vb::Currency::parse(difer).toDouble(), vendedor, natureza.first,
         natureza.second, numero - 90000});
    int item = 0;
    for (const auto& [valor, taxa] : linhas)
      cnnBanco.Execute(
          "insert into pedidos_itens (emp_codigo, est_codigo, "
          "ped_numero, ped_compl, item_numero, prod_codigo, "
          "item_qtde, item_vlunit, item_subtotal, item_difer, "
          "item_total, item_comissao, col_codigo) "
          "values (1, 1, ?, '', ?, 'P0001', 1, ?, ?, 0, ?, ?, ?)",
          {numero, ++item, vb::Currency::parse(valor).toDouble(), vb::Currency::parse(valor).toDouble(),
           vb::Currency::parse(valor).toDouble(), taxa, vendedor});
  }
  static double valorManut(const QList<QPair<int, QString>>& linhas) {
    vb::Currency v;
    for (const auto& l : linhas) v += vb::Currency::parse(l.second);
    return v.toDouble();
  }
  void devolucao(int numero, const QDate& dia, int vendedor, const QList<QPair<int, QString>>& linhas) {
    cnnBanco.Execute(
        "insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, "
        "ped_compl, man_data, man_valor, "
        "man_historico, man_codigo) values (1, 1, ?, '', ?, ?, 'DEVOLUCAO', 1)",
        {numero, QDateTime(dia, QTime(0, 0)), valorManut(linhas)});
    for (const auto& [item, valor] : linhas)
      cnnBanco.Execute(
          "insert into pedidos_manut_itens (emp_codigo, "
          "est_codigo, ped_numero, ped_compl, item_numero, "
          "prod_codigo, man_qtde, man_peso, man_valunit, "
          "man_total, col_codigo) "
          "values (1, 1, ?, '', ?, 'P0001', 1, 0, ?, ?, ?)",
          {numero, item, vb::Currency::parse(valor).toDouble(), vb::Currency::parse(valor).toDouble(),
           QString::number(vendedor)});
  }

  void exemplos() {
    QSqlQuery n = cnnBanco.Run(
        "select no_codigo, no_comp from nat_operacao "
        "where emp_codigo = 1 and no_relatorios = 1 "
        "order by no_codigo, no_comp");
    ASSERT_TRUE(n.next());
    natureza = {n.value(0).toString(), n.value(1).toString()};
    for (auto [c, nome] : {std::pair{9, "IVO TESTE"}, std::pair{10, "JULIA TESTE"}})
      cnnBanco.Execute(
          "insert into colaboradores (emp_codigo, col_codigo, "
          "col_nome, col_status, col_desabilitado) "
          "values (1, ?, ?, 'V', 'N')",
          {c, QString::fromLatin1(nome)});
    pedido(90001, QDate(2026, 8, 3), 9, "100", "5", {{"60", 3}, {"40", 3}});
    pedido(90002, QDate(2026, 8, 4), 9, "0,08", "0", {{"0,04", 10}, {"0,04", 10}});
    devolucao(90002, QDate(2026, 8, 5), 9, {{1, "0,04"}, {2, "0,04"}});
    pedido(90003, QDate(2026, 8, 6), 10, "100", "0", {{"100", 3}});
    devolucao(90003, QDate(2026, 8, 7), 10, {{1, "120"}});
  }

  // Salespeople "VENDEDORA Nº i" (codes from 500) `n` in all, each with one order of 100,00 at
  // 3% on 2 September 2026, every second one with 10,00 of it returned the next day.
  void vendedoras(int n) {
    cnnBanco.BeginTrans();
    if (vendedoras_ > n) {
      for (const char* t : {"pedidos_manut_itens", "pedidos_manut", "pedidos_itens", "pedidos"})
        cnnBanco.Execute(QStringLiteral("delete from %1 where ped_numero >= ? and ped_numero < 80000").arg(t), {70000 + n});
      cnnBanco.Execute("delete from colaboradores where col_codigo >= ? and col_codigo < 1000", {500 + n});
      vendedoras_ = n;
    }
    for (; vendedoras_ < n; ++vendedoras_) {
      const int vendedor = 500 + vendedoras_, numero = 70000 + vendedoras_;
      cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                       "values (1, ?, ?, 'V', 'N')",
                       {vendedor, QStringLiteral("VENDEDORA Nº %1").arg(vendedoras_)});
      pedido(numero, QDate(2026, 9, 2), vendedor, "100", "0", {{"100", 3}});
      if (vendedoras_ % 2 == 0) devolucao(numero, QDate(2026, 9, 3), vendedor, {{1, "10"}});
    }
    cnnBanco.CommitTrans();
  }
  int vendedoras_ = 0;

  void parametro(const char* posicao, const char* valor) {
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = ?", {QString::fromLatin1(posicao)});
    cnnBanco.Execute(
        "insert into parametros (par_tabela, par_posicao, par_estacao, "
        "par_descricao) values (6, ?, 'GERAL', ?)",
        {QString::fromLatin1(posicao), QString::fromLatin1(valor)});
  }

  int linhas(const char* tabela, const QString& estacao) {
    QSqlQuery q =
        cnnBanco.Run(QStringLiteral("select count(*) from %1 where estacao = ?").arg(QLatin1String(tabela)), {estacao});
    return q.next() ? q.value(0).toInt() : -1;
  }

  frmvenRelComisVend* janela(const QString& ini, const QString& fin) {
    auto* w = abre<frmvenRelComisVend>("frmvenRelComisVend");
    if (w) periodo(w, ini, fin);
    return w;
  }

  QPair<QString, QString> natureza;
};

// Exact money of a column (SQLite hands back integers or doubles, PostgreSQL numeric text).
inline qint64 raw(const QVariant& v) {
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::Double) return vb::Currency(v.toDouble()).raw();
  return vb::Currency::parse(v.toString()).raw();
}
// num / den rounded half away from zero.
inline qint64 divide(__int128 num, __int128 den) {
  if (den < 0) num = -num, den = -den;
  const __int128 q = (num >= 0 ? num + den / 2 : num - den / 2) / den;
  return qint64(q);
}

// Sale lines of one salesperson, rate and order figures, summed exact; the adjusted sum and its
// commission rounded to the cent (a commission report rounds each line so).
struct GrupoComissao {
  __int128 soma = 0, sub = 0, dif = 0, taxa = 0;
  int vendedor = 0;
  // One line: salesperson, rate, the order's surcharge and subtotal, the line's total.
  void adiciona(const QVariant& col, const QVariant& rate, const QVariant& difer, const QVariant& subtotal,
             const QVariant& total) {
    vendedor = col.toInt();
    taxa = raw(rate);
    dif = raw(difer);
    sub = raw(subtotal);
    soma += raw(total);
  }
  qint64 total() const { return divide(soma * (sub + dif), sub * 100); }
  qint64 comissao() const { return divide(soma * (sub + dif) * taxa, sub * 100000000); }
};

}  // namespace comissaotest
