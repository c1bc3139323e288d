#include "common/buscas/ConsultaProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/EmLista.h"

using namespace FuncoesDiv;

namespace Buscas {

// The joins of the search statements, in the dialect's form.
namespace juncoes {

bool dialetoOracle() { return strBanco == QLatin1String("Oracle"); }
bool dialetoAccess() { return strBanco == QLatin1String("Access"); }

// One condition of a join: the joined table's column, the operator and the other side.
struct CondicaoJuncao {
  QString coluna;
  QString operador;
  QString outro;
};

struct Juncao {
  QString tabela;
  QString alias;
  bool externa = false;
  QList<CondicaoJuncao> condicoes;
  QVariantList valores;  // of the "?" of its conditions, in order
};

// "from" and the join conditions: ANSI joins (nested for Access), or for Oracle the table
// list with the join conditions in the where clause and (+) on the outer side.
struct DeOnde {
  QString de;
  QStringList condicoes;  // joined by "and" into the where clause (Oracle)
  QVariantList valoresDe, valoresCondicoes;
};

// The ANSI joins after the first table, with the values of their conditions.
QString juncoesAnsi(const QList<Juncao>& juncoes, QVariantList& valores) {
  QString de;
  for (const Juncao& j : juncoes) {
    QStringList on;
    for (const CondicaoJuncao& c : j.condicoes)
      on << (c.operador.isEmpty() ? c.coluna : c.coluna + QStringLiteral(" ") + c.operador + QStringLiteral(" ") + c.outro);
    de += (j.externa ? QStringLiteral(" left join") : QStringLiteral(" inner join")) + NomeTabela(j.tabela) + j.alias +
          QStringLiteral(" on ") + on.join(QStringLiteral(" and "));
    valores += j.valores;
  }
  return de;
}

DeOnde montaDe(const QString& baseTabela, const QString& baseAlias, const QList<Juncao>& juncoes) {
  DeOnde r;
  if (dialetoOracle()) {
    r.de = NomeTabela(baseTabela) + baseAlias;
    for (const Juncao& j : juncoes) {
      r.de += QStringLiteral(",") + NomeTabela(j.tabela) + j.alias;
      for (const CondicaoJuncao& c : j.condicoes)
        r.condicoes << c.coluna + (j.externa ? QStringLiteral("(+) ") : QStringLiteral(" ")) + c.operador +
                           QStringLiteral(" ") + c.outro;
      r.valoresCondicoes += j.valores;
    }
    return r;
  }
  QString de = NomeTabela(baseTabela) + baseAlias;
  for (int i = 0; i < juncoes.size(); ++i) {
    if (dialetoAccess() && i > 0) de = QStringLiteral("(") + de + QStringLiteral(")");
    de += juncoesAnsi({juncoes[i]}, r.valoresDe);
  }
  r.de = de;
  return r;
}

Juncao precoDaTabela(const QString& alias, const TabelaPreco& t, const std::optional<vb::Currency>& janela) {
  Juncao j{QStringLiteral("precos"), QStringLiteral(" ") + alias, true, {}, {}};
  j.condicoes = {{alias + QStringLiteral(".emp_codigo"), QStringLiteral("="), QStringLiteral("d.emp_codigo")},
                 {alias + QStringLiteral(".est_codigo"), QStringLiteral("="), QStringLiteral("d.est_codigo")},
                 {alias + QStringLiteral(".prod_codigo"), QStringLiteral("="), QStringLiteral("d.prod_codigo")},
                 {alias + QStringLiteral(".tab_codigo"), QStringLiteral("="), QStringLiteral("?")}};
  j.valores << t.codigo;
  if (janela) {
    j.condicoes << CondicaoJuncao{alias + QStringLiteral(".pre_valor"), QStringLiteral(">="), QStringLiteral("?")}
                << CondicaoJuncao{alias + QStringLiteral(".pre_valor"), QStringLiteral("<="), QStringLiteral("?")};
    j.valores << QVariant(*janela - vb::Currency::fromRaw(1000)) << QVariant(*janela + vb::Currency::fromRaw(1000));
  }
  return j;
}

// The statement over the establishment's active items of the filter's kinds (every kind when
// none is given) with the filter's conditions, the fields and joins given.
void montaSelect(Consulta& c, const FiltroProdutos& f, const QStringList& campos, const QList<Juncao>& juncoes,
                 bool ordenada) {
  const bool postgres = strBanco == QLatin1String("PostgreSQL");
  const DeOnde de = montaDe(QStringLiteral("produtos_detalhe"), QStringLiteral(" d"), juncoes);
  QStringList onde = de.condicoes;
  QVariantList valoresOnde = de.valoresCondicoes;
  // The filter's conditions by table as well, for the PostgreSQL page that filters the products
  // before it joins their details.
  QStringList ondeProduto, ondeDetalhe;
  QVariantList valoresProduto, valoresDetalhe;
  auto condicao = [&](bool doProduto, const QString& texto, const QVariantList& valores) {
    onde << texto;
    valoresOnde += valores;
    (doProduto ? ondeProduto : ondeDetalhe) << texto;
    (doProduto ? valoresProduto : valoresDetalhe) += valores;
  };
  condicao(false, QStringLiteral("d.emp_codigo = ?"), {int(f.empresa)});
  condicao(false, QStringLiteral("d.est_codigo = ?"), {int(f.estab)});
  condicao(false, QStringLiteral("d.prod_situacao = 'A'"), {});
  QStringList marcas;
  QVariantList tipos;
  for (const QString& t : f.tipos) {
    marcas << QStringLiteral("?");
    tipos << t;
  }
  if (marcas.size() == 1)
    condicao(true, QStringLiteral("p.prod_tipo = ?"), tipos);
  else if (!marcas.isEmpty())
    condicao(true, QStringLiteral("p.prod_tipo in (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"), tipos);
  bool porTrigramas = false;
  for (const CondicaoSql& c : CondicoesContemProduto(QStringLiteral("p"), f.descricao, f.codigo, &porTrigramas))
    condicao(true, c.texto, c.valores);
  const struct {
    const std::optional<int>* valor;
    const char* condicao;
    bool doProduto;
  } codigos[] = {{&f.departamento, "d.dep_codigo = ?", false},
                 {&f.classe, "d.clas_codigo = ?", false},
                 {&f.subclasse, "d.sub_codigo = ?", false},
                 {&f.colecao, "d.col_codigo = ?", false},
                 {&f.principio, "p.pri_codigo = ?", true}};
  for (const auto& [valor, texto, doProduto] : codigos)
    if (*valor) condicao(doProduto, QString::fromLatin1(texto), {**valor});
  const QString where = QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));
  c.sql = QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" from ") + de.de + where;
  // A total order, so that the rows can be read a page at a time: the description (when
  // sorted), then the product and, with the price window, its price row. Under a text filter
  // the description is sorted as an expression no index gives: the rows are those the
  // trigrams find, and a planner walking the description's index in order for the first page
  // would read the catalogue up to the last of them.
  const bool porPaginas = !dialetoAccess() && !dialetoOracle() && strBanco != QLatin1String("SQLServer");
  const bool expressao = (!f.descricao.isEmpty() || !f.codigo.isEmpty()) && porPaginas;
  bool janela = false;
  for (const Juncao& j : juncoes) janela = janela || j.alias == QLatin1String(" pw");
  auto ordem = [&](const QString& descricao, const QString& codigo, const QString& tabela) {
    QString o = ordenada ? descricao + (expressao ? QStringLiteral(" || '', ") : QStringLiteral(", ")) + codigo : codigo;
    if (janela) o += QStringLiteral(", ") + tabela;
    return QStringLiteral(" order by ") + o;
  };
  c.sql += ordem(QStringLiteral("p.prod_descr"), QStringLiteral("d.prod_codigo"), QStringLiteral("pw.tab_codigo"));
  c.valores = de.valoresDe + valoresOnde;
  if (!porPaginas) return;
  // A page: the sorted and limited select reads only the keys of the matches (the product, its
  // description and the price row of the window), and only the page's rows are joined to their
  // other tables (prices, manufacturer, active ingredient), in the same order.
  // Where the trigrams find the products, SQLite reads the products they name first (a cross
  // join keeps that order): a planner without the tables' statistics would otherwise read the
  // establishment's whole catalogue and look each product up.
  QList<Juncao> doFiltro, daPagina;
  for (const Juncao& j : juncoes) {
    if (j.alias == QLatin1String(" pw")) doFiltro << j;
    if (j.alias != QLatin1String(" pw")) daPagina << j;
  }
  // The page's products each found by their key (a condition with no operator stands whole).
  for (Juncao& j : daPagina)
    if (j.tabela == QLatin1String("produtos"))
      j.condicoes = {{db::PelaChave(cnnBanco, NomeTabela(j.tabela), QStringLiteral("p"), QStringLiteral("prod_codigo"),
                                    QStringLiteral("d.prod_codigo")),
                      {}, {}}};
  QString chaves;
  QString ordemPagina = ordem(QStringLiteral("k.k_descr"), QStringLiteral("k.k_codigo"), QStringLiteral("k.k_tabela"));
  if (postgres && expressao) {
    // On PostgreSQL the products that hold the text (few, by the trigram index) are sorted by
    // themselves, in a subquery the planner keeps apart, and the details are looked up in that
    // order until the page is full: every detail filter applies before the limit, and no detail
    // is read for a match past the page. Joined in one select, the planner sorts the matches
    // under parallel workers, or reads every detail of the establishment into a hash.
    const QString ordemProdutos = ordenada ? QStringLiteral(" order by k_ordem, k_codigo") : QStringLiteral(" order by k_codigo");
    const QString produtos = QStringLiteral("select p.prod_codigo as k_codigo, p.prod_descr as k_descr, p.prod_descr || '' as "
                                            "k_ordem from") +
                             NomeTabela(QStringLiteral("produtos")) + QStringLiteral("p where ") +
                             ondeProduto.join(QStringLiteral(" and ")) + ordemProdutos;
    QString o = ordenada ? QStringLiteral(" order by m.k_ordem, m.k_codigo") : QStringLiteral(" order by m.k_codigo");
    if (janela) o += QStringLiteral(", pw.tab_codigo");
    chaves = QStringLiteral("select m.k_codigo, m.k_descr, m.k_ordem") +
             (janela ? QStringLiteral(", pw.tab_codigo as k_tabela") : QString()) + QStringLiteral(" from (") + produtos +
             QStringLiteral(") m inner join") + NomeTabela(QStringLiteral("produtos_detalhe")) +
             QStringLiteral("d on d.prod_codigo = m.k_codigo") + juncoesAnsi(doFiltro, c.pagina.antes) +
             QStringLiteral(" where ") + ondeDetalhe.join(QStringLiteral(" and ")) + o + QStringLiteral(" limit ? offset ?");
    c.pagina.antes = valoresProduto + c.pagina.antes + valoresDetalhe;
    ordemPagina = ordenada ? QStringLiteral(" order by k.k_ordem, k.k_codigo") : QStringLiteral(" order by k.k_codigo");
    if (janela) ordemPagina += QStringLiteral(", k.k_tabela");
  } else {
    const QString deChaves = porTrigramas ? QStringLiteral(" from") + NomeTabela(QStringLiteral("produtos")) +
                                                QStringLiteral("p cross join") + NomeTabela(QStringLiteral("produtos_detalhe")) +
                                                QStringLiteral("d on d.prod_codigo = p.prod_codigo")
                                          : QStringLiteral(" from") + NomeTabela(QStringLiteral("produtos_detalhe")) +
                                                QStringLiteral("d inner join") + NomeTabela(QStringLiteral("produtos")) +
                                                QStringLiteral("p on p.prod_codigo = d.prod_codigo");
    chaves = QStringLiteral("select d.prod_codigo as k_codigo, p.prod_descr as k_descr") +
             (janela ? QStringLiteral(", pw.tab_codigo as k_tabela") : QString()) + deChaves +
             juncoesAnsi(doFiltro, c.pagina.antes) + where +
             ordem(QStringLiteral("p.prod_descr"), QStringLiteral("d.prod_codigo"), QStringLiteral("pw.tab_codigo")) +
             QStringLiteral(" limit ? offset ?");
    c.pagina.antes += valoresOnde;
  }
  c.pagina.depois = {int(f.empresa), int(f.estab)};
  c.pagina.sql = QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" from (") + chaves +
                 QStringLiteral(") k inner join") + NomeTabela(QStringLiteral("produtos_detalhe")) +
                 QStringLiteral("d on d.emp_codigo = ? and d.est_codigo = ? and d.prod_codigo = k.k_codigo") +
                 juncoesAnsi(daPagina, c.pagina.depois) + ordemPagina;
}

}  // namespace juncoes

