#pragma once
// Whole numbers and money amounts in Brazilian Portuguese words.

#include <QString>

namespace Extenso {

// The number in words, each word capitalised; a single blank outside 1..10^16.
QString NumeroExtenso(qint64 numero, bool acentuado);

// The amount in words with its unit and cent names. The amount text comes formatted with
// two decimals and no grouping ("1234,50"); the amount itself sets the range.
QString ValorExtenso(const QString& valorTexto, bool acentuado, const QString& unidade, const QString& unidades,
                     const QString& centavo, const QString& centavos, double valor);

}  // namespace Extenso
