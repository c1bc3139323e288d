#pragma once
// The list grid bound to a recordset: a QTableView over the recordset's rows whose current
// row is the recordset's current row (moving in the grid moves the recordset). Columns come
// from a ".lyt" layout (GridLayout.h) or, without one, are every field of the recordset.
// Rows are read when the grid is bound (Vincula) and again on each rebind; a bookmark is the
// row's position counted from 1, as the recordset's.

#include "platform/widgets/GridLayout.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariant>
#include <QVector>

namespace db { class Recordset; }

namespace widgets {

class ModeloRecordset : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  // Reads every row of rs (its current row is kept) under the columns given.
  void carrega(db::Recordset* rs, const QList<ColunaGrade>& colunas);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  QVariant valor(int linha, int coluna) const;  // 0-based; invalid when out of range
  static QString texto(const QVariant& v);      // regional display text; Null is ""

 private:
  QList<ColunaGrade> colunas_;
  QVector<QVariantList> linhas_;
};

class ListGrid : public QTableView {
  Q_OBJECT
 public:
  // Find operators (the codes of the query window's conditions).
  enum Operador { Igual = 0, MaiorQue = 2, MenorQue = 3, Contendo = 8 };

  explicit ListGrid(QWidget* parent = nullptr);

  // Loads the column layout; false when the file is missing (the columns are then cleared).
  bool CarregaLayout(const QString& arquivo);
  void setLayoutGrade(const LayoutGrade& layout);
  const LayoutGrade& layoutGrade() const { return layout_; }
  // When set, a rebind keeps the loaded columns; otherwise a grid without a layout shows
  // every field of the recordset.
  void setMantemColunas(bool mantem) { mantem_ = mantem; }

  // Binds to the recordset (kept by reference, it must outlive the binding) and reads its
  // rows; the grid's current row becomes the recordset's current row. Null unbinds.
  void Vincula(db::Recordset* rs);
  db::Recordset* recordset() const { return rs_; }
  // True once the rows of the last binding are loaded.
  bool Pronto() const { return pronto_; }

  int Row() const;       // current row counted from 1; 0 when none
  int RowCount() const;
  double RowBookmark(int linha) const;  // the bookmark of a row (from 1); 0 when out of range
  // Makes the row of the bookmark current (and the recordset's); false when out of range.
  bool MoveToBookmark(double bookmark);
  void MoveFirst();
  void MovePrevious();
  void MoveNext();
  void MoveLast();
  // Selects the recordset's current row again (after the recordset moved by itself).
  void Sincroniza();

  int ColumnCount() const { return layout_.colunas.size(); }
  ColunaGrade Coluna(int indice) const { return layout_.colunas.value(indice); }

  // Finds the first row after 'aPartirDe' (a row number from 1; 0 searches from the top)
  // whose column satisfies the condition; the row found becomes current. Texts compare
  // without case; numbers and dates by value when the typed value reads as one.
  bool Find(int coluna, Operador op, const QVariant& valor, int aPartirDe = 0);

  // The navigator text: the part before '|', the current row, the part after and the count
  // ("Cliente: | de" shows "Cliente: 37 de 120").
  void setTextoNavegador(const QString& texto);
  QString TextoNavegador() const;

 signals:
  void linhaMudou(int anterior);  // after the current row changed (rows from 1)
  void teclaEnter();              // Enter or Return pressed in the grid
  void navegadorMudou(const QString& texto);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;

 private:
  void vaiPara(int linha);  // from 1
  static bool satisfaz(const QVariant& celula, Operador op, const QVariant& valor);

  ModeloRecordset* modelo_;
  LayoutGrade layout_;
  bool temLayout_ = false;
  bool mantem_ = false;
  bool pronto_ = false;
  db::Recordset* rs_ = nullptr;
  QString navegador_;
};

}  // namespace widgets
