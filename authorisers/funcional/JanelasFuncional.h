#pragma once
// The Funcional card windows of a pre-authorised sale: the card query (holder, prescription,
// customer), the answer window of a pre-authorisation (rows, totals and the three choices) and
// the confirmation window (authorisation and sequential numbers handed to the sale).

#include "authorisers/AlvoFuncional.h"

#include <QDialog>
#include <QList>

class CaixaData;
class CaixaMascara;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace funcional {
// Opens the answer and confirmation windows of the module's readers over the sale `alvo`.
void InstalaJanelas(AlvoFuncional* alvo);
}  // namespace funcional

class FrmFuncionalConsulta : public QDialog, public JanelaFuncional {
  Q_OBJECT
 public:
  explicit FrmFuncionalConsulta(QWidget* pai = nullptr);
  void Prepara(AlvoFuncional* alvo) override;

  void ConsultaCartao();
  void cmbReceita_Click();
  // True when recorded and handed back (the window then closes).
  bool cmdGravar_Click();

  QLineEdit *tdbCartao, *tdbNome, *tdbObs, *tdbCodConselho;
  CaixaMascara* tdbNumDocto;
  QComboBox *cmbReceita, *cmbConselho, *cmbUF;
  CaixaData* tdbDataReceita;
  QLabel* lblMensagem;
  QPushButton *cmdGravar, *cmdFechar;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool gravaCliente();
  AlvoFuncional* alvo_ = nullptr;
};

class FrmFuncionalRetorno : public QDialog {
  Q_OBJECT
 public:
  explicit FrmFuncionalRetorno(AlvoFuncional* alvo, QWidget* pai = nullptr);

  // Fills the rows and the totals from the module's answer rows.
  void Preenche();
  void cmdConfirma_Click();
  void cmdAlterar_Click();
  void cmdDescartar_Click();

  QLabel *lblTitulo, *lblSubTitulo, *lblLayout, *lblValorTotal, *lblRecebVista, *lblValorVista, *lblAguarde;
  QList<QLabel*> lblCod, lblProd, lblVista, lblDesconto, lblPreco, lblQtde, lblMens, lblStatus;
  QPushButton *cmdConfirma, *cmdAlterar, *cmdDescartar;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void cancela(bool descarta);
  AlvoFuncional* alvo_;
};

class FrmFuncionalConfirma : public QDialog {
  Q_OBJECT
 public:
  FrmFuncionalConfirma(AlvoFuncional* alvo, const QString& numero, const QString& nsu, QWidget* pai = nullptr);
  void cmdConfirma_Click();

  QLabel *lblCartao, *lblData, *lblHora, *lblValorTotal, *lblDesconto, *lblTotalPagar, *lblReceberVista, *lblValorCartao;
  QLabel *lblNumero, *lblNSU, *lblAutorizado;
  QPushButton* cmdConfirma;

 private:
  AlvoFuncional* alvo_;
};
