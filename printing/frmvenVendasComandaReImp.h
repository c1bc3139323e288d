#pragma once
// The reprint of an order-slip sale's receipt: the recorded sales of the company and
// establishment for an emission date and, optionally, a customer, newest first; the chosen
// sale's receipt again (and its delivery protocol when 6/"97" is "S"), or, on the hidden
// option, its fiscal coupon with the payments rebuilt from its cash movement. Shown modally
// and never the active window: the layouts run in the script engine of the window under it.

#include "platform/db/Recordset.h"
#include "platform/xarray/XArray.h"

#include <QDialog>

class CaixaData;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ZeltoBrumo;
namespace widgets {
class ListGrid;
}

class frmvenVendasComandaReImp : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenVendasComandaReImp(QWidget* pai = nullptr);

  ZeltoBrumo* ucsCliFor;
  QGroupBox* fraDataPedido;
  QLabel* lblPED_EMISSAO;
  CaixaData* tdbPED_EMISSAO;
  QPushButton* cmdLimpar;
  QPushButton* cmdFiltrar;
  widgets::ListGrid* gridDados;
  QRadioButton* optComprovante;
  QRadioButton* optCupomFiscal;
  QPushButton* cmdImprimir;

  db::Recordset adoRSLista;
  db::Recordset adoRSCupom;
  db::Recordset adoRSPagamentos;
  // The payments handed to the coupon: rows from 1; 0 species code, 1 description, 2 amount.
  xarray::XArray xaPagamentos;

  // Fills the list; `silencioso` leaves out the message of an empty result.
  void FiltraPedidos(bool silencioso);

 public slots:
  void cmdFiltrar_Click();
  void cmdLimpar_Click();
  void cmdImprimir_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ReimprimeComprovante();
  void ReimprimeCupom();
  // The delivery protocol after a reprint, when the system prints them.
  void ImprimeProtocolo(int numero, const QString& complemento);
  // The sale's payment rows of its cash movement into xaPagamentos; false when the query
  // could not be opened.
  bool LePagamentos(const QVariant& login, const QVariant& movto, const QVariant& data);
  // The list query's text and values with the filters as the controls stand.
  QString ConsultaLista(const QString& colunas, QVariantList& valores) const;
  bool ListaVazia() const;
};
