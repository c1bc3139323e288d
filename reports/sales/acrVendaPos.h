#pragma once
// The card-terminal design: the card instalments of a period per terminal (the first eight
// characters of rec_docto, named after its pos row) and customer, with "Total do Cliente:",
// "Total do P.O.S:" and "Total Geral:" over the instalments' values.

#include "reports/DesenhoRelatorio.h"

#include <QHash>

class acrVendaPos : public DesenhoPeriodo {
 public:
  acrVendaPos();
  static acrVendaPos& instancia();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // terminal
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;  // customer
  report::Section* GroupFooter3 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  relatorios::PassoGrupos grupos_;
  // The establishment's terminals' descriptions by number, read at the start.
  QHash<int, QString> descricoes_;
};
