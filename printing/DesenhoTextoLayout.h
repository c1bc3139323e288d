#pragma once
// The preview of a layout's text (varTextoLayout): the whole text once, in one growing
// Courier box of the single detail line, between an empty page header and footer, on a
// portrait or a landscape page. The printer's control characters are left out of the view.

#include "platform/report/Report.h"

class DesenhoTextoLayout : public report::Report {
 public:
  struct Forma {
    QString nome;       // caption and document name
    QString caixa;      // the box's name
    QString campo;      // the unbound field it shows; empty: the box's own text
    double left = 0;    // twips from the left margin
    double largura = 0; // twips; 0: the printable width
    report::Orientation orientacao = report::Orientation::Portrait;
  };
  explicit DesenhoTextoLayout(Forma forma);

  report::TextBox* caixa() const { return caixa_; }
  // The text as the preview shows it.
  static QString TextoVisivel(const QVariant& texto);

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  Forma forma_;
  report::TextBox* caixa_ = nullptr;
  bool entregue_ = false;
};
