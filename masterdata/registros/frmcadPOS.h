#pragma once
// The card terminals of the current company and establishment, each charged to a party
// (the card administrator). The window has no list design.

#include "masterdata/cadastro/CadastroPadrao.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class ZeltoBrumo;

namespace Registros {
Cadastro::Membro Terminais();
}

class frmcadPOS : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadPOS();

  QLineEdit* tdbDescAbrev;
  QLineEdit* tdbDocto;
  QLineEdit* tdbScript;
  QPushButton* cmdScript;
  QLineEdit* tdbCodFornec;
  QLineEdit* tdbsenha;
  QLineEdit* tdbConexao;
  ZeltoBrumo* ucsCliente;  // offers the parties whose cf_status is 2 or more
  QCheckBox* chkContasVencida;

  // The chosen party's document; empty when none ("0" chooses none).
  QString documentoCliente() const;
  void setDocumentoCliente(const QString& documento);
  // The script file chosen in the file picker (cancelled: the previous choice).
  void cmdScript_Click();

 protected:
  bool ConsisteCamposProprios() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void LimpaCamposProprios() override;

 private:
  QString ultimoScript_;
};
