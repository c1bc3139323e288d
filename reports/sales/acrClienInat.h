#pragma once
// The inactive-customers designs: acrClienInat, one list by customer name, and
// acrClienInatVend, grouped by the customer's seller with one table-of-contents entry per
// seller. Each line is the customer's document, code and name and the date of the last
// purchase (empty for a customer who never bought at the establishment).

#include "reports/DesenhoRelatorio.h"

namespace relatorios {
// The inactive-customers window as the designs read it: the days box's text.
class JanelaClienInat {
 public:
  virtual ~JanelaClienInat() = default;
  virtual QString Dias() const = 0;  // tdbDias
};
}  // namespace relatorios

class acrClienInatBase : public DesenhoRelatorio {
 public:
  void setJanela(const relatorios::JanelaClienInat* j) { janela_ = j; }
  report::Label* lblSubTit = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;

 protected:
  acrClienInatBase(const QString& titulo, const QString& arquivo);
  // The three columns' headings in `s` at `topo` and the detail under them.
  void Colunas(report::Section& s, double topo);
  // The detail line of the current row.
  void Linha();
  const relatorios::JanelaClienInat* janela_ = nullptr;
};

class acrClienInat : public acrClienInatBase {
 public:
  acrClienInat();
  static acrClienInat& instancia();
  void ActiveReport_FetchData(bool& eof) override;
};

class acrClienInatVend : public acrClienInatBase {
 public:
  acrClienInatVend();
  static acrClienInatVend& instancia();
  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  relatorios::PassoGrupos grupos_;
};
