#pragma once
// The slip and quote picker ("Comanda") of the sale screens: the open slip lines and the lines
// of stored quotes (or, for the slip-sale screen in its quote/order interface, of stored
// orders) of the current company and establishment, one row per line, ordered by number and
// line. A double-click hands the chosen number to the active window (objFormAtivo): its
// tdbNumPed and tdbComplemento in the quote/order interface, its tdbComanda otherwise.

#include "platform/db/Recordset.h"

#include <QDialog>

namespace widgets { class ListGrid; }

class frmvendasComanda : public QDialog {
  Q_OBJECT
 public:
  explicit frmvendasComanda(QWidget* parent = nullptr);

  widgets::ListGrid* grdConsulta;

  // What the caller (objFormAtivo when the picker is made) makes the picker list.
  enum class Lista { ComandasEOrcamentos, Pedidos, Orcamentos };
  Lista lista() const { return lista_; }
  // The statement of a list in the active dialect (bound to company and establishment, then
  // the order status of the stored documents).
  static QString Sql(Lista lista);

  void grdConsulta_DblClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void carrega();
  Lista lista_ = Lista::Orcamentos;
  db::Recordset rs_;
};
