#pragma once
// The printer choice: the default printer and every installed printer in an editable list;
// OK leaves the text (picked or typed, unchecked) in strImpressoraEscolhida, Cancela or the
// close box leaves it empty. EscolhaPorJanela shows it through ui::modals() for
// ImpressoraTexto.

#include "common/regras/Impressoras.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

class frmImpressoras : public QDialog {
  Q_OBJECT
 public:
  // The printers offered: the default first, then the installed ones in the system's order.
  explicit frmImpressoras(QWidget* parent = nullptr);
  frmImpressoras(const QString& padrao, const QStringList& instaladas, QWidget* parent = nullptr);

  QComboBox* cboEscolhe;
  QPushButton* cmdImprimir;
  QPushButton* cmdCancela;

 public slots:
  void cmdImprimir_Click();
  void cmdCancela_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void monta(const QString& padrao, const QStringList& instaladas);
};

class EscolhaPorJanela : public EscolhaImpressora {
 public:
  QString escolhe() override;
};
