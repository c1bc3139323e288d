#pragma once
// The list grid bound to a recordset: a QTableView over the recordset's rows whose current
// row is the recordset's current row (moving in the grid moves the recordset). Columns come
// from a ".lyt" layout (GridLayout.h) or, without one, are every field of the recordset.
// Rows are read when the grid is bound (Vincula) and again on each rebind; a bookmark is the
// row's position counted from 1, as the recordset's. A recordset read a page at a time is
// bound with the routine that reads its next page: the grid shows the rows read and asks for
// more as the user scrolls or moves down to the last of them (or while they do not fill it).
//
// Over an updatable recordset the grid may edit: cells typed over (a text box limited to the
// column's length, the date box, or a list that shows texts and stores codes; check boxes
// turned over by a click), a new-row line
// below the rows whose first keystroke adds a row through a hook that may refuse it or fill
// hidden columns, the Delete key removing the current row. A changed or added row is written
// when the user leaves it (another row, or the focus out of the grid); a row the database
// refuses is reported, and the grid reads the recordset again to show what is stored.

#include "platform/widgets/ColunasAoConteudo.h"
#include "platform/widgets/GridLayout.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db { class Recordset; }

namespace widgets {

class ModeloRecordset : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  // Reads every row of rs (its current row is kept) under the columns given.
  void carrega(db::Recordset* rs, const QList<ColunaGrade>& colunas);
  // The routine that appends the next page to the recordset and says whether another may
  // follow; none when every row is read.
  void setLeMais(std::function<bool()> leMais) { leMais_ = std::move(leMais); }
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  QVariant valor(int linha, int coluna) const;  // 0-based; invalid when out of range
  static QString texto(const QVariant& v);      // regional display text; Null is ""
  // The text a cell shows: a list column's entry for the stored code.
  QString textoCelula(int linha, int coluna) const;

  // Editing: the stored rows (the new-row line not counted), the new-row line shown below them,
  // one row's values replaced, a row appended before the new-row line, a row removed.
  int linhas() const { return linhas_.size(); }
  void setLinhaNova(bool mostra);
  bool linhaNova() const { return linhaNova_; }
  void setEditavel(bool editavel) { editavel_ = editavel; }
  void trocaLinha(int linha, const QVariantList& valores);
  void acrescenta(const QVariantList& valores);
  void remove(int linha);
  // Stores a typed value: (row, column, value); false refuses it.
  std::function<bool(int, int, const QVariant&)> grava;
  // Turns a check-box cell over: (row, column, ticked); false refuses it.
  std::function<bool(int, int, bool)> alternaCaixa;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Headings longer than this many characters show on lines of at most as many, broken after
  // a blank, an underscore or a hyphen; 0 keeps every heading on one line.
  void setTitulosEmLinhas(int caracteres);

 private:
  // Reads the rows of rs from linhas_.size() on; its current row is kept.
  void leLinhas(db::Recordset* rs);

  QList<ColunaGrade> colunas_;
  QVector<QVariantList> linhas_;
  db::Recordset* rs_ = nullptr;
  std::function<bool()> leMais_;
  bool lendo_ = false;
  bool linhaNova_ = false;
  bool editavel_ = false;
  int titulosEmLinhas_ = 0;
};

class ListGrid : public QTableView {
  Q_OBJECT
 public:
  // Find operators (the codes of the query window's conditions).
  enum Operador { Igual = 0, MaiorQue = 2, MenorQue = 3, Contendo = 8 };

  explicit ListGrid(QWidget* parent = nullptr);
  ~ListGrid() override;
  using QTableView::edit;

  // Loads the column layout; false when the file is missing (the columns are then cleared).
  bool CarregaLayout(const QString& arquivo);
  void setLayoutGrade(const LayoutGrade& layout);
  const LayoutGrade& layoutGrade() const { return layout_; }
  // When set, a rebind keeps the loaded columns; otherwise a grid without a layout shows
  // every field of the recordset.
  // The visible columns without a width of their own as wide as their title and the widest
  // text of the rows read (at most `maximo` characters), so that a code or a name shows whole.
  void AjustaColunasAoConteudo(int maximo = 40);
  // Columns that follow what they show as the rows are read, the column given taking the room
  // the others leave, as the array grid's (ColunasAoConteudo); a negative column turns it off.
  void setColunasAoConteudo(int colunaEstica);
  QSize sizeHint() const override;
  void setMantemColunas(bool mantem) { mantem_ = mantem; }
  // Long headings on lines of at most this many characters (ModeloRecordset), so that a long
  // name over a column of short values does not widen it past its values.
  void setTitulosEmLinhas(int caracteres);

  // Binds to the recordset (kept by reference, it must outlive the binding) and reads its
  // rows; the grid's current row becomes the recordset's current row. Null unbinds.
  void Vincula(db::Recordset* rs);
  // The same for a recordset read a page at a time: leMais appends its next page and says
  // whether another may follow (false after the last or a failure). What needs every row
  // (MoveLast, Find, marking all, a sort by heading) reads the rest first. The binding is
  // read-only: a rebind of the rows (after an edit) reads no further page.
  void Vincula(db::Recordset* rs, std::function<bool()> leMais);
  // Reads the pages not read yet.
  void LeTudo();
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
  // Marked rows: with several marks allowed, a click on a row (or Space) turns its mark over
  // and makes it current; moving the current row otherwise leaves the marks alone. A rebind
  // clears them. Rows from 1, in ascending order.
  void setMarcaVarias(bool sim);
  QList<int> LinhasMarcadas() const;
  int Marcadas() const { return LinhasMarcadas().size(); }
  bool Marcada(int linha) const;
  void Marca(int linha, bool sim);
  void MarcaTodas();
  void DesmarcaTodas();
  void InverteMarcas();

