#include "platform/widgets/Dimensiona.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace widgets {

int LarguraCaracteres(const QWidget* w, int caracteres) {
  const QFontMetrics fm = w->fontMetrics();
  // Digits and capitals are wider than the average character: take the zero's advance.
  const int largura = qMax(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
  return largura * qMax(1, caracteres) + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 8;
}

bool DimensionaCaixa(QLineEdit* e, int curta, int maximo) {
  int tamanho = e->maxLength();
  if (!e->inputMask().isEmpty()) tamanho = e->displayText().size();
  // No length of its own (a number box): a short box.
  if (tamanho <= 0 || tamanho >= 32767) tamanho = curta;
  const int largura = LarguraCaracteres(e, qMin(tamanho, maximo) + 1);
  e->setMinimumWidth(qMin(e->maximumWidth(), qMax(e->minimumWidth(), largura)));
  return tamanho <= curta;
}

void DimensionaLista(QComboBox* c, int minimo) {
  c->setMinimumContentsLength(qMax(c->minimumContentsLength(), minimo));
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

}  // namespace widgets
