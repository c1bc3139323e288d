#pragma once
// The period's sold lines in the fixed-width layouts of the two market-data firms ("Inestra",
// "Close-Up"): one Windows-1252 line per order line, CRLF ended, widths counted in bytes. Text
// fields are trimmed and cut or filled with blanks; number fields are filled with zeros on the
// left and never cut. The file's names carry the export date and the company name without the
// characters a file name cannot hold.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace db { class Connection; }

namespace ExportacaoMercado {

enum class Layout { Inestra, CloseUp };

// One source row: an order line with its order, establishment and physician.
struct Linha {
  QString est_cgc;
  QDate ped_emissao;
  QString med_crm;
  QString med_nome;
  QString prod_codigo;
  qint64 item_qtde = 0;
  qint64 ped_numero = 0;
  QString item_descr;
  QString fab_descricao;  // Close-Up only: the product's manufacturer
};

// The line's bytes without the line end; `sequencia` counts the lines of the file from 1.
QByteArray LinhaInestra(const Linha& l, int sequencia);
QByteArray LinhaCloseUp(const Linha& l);

// "INESTRA-" or "CLOSEUP-" + export date (yyyymmdd) + "-" + company + extension (".txt",
// ".zip"); the company loses its blanks and every character a file name cannot hold.
QString NomeArquivo(Layout layout, const QDate& exportacao, const QString& empresa, const QString& extensao);

// The order lines whose sale time falls within the days `inicio` to `fim` (both included), of
// every company and establishment, by company, establishment, order date and order; the
// manufacturer is read once per product. Raises vb::Error.
QList<Linha> LeLinhas(db::Connection& cn, Layout layout, const QDate& inicio, const QDate& fim);

// Writes the file (replacing it) and gives the number of lines; raises vb::Error when it
// cannot be written.
int GravaArquivo(const QString& caminho, Layout layout, const QList<Linha>& linhas);

}  // namespace ExportacaoMercado
