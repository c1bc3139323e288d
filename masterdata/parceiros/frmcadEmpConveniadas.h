#pragma once
// The agreement companies whose staff buy on account: address, the card terminal through
// which their purchases are authorised, the kind of authoriser, closing and due days and
// the staff's discount. One code may stand under several terminals; a row is the pair.

#include "masterdata/parceiros/CadastroComEndereco.h"

class CaixaMascara;
class CaixaNumero;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Parceiros {
Cadastro::Membro EmpConveniadas();
}

class frmcadEmpConveniadas : public CadastroComEndereco {
  Q_OBJECT
 public:
  frmcadEmpConveniadas();

  QLineEdit* tdbCon_CodConv;
  QComboBox* cmbCon_CodConv;  // the enabled terminals of the company, entry code = number
  CaixaNumero* tdbFechamento;
  CaixaNumero* tdbVencimento;
  CaixaNumero* tdbDesconto;
  QComboBox* cmbWeb;  // authoriser kinds, entry codes 1, 3 and 4

  // The card terminal list, filled once per load.
  void Combos();
  // Leaving the terminal number: the list follows it; a number not in the list is refused
  // ("Digite um código válido"), the field set to "0". False when refused.
  bool tdbCon_CodConv_Validate();

 protected:
  bool ConsisteDepoisDaChave() override;
  bool ConsisteCamposProprios() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
  Chave ChaveComplementar() const override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
