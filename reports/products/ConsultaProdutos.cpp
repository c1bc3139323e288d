#include "reports/products/ConsultaProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace ProdutosVendidos {

namespace {

enum class MetadeCp { Vendas, Devolucoes };

// "expr as name" -> "expr"; a bare column stays as it is.
QString expressaoCp(const QString& coluna) {
  const int i = coluna.lastIndexOf(QLatin1String(" as "), -1, Qt::CaseInsensitive);
  return i < 0 ? coluna.trimmed() : coluna.left(i).trimmed();
}

QString tabelaCp(const char* nome, const char* alias) {
  return FuncoesDiv::NomeTabela(QString::fromLatin1(nome)) + QString::fromLatin1(alias);
}

// A term of the statement (a column or a condition) with the values its text binds, and whether
// it reads the product tables (c, d).
struct TermoCp {
  TermoCp(QString t, QVariantList v = {}, bool p = false) : texto(std::move(t)), valores(std::move(v)), produto(p) {}
  QString texto;
  QVariantList valores;
  bool produto;
};

// Names the product tables c or d (as "c." or "d." after no letter, digit or underscore).
bool leProdutoCp(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("(?:^|[^A-Za-z0-9_])[cd]\\."));
  return re.match(texto).hasMatch();
}
// Names a table other than c and d.
bool leOutraCp(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("(?:^|[^A-Za-z0-9_])[abe-z]\\."));
  return re.match(texto).hasMatch();
}

