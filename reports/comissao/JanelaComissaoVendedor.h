#pragma once
// The commission windows over one salesperson or all: the salesperson list, its filling, the
// refusal without a choice and Ctrl+Shift+F1 naming the window.

#include "reports/JanelaRelatorio.h"

class QComboBox;
namespace relatorios {
class ListaVendedores;
}

class JanelaComissaoVendedor : public JanelaRelatorio {
  Q_OBJECT
 public:
  QComboBox* cmbVendedor = nullptr;
  relatorios::ListaVendedores& vendedores() const { return *vendedores_; }

 protected:
  explicit JanelaComissaoVendedor(Perfil perfil);
  // Builds the salesperson frame (`editavel`: a typed name is looked up) at the end of the body.
  void PoeVendedores(bool editavel);
  // The chosen salesperson's code, 0 for all.
  int Vendedor() const;

  bool PreencheListas() override;
  bool Consiste() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  relatorios::ListaVendedores* vendedores_ = nullptr;
};
