#pragma once
// The postal-code lookup "Consulta de Cep...": asks the postal-code web service for the
// code typed, fills street, district, city, state and the city's code in the cities
// register, and hands them back through the strCep* values when it closes.

#include <QDialog>

class CaixaMascara;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCep : public QDialog {
  Q_OBJECT
 public:
  explicit frmCep(QWidget* pai = nullptr);

  // The fields of a caller that take the lookup's result.
  struct Destino {
    QLineEdit* cidade;
    QLineEdit* ender;
    QLineEdit* bairro;
    CaixaMascara* cep;
    QComboBox* uf;
    QLineEdit* pais;    // may be null: a caller without a country
    QLineEdit* codCid = nullptr;  // may be null: takes the city's code
    CaixaMascara* ceps[3] = {};  // the postal-code boxes given the Brazilian mask (null: none)
  };
  // Shows the lookup modally; with a postal code handed back fills the caller's fields (the
  // Brazilian mask on the postal code and on the caller's other postal-code boxes, the city's code, a state not among the 27 as typed text) and puts the
  // caret after the street. False when the user cancelled (nothing changed).
  static bool Importa(const Destino& d);

  // The service's address (scheme and host, with a path if any): the installation's
  // setting "Cep"/"Servidor" of the ini file.
  static QString EnderecoServico();

  void PesquisaCep();
  void cmdImportar_Click();
  void cmdVoltar_Click();

  CaixaMascara* TdbCEP;
  QLineEdit* tdbCidade;
  QLineEdit* tdbEnder;
  QLineEdit* tdbBairro;
  QLineEdit* tdbuf;
  QLineEdit* tdbCodCid;
  QLabel* lblProg;
  QPushButton* cmdImportar;
  QPushButton* cmdVoltar;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  void limpa();
};
