#pragma once
// The order summary by seller: one line per order, grouped by seller name and order date
// as the rows come, with "Total do Dia:", "Total Vendedor:" and "Total Geral:". No window
// opens it; a caller opens its rows into adoRSRelatorio ordered by seller name and date.

#include "reports/DesenhoRelatorio.h"

class acrPedSintet : public DesenhoRelatorio {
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
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  relatorios::PassoGrupos grupos_;
};
