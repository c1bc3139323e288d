#include "printing/DesenhoTextoLayout.h"

#include "common/Sessao.h"
#include "platform/report/Fields.h"
#include "platform/report/Section.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

using report::cm;

DesenhoTextoLayout::DesenhoTextoLayout(Forma forma) : forma_(std::move(forma)) {
  setCaption(forma_.nome);
  setDocumentName(forma_.nome);
  setUnbound();
  pageSettings().orientation = forma_.orientacao;
  const double w = forma_.largura > 0 ? forma_.largura : printWidth();
  if (forma_.left + w > printWidth()) setPrintWidth(forma_.left + w);
  PageHeader().setHeight(cm(0.50));
  Detail().setHeight(cm(0.50));
  // The layouts align columns by characters: a fixed-pitch font keeps them.
  caixa_ = &Detail().addTextBox(forma_.caixa, forma_.left, 0, w, cm(0.45), forma_.campo);
  caixa_->setFont({"Courier New", 9, false});
  caixa_->setWordWrap(false);
  caixa_->setCanGrow(true);
  PageFooter().setHeight(cm(0.50));
}

QString DesenhoTextoLayout::TextoVisivel(const QVariant& v) {
  QString texto = vb::IsNull(v) || !v.isValid() ? QString() : vb::CStr(v);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  texto.removeIf([](QChar c) { return c.unicode() < 32 && c != QLatin1Char('\n'); });
  return texto;
}

void DesenhoTextoLayout::ActiveReport_DataInitialize() {
  if (!forma_.campo.isEmpty() && !fields().contains(forma_.campo)) fields().add(forma_.campo);
}

void DesenhoTextoLayout::ActiveReport_ReportStart() {
  entregue_ = false;
  pageSettings().orientation = forma_.orientacao;
  if (forma_.campo.isEmpty()) caixa_->setText(TextoVisivel(varTextoLayout));
}

void DesenhoTextoLayout::ActiveReport_FetchData(bool& eof) {
  eof = entregue_;
  if (!entregue_ && !forma_.campo.isEmpty()) field(forma_.campo) = TextoVisivel(varTextoLayout);
  entregue_ = true;
}
