#pragma once
// The designs of the products sold by period and nature of operation: the summary
// (acrProdutoNatop) and the detail by document (acrProdutoNatopAnal). One line per row of
// the report query, grouped by the period, the nature (code and complement kept apart),
// and as the window chooses by seller, city, customer and the product's department,
// class, subclass and collection; each group closes with the sums of quantity, weight,
// value and the lines' average prices. The analytic design does not restart the
// collection heading when an outer group changes.

#include "reports/DesenhoRelatorio.h"
#include "reports/products/JanelaProdutos.h"
#include "reports/products/NiveisProdutos.h"

class acrProdutoNatopBase : public DesenhoRelatorio {
 public:
  void setJanela(const ProdutosVendidos::JanelaProdNatop* j) { janela_ = j; }

  report::Label* lblPeriodo = nullptr;
  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader4 = nullptr;
  report::Section* GroupFooter4 = nullptr;
  report::Section* GroupHeader5 = nullptr;
  report::Section* GroupFooter5 = nullptr;
  report::Section* GroupHeader6 = nullptr;
  report::Section* GroupFooter6 = nullptr;
  report::Section* GroupHeader7 = nullptr;
  report::Section* GroupFooter7 = nullptr;
  report::Section* GroupHeader8 = nullptr;
  report::Section* GroupFooter8 = nullptr;
  report::Section* GroupHeader9 = nullptr;
  report::Section* GroupFooter9 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  acrProdutoNatopBase(bool analitico);

 private:
  // The row's headings; false when a lookup could not be opened.
  bool Niveis();
  const ProdutosVendidos::JanelaProdNatop* janela_ = nullptr;
  ProdutosVendidos::Niveis niveis_;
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
