#pragma once
// The widths of a grid whose columns follow what they show: each visible column as wide as its
// title and the widest text of its rows (a column with a width of its own keeps it, a column
// may keep room for a number of digits whatever the rows hold), growing as rows come and
// change; one column takes the room the others leave, so the rows fill the grid's width and
// the other columns stay in sight (it keeps the least its grid gives, else 20 characters). The
// grid then asks its layout for the width of every visible column (that column with its whole
// text), and as the columns widen its window grows by what they lack, as far as its area (the
// MDI area, the screen) goes; what the area cannot give that column loses, down to its least.
// The array grid and the list grid both size so.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QFontMetrics;
class QTableView;

namespace widgets {

class ColunasAoConteudo {
 public:
  // The text a cell's column is sized for, when the model gives one in place of the whole text
  // (a path: its end, the whole being elided on the left and given as the tooltip).
  static constexpr int TextoMedido = Qt::UserRole + 81;

  // What the rule needs of a model column.
  struct Coluna {
    bool larguraPropria = false;  // a width of its own, kept
    int digitos = 0;              // room kept for this many digits
    bool semTexto = false;        // shows no text (a check box): its rows are not measured
    int minimo = 0;               // the stretching column: the least it keeps (else 20 characters)
  };
  // `titulo` gives the width a column's title asks for (the header's own measure when not given).
  ColunasAoConteudo(QTableView* grade, std::function<Coluna(int)> coluna, std::function<int(int)> titulo = {});

  // The model column that takes the room left; a negative one turns the rule off.
  void setEstica(int colunaModelo);
  bool ativo() const { return estica_.has_value(); }

  // Widths from the texts of these model rows (all of them, from the titles up: the columns
  // may narrow too); the column that stretches then takes what is left.
  void ajusta(int primeira, int ultima, bool todas);
  // The column that stretches given what the others leave of the viewport (after a resize).
  void esticaColuna();
  // The window widened by what the columns lack, within its area (once the grid is shown).
  void cresceJanela();
  // The grid's size hint, widened to every visible column.
  QSize sizeHint(QSize doQt) const;

 private:
  int minimoEstica() const;    // the least width the stretching column keeps
  int larguraColunas() const;  // the rows' width: every column with its whole text
  int larguraInteira() const;  // the grid's width for those rows
  // A text's width in the grid's font: a grid's rows repeat their units, rates and zeros, and
  // each measure lays its text out again.
  int larguraTexto(const QFontMetrics& fm, const QString& texto);

  QTableView* grade_;
  std::function<Coluna(int)> coluna_;
  std::function<int(int)> titulo_;
  std::optional<int> estica_;
  int conteudoEstica_ = 0;  // the width the stretching column's title and texts need
  int larguraPedida_ = 0;   // the rows' width the layout was last asked for
  QFont fonteMedida_;             // the font the widths below were measured in
  QHash<QString, int> larguras_;  // texts measured, by their width
};

}  // namespace widgets
