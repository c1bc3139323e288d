#pragma once
// The products sold by period with their cost (a return's row has none): the plain design
// (acrProdutoPeriodoCus) totals each day and the period, the cost total as the engine's
// plain number; the classification design (acrProdutoPeriodoDepCus) nests the lines in the
// ticked levels.

#include "reports/products/DesenhoProdPeriodo.h"

class acrProdutoPeriodoCus : public DesenhoProdPeriodo {
 public:
  acrProdutoPeriodoCus();
  static acrProdutoPeriodoCus& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};

class acrProdutoPeriodoDepCus : public DesenhoProdPeriodo {
 public:
  acrProdutoPeriodoDepCus();
  static acrProdutoPeriodoDepCus& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};
