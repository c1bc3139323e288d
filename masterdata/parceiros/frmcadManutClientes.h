#pragma once
// "Manutenção CNPJ/CPF": replaces a party's document by another throughout the database,
// renaming the party when no one has the new document, or moving its whole history to the
// party that has it.

#include <QWidget>

class CaixaMascara;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmcadManutClientes : public QWidget {
  Q_OBJECT
 public:
  explicit frmcadManutClientes(QWidget* pai = nullptr);
  ~frmcadManutClientes() override;

  void Form_Unload();
  void optDocto_Click();
  void optPara_Click();
  // The leave checks of the two document boxes; false keeps the focus in the box.
  bool tdbNumDocto_Validate();
  bool tdbDocPara_Validate();
  // "Alterar".
  void btnTrocar_Click();

  QRadioButton* optDocto0;
  QRadioButton* optDocto1;
  CaixaMascara* tdbNumDocto;
  QLineEdit* tdbNome;
  QRadioButton* optPara0;
  QRadioButton* optPara1;
  CaixaMascara* tdbDocPara;
  QPushButton* btnTrocar;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void mensagem(const QString& texto, const char* botoes);
  bool descarregada_ = false;
};
