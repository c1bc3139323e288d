#include "sales/posting/GravacaoMercadorias.h"

#include "common/FuncoesDiv.h"

#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace vendas::mercadorias {

vb::Currency Quantia(const db::Connection& cn, const QSqlQuery& q, int i) {
  if (q.isNull(i)) return {};
  const QVariant v = cn.fromDb(q.value(i), false);
  if (v.typeId() == QMetaType::fromType<vb::Currency>().id()) return v.value<vb::Currency>();
  if (v.typeId() == QMetaType::QString) return v.toString().trimmed().isEmpty() ? vb::Currency() : vb::Currency::parse(v.toString());
  return vb::Currency(v.toDouble());
}

std::optional<ProdutoEstab> LeProdutoEstab(db::Connection& cn, short emp, short est, const QString& prod_codigo) {
  QSqlQuery q = cn.Run("select d.prod_cusme, d.prod_estatual, d.pc_codigo, p.prod_tp_comp from" +
                           FuncoesDiv::NomeTabela("produtos_detalhe") + "d left join" +
                           FuncoesDiv::NomeTabela("produtos") +
                           "p on p.prod_codigo = d.prod_codigo"
                           " where d.emp_codigo = ? and d.est_codigo = ? and d.prod_codigo = ?",
                       {int(emp), int(est), prod_codigo});
  if (!q.next()) return std::nullopt;
  ProdutoEstab p;
  p.prod_cusme = Quantia(cn, q, 0);
  p.prod_estatual = Quantia(cn, q, 1);
  p.pc_codigo = q.isNull(2) ? 0 : q.value(2).toDouble();
  p.prod_tp_comp = q.isNull(3) ? QString() : q.value(3).toString().trimmed();
  return p;
}

bool MoveEstoque(db::Connection& cn, short emp, short est, const QString& prod_codigo, Quantidade delta) {
  return cn.Execute("update" + FuncoesDiv::NomeTabela("produtos_detalhe") +
                        "set prod_estatual = coalesce(prod_estatual, 0) + ?, dat_alteracao = ?"
                        " where emp_codigo = ? and est_codigo = ? and prod_codigo = ?",
                    {QVariant::fromValue(delta), ui::clock().today(), int(emp), int(est), prod_codigo}) > 0;
}

Quantidade EstoqueAtual(db::Connection& cn, short emp, short est, const QString& prod_codigo) {
  QSqlQuery q = cn.Run("select prod_estatual from" + FuncoesDiv::NomeTabela("produtos_detalhe") +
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
