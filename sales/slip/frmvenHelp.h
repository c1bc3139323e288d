#pragma once
// "Funções da tela de pdv": a fixed list of function keys and what each one does, a key in dark
// red beside its function in dark blue. A fixed-size dialog without minimise and maximise
// buttons, centred on the screen; Esc closes it.

#include <QDialog>

class frmvenHelp : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenHelp(QWidget* pai = nullptr);

  struct Linha {
    const char* tecla;
    const char* funcao;
  };
  // The lines in their order.
  static const QList<Linha>& Linhas();

 protected:
  void showEvent(QShowEvent* e) override;
};
