#pragma once
// The discounts design: per sale day, payment form or department, the gross value of the
// items, the discounts (a positive amount), the net value and the share of the discount,
// optionally in month groups with "Total Mês"; "Total Geral" closes the report. The month
// and report shares come from the totals, never from the lines' shares.

#include "reports/DesenhoRelatorio.h"

namespace relatorios {
// The discounts window as the design reads it.
class JanelaDescontos : public JanelaPeriodo {
 public:
  enum Filtro { Nenhum = -1, Dia = 0, FormaPagamento = 1, Departamento = 2 };
  virtual Filtro Filtragem() const = 0;   // optDia, optFormaPag, optDpto
  virtual bool QuebraMes() const = 0;      // chkQuebraMes
};
// The month's name for "01" to "12"; empty for anything else.
QString NomeMes(const QVariant& mes);
// The share of a discount in a gross value, in percent; the divisor 1 for a zero gross value.
double Participacao(double desconto, double bruto);
}  // namespace relatorios

class acrDescVenda : public DesenhoRelatorio {
 public:
  acrDescVenda();
  static acrDescVenda& instancia();
  void setJanela(const relatorios::JanelaDescontos* j) { janela_ = j; }

  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;
  report::Section* ghMes = nullptr;
  report::Section* gfMes = nullptr;
  report::Label* lblFiltroTipo = nullptr;
  report::Label* lblFiltro = nullptr;
  report::Label* lblMes = nullptr;
  report::TextBox* fldTotVlrBruto = nullptr;
  report::TextBox* fldTotVlrDesc = nullptr;
  report::TextBox* lbltotPorc = nullptr;
  report::TextBox* lblTotGeralBruto = nullptr;
  report::TextBox* lblTotGeralDesc = nullptr;
  report::TextBox* lblTotGeralPorc = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  const relatorios::JanelaDescontos* janela_ = nullptr;
  relatorios::PassoGrupos grupos_;
  double totalBruto_ = 0;
  double totalDesc_ = 0;
};
