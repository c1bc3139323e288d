#pragma once
// Rows of one table written many at a time: one prepared insert of many rows kept on the
// connection, a last shorter one for the rest. A failed insert raises vb::Error, as the
// connection's commands do; the caller's transaction decides what stays.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

class Connection;

class Lote {
 public:
  Lote(Connection& cn, const QString& tabela, const QStringList& colunas);
  Lote(const Lote&) = delete;
  Lote& operator=(const Lote&) = delete;

  // One row, its values in the order of the columns.
  void add(const QVariantList& valores);
  // Writes what is still pending.
  void fecha();
  qint64 total() const { return total_; }

 private:
  QString sql(int linhas) const;
  void grava();

  Connection& cn_;
  QString cabeca_, linha_, cheio_;
  int colunas_ = 0, linhas_ = 0, pendentes_ = 0;
  qint64 total_ = 0;
  QVariantList valores_;
};

}  // namespace db
