#pragma once
// The simple product transfer window ("Transferência de Rezeza"): the user types the
// transfer's number; each recorded line writes the header too when it is missing, and the
// header's totals follow the lines, all in one transaction. The stock is not changed (a
// quantity above it only warns). Its Tag leaves only the clear tool to the toolbar.

#include "sales/transfers/TelaTransferencia.h"

class frmVendasTransferencia : public TelaTransferencia {
  Q_OBJECT
 public:
  explicit frmVendasTransferencia(QWidget* parent = nullptr);

  QLineEdit* tdbCodProd;
  QLineEdit* tdbPreco;

  bool blnCamposOk = false;

 public slots:
  void Limpar();
  void Incluir();
  void Excluir();
  void consisteCampo();
  void LocalizarInserirProduto();

 protected:
  QString codigoEntrada() const override;
  QString precoEntrada() const override;
  void focoAposParte() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool buscaProduto(db::Recordset& rs, bool ambas);
};
