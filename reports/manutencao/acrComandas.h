#pragma once
// The open order slips design (acrRelComandaAberta): every line of the open orders that
// carry a slip number, with "Total Geral:", no period line. And the order listing
// (acrPedAnalit), which no window opens: orders with their items grouped by salesperson
// name, order date and order number as the rows come, totals of the item totals.

#include "reports/DesenhoRelatorio.h"
#include "reports/sales/acrPedSintet.h"

class acrRelComandaAberta : public DesenhoRelatorio {
 public:
  acrRelComandaAberta();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};

class acrPedAnalit : public DesenhoPedidos {
 public:
  acrPedAnalit();
  static acrPedAnalit& instancia();

  report::Section* GroupHeader1 = nullptr;  // the report
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // salesperson
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;  // date
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader4 = nullptr;  // order
  report::Section* GroupFooter4 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_FetchData(bool& eof) override;
};
