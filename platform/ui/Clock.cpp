#include "platform/ui/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace ui {

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

void SystemClock::sleep(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    if (QCoreApplication::instance())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    qint64 left = ms - t.elapsed();
    if (left > 0) QThread::msleep(static_cast<unsigned long>(qMin<qint64>(left, 20)));
  }
}

qint64 SystemClock::ticks() const {
  static QElapsedTimer start = [] { QElapsedTimer t; t.start(); return t; }();
  return start.elapsed();
}

namespace {
std::shared_ptr<Clock>& currentClock() {
  static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
  return c;
}
}  // namespace

Clock& clock() { return *currentClock(); }

std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> c) {
  auto prev = currentClock();
  currentClock() = c ? std::move(c) : std::make_shared<SystemClock>();
  return prev;
}

}  // namespace ui
