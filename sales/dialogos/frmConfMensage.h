#pragma once
// "Configuração de Mensagem": the text, colour and speed of the order-slip sale's scrolling
// message for the current company. Saving writes the settings and the session globals the
// screen's timer reads; cancelling changes nothing.

#include "common/relatorio/CommonDialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmConfMensage : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfMensage(QWidget* parent = nullptr);

  QLineEdit* tdbMensag;
  QSlider* sldVel;
  QLabel* lblCor;
  QPushButton* cmdCancelar;
  QPushButton* cmdSenha;
  relatorio::CommonDialog cdConfig_impres{QStringLiteral("cdConfig_impres")};

  // The colour of the swatch: red + 256 * green + 65536 * blue.
  int Cor() const { return cor_; }
  void setCor(int cor);

 public slots:
  void tdbMensag_Validate();
  void lblCor_DblClick();
  void cmdSenha_Click();
  void cmdCancelar_Click();

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  int cor_ = 0;
};
