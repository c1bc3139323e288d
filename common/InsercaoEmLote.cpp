#include "common/InsercaoEmLote.h"

#include "common/FuncoesDiv.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"

namespace gravacao {

InsercaoEmLote::InsercaoEmLote(const QString& tabela) : tabela_(FuncoesDiv::NomeTabela(tabela)) {}

void InsercaoEmLote::add(const QStringList& colunas, const QVariantList& valores) { linhas_.push_back({colunas, valores}); }

void InsercaoEmLote::grava(db::Connection& cn) {
  for (qsizetype i = 0; i < linhas_.size();) {
    const QStringList& colunas = linhas_[i].first;
    if (i + 1 == linhas_.size() || linhas_[i + 1].first != colunas) {
      const QStringList marcas(colunas.size(), QStringLiteral("?"));
      cn.Adia("insert into" + tabela_ + "(" + colunas.join(", ") + ") values (" + marcas.join(", ") + ")",
                 linhas_[i].second);
      ++i;
      continue;
    }
    db::BatchInsert lote(cn, tabela_, colunas, 10000);
    for (; i < linhas_.size() && linhas_[i].first == colunas; ++i) lote.add(linhas_[i].second);
    lote.flush();
  }
  linhas_.clear();
}

}  // namespace gravacao
