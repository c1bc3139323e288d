#pragma once
// The card-terminal report window: the card instalments of a period (by issue or by due
// date) per terminal, previewed with acrVendaPos, or, for one terminal with "Gera Arquivo
// txt", handed to that terminal's export script ("ImpPOMat" in the window's scScript),
// whose text is written to the destination file in Windows-1252 with a final CRLF and
// offered to the desktop's text viewer.

#include "common/relatorio/CommonDialog.h"
#include "reports/JanelaRelatorio.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
namespace ImpPedOrc {
class ControleScript;
}

class frmvenRelPos : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmvenRelPos();

  QComboBox* cmbPOS;
  QRadioButton* optPeriodo;
  QRadioButton* optVencimento;
  QCheckBox* chkVendas;
  QCheckBox* chkGera;
  QLineEdit* tdbPath;
  QPushButton* cmdPath;
  ImpPedOrc::ControleScript* scScript;
  relatorio::CommonDialog cdConfig_impres{QStringLiteral("cdConfig_impres")};

 public slots:
  void cmbPOS_Click();
  void cmdPath_Click();

 protected:
  bool PreencheListas() override;
  void Executa() override;

 private:
  bool Exportacao() const;
  void Exporta(const QString& script);
  void Falha(const QString& descricao, bool doMotor);
  bool noMotor_ = false;  // the failure arose inside the export script
};
