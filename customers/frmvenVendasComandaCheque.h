#pragma once
// "Cadastro de Cheques": the pre-dated cheques that pay an order-slip sale, typed into the
// sale's own cheque array, and the paying customer registered or refreshed in clifor when
// the window saves. The sale sets Cheques and XAParcelas (its own arrays) before showing it
// and takes them back through its CarregaCheques.

#include "platform/db/Recordset.h"
#include "platform/xarray/XArray.h"

#include <QDialog>

class CaixaMascara;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace widgets { class ArrayGrid; class ListGrid; }

class frmvenVendasComandaCheque : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenVendasComandaCheque(QWidget* pai = nullptr);

  void Form_Load();
  bool tdbNumDocto_Validate();
  void AtualizaGrid();
  bool tdbChParcela_Validate();
  bool tdbChDocto_Validate();
  // Enter in tdbChTitular: checks the cheque and appends it to Cheques.
  void AdicionaCheque();
  void grdTCheques_DblClick(int linha);
  bool consisteCampo();
  void cmdGravar_Click();
  void cmdFechar_Click();
  void cmdBuscaCep_Click();

  xarray::XArray* Cheques = nullptr;
  xarray::XArray* XAParcelas = nullptr;
  double wSomaCheques = 0;

  QRadioButton* optDocto0;
  QRadioButton* optDocto1;
  CaixaMascara* tdbNumDocto;
  QLineEdit* tdbNome;
  QLineEdit* Tdbpais;
  CaixaMascara* TdbCEP;
  QLineEdit* tdbEnder;
  QLineEdit* tdbBairro;
  QComboBox* cmbUF;
  QLineEdit* tdbCidade;
  QLineEdit* tdbObs;
  QCheckBox* chkVenda;
  QLineEdit* tdbChBanco;
  QLineEdit* tdbChAgencia;
  QLineEdit* tdbChConta;
  QLineEdit* tdbChNumero;
  QLineEdit* tdbChParcela;
  QLineEdit* tdbChValor;
  QLineEdit* tdbChData;
  QRadioButton* optDoctoCh0;
  QRadioButton* optDoctoCh1;
  CaixaMascara* tdbChDocto;
  QLineEdit* tdbChTitular;
  widgets::ArrayGrid* grdTCheques;
  widgets::ListGrid* grdCheq;
  QPushButton* cmdGravar;
  QPushButton* cmdFechar;
  QPushButton* cmdBuscaCep;
  db::Recordset rsCheq;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  bool falha(const QString& texto, QWidget* campo, const QString& titulo);
  bool carregada_ = false;
};
