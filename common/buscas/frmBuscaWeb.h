#pragma once
// "Consulta de nome na WebService": the card holders that the agreement-card window's name
// search found, listed from xaLista (column 0 the registration number, 1 the card, 2 the
// holder, 3 a further name field). Picking a row writes its card number into tdbCartao of the
// loaded agreement-card window frmConsultaCartao and closes; "&Fechar" closes without a pick.

#include <QDialog>

class QPushButton;
namespace widgets { class ArrayGrid; }

class frmBuscaWeb : public QDialog {
  Q_OBJECT
 public:
  explicit frmBuscaWeb(QWidget* pai = nullptr);

  // Hands the current row's card to the agreement-card window and closes.
  void Escolhe();

  widgets::ArrayGrid* tdbNomeWeb;
  QPushButton* cmdVoltar;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
