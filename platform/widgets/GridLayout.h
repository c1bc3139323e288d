#pragma once
// Column layouts of the list grid, kept in ".lyt" text files (UTF-8), one column per line:
//
//   field|caption|width|hidden
//
// width in pixels (empty or 0: the grid's default), hidden "1", "S" or "true" (any case);
// blank lines and lines starting with '#' are ignored. Columns show in file order.

#include <QList>
#include <QString>

namespace widgets {

struct ColunaGrade {
  QString campo;
  QString titulo;
  int largura = 0;
  bool oculta = false;
};

struct LayoutGrade {
  QList<ColunaGrade> colunas;
  // Reads the file; false (and no columns) when it is missing or unreadable. A line without
  // a field is skipped.
  bool carrega(const QString& arquivo);
  static LayoutGrade analisa(const QString& texto);
};

}  // namespace widgets