using namespace juncoes;

db::Connection::Leitura LeituraTabelasPreco(short empresa, bool soHabilitadas) {
  return {QStringLiteral("select tab_codigo, tab_descr from ") + NomeTabela(QStringLiteral("tab_precos")) +
              QStringLiteral(" where emp_codigo = ?") +
              (soHabilitadas ? QStringLiteral(" and tab_desabilitado = 'N'") : QString()),
          {int(empresa)}};
}

QList<TabelaPreco> TabelasPreco(const QVector<QVariantList>& linhas) {
  QList<TabelaPreco> tabelas;
  for (const QVariantList& l : linhas) tabelas.append({NuloNumero(l.value(0)), NuloTexto(l.value(1))});
  return tabelas;
}

bool LeTabelasPreco(short empresa, bool soHabilitadas, QList<TabelaPreco>& tabelas) {
  tabelas.clear();
  const db::Connection::Leitura leitura = LeituraTabelasPreco(empresa, soHabilitadas);
  strSql = leitura.first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {leitura}, lidas)) return false;
  tabelas = TabelasPreco(lidas.constFirst());
  return true;
}

Consulta MontaConsulta(const FiltroProdutos& f, const QList<TabelaPreco>& tabelas, Colunas colunas, bool principioAtivo,
                       bool ordenada) {
  Consulta c;
  const bool classificada = colunas == Colunas::Classificada;
  const bool comPrincipio = principioAtivo && !classificada;
  QStringList campos = {QStringLiteral("p.prod_codigo as codigo"), QStringLiteral("p.prod_descr as descricao")};
  auto coluna = [&](const QString& campo, const QString& titulo) {
    c.grade.colunas.append({campo, titulo, 0, false});
  };
  coluna(QStringLiteral("codigo"), QStringLiteral("Código"));
  coluna(QStringLiteral("descricao"), QStringLiteral("Descrição"));
  if (classificada) {
    campos << QStringLiteral("p.prod_unidade as unidade");
    coluna(QStringLiteral("unidade"), QStringLiteral("Unidade"));
  } else {
    campos << (colunas == Colunas::BuscaFiltrada ? QStringLiteral("f.fab_descricao as fabricante")
                                                 : QStringLiteral("'' as fabricante"));
    coluna(QStringLiteral("fabricante"), QStringLiteral("Fabricante"));
    if (comPrincipio) {
      campos << QStringLiteral("pa.pri_descricao as principio_ativo");
      coluna(QStringLiteral("principio_ativo"), QStringLiteral("PRINCIPIO_ATIVO"));
    }
  }
  campos << QStringLiteral("d.prod_estatual as estoque");
  coluna(QStringLiteral("estoque"), QStringLiteral("Estoque"));

  QList<Juncao> juncoes;
  juncoes.append({QStringLiteral("produtos"), QStringLiteral(" p"), false,
                  {{QStringLiteral("p.prod_codigo"), QStringLiteral("="), QStringLiteral("d.prod_codigo")}}, {}});
  if (f.preco) {
    Juncao j{QStringLiteral("precos"), QStringLiteral(" pw"), false, {}, {}};
    j.condicoes = {{QStringLiteral("pw.emp_codigo"), QStringLiteral("="), QStringLiteral("d.emp_codigo")},
                   {QStringLiteral("pw.est_codigo"), QStringLiteral("="), QStringLiteral("d.est_codigo")},
                   {QStringLiteral("pw.prod_codigo"), QStringLiteral("="), QStringLiteral("d.prod_codigo")},
                   {QStringLiteral("pw.pre_valor"), QStringLiteral(">="), QStringLiteral("?")},
                   {QStringLiteral("pw.pre_valor"), QStringLiteral("<="), QStringLiteral("?")}};
    j.valores << QVariant(*f.preco - vb::Currency::fromRaw(1000)) << QVariant(*f.preco + vb::Currency::fromRaw(1000));
    juncoes.append(j);
  }
  if (comPrincipio)
    juncoes.append({QStringLiteral("principio_ativo"), QStringLiteral(" pa"), true,
                    {{QStringLiteral("pa.emp_codigo"), QStringLiteral("="), QStringLiteral("d.emp_codigo")},
                     {QStringLiteral("pa.pri_codigo"), QStringLiteral("="), QStringLiteral("p.pri_codigo")}},
                    {}});
  if (colunas == Colunas::BuscaFiltrada)
    juncoes.append({QStringLiteral("fabricantes"), QStringLiteral(" f"), true,
                    {{QStringLiteral("f.emp_codigo"), QStringLiteral("="), QStringLiteral("d.emp_codigo")},
                     {QStringLiteral("f.fab_codigo"), QStringLiteral("="), QStringLiteral("d.fab_codigo")}},
                    {}});
  for (int i = 0; i < tabelas.size(); ++i) {
    const QString alias = QStringLiteral("t%1").arg(i + 1);
    const QString campo = QStringLiteral("preco%1").arg(i + 1);
    juncoes.append(precoDaTabela(alias, tabelas[i], f.preco));
    campos << alias + QStringLiteral(".pre_valor as ") + campo;
    QString titulo = QStringLiteral("PREÇO");
    if (classificada) titulo = QString(tabelas[i].descricao).replace(QLatin1Char(' '), QLatin1Char('_'));
    coluna(campo, titulo);
    c.grade.colunas.last().formato = QStringLiteral("###,###,##0.00");
  }
  // Widths by position, as the designs give them.
  auto largura = [&](int indice, int twips) {
    if (indice < c.grade.colunas.size()) c.grade.colunas[indice].largura = Pixels(twips);
  };
  if (classificada) {
    largura(1, 4000);
  } else {
    largura(1, 5000);
    largura(3, 3000);
    largura(4, 1000);
    if (colunas == Colunas::BuscaFiltrada) largura(5, 1000);
  }

  montaSelect(c, f, campos, juncoes, ordenada);
  return c;
}

