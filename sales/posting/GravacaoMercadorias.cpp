#include "sales/posting/GravacaoMercadorias.h"

#include "common/FuncoesDiv.h"

#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace vendas::mercadorias {

vb::Currency Quantia(const db::Connection& cn, const QSqlQuery& q, int i) {
  if (q.isNull(i)) return {};
  return Quantia(cn.fromDb(q.value(i), false));
}

vb::Currency Quantia(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::fromType<vb::Currency>().id()) return v.value<vb::Currency>();
  if (v.typeId() == QMetaType::QString) return v.toString().trimmed().isEmpty() ? vb::Currency() : vb::Currency::parse(v.toString());
  return vb::Currency(v.toDouble());
}

namespace {

// The product statement over one code ("= ?") or the codes of the condition `lista`, the price
// row joined when asked for. The product's composition comes from a subquery on its key: joined,
// PostgreSQL probes the trigram index on the code for each row (milliseconds a probe on a large
// catalogue) instead of the key.
QString sqlProdutoEstab(bool comPreco, const QString& lista = {}) {
  QString sql = "select d.prod_cusme, d.prod_estatual, d.pc_codigo, (select p.prod_tp_comp from" +
                FuncoesDiv::NomeTabela("produtos") +
                "p where p.prod_codigo = d.prod_codigo), d.prod_codigo, d.prod_ultcusme, d.prod_ecf";
  if (comPreco) sql += QStringLiteral(", t.tab_codigo, t.pre_valor");
  sql += " from" + FuncoesDiv::NomeTabela("produtos_detalhe") + "d";
  if (comPreco)
    sql += " left join" + FuncoesDiv::NomeTabela("precos") +
           "t on t.emp_codigo = d.emp_codigo and t.est_codigo = d.est_codigo and t.prod_codigo = d.prod_codigo"
           " and t.tab_codigo = ?";
  sql += QStringLiteral(" where d.emp_codigo = ? and d.est_codigo = ? and ");
  return sql + (lista.isEmpty() ? QStringLiteral("d.prod_codigo = ?") : lista);
}

ProdutoEstab produtoDaLinha(const db::Connection& cn, const QSqlQuery& q, bool comPreco) {
  ProdutoEstab p;
  p.prod_cusme = Quantia(cn, q, 0);
  p.prod_estatual = Quantia(cn, q, 1);
  p.estatualNulo = q.isNull(1);
  p.pc_codigo = q.isNull(2) ? 0 : q.value(2).toDouble();
  p.prod_tp_comp = q.isNull(3) ? QString() : q.value(3).toString().trimmed();
  p.prod_ultcusme = Quantia(cn, q, 5);
  if (!q.isNull(6)) p.prod_ecf = q.value(6).toString();
  if (comPreco && !q.isNull(7)) p.pre_valor = Quantia(cn, q, 8);
  return p;
}

bool comTabela(const QVariant& tab_codigo) { return tab_codigo.isValid() && !tab_codigo.isNull(); }

}  // namespace

std::optional<ProdutoEstab> LeProdutoEstab(db::Connection& cn, short emp, short est, const QString& prod_codigo,
                                           const QVariant& tab_codigo) {
  const bool comPreco = comTabela(tab_codigo);
  QVariantList valores;
  if (comPreco) valores << tab_codigo;
  valores << int(emp) << int(est) << prod_codigo;
  QSqlQuery q = cn.RunKeptLookup(sqlProdutoEstab(comPreco), valores);
  if (!q.next()) return std::nullopt;
  return produtoDaLinha(cn, q, comPreco);
}

QHash<QString, ProdutoEstab> LeProdutosEstab(db::Connection& cn, short emp, short est, const QStringList& codigos,
                                             const QVariant& tab_codigo) {
  constexpr qsizetype kPorVez = 400;  // well below every engine's limit of bound values
  const bool comPreco = comTabela(tab_codigo);
  QStringList unicos;
  for (const QString& c : codigos)
    if (!unicos.contains(c)) unicos << c;
  QHash<QString, ProdutoEstab> r;
  for (qsizetype i = 0; i < unicos.size(); i += kPorVez) {
    const QStringList parte = unicos.mid(i, kPorVez);
    QVariantList valores;
    if (comPreco) valores << tab_codigo;
    valores << int(emp) << int(est);
    QVariantList codigos;
    for (const QString& c : parte) codigos << c;
    const QString lista = db::EmLista(cn, QStringLiteral("d.prod_codigo"), codigos, QStringLiteral("varchar"), valores);
    QSqlQuery q = cn.RunKeptLookup(sqlProdutoEstab(comPreco, lista), valores);
    while (q.next()) r.insert(q.value(4).toString(), produtoDaLinha(cn, q, comPreco));
  }
  return r;
}

bool MoveEstoque(db::Connection& cn, short emp, short est, const QString& prod_codigo, Quantidade delta) {
  return cn.Execute("update" + FuncoesDiv::NomeTabela("produtos_detalhe") +
                        "set prod_estatual = coalesce(prod_estatual, 0) + ?, dat_alteracao = ?"
                        " where emp_codigo = ? and est_codigo = ? and prod_codigo = ?",
                    {QVariant::fromValue(delta), ui::clock().today(), int(emp), int(est), prod_codigo}) > 0;
}

namespace {

const QString& atribuicaoMovimento() {
  static const QString a = QStringLiteral("prod_estatual = coalesce(prod_estatual, 0) + :delta, dat_alteracao = :hoje");
  return a;
}

}  // namespace

MovimentosEstoque::MovimentosEstoque(db::Connection& cn, bool leEstoque)
    : lote_(std::make_unique<db::BatchUpdate>(
          cn, FuncoesDiv::NomeTabela("produtos_detalhe"), atribuicaoMovimento(),
          QVector<db::BatchUpdate::Column>{{"emp_codigo", "integer"}, {"est_codigo", "integer"}, {"prod_codigo", "varchar"}},
          QVector<db::BatchUpdate::Column>{{"delta", "numeric"}, {"hoje", "timestamp"}},
          leEstoque ? QStringList{QStringLiteral("prod_estatual")} : QStringList())),
      hoje_(ui::clock().today()) {}

MovimentosEstoque::~MovimentosEstoque() = default;

void MovimentosEstoque::add(short emp, short est, const QString& prod_codigo, Quantidade delta) {
  lote_->add({int(emp), int(est), prod_codigo, QVariant::fromValue(delta), hoje_});
}

QVector<std::optional<Quantidade>> MovimentosEstoque::run() {
  QVector<std::optional<Quantidade>> r;
  for (const QVariantList& lida : lote_->run()) {
    if (lida.isEmpty()) r << std::nullopt;
    else r << Quantia(lida[0]);
  }
  return r;
}

Quantidade EstoqueAtual(db::Connection& cn, short emp, short est, const QString& prod_codigo) {
  QSqlQuery q = cn.RunKeptLookup("select prod_estatual from" + FuncoesDiv::NomeTabela("produtos_detalhe") +
                           "where emp_codigo = ? and est_codigo = ? and prod_codigo = ?",
                       {int(emp), int(est), prod_codigo});
  return q.next() ? Quantia(cn, q, 0) : Quantidade();
}

const QString& NomeColuna(const QString& nome) {
  static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  if (!identificador.match(nome).hasMatch())
    throw vb::Error(5, QStringLiteral("Nome de coluna inválido: ") + nome);
  return nome;
}

QVariantList ValoresChave(const ChavePedido& k) {
  return {int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()};
}

}  // namespace vendas::mercadorias
