#pragma once
// "Selecione os planos de pagamento": the company's payment conditions of the caller's query
// in strSql; "&Continua >>>" narrows strSql to the marked ones unless "&Todos" stays checked.
// With no condition at all it says so and is Vazia (its caller does not show it).

#include <QDialog>
#include <QVariantList>

class QCheckBox;
class QListWidget;
class QPushButton;

class frmvenPlanos : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenPlanos(QWidget* parent = nullptr);
  // `parametros` are bound to the markers of strSql.
  frmvenPlanos(const QVariantList& parametros, QWidget* parent = nullptr);

  QListWidget* lstPlanos;
  QCheckBox* chkTodos;
  QPushButton* cmdContinua;

  bool Vazia() const { return vazia_; }
  void cmdContinua_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override {}  // no way out but "&Continua >>>"

 private:
  bool vazia_ = false;
};
