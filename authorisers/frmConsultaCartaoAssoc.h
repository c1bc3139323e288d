#pragma once
// "Consulta Cartão na Web", the associate card: the card checked through the card web
// service's checacartao, whose arguments and reply travel enciphered (CifraCartao.h); the
// limit reached is a warning, not a refusal. The holder is looked up, registered and handed
// back as in the agreement-card window (JanelaCartaoWeb). The window is sizable and keeps its
// size per user.

#include "authorisers/web/JanelaCartaoWeb.h"

class AutoResize;

class frmConsultaCartaoAssoc : public JanelaCartaoWeb {
  Q_OBJECT
 public:
  explicit frmConsultaCartaoAssoc(QWidget* pai = nullptr);

  qint32 wCodAcesso = 0;
  QString wSenAcesso;
  void Entrada(const EntradaCartao& e) override;

  bool Atualiza();
  void LeConv();

  QLineEdit *tdbCartao, *tdbempresa;
  AutoResize* Resize;

 protected:
  QString cartaoParaGravar() const override;
  QLineEdit* nomeDoCliente() const override { return tdbNome; }
  QString cartaoRetorno() const override;
  int teclaCep() const override { return Qt::Key_F2; }
  bool teclaPropria(QKeyEvent* e) override;
  void aoLimpar() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void done(int r) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void Form_Activate();
  void GuardaTamanho();
  void ConsultaCartao();
  QString chaveWeb_;
  bool carregada_ = false;
  bool consultando_ = false;
  bool tamanhoGuardado_ = false;
};
