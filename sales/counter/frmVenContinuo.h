#pragma once
// "Uso Contínuo do Cliente": the customer's continuous-use products listed in xaLista (code,
// description, daily consumption, quantity bought, last purchase, next purchase, all texts)
// by the slip sale, which also fills lblDocto and lblNome. Typing a daily consumption works
// out the next purchase; "&Gravar" (or Insert) stores consumption and next date of every row
// in one transaction and closes; "&Fechar" (or Esc) closes without writing.

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
namespace widgets { class ArrayGrid; }

class frmVenContinuo : public QDialog {
  Q_OBJECT
 public:
  explicit frmVenContinuo(QWidget* parent = nullptr);

  QLabel *lblDocto, *lblNome;
  widgets::ArrayGrid* grdUsoContinuo;
  QPushButton *cmdGravar, *cmdFechar;
  // The slip sale's date of today: rows bought on it are shown in red.
  QDate datHoje;

  void grdUsoContinuo_AfterColUpdate(int linha);
  // False when the rows could not be stored (the error shown; nothing written, the window open).
  bool cmdGravar_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};
