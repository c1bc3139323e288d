#pragma once
// The products sold by period with their cost: one line per row (a product, or a product and
// a day, a return as its own negative row without cost) with the average unit price. The
// plain design (acrProdutoPeriodoCus) totals each day and the period; the classification
// design (acrProdutoPeriodoDepCus) nests the lines in the ticked levels, each caption looked
// up once per new group.

#include "reports/DesenhoRelatorio.h"
#include "reports/products/JanelaProdutos.h"
#include "reports/products/NiveisProdutos.h"

class acrProdutoPeriodoCusBase : public DesenhoRelatorio {
 public:
  void setJanela(const ProdutosVendidos::JanelaProdPeriodo* j) { janela_ = j; }

  report::Label* lblPeriodo = nullptr;
  report::Section* GroupHeader1 = nullptr;  // the day, or the department
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // the whole report
  report::Section* GroupFooter2 = nullptr;

 protected:
  acrProdutoPeriodoCusBase(bool classificacao, const QString& arquivo);
  // The detail line of the current row.
  void Linha();
  // A footer: its label and the totals of fldQtde, fldPeso, fldValor, fldCusto ("#,##0.00"
  // unless `custoSemFormato`) and, with `precoMedio`, of fldTotal.
  void Totais(report::Section& s, const char* rotulo, const char* texto, bool custoSemFormato, bool precoMedio);
  const ProdutosVendidos::JanelaProdPeriodo* janela_ = nullptr;
  ProdutosVendidos::Niveis niveis_;
};

class acrProdutoPeriodoCus : public acrProdutoPeriodoCusBase {
 public:
  acrProdutoPeriodoCus();
  static acrProdutoPeriodoCus& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};

class acrProdutoPeriodoDepCus : public acrProdutoPeriodoCusBase {
 public:
  acrProdutoPeriodoDepCus();
  static acrProdutoPeriodoDepCus& instancia();

  report::Section* GroupHeader3 = nullptr;  // class
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader4 = nullptr;  // subclass
  report::Section* GroupFooter4 = nullptr;
  report::Section* GroupHeader5 = nullptr;  // collection
  report::Section* GroupFooter5 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  bool Niveis();
};
