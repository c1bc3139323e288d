#pragma once
// The editable grid over an in-memory array (XArray): one grid row per array row, one
// column per array column; cells are edited as the text they show. Columns can be locked (read-only) or hidden; an edit passes
// through the before-update hook, which may refuse it (the cell keeps its value); rows are
// added and removed through the grid so its owner hears of them. The array is not copied:
// after changing it behind the grid's back, call ReBind, or name the rows that changed.

#include "platform/widgets/ColunasAoConteudo.h"
#include "platform/xarray/XArray.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QTableView>
#include <functional>
#include <initializer_list>
#include <optional>

namespace widgets {

struct ColunaArray {
  QString titulo;
  int largura = 0;  // pixels; 0 keeps the grid's default
  bool travada = false;
  bool oculta = false;
  // A mark column: the cell shows a check box, ticked when it holds a true value (-1, "-1",
  // true); a click turns it over, writing -1 or 0 in the cell's own kind (text or number).
  bool marca = false;
  // Display format of number cells ("###,###,##0.00"); empty shows the value as text.
  QString formato{};
  // Room kept for this many digits (a bar code's 13) whatever the rows hold, where the columns
  // follow their contents.
  int digitos = 0;
  // A list column: each pair is a stored value and the text shown for it; the cell is edited
  // in a drop-down of those texts and stores the value of the text chosen or typed.
  QList<std::pair<QString, QString>> valores{};
};

// Columns from their captions (UTF-8), in order.
QList<ColunaArray> TitulosArray(std::initializer_list<const char*> titulos);
// Columns from (caption, display format) pairs, in order.
QList<ColunaArray> ColunasArray(std::initializer_list<std::pair<const char*, const char*>> colunas);

class ModeloArray : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setArray(xarray::XArray* array);
  xarray::XArray* array() const { return array_; }
  void setColunas(const QList<ColunaArray>& colunas);
  const QList<ColunaArray>& colunas() const { return colunas_; }
  void recarrega();
  // True when the array's first column is the one the views last read it all with (the
  // titles of columns without one are the columns' indexes).
  bool primeiraColunaComoLida() const;

  // Row and column of the array (their own indexes) for a model row and column.
  int linhaArray(int linha) const;
  int colunaArray(int coluna) const;

  // Called before a cell takes a typed value: (array row, array column, value, which it
  // may change); false refuses the edit.
  std::function<bool(int, int, QVariant&)> antesDeAtualizar;
  // The text colour of an array row (an invalid colour keeps the grid's own).
  std::function<QColor(int)> corLinha;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  bool marca(int coluna) const;  // a mark column (model column)

  // Row insertion and removal on the array (model rows from 0).
  void insereLinha(int linha);
  void excluiLinha(int linha);
  // Rows (model rows, first to last) the array already gained, changed or lost, told to the
  // views as such; false when the range does not fit the array (the caller reloads).
  bool anunciaIncluidas(int primeira, int ultima);
  bool anunciaAlteradas(int primeira, int ultima);
  bool anunciaExcluidas(int primeira, int ultima);

 signals:
  // After a cell took a value (array row and column).
  void celulaAtualizada(int linha, int coluna);

 private:
  xarray::XArray* array_ = nullptr;
  QList<ColunaArray> colunas_;
  // While rows the array already holds (or lost) are announced: the count the views knew.
  std::optional<int> linhasAnunciadas_;
  void lembraColunas();
  int primeiraColunaLida_ = 0;
};

class RodapeArrayGrid;

class ArrayGrid : public QTableView {
  Q_OBJECT
 public:
  using QTableView::edit;  // the public edit(index) stays beside the protected override
  explicit ArrayGrid(QWidget* parent = nullptr);

