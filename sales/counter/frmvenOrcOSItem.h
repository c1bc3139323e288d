#pragma once
// "Descrição do Item": a typed description; "OK" writes it into column 7 of the current row of
// the active window's (objFormAtivo) item grid grdItens and closes.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmvenOrcOSItem : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenOrcOSItem(QWidget* parent = nullptr);

  QPlainTextEdit* tdbDescItem;
  QPushButton* cmdOK;
  QLabel* lblNumGrid;

  void cmdOK_Click();
};
