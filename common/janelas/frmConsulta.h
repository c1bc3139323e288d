#pragma once
// The query window shared by the data windows: it shows the caller's own recordset in a
// grid laid out by a ".lyt" file, finds rows by column and condition, and on a double-click
// or Enter positions the caller's recordset on the chosen row, calls the caller's Display
// and closes. The program has one instance (Instancia); it does not take part in the
// toolbar protocol, so the tool bar keeps acting on the caller.

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class Recordset; }
namespace widgets { class ListGrid; }

class frmConsulta : public QWidget {
  Q_OBJECT
 public:
  explicit frmConsulta(QWidget* parent = nullptr);

  // The program's one instance: created and shown (through the shower) when absent.
  static frmConsulta* Instancia();
  // How Instancia shows a new window (the shell makes it an MDI child); default show().
  static void setMostrador(std::function<void(QWidget*)> mostrador);

  // adoTabela is the caller's open recordset, kept by reference (it must outlive the
  // window or be closed first); nome the title; Layout the layout name without folder and
  // ".lyt"; Mostra the caller's window name. The caller is objFormAtivo when it calls.
  void PreencheGrid(db::Recordset& adoTabela, const QString& nome, const QString& Layout, const QString& Mostra);

  QString titulo() const { return titulo_; }

  widgets::ListGrid* grdConsulta;
  QLabel* lblNavegador;
  QComboBox* cmbColunas;
  QComboBox* cmbCondicoes;
  QLineEdit* tdbValor;
  QPushButton* cmdProcura;
  QPushButton* cmdProximo;

 public slots:
  void cmdProcura_Click();
  void cmdProximo_Click();
  void grdConsulta_DblClick();
  void grdConsulta_Enter();
  // Each activation: reselects the caller's row, or closes when the caller has gone.
  void Form_Activate();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool recordsetAberto() const;
  void procura(bool proximo);
  void escolhe();
  void fecha();

  db::Recordset* rs_ = nullptr;
  QString titulo_;
  QString mostra_;
  QPointer<QWidget> chamador_;
  bool tinhaChamador_ = false;
  double bookmark_ = 0;
  QMetaObject::Connection saida_;
  QPointer<QMdiSubWindow> moldura_;
};
