#pragma once
// "Sistema Controle de Caixa": a plain message window with one "&OK" button, no close box.

#include <QDialog>

class QLabel;
class QPushButton;

class frmvenMensagem : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenMensagem(QWidget* parent = nullptr);

  QLabel* lblMensagem;
  QPushButton* Command1;
};
