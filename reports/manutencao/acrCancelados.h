#pragma once
// The cancelled-documents design, one class for its two twins: the cancelled invoices
// (acrNFCancel) and the cancelled orders (acrPedidosCancel). Everything that parts them is
// the table of differences (Cancelados); rows are grouped by their date as they come, each
// date one entry of the table of contents, with "Total do Dia:" and "Total Geral:".

#include "reports/DesenhoRelatorio.h"

namespace relatorios {
// What parts the two reports: the window, the rows, the date, the number and the design.
struct Cancelados {
  const char* janela;       // the window's name
  const char* caption;      // its caption
  const char* tabela;       // the rows' table
  const char* colunaData;   // the date of the period and of the groups
  const char* colunaNumero; // the number shown
  const char* rotuloNumero; // its caption
  const char* ordem;        // the row order
  const char* desenho;      // the design's name
  const char* titulo;       // its title
  const char* rotuloData;   // the date group's caption
  bool captionsNoGrupo;     // the column captions in every date group (else once per page)
  bool motivo;              // the reason line
  const char* condicao;     // a further condition of the rows
};
extern const Cancelados kNotasCanceladas;
extern const Cancelados kPedidosCancelados;
}  // namespace relatorios

class acrCancelados : public DesenhoPeriodo {
 public:
  explicit acrCancelados(const relatorios::Cancelados& d);
  const relatorios::Cancelados& diferencas() const { return d_; }

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // the date group
  report::Section* GroupFooter2 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  const relatorios::Cancelados& d_;
  relatorios::PassoGrupos grupos_;
};
