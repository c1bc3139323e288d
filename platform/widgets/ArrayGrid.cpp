#include "platform/widgets/ArrayGrid.h"

#include "platform/widgets/Estilo.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTextLayout>
#include <memory>
#include <utility>

namespace widgets {

namespace {
// Cells' texts as laid out for their boxes, in one font: a grid paints the same texts at every
// repaint (the rows above the one that changed, the values that repeat).
struct TextosCelulas {
  QFont fonte;
  // A text that fits its box on one line: its glyphs placed as the layout places them, and the
  // layout's size; none for one the style draws itself. By box width, options and text.
  struct Texto {
    QStaticText glifos;
    QSize tamanho;
  };
  QHash<QString, std::optional<Texto>> textos;
};

// A plain text cell (no check box, no icon, not being edited) drawn as the style draws it with its
// text laid out once; false, drawing nothing, for any other cell.
bool PintaCelulaTexto(QPainter* p, const QStyleOptionViewItem& opt, TextosCelulas& textos);

// Every cell is edited as text, as it is shown; the hook and the array get the typed text.
class EditorTexto : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const auto* m = qobject_cast<const ModeloArray*>(index.model());
    if (m && index.column() < m->colunas().size() && !m->colunas()[index.column()].valores.isEmpty()) {
      auto* c = new QComboBox(parent);
      for (const auto& [valor, texto] : m->colunas()[index.column()].valores) c->addItem(texto, valor);
      return c;
    }
    return new QLineEdit(parent);
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* c = qobject_cast<QComboBox*>(editor)) c->setCurrentIndex(c->findText(index.data(Qt::DisplayRole).toString()));
    else static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* c = qobject_cast<QComboBox*>(editor)) model->setData(index, c->currentText(), Qt::EditRole);
    else model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!PintaCelulaTexto(p, opt, textos_)) QStyledItemDelegate::paint(p, option, index);
  }

 private:
  mutable TextosCelulas textos_;
};

// The grid's headers, clickable and highlighting the current section as QTableView's own.
// QTableView asks for a header's size hint at every layout, and QHeaderView measures every
// title again whenever a cell, a section's size or the viewport changed: after each line typed.
// The titles come from headerData alone; the column titles' hint is measured again only when
// the titles (headerDataChanged, a reset), the sections shown, the font or the style change.
class CabecalhoArray : public QHeaderView {
 public:
  CabecalhoArray(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }
  void setModel(QAbstractItemModel* m) override {
    if (model()) disconnect(model(), nullptr, this, nullptr);
    QHeaderView::setModel(m);
    esquece();
    if (!m) return;
    connect(m, &QAbstractItemModel::headerDataChanged, this, [this] { esquece(); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { esquece(); });
    connect(m, &QAbstractItemModel::layoutChanged, this, [this] { esquece(); });
    connect(m, &QAbstractItemModel::columnsInserted, this, [this] { esquece(); });
    connect(m, &QAbstractItemModel::columnsRemoved, this, [this] { esquece(); });
    connect(m, &QAbstractItemModel::columnsMoved, this, [this] { esquece(); });
  }
  // A column's title as QHeaderView measures it for the column's width (laid out in bold): the
  // grid fits its columns to their titles at every read of its rows, an instalments grid read
  // again at each change of the sale's total. Kept, as the whole hint is, until the titles,
  // the columns, the font, the style, the sort indicator or the sections' limits change.
  int dicaSecao(int logico) const {
    if (orientation() != Qt::Horizontal || logico < 0 || logico >= count() || isSectionHidden(logico))
      return sectionSizeHint(logico);
    const Limites agora{isSortIndicatorShown(), sortIndicatorSection(), int(sortIndicatorOrder()), minimumSectionSize(),
                        maximumSectionSize(), count()};
    if (!(agora == limites_)) {
      dicas_ = QList<int>(count(), -1);
      limites_ = agora;
    }
    int& dica = dicas_[logico];
    if (dica < 0) dica = sectionSizeHint(logico);
    return dica;
  }
  QSize sizeHint() const override {
    if (orientation() == Qt::Vertical) return QHeaderView::sizeHint();
    const std::pair<int, int> secoes(count(), hiddenSectionCount());
    if (!medida_.isValid() || secoes != secoes_) {
      medida_ = QHeaderView::sizeHint();
      secoes_ = secoes;
    }
    return medida_;
  }

 protected:
  void esquece() {
    medida_ = QSize();
    dicas_.clear();
    limites_ = {};
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) esquece();
    QHeaderView::changeEvent(e);
  }

