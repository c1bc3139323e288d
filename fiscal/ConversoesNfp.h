#pragma once
// The two value conversions of the fiscal-record mirror.

#include <QString>

namespace FuncoesNfp {

// A number written with the decimal comma as its digits with that many implied decimals:
// "12,5" with 2 gives "1250", "0,129" with 2 gives "012" (cut, not rounded), "3" gives "300".
// "" when the text is not a number.
QString FormataDecimais(const QString& texto, int decimais);

// The digits of a FormataDecimais text as a whole number; raises 13 (type mismatch) for
// the empty text of a rejected amount.
qint64 InteiroDecimais(const QString& texto, int decimais);

// A document number or amount without its punctuation ("," "." "/" "-"), as a number; 0 for
// a blank text. Any other character than digits (an inner blank too) raises 13 (type mismatch).
qint64 NumeroSemPontuacao(const QString& texto);

}  // namespace FuncoesNfp
