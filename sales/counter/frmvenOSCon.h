#pragma once
// The lookups of service orders (frmvenOSCon, "Ordem de Serviço") and service quotes
// (frmvenOrcOSCon, "Orçamentos de Serviço"): the open documents of the current company and
// establishment in a read-only list; a double-click hands the chosen number and complement
// to the active window (objFormAtivo) and closes. PreencheGrid shows a caller's own
// recordset instead.

#include "platform/db/Recordset.h"

#include <QDialog>

class QLabel;
namespace widgets { class ListGrid; }

class frmvenOSCon : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenOSCon(QWidget* parent = nullptr);

  widgets::ListGrid* grdConsulta;

  // Shows the caller's recordset (kept by reference; it must outlive the window); the layout
  // name and the caller's text are not used.
  void PreencheGrid(db::Recordset& rs, const QString& titulo, const QString& layout = {}, const QString& mostra = {});
  void grdConsulta_DblClick();

  // What differs between the two lookups.
  struct Tipo {
    const char* tabela;    // ordservico
    const char* prefixo;   // os
    const char* numero;    // os_numero
    const char* titulos[8];
    const char* campos[8];
    const char* vazio;     // the status text without rows
    const char* navegador;
    const char* destinoNumero;  // the active window's fields
    const char* destinoCompl;
  };

 protected:
  frmvenOSCon(const Tipo& tipo, QWidget* parent);
  void showEvent(QShowEvent* e) override;

 private:
  void carrega();
  void vincula(db::Recordset* rs, const QString& navegador);
  const Tipo& tipo_;
  db::Recordset proprio_;
  db::Recordset* rs_ = nullptr;
};

class frmvenOrcOSCon : public frmvenOSCon {
  Q_OBJECT
 public:
  explicit frmvenOrcOSCon(QWidget* parent = nullptr);
};
