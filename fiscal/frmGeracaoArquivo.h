#pragma once
// frmGeracaoArquivo, "Geração do Arquivo CAT-52": a test fiscal file of one movement date and
// Z reduction for a printer described by the boxes, written unsigned into the folder "RFD"
// beside the program folder. Registered, but opened by nothing.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class frmGeracaoArquivo : public QWidget {
  Q_OBJECT
 public:
  explicit frmGeracaoArquivo(QWidget* parent = nullptr);

  QLineEdit* txtDataGeracao;
  QLineEdit* txtReducao;
  QLineEdit* txtNumFab;
  QLineEdit* txtLetraMF;
  QLineEdit* txtNumUsuario;
  QLineEdit* txtTipoECF;
  QLineEdit* txtMarcaECF;
  QLineEdit* txtModeloECF;
  QPushButton* cmdGerar;

  // The full name of the file the last click wrote; "" when none.
  QString arquivoGerado;

 public slots:
  void cmdGerar_Click();
};
