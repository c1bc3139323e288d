#pragma once
// "Configuração da Tela de Rezeza Comanda": the three colours (background, text, special
// fields) and the caption title of the order-slip sale screen for the current company.
// OK writes every colour setting of the screen's look from the three samples and the title;
// Cancel closes without saving.

#include "common/relatorio/CommonDialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmConfTela : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfTela(QWidget* parent = nullptr);

  QLabel *lblCorBack, *lblCorFore, *lblCorForeEsp;
  QLineEdit* tdbTitulo;
  QPushButton *cmdOk, *cmdCancelar;
  relatorio::CommonDialog cdConfig_impres{QStringLiteral("cdConfig_impres")};

  // A sample's colour (red + 256 * green + 65536 * blue).
  int Cor(const QLabel* amostra) const;
  void setCor(QLabel* amostra, int cor);

 public slots:
  void Amostra_DblClick(QLabel* amostra);
  void cmdOk_Click();

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
};
