#pragma once
// "   Pesquisa de clientes": a party chosen in the customer selector becomes its customer
// code, handed to the entry field tdbEntrada of the window active when it opened (when that
// window has one).

#include <QDialog>
#include <QPointer>

class QPushButton;
class ZeltoBrumo;

class frmvenClientes : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenClientes(QWidget* pai = nullptr);

  void cmdConsultar_Click();

  ZeltoBrumo* ucsCliFor;
  QPushButton* cmdConsultar;

 private:
  QPointer<QWidget> chamador_;
};
