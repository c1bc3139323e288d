#include "platform/report/Document.h"

#include "platform/report/Text_p.h"
#include "platform/vb/Error.h"

#include <zstd.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

namespace report {

namespace {

constexpr char kMagic[8] = {'V', 'E', 'S', 'K', 'R', 'P', 'T', '1'};
constexpr quint32 kVersion = 1;

Qt::PenStyle qtPen(LineStyle s) {
  switch (s) {
    case LineStyle::Solid: return Qt::SolidLine;
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::Transparent: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

// The glyphs of consecutive texts in one font and colour, drawn as one run: the PDF then
// holds one text object for them where each text would make its own.
class Tira {
 public:
  bool vazia() const { return glifos_.isEmpty(); }
  void add(QPainter& p, const QPointF& base, const QGlyphRun& run) {
    if (!vazia() && run.rawFont() != fonte_) flush(p);
    if (vazia()) fonte_ = run.rawFont();
    glifos_ += run.glyphIndexes();
    for (const QPointF& q : run.positions()) lugares_.append(base + q);
  }
  void flush(QPainter& p) {
    if (vazia()) return;
    QGlyphRun run;
    run.setRawFont(fonte_);
    run.setGlyphIndexes(glifos_);
    run.setPositions(lugares_);
    p.drawGlyphRun(QPointF(0, 0), run);
    glifos_.clear();
    lugares_.clear();
  }

 private:
  QRawFont fonte_;
  QList<quint32> glifos_;
  QList<QPointF> lugares_;
};

[[noreturn]] void badFile(const QString& path) {
  throw vb::Error(321, QStringLiteral("Formato de arquivo inválido: %1").arg(path));
}

}  // namespace

// ---------------------------------------------------------------- a page's items

static_assert(sizeof(PageItems::Slot) <= 48, "a packed text stays small");

namespace {

// Equal to the bit: a packed text gives back exactly the numbers it was given.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool zeroBits(double v) { return sameBits(v, 0.0); }

// How far back a new text looks for a box it can share: the texts of one row come from a few
// controls, so a page of many distinct boxes only adds boxes, never a long search.
constexpr int kStyleSearch = 64;

}  // namespace

PageItems::PageItems(std::initializer_list<PageItem> items) {
  slots_.reserve(qsizetype(items.size()));
  for (const PageItem& it : items) append(it);
}

// A text with nothing a packed slot cannot give back member for member; anything else is
// kept whole. An extended-range colour is kept whole too, as its == is not exact.
bool PageItems::pack(const PageItem& it, Slot& slot) {
  if (it.kind != PageItem::Text || it.image != -1 || it.penStyle != LineStyle::Solid) return false;
  if (!zeroBits(it.p1.x()) || !zeroBits(it.p1.y()) || !zeroBits(it.p2.x()) || !zeroBits(it.p2.y())) return false;
  if (!zeroBits(it.clip.x()) || !zeroBits(it.clip.y()) || !zeroBits(it.clip.width()) || !zeroBits(it.clip.height()))
    return false;
  if (!zeroBits(it.penWidth) || !(it.fill == QColor()) || it.color.spec() == QColor::ExtendedRgb) return false;
  const auto same = [&](const Style& st) {
    return sameBits(st.left, it.rect.x()) && sameBits(st.width, it.rect.width()) && sameBits(st.height, it.rect.height()) &&
           st.font == it.font && st.align == it.align && st.color.spec() == it.color.spec() && st.color == it.color;
  };
  qsizetype found = -1;
  for (qsizetype k = styles_.size() - 1, stop = std::max<qsizetype>(0, styles_.size() - kStyleSearch); k >= stop; --k)
    if (same(styles_[k])) {
      found = k;
      break;
    }
  if (found < 0) {
    if (styles_.size() >= qsizetype(kWhole)) return false;
    styles_.append(Style{it.rect.x(), it.rect.width(), it.rect.height(), it.color, it.font, it.align});
    found = styles_.size() - 1;
  }
  slot.top = it.rect.y();
  slot.textWidth = it.textWidth;
  slot.text = it.text;
  slot.style = quint32(found);
  slot.whole = 0;
  return true;
}

void PageItems::put(Slot& slot, const PageItem& item) {
  const bool wasWhole = slot.style == kWhole;
  const quint32 wholeAt = slot.whole;
  if (pack(item, slot)) return;
  slot = Slot{};
  slot.style = kWhole;
  if (wasWhole) {
    slot.whole = wholeAt;
    whole_[wholeAt] = item;
  } else {
    slot.whole = quint32(whole_.size());
    whole_.append(item);
  }
}

namespace {

// The sealed pages last read by this thread, opened: a page is read item by item, so each read
// finds its page here and only a page not read lately is opened again.
struct Aberta {
  quint64 id = 0;
  QVector<PageItems::Slot> lidos;
};
constexpr int kAbertas = 4;
thread_local Aberta g_abertas[kAbertas];
thread_local int g_proxima = 0;
std::atomic<quint64> g_selos{0};

// The compression's contexts, one each per thread and kept: making one clears tables larger
// than most pages' texts.
ZSTD_CCtx* compressor() {
  thread_local const std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> c(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!c) throw std::bad_alloc();
  return c.get();
}
ZSTD_DCtx* descompressor() {
  thread_local const std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> d(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!d) throw std::bad_alloc();
  return d.get();
}

template <class T>
char* poe(char* p, const T& v) {
  std::memcpy(p, &v, sizeof v);
  return p + sizeof v;
}
template <class T>
T tira(const char*& p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  p += sizeof v;
  return v;
}

}  // namespace

// A slot sealed: its top, width and style, the index of its whole item when it is one, then
// its text: a word of its length and form (none, ASCII a byte a character, UTF-16), and the
// characters. The block is compressed with zstd's fastest level: a year's report seals every
// page as it is laid out, and zlib took a tenth of the whole run doing it.
enum Forma : quint32 { SemTexto = 0, Ascii = 1, Utf16 = 2 };

void PageItems::seal() {
  if (isSealed() || slots_.isEmpty()) return;
  qsizetype most = 0;  // every text in UTF-16
  for (const Slot& s : std::as_const(slots_)) most += qsizetype(2 * sizeof(double) + 3 * sizeof(quint32)) + 2 * s.text.size();
  QByteArray raw(most, Qt::Uninitialized);
  char* p = raw.data();
  for (const Slot& s : std::as_const(slots_)) {
    p = poe(p, s.top);
    p = poe(p, s.textWidth);
    p = poe(p, s.style);
    if (s.style == kWhole) p = poe(p, s.whole);
    const QString& t = s.text;
    const QChar* u = t.constData();  // utf16() would make a null text empty
    const qsizetype n = t.size();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = u[i].unicode() < 0x80;
    const Forma forma = t.isNull() ? SemTexto : ascii ? Ascii : Utf16;
    p = poe(p, quint32(n) << 2 | forma);
    if (forma == Ascii) {
      for (qsizetype i = 0; i < n; ++i) *p++ = char(u[i].unicode());
    } else if (forma == Utf16) {
      std::memcpy(p, u, size_t(n) * 2);
      p += n * 2;
    }
  }
  const size_t used = size_t(p - raw.constData());
  QByteArray packed(qsizetype(ZSTD_compressBound(used)), Qt::Uninitialized);
  const size_t size = ZSTD_compressCCtx(compressor(), packed.data(), size_t(packed.size()), raw.constData(), used, 1);
  if (ZSTD_isError(size)) throw std::bad_alloc();
  packed.resize(qsizetype(size));
  packed.squeeze();  // the buffer was as large as the texts it was given
  sealed_ = std::move(packed);
  sealedCount_ = slots_.size();
  sealId_ = ++g_selos;
  slots_ = QVector<Slot>();
  patches_.clear();
}

const QVector<PageItems::Slot>& PageItems::opened() const {
  for (Aberta& a : g_abertas)
    if (a.id == sealId_) return a.lidos;
  Aberta& a = g_abertas[g_proxima];
  g_proxima = (g_proxima + 1) % kAbertas;
  a.id = 0;
  a.lidos.clear();
  const unsigned long long size = ZSTD_getFrameContentSize(sealed_.constData(), size_t(sealed_.size()));
  if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN) throw std::bad_alloc();
  QByteArray raw(qsizetype(size), Qt::Uninitialized);
  if (ZSTD_isError(ZSTD_decompressDCtx(descompressor(), raw.data(), size_t(raw.size()), sealed_.constData(),
                                       size_t(sealed_.size()))))
    throw std::bad_alloc();
  a.lidos.reserve(sealedCount_);
  const char* p = raw.constData();
  for (qsizetype i = 0; i < sealedCount_; ++i) {
    Slot s;
    s.top = tira<double>(p);
    s.textWidth = tira<double>(p);
    s.style = tira<quint32>(p);
    if (s.style == kWhole) s.whole = tira<quint32>(p);
    const quint32 h = tira<quint32>(p);
    const qsizetype n = qsizetype(h >> 2);
    switch (Forma(h & 3)) {
      case Ascii:
        s.text = QString::fromLatin1(p, n);  // empty, not null, at 0
        p += n;
        break;
      case Utf16:
        s.text = QString(reinterpret_cast<const QChar*>(p), n);
        p += n * 2;
        break;
      default: break;
    }
    a.lidos.append(std::move(s));
  }
  a.id = sealId_;
  return a.lidos;
}

void PageItems::unseal() {
  if (!isSealed()) return;
  QVector<Slot> lidos = opened();
  for (const auto& [i, slot] : std::as_const(patches_)) lidos[i] = slot;
  slots_ = std::move(lidos);
  sealed_ = QByteArray();
  sealedCount_ = 0;
  sealId_ = 0;
  patches_.clear();
}

PageItem PageItems::at(qsizetype i) const {
  if (!isSealed()) return made(slots_[i]);
  for (const auto& [k, slot] : patches_)
    if (k == i) return made(slot);
  return made(opened()[i]);
}

PageItem PageItems::made(const Slot& s) const {
  if (s.style == kWhole) return whole_[s.whole];
  const Style& st = styles_[s.style];
  PageItem it;
  it.kind = PageItem::Text;
  it.rect = QRectF(st.left, s.top, st.width, st.height);
  it.text = s.text;
  it.textWidth = s.textWidth;
  it.color = st.color;
  it.font = st.font;
  it.align = st.align;
  return it;
}

void PageItems::append(const PageItem& item) {
  unseal();
  Slot slot;
  put(slot, item);
  slots_.append(std::move(slot));
}

void PageItems::replace(qsizetype i, const PageItem& item) {
  if (!isSealed()) {
    put(slots_[i], item);
    return;
  }
  for (auto& [k, slot] : patches_)
    if (k == i) {
      put(slot, item);
      return;
    }
  Slot slot;  // a whole item the slot had stays unread in whole_
  put(slot, item);
  patches_.append({i, std::move(slot)});
}

void PageItems::reserve(qsizetype n) {
  unseal();
  slots_.reserve(n);
}

void PageItems::squeeze() {
  slots_.squeeze();
  styles_.squeeze();
  whole_.squeeze();
}

void PageItems::clear() {
  sealed_ = QByteArray();
  sealedCount_ = 0;
  sealId_ = 0;
  patches_.clear();
  slots_.clear();
  styles_.clear();
  whole_.clear();
}

QString Document::pageText(int index) const {
  if (index < 0 || index >= pages.size()) return {};
  QVector<PageItem> kept;
  for (const PageItem& it : pages[index].items)
    if (it.kind == PageItem::Text && !it.text.isEmpty()) kept.append(it);
  QVector<const PageItem*> texts;
  texts.reserve(kept.size());
  for (const PageItem& it : kept) texts.append(&it);
  std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
    return a->rect.top() < b->rect.top();
  });
  QStringList lines;
  for (qsizetype i = 0; i < texts.size();) {
    const double rowTop = texts[i]->rect.top();
    qsizetype j = i;
    while (j < texts.size() && texts[j]->rect.top() < rowTop + texts[i]->rect.height() / 2) ++j;
    QVector<const PageItem*> row(texts.begin() + i, texts.begin() + j);
    std::stable_sort(row.begin(), row.end(), [](const PageItem* a, const PageItem* b) {
      return a->rect.left() < b->rect.left();
    });
    QStringList parts;
    for (const PageItem* it : row) parts << it->text;
    lines << parts.join(u' ');
    i = j;
  }
  return lines.join(u'\n');
}

