#pragma once
// The certificate balances per product: per certificate its initial balance, the product
// movements drawn against it with the balance left after each, and "Saldo Atual:". No
// window opens it; a caller opens its rows (certificate rows consecutive) into
// adoRSRelatorio.

#include "reports/DesenhoRelatorio.h"

class acrMovtoCertifProd : public DesenhoRelatorio {
 public:
  acrMovtoCertifProd();
  static acrMovtoCertifProd& instancia();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // certificate
  report::Section* GroupFooter2 = nullptr;
  report::TextBox* fldSldAtuFim = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  relatorios::PassoGrupos grupos_;
  double saldo_ = 0;
  double fechado_ = 0;  // the balance after the row before the one fetched last
};
