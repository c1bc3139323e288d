#pragma once
// The natures of operation of the current company: a fiscal code and its complement (the
// key, in upper case), the direction and three flags.

#include "masterdata/cadastro/CadastroPadrao.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace Registros {
Cadastro::Membro NaturezasOperacao();
}

class frmcadNatOper : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadNatOper();

  QLineEdit* tdbComp;
  QRadioButton* optTipo[2];
  QCheckBox* chkFatura;
  QCheckBox* chkEstoque;
  QCheckBox* chkRelatorios;

 protected:
  bool ConsisteDepoisDaChave() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
  Chave ChaveComplementar() const override;
};