  // Binds the array (it must outlive the binding; null unbinds) with its column settings;
  // columns without a setting show the column's index as title.
  void Vincula(xarray::XArray* array, const QList<ColunaArray>& colunas = {});
  xarray::XArray* array() const { return modelo_->array(); }
  // Reads the array again after it changed outside the grid.
  void ReBind();
  // After the array changed outside the grid in these rows only (array rows, first to
  // last): rows added (before the row that followed, or appended), rows whose cells changed,
  // rows removed. The view updates just those rows and keeps the current cell where it can;
  // a range that does not fit the array reads it all again, as ReBind.
  void LinhasIncluidas(int primeira, int ultima);
  void LinhasAlteradas(int primeira, int ultima);
  void LinhasExcluidas(int primeira, int ultima);
  void setAntesDeAtualizar(std::function<bool(int, int, QVariant&)> gancho) { modelo_->antesDeAtualizar = std::move(gancho); }
  void setCorLinha(std::function<QColor(int)> cor) { modelo_->corLinha = std::move(cor); }
  // Called before a cell goes into edit (array row and column); false and the edit does not start.
  void setAntesDeEditar(std::function<bool(int, int)> gancho) { antesDeEditar_ = std::move(gancho); }
  void setColunaTravada(int colunaArray, bool travada);
  void setColunaOculta(int colunaArray, bool oculta);

  // The current row as an array row index; the array's lower bound minus one when none.
  int Linha() const;
  void setLinha(int linhaArray);
  int Coluna() const;  // array column of the current cell

  // Adds an empty row before the array row given (one past the last appends) and makes it
  // current; removes a row. Both emit their signals.
  void IncluiLinha(int linhaArray);
  void ExcluiLinha(int linhaArray);
  // Whether the Insert and Delete keys add and remove rows.
  void setPermiteIncluir(bool sim) { incluir_ = sim; }
  void setPermiteExcluir(bool sim) { excluir_ = sim; }

  // Columns as wide as their title and the widest text they show, the array column given taking
  // the room the others leave (ColunasAoConteudo); a negative column turns it off.
  void setColunasAoConteudo(int colunaArrayEstica);
  QSize sizeHint() const override;

  // Column footers, shown in a strip under the rows (the strip appears with the first one).
  void setRodape(int colunaArray, const QString& texto);
  QString rodape(int colunaArray) const { return rodapes_.value(colunaArray); }

 signals:
  void linhaIncluida(int linhaArray);
  void linhaExcluida(int linhaArray);
  void celulaAtualizada(int linhaArray, int colunaArray);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // After rows were only added, the layout repaints the rows from the first one added down
  // (those that moved) instead of the whole viewport; any other change lays out as QTableView.
  void doItemsLayout() override;
  bool event(QEvent* e) override;

 private:
  friend class RodapeArrayGrid;
  void aplicaColunas();
  int dicaTitulo(int coluna) const;  // the width a column's title asks for
  // Widths from the texts of these model rows (all of them: the columns may narrow too).
  void ajustaLarguras(int primeira, int ultima, bool todas) { larguras_.ajusta(primeira, ultima, todas); }
  ColunasAoConteudo larguras_;
  void margemRodape(int altura);  // the viewport's bottom margin, the footer's strip
  QHash<int, QString> rodapes_;
  RodapeArrayGrid* faixaRodape_ = nullptr;
  bool ajustandoRodape_ = false;  // putting the footer's margin back
  bool naTabela_ = false;         // inside QTableView's own layout
  // The first model row added since the last layout, while rows were only added.
  std::optional<int> incluidaDesde_;
  bool incluidasNoFim_ = false;  // every row added since incluidaDesde_ was appended
  bool numerosEmFalta_ = false;  // the row numbers' repaint held back while rows were added
  // `noFim`: the rows come after every row there was.
  void anotaIncluida(int linha, bool noFim);
  void colunaRedimensionada(int coluna);  // repaints the rows it moved, lays out at the next turn
  bool geometriasPendentes_ = false;
  ModeloArray* modelo_;
  std::function<bool(int, int)> antesDeEditar_;
  bool incluir_ = false;
  bool excluir_ = false;
};

}  // namespace widgets
