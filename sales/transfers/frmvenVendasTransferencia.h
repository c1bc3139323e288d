#pragma once
// The product transfer window ("Transferência"), an MDI child: goods leave the establishment's
// stock towards the party of ucsCliFor. Each entered line is recorded at once with its stock
// change; the transfer's number is taken at its first line and kept until it is finished
// (BTN_Finalizar writes the header and offers the receipt) or cleared; closing with an
// unfinished transfer discards all its lines and gives their stock back.
//
// The load runs in the constructor; no seller or no nature leaves the window Recusada (its
// factory deletes it).

#include "sales/transfers/TelaTransferencia.h"

class QPushButton;
class QRadioButton;
namespace ImpPedOrc { class ControleScript; }

class frmvenVendasTransferencia : public TelaTransferencia {
  Q_OBJECT
 public:
  explicit frmvenVendasTransferencia(QWidget* parent = nullptr);

  QRadioButton* optLeitor;
  QRadioButton* optManual;
  QLineEdit* tdbCodigo;
  CaixaNumero* tdbVlUnit;
  QPushButton* BTN_Finalizar;
  ImpPedOrc::ControleScript* scScript;

  bool blnTransfPendente = false;
  bool blnQtdConfirmada = false;
  bool blnCamposOk = false;
  // The transfer whose lines this screen is recording (number 0 until its first line).
  const RegrasTransferencia::Chave& transferenciaAberta() const { return aberta_; }

 public slots:
  void Limpar();
  bool leprodutos();
  void LocalizarInserirProduto();
  void Incluir();
  void Excluir();
  void ImpMat();
  void consisteCampo();
  void BTN_Finalizar_Click();

 public:
  // Delete on a grid line: its quantity back to stock and the line deleted, together.
  void grdTransferencia_BeforeDelete();

 protected:
  QString codigoEntrada() const override;
  QString precoEntrada() const override;
  void focoAposParte() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool modoLeitor() const;
  // The broad search's rows (contains), into rs; false when it could not open.
  bool buscaAmpla(db::Recordset& rs, bool ambas);
  void mostraAberta();

  RegrasTransferencia::Chave aberta_;
  QString natCodigo_, natComp_;  // of the last line recorded
  bool naturezaGravada_ = false;
};
