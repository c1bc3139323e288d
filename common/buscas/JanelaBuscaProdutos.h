#pragma once
// What the product searches (frmvenBuscaProd, frmvenDBuscaProd and its service mode, the simple
// pickers of frmvenBuscaServ) share, what differs given as the search's mode: the result grid
// under its heading, the description and classification filter boxes with their lists, Enter
// moving from a list to the next box, and the hand-back of the chosen row to the caller's code
// and description fields with the caller's lookup called.

#include "common/buscas/ConsultaProdutos.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;
namespace widgets { class ListGrid; }

namespace Buscas {

class JanelaBuscaProdutos : public QDialog {
  Q_OBJECT
 public:
  // A search's mode: its name and title, its size (twips), whether the grid draws its lines.
  struct Modo {
    const char* nome;
    const char* titulo;
    int largura;
    int altura;
    bool linhas = true;
    // The grid's column that takes the room the others leave (whole when the screen allows,
    // the window widening for it); none: the columns keep the design's widths.
    int colunaEstica = -1;
  };

  widgets::ListGrid* grdProdutos;
  // The description and classification filters (null in a search without them).
  QLineEdit* tdbDescr = nullptr;
  QLineEdit* tdbDepto = nullptr;
  QComboBox* cmbDeptos = nullptr;
  QLineEdit* tdbClasse = nullptr;
  QComboBox* cmbClasse = nullptr;
  QLineEdit* tdbSubc = nullptr;
  QComboBox* cmbSubc = nullptr;
  QLineEdit* tdbColecao = nullptr;
  QComboBox* cmbColecao = nullptr;

  // The result shown; null before the first search opened.
  db::Recordset* registros() const { return rs_.get(); }

 protected:
  // The window of the mode with the heading and the grid; its layout is `geral()`.
  JanelaBuscaProdutos(const Modo& modo, QWidget* pai);
  QVBoxLayout* geral() const { return geral_; }

  // The description box and the classification boxes and lists, made under `pai` in the tab
  // order, laid in `grade`: the description at (linha, colunaDescricao) across `largura`
  // columns, the classification pairs from row linha + 1. Lists show `minimo` characters.
  void criaFiltros(QWidget* pai, int minimo);
  void poeFiltros(QGridLayout* grade, int linha, int colunaDescricao, int largura);
  // The opening: the price tables (only the enabled ones with `soHabilitadas`) and the
  // classification lists read together (one round trip on PostgreSQL), then `pesquisa` run
  // with the tables, and the lists filled only when it ran; `principio`, when given, is filled
  // after the departments.
  void abre(bool soHabilitadas, QComboBox* principio, const std::function<bool(const QList<TabelaPreco>&)>& pesquisa);
  // The filter as the boxes stand: description and classification codes over `base`.
  FiltroProdutos filtroDasCaixas(FiltroProdutos base) const;
  // Enter in a classification list moves to the next box (after the last, to `depois`); true
  // when it did.
  bool enterNasListas(QObject* o, QEvent* e, QWidget* depois) const;

  // The current row's code and description (of those columns) into the caller's fields, then
  // the first of `metodos` the caller offers called (none when empty or with `semChamada`).
  // False when the result is empty (nothing chosen); a caller without both fields gets nothing.
  bool devolve(QWidget* chamador, const QString& campoCodigo, const QString& campoDescricao, const QString& colunaCodigo,
               const QString& colunaDescricao, const QStringList& metodos);
  bool temLinha() const { return rs_ && rs_->isOpen() && !rs_->Bof() && !rs_->Eof(); }

  std::unique_ptr<db::Recordset> rs_;

 private:
  QVBoxLayout* geral_;
};

}  // namespace Buscas
