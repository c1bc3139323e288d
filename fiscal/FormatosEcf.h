#pragma once
// The number and text forms of the coupon routines' driver arguments.

#include "platform/vb/Currency.h"

#include <QString>
#include <QVariant>

namespace ImpPedOrc {

// The implied-decimal form: digits only, the integer part zero-filled to total minus decimals
// (never cut), the decimals cut (no rounding) or zero-filled. The sign is dropped; a text that
// is not a number by the regional settings (decimal comma, grouping point) gives "".
QString FormataValorEcf(const QString& numero, int total, int decimais);
QString FormataValorEcf(vb::Currency valor, int total, int decimais);

// An item's value as a fiscal printer gives it: quantity times unit price cut to the cent, or
// with a half cent and more up to the next when the printer rounds.
vb::Currency ValorItemEcf(vb::Currency unitario, vb::Currency quantidade, bool arredonda = false);

// The text cut to the width, or followed by blanks up to it.
QString FormataTextoEcf(const QString& texto, int largura);

// A value as the regional settings write it (decimal comma, no grouping, no trailing decimal
// zeros), preceded by "0" up to the width; never cut.
QString ZerosEsquerdaRegional(vb::Currency valor, int largura);

// Blanks added to the right or the left up to the width; a text
// longer than the width is kept whole (no negative fill).
QString PreencheDireita(const QString& texto, int largura);
QString PreencheEsquerda(const QString& texto, int largura);

}  // namespace ImpPedOrc

namespace ImpPedOrc {

// The value by a format pattern of the regional settings ("###0.000" gives 12,500).
QString FormatoEcf(vb::Currency valor, const QString& padrao);
// Daruma's amount text: "0.00" with a point, zero-filled on the left to the width (never cut).
QString ValorPontoEcf(vb::Currency valor, int largura);

// The quantity kind and text of the item calls that take both (Daruma, Elgin): a whole
// quantity goes as "I" with the family's own text `inteira`; one with decimals as "F" with three
// decimals, since the whole form would sell 1,5 as 2 or be refused.
struct QuantidadeEcf {
  QString tipo, texto;
};
QuantidadeEcf QuantidadeItemEcf(vb::Currency quantidade, const QString& inteira);

}  // namespace ImpPedOrc
