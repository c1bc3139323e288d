#pragma once
// "Informações para Entrega": where and how a delivery is made, with the customer's registered
// addresses and the addresses of the last three deliveries offered for copying, and the
// change the courier takes along. It answers through the typed interface its opener
// implements (the delivery desk, the order-slip sale); it writes nothing to the database.

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CaixaMascara;
class CaixaNumero;
namespace widgets { class ArrayGrid; }

// The answer of the address window. A cancel (or the close box) hands back `cancelada` true and
// every other member empty or zero.
struct RespostaEntrega {
  QString ender, bairro, cidade, uf, fone, obs;
  qint64 cep = 0;          // the box's eight digits as a number (01310-100 -> 1310100)
  vb::Currency valor;      // the amount the customer will pay with
  bool cancelada = true;
};

// What a window that opens the address window implements.
class DestinoEntrega {
 public:
  virtual ~DestinoEntrega() = default;
  virtual void RecebeEntrega(const RespostaEntrega& resposta) = 0;
};

class frmvenVendasComandaEntrega : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenVendasComandaEntrega(DestinoEntrega* destino, QWidget* pai = nullptr);

  // Set by the caller before the window shows.
  QString wCF_Docto;
  vb::Currency wValContEnt;

  widgets::ArrayGrid* grdEnder;
  QLineEdit* tdbEnder;
  QLineEdit* tdbBairro;
  CaixaMascara* TdbCEP;
  QLineEdit* tdbCidade;
  QComboBox* cmbUF;
  QLineEdit* tdbFone;
  CaixaNumero* tdbTroco;
  QLabel* lblTroco;
  QLineEdit* tdbObs;
  QPushButton* cmdConfirmar;
  QPushButton* cmdCancelar;

  // The offered addresses (column 0 the row's label, then street, district, postal code
  // formatted, city, state).
  xarray::XArray xaEnder;

  void Carrega();
  void grdEnder_Click(int linha);
  void tdbTroco_Change();
  void cmdConfirmar_Click();
  void cmdCancelar_Click();

  // A stored postal code as shown: eight digits "00000-000" (a leading zero kept); "" for none.
  static QString FormataCEP(const QVariant& cep);

 protected:
  void showEvent(QShowEvent* e) override;
  // Cancel, Esc and the close box all hand back a cancel.
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void responde(const RespostaEntrega& r);
  DestinoEntrega* destino_;
  bool carregada_ = false;
  bool respondida_ = false;
};
