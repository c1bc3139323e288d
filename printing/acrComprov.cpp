#include "printing/acrComprov.h"

#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"

#include <QApplication>

acrComprov::acrComprov() : DesenhoTextoLayout({QStringLiteral("acrComprov"), QStringLiteral("Field1"), {}, 0, 0}) {
  Field1 = caixa();
}

void acrComprov::Exibe() {
  acrComprov relatorio;
  frmViewer viewer(QApplication::activeWindow());
  viewer.RunReport(relatorio);
  relatorio::ExibeModal(viewer);
}
