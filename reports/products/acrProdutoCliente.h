#pragma once
// The designs of the products sold by customer: the summary (acrProdClienteSintetico) and
// the detail by date and document (acrProdutoCliente). One line per row of the window's
// query, grouped by customer (unless a customer group is listed without breaks) and, under
// the classification break, by the ticked levels; each level rewrites its heading only when
// its own key changes.

#include "reports/DesenhoRelatorio.h"
#include "reports/products/JanelaProdutos.h"
#include "reports/products/NiveisProdutos.h"

class acrProdutoClienteBase : public DesenhoRelatorio {
 public:
  void setJanela(const ProdutosVendidos::JanelaProdClientes* j) { janela_ = j; }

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

 protected:
  explicit acrProdutoClienteBase(bool analitico);

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdClientes* janela_ = nullptr;
  ProdutosVendidos::Niveis niveis_;
  bool analitico_;
};

class acrProdClienteSintetico : public acrProdutoClienteBase {
 public:
  acrProdClienteSintetico();
  static acrProdClienteSintetico& instancia();
};

class acrProdutoCliente : public acrProdutoClienteBase {
 public:
  acrProdutoCliente();
  static acrProdutoCliente& instancia();
};
