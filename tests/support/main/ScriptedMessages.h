#pragma once
// The scripted responder that stands in for the message boxes in tests: it records
// every message and answers from a queue. A message with no queued answer fails the test.

#include "platform/ui/Messages.h"
#include "tests/support/main/QtPrinters.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace testkit {

struct ShownMessage {
  QString text;
  int style = 0;
  QString title;
};

class ScriptedMessages : public ui::MessageService {
 public:
  int show(const QString& text, int style, const QString& title) override;
  void beep() override { ++beeps; }
  // An input box records its prompt and title in `inputs` and answers from its own queue
  // (an empty text stands for a cancelled box); one with no queued answer fails the test.
  QString inputBox(const QString& prompt, const QString& title, const QString& padrao) override;
  // A secret's box: recorded in `inputs` with style 1 (what was typed stays hidden).
  QString inputBoxOculto(const QString& prompt, const QString& title) override;
  void type(const QString& text) { typed_.append(text); }
  QList<ShownMessage> inputs;

  // Queues the answer to the next message.
  void answer(int code) { answers_.append(code); }
  // Lets every message through with its first button, for tests that only look at them.
  void answerAll(bool on = true) { answerAll_ = on; }
  bool answeringAll() const { return answerAll_; }
  // Answers every message of this text with `code`, ahead of the queue (a question a test
  // answers the same way wherever it comes).
  void answerTo(const QString& text, int code) { standing_.insert(text, code); }
  // Runs before each message is answered: the person's time at the box (a test may hold a
  // question open while another program works).
  void onShow(std::function<void(const ShownMessage&)> f) { onShow_ = std::move(f); }
  int pending() const { return answers_.size(); }
  void reset() {
    shown.clear(); answers_.clear(); standing_.clear(); answerAll_ = false; beeps = 0;
    inputs.clear(); typed_.clear(); onShow_ = nullptr;
  }

  QList<ShownMessage> shown;
  int beeps = 0;

 private:
  QList<int> answers_;
  QHash<QString, int> standing_;
  QStringList typed_;
  bool answerAll_ = false;
  std::function<void(const ShownMessage&)> onShow_;
};

// The responder of the running test (installed fresh before each test).
ScriptedMessages& messages();

}  // namespace testkit