 private:
  mutable QSize medida_;
  mutable std::pair<int, int> secoes_;
  // What the titles' widths were measured under, and the widths (-1: not measured).
  struct Limites {
    bool indicador = false;
    int secaoIndicador = -1, ordem = 0, minimo = -1, maximo = -1, secoes = -1;
    bool operator==(const Limites&) const = default;
  };
  mutable Limites limites_;
  mutable QList<int> dicas_;
};

// The row numbers: every section shows a number in the same font, so the widest is the first
// or the last; the width comes from those two instead of from every row (QHeaderView's own
// hint lays out up to 200 labels each time a row comes or goes). The table asks for it at
// every layout: each label is measured once until the font or the style changes.
class CabecalhoLinhasArray : public CabecalhoArray {
 public:
  explicit CabecalhoLinhasArray(QWidget* parent) : CabecalhoArray(Qt::Vertical, parent) {}
  QSize sizeHint() const override {
    const int n = count();
    if (n == 0) return QHeaderView::sizeHint();
    return medida(0).expandedTo(medida(n - 1));
  }

 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) medidas_.clear();
    CabecalhoArray::changeEvent(e);
  }

 private:
  // Each row number is measured once: a row added or taken at the end asks for the new
  // last number only, and a number seen before is not measured again.
  QSize medida(int secao) const {
    const QString rotulo = model() ? model()->headerData(logicalIndex(secao), orientation(), Qt::DisplayRole).toString() : QString();
    auto it = medidas_.constFind(rotulo);
    if (it != medidas_.constEnd()) return *it;
    if (medidas_.size() >= 4096) medidas_.clear();
    return *medidas_.insert(rotulo, sectionSizeFromContents(secao));
  }
  mutable QHash<QString, QSize> medidas_;
};
}  // namespace

void ModeloArray::setArray(xarray::XArray* array) {
  beginResetModel();
  array_ = array;
  lembraColunas();
  endResetModel();
}

void ModeloArray::lembraColunas() { primeiraColunaLida_ = array_ ? array_->LowerBound(2) : 0; }

bool ModeloArray::primeiraColunaComoLida() const { return array_ && array_->LowerBound(2) == primeiraColunaLida_; }

void ModeloArray::setColunas(const QList<ColunaArray>& colunas) {
  colunas_ = colunas;
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ModeloArray::recarrega() {
  beginResetModel();
  lembraColunas();
  endResetModel();
}

int ModeloArray::linhaArray(int linha) const { return (array_ ? array_->LowerBound(1) : 0) + linha; }
int ModeloArray::colunaArray(int coluna) const { return (array_ ? array_->LowerBound(2) : 0) + coluna; }

int ModeloArray::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !array_) return 0;
  return linhasAnunciadas_ ? *linhasAnunciadas_ : array_->Count(1);
}

int ModeloArray::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !array_ ? 0 : array_->Count(2);
}

bool ModeloArray::marca(int coluna) const { return coluna >= 0 && coluna < colunas_.size() && colunas_[coluna].marca; }

namespace {
bool arrayGridMarcada(const QVariant& v) {
  if (vb::IsEmpty(v) || vb::IsNull(v)) return false;
  try {
    return vb::CBool(v);
  } catch (...) {
    return false;
  }
}
}  // namespace

QVariant ModeloArray::data(const QModelIndex& index, int role) const {
  if (!array_ || !index.isValid() || index.row() >= array_->Count(1)) return {};  // a row being removed
  const QVariant& v = (*array_)(linhaArray(index.row()), colunaArray(index.column()));
  if (marca(index.column())) {
    if (role == Qt::CheckStateRole) return arrayGridMarcada(v) ? Qt::Checked : Qt::Unchecked;
    return role == Qt::EditRole ? v : QVariant();
  }
  if (role == Qt::EditRole) return v;
  if (role == Qt::ForegroundRole) {
    const QColor c = corLinha ? corLinha(linhaArray(index.row())) : QColor();
    return c.isValid() ? QVariant(c) : QVariant();
  }
  if (role == Qt::TextAlignmentRole && index.column() < colunas_.size() && !colunas_[index.column()].formato.isEmpty())
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  if (vb::IsEmpty(v) || vb::IsNull(v)) return QString();
  if (index.column() < colunas_.size())
    for (const auto& [valor, texto] : colunas_[index.column()].valores)
      if (v.toString() == valor) return texto;
  try {
    if (index.column() < colunas_.size() && !colunas_[index.column()].formato.isEmpty() && vb::IsNumeric(v))
      return vb::Format(v, colunas_[index.column()].formato);
    return vb::CStr(v);
  } catch (...) {
    return v.toString();
  }
}

