#include "tests/support/amostra/AmostraVendas.h"

#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>
#include <random>

namespace amostra {

namespace {

class Sorteio {
 public:
  explicit Sorteio(unsigned semente) : g_(semente) {}
  // 0 .. n - 1
  int ate(int n) { return int(g_() % unsigned(n)); }
  bool chance(int porCento) { return ate(100) < porCento; }

 private:
  std::mt19937 g_;
};

QString docto(int n) {
  return QStringLiteral("%1.%2.%3-%4")
      .arg(100 + n, 3, 10, QLatin1Char('0'))
      .arg(200 + n, 3, 10, QLatin1Char('0'))
      .arg(300 + n, 3, 10, QLatin1Char('0'))
      .arg(n % 100, 2, 10, QLatin1Char('0'));
}

QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
QVariant dinheiro(qint64 centavos) { return double(centavos) / 100.0; }

struct Natureza {
  const char* codigo;
  const char* comp;
  const char* descr;
  int relatorios;
  const char* desabilitado;
};

const Natureza kNaturezas[] = {
    {"5102", "", "VENDA", 1, "N"},
    {"5102", "1", "VENDA A PRAZO", 1, "N"},
    {"510", "21", "VENDA/ENTREGA FUTURA", 1, "N"},
    {"5405", "", "VENDA SUBST. TRIBUTARIA", 1, "N"},
    {"5949", "", "OUTRAS SAIDAS", 0, "N"},
    {"5910", "", "BONIFICACAO", 0, "N"},
    {"5929", "", "VENDA CUPOM ANTIGA", 1, "S"},
};

}  // namespace

QStringList Cidades() {
  return {QStringLiteral("RECIFE"),  QStringLiteral("OLINDA"),    QStringLiteral("CARUARU"),   QStringLiteral("PAULISTA"),
          QStringLiteral("JABOATÃO"), QStringLiteral("PETROLINA"), QStringLiteral("GARANHUNS"), kCidadeApostrofo,
          QStringLiteral(""),        QString()};
}

QString Versao(const Opcoes& o) {
  constexpr int kVersaoGerador = 1;
  return QStringLiteral("amostra de vendas %1: semente %2, %3 vendas de %4 por %5 meses")
      .arg(kVersaoGerador)
      .arg(o.semente)
      .arg(o.vendas)
      .arg(o.inicio.toString(Qt::ISODate))
      .arg(o.meses);
}

void Gera(db::Connection& cn, const Opcoes& o) {
  Sorteio s(o.semente);
  cn.BeginTrans();
  try {
    // Companies and establishments.
    for (int emp : {1, 2})
      if (!cn.Run("select emp_codigo from empresa where emp_codigo = ?", {emp}).next())
        cn.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (?, ?, ?)",
                   {emp, QStringLiteral("Drogaria Amostra %1 Ltda.").arg(emp), QStringLiteral("Amostra %1").arg(emp)});
    for (auto [emp, est] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2}})
      if (!cn.Run("select est_codigo from estabelecimentos where emp_codigo = ? and est_codigo = ?", {emp, est}).next())
        cn.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_razao, est_desabilitado) "
                   "values (?, ?, ?, ?, 'N')",
                   {emp, est, QStringLiteral("Loja %1/%2").arg(emp).arg(est),
                    QStringLiteral("Farmácia Amostra %1/%2 Ltda.").arg(emp).arg(est)});

    // Sellers: eight of company 1 (7 disabled, 8 not a seller), two of company 2.
    const char* nomes[] = {"ANA PAULA", "BRUNO LIMA", "CARLA DIAS", "DAVI ROCHA",
                           "ELISA MOTA", "FABIO NUNES", "GABRIELA SA", "HUGO PIRES"};
    for (int c = 1; c <= 8; ++c)
      cn.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                 "values (1, ?, ?, ?, ?)",
                 {c, QString::fromLatin1(nomes[c - 1]), c == 8 ? "C" : "V", c == 7 ? "S" : "N"});
    for (int c = 1; c <= 2; ++c)
      cn.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                 "values (2, ?, ?, 'V', 'N')",
                 {c, QStringLiteral("VENDEDOR %1 EMPRESA 2").arg(c)});

    // Natures of operation (company 1 all of them, company 2 the first two).
    for (int emp : {1, 2})
      for (const Natureza& n : kNaturezas) {
        if (emp == 2 && &n - kNaturezas > 1) break;
        cn.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_relatorios, no_desabilitado) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {emp, QString::fromLatin1(n.codigo), QString::fromLatin1(n.comp), QString::fromLatin1(n.descr),
                    n.relatorios, QString::fromLatin1(n.desabilitado)});
      }

    // Payment conditions, card terminals, vehicles, physicians.
    const char* condicoes[] = {"A VISTA", "30 DIAS", "CARTAO CREDITO", "30/60/90"};
    for (int emp : {1, 2})
      for (int c = 1; c <= 4; ++c)
        cn.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado, cpr_pos) "
                   "values (?, ?, ?, 'N', ?)",
                   {emp, c, QString::fromLatin1(condicoes[c - 1]), c == 3 ? QVariant(1) : QVariant()});
    // Terminals 1 to 3 in use, 4 disabled.
    for (int p = 1; p <= 4; ++p)
      cn.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto, pos_descricao, pos_desabilitado) "
                 "values (1, 1, ?, ?, ?, ?)",
                 {p, QStringLiteral("11.222.333/000%1-81").arg(p), QStringLiteral("POS %1 REDE").arg(p), p == 4 ? "S" : "N"});
    for (int v = 1; v <= 2; ++v)
      cn.Execute("insert into veiculos (emp_codigo, veic_codigo, veic_placa) values (1, ?, ?)",
                 {v, QStringLiteral("KGB-10%1").arg(v)});
    for (int m = 1; m <= 3; ++m)
      cn.Execute("insert into medicos (med_codigo, med_nome) values (?, ?)", {m, QStringLiteral("DR. MEDICO %1").arg(m)});

    // Departments 1 to 3 of company 1 (the products' department 4 is missing).
    for (int d = 1; d <= 3; ++d)
      if (!cn.Run("select dep_codigo from departamentos where emp_codigo = 1 and dep_codigo = ?", {d}).next())
        cn.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr, dep_desabilitado) values (1, ?, ?, 'N')",
                   {d, QStringLiteral("DEPARTAMENTO %1").arg(d)});

    // Customer groups 1 to 3 (the customers' gru_codigo); the fourth disabled.
    for (int g = 1; g <= 4; ++g)
      if (!cn.Run("select gru_codigo from grupo where gru_codigo = ?", {g}).next())
        cn.Execute("insert into grupo (gru_codigo, gru_descricao, gru_desabilitado) values (?, ?, ?)",
                   {g, QStringLiteral("GRUPO %1").arg(g), g == 4 ? "S" : "N"});

    // Customers: sixty in the ten cities, statuses 2 to 5, every seventh without a code,
    // billing rows with a seller and a payment condition; and the anonymous customer.
    const QStringList cidades = Cidades();
    QStringList doctos;
    for (int c = 1; c <= 60; ++c) {
      const QString d = docto(c);
      doctos << d;
      const QString cidade = cidades[c % cidades.size()];
      cn.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_cidade, cf_uf, cf_ender, cf_bairro, "
                 "cf_fone, gru_codigo, cf_desabilitado) values (?, ?, ?, ?, ?, 'PE', ?, ?, ?, ?, 'N')",
                 {d, c % 7 == 0 ? QVariant() : QVariant(QStringLiteral(" C%1 ").arg(c, 3, 10, QLatin1Char('0'))),
                  QStringLiteral("CLIENTE %1").arg(c, 2, 10, QLatin1Char('0')), 2 + c % 4,
                  cidade.isNull() ? QVariant() : QVariant(cidade), QStringLiteral("RUA %1").arg(c),
                  QStringLiteral("BAIRRO %1").arg(c % 5), QStringLiteral("8133%1").arg(c, 4, 10, QLatin1Char('0')),
                  1 + c % 3});
      cn.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cpr_num, col_codigo) values (?, 1, 1, ?, ?)",
                 {d, 1 + c % 4, 1 + c % 6});
    }
    cn.Execute("insert into clifor (cf_docto, cf_nome, cf_status, cf_cidade, cf_uf) values (?, 'CONSUMIDOR', 2, 'RECIFE', 'PE')",
               {kDoctoAnonimo});

    // Products: eighty, classified; every tenth sold by weight.
    for (int p = 1; p <= 80; ++p) {
      const QString codigo = QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0'));
      cn.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade, prod_calcpeso) values (?, ?, ?, ?)",
                 {codigo, QStringLiteral("PRODUTO %1").arg(p), p % 10 == 0 ? "KG" : "UN", p % 10 == 0 ? 1 : 0});
      cn.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, clas_codigo, sub_codigo, "
                 "col_codigo) values (1, 1, ?, ?, ?, ?, ?)",
                 {codigo, 1 + p % 4, 1 + p % 3, 1 + p % 2, 1 + p % 5});
    }

    // The sales, their items, instalments and returns: many thousands of rows, written by the
    // engine's bulk load.
    using Lote = db::BatchInsert;
    Lote pedidos(cn, QStringLiteral("pedidos"),
                 {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "cf_docto", "ped_emissao", "ped_data",
                  "ped_entrega", "ped_total", "ped_subtotal", "ped_difer", "col_codigo", "cpr_num", "ped_natoper",
                  "ped_nocomp", "ped_tipo", "ped_status", "ped_nf", "ped_serienf", "ped_auxiliar", "ped_hora_venda",
                  "rec_docto", "pos_numero", "veic_codigo", "med_crm"},
                 Lote::Way::Load);
    Lote pedidosItens(cn, QStringLiteral("pedidos_itens"),
                      {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "item_numero", "prod_codigo", "item_qtde",
                       "item_peso", "item_vlunit", "item_subtotal", "item_difer", "item_total", "col_codigo"},
                      Lote::Way::Load);
    Lote parcelasPed(cn, QStringLiteral("pedidos_parcelas"),
                     {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "parc_numero", "parc_vencto", "parc_valor",
                      "parc_condicao"},
                     Lote::Way::Load);
    Lote manut(cn, QStringLiteral("pedidos_manut"),
               {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "man_data", "man_valor", "man_historico"},
               Lote::Way::Load);
    Lote manutItens(cn, QStringLiteral("pedidos_manut_itens"),
                    {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "item_numero", "prod_codigo", "man_qtde",
                     "man_peso", "man_valunit", "man_total", "col_codigo"},
                    Lote::Way::Load);
    const QString devolucao = QStringLiteral("DEVOLUCAO");
    const QDate fim = o.inicio.addMonths(o.meses).addDays(-1);
    const int dias = int(o.inicio.daysTo(fim)) + 1;
    const int nNat = int(std::size(kNaturezas)) - 1;  // the disabled one is not sold
    for (int n = 1; n <= o.vendas; ++n) {
      int emp = 1, est = 1;
      const int lugar = s.ate(20);
      if (lugar == 0) est = 2;
      else if (lugar == 1) emp = 2;
      const QDate emissao = o.inicio.addDays(s.ate(dias));
      const bool semEntrega = s.chance(10);
      const QDate entrega = emissao.addDays(s.ate(4));
      const char* tipo = s.chance(85) ? "S" : "E";
      const int status = s.ate(4);
      QVariant cliente;
      const int qual = s.ate(100);
      if (qual < 5) cliente = kDoctoAnonimo;
      else if (qual < 7) cliente = kDoctoSemCadastro;
      else cliente = doctos[s.ate(int(doctos.size()))];
      QVariant vendedor;
      const int v = s.ate(100);
      if (v < 3) vendedor = QVariant();
      else if (v < 5) vendedor = 99;  // not registered
      else vendedor = 1 + s.ate(8);
      const int cond = s.chance(4) ? 9 : 1 + s.ate(4);  // 9: missing from cond_pagto
      const Natureza& nat = kNaturezas[emp == 2 ? s.ate(2) : s.ate(nNat)];
      const bool nota = s.chance(60);

      // Items: 1 to 4 lines, the order's subtotal is their sum.
      const int linhas = 1 + s.ate(4);
      qint64 subtotal = 0;
      struct Item {
        QString prod;
        int qtde;
        qint64 unit;
        QVariant col;
      };
      QList<Item> itens;
      for (int i = 0; i < linhas; ++i) {
        Item it{QStringLiteral("P%1").arg(1 + s.ate(80), 4, 10, QLatin1Char('0')), 1 + s.ate(3),
                qint64(150 + s.ate(20000)), s.chance(20) ? QVariant(1 + s.ate(6)) : QVariant()};
        subtotal += it.qtde * it.unit;
        itens << it;
      }
      qint64 difer = 0;
      const int ajuste = s.ate(10);
      if (ajuste == 0) difer = -subtotal / 10;        // discount
      else if (ajuste == 1) difer = subtotal / 20;    // surcharge
      const qint64 total = subtotal + difer;
      const QString complPed = QStringLiteral("");
      QVariantList venda = {
          emp, est, n, complPed, cliente, dia(emissao), dia(emissao), semEntrega ? QVariant() : dia(entrega),
          dinheiro(total), dinheiro(subtotal), dinheiro(difer), vendedor, cond, QString::fromLatin1(nat.codigo),
          QString::fromLatin1(nat.comp), QString::fromLatin1(tipo), status, nota ? QVariant(50000 + n) : QVariant(),
          nota ? QVariant(QStringLiteral("1")) : QVariant(), s.chance(30) ? QVariant(7000 + n) : QVariant(),
          QDateTime(emissao, QTime(8 + s.ate(10), s.ate(60))), cond == 3 ? QVariant(QStringLiteral("CT%1").arg(n)) : QVariant(),
          cond == 3 ? QVariant(1 + s.ate(3)) : QVariant(), s.chance(5) ? QVariant(1 + s.ate(2)) : QVariant(),
          s.chance(5) ? QVariant(QStringLiteral("CRM%1").arg(1 + s.ate(3))) : QVariant()};
      // A card sale keeps its terminal's number in eight digits before the terminal's document.
      if (cond == 3)
        venda[21] = QStringLiteral("%1%2").arg(venda[22].toInt(), 8, 10, QLatin1Char('0')).arg(n, 6, 10, QLatin1Char('0'));
      pedidos.add(venda);
      for (int i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        pedidosItens.add({emp, est, n, complPed, i + 1, it.prod, it.qtde,
                          it.prod.endsWith(QLatin1Char('0')) ? QVariant(it.qtde * 0.25) : QVariant(0),  // sold by weight
                          dinheiro(it.unit), dinheiro(it.qtde * it.unit), 0, dinheiro(it.qtde * it.unit), it.col});
      }
      // Instalments of the four kinds: 1 on term, 2 at the till, 3 card, 4 on delivery.
      const int parcelas = cond == 4 ? 3 : 1;
      const QString kind = QStringLiteral("%1").arg(cond == 3 ? 3 : (cond == 2 || cond == 4) ? 1 : (n % 5 == 0 ? 4 : 2),
                                                    9, 10, QLatin1Char('0'));
      qint64 resto = total;
      for (int p = 1; p <= parcelas; ++p) {
        const qint64 valor = p == parcelas ? resto : total / parcelas;
        resto -= valor;
        parcelasPed.add({emp, est, n, complPed, p, dia(emissao.addDays(30 * (p - (cond == 1 ? 1 : 0)))), dinheiro(valor), kind});
      }
      // Returns: one sale in twenty gives back its first line, up to two months later
      // (so some fall in a later period than the sale).
      if (*tipo == 'S' && s.chance(5)) {
        const QDate volta = std::min(fim, emissao.addDays(1 + s.ate(60)));
        const Item& it = itens.first();
        manut.add({emp, est, n, complPed, dia(volta), dinheiro(it.unit), devolucao});
        manutItens.add({emp, est, n, complPed, 1, it.prod, 1, 0, dinheiro(it.unit), dinheiro(it.unit),
                        vendedor.isNull() ? QVariant() : QVariant(vendedor.toString())});
      }
    }
    // Returns whose sale row is gone (the order was purged after the return was booked): three
    // in company 1 establishment 1, one in company 2.
    {
      struct Orfa {
        int emp, est, numero, mes, dia, qtde;
        const char* prod;
        qint64 unit;
        QVariant col;
      };
      const Orfa orfas[] = {{1, 1, 900001, 1, 14, 1, "P0003", 4590, 2},
                            {1, 1, 900002, 3, 9, 2, "P0010", 1275, QVariant()},
                            {1, 1, 900003, 5, 27, 1, "P0017", 8800, 99},
                            {2, 1, 900004, 2, 18, 1, "P0021", 3300, 1}};
      for (const Orfa& r : orfas) {
        const QDate volta(o.inicio.year(), o.inicio.month(), 1);
        const QDate data = volta.addMonths(r.mes - 1).addDays(r.dia - 1);
        if (data > fim) continue;
        const qint64 total = r.qtde * r.unit;
        manut.add({r.emp, r.est, r.numero, QStringLiteral(""), dia(data), dinheiro(total), devolucao});
        manutItens.add({r.emp, r.est, r.numero, QStringLiteral(""), 1, QString::fromLatin1(r.prod), r.qtde,
                        QString::fromLatin1(r.prod).endsWith(QLatin1Char('0')) ? QVariant(r.qtde * 0.25) : QVariant(0),
                        dinheiro(r.unit), dinheiro(total), r.col.isNull() ? QVariant() : QVariant(r.col.toString())});
      }
    }
    for (Lote* l : {&pedidos, &pedidosItens, &parcelasPed, &manut, &manutItens}) l->flush();
    cn.CommitTrans();
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
}

}  // namespace amostra
