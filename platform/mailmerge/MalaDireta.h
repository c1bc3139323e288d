#pragma once
// Form letters and labels from a word-processor template (the stand-in for the word processor's
// mail merge): an ODT or DOCX template is merged with records of named values into one new document
// of the template's format. Each copy of the template's body takes the values of one record, copies
// are parted by page breaks, and a next-record field inside the body moves on to the following
// record within the same copy (label sheets).
//
// Fields: ODT text:database-display (by text:column-name) and text:database-next; DOCX MERGEFIELD
// and NEXT, simple (w:fldSimple) or complex (fldChar begin/separate/end, with the instruction and
// result split over any number of runs). A field whose name no record holds merges as an empty
// text. DOCX headers and footers take the first record's values. Nothing else of the template
// changes; every other entry is copied as it stands.

#include <QList>
#include <QPair>
#include <QDateTime>
#include <QString>

namespace mailmerge {

// One record: its values by field name (names compare without regard to case).
using Registro = QList<QPair<QString, QString>>;

enum class Formato { Odt, Docx };

// Merges `registros` into the template `modelo`, writing the document `saida`. False with a clear
// description in `erro` (missing template, not a zip archive, not a document, malformed XML, no
// records, unwritable output); no output is then left.
bool Mescla(const QString& modelo, const QList<Registro>& registros, const QString& saida, QString& erro);

// Find and replace over a template, writing the document `saida` in the template's format: each
// pair of `trocas`, in order, replaces every occurrence of its text by its value, without regard to
// case and also inside longer words, wherever the text falls in a paragraph (split over runs of
// DOCX or spans of ODT; the value goes where the text starts). Body, headers and footers; fields
// and everything else stay. False with `erro` as Mescla (no records needed).
bool Substitui(const QString& modelo, const QList<QPair<QString, QString>>& trocas, const QString& saida,
               QString& erro);

// The format of the template (by its entries); false with `erro` when it is neither.
bool FormatoModelo(const QString& modelo, Formato& formato, QString& erro);

// A path for a new document in this process's documents folder (PastaDocumentos): the prefix,
// the time given, this process and a count, so two runs never write the same file.
QString CaminhoTemporario(const QString& prefixo, const QDateTime& agora, const QString& extensao);

// The folder of the documents this process hands to the word processor: made in the temporary
// folder at first use and removed with its documents when the program ends (ApagaDocumentos).
// Its first use also removes the folders left by processes that are gone.
QString PastaDocumentos();
// Removes the documents folder now; the next PastaDocumentos makes a new one.
void ApagaDocumentos();

}  // namespace mailmerge
