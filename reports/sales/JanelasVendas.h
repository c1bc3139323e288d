#pragma once
// The sales report filter windows: by period, by city, by seller, by nature of operation
// (all customers) and by customer and nature of operation. Each is a JanelaRelatorio whose
// departures are its Perfil; each hands its design the window as the typed interface the
// design reads.

#include "reports/JanelaRelatorio.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class ZeltoBrumo;

class frmvenRelPeriodo : public JanelaRelatorio, public relatorios::JanelaVendaPeriodo {
  Q_OBJECT
 public:
  frmvenRelPeriodo();
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  bool QuebraMes() const override;
  bool PorSaida() const override;
  bool PorEmissao() const override;

  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;
  QRadioButton* optEmissao;
  QRadioButton* optSaida;
  QCheckBox* chkVendas;
  QCheckBox* chkMes;

 protected:
  bool Consiste() override;
  void Executa() override;
};

class frmvenRelCidade : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmvenRelCidade();

  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;
  QComboBox* cmbCidade;
  QCheckBox* chkVendas;

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;
};

class frmvenRelVendedor : public JanelaRelatorio, public relatorios::JanelaVendedor {
  Q_OBJECT
 public:
  frmvenRelVendedor();
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  bool QuebraMes() const override;
  bool QuebraPagina() const override;

  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;
  QComboBox* cmbVendedor;
  QCheckBox* chkQuebrar;
  QCheckBox* chkVendas;
  QCheckBox* chkMes;

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;
};

// The two nature-of-operation windows: all customers (frmvenRelVendaNatOp) or one chosen
// in ucsCliente (frmvenRelClientesNatOp). A company without natures in use closes the
// window at load after its message.
class JanelaNatOper : public JanelaRelatorio {
  Q_OBJECT
 public:
  QComboBox* cmbNatOp;
  QCheckBox* chkVendas;
  ZeltoBrumo* ucsCliente = nullptr;

 protected:
  JanelaNatOper(Perfil perfil, bool porCliente);
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;

 private:
  bool porCliente_;
};

class frmvenRelVendaNatOp : public JanelaNatOper {
  Q_OBJECT
 public:
  frmvenRelVendaNatOp();
};

class frmvenRelClientesNatOp : public JanelaNatOper {
  Q_OBJECT
 public:
  frmvenRelClientesNatOp();
};

