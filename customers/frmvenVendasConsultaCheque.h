#pragma once
// "Consulta de Cheques": the cheques received, with the name of the customer who paid with
// them, filtered by customer and by state. Reads only. The caller sets tipo, documento and
// nome before the window is first shown; the load takes them then.

#include "platform/db/Recordset.h"

#include <QWidget>

class CaixaMascara;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace widgets { class ListGrid; }

class frmvenVendasConsultaCheque : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString tipo MEMBER tipo)
  Q_PROPERTY(QString documento MEMBER documento)
  Q_PROPERTY(QString nome MEMBER nome)

 public:
  explicit frmvenVendasConsultaCheque(QWidget* pai = nullptr);

  void Form_Load();
  void AtualizaGrid();
  void optEstado_Click();

  QString tipo, documento, nome;

  QRadioButton* optDocto0;
  QRadioButton* optDocto1;
  CaixaMascara* tdbNumDocto;
  QLineEdit* tdbNome;
  QLineEdit* tdbDataAtual;
  QRadioButton* optTodos;
  QRadioButton* optPreDatado;
  QRadioButton* optDescontado;
  QRadioButton* optDevolvido;
  QPushButton* cmdAtualizar;
  QPushButton* cmdFechar;
  widgets::ListGrid* grdConsultacheque;
  db::Recordset rsCheques;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool carregada_ = false;
};
