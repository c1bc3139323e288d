#pragma once
// The key preview of a sale screen: every key pressed in the window (or in one of its fields)
// reaches `tecla` once, before the focused field, the event climbing the parents not counted
// again; `tecla` answers whether the key was consumed (the field then does not get it).

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class TeclasJanela : public QObject {
 public:
  TeclasJanela(QWidget* janela, std::function<bool(QKeyEvent*)> tecla);
  ~TeclasJanela() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPointer<QWidget> janela_;
  std::function<bool(QKeyEvent*)> tecla_;
  QKeyEvent* ultimo_ = nullptr;
  QPointer<QWidget> ultimoReceptor_;
};
