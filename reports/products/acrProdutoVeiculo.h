#pragma once
// The designs of the products loaded per vehicle: the summary (acrProdutoVeiculoSin), one
// group per vehicle with its products, and the detail (acrProdutoVeiculo), one line per
// vehicle, day, order and product under the report's total.

#include "reports/products/DesenhoProdutos.h"

class acrProdutoVeiculoBase : public DesenhoProdutos {
 public:
  void setJanela(const relatorios::JanelaPeriodo* j) { janela_ = j; }

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  explicit acrProdutoVeiculoBase(bool analitico);

 private:
  const relatorios::JanelaPeriodo* janela_ = nullptr;
  bool analitico_;
};

class acrProdutoVeiculoSin : public acrProdutoVeiculoBase {
 public:
  acrProdutoVeiculoSin();
  static acrProdutoVeiculoSin& instancia();
};

class acrProdutoVeiculo : public acrProdutoVeiculoBase {
 public:
  acrProdutoVeiculo();
  static acrProdutoVeiculo& instancia();
};
