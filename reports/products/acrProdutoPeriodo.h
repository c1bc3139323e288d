#pragma once
// The products sold by period with their average collection term: the plain design
// (acrProdutoPeriodo) totals each day and the period; the classification design
// (acrProdutoPeriodoDep) nests the lines in the ticked levels and shows each line's and each
// group's share of the period's net value, which it reads from the one row of adoRSAux4
// (total_geral). A share over a net value of 0 or Null is 0,00; the period's share prints
// its whole part (99,98 prints 99,00%).

#include "reports/products/DesenhoProdPeriodo.h"

class acrProdutoPeriodo : public DesenhoProdPeriodo {
 public:
  acrProdutoPeriodo();
  static acrProdutoPeriodo& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};

class acrProdutoPeriodoDep : public DesenhoProdPeriodo {
 public:
  acrProdutoPeriodoDep();
  static acrProdutoPeriodoDep& instancia();

  report::TextBox* fldPorcentagem = nullptr;
  report::TextBox* fldPorcentagemCol = nullptr;
  report::TextBox* fldPorcentagemSub = nullptr;
  report::TextBox* fldPorcentagemCla = nullptr;
  report::TextBox* fldPorcentagemDep = nullptr;
  report::TextBox* fldPorcentagemTotal = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};
