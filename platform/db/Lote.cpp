#include "platform/db/Lote.h"

#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <algorithm>

namespace db {

Lote::Lote(Connection& cn, const QString& tabela, const QStringList& colunas)
    : cn_(cn),
      cabeca_(QStringLiteral("insert into %1 (%2) values ").arg(tabela.trimmed(), colunas.join(QStringLiteral(", ")))),
      colunas_(int(colunas.size())) {
  // SQLite's oldest limit of bound values in one statement is 999.
  linhas_ = std::max(1, std::min(100, 999 / std::max(1, colunas_)));
  const QStringList marcas(colunas_, QStringLiteral("?"));
  linha_ = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  cheio_ = sql(linhas_);
}

void Lote::add(const QVariantList& valores) {
  valores_ += valores;
  ++pendentes_;
  ++total_;
  if (pendentes_ == linhas_) grava();
}

void Lote::fecha() {
  if (pendentes_) grava();
}

QString Lote::sql(int linhas) const {
  const QStringList l(linhas, linha_);
  return cabeca_ + l.join(QStringLiteral(", "));
}

void Lote::grava() {
  QSqlQuery q = pendentes_ == linhas_ ? cn_.RunKeptWrite(cheio_, valores_) : cn_.Run(sql(pendentes_), valores_);
  q.finish();
  valores_.clear();
  pendentes_ = 0;
}

}  // namespace db
