#pragma once
// The commission receipt letters: this station's rows of spool_comissao refilled from the
// commission selection (always by order number), one row per salesperson in spool_carta_rec (sales
// and commission of the period less the lines returned in it, the establishment's documents and the
// salesperson's name and identity card), those rows read back over the program's own connection
// with the station bound, merged into the letters template of parameter 0/"40" (a path from the
// program folder), the document and its PDF (where LibreOffice is installed) written to the user's
// temporary folder and the document opened. The station's letter rows are deleted after a merge;
// any failure is logged and told once ("Não foi possível imprimir todas as cartas.") and leaves
// them.

#include <QString>

#include "platform/vb/Currency.h"

namespace CartasComissao {

// `vendedor` 0: every salesperson. `janela` names the caller in the error log. The document
// written, empty when nothing was merged.
QString Emite(const QString& ini, const QString& fin, int vendedor, const QString& janela);

// The letters' amount text: "#,##0.00" with the Brazilian signs, a minus kept.
QString ValorCarta(vb::Currency valor);

}  // namespace CartasComissao
