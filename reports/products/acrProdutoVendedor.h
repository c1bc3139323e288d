#pragma once
// The design of the products sold by seller: one line per row of the report query, grouped
// by seller and, under the classification break, by the ticked levels of department,
// class, subclass and collection, with the average price, the line's share of the seller's
// net total ("% Prod") and of the product's net total over all sellers ("% Total"). The
// seller's total is read once per seller group, each product's once per run.

#include "reports/DesenhoRelatorio.h"
#include "reports/products/CalculoProdutos.h"
#include "reports/products/JanelaProdutos.h"
#include "reports/products/NiveisProdutos.h"

class acrProdutoVendedor : public DesenhoRelatorio {
 public:
  acrProdutoVendedor();
  static acrProdutoVendedor& instancia();
  void setJanela(const ProdutosVendidos::JanelaProdVendedor* j) { janela_ = j; }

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

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  // The product totals of the last run, in order of first appearance.
  const ProdutosVendidos::TotaisProdutos& TotaisProdutos() const { return produtos_; }

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdVendedor* janela_ = nullptr;
  ProdutosVendidos::Niveis niveis_;
  ProdutosVendidos::TotaisProdutos produtos_;
  ProdutosVendidos::BaseTotais base_;
  double totalVendedor_ = 0;
};
