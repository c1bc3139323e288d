#pragma once
// Column layouts of the list grid, kept in ".lyt" text files (UTF-8), one column per line:
//
//   field|caption|width|hidden
//
// width in pixels (empty or 0: the grid's default), hidden "1", "S" or "true" (any case);
// blank lines and lines starting with '#' are ignored. Columns show in file order.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace widgets {

struct ColunaGrade {
  QString campo;
  QString titulo;
  int largura = 0;
  bool oculta = false;
  // Editing (set in code, not read from the file).
  bool travada = false;   // never edited
  int tamanhoMaximo = 0;  // the most characters typed; 0: no limit
  bool data = false;      // edited through the date box, stored as a date
  // Edited through a list: each entry's shown text and the code it stores; the cell shows
  // the text of the stored code (a code outside the list as stored).
  QList<QPair<QString, QVariant>> lista{};
  // A check box: ticked stores -1, cleared 0 (the runtime's True and False); a stored value
  // other than 0 or Null shows ticked. A click on the box turns it over where the grid edits.
  bool caixa = false;
  // Display format of the cells (vb::Format's pattern, "000000", "#,##0.00"); empty shows the
  // value's regional text. Null cells stay empty.
  QString formato{};
  // Room kept for this many digits (a bar code's 13) where the columns follow their contents.
  int digitos = 0;
};

struct LayoutGrade {
  QList<ColunaGrade> colunas;
  // Reads the file; false (and no columns) when it is missing or unreadable. A line without
  // a field is skipped.
  bool carrega(const QString& arquivo);
  static LayoutGrade analisa(const QString& texto);
};

}  // namespace widgets
