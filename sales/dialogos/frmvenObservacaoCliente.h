#pragma once
// "Observações do Cliente": shows a customer's remark, greyed and not editable; "OK" closes.

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class frmvenObservacaoCliente : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString Observacao MEMBER Observacao)
 public:
  explicit frmvenObservacaoCliente(QWidget* pai = nullptr);

  // The remark to show, set by the caller before the window shows.
  QString Observacao;

  QPlainTextEdit* txtObservacao;
  QPushButton* cmdOK;

  // Shows the remark of the customer of that document when the customer exists and has one;
  // true when it was shown.
  static bool MostraDoCliente(const QString& docto);

 protected:
  void showEvent(QShowEvent* e) override;
};
