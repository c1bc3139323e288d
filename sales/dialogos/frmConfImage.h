#pragma once
// "Configuração de Imagens": the picture folder and the interval of the order-slip sale's
// slideshow for the current company. Saving writes the settings, the interval and a rebuilt
// picture list into the session globals the screen's timer reads; cancelling changes nothing.

#include "common/relatorio/CommonDialog.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSlider;

class frmConfImage : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfImage(QWidget* parent = nullptr);

  QLineEdit* tdbCaminho;
  QPushButton* cmdLocaliza;
  QSlider* sldVel;
  QPushButton* cmdCancelar;
  QPushButton* cmdSenha;
  relatorio::CommonDialog cdConfig_impres{QStringLiteral("cdConfig_impres")};

 public slots:
  // The folder from a folder picker, kept with its final separator.
  void cmdLocaliza_Click();
  void cmdSenha_Click();
  void cmdCancelar_Click();
};
