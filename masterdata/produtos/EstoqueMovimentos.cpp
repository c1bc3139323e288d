#include "masterdata/produtos/EstoqueMovimentos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include <QDateTime>

using namespace FuncoesDiv;

namespace Produtos {

namespace {

// One sum: its text (the tables as %1, %2, ... in the order of the list; the values bound
// are company, establishment, product and day), its tables and its sign.
struct Soma {
  QString sql;
  QStringList tabelas;
  int sinal;
};

QList<Soma> Somas() {
  const QString pedidos = QStringLiteral(
      "select sum(i.item_qtde) from %1 i inner join %2 p on p.emp_codigo = i.emp_codigo and p.est_codigo = i.est_codigo"
      " and p.ped_numero = i.ped_numero and p.ped_compl = i.ped_compl"
      " inner join %3 pr on pr.prod_codigo = i.prod_codigo inner join %4 c on c.cf_docto = p.cf_docto"
      " where p.emp_codigo = ? and p.est_codigo = ? and i.prod_codigo = ? and p.ped_emissao >= ? and p.ped_tipo = ");
  const QString entradas = QStringLiteral(
      "select sum(i.ent_qtdestoque) from %1 i inner join %2 e on e.emp_codigo = i.emp_codigo"
      " and e.est_codigo = i.est_codigo and e.cf_docto = i.cf_docto and e.ent_docto = i.ent_docto"
      " and e.ent_serie = i.ent_serie inner join %3 pr on pr.prod_codigo = i.prod_codigo"
      " inner join %4 c on c.cf_docto = e.cf_docto"
      " where e.emp_codigo = ? and e.est_codigo = ? and i.prod_codigo = ? and e.ent_dtlanc >= ?");
  const QString ajustes = QStringLiteral(
      "select sum(a.aju_quantidade) from %1 a inner join %2 pr on pr.prod_codigo = a.prod_codigo"
      " where a.emp_codigo = ? and a.est_codigo = ? and a.prod_codigo = ? and a.aju_data >= ? and a.aju_operacao = ");
  // A returned line counts once, whatever the number of adjustments of its order.
  const QString devolucoes = QStringLiteral(
      "select sum(i.man_qtde) from %1 i where i.emp_codigo = ? and i.est_codigo = ? and i.prod_codigo = ?"
      " and exists (select 1 from %2 m where m.emp_codigo = i.emp_codigo and m.est_codigo = i.est_codigo"
      " and m.ped_numero = i.ped_numero and m.ped_compl = i.ped_compl and m.man_data >= ?)");
  const QString documentos = QStringLiteral(
      "select sum(d.est_quantidade) from %1 d inner join %2 e on e.emp_codigo = d.emp_codigo"
      " and e.est_codigo = d.est_codigo and e.est_docto = d.est_docto inner join %3 pr on pr.prod_codigo = d.prod_codigo"
      " where e.emp_codigo = ? and e.est_codigo = ? and d.prod_codigo = ? and e.est_data >= ? and d.est_operacao = ");
  const QStringList ped = {"pedidos_itens", "pedidos", "produtos", "clifor"};
  const QStringList aju = {"ajustes_estoque", "produtos"};
  const QStringList doc = {"estoque_detalhe", "estoque", "produtos"};
  return {
      {pedidos + "'S'", ped, -1},
      {pedidos + "'E'", ped, +1},
      {entradas, {"entrada_itens", "entrada", "produtos", "clifor"}, +1},
      {ajustes + "'+'", aju, +1},
      {ajustes + "'-'", aju, -1},
      {devolucoes, {"pedidos_manut_itens", "pedidos_manut"}, +1},
      {documentos + "'+'", doc, +1},
      {documentos + "'-'", doc, -1},
  };
}

vb::Currency quantidade(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() == QMetaType::fromType<vb::Currency>().id()) return v.value<vb::Currency>();
  return vb::Currency(v.toDouble());
}

}  // namespace

bool SomaMovimentosEstoque(int empresa, int estab, const QString& produto, const QDate& desde,
                           vb::Currency& movimento) {
  movimento = {};
  const QVariantList valores = {empresa, estab, produto.trimmed().toUpper(), QDateTime(desde, QTime(0, 0))};
  for (const Soma& t : Somas()) {
    QString sql = t.sql;
    for (const QString& tabela : t.tabelas) sql = sql.arg(NomeTabela(tabela));
    strSql = sql;
    if (!abretabela(adoRSAux, sql, cnnBanco, 1, valores)) return false;
    if (adoRSAux.Eof()) continue;
    const vb::Currency q = quantidade(adoRSAux.value(0));
    movimento += t.sinal < 0 ? -q : q;
  }
  return true;
}

}  // namespace Produtos
