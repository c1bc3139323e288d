#pragma once
// The reason dialog of a return (operation 1) or a cancellation (2). Its results stay in its
// public members.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmvenEntregas3 : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenEntregas3(QWidget* pai = nullptr);

  QLabel* lblENT_ST_OBSERVACAO;
  QPlainTextEdit* tdbENT_ST_OBSERVACAO;
  QPushButton* cmdConfirmar;
  QPushButton* cmdCancelar;

  int iOperacao = 0;
  bool bRetornaEntrega = false;
  bool bCancelaEntrega = false;
  QString sObservacao;  // the reason in upper case, not trimmed

  void SetOperacao(double operacao);
  void cmdConfirmar_Click();
  void cmdCancelar_Click();
};
