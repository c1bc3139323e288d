#pragma once
// The design of the products sold by city: one line per row of the report query, grouped
// by the customer's city, with the average price, the line's share of its city's net total
// ("% Prod", read once per city group) and of its product's net total over all cities
// ("% Total", read once per product and run).

#include "reports/DesenhoRelatorio.h"
#include "reports/products/CalculoProdutos.h"
#include "reports/products/JanelaProdutos.h"
#include "reports/products/NiveisProdutos.h"

class acrProdutoCidade : public DesenhoRelatorio {
 public:
  acrProdutoCidade();
  static acrProdutoCidade& instancia();
  void setJanela(const ProdutosVendidos::JanelaProdCidade* j) { janela_ = j; }

  report::Label* lblPeriodo = nullptr;
  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  const ProdutosVendidos::TotaisProdutos& TotaisProdutos() const { return produtos_; }

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdCidade* janela_ = nullptr;
  ProdutosVendidos::Niveis niveis_;
  ProdutosVendidos::TotaisProdutos produtos_;
  ProdutosVendidos::BaseTotais base_;
  double totalCidade_ = 0;
};
