#pragma once
// The receipt preview: the text a layout built (varTextoLayout), shown once, whole, in one
// field of the detail, between an empty page header and footer.

#include "platform/report/Report.h"

class acrComprov : public report::Report {
 public:
  acrComprov();

  report::TextBox* Field1 = nullptr;

  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  // Shows the design modally in the report viewer.
  static void Exibe();

 private:
  bool entregue_ = false;
};
