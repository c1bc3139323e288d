#pragma once
// The fiscal-printer error dialog as the decoders see it (MostraErroEcf): it shows the
// message and gives the operator's answer, 1 retransmit, 2 cancel, 3 continue (the
// continue button disabled when blockContinue is set). The dialog window installs its
// own prompt; the default one asks through the message service.

#include <QString>
#include <functional>
#include <memory>

namespace ecf {

// The operator's answers and the decoders' decisions.
enum Answer : qint16 { Retransmitir = 1, Cancelar = 2, Prosseguir = 3 };
enum Decision : qint16 { Neither = 0, Abandon = 1, Repeat = 2, GoOn = 3 };

// The answer map: 1 gives Repeat, 2 Abandon, 3 GoOn, any other value Neither.
qint16 decisionOf(int answer);

class ErrorPrompt {
 public:
  virtual ~ErrorPrompt() = default;
  virtual int MostraErroEcf(const QString& message, bool blockContinue) = 0;
};

// A box of the message service, titled "Erro da Impressora Fiscal", critical icon,
// after a beep: Retry/Cancel when continue is blocked (Retry 1, Cancel 2), otherwise
// Abort/Retry/Ignore (Retry 1, Abort 2, Ignore 3). Any other answer counts as 1.
class MessageErrorPrompt : public ErrorPrompt {
 public:
  int MostraErroEcf(const QString& message, bool blockContinue) override;
};

// MostraErroEcf through what runs around every prompt (aroundPrompt): the decoders ask here.
int ask(ErrorPrompt& prompt, const QString& message, bool blockContinue);

// What runs around each prompt while a person answers (a sale lets its database lock go):
// it calls `shows` to show the prompt and hands back the answer to use. None: the prompt alone.
using AroundPrompt = std::function<int(const std::function<int()>& shows)>;
AroundPrompt setAroundPrompt(AroundPrompt around);

// MostraErroEcf, through ask, with the normal pointer while the dialog is open and the hourglass after
// it (movePointer false leaves the pointer alone).
int askWithPointer(ErrorPrompt& prompt, const QString& message, bool blockContinue,
                   bool movePointer = true);

ErrorPrompt& errorPrompt();
std::shared_ptr<ErrorPrompt> setErrorPrompt(std::shared_ptr<ErrorPrompt> prompt);

}  // namespace ecf
