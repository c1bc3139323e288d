#pragma once
// The rows of one editor tab, with the nine columns of its grid. Read-only: values change
// through the edit frame only.

#include "common/parametros/EdicaoParametros.h"

#include <QAbstractTableModel>

class ParametrosModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Coluna { Tabela, Posicao, Estacao, Comentario, Conteudo, Descricao, Modulo, Sequencia, Obs, NColunas };

  explicit ParametrosModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Whether a value is a path (shown by its end where the column is narrower).
  static bool Caminho(const QString& valor);

  void setLinhas(QVector<EdicaoParametros::Linha> linhas);
  const QVector<EdicaoParametros::Linha>& linhas() const { return linhas_; }
  const EdicaoParametros::Linha& linha(int row) const { return linhas_.at(row); }
  // Puts a row read anew in place of the row with its key; false when none has that key.
  bool atualiza(const EdicaoParametros::Linha& nova);

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : linhas_.size(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : NColunas; }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QVector<EdicaoParametros::Linha> linhas_;
};
