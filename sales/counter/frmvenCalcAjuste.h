#pragma once
// "Cálculo do Ajuste": up to six compounding percentages of the calling window's subtotal;
// closing (Esc or the close box) writes the resulting adjustment into that window's tdbAjuste.
// The calling window is the target handed in, else objFormAtivo: through AlvoAjuste when it
// implements it, else through its number boxes tdbSubtotal and tdbAjuste.

#include <QDialog>

class AlvoAjuste;
class CaixaNumero;

class frmvenCalcAjuste : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenCalcAjuste(QWidget* parent = nullptr, AlvoAjuste* alvo = nullptr);

  CaixaNumero* tdbSubtotal;
  CaixaNumero* tdbAjuste[6];
  CaixaNumero* tdbTotal;

  void tdbAjuste_Change();

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;

 private:
  AlvoAjuste* alvo_;
};