bool ModeloArray::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!array_ || !index.isValid()) return false;
  const int l = linhaArray(index.row()), c = colunaArray(index.column());
  QVariant novo = value;
  if (marca(index.column())) {
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
    const bool sim = value.toInt() == Qt::Checked;
    const QVariant& antes = (*array_)(l, c);
    novo = antes.typeId() == QMetaType::QString ? QVariant(QString::fromLatin1(sim ? "-1" : "0")) : QVariant(sim ? -1 : 0);
  } else if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
    return false;
  } else if (index.column() < colunas_.size()) {
    for (const auto& [valor, texto] : colunas_[index.column()].valores)
      if (value.toString() == texto) novo = valor;
  }
  if (antesDeAtualizar && !antesDeAtualizar(l, c, novo)) return false;
  array_->setValue(l, c, novo);
  emit dataChanged(index, index);
  emit celulaAtualizada(l, c);
  return true;
}

QVariant ModeloArray::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return QString::number(linhaArray(section));
  if (section < colunas_.size() && !colunas_[section].titulo.isNull()) return colunas_[section].titulo;
  return QString::number(colunaArray(section));
}

Qt::ItemFlags ModeloArray::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const bool travada = index.column() < colunas_.size() && colunas_[index.column()].travada;
  if (marca(index.column())) return travada ? f : f | Qt::ItemIsUserCheckable;
  if (!travada) f |= Qt::ItemIsEditable;
  return f;
}

void ModeloArray::insereLinha(int linha) {
  beginInsertRows({}, linha, linha);
  array_->Insert(1, linhaArray(linha));
  endInsertRows();
}

void ModeloArray::excluiLinha(int linha) {
  beginRemoveRows({}, linha, linha);
  array_->Delete(1, linhaArray(linha));
  endRemoveRows();
}

bool ModeloArray::anunciaIncluidas(int primeira, int ultima) {
  const int n = ultima - primeira + 1;
  const int agora = array_ ? array_->Count(1) : 0;
  if (!array_ || n <= 0 || primeira < 0 || ultima >= agora) return false;
  linhasAnunciadas_ = agora - n;
  beginInsertRows({}, primeira, ultima);
  linhasAnunciadas_.reset();
  endInsertRows();
  return true;
}

bool ModeloArray::anunciaAlteradas(int primeira, int ultima) {
  if (!array_ || primeira < 0 || ultima < primeira || ultima >= array_->Count(1)) return false;
  if (columnCount() > 0) emit dataChanged(index(primeira, 0), index(ultima, columnCount() - 1));
  return true;
}

bool ModeloArray::anunciaExcluidas(int primeira, int ultima) {
  const int n = ultima - primeira + 1;
  const int agora = array_ ? array_->Count(1) : 0;
  if (!array_ || n <= 0 || primeira < 0 || primeira > agora) return false;
  linhasAnunciadas_ = agora + n;
  beginRemoveRows({}, primeira, ultima);
  linhasAnunciadas_.reset();
  endRemoveRows();
  return true;
}

