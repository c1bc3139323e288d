#include "sales/posting/Numeracao.h"

#include "common/FuncoesDiv.h"
#include "sales/posting/VendaDocumento.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <limits>

namespace vendas {

bool ConfereNumeroPedido(db::Connection& cn, const ChavePedido& chave, QString& texto, qint64& proximo) {
  if (cn.transactionLevel() == 0)
    throw vb::Error(3246, QStringLiteral("O número do pedido só é conferido dentro de uma transação."));
  const QString complemento = chave.ped_compl.toUpper();
  cn.LockKey(QStringLiteral("pedidos"), {int(chave.emp_codigo), int(chave.est_codigo), complemento});
  // A transfer being typed has its lines and no order row yet: its number is taken too.
  const QString onde = QStringLiteral("where emp_codigo = ? and est_codigo = ? and upper(ped_compl) = ?");
  const QVariantList valores{int(chave.emp_codigo), int(chave.est_codigo), complemento};
  // A number the slip sale reserved under the same complement is held too: its order row comes
  // with the slip's recording.
  const QVariantList numero{chave.ped_numero};
  // A number a slip sale is reserving right now (not committed yet) is taken too; nobody waits.
  // Held before the look, so a reservation committed meanwhile is seen by it: the look goes in
  // the try's statement, after it.
  QVector<QVector<QVariantList>> usado;
  const bool reservado = cn.TryReserve(
      QStringLiteral("numero_pedido"), valores, chave.ped_numero,
      {{QStringLiteral("select 1 from") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) + onde +
            QStringLiteral(" and ped_numero = ? union all select 1 from") +
            FuncoesDiv::NomeTabela(QStringLiteral("pedidos_itens")) + onde +
            QStringLiteral(" and ped_numero = ? union all select 1 from") +
            FuncoesDiv::NomeTabela(QStringLiteral("pedidos_contador")) + onde + QStringLiteral(" and ped_numero = ?"),
        valores + numero + valores + numero + valores + numero}},
      usado);
  const bool livre = reservado && usado.value(0).isEmpty();
  if (livre) return true;
  QSqlQuery m = cn.Run(QStringLiteral("select max(ped_numero) from") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) + onde +
                           QStringLiteral(" union all select max(ped_numero) from") +
                           FuncoesDiv::NomeTabela(QStringLiteral("pedidos_itens")) + onde +
                           QStringLiteral(" union all select max(ped_numero) from") +
                           FuncoesDiv::NomeTabela(QStringLiteral("pedidos_contador")) + onde,
                       valores + valores + valores);
  qint64 maior = 0;
  while (m.next())
    if (!m.value(0).isNull()) maior = std::max(maior, m.value(0).toLongLong());
  proximo = maior + 1;
  texto = QStringLiteral("Já existe um pedido com esse número e complemento!");
  return false;
}

int ProximoIndiceEstoque(db::Connection& cn, short emp_codigo, short est_codigo, bool confere) {
  const qint64 n = ReservaNumero(cn, QStringLiteral("mov_estoque"), QStringLiteral("est_indice"),
                                 QStringLiteral("emp_codigo = ? and est_codigo = ?"), {int(emp_codigo), int(est_codigo)},
                                 confere);
  if (n > std::numeric_limits<int>::max()) throw vb::Error(6, QStringLiteral("Estouro no índice de movimento de estoque."));
  return int(n);
}

QVector<int> ProximosIndicesEstoque(db::Connection& cn, short emp_codigo, short est_codigo, int quantos, qint64 acimaDe) {
  QVector<int> r;
  for (const qint64 n : ReservaNumeros(cn, QStringLiteral("mov_estoque"), QStringLiteral("est_indice"),
                                       QStringLiteral("emp_codigo = ? and est_codigo = ?"),
                                       {int(emp_codigo), int(est_codigo)}, quantos, true, acimaDe)) {
    if (n > std::numeric_limits<int>::max()) throw vb::Error(6, QStringLiteral("Estouro no índice de movimento de estoque."));
    r << int(n);
  }
  return r;
}

}  // namespace vendas
