#pragma once
// The commission-on-sales window: a period, the report type and one salesperson or all. "Continua
// >>>" refills this station's rows of spool_comissao from the commission selection and previews the
// detailed, per-day or per-salesperson design; "Cartas" merges one receipt letter per salesperson
// into the letters template (CartasComissao).

#include "reports/JanelaRelatorio.h"

class QPushButton;
class QRadioButton;
class QComboBox;
namespace relatorios {
class ListaVendedores;
}

class frmvenRelComisVend : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmvenRelComisVend();

  QRadioButton* optresumido;
  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;
  QComboBox* cmbVendedor;
  QPushButton* cmdCartas;

  relatorios::ListaVendedores& vendedores() const { return *vendedores_; }

 public slots:
  void cmdCartas_Click();

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  relatorios::ListaVendedores* vendedores_;
};
