#pragma once
// The deliveries design: one line per delivery with the order's value, its fee (the order's
// '9004' line, looked up per row) and their sum; the footer shows the money totals, the
// trips by kind, the average per ordinary delivery and the courier's pay at 2,00 a trip.
// No logo and an empty page footer. The running values are kept in cents, exactly.

#include "reports/DesenhoRelatorio.h"

class acrvenEntregas : public DesenhoPeriodo {
 public:
  acrvenEntregas();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::TextBox* LBL_Periodo = nullptr;  // the period line

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  void PageFooter_Format() override {}

 private:
  int entregas_ = 0, transferencias_ = 0, compras_ = 0, doacoes_ = 0, canceladas_ = 0;
  qint64 valorTotal_ = 0, taxaTotal_ = 0, totalGeral_ = 0;  // cents
};
