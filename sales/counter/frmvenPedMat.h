#pragma once
// "Consulta do nº. do  pedido": an order found by its invoice number, its auxiliary number or
// both (any company); its number and complement go to the active window's (objFormAtivo)
// tdbPedido and tdbCompl when it has them.

#include "platform/db/Recordset.h"

#include <QDialog>

class CaixaNumero;
class QPushButton;

class frmvenPedMat : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenPedMat(QWidget* parent = nullptr);

  CaixaNumero *tdbnotaFiscal, *tdbPedAuxiliar;
  QPushButton* cmdPesq;

  void cmdPesq_Click();

 private:
  db::Recordset adoPedido_;
};
