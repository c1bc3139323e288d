#pragma once
// "Cadastro de Clientes": the quick customer registration of the order-slip sale. In register
// mode (GravaCliFor true) the typed customer is checked and inserted into clifor as an active
// customer; in capture-only mode the data are only handed back. Either way "OK" leaves the
// typed data in the hand-back values strCliNovoNome ... strCliNovoFone (customers/Clientes.h),
// which the window also shows when it opens.

#include "platform/db/Recordset.h"

#include <QDialog>

class CaixaMascara;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmClientePedido : public QDialog {
  Q_OBJECT
 public:
  explicit frmClientePedido(QWidget* pai = nullptr);
  ~frmClientePedido() override;

  // The mode, kept between openings: the caller sets it and puts it back.
  static bool GravaCliFor;

  // Shows the hand-back values (each time the window is shown).
  void Form_Activate();
  void optDocto_Click();
  // F5 in the code field: the largest stored code plus one, filled with zeros.
  void tdbCodigo_ProximoCodigo();
  // The document field receiving the focus: a pseudo-CPF for a person whose document holds
  // no digit but zero.
  void tdbNumDocto_GotFocus();
  // The check digits when the document field is left; false keeps the focus there.
  bool tdbNumDocto_Validate();
  void cmdOK_Click();
  // The field checks, then the insert; true when the checks passed.
  bool Incluir();
  bool ConsisteCampos();
  // Moves the fields into the current (new) row of the insert recordset.
  void Setrecord();

  QLineEdit* tdbNome;
  QRadioButton* optDocto0;  // "Física"
  QRadioButton* optDocto1;  // "Jurídica"
  CaixaMascara* tdbNumDocto;
  QLineEdit* tdbIERG;
  QLineEdit* tdbCodigo;
  QLineEdit* tdbEnder;
  QLineEdit* tdbBairro;
  CaixaMascara* TdbCEP;
  QLineEdit* tdbCidade;
  QComboBox* cmbUF;
  QLineEdit* tdbFone;
  QPushButton* cmdOK;

  // The insert recordset: clifor with no row (status 99), opened on load.
  db::Recordset rsCliente;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool fisica() const;
  void mensagem(const QString& texto, const char* estilo, const QString& titulo);

  bool checado_ = false;  // the checks of the last run passed
};
