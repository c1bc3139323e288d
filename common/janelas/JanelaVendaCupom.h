#pragma once
// What the fiscal coupon reads of the sale window that called it: the seller combo's text
// (cmbVendedor) and the order-date field's text (tdbDataPed). Both sale screens implement it;
// the coupon finds it on objFormAtivo, and without it both texts are empty.

#include <QString>

class QWidget;

class JanelaVendaCupom {
 public:
  virtual ~JanelaVendaCupom() = default;
  virtual QString TextoVendedor() const = 0;    // cmbVendedor
  virtual QString TextoDataPedido() const = 0;  // tdbDataPed

  // The interface of the window, or nullptr when the window does not offer it.
  static const JanelaVendaCupom* De(const QWidget* janela);
  // The texts of objFormAtivo; empty without the interface.
  static QString VendedorAtivo();
  static QString DataPedidoAtiva();
};
