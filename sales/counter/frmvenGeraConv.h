#pragma once
// "Envio de Convênio": the choice of an agreement, a period and a file path, and "Gera Arquivo",
// which checks them and selects the orders of the customers billed to that agreement. No file
// is defined, so nothing is written.

#include "platform/db/Recordset.h"

#include <QWidget>

class CaixaData;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmvenGeraConv : public QWidget {
  Q_OBJECT
 public:
  explicit frmvenGeraConv(QWidget* parent = nullptr);

  QComboBox* cmbConvenio;
  CaixaData *tdbDataIni, *tdbDataFim;
  QLineEdit* tdbScript;
  QPushButton *cmdScript, *cmdGera;

  // The checks and the selection; false when a check refused (its message shown) or a read
  // failed.
  bool cmdGera_Click();
  // The orders selected by the last "Gera Arquivo".
  db::Recordset adoPedidos;
};
