#pragma once
// The small searches of the customer side, shown modally when a typed text fits several
// rows: the city search (frmcadBuscaCid) and the agreement-company search (frmccrBuscaConv).
// Each reads its caller, the active window, by member name and writes the choice back into
// it by member name.

#include "platform/db/Recordset.h"

#include <QDialog>

namespace widgets { class ListGrid; }

class frmcadBuscaCid : public QDialog {
  Q_OBJECT
 public:
  explicit frmcadBuscaCid(QWidget* pai = nullptr);
  void Form_Load();
  // Hands the current row to the caller and closes.
  void Escolhe();

  widgets::ListGrid* grdCidades;
  db::Recordset rsCidades;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

class frmccrBuscaConv : public QDialog {
  Q_OBJECT
 public:
  explicit frmccrBuscaConv(QWidget* pai = nullptr);
  void Form_Load();
  void Escolhe();
  void Form_Unload();

  widgets::ListGrid* grdProdutos;
  db::Recordset rsConveniadas;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  bool descarregada_ = false;
};
