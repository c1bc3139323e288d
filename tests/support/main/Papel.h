#pragma once
// Layout checks for a laid-out report: every text inside the sheet's printable width, shown
// whole by its box, and apart from the other texts of its line.

#include "platform/report/Document.h"

#include <QStringList>
#include <algorithm>

namespace reporttest {

namespace papel_p {

// The part of the sheet a text's letters take: its advance placed by its alignment inside its
// box, within the clip when it has one.
inline QRectF tinta(const report::PageItem& it) {
  const QRectF& r = it.rect;
  double x = r.left();
  if (it.align == report::Align::Right) x = r.right() - it.textWidth;
  else if (it.align == report::Align::Center) x = r.center().x() - it.textWidth / 2;
  QRectF t(x, r.top(), it.textWidth, r.height());
  if (!it.clip.isNull()) t = t.intersected(it.clip);
  return t;
}

inline QString onde(int pagina, const report::PageItem& it) {
  return QStringLiteral("page %1, \"%2\" at %3,%4").arg(pagina + 1).arg(it.text).arg(it.rect.left()).arg(it.rect.top());
}

}  // namespace papel_p

// The faults of the texts of `doc`: a text whose box ends past the printable width (the sheet
// less `margem` twips, the least margin a printer keeps, on each side), a text cut by its box,
// and two texts whose letters overlap. Empty when everything fits.
inline QStringList ForaDoPapel(const report::Document& doc, double margem = 360) {
  using namespace papel_p;
  QStringList faltas;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const report::Page& pg = doc.pages[p];
    const double direita = pg.size.width() - margem;
    QVector<report::PageItem> textos;
    for (const report::PageItem& it : pg.items) {
      if (it.kind != report::PageItem::Text || it.text.trimmed().isEmpty()) continue;
      textos << it;
      if (it.rect.right() > direita + 0.5)
        faltas << QStringLiteral("past the page (%1 > %2): ").arg(it.rect.right()).arg(direita) + onde(p, it);
      if (!it.clip.isNull() && it.textWidth > it.clip.width() + 1)
        faltas << QStringLiteral("cut (%1 of %2 wide): ").arg(it.textWidth).arg(it.clip.width()) + onde(p, it);
    }
    for (int i = 0; i < textos.size(); ++i)
      for (int j = i + 1; j < textos.size(); ++j) {
        const QRectF a = tinta(textos[i]), b = tinta(textos[j]);
        const double largura = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
        const double altura = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        if (largura > 1 && altura > std::min(a.height(), b.height()) / 3)
          faltas << QStringLiteral("over each other: ") + onde(p, textos[i]) + QStringLiteral(" and ") + onde(p, textos[j]);
      }
  }
  faltas.removeDuplicates();
  return faltas;
}

}  // namespace reporttest
