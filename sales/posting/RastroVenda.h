#pragma once
// The keys by which every row a recording wrote is found again. The writers fill it from
// their own key functions; the reversal of a sale removes only what it names, so recording
// and reversal cannot drift apart.

#include "sales/posting/VendaDocumento.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vendas {

struct RastroCaixa {
  short emp_codigo = 0;
  QString login_id;
  QDate movto_data;   // the sale day
  qint64 movto_seq = 0;
  QDateTime cx_data;  // the movement stamp shared by mov_caixa, mov_caixa_esp and mov_caixa_cc
  bool saldosFechados = false;  // the day's drawer was closed: the balances were raised
};

struct RastroVenda {
  ChavePedido pedido;
  QVector<int> est_indice;   // mov_estoque rows of the lines and of the returned goods
  QVector<int> est_docto;    // stock documents of composed products
  QStringList rec_docto;     // receivable titles (with their instalments, settlements and split)
  std::optional<RastroCaixa> caixa;
  QVector<qint64> cheques;   // ids of the cheque rows
  bool devolucao = false;    // a pedidos_manut row was written
  bool entrega = false;      // the order's entregas row and its first entregas_status row were written
};

}  // namespace vendas
