#pragma once
// frmDocumentoNotaPaulista, "Tipo Documento": the buyer's CPF or CNPJ and name for a fiscal
// coupon, shown modally by the coupon routines. The caller sets tipo, documento and
// nome_cliente, shows it and reads documento (with the mask's punctuation) and nome_cliente;
// both are "" unless the window was closed with OK. With no kind given the digits are typed
// bare; the number typed takes the mask its digits call for (11 a CPF, 14 a CNPJ) when the box
// is left and at OK, which accepts only a number of either size whose check digits are right
// (or none at all: no document on the coupon).

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class CaixaMascara;

class frmDocumentoNotaPaulista : public QDialog {
  Q_OBJECT
 public:
  explicit frmDocumentoNotaPaulista(QWidget* parent = nullptr);

  QString tipo;
  QString documento;
  QString nome_cliente;

  static constexpr const char* kMascaraCpf = "999.999.999-99";
  static constexpr const char* kMascaraCnpj = "99.999.999/9999-99";
  static constexpr const char* kMascaraLivre = "99999999999999";

  QRadioButton* optDocto[2];
  CaixaMascara* tdbNumDocto;
  QLineEdit* txtNome;
  QPushButton* cmdOK;

 public slots:
  void optDocto_Click(int index);
  void cmdOK_Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The mask and kind the digits typed call for; false for a count that is neither's.
  bool mascaraDosDigitos();
  bool ok_ = false;
};
