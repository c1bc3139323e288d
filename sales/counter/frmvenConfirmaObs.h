#pragma once
// "Observação do Pedido": a remark typed by the user; "OK" writes it into column 13 of the
// current row of the active window's (objFormAtivo) order list grdPedidos and closes. Any
// other way out writes nothing.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmvenConfirmaObs : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenConfirmaObs(QWidget* parent = nullptr);

  QPlainTextEdit* tdbDescItem;
  QPushButton* cmdOK;

  void cmdOK_Click();
};
