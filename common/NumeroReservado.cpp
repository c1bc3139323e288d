#include "common/NumeroReservado.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <QSqlQuery>
#include <algorithm>

namespace numeracao {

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

namespace {
QString sequenciaReserva(const QString& tabela, const QString& coluna) {
  return QStringLiteral("vesk_reserva_") + tabela.trimmed().toLower() + QLatin1Char('_') + coluna.trimmed().toLower();
}
}  // namespace

qint64 ReservaNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariantList& valores, bool confere) {
  return ReservaNumeros(cn, tabela, coluna, condicao, valores, 1, confere).constFirst();
}

QVector<qint64> ReservaNumeros(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                               const QVariantList& valores, int quantos, bool confere, qint64 acimaDe) {
  QVector<qint64> r;
  if (quantos <= 0) return r;
  if (cn.engine() != db::Engine::PostgreSQL) {
    const qint64 primeiro = std::max(ProximoNumero(cn, tabela, coluna, condicao, valores), acimaDe + 1);
    for (int i = 0; i < quantos; ++i) r << primeiro + i;
    return r;
  }
  if (cn.transactionLevel() == 0)
    throw vb::Error(3246, QStringLiteral("O próximo número de ") + tabela + QStringLiteral(" só é tomado dentro de uma transação."));
  const QString sequencia = sequenciaReserva(tabela, coluna);
  // Each is read at once: kept prepared, a statement costs one round trip instead of three.
  auto um = [&](const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cn.RunKeptLookup(sql, p);
    return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : qint64(0);
  };
  QString sqlMaior = QStringLiteral("select max(") + coluna + QStringLiteral(") from") + FuncoesDiv::NomeTabela(tabela);
  if (!condicao.trimmed().isEmpty()) sqlMaior += QStringLiteral("where ") + condicao;
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    r.clear();
    // The numbers and, when they are to be checked, the largest stored, read together: the
    // largest read after the numbers were taken, as a row stored meanwhile must be seen.
    QVector<db::Connection::Leitura> leituras{
        quantos == 1 ? db::Connection::Leitura{QStringLiteral("select nextval(cast(? as regclass))"), {sequencia}}
                     : db::Connection::Leitura{QStringLiteral("select nextval(cast(? as regclass)) from "
                                                              "generate_series(1, cast(? as integer))"),
                                               {sequencia, quantos}}};
    if (confere) leituras.push_back({sqlMaior, valores});
    const QVector<QVector<QVariantList>> lidas = cn.RunKeptLookups(leituras);
    for (const QVariantList& l : lidas[0])
      if (!l.isEmpty() && !l[0].isNull()) r << l[0].toLongLong();
    std::sort(r.begin(), r.end());
    if (r.size() != quantos)
      throw vb::Error(vb::ErrDatabase, QStringLiteral("Não foi possível reservar os números de ") + tabela + QLatin1Char('.'));
    if (!confere && r.constFirst() > acimaDe) return r;
    const QVector<QVariantList>& maiores = confere ? lidas[1] : QVector<QVariantList>();
    const qint64 lido = confere ? (!maiores.isEmpty() && !maiores[0].isEmpty() && !maiores[0][0].isNull()
                                       ? maiores[0][0].toLongLong()
                                       : qint64(0))
                                : um(sqlMaior, valores);
    const qint64 maior = std::max(lido, acimaDe);
    if (r.constFirst() > maior) return r;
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

std::pair<QString, QVariantList> LeituraReserva(const QString& tabela, const QString& coluna, int quantos) {
  return {QStringLiteral("select nextval(cast(? as regclass)), (select max(") + coluna + QStringLiteral(") from") +
              FuncoesDiv::NomeTabela(tabela) + QStringLiteral(") from generate_series(1, cast(? as integer))"),
          {sequenciaReserva(tabela, coluna), quantos}};
}

QVector<qint64> NumerosLidos(db::Connection& cn, const QString& tabela, const QString& coluna, int quantos,
                             const QVector<QVariantList>& linhas) {
  QVector<qint64> r;
  qint64 maior = 0;
  for (const QVariantList& l : linhas) {
    if (l.size() < 2) break;
    r << l[0].toLongLong();
    if (!l[1].isNull()) maior = std::max(maior, l[1].toLongLong());
  }
  std::sort(r.begin(), r.end());
  if (r.size() == quantos && (r.isEmpty() || r.constFirst() > maior)) return r;
  return ReservaNumeros(cn, tabela, coluna, {}, {}, quantos);
}

}  // namespace numeracao
