#pragma once
// The time entries of one equipment item of a service order, a sub-report: one line per entry
// (executor, date, start and end, minutes, service, price of the service or of the hours),
// grouped by executor with each group's totals, and the item's totals. Minutes and their sums
// show as "hh:mm". Its rows come from the query its holder gives it (DefineFonte, the data
// control dcApontamento).

#include "printing/SubRelatorioOrdemServico.h"

class acrOrdemServicoApont : public SubRelatorioOrdemServico {
 public:
  acrOrdemServicoApont();

  // The minutes at the start of `texto` (rounded to whole minutes; none gives 0) as "hh:mm",
  // the hours in at least two digits.
  static QString HorasMinutos(const QString& texto);

  report::TextBox* fldOs_Horas = nullptr;
  report::TextBox* fldOs_Horas_Total = nullptr;
  report::TextBox* fldOs_Horas_Total_Geral = nullptr;

  void Detail_BeforePrint();
  void grpftrExecutor_BeforePrint();
  void grpftrPrincipal_BeforePrint();

 private:
  // A footer's totals: label, minutes and the two prices summed over `grupo` (empty: the report).
  report::TextBox& Totais(report::Section& s, const char* rotulo, const char* texto, double esquerda,
                          const char* minutos, bool doRelatorio);
};