namespace {
bool PintaCelulaTexto(QPainter* p, const QStyleOptionViewItem& opt, TextosCelulas& textos) {
  const QWidget* w = opt.widget;
  const QStyle* estilo = w ? w->style() : QApplication::style();
  // Fusion (alone or under the programs' own style, which leaves cells to it) draws the cell as
  // below; another style may draw it its own way.
  const auto* proxy = qobject_cast<const QProxyStyle*>(estilo);
  if (proxy && !qobject_cast<const EstiloJanelas*>(proxy)) return false;
  const QStyle* base = proxy ? proxy->baseStyle() : estilo;
  if (!base || base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return false;
  if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) return false;
  if (opt.state & QStyle::State_Editing) return false;

  // The text laid out once, in the box the style gives it (the cell less the focus frame's
  // margins), as the style lays it out; what takes more than one line or does not fit the
  // width (elided, wrapped) is left to the style.
  const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
  const QRect caixa = opt.rect.adjusted(margem, 0, -margem, 0);
  const TextosCelulas::Texto* texto = nullptr;
  if (!opt.text.isEmpty()) {
    const bool quebra = opt.features & QStyleOptionViewItem::WrapText;
    const Qt::Alignment alinha = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    if (!(opt.font == textos.fonte)) {
      textos.fonte = opt.font;
      textos.textos.clear();
    }
    QString chave;
    chave.reserve(opt.text.size() + 4);
    chave += QChar(ushort(caixa.width() & 0xffff));
    chave += QChar(ushort(quint32(caixa.width()) >> 16));
    chave += QChar(ushort((quebra ? 1 : 0) | (opt.direction == Qt::RightToLeft ? 2 : 0)));
    chave += QChar(ushort(alinha));
    chave += opt.text;
    auto it = textos.textos.constFind(chave);
    if (it == textos.textos.cend()) {
      QTextLayout medida(opt.text, opt.font);
      QTextOption o;
      o.setWrapMode(quebra ? QTextOption::WordWrap : QTextOption::ManualWrap);
      o.setTextDirection(opt.direction);
      o.setAlignment(alinha);
      medida.setTextOption(o);
      medida.beginLayout();
      QTextLine linha = medida.createLine();
      bool cabe = linha.isValid();
      if (cabe) {
        linha.setLineWidth(caixa.width());
        linha.setPosition(QPointF(0, 0));
        cabe = linha.textLength() == opt.text.size() && linha.naturalTextWidth() <= caixa.width();
      }
      medida.endLayout();
      std::optional<TextosCelulas::Texto> novo;
      if (cabe && medida.lineCount() == 1) {  // else kept as such: the style draws it
        novo.emplace(TextosCelulas::Texto{QStaticText(opt.text), medida.boundingRect().size().toSize()});
        novo->glifos.setTextFormat(Qt::PlainText);
        novo->glifos.setTextOption(o);
        novo->glifos.setTextWidth(caixa.width());
        novo->glifos.prepare(QTransform(), opt.font);
      }
      if (textos.textos.size() >= 4096) textos.textos.clear();
      it = textos.textos.insert(chave, novo);
    }
    if (!*it) return false;
    texto = &**it;
  }
  p->save();
  p->setClipRect(opt.rect, Qt::IntersectClip);
  estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
  if (texto) {
    QPalette::ColorGroup grupo = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (grupo == QPalette::Normal && !(opt.state & QStyle::State_Active)) grupo = QPalette::Inactive;
    p->setPen(opt.palette.color(grupo, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect area = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, texto->tamanho, caixa);
    p->setFont(opt.font);
    p->drawStaticText(QPointF(caixa.x(), area.top()), texto->glifos);
  }
  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect foco;
    foco.QStyleOption::operator=(opt);
    foco.rect = estilo->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, w);
    foco.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup grupo = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    foco.backgroundColor = opt.palette.color(grupo, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    estilo->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, p, w);
  }
  p->restore();
  return true;
}
}  // namespace

ArrayGrid::ArrayGrid(QWidget* parent)
    : QTableView(parent),
      larguras_(this,
                [this](int c) {
                  const auto& colunas = modelo_->colunas();
                  if (c >= colunas.size()) return ColunasAoConteudo::Coluna{};
                  return ColunasAoConteudo::Coluna{colunas[c].largura > 0, colunas[c].digitos, colunas[c].marca};
                },
                [this](int c) { return dicaTitulo(c); }),
      modelo_(new ModeloArray(this)) {
  setHorizontalHeader(new CabecalhoArray(Qt::Horizontal, this));
  // A column resized repaints the rows from it rightwards at once, as part of the paint that is
  // due, and lays out the bars and headers at the next turn of the loop: the table itself
  // repaints them at that turn, after the paint of the change that resized it (the first row,
  // widening the columns, painted the rows twice).
  disconnect(horizontalHeader(), SIGNAL(sectionResized(int,int,int)), this, SLOT(columnResized(int,int,int)));
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, &ArrayGrid::colunaRedimensionada);
  setVerticalHeader(new CabecalhoLinhasArray(this));
  setModel(modelo_);
  setItemDelegate(new EditorTexto(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  connect(modelo_, &ModeloArray::celulaAtualizada, this, &ArrayGrid::celulaAtualizada);
  // Any change but an added row lays the rows out as the table does.
  const auto esquece = [this] { incluidaDesde_.reset(); };
  connect(modelo_, &QAbstractItemModel::rowsRemoved, this, esquece);
  connect(modelo_, &QAbstractItemModel::rowsMoved, this, esquece);
  connect(modelo_, &QAbstractItemModel::columnsInserted, this, esquece);
  connect(modelo_, &QAbstractItemModel::columnsRemoved, this, esquece);
  connect(modelo_, &QAbstractItemModel::columnsMoved, this, esquece);
  connect(modelo_, &QAbstractItemModel::modelReset, this, esquece);
  connect(modelo_, &QAbstractItemModel::layoutChanged, this, esquece);
  connect(modelo_, &QAbstractItemModel::headerDataChanged, this, esquece);
}

void ArrayGrid::colunaRedimensionada(int coluna) {
  const int x = columnViewportPosition(coluna);
  const int w = viewport()->width(), h = viewport()->height();
  if (horizontalScrollBar()->value() == horizontalScrollBar()->maximum()) viewport()->update();
  else if (isRightToLeft()) viewport()->update(QRect(0, 0, x + columnWidth(coluna), h));
  else viewport()->update(QRect(x, 0, w - x, h));
  if (!geometriasPendentes_) {
    geometriasPendentes_ = true;
    QTimer::singleShot(0, this, [this] {
      geometriasPendentes_ = false;
      const int maximo = horizontalScrollBar()->maximum();
      updateGeometries();
      // The rows scrolled sideways as the bar's range changed: all of them.
      if (horizontalScrollBar()->maximum() != maximo) viewport()->update();
    });
  }
}

void ArrayGrid::anotaIncluida(int linha, bool noFim) {
  // A layout still pending from an earlier change of another kind runs first, as it was.
  if (!incluidaDesde_) executeDelayedItemsLayout();
  incluidasNoFim_ = (incluidaDesde_ ? incluidasNoFim_ : true) && noFim;
  incluidaDesde_ = incluidaDesde_ ? qMin(*incluidaDesde_, linha) : linha;
}

bool ArrayGrid::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationLayoutDirectionChange:
      incluidaDesde_.reset();
      break;
    default:
      break;
  }
  return QTableView::event(e);
}

