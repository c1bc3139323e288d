#include "platform/report/Export.h"

#include "platform/report/Avanco.h"

#include "platform/vb/Error.h"

#include <QBuffer>
#include <QFile>
#include <QHash>

namespace report {

namespace {

QByteArray escape(const QString& s) {
  QByteArray out;
  out.reserve(s.size() + 8);
  for (QChar ch : s) {
    const ushort u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u >= 0x20 && u < 0x80) {
      out += char(u);
    } else if (u >= 0x80) {
      out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
  }
  return out;
}

QByteArray n(double v) { return QByteArray::number(qRound(v)); }

class Colours {
 public:
  int index(const QColor& c) {
    const QRgb key = (c.isValid() ? c : QColor(Qt::black)).rgb();
    auto it = map_.find(key);
    if (it != map_.end()) return *it;
    list_.append(key);
    const int i = int(list_.size());  // entry 0 is the automatic colour
    map_.insert(key, i);
    return i;
  }
  QByteArray table() const {
    QByteArray t = "{\\colortbl;";
    for (QRgb c : list_)
      t += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
           QByteArray::number(qBlue(c)) + ';';
    return t + "}\n";
  }

 private:
  QHash<QRgb, int> map_;
  QVector<QRgb> list_;
};

QByteArray rgbWords(const char* prefix, const QColor& c) {
  const QColor k = c.isValid() ? c : QColor(Qt::black);
  return QByteArray("\\") + prefix + "r" + QByteArray::number(k.red()) + "\\" + prefix + "g" +
         QByteArray::number(k.green()) + "\\" + prefix + "b" + QByteArray::number(k.blue());
}

}  // namespace

void exportRtf(const Document& doc, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));

  QStringList families;
  QVector<int> fontOf(doc.fonts.size());
  for (int i = 0; i < doc.fonts.size(); ++i) {
    qsizetype k = families.indexOf(doc.fonts[i].family);
    if (k < 0) {
      families << doc.fonts[i].family;
      k = families.size() - 1;
    }
    fontOf[i] = int(k);
  }
  if (families.isEmpty()) families << QStringLiteral("Arial");

  Colours colours;
  QByteArray body;
  for (int p = 0; p < doc.pageCount(); ++p) {
    if (p > 0) avancaPaginas(p, doc.pageCount());
    const Page& pg = doc.pages[p];
    if (p == 0) {
      body += "\\paperw" + n(pg.size.width()) + "\\paperh" + n(pg.size.height()) +
              "\\margl0\\margr0\\margt0\\margb0" + (pg.size.width() > pg.size.height() ? "\\landscape" : "") + '\n';
    } else {
      body += "\\pard\\plain\\page\n";
    }
    // Rules and boxes of the page, all anchored in one tiny paragraph.
    QByteArray shapes;
    for (const PageItem& it : pg.items) {
      if (it.kind == PageItem::Line) {
        const double x = std::min(it.p1.x(), it.p2.x()), y = std::min(it.p1.y(), it.p2.y());
        shapes += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\dpline\\dpptx" + n(it.p1.x() - x) + "\\dppty" +
                  n(it.p1.y() - y) + "\\dpptx" + n(it.p2.x() - x) + "\\dppty" + n(it.p2.y() - y) + "\\dpx" + n(x) +
                  "\\dpy" + n(y) + "\\dpxsize" + n(std::abs(it.p2.x() - it.p1.x())) + "\\dpysize" +
                  n(std::abs(it.p2.y() - it.p1.y())) + "\\dplinew" + n(it.penWidth) + rgbWords("dplineco", it.color) +
                  (it.penStyle == LineStyle::Transparent ? "\\dplinehollow" : "") + "}\n";
      } else if (it.kind == PageItem::Rect || it.kind == PageItem::RoundRect || it.kind == PageItem::Ellipse) {
        shapes += QByteArray("{\\*\\do\\dobxpage\\dobypage\\dodhgt0") +
                  (it.kind == PageItem::Ellipse ? "\\dpellipse" : it.kind == PageItem::RoundRect ? "\\dprect\\dproundr"
                                                                                                   : "\\dprect") +
                  "\\dpx" + n(it.rect.x()) + "\\dpy" + n(it.rect.y()) + "\\dpxsize" + n(it.rect.width()) + "\\dpysize" +
                  n(it.rect.height()) + "\\dplinew" + n(it.penWidth) + rgbWords("dplineco", it.color) +
                  (it.penStyle == LineStyle::Transparent ? "\\dplinehollow" : "") +
                  (it.fill.isValid() ? rgbWords("dpfillfgc", it.fill) + rgbWords("dpfillbgc", it.fill) + "\\dpfillpat1"
                                     : QByteArray("\\dpfillpat0")) +
                  "}\n";
      }
    }
    if (!shapes.isEmpty()) body += "{\\pard\\plain\\fs2 " + shapes + "\\par}\n";
    for (const PageItem& it : pg.items) {
      // Word lays a line out a little taller than the font's height: the frame leaves room.
      const double h = it.kind == PageItem::Text ? it.rect.height() * 1.2 : it.rect.height();
      const QByteArray frame = "\\pvpg\\phpg\\posx" + n(it.rect.x()) + "\\posy" + n(it.rect.y()) + "\\absw" +
                               n(std::max(1.0, it.rect.width())) + "\\absh-" + n(std::max(1.0, h));
      if (it.kind == PageItem::Text && it.font >= 0 && it.font < doc.fonts.size()) {
        const FontSpec& f = doc.fonts[it.font];
        const char* q = it.align == Align::Right ? "\\qr" : it.align == Align::Center ? "\\qc" : "\\ql";
        body += "{\\pard\\plain" + frame + q + "\\f" + QByteArray::number(fontOf[it.font]) + "\\fs" +
                QByteArray::number(qRound(f.size * 2)) + (f.bold ? "\\b" : "") + (f.italic ? "\\i" : "") +
                (f.underline ? "\\ul" : "") + (f.strikeout ? "\\strike" : "") + "\\cf" +
                QByteArray::number(colours.index(it.color)) + ' ' + escape(it.text) + "\\par}\n";
      } else if (it.kind == PageItem::Image && it.image >= 0 && it.image < doc.images.size()) {
        const QImage& img = doc.images[it.image];
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        body += "{\\pard\\plain" + frame + " {\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                QByteArray::number(img.height()) + "\\picwgoal" + n(it.rect.width()) + "\\pichgoal" +
                n(it.rect.height()) + '\n' + png.toHex() + "}\\par}\n";
      }
    }
  }

  QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  for (int i = 0; i < families.size(); ++i) head += "{\\f" + QByteArray::number(i) + "\\fnil " + escape(families[i]) + ";}";
  head += "}\n" + colours.table();
  head += "{\\info{\\title " + escape(doc.caption) + "}}\n";
  if (file.write(head) < 0 || file.write(body) < 0 || file.write("}\n") < 0 || !file.flush())
    throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

}  // namespace report