  // Selects the recordset's current row again (after the recordset moved by itself).
  void Sincroniza();

  // Editing (see above). Columns are locked, limited, dated or listed through the layout.
  void setPermiteAlterar(bool sim);
  void setPermiteIncluir(bool sim);
  void setPermiteExcluir(bool sim) { excluir_ = sim; }
  // Called when the user begins the new-row line, after the recordset's AddNew: may set
  // columns of the new row (hidden keys); false refuses the row.
  void setAntesDeIncluir(std::function<bool(db::Recordset&)> gancho) { antesDeIncluir_ = std::move(gancho); }
  // Called before a typed value goes into its cell: (column, value it may change); false
  // refuses the value and the cell keeps what it had.
  void setAntesDeAtualizar(std::function<bool(int, QVariant&)> gancho) { antesDeAtualizar_ = std::move(gancho); }
  // Called before a cell is edited (its editor opens or its check box turns over): (row from
  // 1, column); false leaves the cell as it is. The hook may set other cells of the row
  // through DefineCelula.
  void setAntesDeEditar(std::function<bool(int, int)> gancho) { antesDeEditar_ = std::move(gancho); }
  // Sets a cell of a row (from 1) as an edit of that row, without the update hook: written
  // with the row. False when there is no such cell or the recordset refused the value.
  bool DefineCelula(int linha, int coluna, const QVariant& valor);
  // The value held in a cell (row from 1); invalid when out of range.
  QVariant Celula(int linha, int coluna) const;
  // Called before the current row is deleted; false keeps it.
  void setAntesDeExcluir(std::function<bool()> gancho) { antesDeExcluir_ = std::move(gancho); }
  // Reports a row the database refused (the error's text); without one, a critical box
  // under TituloErro.
  void setAoRecusar(std::function<void(const QString&)> gancho) { aoRecusar_ = std::move(gancho); }
  void setTituloErro(const QString& titulo) { tituloErro_ = titulo; }
  // Writes the row being changed or added; false when the database refused it (it was
  // reported and the grid shows what is stored).
  bool GravaLinha();
  // Deletes the current row (a row being added is just dropped); false when there is none,
  // the hook kept it or the database refused.
  bool ExcluiLinha();
  // Drops the changes of the row being changed or added.
  void CancelaLinha();
  bool LinhaPendente() const { return pendente_ >= 0; }

  int ColumnCount() const { return layout_.colunas.size(); }
  ColunaGrade Coluna(int indice) const { return layout_.colunas.value(indice); }

  // Finds the first row after 'aPartirDe' (a row number from 1; 0 searches from the top)
  // whose column satisfies the condition; the row found becomes current. Texts compare
  // without case; numbers and dates by value when the typed value reads as one.
  bool Find(int coluna, Operador op, const QVariant& valor, int aPartirDe = 0);

  // Sorting by heading: with it allowed, a click on a column's heading puts the rows in the
  // order of that column's field (a second click on the same heading reverses it); the
  // recordset takes the same order, and the current row and the marks follow their rows. A
  // rebind shows the recordset's own order again.
  void setOrdenaPorTitulo(bool sim);
  // The same from code (column from 0); false when the column has no field of the recordset
  // or the row being changed could not be written.
  bool Ordena(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder);
  int ColunaOrdem() const { return colunaOrdem_; }  // -1 when the rows are in the recordset's order
  Qt::SortOrder OrdemTitulo() const { return ordem_; }

  // The navigator text: the part before '|', the current row, the part after and the count
  // ("Cliente: | de" shows "Cliente: 37 de 120").
  void setTextoNavegador(const QString& texto);
  QString TextoNavegador() const;

 signals:
  void linhaMudou(int anterior);  // after the current row changed (rows from 1)
  void teclaEnter();              // Enter or Return pressed in the grid
  void navegadorMudou(const QString& texto);
  // A typed or ticked value went into a cell of the row (from 1); the row is not written yet.
  void celulaEditada(int linha, int coluna);

 protected:
  // With several marks allowed, only a click or Space turns a mark over.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void keyPressEvent(QKeyEvent* e) override;
  void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void vaiPara(int linha);  // from 1
  void aplicaEdicao();
  bool iniciaInclusao();
  bool gravaCelula(int linha, int coluna, const QVariant& valor, bool comGancho = true);
  bool alterna(int linha, int coluna, bool marcada);
  bool podeEditar(int linha, int coluna);
  QVariantList linhaDoRecordset() const;
  void recusa(const QString& erro);
  void recarrega(int linha);
  void focoMudou(QWidget* antes, QWidget* agora);
  void tituloClicado(int coluna);
  static bool satisfaz(const QVariant& celula, Operador op, const QVariant& valor);

  ModeloRecordset* modelo_;
  LayoutGrade layout_;
  ColunasAoConteudo larguras_;
  bool temLayout_ = false;
  bool mantem_ = false;
  bool pronto_ = false;
  db::Recordset* rs_ = nullptr;
  QString navegador_;
  bool alterar_ = false;
  bool incluir_ = false;
  bool excluir_ = false;
  int pendente_ = -1;    // model row being changed or added; -1 none
  bool emGancho_ = false;  // a hook or a write is running: focus changes are not leaving
  std::function<bool(db::Recordset&)> antesDeIncluir_;
  std::function<bool(int, QVariant&)> antesDeAtualizar_;
  std::function<bool()> antesDeExcluir_;
  std::function<bool(int, int)> antesDeEditar_;
  std::function<void(const QString&)> aoRecusar_;
  QString tituloErro_;
  bool ordenaTitulo_ = false;
  int colunaOrdem_ = -1;
  Qt::SortOrder ordem_ = Qt::AscendingOrder;
};

}  // namespace widgets
