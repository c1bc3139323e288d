#pragma once
// The product classification registers of a company, members of the register window family:
// departments, classes, subclasses and collections (numbered rows with a change date), and
// especificações, manufacturers and active ingredients (coded rows whose code box is locked
// while a stored row is shown).

#include "masterdata/cadastro/CadastroPadrao.h"

namespace Classificacao {

Cadastro::Membro Departamentos();
Cadastro::Membro Classes();
Cadastro::Membro Subclasses();
Cadastro::Membro Colecoes();
Cadastro::Membro Especificacoes();
Cadastro::Membro Fabricantes();
Cadastro::Membro PrincipiosAtivos();

// The factories of the seven windows, by window name.
void RegistraFormularios();

}  // namespace Classificacao

class frmestDeptos : public CadastroPadrao {
  Q_OBJECT
 public:
  frmestDeptos() : CadastroPadrao(Classificacao::Departamentos()) {}
};

class frmestClasses : public CadastroPadrao {
  Q_OBJECT
 public:
  frmestClasses() : CadastroPadrao(Classificacao::Classes()) {}
};

class frmestSubClasses : public CadastroPadrao {
  Q_OBJECT
 public:
  frmestSubClasses() : CadastroPadrao(Classificacao::Subclasses()) {}
};

class frmestColecao : public CadastroPadrao {
  Q_OBJECT
 public:
  frmestColecao() : CadastroPadrao(Classificacao::Colecoes()) {}
};

class frmcadEspecificacoes : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadEspecificacoes() : CadastroPadrao(Classificacao::Especificacoes()) {}
};

class frmcadFabricantes : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadFabricantes() : CadastroPadrao(Classificacao::Fabricantes()) {}
};

class frmcadPrinAtivo : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadPrinAtivo() : CadastroPadrao(Classificacao::PrincipiosAtivos()) {}
};
