#include "reports/sales/acrVisualiza.h"

acrVisualiza::acrVisualiza()
    : DesenhoTextoLayout({QStringLiteral("acrVisualiza"), QStringLiteral("fldDados"), QStringLiteral("fldDados"), 75, 10320,
                          report::Orientation::Portrait}) {}

acrVisualiza& acrVisualiza::instancia() {
  static acrVisualiza a;
  return a;
}

acrVisualizaDesigner::acrVisualizaDesigner()
    : DesenhoTextoLayout({QStringLiteral("acrVisualizaDesigner"), QStringLiteral("fldDados"), QStringLiteral("fldDados"), 0,
                          15537, report::Orientation::Landscape}) {}

acrVisualizaDesigner& acrVisualizaDesigner::instancia() {
  static acrVisualizaDesigner a;
  return a;
}
