#pragma once
// The sales-by-period designs: acrVendaPeriodo, one line per day with its total, the
// running total and the number of sales, by month on request; acrVendaAnalitico, one line
// per sale grouped by month or by day. Both read frmvenRelPeriodo through
// JanelaVendaPeriodo, handed over before each run (setJanela).

#include "reports/DesenhoRelatorio.h"

// What both designs share: the window and the group levels.
class acrVendaPeriodoBase : public DesenhoRelatorio {
 public:
  void setJanela(const relatorios::JanelaVendaPeriodo* j) { janela_ = j; }

  report::Section* GroupHeader3 = nullptr;  // month
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // day
  report::Section* GroupFooter2 = nullptr;

 protected:
  using DesenhoRelatorio::DesenhoRelatorio;
  const relatorios::JanelaVendaPeriodo* janela_ = nullptr;
  relatorios::PassoGrupos grupos_;
};

class acrVendaPeriodo : public acrVendaPeriodoBase {
 public:
  acrVendaPeriodo();
  static acrVendaPeriodo& instancia();

  report::Label* lblMes = nullptr;
  report::TextBox* fldMes = nullptr;
  report::Label* Label32 = nullptr;
  report::Label* Label38 = nullptr;
  report::TextBox* Field11 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  double acumulado_ = 0;
};

class acrVendaAnalitico : public acrVendaPeriodoBase {
 public:
  acrVendaAnalitico();
  static acrVendaAnalitico& instancia();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Label* Label41 = nullptr;
  report::Label* Label43 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};
