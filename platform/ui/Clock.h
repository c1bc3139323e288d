#pragma once
// The clock service: the current date and time, and waits. Tests install a fake
// clock so that waits of many seconds run in no time.

#include <QDateTime>
#include <memory>

namespace ui {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  // Waits the given milliseconds, letting pending window events run.
  virtual void sleep(int ms) = 0;
  // Milliseconds since an arbitrary start; only differences are meaningful.
  virtual qint64 ticks() const = 0;

  QDate today() const { return now().date(); }
};

// The real clock: the machine's local time; sleeps process events.
class SystemClock : public Clock {
 public:
  QDateTime now() const override;
  void sleep(int ms) override;
  qint64 ticks() const override;
};

// A clock that stands still until a test or a sleep moves it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0)))
      : now_(std::move(start)) {}
  QDateTime now() const override { return now_; }
  void sleep(int ms) override { advance(ms); }
  qint64 ticks() const override { return ticks_; }
  void advance(qint64 ms) { now_ = now_.addMSecs(ms); ticks_ += ms; }
  void set(const QDateTime& t) { now_ = t; }
  qint64 slept() const { return ticks_; }

 private:
  QDateTime now_;
  qint64 ticks_ = 0;
};

// The clock every routine asks; the system clock unless replaced.
Clock& clock();
// Replaces the clock (nullptr restores the system clock); returns the previous one.
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> c);

}  // namespace ui
