#include "platform/report/ReportView.h"

#include "platform/report/Export.h"
#include "platform/ui/Modals.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

class PageCanvas : public QWidget {
 public:
  explicit PageCanvas(ReportView* view) : QWidget(nullptr), view_(view) { setAttribute(Qt::WA_OpaquePaintEvent); }

  QSize pageSizePx() const {
    const Document* doc = view_->document();
    if (!doc || doc->pages.isEmpty()) return {};
    const QSizeF s = doc->pages[std::clamp(view_->currentPage(), 0, doc->pageCount() - 1)].size * view_->scale();
    return s.toSize();
  }
  QSize sizeHint() const override {
    const QSize s = pageSizePx();
    return s.isEmpty() ? QSize(200, 200) : s + QSize(2 * kMargin, 2 * kMargin);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const Document* doc = view_->document();
    if (!doc || doc->pages.isEmpty()) return;
    const QSize s = pageSizePx();
    const QRectF target(std::max(kMargin, (width() - s.width()) / 2), kMargin, s.width(), s.height());
    p.fillRect(target.translated(3, 3), QColor(60, 60, 60));
    p.fillRect(target, Qt::white);
    paintPage(p, *doc, view_->currentPage(), target);
  }

 private:
  static constexpr int kMargin = 12;
  ReportView* view_;
};

ReportView::ReportView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  windowBar_ = new QToolBar(this);
  windowBar_->setObjectName(QStringLiteral("windowToolBar"));
  windowBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  windowBar_->hide();
  bars_ = new QGridLayout;
  bars_->setContentsMargins(0, 0, 0, 0);
  bars_->setSpacing(0);
  bars_->addWidget(toolBar_, 0, 0);
  bars_->addWidget(windowBar_, 0, 1);
  bars_->setColumnStretch(1, 1);
  layout->addLayout(bars_);

  auto add = [&](int id, const QString& text, const QString& tip) {
    QAction* a = toolBar_->addAction(text);
    a->setToolTip(tip);
    a->setData(id);
    tools_.insert(id, a);
    connect(a, &QAction::triggered, this, [this, id] { onTool(id); });
    return a;
  };
  add(ToolToc, tr("Sumário"), tr("mostra ou esconde o sumário"))->setCheckable(true);
  add(ToolPrint, tr("Imprimir..."), tr("imprime o relatório"));
  toolBar_->addSeparator();
  add(ToolFirst, tr("|<"), tr("primeira página"));
  add(ToolPrevious, tr("<"), tr("página anterior"));
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("pageLabel"));
  pageLabel_->setMinimumWidth(70);
  pageLabel_->setAlignment(Qt::AlignCenter);
  toolBar_->addWidget(pageLabel_);
  add(ToolNext, tr(">"), tr("próxima página"));
  add(ToolLast, tr(">|"), tr("última página"));
  toolBar_->addSeparator();
  add(ToolZoomOut, tr("-"), tr("afasta"));
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName(QStringLiteral("zoomBox"));
  zoomBox_->addItem(tr("Largura da página"), FitWidth);
  zoomBox_->addItem(tr("Página inteira"), WholePage);
  for (int z : {50, 75, 100, 125, 150, 200, 300}) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
  toolBar_->addWidget(zoomBox_);
  connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
  add(ToolZoomIn, tr("+"), tr("aproxima"));
  toolBar_->addSeparator();

  splitter_ = new QSplitter(this);
  toc_ = new QTreeWidget(splitter_);
  toc_->setObjectName(QStringLiteral("tocTree"));
  toc_->setHeaderHidden(true);
  toc_->hide();
  scroll_ = new QScrollArea(splitter_);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  canvas_ = new PageCanvas(this);
  scroll_->setWidget(canvas_);
  scroll_->viewport()->installEventFilter(this);
  splitter_->setStretchFactor(1, 1);
  layout->addWidget(splitter_, 1);
  connect(toc_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    setCurrentPage(item->data(0, Qt::UserRole).toInt());
    const double y = item->data(0, Qt::UserRole + 1).toDouble();
    scroll_->verticalScrollBar()->setValue(int(y * scale()));
  });
  updateState();
}

ReportView::~ReportView() = default;

void ReportView::setDocument(std::shared_ptr<const Document> doc) {
  doc_ = std::move(doc);
  page_ = 0;
  rebuildToc();
  updateState();
}

void ReportView::clear() { setDocument(nullptr); }

void ReportView::setCurrentPage(int page) {
  const int n = pageCount();
  page = n ? std::clamp(page, 0, n - 1) : 0;
  if (page == page_ && n) {
    updateState();
    return;
  }
  page_ = page;
  updateState();
  emit pageChanged(page_);
}

void ReportView::setZoom(double zoom) {
  zoom_ = zoom == FitWidth || zoom == WholePage ? zoom : std::clamp(zoom, 0.1, 8.0);
  for (int i = 0; i < zoomBox_->count(); ++i)
    if (qFuzzyCompare(zoomBox_->itemData(i).toDouble(), zoom_)) zoomBox_->setCurrentIndex(i);
  updateState();
}

double ReportView::scale() const {
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const double base = dpi / TwipsPerInch;
  if (zoom_ > 0 || !doc_ || doc_->pages.isEmpty()) return base * (zoom_ > 0 ? zoom_ : 1.0);
  const QSizeF page = doc_->pages[std::clamp(page_, 0, doc_->pageCount() - 1)].size;
  const QSize area = scroll_->viewport()->size() - QSize(28, 28);
  const double byWidth = area.width() / page.width();
  if (zoom_ == FitWidth) return std::max(byWidth, 0.005);
  return std::max(std::min(byWidth, area.height() / page.height()), 0.005);
}

