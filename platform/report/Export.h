#pragma once
// The exports of a laid-out report and its printing. Each export writes one file and raises
// vb::Error 75 when the file cannot be written.
//   PDF:   the pages as they show, text kept as text (QPdfWriter);
//   HTML:  one self-contained page: every report page a sheet of positioned texts, rules and
//          pictures (embedded), with the table of contents as links when there is one;
//   RTF:   every text in a frame at its place on its page, rules as drawing objects,
//          pictures embedded; a page break after each page;
//   XLSX:  one worksheet: the texts of each page as rows and columns (by their positions),
//          amounts written as numbers, bold and alignment kept.

#include "platform/report/Document.h"

#include <QString>

class QPrinter;

namespace report {

void exportPdf(const Document& doc, const QString& path);
void exportHtml(const Document& doc, const QString& path);
void exportRtf(const Document& doc, const QString& path);
void exportXlsx(const Document& doc, const QString& path);

// Prints pages `from` to `to` (1-based, 0 = the last) on a printer already set up.
void printDocument(const Document& doc, QPrinter& printer, int from = 1, int to = 0);

}  // namespace report
