#pragma once
// A register with the address block of the agreement-company and physician registers:
// street, neighbourhood, postal code with its web lookup (the button beside it, or F1), city
// and the state combo, laid in that order where the register calls PoeEndereco.

#include "masterdata/cadastro/CadastroPadrao.h"

class CaixaMascara;
class QComboBox;
class QLineEdit;
class QPushButton;

class CadastroComEndereco : public CadastroPadrao {
  Q_OBJECT
 public:
  QLineEdit* tdbEnder = nullptr;
  QLineEdit* tdbBairro = nullptr;
  CaixaMascara* TdbCEP = nullptr;
  QPushButton* cmdBuscaCep = nullptr;
  QLineEdit* tdbCidade = nullptr;
  QComboBox* cmbUF = nullptr;

  void cmdBuscaCep_Click();

 protected:
  using CadastroPadrao::CadastroPadrao;

  // Lays the address block out as the register's next rows.
  void PoeEndereco();
  // The stored state into the combo, its entry chosen when it is one of the states.
  void MostraUF(const QString& uf);
  // The search conditions of the address, columns <prefixo>_endereco ... _uf.
  void CondicoesEndereco(QStringList& condicoes, QVariantList& valores, const QString& prefixo) const;
  void keyPressEvent(QKeyEvent* e) override;
};