QAction* ReportView::addTool(int id, const QString& caption, const QString& toolTip) {
  QAction* a = windowBar_->addAction(caption);
  a->setToolTip(toolTip);
  a->setData(id);
  tools_.insert(id, a);
  connect(a, &QAction::triggered, this, [this, id] { onTool(id); });
  windowBar_->show();
  arrangeToolBars();
  return a;
}

void ReportView::arrangeToolBars() {
  const bool two = windowBar_->isVisibleTo(this) &&
                   toolBar_->sizeHint().width() + windowBar_->sizeHint().width() > width();
  if (two == twoRows_) return;
  twoRows_ = two;
  bars_->removeWidget(windowBar_);
  if (two)
    bars_->addWidget(windowBar_, 1, 0, 1, 2);
  else
    bars_->addWidget(windowBar_, 0, 1);
}

QAction* ReportView::tool(int id) const { return tools_.value(id); }

void ReportView::onTool(int id) {
  switch (id) {
    case ToolToc:
      toc_->setVisible(tools_[ToolToc]->isChecked());
      break;
    case ToolPrint:
      print();
      break;
    case ToolFirst: setCurrentPage(0); break;
    case ToolPrevious: setCurrentPage(page_ - 1); break;
    case ToolNext: setCurrentPage(page_ + 1); break;
    case ToolLast: setCurrentPage(pageCount() - 1); break;
    case ToolZoomIn: setZoom((zoom_ > 0 ? zoom_ : scale() / (logicalDpiX() / TwipsPerInch)) * 1.25); break;
    case ToolZoomOut: setZoom((zoom_ > 0 ? zoom_ : scale() / (logicalDpiX() / TwipsPerInch)) / 1.25); break;
    default: break;
  }
  emit toolClicked(id);
}

void ReportView::print() {
  if (!doc_ || doc_->pages.isEmpty()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(doc_->caption);
  printer.setFromTo(1, doc_->pageCount());
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("printDialog"));
  dialog.setMinMax(1, doc_->pageCount());
  if (ui::modals().exec(dialog) != QDialog::Accepted) return;
  int from = 1, to = 0;
  if (printer.printRange() == QPrinter::PageRange) {
    from = printer.fromPage();
    to = printer.toPage();
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    from = to = page_ + 1;
  }
  const auto printing = [&] { printDocument(*doc_, printer, from, to); };
  if (printFrame_)
    printFrame_(printing);
  else
    printing();
}

void ReportView::rebuildToc() {
  toc_->clear();
  const bool any = doc_ && !doc_->toc.isEmpty();
  if (any) {
    for (const TocEntry& e : doc_->toc) {
      const QStringList levels = e.text.split(u'\\');
      QTreeWidgetItem* parent = nullptr;
      for (qsizetype i = 0; i < levels.size(); ++i) {
        const bool leaf = i == levels.size() - 1;
        QTreeWidgetItem* node = nullptr;
        const int count = parent ? parent->childCount() : toc_->topLevelItemCount();
        QTreeWidgetItem* lastChild = count ? (parent ? parent->child(count - 1) : toc_->topLevelItem(count - 1)) : nullptr;
        if (!leaf && lastChild && lastChild->text(0) == levels[i]) node = lastChild;
        if (!node) {
          node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(toc_);
          node->setText(0, levels[i]);
          node->setData(0, Qt::UserRole, e.page);
          node->setData(0, Qt::UserRole + 1, e.y);
        }
        parent = node;
      }
    }
  }
  if (QAction* a = tools_.value(ToolToc)) {
    a->setEnabled(any);
    a->setChecked(any);  // the pane opens with a report that has entries
  }
  toc_->setVisible(any && tools_.value(ToolToc) && tools_.value(ToolToc)->isChecked());
}

void ReportView::updateState() {
  const int n = pageCount();
  pageLabel_->setText(n ? QStringLiteral("%1 / %2").arg(page_ + 1).arg(n) : QString());
  for (int id : {int(ToolFirst), int(ToolPrevious)}) tools_[id]->setEnabled(n && page_ > 0);
  for (int id : {int(ToolNext), int(ToolLast)}) tools_[id]->setEnabled(n && page_ < n - 1);
  tools_[ToolPrint]->setEnabled(n > 0);
  canvas_->resize(canvas_->sizeHint());
  canvas_->update();
}

bool ReportView::eventFilter(QObject* watched, QEvent* e) {
  // The fitting zooms follow the size of the page area itself.
  if (watched == scroll_->viewport() && e->type() == QEvent::Resize && zoom_ <= 0) updateState();
  return QWidget::eventFilter(watched, e);
}

void ReportView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  arrangeToolBars();
  updateState();
}

void ReportView::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageDown: setCurrentPage(page_ + 1); break;
    case Qt::Key_PageUp: setCurrentPage(page_ - 1); break;
    case Qt::Key_Home:
      if (e->modifiers() & Qt::ControlModifier) setCurrentPage(0);
      break;
    case Qt::Key_End:
      if (e->modifiers() & Qt::ControlModifier) setCurrentPage(pageCount() - 1);
      break;
    default: QWidget::keyPressEvent(e); return;
  }
}

}  // namespace report
