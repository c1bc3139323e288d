#pragma once
// The designs of the products sold by customer: the summary (acrProdClienteSintetico) and
// the detail by date and document (acrProdutoCliente). One line per row of the window's
// query, grouped by customer (unless a customer group is listed without breaks) and, under
// the classification break, by the ticked levels; each level rewrites its heading only when
// its own key changes.

#include "reports/products/DesenhoProdutos.h"

class acrProdutoClienteBase : public DesenhoProdutos {
 public:
  void setJanela(const ProdutosVendidos::JanelaProdClientes* j) { janela_ = j; }


  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  explicit acrProdutoClienteBase(bool analitico);

 private:
  bool Linha();
  const ProdutosVendidos::JanelaProdClientes* janela_ = nullptr;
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
