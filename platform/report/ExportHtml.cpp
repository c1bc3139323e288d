#include "platform/report/Export.h"

#include "platform/report/Avanco.h"

#include "platform/vb/Error.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>

namespace report {

namespace {

QString pt(double twips) { return QString::number(twips / TwipsPerPoint, 'f', 2) + QStringLiteral("pt"); }
QString num(double v) { return QString::number(v, 'f', 1); }

QString colour(const QColor& c) { return c.isValid() ? c.name(QColor::HexRgb) : QStringLiteral("#000000"); }

QString dash(LineStyle s) {
  switch (s) {
    case LineStyle::Dash: return QStringLiteral(" stroke-dasharray=\"90 45\"");
    case LineStyle::Dot: return QStringLiteral(" stroke-dasharray=\"15 30\"");
    case LineStyle::DashDot: return QStringLiteral(" stroke-dasharray=\"90 30 15 30\"");
    default: return {};
  }
}

QString fontCss(const FontSpec& f) {
  QString css = QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt").arg(f.family.toHtmlEscaped()).arg(f.size);
  if (f.bold) css += QStringLiteral(";font-weight:bold");
  if (f.italic) css += QStringLiteral(";font-style:italic");
  if (f.underline || f.strikeout)
    css += QStringLiteral(";text-decoration:%1%2")
               .arg(f.underline ? QStringLiteral("underline ") : QString(), f.strikeout ? QStringLiteral("line-through") : QString());
  return css;
}

QString clipCss(const PageItem& it) {
  if (it.clip.isNull()) return {};
  // clip-path inset relative to the element's own box
  const double top = std::max(0.0, it.clip.top() - it.rect.top());
  const double left = std::max(0.0, it.clip.left() - it.rect.left());
  const double bottom = std::max(0.0, it.rect.bottom() - it.clip.bottom());
  const double right = std::max(0.0, it.rect.right() - it.clip.right());
  return QStringLiteral(";clip-path:inset(%1 %2 %3 %4)").arg(pt(top), pt(right), pt(bottom), pt(left));
}

}  // namespace

void exportHtml(const Document& doc, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
  QTextStream out(&file);
  out.setEncoding(QStringConverter::Utf8);
  out << "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
      << doc.caption.toHtmlEscaped() << "</title>\n<style>\n"
      << "body{background:#808080;margin:0;padding:8pt 0}\n"
      << ".pg{position:relative;background:#fff;margin:0 auto 12pt auto;overflow:hidden;"
         "box-shadow:2pt 2pt 6pt rgba(0,0,0,.5)}\n"
      << ".pg svg{position:absolute;left:0;top:0}\n"
      << ".t{position:absolute;white-space:pre;line-height:1;margin:0;overflow:hidden}\n"
      << ".pg img{position:absolute}\n"
      << "nav{background:#fff;width:60%;margin:0 auto 12pt auto;padding:6pt 12pt;font:10pt sans-serif}\n"
      << "</style>\n</head>\n<body>\n";

  QVector<QString> fontCss_;
  for (const FontSpec& f : doc.fonts) fontCss_.append(fontCss(f));
  QVector<QString> images;
  for (const QImage& img : doc.images) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    images.append(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
  }

  if (!doc.toc.isEmpty()) {
    out << "<nav>\n";
    for (const TocEntry& t : doc.toc) {
      const int depth = int(t.text.count(u'\\'));
      out << "<div style=\"margin-left:" << depth * 12 << "pt\"><a href=\"#p" << t.page + 1 << "\">"
          << t.text.section(u'\\', -1).toHtmlEscaped() << "</a></div>\n";
    }
    out << "</nav>\n";
  }

  int clips = 0;
  for (int i = 0; i < doc.pageCount(); ++i) {
    const Page& pg = doc.pages[i];
    out << "<div class=\"pg\" id=\"p" << i + 1 << "\" style=\"width:" << pt(pg.size.width()) << ";height:"
        << pt(pg.size.height()) << "\">\n";
    // Rules and boxes first, as an SVG drawn in twips.
    out << "<svg width=\"" << pt(pg.size.width()) << "\" height=\"" << pt(pg.size.height()) << "\" viewBox=\"0 0 "
        << num(pg.size.width()) << ' ' << num(pg.size.height()) << "\">\n";
    for (const PageItem& it : pg.items) {
      const QString stroke = it.penStyle == LineStyle::Transparent
                                 ? QStringLiteral("none")
                                 : colour(it.color);
      QString clip;
      if (!it.clip.isNull() && it.kind != PageItem::Text && it.kind != PageItem::Image) {
        ++clips;
        out << "<clipPath id=\"c" << clips << "\"><rect x=\"" << num(it.clip.x()) << "\" y=\"" << num(it.clip.y())
            << "\" width=\"" << num(it.clip.width()) << "\" height=\"" << num(it.clip.height()) << "\"/></clipPath>\n";
        clip = QStringLiteral(" clip-path=\"url(#c%1)\"").arg(clips);
      }
      switch (it.kind) {
        case PageItem::Line:
          out << "<line x1=\"" << num(it.p1.x()) << "\" y1=\"" << num(it.p1.y()) << "\" x2=\"" << num(it.p2.x())
              << "\" y2=\"" << num(it.p2.y()) << "\" stroke=\"" << stroke << "\" stroke-width=\"" << num(it.penWidth)
              << '"' << dash(it.penStyle) << clip << "/>\n";
          break;
        case PageItem::Rect:
        case PageItem::RoundRect:
          out << "<rect x=\"" << num(it.rect.x()) << "\" y=\"" << num(it.rect.y()) << "\" width=\""
              << num(it.rect.width()) << "\" height=\"" << num(it.rect.height()) << '"';
          if (it.kind == PageItem::RoundRect)
            out << " rx=\"" << num(std::min(it.rect.width(), it.rect.height()) * 0.1) << '"';
          out << " fill=\"" << (it.fill.isValid() ? colour(it.fill) : QStringLiteral("none")) << "\" stroke=\""
              << stroke << "\" stroke-width=\"" << num(it.penWidth) << '"' << dash(it.penStyle) << clip << "/>\n";
          break;
        case PageItem::Ellipse:
          out << "<ellipse cx=\"" << num(it.rect.center().x()) << "\" cy=\"" << num(it.rect.center().y())
              << "\" rx=\"" << num(it.rect.width() / 2) << "\" ry=\"" << num(it.rect.height() / 2) << "\" fill=\""
              << (it.fill.isValid() ? colour(it.fill) : QStringLiteral("none")) << "\" stroke=\"" << stroke
              << "\" stroke-width=\"" << num(it.penWidth) << '"' << clip << "/>\n";
          break;
        default:
          break;
      }
    }
    out << "</svg>\n";
    for (const PageItem& it : pg.items) {
      if (it.kind == PageItem::Image && it.image >= 0 && it.image < images.size()) {
        out << "<img alt=\"\" style=\"left:" << pt(it.rect.left()) << ";top:" << pt(it.rect.top())
            << ";width:" << pt(it.rect.width()) << ";height:" << pt(it.rect.height()) << clipCss(it) << "\" src=\""
            << images[it.image] << "\">\n";
      } else if (it.kind == PageItem::Text && it.font >= 0 && it.font < fontCss_.size()) {
        const char* align = it.align == Align::Right ? "right" : it.align == Align::Center ? "center" : "left";
        out << "<div class=\"t\" style=\"left:" << pt(it.rect.left()) << ";top:" << pt(it.rect.top())
            << ";width:" << pt(it.rect.width()) << ";height:" << pt(it.rect.height()) << ';' << fontCss_[it.font]
            << ";color:" << colour(it.color) << ";text-align:" << align << clipCss(it) << "\">"
            << it.text.toHtmlEscaped() << "</div>\n";
      }
    }
    out << "</div>\n";
    avancaPaginas(i + 1, doc.pageCount());
  }
  out << "</body>\n</html>\n";
  out.flush();
  if (out.status() != QTextStream::Ok || !file.flush())
    throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

}  // namespace report
