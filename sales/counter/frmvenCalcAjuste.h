#pragma once
// "Cálculo do Ajuste": up to six compounding percentages of the calling window's subtotal;
// closing (Esc or the close box) writes the resulting adjustment into that window's tdbAjuste.
// The calling window is objFormAtivo and offers the number boxes tdbSubtotal and tdbAjuste.

#include <QDialog>

class CaixaNumero;

class frmvenCalcAjuste : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenCalcAjuste(QWidget* parent = nullptr);

  CaixaNumero* tdbSubtotal;
  CaixaNumero* tdbAjuste[6];
  CaixaNumero* tdbTotal;

  void tdbAjuste_Change();

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;
};