void paintPage(QPainter& p, const Document& doc, int index) {
  if (index < 0 || index >= doc.pages.size()) return;
  const Page& page = doc.pages[index];
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  QVector<const detail::FontEntry*> fonts(doc.fonts.size(), nullptr);
  // The font and the text colour the painter holds: a run of texts in one font and colour
  // sets them once.
  int fonte = -1;
  QColor cor;
  bool canetaDeTexto = false;
  // Devices that write glyphs and their places get each text's glyphs shaped once; the
  // screen's raster draws the texts themselves.
  const bool glifos = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
  Tira tira;
  for (const PageItem& it : page.items) {
    const bool clipped = !it.clip.isNull();
    if (!tira.vazia() && (it.kind != PageItem::Text || clipped || it.font != fonte || it.color != cor)) tira.flush(p);
    if (clipped) {
      p.save();
      p.setClipRect(it.clip, Qt::IntersectClip);
    }
    if (it.kind != PageItem::Text) canetaDeTexto = false;
    switch (it.kind) {
      case PageItem::Text: {
        if (it.font < 0 || it.font >= fonts.size()) break;
        if (!fonts[it.font]) fonts[it.font] = &detail::fontCache().get(doc.fonts[it.font]);
        const detail::FontEntry& fe = *fonts[it.font];
        double x = it.rect.left();
        if (it.align == Align::Right) x = it.rect.right() - it.textWidth;
        if (it.align == Align::Center) x = it.rect.left() + (it.rect.width() - it.textWidth) / 2;
        if (it.font != fonte) {
          p.setFont(fe.font);
          fonte = it.font;
        }
        if (!canetaDeTexto || it.color != cor) {
          p.setPen(it.color);
          cor = it.color;
          canetaDeTexto = true;
        }
        const QPointF base(x, it.rect.top() + fe.ascent);
        const QList<QGlyphRun>* runs = glifos ? fe.glyphs(it.text) : nullptr;
        if (runs && !clipped) {
          for (const QGlyphRun& run : *runs) tira.add(p, base, run);
        } else if (runs) {
          for (const QGlyphRun& run : *runs) p.drawGlyphRun(base, run);
        } else {
          tira.flush(p);
          p.drawText(base, it.text);
        }
        break;
      }
      case PageItem::Line: {
        QPen pen(it.color, it.penWidth, qtPen(it.penStyle), Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(it.p1, it.p2);
        break;
      }
      case PageItem::Rect:
      case PageItem::RoundRect:
      case PageItem::Ellipse: {
        if (it.penStyle == LineStyle::Transparent)
          p.setPen(Qt::NoPen);
        else
          p.setPen(QPen(it.color, it.penWidth, qtPen(it.penStyle)));
        p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
        if (it.kind == PageItem::Rect) p.drawRect(it.rect);
        if (it.kind == PageItem::RoundRect) p.drawRoundedRect(it.rect, 10, 10, Qt::RelativeSize);
        if (it.kind == PageItem::Ellipse) p.drawEllipse(it.rect);
        p.setBrush(Qt::NoBrush);
        break;
      }
      case PageItem::Image:
        if (it.image >= 0 && it.image < doc.images.size()) p.drawImage(it.rect, doc.images[it.image]);
        break;
    }
    if (clipped) {
      p.restore();  // the font and pen of before the item
      fonte = -1;
      canetaDeTexto = false;
    }
  }
  tira.flush(p);
  p.restore();
}

void paintPage(QPainter& p, const Document& doc, int index, const QRectF& target) {
  if (index < 0 || index >= doc.pages.size()) return;
  const QSizeF size = doc.pages[index].size;
  p.save();
  p.translate(target.topLeft());
  p.scale(target.width() / size.width(), target.height() / size.height());
  p.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
  paintPage(p, doc, index);
  p.restore();
}

// ---------------------------------------------------------------- saved-report format

namespace {

void writeItem(QDataStream& s, const PageItem& it) {
  s << quint8(it.kind) << it.rect << it.clip << it.color;
  switch (it.kind) {
    case PageItem::Text:
      s << it.text << it.textWidth << qint32(it.font) << quint8(it.align);
      break;
    case PageItem::Line:
      s << it.p1 << it.p2 << it.penWidth << quint8(it.penStyle);
      break;
    case PageItem::Rect:
    case PageItem::RoundRect:
    case PageItem::Ellipse:
      s << it.fill << it.penWidth << quint8(it.penStyle);
      break;
    case PageItem::Image:
      s << qint32(it.image);
      break;
  }
}

bool readItem(QDataStream& s, PageItem& it) {
  quint8 kind = 0, b = 0;
  qint32 i = 0;
  s >> kind >> it.rect >> it.clip >> it.color;
  if (kind > PageItem::Image) return false;
  it.kind = PageItem::Kind(kind);
  switch (it.kind) {
    case PageItem::Text:
      s >> it.text >> it.textWidth >> i >> b;
      it.font = i;
      it.align = Align(std::min<quint8>(b, 3));
      break;
    case PageItem::Line:
      s >> it.p1 >> it.p2 >> it.penWidth >> b;
      it.penStyle = LineStyle(std::min<quint8>(b, 4));
      break;
    case PageItem::Rect:
    case PageItem::RoundRect:
    case PageItem::Ellipse:
      s >> it.fill >> it.penWidth >> b;
      it.penStyle = LineStyle(std::min<quint8>(b, 4));
      break;
    case PageItem::Image:
      s >> i;
      it.image = i;
      break;
  }
  return s.status() == QDataStream::Ok;
}

}  // namespace

void saveDocument(const Document& doc, const QString& path) {
  QByteArray payload;
  {
    QDataStream s(&payload, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << doc.caption << doc.documentName;
    s << quint32(doc.fonts.size());
    for (const FontSpec& f : doc.fonts)
      s << f.family << f.size << f.bold << f.italic << f.underline << f.strikeout;
    s << quint32(doc.images.size());
    for (const QImage& img : doc.images) {
      QByteArray png;
      QBuffer buf(&png);
      buf.open(QIODevice::WriteOnly);
      img.save(&buf, "PNG");
      s << png;
    }
    s << quint32(doc.pages.size());
    for (const Page& pg : doc.pages) {
      s << pg.size << quint32(pg.items.size());
      for (const PageItem& it : pg.items) writeItem(s, it);
    }
    s << quint32(doc.toc.size());
    for (const TocEntry& t : doc.toc) s << t.text << qint32(t.page) << t.y;
  }
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString()));
  QDataStream out(&f);
  out.writeRawData(kMagic, sizeof kMagic);
  out << kVersion << qCompress(payload);
  if (out.status() != QDataStream::Ok || !f.flush())
    throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString()));
}

