#include "platform/db/BatchUpdate.h"

#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace db {

namespace {

// The key of a row as one text, to tell a key given again.
QString textoChave(const QVariantList& row, qsizetype n) {
  QString t;
  for (qsizetype i = 0; i < n; ++i) {
    t += row[i].isNull() ? QStringLiteral("\x01") : row[i].toString();
    t += QChar(0x02);
  }
  return t;
}

}  // namespace

BatchUpdate::BatchUpdate(Connection& cn, const QString& table, const QString& set, const QVector<Column>& keys,
                         const QVector<Column>& values, const QStringList& returning, const QString& condition)
    : cn_(cn), keys_(keys), values_(values), returned_(int(returning.size())) {
  static const QRegularExpression marca(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
  auto indice = [&](const QString& nome) {
    for (qsizetype i = 0; i < values_.size(); ++i)
      if (values_[i].name.compare(nome, Qt::CaseInsensitive) == 0) return int(keys_.size() + i);
    return -1;
  };
  const bool pg = cn.engine() == Engine::PostgreSQL;
  // Each :name becomes the row's array element (PostgreSQL) or a marker bound per row.
  QString atribuicoes;
  qsizetype desde = 0;
  for (auto it = marca.globalMatch(set); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const int i = indice(m.captured(1));
    if (i < 0) continue;
    atribuicoes += set.mid(desde, m.capturedStart() - desde);
    if (pg) {
      atribuicoes += QStringLiteral("vesk_v.vesk_c%1").arg(i);
    } else {
      atribuicoes += QLatin1Char('?');
      order_ << i;
    }
    desde = m.capturedEnd();
  }
  atribuicoes += set.mid(desde);
  const bool apaga = set.trimmed().isEmpty();
  if (!pg) {
    QStringList onde;
    for (qsizetype i = 0; i < keys_.size(); ++i) {
      onde << keys_[i].name + QStringLiteral(" = ?");
      order_ << int(i);
    }
    if (!condition.isEmpty()) onde << QLatin1Char('(') + condition + QLatin1Char(')');
    sql_ = (apaga ? QStringLiteral("delete from ") + table : QStringLiteral("update ") + table + QStringLiteral(" set ") + atribuicoes) +
           QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));
    if (returned_) sql_ += QStringLiteral(" returning ") + returning.join(QStringLiteral(", "));
    return;
  }
  QStringList arrays{QStringLiteral("cast(? as integer[])")}, nomes{QStringLiteral("vesk_i")}, onde;
  const QVector<Column> todas = keys_ + values_;
  for (qsizetype i = 0; i < todas.size(); ++i) {
    arrays << QStringLiteral("cast(? as %1[])").arg(todas[i].type);
    nomes << QStringLiteral("vesk_c%1").arg(i);
    if (i < keys_.size()) onde << QStringLiteral("vesk_t.%1 = vesk_v.vesk_c%2").arg(keys_[i].name).arg(i);
  }
  // The arrays' columns are all named vesk_: the condition's unqualified names are the table's.
  if (!condition.isEmpty()) onde << QLatin1Char('(') + condition + QLatin1Char(')');
  const QString origem = QStringLiteral("unnest(%1) as vesk_v(%2)").arg(arrays.join(QStringLiteral(", ")),
                                                                       nomes.join(QStringLiteral(", ")));
  sql_ = apaga ? QStringLiteral("delete from ") + table + QStringLiteral(" as vesk_t using ") + origem
               : QStringLiteral("update ") + table + QStringLiteral(" as vesk_t set ") + atribuicoes +
                     QStringLiteral(" from ") + origem;
  sql_ += QStringLiteral(" where ") + onde.join(QStringLiteral(" and ")) + QStringLiteral(" returning vesk_v.vesk_i");
  for (const QString& c : returning) sql_ += QStringLiteral(", vesk_t.") + c.trimmed();
}

void BatchUpdate::add(const QVariantList& row) { rows_ << row; }

QVector<QVariantList> BatchUpdate::run() {
  QVector<QVariantList> lidas(rows_.size());
  if (cn_.engine() != Engine::PostgreSQL) {
    for (qsizetype r = 0; r < rows_.size(); ++r) {
      QVariantList valores;
      for (const int i : std::as_const(order_)) valores << rows_[r][i];
      QSqlQuery q = cn_.RunKeptWrite(sql_, valores);
      if (returned_ && q.next())
        for (int c = 0; c < returned_; ++c) lidas[r] << cn_.fromDb(q.value(c), q.isNull(c));
      q.finish();
    }
    rows_.clear();
    return lidas;
  }
  // Rounds of distinct keys: a key's n-th row goes in the n-th statement.
  QVector<QVector<int>> rodadas;
  QHash<QString, int> vistas;
  for (qsizetype r = 0; r < rows_.size(); ++r) {
    const int n = vistas[textoChave(rows_[r], keys_.size())]++;
    if (n == rodadas.size()) rodadas.push_back({});
    rodadas[n] << int(r);
  }
  for (const QVector<int>& rodada : std::as_const(rodadas)) {
    QVariantList arrays;
    QVariantList indices;
    for (const int r : rodada) indices << r;
    arrays << ArrayLiteral(indices);
    for (qsizetype c = 0; c < keys_.size() + values_.size(); ++c) {
      QVariantList coluna;
      for (const int r : rodada) coluna << cn_.toDb(rows_[r][c]);
      arrays << ArrayLiteral(coluna);
    }
    if (returned_ == 0) {
      // Nothing to read back: it may go with the next statement.
      cn_.Adia(sql_, arrays);
      continue;
    }
    QSqlQuery q = cn_.RunKeptWrite(sql_, arrays);
    while (q.next()) {
      const int r = q.value(0).toInt();
      if (r < 0 || r >= lidas.size()) continue;
      for (int c = 0; c < returned_; ++c) lidas[r] << cn_.fromDb(q.value(c + 1), q.isNull(c + 1));
    }
    q.finish();
  }
  rows_.clear();
  return lidas;
}

}  // namespace db