void ArrayGrid::doItemsLayout() {
  QWidget* const numeros = verticalHeader()->viewport();
  const bool numerosEmFalta = std::exchange(numerosEmFalta_, false);
  if (!incluidaDesde_) {
    if (numerosEmFalta) numeros->update();
    return QTableView::doItemsLayout();
  }
  const int desde = *incluidaDesde_;
  incluidaDesde_.reset();
  const int dx = horizontalHeader()->offset(), dy = verticalHeader()->offset();
  const QRect antes = viewport()->geometry();
  updateGeometries();
  if (!verticalHeader()->updatesEnabled()) verticalHeader()->setUpdatesEnabled(true);
  const auto tudo = [&] {
    if (numerosEmFalta) numeros->update();
    viewport()->update();
  };
  // The viewport moved or the columns scrolled: all of it.
  if (horizontalHeader()->offset() != dx || viewport()->geometry() != antes) return tudo();
  // The current row is one of those appended (the row the window just took in): the view is about
  // to scroll to it. Scrolled to it here, with the viewport's copy held back, what is shown moves
  // once by the whole distance instead of twice (each a copy of the whole viewport).
  const QModelIndex atual = currentIndex();
  if (dy != verticalHeader()->offset() && incluidasNoFim_ && hasAutoScroll() && atual.isValid() &&
      atual.row() >= desde && viewport()->children().isEmpty() && viewport()->updatesEnabled()) {
    viewport()->setAttribute(Qt::WA_UpdatesDisabled);
    scrollTo(atual);
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (horizontalHeader()->offset() != dx) return tudo();  // it scrolled sideways too
  }
  // The rows scrolled (at the bottom, the last row was aligned with the viewport's foot; with a
  // row more it is not): what is shown moves with them, as a scroll of the table does.
  if (const int desloca = dy - verticalHeader()->offset()) {
    viewport()->scroll(0, desloca);
    if (showGrid() && desloca > 0 && horizontalHeader()->isHidden())
      viewport()->update(0, desloca, viewport()->width(), desloca);  // the grid line the header hid
  }
  // From the first row added to the last row: those that came or moved; below them the
  // viewport stays as blank as it was.
  const int y = rowViewportPosition(desde), ultima = model()->rowCount() - 1;
  if (y < 0) return tudo();  // added above the rows shown: they all moved
  const int fim = qMin(viewport()->height(), rowViewportPosition(ultima) + rowHeight(ultima));
  if (y >= fim) return;
  viewport()->update(QRect(0, y, viewport()->width(), fim - y));
  if (numerosEmFalta) numeros->update(QRect(0, y, numeros->width(), fim - y));
}

void ArrayGrid::Vincula(xarray::XArray* array, const QList<ColunaArray>& colunas) {
  modelo_->setArray(array);
  modelo_->setColunas(colunas);
  aplicaColunas();
}

void ArrayGrid::ReBind() {
  // An array without rows read again while the view shows none, over the columns it shows:
  // no cell to read, the headers as they stand (a reset would lay out and repaint them all).
  if (array() && array()->Count(1) == 0 && verticalHeader()->count() == 0 &&
      horizontalHeader()->count() == array()->Count(2) && modelo_->primeiraColunaComoLida() && state() == NoState)
    return aplicaColunas();
  const int linha = currentIndex().row(), coluna = currentIndex().column();
  modelo_->recarrega();
  aplicaColunas();
  if (linha >= 0 && linha < modelo_->rowCount()) setCurrentIndex(modelo_->index(linha, qMax(coluna, 0)));
}