QString metadeCp(const ConsultaProdutos& c, MetadeCp metade, QVariantList& valores) {
  const bool venda = metade == MetadeCp::Vendas;
  const QString sinal = venda ? QString() : QStringLiteral(" * -1");
  const char* q = venda ? "item_qtde" : "man_qtde";
  const char* p = venda ? "item_peso" : "man_peso";
  const char* t = venda ? "item_total" : "man_total";
  QStringList colunas = {QStringLiteral("b.prod_codigo"), QStringLiteral("sum(b.%1)%2 as qtde").arg(q, sinal),
                         venda && !c.pesoVendas.isEmpty() ? c.pesoVendas + QStringLiteral(" as peso")
                                                          : QStringLiteral("sum(b.%1)%2 as peso").arg(p, sinal),
                         QStringLiteral("sum(b.%1)%2 as total").arg(t, sinal), QStringLiteral("c.prod_descr"),
                         QStringLiteral("c.prod_calcpeso")};
  if (c.classificacao)
    colunas << QStringLiteral("d.dep_codigo") << QStringLiteral("d.clas_codigo") << QStringLiteral("d.sub_codigo")
            << QStringLiteral("d.col_codigo as colCodigo");
  const qsizetype proprias = colunas.size();
  for (const QString& k : c.colunas) colunas << (venda ? k : c.devolucoes.value(k, k));
  // Every column by its own name, so that the ordering of the union finds it on every engine.
  for (QString& k : colunas)
    if (!k.contains(QLatin1String(" as "), Qt::CaseInsensitive) && k.contains(QLatin1Char('.')))
      k += QStringLiteral(" as ") + k.mid(k.indexOf(QLatin1Char('.')) + 1);
  // The columns' values come first, in the order of the text.
  QList<QVariantList> valoresColuna(colunas.size());
  if (venda)
    for (qsizetype i = 0; i < c.colunas.size(); ++i) valoresColuna[proprias + i] = c.valoresColunas.value(c.colunas[i]);

  const bool comoVenda = venda || c.devolucoesPelaVenda;
  const bool natureza = comoVenda ? c.naturezaVendas || c.soRelatorios : c.naturezaDevolucoes;
  const bool detalhe = c.classificacao || c.detalhe;
  QStringList de;
  if (venda) de << tabelaCp("pedidos", "a") << tabelaCp("pedidos_itens", "b");
  else de << tabelaCp("pedidos_manut", "m") << tabelaCp("pedidos_manut_itens", "b");
  const bool comVenda = venda || !c.devolucoesSemVenda;
  if (!venda && comVenda) de << tabelaCp("pedidos", "a");
  const qsizetype documentos = de.size();  // the product tables follow these in one piece
  if (natureza) de << tabelaCp("nat_operacao", "e");
  if (c.cliente) de << tabelaCp("clifor", "g");
  if (c.vendedor) de << tabelaCp("colaboradores", "s");
  QStringList deProduto{tabelaCp("produtos", "c")};
  if (detalhe) deProduto << tabelaCp("produtos_detalhe", "d");

  const QString doc = venda ? QStringLiteral("a") : QStringLiteral("m");
  const QString data = comoVenda ? QStringLiteral("a.ped_emissao") : QStringLiteral("m.man_data");
  QList<TermoCp> onde;
  onde << TermoCp{QStringLiteral("%1 between ? and ?").arg(data),
                  {FuncoesDiv::DataValor(c.ini), FuncoesDiv::DataValor(c.fin)}};
  onde << TermoCp{QStringLiteral("%1.emp_codigo = ?").arg(doc), {int(intEmpresa)}}
       << TermoCp{QStringLiteral("%1.est_codigo = ?").arg(doc), {int(intEstab)}};
  for (const char* k : {"emp_codigo", "est_codigo", "ped_numero", "ped_compl"}) {
    onde << TermoCp{QStringLiteral("%1.%2 = b.%2").arg(doc, QLatin1String(k))};
    if (!venda && comVenda) onde << TermoCp{QStringLiteral("m.%1 = a.%1").arg(QLatin1String(k))};
  }
  onde << TermoCp{QStringLiteral("b.prod_codigo = c.prod_codigo"), {}, true};
  if (detalhe)
    onde << TermoCp{QStringLiteral("d.emp_codigo = ?"), {int(intEmpresa)}, true}
         << TermoCp{QStringLiteral("d.est_codigo = ?"), {int(intEstab)}, true}
         << TermoCp{QStringLiteral("d.prod_codigo = c.prod_codigo"), {}, true};
  if (natureza)
    onde << TermoCp{QStringLiteral("a.emp_codigo = e.emp_codigo")} << TermoCp{QStringLiteral("a.ped_natoper = e.no_codigo")}
         << TermoCp{QStringLiteral("a.ped_nocomp = e.no_comp")};
  if (c.cliente) onde << TermoCp{QStringLiteral("a.cf_docto = g.cf_docto")};
  // The returned line's seller is kept as text.
  const bool vendedorTexto = c.vendedorItem && !venda;
  if (c.vendedor) {
    onde << TermoCp{QStringLiteral("a.emp_codigo = s.emp_codigo")};
    onde << TermoCp{vendedorTexto ? QStringLiteral("b.col_codigo = cast(s.col_codigo as varchar(10))")
                                  : ColunaVendedor(c) + QStringLiteral(" = s.col_codigo")};
  }
  if (!c.umVendedor.isNull())
    onde << TermoCp{ColunaVendedor(c) + QStringLiteral(" = ?"), {vendedorTexto ? QVariant(c.umVendedor.toString()) : c.umVendedor}};
  for (const Condicao& k : c.condicoes) onde << TermoCp{k.texto, k.valores, leProdutoCp(k.texto)};
  if (comoVenda && c.soVendas) onde << TermoCp{QStringLiteral("a.ped_tipo = ?"), {QStringLiteral("S")}};
  if (comoVenda && c.soRelatorios) onde << TermoCp{QStringLiteral("e.no_relatorios = ?"), {1}};
  const QString filtro = detalhe ? FiltroValido(c.filtroProdutos) : QString();

  // Sums and constants (a returns half's "0 as custo") stay out of the grouping; any other
  // column (a stock in place of the weight sold) is grouped.
  static const QRegularExpression agregadoCp(QStringLiteral("^(?:(?:sum|avg|count|min|max)\\(.*|-?\\d+(?:\\.\\d+)?)$"),
                                             QRegularExpression::CaseInsensitiveOption);
  auto agregado = [](const QString& coluna) { return agregadoCp.match(expressaoCp(coluna)).hasMatch(); };
  auto nome = [](const QString& coluna) {
    const int i = coluna.lastIndexOf(QLatin1String(" as "), -1, Qt::CaseInsensitive);
    return i < 0 ? QString() : coluna.mid(i + 4).trimmed();
  };

  // The lines summed per product first, and the product's own rows (c, d) read once per product
  // after: the same groups, as c and d hold one row per product, but the grouping of a year of
  // lines no longer carries the product's texts, nor looks them up line by line. Where a column
  // or condition mixes the product tables with the others (a sum over a product column), or a
  // product column binds values, the statement stays in one piece.
  const bool dialeto = strBanco == QLatin1String("SQLite") || strBanco == QLatin1String("PostgreSQL");
  bool separa = dialeto;
  for (qsizetype i = 0; separa && i < colunas.size(); ++i) {
    if (nome(colunas[i]).isEmpty()) separa = false;
    else if (leProdutoCp(colunas[i]) && (agregado(colunas[i]) || leOutraCp(expressaoCp(colunas[i])) || !valoresColuna[i].isEmpty()))
      separa = false;
  }
  for (const TermoCp& k : onde)
    if (k.produto && k.texto != QLatin1String("b.prod_codigo = c.prod_codigo") && leOutraCp(k.texto)) separa = false;

  if (!separa) {
    for (const QVariantList& v : valoresColuna) valores << v;
    QStringList termos;
    for (const TermoCp& k : onde) {
      termos << k.texto;
      valores << k.valores;
    }
    QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from") +
                  (de.mid(0, documentos) + deProduto + de.mid(documentos)).join(QLatin1Char(',')) + QStringLiteral(" where ") + termos.join(QStringLiteral(" and "));
    if (!filtro.isEmpty()) sql += QStringLiteral(" and") + filtro;
    QStringList grupo;
    for (const QString& k : colunas)
      if (!agregado(k)) grupo << expressaoCp(k);
    return sql + QStringLiteral(" group by ") + grupo.join(QStringLiteral(", "));
  }

  QStringList fora, dentro, grupo;
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    if (leProdutoCp(colunas[i])) {
      fora << colunas[i];
      continue;
    }
    dentro << colunas[i];
    valores << valoresColuna[i];
    fora << QStringLiteral("x.%1 as %1").arg(nome(colunas[i]));
    if (!agregado(colunas[i])) grupo << expressaoCp(colunas[i]);
  }
  QStringList termosDentro, termosFora{QStringLiteral("x.prod_codigo = c.prod_codigo")};
  QVariantList valoresFora;
  for (const TermoCp& k : onde) {
    if (k.texto == QLatin1String("b.prod_codigo = c.prod_codigo")) continue;
    (k.produto ? termosFora : termosDentro) << k.texto;
    (k.produto ? valoresFora : valores) << k.valores;
  }
  valores << valoresFora;
  QString sql = QStringLiteral("select ") + fora.join(QStringLiteral(", ")) + QStringLiteral(" from (select ") +
                dentro.join(QStringLiteral(", ")) + QStringLiteral(" from") + de.join(QLatin1Char(',')) +
                QStringLiteral(" where ") + termosDentro.join(QStringLiteral(" and ")) + QStringLiteral(" group by ") +
                grupo.join(QStringLiteral(", ")) + QStringLiteral(") x,") + deProduto.join(QLatin1Char(',')) +
                QStringLiteral(" where ") + termosFora.join(QStringLiteral(" and "));
  if (!filtro.isEmpty()) sql += QStringLiteral(" and") + filtro;
  return sql;
}

}  // namespace

