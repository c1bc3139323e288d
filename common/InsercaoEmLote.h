#pragma once
// Rows of one table inserted together, in the order added: each run of rows of the same columns
// one statement (db::BatchInsert: one round trip on PostgreSQL whatever the rows), a row alone
// a plain insert (a batch would first read the table's column types).

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace db { class Connection; }

namespace gravacao {

class InsercaoEmLote {
 public:
  // `tabela` as the schema names it (NomeTabela is applied).
  explicit InsercaoEmLote(const QString& tabela);
  void add(const QStringList& colunas, const QVariantList& valores);
  // Writes the rows added (then forgets them). Raises vb::Error.
  void grava(db::Connection& cn);
  bool isEmpty() const { return linhas_.isEmpty(); }

 private:
  QString tabela_;
  QVector<std::pair<QStringList, QVariantList>> linhas_;
};

}  // namespace gravacao
