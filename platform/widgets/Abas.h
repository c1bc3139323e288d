#pragma once
// The tab widget of the windows. QTabWidget lays its tab bar and pages out again, and repaints
// itself whole, each time any widget on the current page changes its size hint (a label that
// takes a new text): on a sale window that is the whole window after every line. This one lets
// such a request through only when it can move something (the tabs, the current tab, the
// widget's size or its corner widgets changed); otherwise it only tells its own layout that its
// size hint may have changed.

#include <QSize>
#include <QTabWidget>

namespace widgets {

class Abas : public QTabWidget {
  Q_OBJECT
 public:
  using QTabWidget::QTabWidget;

 protected:
  bool event(QEvent* e) override;

 private:
  struct Arranjo {
    QSize tamanho, barra;
    int atual = -1, abas = 0;
    bool barraVisivel = false;
    bool operator==(const Arranjo&) const = default;
  };
  Arranjo arranjoAtual() const;
  Arranjo arranjado_;  // as QTabWidget last laid itself out
  bool arranjou_ = false;
};

}  // namespace widgets
