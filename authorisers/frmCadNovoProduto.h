#pragma once
// "Cadastro de Produto": a product not yet in the master registered from the order-slip sale
// with a code, a description and a price. Its product, detail and price rows are written in one
// transaction for the current company and establishment (where the sale looks it up), price
// table 1.

#include <QDialog>

class QLineEdit;
class QPushButton;
class CaixaDinheiro;

class frmCadNovoProduto : public QDialog {
  Q_OBJECT
 public:
  explicit frmCadNovoProduto(QWidget* parent = nullptr);

  QLineEdit* tdbCodigo;
  QLineEdit* tdbDescricao;
  CaixaDinheiro* tdbPreco;
  QPushButton* Command1;

 public slots:
  void Command1_Click();

 private:
  void avisa(const QString& texto, QWidget* foco);
};
