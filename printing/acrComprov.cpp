#include "printing/acrComprov.h"

#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QApplication>

using report::cm;

acrComprov::acrComprov() {
  setCaption(QStringLiteral("acrComprov"));
  setDocumentName(QStringLiteral("acrComprov"));
  setUnbound();
  const double w = printWidth();
  PageHeader().setHeight(cm(0.50));
  Detail().setHeight(cm(0.50));
  // The layouts align columns by characters: a fixed-pitch font keeps them.
  Field1 = &Detail().addTextBox("Field1", 0, 0, w, cm(0.45), QString());
  Field1->setFont({"Courier New", 9, false});
  Field1->setWordWrap(false);
  Field1->setCanGrow(true);
  PageFooter().setHeight(cm(0.50));
}

void acrComprov::ActiveReport_ReportStart() {
  entregue_ = false;
  // The printer's control characters (escape sequences, form feeds) are left out of the view.
  QString texto = vb::IsNull(varTextoLayout) ? QString() : vb::CStr(varTextoLayout);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  texto.removeIf([](QChar c) { return c.unicode() < 32 && c != QLatin1Char('\n'); });
  Field1->setText(texto);
}

void acrComprov::ActiveReport_FetchData(bool& eof) {
  eof = entregue_;
  entregue_ = true;
}

void acrComprov::Exibe() {
  acrComprov relatorio;
  frmViewer viewer(QApplication::activeWindow());
  viewer.RunReport(relatorio);
  relatorio::ExibeModal(viewer);
}
