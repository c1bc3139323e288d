#pragma once
// The design of the products sold by seller: one line per row of the report query, grouped
// by seller and, under the classification break, by the ticked levels of department,
// class, subclass and collection, with the average price, the line's share of the seller's
// net total ("% Prod") and of the product's net total over all sellers ("% Total"). The
// seller's total is read once per seller group, each product's once per run.

#include "reports/products/DesenhoProdutos.h"

class acrProdutoVendedor : public DesenhoProdutos {
 public:
  acrProdutoVendedor();
  static acrProdutoVendedor& instancia();
  void setJanela(const ProdutosVendidos::JanelaProdVendedor* j) { janela_ = j; }


  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdVendedor* janela_ = nullptr;
  double totalVendedor_ = 0;
};
