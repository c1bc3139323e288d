#pragma once
// The read-only dialogs of one delivery: its order's products (frmvenEntregas6) and its status
// history (frmvenEntregas7). SetPedido fills the grid; the caller shows the dialog.

#include "platform/db/Recordset.h"

#include <QDialog>

namespace widgets { class ListGrid; }

class DialogoEntrega : public QDialog {
  Q_OBJECT
 public:
  widgets::ListGrid* gridDados;
  void SetPedido(short empresa, short estab, double pedido, const QString& compl_);
  db::Recordset& registros() { return rs_; }

 protected:
  DialogoEntrega(const char* nome, const QString& titulo, QWidget* pai);
  virtual QString consulta() const = 0;
  virtual QList<QPair<QString, QString>> colunas() const = 0;  // field, heading
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  db::Recordset rs_;
};

class frmvenEntregas6 : public DialogoEntrega {
  Q_OBJECT
 public:
  explicit frmvenEntregas6(QWidget* pai = nullptr);

 protected:
  QString consulta() const override;
  QList<QPair<QString, QString>> colunas() const override;
};

class frmvenEntregas7 : public DialogoEntrega {
  Q_OBJECT
 public:
  explicit frmvenEntregas7(QWidget* pai = nullptr);

 protected:
  QString consulta() const override;
  QList<QPair<QString, QString>> colunas() const override;
};
