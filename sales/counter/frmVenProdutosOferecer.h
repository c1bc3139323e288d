#pragma once
// "Lista de Produtos a Oferecer": the products to offer with those of the slip sale, listed in
// xaLista (code, description) by the slip sale; it only shows them.

#include <QDialog>

class QPushButton;
namespace widgets { class ArrayGrid; }

class frmVenProdutosOferecer : public QDialog {
  Q_OBJECT
 public:
  explicit frmVenProdutosOferecer(QWidget* parent = nullptr);

  widgets::ArrayGrid* tdgUltCompras;
  QPushButton* cmdFechar;

 protected:
  void showEvent(QShowEvent* e) override;
};
