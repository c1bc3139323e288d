#pragma once
// The product margin, in landscape: one line per row of the window's query (product and
// sale-line description) with its average cost, price, adjustment, commission, net sale and
// the three margins, negative values in red; grouped by month, day and the ticked
// classification levels, each heading looked up only when its own code changes.

#include "reports/products/DesenhoProdutos.h"

class acrProdutoMargem : public DesenhoProdutos {
 public:
  acrProdutoMargem();
  static acrProdutoMargem& instancia();
  void setJanela(const ProdutosVendidos::JanelaProdMargem* j) { janela_ = j; }


  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdMargem* janela_ = nullptr;
};
