#pragma once
// An order typed on the order window as a clerk types it, shared by the window's tests and the
// network benchmark: the walk-in customer's header, then lines on the items page.

#include "sales/orders/frmvenPedidos.h"

#include "customers/ZeltoBrumo.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace pedidostelatest {

// Order `numero` of the walk-in customer, a quote (status 0) or an order (1), of the first
// seller and nature, dated `dia`; the items page shown.
inline void DigitaCabecalhoPedido(frmvenPedidos& w, int numero, int status, const QDate& dia) {
  w.tdbNumPed->setTexto(QString::number(numero));
  w.ucsCliFor->setNome("CLIENTE BALCAO");
  w.optStatus[status]->setChecked(true);
  w.cmbVendedor->setCurrentIndex(0);
  w.cmbVendedor_Click();
  w.cmbNatOper->setCurrentIndex(0);
  w.tdbDataPed->setData(dia);
  w.tabDados->setCurrentIndex(1);
}

// A line of `qtde` of `codigo` typed and included; false when the product was not found or the
// line did not go in.
inline bool DigitaLinhaPedido(frmvenPedidos& w, const QString& codigo, const vb::Currency& qtde) {
  w.tdbCodigo->setText(codigo);
  if (!w.leprodutos()) return false;
  w.tdbQtde->setDinheiro(qtde);
  const int antes = w.xaItensPedido.UpperBound(1);
  w.Incluir();
  return w.xaItensPedido.UpperBound(1) == antes + 1;
}

// Lines of one of `codigo(i)` each typed on the items page until the order has `linhas`.
template <class Codigo>
inline bool DigitaLinhasPedido(frmvenPedidos& w, int linhas, const Codigo& codigo) {
  w.tabDados->setCurrentIndex(1);
  while (w.xaItensPedido.UpperBound(1) < linhas)
    if (!DigitaLinhaPedido(w, codigo(w.xaItensPedido.UpperBound(1) + 1), vb::Currency(1))) return false;
  return true;
}

}  // namespace pedidostelatest
