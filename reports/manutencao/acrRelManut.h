#pragma once
// The sale-adjustment designs: per salesperson (when the design has that dimension) and per
// adjustment day, either one line per kind with the sum of the adjustments' values
// (synthetic) or each adjusted sale with its returned lines (analytic). The salesperson, or
// the day where there is none, indexes the table of contents. An analytic sale group is
// keyed on number and complement, so two orders of one number never share a heading.

#include "reports/DesenhoRelatorio.h"

class acrRelManut : public DesenhoPeriodo {
 public:
  bool porVendedor() const { return vendedor_; }
  bool analitico() const { return analitico_; }

  report::Section* GroupHeader1 = nullptr;  // the report (carries the grand total)
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // salesperson (only with that dimension)
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;  // day
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader4 = nullptr;  // sale (analytic only)
  report::Section* GroupFooter4 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  acrRelManut(const QString& titulo, const QString& nome, bool vendedor, bool analitico);

 private:
  bool vendedor_;
  bool analitico_;
  bool notaFiscal_ = false;  // parameter 6/"02" read at report start
  relatorios::PassoGrupos grupos_;
};

class acrRelManutVendSint : public acrRelManut {
 public:
  acrRelManutVendSint();
  static acrRelManutVendSint& instancia();
};
class acrRelManutVendAnal : public acrRelManut {
 public:
  acrRelManutVendAnal();
  static acrRelManutVendAnal& instancia();
};
class acrRelManutSint : public acrRelManut {
 public:
  acrRelManutSint();
  static acrRelManutSint& instancia();
};
class acrRelManutAnal : public acrRelManut {
 public:
  acrRelManutAnal();
  static acrRelManutAnal& instancia();
};
