#pragma once
// The sale cancellation window ("Cancelamento de Rezeza"): the confirmed orders of the current
// company and establishment, filtered, marked and cancelled (or reopened as orders, by
// parameter 6/"09" and chkExcluir), with a cancellation receipt each when asked. The run is
// CorridaCancelamento's; the window collects and shows.

#include "platform/db/Recordset.h"
#include "sales/cancelamento/CorridaCancelamento.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class CaixaData;
class CaixaMascara;
class uscQuadel;
namespace ImpPedOrc { class ControleScript; }
namespace widgets { class ListGrid; }

class frmvenCancelaNF : public QWidget {
  Q_OBJECT
 public:
  explicit frmvenCancelaNF(QWidget* pai = nullptr);
  ~frmvenCancelaNF() override;

  widgets::ListGrid* grdPedidos;
  CaixaData* tdbEmissao;
  CaixaMascara *tdbNFIni, *tdbNFFim;
  QPushButton *cmdFiltra, *cmdConfirma;
  QTabWidget* tabConfirma;
  QComboBox *cmbRota, *cmbCidade, *cmbUF, *cmbSerie;
  CaixaData* tdbEntrega;
  uscQuadel* quadelresa;  // the company selector
  QLineEdit *tdbConfirma, *tdbMotivo;
  QLabel* lblMotivo;
  QCheckBox* chkExcluir;
  ImpPedOrc::ControleScript* scScript;

  db::Recordset adoRsPedidos;
  // The order in process (for its receipt).
  qint64 lngPedido = 0;
  QString strComplemento;
  // The authoriser the run asks (null: the one in use).
  convenio::AutorizadorConvenio* autorizador = nullptr;

  // Toolbar protocol.
  Q_INVOKABLE void Limpar();

  void Form_Activate();
  void cmdFiltra_Click();
  void cmdConfirma_Click();
  void chkExcluir_Click();
  void ImpCancela();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ListaPedidos();
  bool ConsisteSelecao();
  void leComunix();
  void preencheCombos();
  QString parametro09() const;
};
