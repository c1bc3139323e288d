#pragma once
// The keys of the product and price windows' lists: an establishment of any company as one
// number (company and establishment, two digits each: company 1, establishment 2 is 102),
// and a purchase class "99.99.99.99" as the number of its four groups.

#include <QString>
#include <optional>

namespace Produtos {

struct Estab {
  int empresa = 0;
  int estab = 0;
};

// Nothing for codes outside 1 to 99, which the two-digit key cannot hold.
std::optional<int> ChaveEstabelecimento(int empresa, int estab);
Estab SeparaChaveEstabelecimento(int chave);
// The digits of characters 1-2, 4-5, 7-8 and 10-11 joined and read as a number; 0 when
// empty or not a number.
qlonglong NumeroClasseCompra(const QString& codigo);

}  // namespace Produtos
