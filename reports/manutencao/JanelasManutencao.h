#pragma once
// The maintenance, cancellation, delivery and order-slip report windows:
// - JanelaManutencao: the sale adjustments, with the salesperson dimension
//   (frmvenRelManutVend) or by period alone (frmvenRelManut), synthetic or analytic;
// - JanelaCancelados: the cancelled invoices (frmvenRelNFCancel) or cancelled orders
//   (frmvenRelPedidoCancel), parted by their table of differences;
// - frmvenRelEntrega: the deliveries by courier;
// - frmVenRelComandaAberta: the open order slips (shown modally).

#include "reports/JanelaRelatorio.h"
#include "reports/manutencao/acrCancelados.h"
#include "reports/manutencao/acrComandas.h"
#include "reports/manutencao/acrvenEntregas.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class JanelaManutencao : public JanelaRelatorio {
  Q_OBJECT
 public:
  bool porVendedor() const { return cmbVendedor != nullptr; }

  QRadioButton* optSintetico = nullptr;
  QRadioButton* optAnalitico = nullptr;
  QGroupBox* fraVendedor = nullptr;
  QComboBox* cmbVendedor = nullptr;  // only with the salesperson dimension

  // The report query for the window's choices (into strSql) and its values.
  QString Consulta(QVariantList& valores) const;

 protected:
  JanelaManutencao(const QString& nome, bool vendedor);
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;
};

class frmvenRelManutVend : public JanelaManutencao {
  Q_OBJECT
 public:
  frmvenRelManutVend();
};

class frmvenRelManut : public JanelaManutencao {
  Q_OBJECT
 public:
  frmvenRelManut();
};

class JanelaCancelados : public JanelaRelatorio {
  Q_OBJECT
 public:
  const relatorios::Cancelados& diferencas() const { return d_; }
  QString Consulta(QVariantList& valores) const;
  // The design of the last print (a new one for each).
  acrCancelados* desenho() const { return desenho_.get(); }

 protected:
  explicit JanelaCancelados(const relatorios::Cancelados& d);
  void Executa() override;

 private:
  const relatorios::Cancelados& d_;
  std::unique_ptr<acrCancelados> desenho_;
};

class frmvenRelNFCancel : public JanelaCancelados {
  Q_OBJECT
 public:
  frmvenRelNFCancel();
};

class frmvenRelPedidoCancel : public JanelaCancelados {
  Q_OBJECT
 public:
  frmvenRelPedidoCancel();
};

// The deliveries window. It takes part in the window band but does not refresh the
// toolbar on activation. A courier text that matches no entry cannot leave the box; an
// empty one means all couriers.
class frmvenRelEntrega : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmvenRelEntrega();

  QLabel* LBL_Entregador = nullptr;
  QComboBox* cmbEntregador = nullptr;
  QGroupBox* frmOrdem = nullptr;
  QCheckBox* chk_Data = nullptr;
  QCheckBox* chk_Nome = nullptr;
  QPushButton* BTN_Continuar = nullptr;  // the base's print button, by its own name

  // The courier chosen (its code), 0 for all; -1 when the text matches no entry.
  int Entregador() const;
  QString Consulta(QVariantList& valores) const;
  acrvenEntregas* desenho() const { return desenho_.get(); }

 protected:
  bool Consiste() override;
  void Executa() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool Carga();
  std::unique_ptr<acrvenEntregas> desenho_;
};

class frmVenRelComandaAberta : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmVenRelComandaAberta();
  QString Consulta(QVariantList& valores) const;
  acrRelComandaAberta* desenho() const { return desenho_.get(); }

 protected:
  void Executa() override;

 private:
  std::unique_ptr<acrRelComandaAberta> desenho_;
};

namespace RelatoriosManutencao {
// Registers the windows' factories (the sales program's RegistraFormularios calls it).
void RegistraFormularios();
}  // namespace RelatoriosManutencao
