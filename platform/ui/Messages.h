#pragma once
// The message-box service. Every box of the system goes through it: the style is the
// Windows message-box number (buttons + icon + default button), the answer the code of
// the pressed button (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
// Tests install a scripted responder in place of the real boxes.

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>

namespace ui {

enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum StyleBits {
  OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
  Critical = 16, Question = 32, Exclamation = 48, Information = 64,
  DefaultButton2 = 256, DefaultButton3 = 512,
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual int show(const QString& text, int style, const QString& title) = 0;
  virtual void beep() {}
  // The input box: the prompt, the title and the text it starts with; the text typed, or
  // the empty text when the box is cancelled (a service without boxes cancels every one).
  virtual QString inputBox(const QString& /*prompt*/, const QString& /*title*/, const QString& /*padrao*/) { return {}; }
  // The same box for a secret: it opens empty and shows no character typed.
  virtual QString inputBoxOculto(const QString& prompt, const QString& title) { return inputBox(prompt, title, {}); }
};

// Real boxes on screen (QMessageBox), the default.
class WidgetMessageService : public MessageService {
 public:
  int show(const QString& text, int style, const QString& title) override;
  void beep() override;
  QString inputBox(const QString& prompt, const QString& title, const QString& padrao) override;
  QString inputBoxOculto(const QString& prompt, const QString& title) override;
};

MessageService& messages();
std::shared_ptr<MessageService> setMessageService(std::shared_ptr<MessageService> s);

// Notices (boxes with the OK button alone) shown while `adia` answers true are kept, answered
// OK, and shown once it no longer does, in the order they came: before the next box or input box
// shown after, at solta(), or as the scope ends. A question or input box shown while it answers
// true shows the kept notices first, so a person sees every box in its order. Around a write
// transaction: no station waits on a notice a person is reading.
class AvisosAdiados {
 public:
  explicit AvisosAdiados(std::function<bool()> adia);
  ~AvisosAdiados();
  AvisosAdiados(const AvisosAdiados&) = delete;
  AvisosAdiados& operator=(const AvisosAdiados&) = delete;
  // Shows the notices kept so far.
  void solta();
  // Takes the notices kept so far, unshown: a caller that tells them in a message of its own.
  struct Colhido {
    QString texto, titulo;
  };
  QList<Colhido> colhe();

 private:
  class Servico;
  std::shared_ptr<Servico> servico_;
  std::shared_ptr<MessageService> anterior_;
};

// For its scope, notices are shown at once, kept ones first: the fiscal printer's, read while
// the printer waits mid-coupon (paper out) inside the sale's transaction.
class AvisosNaHora {
 public:
  AvisosNaHora();
  ~AvisosNaHora();
  AvisosNaHora(const AvisosNaHora&) = delete;
  AvisosNaHora& operator=(const AvisosNaHora&) = delete;
};

// Shorthand: shows one box through the service.
// The width a window of its own needs for this whole title in the window manager's title bar:
// the application's font made bold and somewhat larger, an icon and three buttons beside.
int LarguraTituloProprio(const QString& titulo);

inline int MsgBox(const QString& text, int style = OKOnly, const QString& title = {}) {
  return messages().show(text, style, title);
}

// Shorthand: asks one input box through the service ("" when cancelled).
inline QString InputBox(const QString& prompt, const QString& title = {}, const QString& padrao = {}) {
  return messages().inputBox(prompt, title, padrao);
}

// Shorthand: the input box for a secret ("" when cancelled).
inline QString InputBoxOculto(const QString& prompt, const QString& title = {}) {
  return messages().inputBoxOculto(prompt, title);
}

}  // namespace ui
