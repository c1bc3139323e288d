#pragma once
// The commission-on-sales window: a period, the report type and one salesperson or all. "Continua
// >>>" refills this station's rows of spool_comissao from the commission selection and previews the
// detailed, per-day or per-salesperson design; "Cartas" merges one receipt letter per salesperson
// into the letters template (CartasComissao).

#include "reports/comissao/JanelaComissaoVendedor.h"

class QPushButton;
class QRadioButton;

class frmvenRelComisVend : public JanelaComissaoVendedor {
  Q_OBJECT
 public:
  frmvenRelComisVend();

  QRadioButton* optresumido;
  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;
  QPushButton* cmdCartas;

 public slots:
  void cmdCartas_Click();

 protected:
  void Executa() override;
};
