#pragma once
// The price-table register of a company, a member of the register window family: a
// number, a description and the disabled flag (any value but "N", an empty one included,
// counts as disabled); its deletion rule offers to delete the table's prices with it.

#include "masterdata/cadastro/CadastroPadrao.h"

namespace Produtos {
Cadastro::Membro TabelasPrecos();
}  // namespace Produtos

class frmestTabPrecos : public CadastroPadrao {
  Q_OBJECT
 public:
  frmestTabPrecos() : CadastroPadrao(Produtos::TabelasPrecos()) {}
};