void ArrayGrid::LinhasIncluidas(int primeira, int ultima) {
  const int de = primeira - modelo_->linhaArray(0);
  const bool soIncluidas = de >= 0 && de <= modelo_->rowCount();
  if (soIncluidas) anotaIncluida(de, ultima - modelo_->linhaArray(0) == modelo_->rowCount() - 1);
  // The row numbers repaint all of themselves at rows inserted; the layout that follows
  // repaints those that came or moved, as it does the rows.
  QWidget* const numeros[] = {verticalHeader(), verticalHeader()->viewport()};
  const bool segura = soIncluidas && numeros[0]->updatesEnabled() && numeros[1]->updatesEnabled();
  if (segura) {
    for (QWidget* n : numeros) n->setAttribute(Qt::WA_UpdatesDisabled);
    numerosEmFalta_ = true;
  }
  const int larguraNumeros = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
  const bool anunciadas = modelo_->anunciaIncluidas(de, ultima - modelo_->linhaArray(0));
  if (segura)
    for (QWidget* n : numeros) n->setAttribute(Qt::WA_UpdatesDisabled, false);
  if (!anunciadas) return ReBind();
  // The row numbers widen (the first row, a digit more): the viewport narrows at the layout,
  // and the column that stretches with it. Laid out now, the columns are fitted to the
  // viewport they will have, and the rows paint once.
  if (larguras_.ativo() && isVisible() && !verticalHeader()->isHidden() &&
      verticalHeader()->sizeHint().width() != larguraNumeros)
    executeDelayedItemsLayout();
  ajustaLarguras(de, ultima - modelo_->linhaArray(0), false);
  // The numbers of the rows after them moved.
  if (ultima - modelo_->linhaArray(0) + 1 < modelo_->rowCount())
    modelo_->anunciaAlteradas(ultima - modelo_->linhaArray(0) + 1, modelo_->rowCount() - 1);
}

void ArrayGrid::LinhasAlteradas(int primeira, int ultima) {
  if (!modelo_->anunciaAlteradas(primeira - modelo_->linhaArray(0), ultima - modelo_->linhaArray(0))) return ReBind();
  ajustaLarguras(primeira - modelo_->linhaArray(0), ultima - modelo_->linhaArray(0), false);
}

void ArrayGrid::setColunasAoConteudo(int colunaArrayEstica) {
  larguras_.setEstica(colunaArrayEstica < 0 ? -1 : colunaArrayEstica - (array() ? array()->LowerBound(2) : 0));
  ajustaLarguras(0, modelo_->rowCount() - 1, true);
}

QSize ArrayGrid::sizeHint() const { return larguras_.sizeHint(QTableView::sizeHint()); }

void ArrayGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  larguras_.cresceJanela();
}

void ArrayGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  larguras_.esticaColuna();
}

void ArrayGrid::LinhasExcluidas(int primeira, int ultima) {
  const int de = primeira - modelo_->linhaArray(0);
  if (!modelo_->anunciaExcluidas(de, ultima - modelo_->linhaArray(0))) return ReBind();
  if (de < modelo_->rowCount()) modelo_->anunciaAlteradas(de, modelo_->rowCount() - 1);
}

int ArrayGrid::dicaTitulo(int coluna) const {
  if (const auto* c = dynamic_cast<const CabecalhoArray*>(horizontalHeader())) return c->dicaSecao(coluna);
  return horizontalHeader()->sectionSizeHint(coluna);
}

void ArrayGrid::aplicaColunas() {
  const auto& colunas = modelo_->colunas();
  for (int i = 0; i < modelo_->columnCount(); ++i) {
    const bool oculta = i < colunas.size() && colunas[i].oculta;
    setColumnHidden(i, oculta);
    // A width given, never narrower than the column's heading.
    if (i < colunas.size() && colunas[i].largura > 0)
      setColumnWidth(i, std::max(colunas[i].largura, dicaTitulo(i)));
  }
  ajustaLarguras(0, modelo_->rowCount() - 1, true);
}

void ArrayGrid::setColunaTravada(int colunaArray, bool travada) {
  auto colunas = modelo_->colunas();
  const int i = colunaArray - (array() ? array()->LowerBound(2) : 0);
  while (colunas.size() <= i) colunas.append({QString(), 0, false, false});
  colunas[i].travada = travada;
  modelo_->setColunas(colunas);
}

