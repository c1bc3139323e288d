#pragma once
// The company, fiscal and financial registers of the master-data program, members of the
// register window family: payment species, maintenance and document types, cost centres
// and fiscal classifications here; natures of operation, debit/credit operations and the
// chart of accounts in their own files.

#include "masterdata/cadastro/CadastroPadrao.h"

class QCheckBox;
class QLineEdit;

namespace Registros {

Cadastro::Membro Especies();
Cadastro::Membro TiposManutencao();
Cadastro::Membro TiposDocumento();
Cadastro::Membro CentrosCusto();
Cadastro::Membro ClassificacoesFiscais();

// What the members of this share have in common: keys routed on release, the day of the
// change, the deletion's status text.
Cadastro::Membro Base(const QString& janela, const QString& titulo, const QString& tabela, const QString& chave,
                      const QString& descricao, const QString& flag);
Cadastro::DesenhoLista Lista(const QString& nome, const QString& titulo, QList<Cadastro::ColunaLista> colunas);
// A column printed through NuloTexto.
Cadastro::ColunaLista Coluna(const QString& titulo, const QString& campo, const QString& coluna, double esquerda,
                             double largura);

}  // namespace Registros

class frmcadEspecies : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadEspecies();
  QCheckBox* chkCheque;

 protected:
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
};

class frmcadTipoManut : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadTipoManut() : CadastroPadrao(Registros::TiposManutencao()) {}
};

class frmcadTipoDocto : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadTipoDocto();
  QLineEdit* tdbDescAbrev;
  QCheckBox* Chkfatura;

 protected:
  bool ConsisteCamposProprios() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
};

class frmcadCCusto : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadCCusto() : CadastroPadrao(Registros::CentrosCusto()) {}
};

class frmcadClasFiscal : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadClasFiscal() : CadastroPadrao(Registros::ClassificacoesFiscais()) {}
};
