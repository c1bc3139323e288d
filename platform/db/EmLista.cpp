#include "platform/db/EmLista.h"

#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"

#include <QStringList>

#include <algorithm>

namespace db {

QString EmLista(const Connection& cn, const QString& coluna, const QVariantList& valores, const QString& tipo,
                QVariantList& params) {
  if (cn.engine() == Engine::PostgreSQL) {
    QVariantList armazenados;
    for (const QVariant& v : valores) armazenados << cn.toDb(v);
    params << ArrayLiteral(armazenados);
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

}  // namespace db
