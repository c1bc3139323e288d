#pragma once
// The product margin, in landscape: one line per row of the window's query (product and
// sale-line description) with its average cost, price, adjustment, commission, net sale and
// the three margins, negative values in red; grouped by month, day and the ticked
// classification levels, each heading looked up only when its own code changes.

#include "reports/DesenhoRelatorio.h"
#include "reports/products/JanelaProdutos.h"
#include "reports/products/NiveisProdutos.h"

class acrProdutoMargem : public DesenhoRelatorio {
 public:
  acrProdutoMargem();
  static acrProdutoMargem& instancia();
  void setJanela(const ProdutosVendidos::JanelaProdMargem* j) { janela_ = j; }

  report::Label* lblPeriodo = nullptr;
  report::Section* GroupHeader1 = nullptr;  // department
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // day
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;  // class
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader4 = nullptr;  // subclass
  report::Section* GroupFooter4 = nullptr;
  report::Section* GroupHeader5 = nullptr;  // collection
  report::Section* GroupFooter5 = nullptr;
  report::Section* GroupHeader6 = nullptr;  // month
  report::Section* GroupFooter6 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdMargem* janela_ = nullptr;
  ProdutosVendidos::Niveis niveis_;
};
