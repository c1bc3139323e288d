#pragma once
// The sales-by-payment-condition design over the station's condensed rows of spool_pagto:
// per payment condition what was sold on every kind of instalment but the term sale
// ("Valor Recebido"), on term ("À Receber") and their sum, optionally grouped by seller with
// "Total..:" per seller, and "Total Geral:". Reads frmvenRelPagto through JanelaFormaPagto.

#include "reports/DesenhoRelatorio.h"

namespace relatorios {
// The payment-condition window as the design reads it at report start.
class JanelaFormaPagto : public JanelaPeriodo {
 public:
  virtual bool QuebraVendedor() const = 0;  // chkQuebrar
  virtual bool UmVendedor() const = 0;      // a seller other than the first entry chosen
};
}  // namespace relatorios

class acrVendaFormaPagto : public DesenhoGrupoTotal {
 public:
  acrVendaFormaPagto();
  static acrVendaFormaPagto& instancia();
  void setJanela(const relatorios::JanelaFormaPagto* j) {
    pagto_ = j;
    DesenhoGrupoTotal::setJanela(j);
  }

  report::Label* lblVendedor = nullptr;
  report::TextBox* fldVendedorCaixa = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  const relatorios::JanelaFormaPagto* pagto_ = nullptr;
  bool porVendedor_ = true;
};
