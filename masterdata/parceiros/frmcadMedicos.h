#pragma once
// The prescribing physicians, found by the sales program through their CRM. The table
// belongs to no company; the CPF is tested by its check digits when it is left.

#include "masterdata/parceiros/CadastroComEndereco.h"

class CaixaData;
class CaixaMascara;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Parceiros {
Cadastro::Membro Medicos();
}

class frmcadMedicos : public CadastroComEndereco {
  Q_OBJECT
 public:
  frmcadMedicos();

  CaixaMascara* tdbMed_Rg;
  CaixaMascara* tdbMed_Cpf;
  QLineEdit* tdbMed_Crm;
  CaixaData* tdbMed_Nasc;
  QLineEdit* tdbMed_Fone;
  QPlainTextEdit* tdbMed_Obs;

  // Leaving the CPF: an empty box passes; a CPF with wrong check digits is told
  // ("CPF incorreto! Corrija.") and keeps the focus. False when refused.
  bool tdbMed_Cpf_Validate();

 protected:
  bool ConsisteCamposProprios() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
