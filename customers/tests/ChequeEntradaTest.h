#pragma once
// The order-slip sale as the cheque entry sees it: the member it calls back by name.

#include <QWidget>

class VendaFalsa : public QWidget {
  Q_OBJECT
 public:
  Q_INVOKABLE void CarregaCheques() { ++chamadas; }
  int chamadas = 0;
};

// A sale window that takes products by code and description, as the several-rows search hands them.
class VendaProdutos : public QWidget {
  Q_OBJECT
 public:
  Q_INVOKABLE bool leprodutos();
  QStringList recebidos;
};
