#pragma once
// The sales-by-city designs: rows grouped by the customer's city (a Null city stays in the
// group before it), each city with its "Total :" and the report with "Total Geral:".
// acrCidadeSintetico prints date and amount, acrCidadeAnalitico one line per sale.

#include "reports/DesenhoRelatorio.h"

class acrCidadeBase : public DesenhoGrupoTotal {
 public:
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  acrCidadeBase(const QString& titulo, const QString& arquivo, bool analitico);
  bool analitico_;
};

class acrCidadeSintetico : public acrCidadeBase {
 public:
  acrCidadeSintetico();
  static acrCidadeSintetico& instancia();
  void ActiveReport_DataInitialize() override;
};

class acrCidadeAnalitico : public acrCidadeBase {
 public:
  acrCidadeAnalitico();
  static acrCidadeAnalitico& instancia();
  void ActiveReport_DataInitialize() override;
};