void ArrayGrid::setColunaOculta(int colunaArray, bool oculta) {
  auto colunas = modelo_->colunas();
  const int i = colunaArray - (array() ? array()->LowerBound(2) : 0);
  while (colunas.size() <= i) colunas.append({QString(), 0, false, false});
  colunas[i].oculta = oculta;
  modelo_->setColunas(colunas);
  aplicaColunas();
}

int ArrayGrid::Linha() const { return modelo_->linhaArray(currentIndex().isValid() ? currentIndex().row() : -1); }

void ArrayGrid::setLinha(int linhaArray) {
  const int linha = linhaArray - modelo_->linhaArray(0);
  if (linha < 0 || linha >= modelo_->rowCount()) return;
  setCurrentIndex(modelo_->index(linha, qMax(currentIndex().column(), 0)));
}

int ArrayGrid::Coluna() const { return modelo_->colunaArray(currentIndex().isValid() ? currentIndex().column() : -1); }

void ArrayGrid::IncluiLinha(int linhaArray) {
  if (!array()) return;
  const int linha = linhaArray - modelo_->linhaArray(0);
  anotaIncluida(linha, linha == modelo_->rowCount());
  modelo_->insereLinha(linha);
  setCurrentIndex(modelo_->index(linha, qMax(currentIndex().column(), 0)));
  emit linhaIncluida(linhaArray);
}

void ArrayGrid::ExcluiLinha(int linhaArray) {
  if (!array()) return;
  const int linha = linhaArray - modelo_->linhaArray(0);
  if (linha < 0 || linha >= modelo_->rowCount()) return;
  modelo_->excluiLinha(linha);
  emit linhaExcluida(linhaArray);
}

// The footer strip: each column's footer under the column, as the header lays it out. Each
// text is laid out once (until it or the font changes), a footer that changes repaints its
// own column only, and the strip repaints whole when its columns move.
class RodapeArrayGrid : public QWidget {
 public:
  explicit RodapeArrayGrid(ArrayGrid* grade) : QWidget(grade), grade_(grade) {}

  // The place of a column's footer in the strip; empty when the column does not show.
  QRect area(int colunaArray) const {
    const int coluna = colunaArray - (grade_->array() ? grade_->array()->LowerBound(2) : 0);
    if (coluna < 0 || coluna >= grade_->model()->columnCount() || grade_->isColumnHidden(coluna)) return {};
    const int deslocamento = grade_->viewport()->geometry().left() - geometry().left();
    return QRect(grade_->columnViewportPosition(coluna) + deslocamento + 2, 0, grade_->columnWidth(coluna) - 4, height());
  }
  void mudou(int colunaArray) {
    textos_.remove(colunaArray);
    const QRect r = area(colunaArray);
    if (!r.isEmpty()) update(r.adjusted(-2, 0, 2, 0));
  }
  // After a layout of the grid: all of it again if its columns moved since it was painted.
  void confere() {
    if (lugares() != pintados_) update();
  }

 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange) textos_.clear();
    QWidget::changeEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), palette().button());
    if (e->region().contains(rect())) pintados_ = lugares();
    for (auto it = grade_->rodapes_.cbegin(); it != grade_->rodapes_.cend(); ++it) {
      const QRect r = area(it.key());
      if (r.isEmpty() || !e->rect().intersects(r)) continue;
      auto t = textos_.find(it.key());
      if (t == textos_.end()) {
        t = textos_.insert(it.key(), QStaticText(it.value()));
        t->setTextFormat(Qt::PlainText);
        t->prepare(QTransform(), font());
      }
      // As drawText places it: right-aligned, centred in the height, cut at the column's edges.
      const QSizeF tamanho = t->size();
      const bool corta = tamanho.width() > r.width() || tamanho.height() > r.height();
      if (corta) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
      }
      p.drawStaticText(QPointF(r.right() + 1 - tamanho.width(), r.top() + (r.height() - tamanho.height()) / 2), *t);
      if (corta) p.restore();
    }
  }

 private:
  // Where each footer shows, and the strip's size.
  QList<QRect> lugares() const {
    QList<QRect> l{rect()};
    for (auto it = grade_->rodapes_.cbegin(); it != grade_->rodapes_.cend(); ++it) l << area(it.key());
    return l;
  }
  ArrayGrid* grade_;
  QHash<int, QStaticText> textos_;
  QList<QRect> pintados_;  // where the footers were when the strip was last painted whole
};

