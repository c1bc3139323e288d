#pragma once
// The sales-by-seller designs, grouped by seller and, on request, by month:
// acrVendedorSintetico, one line per seller and day with the running total;
// acrVendedorAnalitico, one line per sale with month, seller and grand totals. Both read
// frmvenRelVendedor through JanelaVendedor. With "Quebrar Pagina" ticked each seller
// starts on a new page.

#include "reports/DesenhoRelatorio.h"

class acrVendedorBase : public DesenhoRelatorio {
 public:
  void setJanela(const relatorios::JanelaVendedor* j) { janela_ = j; }

  report::Section* GroupHeader2 = nullptr;  // seller
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;  // month
  report::Section* GroupFooter3 = nullptr;

 protected:
  acrVendedorBase(const QString& titulo, const QString& caption, const QString& arquivo);
  // Report start common to both: the per-run state, the seller page control, the heading.
  bool InicioVendedor();
  // The seller and month steps of a row.
  void PassosVendedor();
  bool QuebraMes() const { return janela_ && janela_->QuebraMes(); }

  const relatorios::JanelaVendedor* janela_ = nullptr;
  relatorios::PassoGrupos grupos_;
};

class acrVendedorSintetico : public acrVendedorBase {
 public:
  acrVendedorSintetico();
  static acrVendedorSintetico& instancia();

  report::Label* lblMes = nullptr;
  report::TextBox* fldMesCaixa = nullptr;
  report::Label* Label36 = nullptr;
  report::TextBox* Field9 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  double acumulado_ = 0;
};

class acrVendedorAnalitico : public acrVendedorBase {
 public:
  acrVendedorAnalitico();
  static acrVendedorAnalitico& instancia();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};
