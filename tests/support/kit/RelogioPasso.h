#pragma once
// The stepping test clock: every sleep advances fake time by what was asked and yields a short
// real slice (events processed, a little real time), so a peer outside the process answers
// while a 120000 ms limit runs out in about a second of real time. A test may schedule an
// action at a fake instant (ticks since the clock was made); it runs inside the sleep that
// reaches it. Header-only, so the platform tests use it without the session kit.

#include "platform/ui/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <map>
#include <memory>

namespace testkit {

class RelogioPasso : public ui::Clock {
 public:
  explicit RelogioPasso(QDateTime inicio = QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0)), int realPorPasso = 1)
      : agora_(std::move(inicio)), realMs_(realPorPasso) {}

  QDateTime now() const override { return agora_.addMSecs(ticks_); }
  qint64 ticks() const override { return ticks_; }
  void sleep(int ms) override {
    ticks_ += qMax(0, ms);
    while (!agenda_.empty() && agenda_.begin()->first <= ticks_) {
      auto acao = std::move(agenda_.begin()->second);
      agenda_.erase(agenda_.begin());
      acao();
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, realMs_);
    QThread::msleep(static_cast<unsigned long>(realMs_));
  }

  // Runs the action once fake time reaches `emMs` ticks.
  void agenda(qint64 emMs, std::function<void()> acao) { agenda_.emplace(emMs, std::move(acao)); }

 private:
  QDateTime agora_;
  qint64 ticks_ = 0;
  int realMs_;
  std::multimap<qint64, std::function<void()>> agenda_;
};

// The machine's own clock (its waits and their pace), its date and time starting at a fixed
// instant, so that a test on the real clock keeps the day its data were made for.
class RelogioReal : public ui::SystemClock {
 public:
  explicit RelogioReal(QDateTime inicio) : inicio_(std::move(inicio)), ticks0_(SystemClock::ticks()) {}
  QDateTime now() const override { return inicio_.addMSecs(SystemClock::ticks() - ticks0_); }

 private:
  QDateTime inicio_;
  qint64 ticks0_;
};

// The machine's clock (RelogioReal, from the current clock's date and time) while it lives, the
// clock before it restored after: for a wait on a peer that is a process of its own, which a
// fake or stepping clock would give up on after a few hundred real milliseconds.
class ComRelogioReal {
 public:
  ComRelogioReal() : antigo_(ui::setClock(std::make_shared<RelogioReal>(ui::clock().now()))) {}
  ~ComRelogioReal() { ui::setClock(antigo_); }
  ComRelogioReal(const ComRelogioReal&) = delete;
  ComRelogioReal& operator=(const ComRelogioReal&) = delete;

 private:
  std::shared_ptr<ui::Clock> antigo_;
};

}  // namespace testkit
