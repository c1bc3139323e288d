#include "platform/db/EmLista.h"

#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"

#include <QStringList>

#include <algorithm>

namespace db {

namespace {

// PostgreSQL: the values bound as one array.
void ligaArray(const Connection& cn, const QVariantList& valores, QVariantList& params) {
  QVariantList armazenados;
  for (const QVariant& v : valores) armazenados << cn.toDb(v);
  params << ArrayLiteral(armazenados);
}

}  // namespace

QString EmLista(const Connection& cn, const QString& coluna, const QVariantList& valores, const QString& tipo,
                QVariantList& params) {
  if (cn.engine() == Engine::PostgreSQL) {
    ligaArray(cn, valores, params);
    return QStringLiteral("%1 = any(cast(? as %2[]))").arg(coluna, tipo);
  }
  if (valores.isEmpty()) return QStringLiteral("1 = 0");
  params += valores;
  return QStringLiteral("%1 in (%2)").arg(coluna, QStringList(valores.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

QVector<QVariantList> PartesEmLista(const Connection& cn, const QVariantList& valores) {
  const qsizetype porVez = cn.engine() == Engine::PostgreSQL ? std::max<qsizetype>(1, valores.size()) : 500;
  QVector<QVariantList> partes;
  for (qsizetype i = 0; i < valores.size(); i += porVez) partes << valores.mid(i, porVez);
  return partes;
}

QString EmListaPelaChave(const Connection& cn, const QString& tabela, const QString& alias, const QString& coluna,
                         const QVariantList& valores, const QString& tipo, QVariantList& params) {
  if (cn.engine() != Engine::PostgreSQL) return EmLista(cn, alias + QLatin1Char('.') + coluna, valores, tipo, params);
  ligaArray(cn, valores, params);
  return QStringLiteral("%1.ctid = any(array(select (select chave_.ctid from %2 chave_ where chave_.%3 = lista_.valor) "
                        "from unnest(cast(? as %4[])) lista_(valor)))")
      .arg(alias, tabela.trimmed(), coluna, tipo);
}

QString PelaChave(const Connection& cn, const QString& tabela, const QString& alias, const QString& coluna,
                  const QString& valor) {
  if (cn.engine() != Engine::PostgreSQL) return alias + QLatin1Char('.') + coluna + QStringLiteral(" = ") + valor;
  return QStringLiteral("%1.ctid = (select chave_.ctid from %2 chave_ where chave_.%3 = %4)")
      .arg(alias, tabela.trimmed(), coluna, valor);
}

}  // namespace db
