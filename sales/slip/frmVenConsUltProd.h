#pragma once
// "Ultimos Produtos Comprados por Cliente": the products a customer bought in a period (every
// order status), for display only. The caller sets `documento` before showing it; under any
// other active window than the slip sale the customer is that window's ucsCliFor.

#include "platform/db/Recordset.h"

#include <QDialog>

class CaixaData;
class QPushButton;
namespace widgets { class ListGrid; }

class frmVenConsUltProd : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString documento MEMBER documento)
 public:
  explicit frmVenConsUltProd(QWidget* pai = nullptr);

  QString documento;

  // The lines of the period, by issue date.
  void CarregaGrid();
  // "&Filtrar": the period's checks, then CarregaGrid.
  void cmdAtualizar_Click();

  CaixaData *tdbPeriodoIni, *tdbPeriodoFin;
  QPushButton *cmdAtualizar, *cmdVoltar;
  widgets::ListGrid* grdProdutos;
  db::Recordset rsProdutos;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool carregada_ = false;
};
