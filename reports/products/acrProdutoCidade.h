#pragma once
// The design of the products sold by city: one line per row of the report query, grouped
// by the customer's city, with the average price, the line's share of its city's net total
// ("% Prod", read once per city group) and of its product's net total over all cities
// ("% Total", read once per product and run).

#include "reports/products/DesenhoProdutos.h"

class acrProdutoCidade : public DesenhoProdutos {
 public:
  acrProdutoCidade();
  static acrProdutoCidade& instancia();
  void setJanela(const ProdutosVendidos::JanelaProdCidade* j) { janela_ = j; }


  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdCidade* janela_ = nullptr;
  double totalCidade_ = 0;
};
