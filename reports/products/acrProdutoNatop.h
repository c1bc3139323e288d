#pragma once
// The designs of the products sold by period and nature of operation: the summary
// (acrProdutoNatop) and the detail by document (acrProdutoNatopAnal). One line per row of
// the report query, grouped by the period, the nature (code and complement kept apart),
// and as the window chooses by seller, city, customer and the product's department,
// class, subclass and collection; each group closes with the sums of quantity, weight,
// value and the lines' average prices. The analytic design does not restart the
// collection heading when an outer group changes.

#include "reports/products/DesenhoProdutos.h"

class acrProdutoNatopBase : public DesenhoProdutos {
 public:
  void setJanela(const ProdutosVendidos::JanelaProdNatop* j) { janela_ = j; }


  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  acrProdutoNatopBase(bool analitico);

 private:
  // The row's headings; false when a lookup could not be opened.
  bool Niveis();
  const ProdutosVendidos::JanelaProdNatop* janela_ = nullptr;
  bool analitico_;
};

class acrProdutoNatop : public acrProdutoNatopBase {
 public:
  acrProdutoNatop();
  static acrProdutoNatop& instancia();
};

class acrProdutoNatopAnal : public acrProdutoNatopBase {
 public:
  acrProdutoNatopAnal();
  static acrProdutoNatopAnal& instancia();
};
