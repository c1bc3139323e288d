#pragma once
// The preview control: a tool bar (table of contents, print, page navigation, zoom), the
// table of contents pane and the page on show. Windows add tools of their own after the
// control's, on a second bar that stands beside the first while both fit across the control
// and below it when they do not; a click on any tool raises toolClicked with the tool's id
// (the control's own tools have ids below 100 and are also handled here).

#include "platform/report/Document.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class PageCanvas;

class ReportView : public QWidget {
  Q_OBJECT
 public:
  enum Tool {
    ToolToc = 1,
    ToolPrint = 2,
    ToolFirst = 10,
    ToolPrevious = 11,
    ToolNext = 12,
    ToolLast = 13,
    ToolZoomIn = 20,
    ToolZoomOut = 21,
  };
  static constexpr double FitWidth = -1;
  static constexpr double WholePage = -2;

  explicit ReportView(QWidget* parent = nullptr);
  ~ReportView() override;

  void setDocument(std::shared_ptr<const Document> doc);
  const Document* document() const { return doc_.get(); }
  std::shared_ptr<const Document> documentPtr() const { return doc_; }
  void clear();
  int pageCount() const { return doc_ ? doc_->pageCount() : 0; }

  int currentPage() const { return page_; }  // 0-based
  void setCurrentPage(int page);

  // 1.0 is 100 %; FitWidth and WholePage follow the window's size.
  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  double scale() const;  // pixels per twip on show

  QToolBar* toolBar() const { return toolBar_; }
  QToolBar* windowToolBar() const { return windowBar_; }
  // True while the window's tools stand on a row of their own.
  bool toolsOnTwoRows() const { return twoRows_; }
  QAction* addTool(int id, const QString& caption, const QString& toolTip);
  QAction* tool(int id) const;
  QTreeWidget* tocTree() const { return toc_; }

  // Prints the pages the print dialog (objectName "printDialog", shown through the modal-window
  // service) chooses; nothing when it is cancelled.
  void print();
  // What the printing of the chosen pages runs inside, once the dialog is accepted (a window
  // shows the advance there); by default the printing alone.
  using PrintFrame = std::function<void(const std::function<void()>& printing)>;
  void setPrintFrame(PrintFrame frame) { printFrame_ = std::move(frame); }

 signals:
  void toolClicked(int id);
  void pageChanged(int page);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void onTool(int id);
  void rebuildToc();
  void updateState();
  void arrangeToolBars();

  std::shared_ptr<const Document> doc_;
  int page_ = 0;
  double zoom_ = FitWidth;
  QToolBar* toolBar_ = nullptr;
  QToolBar* windowBar_ = nullptr;
  QGridLayout* bars_ = nullptr;
  bool twoRows_ = false;
  QComboBox* zoomBox_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTreeWidget* toc_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PageCanvas* canvas_ = nullptr;
  QHash<int, QAction*> tools_;
  PrintFrame printFrame_;
};

}  // namespace report
