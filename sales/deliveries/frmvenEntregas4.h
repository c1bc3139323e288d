#pragma once
// The finish of one delivery back from its run ("Rezeza - Controle de Entregas - Finalizar"):
// the order's instalments, whose cash-on-delivery condition the operator switches to received
// (paid at the door) or on credit; the amounts received per species with total and change;
// Confirm checks them and the user's drawer, has the batch begin the finish's transaction
// (aoConfirmar) and writes the postings (PagamentoEntrega) in it. It never commits nor rolls
// back.

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CaixaNumero;
namespace widgets { class ArrayGrid; }

class frmvenEntregas4 : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenEntregas4(QWidget* pai = nullptr);

  QLabel* lblPED_NUMERO2;
  QLabel* lblPED_COMPL2;
  QLabel* lblENTREGADOR2;
  QLabel* lblENT_ROMANEIO2;
  widgets::ArrayGrid* grdPARCELAS;
  QLineEdit* tdbESPECIE;
  QComboBox* cmbESPECIE;
  CaixaNumero* tdbVALESP;
  widgets::ArrayGrid* grdESPECIE;
  QLabel* lblTOTAL2;
  QLabel* lblTROCO2;
  QPushButton* cmdConfirmar;
  QPushButton* cmdCancelar;

  // Instalments: 0 number "000000", 1 due date, 2 value, 3 condition, 4 condition as loaded.
  xarray::XArray xaParcelas;
  // Species received: 0 code, 1 description, 2 amount.
  xarray::XArray xaEspecies;
  // Conditions offered: 0 description, 1 the character after ";", 2 nine-digit code.
  xarray::XArray xaCondicoes;

  // Result: confirmed with its postings written. A posting that failed leaves its error here
  // (the window closes unconfirmed); the finish then rolls its batch back with it.
  bool bFinalizaEntrega = false;
  int erroNumero = 0;
  QString erroPostagem;
  // The instalments the office had settled, not received again by the finish (one line each).
  QStringList quitadas;
  // Begins the finish's transaction at Confirm, before the postings (the batch's; none: the
  // caller's transaction is already open); false when another station moved the delivery.
  std::function<bool()> aoConfirmar;

  void SetPedido(short empresa, short estab, double pedido, const QString& compl_);
  vb::Currency ValorReceber() const { return dValorReceber; }

  // The rule of an instalment's condition change (loaded L, previous P, new N): the message
  // that refuses it, or "" with `receber` moved by the instalment's value as the change says.
  static QString MudaCondicao(const QString& L, const QString& P, const QString& N, vb::Currency valor,
                              vb::Currency& receber);

  void cmbESPECIE_Click();
  void tdbESPECIE_LostFocus();
  void tdbVALESP_GotFocus();
  void tdbVALESP_Enter();
  void grdESPECIE_DblClick();
  void cmdConfirmar_Click();
  void cmdCancelar_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  vb::Currency TotalizaEspecies();
  void CalculaTroco();
  void mostraTotal();
  void limpaEspecie();
  void guardaEdicao();

  short iEmpCodigo = 0;
  short iEstCodigo = 0;
  double dPedNumero = 0;
  QString sPedCompl;
  vb::Currency dValorReceber;
};