QString ColunaVendedor(const ConsultaProdutos& c) {
  return c.vendedorItem ? QStringLiteral("b.col_codigo") : QStringLiteral("a.col_codigo");
}

QString FiltroValido(const QString& filtro) {
  if (filtro.trimmed().isEmpty()) return {};
  // " d.dep_codigo in (001 ,002 ) and c.esp_codigo in (003)": aliases, known columns, digits.
  static const QRegularExpression forma(
      QStringLiteral("^ %1(?: and %1)*$")
          .arg(QStringLiteral("[dc]\\.(?:dep|clas|sub|col|fab|esp)_codigo in \\(\\d+(?: ?,\\d+)* ?\\)")));
  return forma.match(filtro).hasMatch() ? filtro : QString();
}

bool FiltroLigado(const QString& filtro, QString& termos, QVariantList& valores) {
  termos.clear();
  if (filtro.trimmed().isEmpty()) return true;
  if (FiltroValido(filtro).isEmpty()) return false;
  static const QRegularExpression termo(QStringLiteral("([dc]\\.[a-z]+_codigo) in \\(([^)]*)\\)"));
  QStringList partes;
  QVariantList codigos;
  for (auto it = termo.globalMatch(filtro); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QStringList marcas;
    for (const QString& codigo : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      bool ok = false;
      const qlonglong n = codigo.trimmed().toLongLong(&ok);
      if (!ok) return false;
      codigos << n;
      marcas << QStringLiteral("?");
    }
    partes << m.captured(1) + QStringLiteral(" in (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  termos = QLatin1Char(' ') + partes.join(QStringLiteral(" and "));
  valores << codigos;
  return true;
}

QString OrdemSql(const QStringList& chaves) {
  if (strBanco != QLatin1String("SQLite") && strBanco != QLatin1String("PostgreSQL")) return chaves.join(QStringLiteral(", "));
  QStringList termos;
  for (const QString& k : chaves) termos << k + QStringLiteral(" nulls first");
  return termos.join(QStringLiteral(", "));
}

QString MontaConsulta(const ConsultaProdutos& c, QVariantList& valores) {
  // One half after the other: their values are appended in the order of the text.
  QString sql = metadeCp(c, MetadeCp::Vendas, valores);
  sql += QStringLiteral(" union all ") + metadeCp(c, MetadeCp::Devolucoes, valores);
  if (!c.ordem.isEmpty()) sql += QStringLiteral(" order by ") + OrdemSql(c.ordem);
  return sql;
}

QString MontaPorClassificacao(const ConsultaProdutos& c, int niveis, QVariantList& valores) {
  using FuncoesDiv::NuloSQL;
  struct NivelCp {
    const char *codigo, *descricao, *tabela, *alias, *coluna;
  };
  static const NivelCp nomes[] = {{"dep_codigo", "dep_descr", "departamentos", "p1", "dep_codigo"},
                                  {"clas_codigo", "clas_descr", "classes", "p2", "clas_codigo"},
                                  {"sub_codigo", "sub_descr", "subclasses", "p3", "sub_codigo"},
                                  {"col_codigo", "col_descr", "colecao", "p4", "colCodigo"}};
  niveis = std::clamp(niveis, 1, 4);
  QStringList colunas{QStringLiteral("sum(w.total) as soma")}, juncoes, grupo, ordem;
  for (int i = 0; i < niveis; ++i) {
    const NivelCp& n = nomes[i];
    const QString codigo = QStringLiteral("w.") + QLatin1String(n.coluna);
    const QString descricao = QStringLiteral("%1.%2").arg(QLatin1String(n.alias), QLatin1String(n.descricao));
    colunas << NuloSQL(codigo, QStringLiteral("0")) + QStringLiteral(" as ") + QLatin1String(n.codigo)
            << NuloSQL(descricao, QStringLiteral("'NENHUM'")) + QStringLiteral(" as ") + QLatin1String(n.descricao);
    juncoes << QStringLiteral(" left join") + FuncoesDiv::NomeTabela(QString::fromLatin1(n.tabela)) +
                   QLatin1String(n.alias) +
                   QStringLiteral(" on %1.emp_codigo = ? and %1.%2 = %3")
                       .arg(QLatin1String(n.alias), QLatin1String(n.codigo), codigo);
    grupo << codigo << descricao;
    ordem << codigo;
  }
  // The share of each group in the whole; over a zero or empty whole, 0. The two engines this
  // build runs on take the whole as the sum of the groups' sums, so that the period's sales and
  // returns are read once; the other dialects read them a second time for it.
  const bool somaDosGrupos = strBanco == QLatin1String("SQLite") || strBanco == QLatin1String("PostgreSQL");
  const QString inteiro = somaDosGrupos ? QStringLiteral("sum(sum(w.total)) over ()") : QStringLiteral("u.total");
  colunas << NuloSQL(QStringLiteral("sum(w.total) * 100 / ") + FuncoesDiv::SeZeroSQL(inteiro, QStringLiteral("NULL")),
                     QStringLiteral("0")) +
                 QStringLiteral(" as porcentagem");
  if (!somaDosGrupos) grupo << QStringLiteral("u.total");
  ConsultaProdutos base = c;
  base.classificacao = true;
  base.ordem.clear();
  QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from ");
  if (!somaDosGrupos) sql += QStringLiteral("(select sum(t.total) as total from (") + MontaConsulta(base, valores) +
                             QStringLiteral(") t) u, ");
  sql += QStringLiteral("(") + MontaConsulta(base, valores) + QStringLiteral(") w") + juncoes.join(QString());
  for (int i = 0; i < niveis; ++i) valores << int(intEmpresa);
  sql += QStringLiteral(" group by ") + grupo.join(QStringLiteral(", ")) + QStringLiteral(" order by ") + OrdemSql(ordem);
  return sql;
}

void AdicionaPrazo(ConsultaProdutos& c, Prazo forma) {
  using FuncoesDiv::NomeTabela;
  // Subqueries of the sale's own keys (through their primary keys), not derived tables, so
  // that no engine recomputes a whole table per line.
  QString prazo;
  QVariantList valores;
  if (forma == Prazo::Aritmetica) {
    // The plain average of the terms of the sale's payment condition; none without terms.
    prazo = QStringLiteral("avg((select avg(n.cpr_prazo) from") + NomeTabela("cond_pagto") + QStringLiteral("m,") +
            NomeTabela("cond_pagto_prazos") +
            QStringLiteral("n where m.emp_codigo = a.emp_codigo and m.cpr_num = a.cpr_num and n.emp_codigo = "
                           "m.emp_codigo and n.cpr_num = m.cpr_num)) as prazo");
  } else {
    // Per line its value times its order's average days from the issue to the due dates of
    // its instalments (none without instalments), so an order weighs once however many lines
    // it has; over the product's value in the sales the query counts in the whole period
    // (its type and natures), 1 where that is 0 or nothing.
    const bool natureza = c.naturezaVendas || c.soRelatorios;
    QString produto = QStringLiteral("(select ") +
                      FuncoesDiv::SeZeroSQL(FuncoesDiv::NuloSQL(QStringLiteral("sum(q.item_total)"), QStringLiteral("0")),
                                            QStringLiteral("1")) +
                      QStringLiteral(" from") + NomeTabela("pedidos") + QStringLiteral("p,") + NomeTabela("pedidos_itens") +
                      QStringLiteral("q");
    if (natureza) produto += QStringLiteral(",") + NomeTabela("nat_operacao") + QStringLiteral("t");
    produto += QStringLiteral(" where q.prod_codigo = b.prod_codigo and p.emp_codigo = ? and p.est_codigo = ? and "
                              "p.ped_emissao between ? and ? and q.emp_codigo = p.emp_codigo and q.est_codigo = "
                              "p.est_codigo and q.ped_numero = p.ped_numero and q.ped_compl = p.ped_compl");
    valores << int(intEmpresa) << int(intEstab) << FuncoesDiv::DataValor(c.ini) << FuncoesDiv::DataValor(c.fin);
    if (natureza)
      produto += QStringLiteral(" and t.emp_codigo = p.emp_codigo and t.no_codigo = p.ped_natoper and t.no_comp = "
                                "p.ped_nocomp");
    if (c.soVendas) {
      produto += QStringLiteral(" and p.ped_tipo = ?");
      valores << QStringLiteral("S");
    }
    if (c.soRelatorios) {
      produto += QStringLiteral(" and t.no_relatorios = ?");
      valores << 1;
    }
    produto += QStringLiteral(")");
    prazo = QStringLiteral("sum(b.item_total * (select avg(") +
            FuncoesDiv::DiasSQL(QStringLiteral("a.ped_emissao"), QStringLiteral("m.parc_vencto")) +
            QStringLiteral(") from") + NomeTabela("pedidos_parcelas") +
            QStringLiteral("m where m.emp_codigo = a.emp_codigo and m.est_codigo = a.est_codigo and m.ped_numero = "
                           "a.ped_numero and m.ped_compl = a.ped_compl)) * 1.0 / ") +
            produto + QStringLiteral(" as prazo");
  }
  c.colunas << prazo;
  c.devolucoes.insert(prazo, QStringLiteral("0 as prazo"));
  c.valoresColunas.insert(prazo, valores);
}

QString MontaTotalGeral(const ConsultaProdutos& c, QVariantList& valores) {
  ConsultaProdutos base = c;
  base.colunas.clear();
  base.devolucoes.clear();
  base.valoresColunas.clear();
  base.pesoVendas.clear();
  base.ordem.clear();
  // The halves told apart: the sales' sum (Null without sales) and the returns' (negated
  // already, 0 without returns).
  const QString metade = QStringLiteral("1 as venda");
  base.colunas << metade;
  base.devolucoes.insert(metade, QStringLiteral("0 as venda"));
  return QStringLiteral("select sum(case when t.venda = 1 then t.total end) + ") +
         FuncoesDiv::NuloSQL(QStringLiteral("sum(case when t.venda = 0 then t.total end)"), QStringLiteral("0")) +
         QStringLiteral(" as total_geral from (") + MontaConsulta(base, valores) + QStringLiteral(") t");
}

}  // namespace ProdutosVendidos
