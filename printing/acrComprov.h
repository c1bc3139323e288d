#pragma once
// The receipt preview: the text a layout built (varTextoLayout), shown once, whole, in one
// field of the detail, between an empty page header and footer.

#include "printing/DesenhoTextoLayout.h"

class acrComprov : public DesenhoTextoLayout {
 public:
  acrComprov();

  report::TextBox* Field1 = nullptr;

  // Shows the design modally in the report viewer.
  static void Exibe();
};
