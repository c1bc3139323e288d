#pragma once
// The half-year design over the station's rows of spool_vendas: per seller, one line per
// customer with six month columns (money value or quantity), the seller's totals and the
// grand total. The month headings follow the window's first month across a year's end.

#include "reports/DesenhoRelatorio.h"

#include <array>

namespace relatorios {
// The half-year window as the design reads it at report start.
class JanelaSemestral {
 public:
  virtual ~JanelaSemestral() = default;
  virtual bool PorValor() const = 0;        // optValor
  virtual bool PorQuantidade() const = 0;   // OptQtde
  virtual QString Grupo() const = 0;        // the chosen group's text; empty for all groups
  virtual QString MesInicial() const = 0;   // the month box's text, "mm/yyyy"
};
// The six months from a "mm/yyyy" text, as (month, year); empty for a text that names no month.
std::vector<std::pair<int, int>> SeisMeses(const QString& mesAno);
}  // namespace relatorios

class acrVendasSemestrais : public DesenhoRelatorio {
 public:
  acrVendasSemestrais();
  static acrVendasSemestrais& instancia();
  void setJanela(const relatorios::JanelaSemestral* j) { janela_ = j; }

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;
  report::Label* lblGrupo = nullptr;
  report::Label* lblGruposNome = nullptr;
  std::array<report::Label*, 6> lblMeses{};

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  const relatorios::JanelaSemestral* janela_ = nullptr;
  std::vector<report::TextBox*> figuras_;  // the 18 month boxes
  relatorios::PassoGrupos grupos_;
};
