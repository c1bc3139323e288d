#pragma once
// The discounts report window (frmvenRelDescVenda): a period, one line per sale day,
// payment form or department, and the month break. A sale's own adjustment enters its
// discount once, spread over its item lines by their subtotals.
// The inactive-customers window (frmvenRelClienInat): the active customers without a
// purchase at the establishment for a number of days, in one list or per seller.

#include "reports/JanelaRelatorio.h"
#include "reports/sales/acrClienInat.h"
#include "reports/sales/acrDescVenda.h"

namespace relatorios {
class ListaVendedores;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmvenRelDescVenda : public JanelaRelatorio, public relatorios::JanelaDescontos {
  Q_OBJECT
 public:
  frmvenRelDescVenda();
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  Filtro Filtragem() const override;
  bool QuebraMes() const override;

  QRadioButton* optDia;
  QRadioButton* optFormaPag;
  QRadioButton* optDpto;
  QCheckBox* chkQuebraMes;

  // The report query for the window's choices (strSql, values bound).
  QString Consulta() const;

 protected:
  bool Consiste() override;
  void Executa() override;
};

class frmvenRelClienInat : public JanelaRelatorio, public relatorios::JanelaClienInat {
  Q_OBJECT
 public:
  frmvenRelClienInat();
  QString Dias() const override;

  QLabel* lblEstabelecimento;
  QLineEdit* tdbDias;
  QCheckBox* chkVendedor;
  QComboBox* cmbVendedor;

 public slots:
  void chkVendedor_Click();

 protected:
  void Executa() override;
  bool event(QEvent* e) override;

 private:
  relatorios::ListaVendedores* vendedores_;
};
