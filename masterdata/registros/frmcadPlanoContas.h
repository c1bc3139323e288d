#pragma once
// The chart of accounts of the current company: a code, a description, a type, a nature,
// the account number in five groups, and the date and amount of the opening balance. The
// rows follow the account number.

#include "masterdata/cadastro/CadastroPadrao.h"

class QComboBox;
class QLineEdit;

namespace Registros {
Cadastro::Membro PlanoContas();
}

class frmcadPlanoContas : public CadastroPadrao {
  Q_OBJECT
 public:
  frmcadPlanoContas();

  QLineEdit* tdbConta;
  QComboBox* cmbTipo;
  QComboBox* cmbNatureza;
  QLineEdit* tdbDt_Saldo;
  QLineEdit* tdbSaldo_Ini;

  // The account number as stored: the box's text without its outer blanks; empty when no
  // digit is typed.
  QString conta() const;

 protected:
  bool ConsisteCamposProprios() override;
  void GravaCamposProprios(db::Recordset& rs) override;
  void MostraCamposProprios(db::Recordset& rs) override;
  void CondicoesProprias(QStringList& condicoes, QVariantList& valores) override;
};
