#pragma once
// The argument list of a layout procedure as a table of positions: for each position the
// source of its value, the form in which the layout receives it and what stands for an
// empty value. Positions the table does not name are spare texts, passed empty.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>

namespace ImpPedOrc {

enum class Forma {
  Texto,         // the value as text
  ComoGuardado,  // the value as text; Null is an error (94) that ends the print
  Padrao,        // vb::Format with the pattern
  Zeros,         // zeros on the left to the width in the pattern, longer numbers whole
  Observacao,    // each carriage return and line feed pair replaced by "#"
  Romaneio,      // trimmed; empty when 0
  Valor,         // the value itself, not a text (a date, a number)
  Recordset,     // a recordset argument; without a source one that was never opened
};

struct Posicao {
  int posicao;           // from 1; 1 is the output
  const char* fonte;     // a column of the document's row or a value the routine works out
  Forma forma = Forma::Texto;
  const char* padrao = nullptr;  // the Format pattern, or the width of Forma::Zeros
  const char* seVazio = nullptr; // the text of a Null or empty value, where not the form's own
};

// Gives the value of a source by its name.
using Fonte = std::function<QVariant(const QString& nome)>;

// The value of one position from its source's value.
QVariant Argumento(const Posicao& p, const QVariant& valor);

// `total` arguments: position 1 empty (the output), the table's positions from `fonte`, every
// other position an empty text.
QVariantList MontaArgumentos(int total, std::initializer_list<Posicao> tabela, const Fonte& fonte);
// The same over a table held elsewhere.
QVariantList MontaArgumentos(int total, const Posicao* inicio, const Posicao* fim, const Fonte& fonte);

// Puts the table's positions into a list made by MontaArgumentos.
void PreencheArgumentos(QVariantList& argumentos, const Posicao* inicio, const Posicao* fim, const Fonte& fonte);

}  // namespace ImpPedOrc
