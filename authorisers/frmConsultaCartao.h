#pragma once
// "Consulta Cartão na Web", the agreement card: the card checked through the card web
// service (consultacartao), or a holder searched by company and name (consultaNome, picked in
// frmBuscaWeb); the holder looked up among the customers, registered when new (the shared
// registration of JanelaCartaoWeb) and handed back to the caller on close.

#include "authorisers/web/JanelaCartaoWeb.h"

class QComboBox;

class frmConsultaCartao : public JanelaCartaoWeb {
  Q_OBJECT
 public:
  explicit frmConsultaCartao(QWidget* pai = nullptr);

  bool Atualiza();
  void AtualizaNome();
  void LeConv();

  QComboBox* cmdEmpresas;
  QLineEdit *tdbCartao, *tdbTitular, *tdbChapa, *tdbObsEmp, *tdbObsFunc;

 protected:
  QString cartaoParaGravar() const override;
  QLineEdit* nomeDoCliente() const override { return tdbTitular; }
  QLineEdit* observacaoDoCliente() const override { return tdbObsFunc; }
  QString cartaoRetorno() const override;
  QString chapaRetorno() const override;
  int teclaCep() const override { return Qt::Key_F1; }
  void aoLimpar() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Form_Load();
  void ConsultaCartao();
  QString prefixo_;  // "S" once a query reply was not an error; empty when no card was found
  bool carregada_ = false;
  bool consultando_ = false;
};