void ArrayGrid::setRodape(int colunaArray, const QString& texto) {
  const auto it = rodapes_.constFind(colunaArray);
  if (faixaRodape_ && it != rodapes_.cend() && *it == texto) return;  // shown as it is
  const bool nova = it == rodapes_.cend();
  rodapes_.insert(colunaArray, texto);
  if (!faixaRodape_) {
    faixaRodape_ = new RodapeArrayGrid(this);
    faixaRodape_->setObjectName(QStringLiteral("faixaRodape"));
    faixaRodape_->setAttribute(Qt::WA_OpaquePaintEvent);  // it fills its whole strip
    // The footers follow their columns when the rows scroll sideways.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, faixaRodape_, qOverload<>(&QWidget::update));
    faixaRodape_->show();
    updateGeometries();
    return faixaRodape_->update();
  }
  if (nova) return faixaRodape_->update();
  faixaRodape_->mudou(colunaArray);
}

void ArrayGrid::margemRodape(int altura) {
  QMargins m = viewportMargins();
  if (m.bottom() == altura) return;
  m.setBottom(altura);
  ajustandoRodape_ = true;
  setViewportMargins(m);
  ajustandoRodape_ = false;
}

// QTableView lays the viewport out with margins of its own (no bottom): each of its layouts
// stretched the viewport over the footer and the footer's margin shrank it back, two resizes
// and a relayout of the grid's parts each time. While the viewport stands where the footer's
// margin puts it, its height is held through the table's layout, which then moves nothing.
// The table's sums then see the margins without the footer, which matters only when the rows
// fit the height without the footer's strip but not with it (or when scrolling by pixels);
// there, and when the layout did move the viewport, the table lays out again with the footer's
// margin put back the moment it resizes the viewport.
void ArrayGrid::updateGeometries() {
  if (!faixaRodape_) return QTableView::updateGeometries();
  const int h = fontMetrics().height() + 6;
  if (naTabela_) {  // the table has just resized the viewport, over the footer
    if (!ajustandoRodape_) margemRodape(h);
    return;
  }
  if (ajustandoRodape_) return;  // the footer's margin put back, laid out again below
  const bool segura = viewportMargins().bottom() == h && verticalScrollMode() == ScrollPerItem &&
                      horizontalScrollMode() == ScrollPerItem;
  if (segura) viewport()->setMaximumHeight(viewport()->height());
  naTabela_ = true;
  QTableView::updateGeometries();
  naTabela_ = false;
  if (segura) viewport()->setMaximumHeight(QWIDGETSIZE_MAX);
  if (viewportMargins().bottom() != h) {
    const QRect antes = viewport()->geometry();
    margemRodape(h);
    const int linhas = verticalHeader()->length(), altura = maximumViewportSize().height();
    if (viewport()->geometry() != antes || (linhas > altura && linhas <= altura + h)) {
      naTabela_ = true;
      QTableView::updateGeometries();
      naTabela_ = false;
      margemRodape(h);
    }
  }
  const QRect v = viewport()->geometry();
  faixaRodape_->setGeometry(frameWidth(), v.bottom() + 1, width() - 2 * frameWidth(), h);
  faixaRodape_->confere();
}

bool ArrayGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Asked only when the edit would start: an editable cell, a trigger the grid takes, not
  // already editing it.
  const bool inicia = antesDeEditar_ && index.isValid() && state() != QAbstractItemView::EditingState &&
                      (model()->flags(index) & Qt::ItemIsEditable) &&
                      (trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger));
  if (inicia && !antesDeEditar_(modelo_->linhaArray(index.row()), modelo_->colunaArray(index.column()))) return false;
  return QTableView::edit(index, trigger, event);
}

void ArrayGrid::keyPressEvent(QKeyEvent* e) {
  if (state() != QAbstractItemView::EditingState && array()) {
    if (e->key() == Qt::Key_Insert && incluir_) {
      IncluiLinha(array()->UpperBound(1) + 1);
      return;
    }
    if (e->key() == Qt::Key_Delete && excluir_ && currentIndex().isValid()) {
      ExcluiLinha(Linha());
      return;
    }
  }
  QTableView::keyPressEvent(e);
}

QList<ColunaArray> TitulosArray(std::initializer_list<const char*> titulos) {
  QList<ColunaArray> r;
  for (const char* t : titulos) {
    ColunaArray c;
    c.titulo = QString::fromUtf8(t);
    r << c;
  }
  return r;
}

QList<ColunaArray> ColunasArray(std::initializer_list<std::pair<const char*, const char*>> colunas) {
  QList<ColunaArray> r;
  for (auto [titulo, formato] : colunas) {
    ColunaArray c;
    c.titulo = QString::fromUtf8(titulo);
    c.formato = QString::fromLatin1(formato);
    r << c;
  }
  return r;
}

}  // namespace widgets
