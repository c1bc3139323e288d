#pragma once
// The order summary by seller: one line per order, grouped by seller name and order date
// as the rows come, with "Total do Dia:", "Total Vendedor:" and "Total Geral:". No window
// opens it; a caller opens its rows into adoRSRelatorio ordered by seller name and date.

#include "reports/DesenhoRelatorio.h"

// The base of the order listings by seller (this summary and the analytic listing with the
// items): the run's start, and per row the seller and day groups (levels 0 and 1) stepped as
// the rows come and the order's fields.
class DesenhoPedidos : public DesenhoRelatorio {
 public:
  void ActiveReport_ReportStart() override;

 protected:
  using DesenhoRelatorio::DesenhoRelatorio;
  // The order's fields: seller, date, number, customer, forecast, condition, nature, total.
  void CamposPedido();
  void LinhaPedido();

  relatorios::PassoGrupos grupos_;
};

class acrPedSintet : public DesenhoPedidos {
 public:
  acrPedSintet();
  static acrPedSintet& instancia();

  report::Section* GroupHeader4 = nullptr;
  report::Section* GroupFooter4 = nullptr;
  report::Section* GroupHeader3 = nullptr;  // seller
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader1 = nullptr;  // day
  report::Section* GroupFooter1 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_FetchData(bool& eof) override;
};
