#pragma once
// frmParametrosECF, "Parametrização do Registro Fita Detalhe (ECF)": the detail-tape
// parameters for all printers ("Geral") and for the printer attached to this computer
// ("ECF"), supervisors only. Opening creates the missing catalogue rows; closing copies the
// application identity into nfp_e00. Both grids edit only "Conteúdo", written to the row
// when the user leaves it. With the MECAF model the printer's channel stays open while
// the window is shown.

#include "platform/db/Recordset.h"

#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace widgets { class ListGrid; }

class frmParametrosECF : public QWidget {
  Q_OBJECT
 public:
  explicit frmParametrosECF(QWidget* parent = nullptr);
  ~frmParametrosECF() override;

  // The user is not a supervisor: refused and told; nothing was created (its factory
  // deletes it).
  bool Recusada() const { return recusada_; }

  QTabWidget* SSTab1;
  widgets::ListGrid* grdParametros;
  widgets::ListGrid* grdParametrosECF;
  QPushButton* cmdAtualizarECF;

  db::Recordset adoParametros;
  db::Recordset adoParametrosECF;

  // The MECAF channel when the model of all stations is MECAF.
  void AbrePortaMecaf();
  void FechaPortaMecaf();

 public slots:
  void cmdAtualizarECF_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void carrega();
  bool abreGradeEcf();
  void descarrega();
  bool recusada_ = false;
  bool falhaCarga_ = false;
  bool descarregado_ = false;
};
