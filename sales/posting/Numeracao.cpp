#include "sales/posting/Numeracao.h"

#include "common/FuncoesDiv.h"
#include "sales/posting/VendaDocumento.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <limits>

namespace vendas {

qint64 ProximoNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariantList& valores) {
  if (cn.transactionLevel() == 0)
    throw vb::Error(3246, QStringLiteral("O próximo número de ") + tabela + QStringLiteral(" só é tomado dentro de uma transação."));
  cn.LockKey(tabela, valores);
  QString sql = QStringLiteral("select max(") + coluna + QStringLiteral(") from") + FuncoesDiv::NomeTabela(tabela);
  if (!condicao.trimmed().isEmpty()) sql += QStringLiteral("where ") + condicao;
  QSqlQuery q = cn.RunKeptLookup(sql, valores);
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
  const QString complemento = chave.ped_compl.toUpper();
  cn.LockKey(QStringLiteral("pedidos"), {int(chave.emp_codigo), int(chave.est_codigo), complemento});
  // A transfer being typed has its lines and no order row yet: its number is taken too.
  const QString onde = QStringLiteral("where emp_codigo = ? and est_codigo = ? and upper(ped_compl) = ?");
  const QVariantList valores{int(chave.emp_codigo), int(chave.est_codigo), complemento};
  // A number the slip sale reserved under the same complement is held too: its order row comes
  // with the slip's recording.
  const QVariantList numero{chave.ped_numero};
  // A number a slip sale is reserving right now (not committed yet) is taken too; nobody waits.
  // Held before the look, so a reservation committed meanwhile is seen by it.
  const bool reservado = cn.TryReserve(QStringLiteral("numero_pedido"), valores, chave.ped_numero);
  QSqlQuery q = cn.Run(QStringLiteral("select 1 from") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) + onde +
                           QStringLiteral(" and ped_numero = ? union all select 1 from") +
                           FuncoesDiv::NomeTabela(QStringLiteral("pedidos_itens")) + onde +
                           QStringLiteral(" and ped_numero = ? union all select 1 from") +
                           FuncoesDiv::NomeTabela(QStringLiteral("pedidos_contador")) + onde + QStringLiteral(" and ped_numero = ?"),
                       valores + numero + valores + numero + valores + numero);
  const bool livre = reservado && !q.next();
  q.finish();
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

qint64 ReservaNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariantList& valores, bool confere) {
  if (cn.engine() != db::Engine::PostgreSQL) return ProximoNumero(cn, tabela, coluna, condicao, valores);
  if (cn.transactionLevel() == 0)
    throw vb::Error(3246, QStringLiteral("O próximo número de ") + tabela + QStringLiteral(" só é tomado dentro de uma transação."));
  const QString sequencia = QStringLiteral("vesk_reserva_") + tabela.trimmed().toLower() + QLatin1Char('_') +
                            coluna.trimmed().toLower();
  // Each is read at once: kept prepared, a number costs one round trip instead of three.
  auto um = [&](const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cn.RunKeptLookup(sql, p);
    return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : qint64(0);
  };
  QString sqlMaior = QStringLiteral("select max(") + coluna + QStringLiteral(") from") + FuncoesDiv::NomeTabela(tabela);
  if (!condicao.trimmed().isEmpty()) sqlMaior += QStringLiteral("where ") + condicao;
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    const qint64 n = um(QStringLiteral("select nextval(cast(? as regclass))"), {sequencia});
    if (!confere) return n;
    const qint64 maior = um(sqlMaior, valores);
    if (n > maior) return n;
    // Rows stored by other ways are past the sequence: it is moved on, never back, under a
    // short lock of its own (released at once, not at the end of the transaction).
    um(QStringLiteral("select pg_advisory_lock(hashtext(?))"), {sequencia});
    try {
      um(QStringLiteral("select setval(cast(? as regclass), greatest(?, (select last_value from ") + sequencia + QStringLiteral(")))"),
         {sequencia, maior});
    } catch (...) {
      um(QStringLiteral("select pg_advisory_unlock(hashtext(?))"), {sequencia});
      throw;
    }
    um(QStringLiteral("select pg_advisory_unlock(hashtext(?))"), {sequencia});
  }
  throw vb::Error(vb::ErrDatabase, QStringLiteral("Não foi possível reservar o número de ") + tabela + QLatin1Char('.'));
}

int ProximoIndiceEstoque(db::Connection& cn, short emp_codigo, short est_codigo, bool confere) {
  const qint64 n = ReservaNumero(cn, QStringLiteral("mov_estoque"), QStringLiteral("est_indice"),
                                 QStringLiteral("emp_codigo = ? and est_codigo = ?"), {int(emp_codigo), int(est_codigo)},
                                 confere);
  if (n > std::numeric_limits<int>::max()) throw vb::Error(6, QStringLiteral("Estouro no índice de movimento de estoque."));
  return int(n);
}

}  // namespace vendas
