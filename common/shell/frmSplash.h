#pragma once
// frmSplash: the about box. Product name, version, the legal name of the current company
// and the maker's details over a light yellow to light cyan gradient; a key that produces a
// character closes it once the program is connected; Ctrl+Shift+F1 names the window.

#include <QDialog>
#include <QLabel>

class frmSplash : public QDialog {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  // The load: version and licensee ("Licenciado para " and the company's legal name).
  void Form_Load();

  QLabel* lblAbout0;
  QLabel* lblProductName;
  QLabel* lblCompanyProduct;
  QLabel* lblPlatform;
  QLabel* lblVersion;
  QLabel* lblLicenseTo;
  QLabel* lblCompany;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
