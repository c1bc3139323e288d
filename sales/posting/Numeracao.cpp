#include "sales/posting/Numeracao.h"

#include "common/FuncoesDiv.h"
#include "sales/posting/VendaDocumento.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <limits>

namespace vendas {

qint64 ProximoNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariantList& valores) {
  if (cn.transactionLevel() == 0)
    throw vb::Error(3246, QStringLiteral("O próximo número de ") + tabela + QStringLiteral(" só é tomado dentro de uma transação."));
  cn.LockForUpdate(tabela);
  QString sql = QStringLiteral("select max(") + coluna + QStringLiteral(") from") + FuncoesDiv::NomeTabela(tabela);
  if (!condicao.trimmed().isEmpty()) sql += QStringLiteral("where ") + condicao;
  QSqlQuery q = cn.Run(sql, valores);
  if (!q.next() || q.value(0).isNull()) return 1;
  bool ok = false;
  const qint64 maior = q.value(0).toLongLong(&ok);
  if (!ok) throw vb::Error(13, QStringLiteral("O maior número de ") + tabela + QStringLiteral(" não é um número: ") +
                                   q.value(0).toString());
  return maior + 1;
}

bool ConfereNumeroPedido(db::Connection& cn, const ChavePedido& chave, QString& texto, qint64& proximo) {
  if (cn.transactionLevel() == 0)
    throw vb::Error(3246, QStringLiteral("O número do pedido só é conferido dentro de uma transação."));
  cn.LockForUpdate(QStringLiteral("pedidos"));
  const QString complemento = chave.ped_compl.toUpper();
  QSqlQuery q = cn.Run(QStringLiteral("select ped_numero from") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) +
                           QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and "
                                          "upper(ped_compl) = ?"),
                       {int(chave.emp_codigo), int(chave.est_codigo), chave.ped_numero, complemento});
  if (!q.next()) return true;
  q.finish();
  proximo = ProximoNumero(cn, QStringLiteral("pedidos"), QStringLiteral("ped_numero"),
                          QStringLiteral("emp_codigo = ? and est_codigo = ? and upper(ped_compl) = ?"),
                          {int(chave.emp_codigo), int(chave.est_codigo), complemento});
  texto = QStringLiteral("Já existe um pedido com esse número e complemento!");
  return false;
}

int ProximoIndiceEstoque(db::Connection& cn, short emp_codigo, short est_codigo) {
  const qint64 n = ProximoNumero(cn, QStringLiteral("mov_estoque"), QStringLiteral("est_indice"),
                                 QStringLiteral("emp_codigo = ? and est_codigo = ?"), {int(emp_codigo), int(est_codigo)});
  if (n > std::numeric_limits<int>::max()) throw vb::Error(6, QStringLiteral("Estouro no índice de movimento de estoque."));
  return int(n);
}

}  // namespace vendas