Consulta MontaConsultaItens(const FiltroProdutos& f, const QStringList& colunasProdutos, const QStringList& colunasDetalhe) {
  Consulta c;
  QStringList campos;
  for (const QString& col : colunasProdutos) {
    campos << QStringLiteral("p.") + col;
    widgets::ColunaGrade g;
    g.campo = g.titulo = col;
    c.grade.colunas.append(g);
  }
  // A detail column named as a product column (prod_codigo, dat_alteracao) gets a name of its
  // own in the result, so that each column shows its own table's value.
  for (const QString& col : colunasDetalhe) {
    const bool repetida = colunasProdutos.contains(col, Qt::CaseInsensitive);
    const QString campo = repetida ? QStringLiteral("d_") + col : col;
    campos << (repetida ? QStringLiteral("d.") + col + QStringLiteral(" as ") + campo : QStringLiteral("d.") + col);
    widgets::ColunaGrade g;
    g.campo = campo;
    g.titulo = col;
    c.grade.colunas.append(g);
  }
  const QList<Juncao> juncoes = {{QStringLiteral("produtos"), QStringLiteral(" p"), false,
                                  {{QStringLiteral("p.prod_codigo"), QStringLiteral("="), QStringLiteral("d.prod_codigo")}},
                                  {}}};
  montaSelect(c, f, campos, juncoes, false);
  return c;
}

}  // namespace Buscas
