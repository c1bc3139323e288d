#pragma once
// "Composição de Produtos": the components of a composed product in the program-wide
// xaComposicao (19 columns, the last not shown). Changing a unit price, quantity or weight
// recomputes the component's subtotal; closing (Esc or the close box) shares the calling
// window's line total (AlvoComposicao, else its tdbTotalProd by name) over the components in
// proportion to their subtotals. The array is the only result.

#include <QDialog>

class AlvoComposicao;

namespace widgets { class ArrayGrid; }

class frmvenCompoe : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenCompoe(QWidget* parent = nullptr, AlvoComposicao* alvo = nullptr);

  widgets::ArrayGrid* grdItens;

  void grdItens_AfterColUpdate(int linha, int coluna, const QString& texto);

 protected:
  void done(int r) override;

 private:
  AlvoComposicao* alvo_;
};
