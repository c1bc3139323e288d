#pragma once
// The mailing's letters and labels from this station's marked rows of spool_mala_direta, read
// over the program's connection with the station bound. Letters: one copy of the template per
// row with the nine placeholders replaced, made PDF by LibreOffice and printed on the default
// printer. Labels: the rows merged into the labels template, the document opened for the user.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace CartasMala {

// The letters' placeholders in their order, each with its work-table column.
const QList<QPair<QString, QString>>& Marcadores();

// The station's marked rows (every column, in name order); false when there is none.
bool HaMarcados();

// A template path as the parameter holds it: a relative one is from the program folder.
QString CaminhoModelo(const QString& texto);

// Prints one letter per marked row; the letters printed. Raises vb::Error on the first failure
// (the letters before it are printed); the progress bar follows the letters.
int ImprimeCartas(const QString& modelo);

// Merges the marked rows into the labels template and opens the document; its path. Raises
// vb::Error on a failure.
QString ImprimeEtiquetas(const QString& modelo);

// The text of a work-table value for a letter: trimmed, dates as dd/MM/yyyy, Null empty.
QString TextoCarta(const QVariant& valor);

}  // namespace CartasMala
