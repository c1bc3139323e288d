#include "platform/ecf/ErrorPrompt.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"

namespace ecf {

qint16 decisionOf(int answer) {
  switch (answer) {
    case Retransmitir: return Repeat;
    case Cancelar: return Abandon;
    case Prosseguir: return GoOn;
    default: return Neither;
  }
}

int MessageErrorPrompt::MostraErroEcf(const QString& message, bool blockContinue) {
  ui::messages().beep();
  const int style = (blockContinue ? ui::RetryCancel : ui::AbortRetryIgnore) | ui::Critical;
  switch (ui::messages().show(message, style, "Erro da Impressora Fiscal")) {
    case ui::Cancel:
    case ui::Abort: return Cancelar;
    case ui::Ignore: return blockContinue ? Retransmitir : Prosseguir;
    default: return Retransmitir;
  }
}

namespace {
AroundPrompt& around() {
  static AroundPrompt a;
  return a;
}
}  // namespace

AroundPrompt setAroundPrompt(AroundPrompt a) {
  std::swap(around(), a);
  return a;
}

int ask(ErrorPrompt& prompt, const QString& message, bool blockContinue) {
  const auto shows = [&] { return prompt.MostraErroEcf(message, blockContinue); };
  // A copy: the hook may be changed while the person answers.
  const AroundPrompt a = around();
  return a ? a(shows) : shows();
}

int askWithPointer(ErrorPrompt& prompt, const QString& message, bool blockContinue, bool movePointer) {
  if (movePointer) ui::screen().setMousePointer(ui::vbDefault);
  const int answer = ask(prompt, message, blockContinue);
  if (movePointer) ui::screen().setMousePointer(ui::vbHourglass);
  return answer;
}

namespace {
std::shared_ptr<ErrorPrompt>& promptInstalado() {
  static std::shared_ptr<ErrorPrompt> p;
  return p;
}
}  // namespace

ErrorPrompt& errorPrompt() {
  auto& p = promptInstalado();
  if (!p) p = std::make_shared<MessageErrorPrompt>();
  return *p;
}

std::shared_ptr<ErrorPrompt> setErrorPrompt(std::shared_ptr<ErrorPrompt> prompt) {
  auto previous = promptInstalado();
  promptInstalado() = std::move(prompt);
  return previous;
}

}  // namespace ecf
