#pragma once
// "Consulta Cartão Comunix": the order-slip sale's COMUNIX agreement card. The client's activity
// is checked, the card validated (three attempts), the holder, the sale instructions, the sale
// kinds and the balance shown; the holder is linked to a customer (found by name, registered
// through the card holder registration, or updated), the prescription questions of agreements
// 390 and 408 asked, and the holder handed back to the caller on every close.

#include "authorisers/AlvoCartao.h"

#include <QDialog>

class CaixaMascara;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmConsultaCartaoComunix : public QDialog, public JanelaCartao {
  Q_OBJECT
 public:
  explicit frmConsultaCartaoComunix(QWidget* pai = nullptr);

  // The caller's agreement company (name and code) and its target.
  void Prepara(const EntradaCartao& entrada, AlvoCartao* alvoCartao) override;
  AlvoCartao* alvo = nullptr;

  static QString PreencheZero(const QString& strTexto, int intQuantidade, bool intDireitaEsquerda);

  // Enter in the card box: the activity check and up to three validations.
  void ValidaCartao();
  void GeraDoctoInterno();
  // "&Gravar": the customer linked and the prescription questions; true when it closed.
  bool cmdGravar_Click();
  void cmdCancelar_Click();

  QLineEdit *tdbCartao, *tdbCodigo, *tdbempresa, *tdbNome, *tdbInstrucoes, *tdbRestante;
  QComboBox* cmbTipoVenda;
  CaixaMascara* tdbNumDocto;
  QLabel *lblMensagem, *Label7;
  QPushButton *cmdGravar, *cmdCancelar;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void escreveRetorno();
  bool gravaCliente();
  QString cartaoEnviado_;
  bool retornado_ = false;
  bool configurado_ = false;
};