Document loadDocument(const QString& path) {
  QFile f(path);
  if (!f.exists()) throw vb::Error(vb::ErrFileNotFound, QStringLiteral("Arquivo não encontrado: %1").arg(path));
  if (!f.open(QIODevice::ReadOnly))
    throw vb::Error(75, QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString()));
  QDataStream in(&f);
  char magic[sizeof kMagic] = {};
  if (in.readRawData(magic, sizeof magic) != int(sizeof magic) || !std::equal(magic, magic + sizeof magic, kMagic))
    badFile(path);
  quint32 version = 0;
  QByteArray packed;
  in >> version >> packed;
  if (in.status() != QDataStream::Ok || version != kVersion) badFile(path);
  const QByteArray payload = qUncompress(packed);
  if (payload.isEmpty()) badFile(path);

  Document doc;
  QDataStream s(payload);
  s.setVersion(QDataStream::Qt_6_4);
  quint32 n = 0;
  s >> doc.caption >> doc.documentName >> n;
  if (s.status() != QDataStream::Ok || n > 100000) badFile(path);
  for (quint32 i = 0; i < n; ++i) {
    FontSpec fs;
    s >> fs.family >> fs.size >> fs.bold >> fs.italic >> fs.underline >> fs.strikeout;
    doc.fonts.append(fs);
  }
  s >> n;
  if (s.status() != QDataStream::Ok || n > 100000) badFile(path);
  for (quint32 i = 0; i < n; ++i) {
    QByteArray png;
    s >> png;
    doc.images.append(QImage::fromData(png, "PNG"));
  }
  s >> n;
  if (s.status() != QDataStream::Ok || n > 10000000) badFile(path);
  for (quint32 i = 0; i < n; ++i) {
    Page pg;
    quint32 items = 0;
    s >> pg.size >> items;
    if (s.status() != QDataStream::Ok || items > 100000000) badFile(path);
    pg.items.reserve(std::min<quint32>(items, 100000));
    for (quint32 k = 0; k < items; ++k) {
      PageItem it;
      if (!readItem(s, it)) badFile(path);
      pg.items.append(std::move(it));
    }
    doc.pages.append(std::move(pg));
  }
  s >> n;
  if (s.status() != QDataStream::Ok || n > 100000000) badFile(path);
  for (quint32 i = 0; i < n; ++i) {
    TocEntry t;
    qint32 page = 0;
    s >> t.text >> page >> t.y;
    t.page = page;
    doc.toc.append(t);
  }
  if (s.status() != QDataStream::Ok) badFile(path);
  for (const Page& pg : doc.pages)
    for (const PageItem& it : pg.items)
      if ((it.kind == PageItem::Text && (it.font < 0 || it.font >= doc.fonts.size())) ||
          (it.kind == PageItem::Image && (it.image < 0 || it.image >= doc.images.size())))
        badFile(path);
  return doc;
}

}  // namespace report
