#pragma once
// The net sales by product classification: one line per group of the window's level with
// its value and share of the period's net value, the levels above it as breaks (department,
// class, subclass), each closed by its sums of value and share, and the period's total.

#include "reports/DesenhoRelatorio.h"
#include "reports/products/JanelaProdutos.h"

class acrVendasPeriodoDep : public DesenhoRelatorio {
 public:
  acrVendasPeriodoDep();
  static acrVendasPeriodoDep& instancia();
  void setJanela(const ProdutosVendidos::JanelaDeptoCla* j) { janela_ = j; }

  report::Label* lblPeriodo = nullptr;
  report::Label* lblQuebra = nullptr;
  report::Section* GroupHeader1 = nullptr;  // department
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // the period
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;  // class
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader4 = nullptr;  // subclass
  report::Section* GroupFooter4 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  const ProdutosVendidos::JanelaDeptoCla* janela_ = nullptr;
  int nivel_ = 4;
};
