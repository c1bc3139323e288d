#pragma once
// Waiting for a network reply while the program keeps repainting: the limit runs on the clock
// service (a test's clock ends the wait for a peer that never answers in no real time), and
// no key or mouse input reaches any window meanwhile, so no second query starts inside one.

#include <QObject>

class QNetworkReply;

namespace net {

// Swallows key, mouse and wheel input of every window while it lives (a wait on the clock
// service that takes no user input).
class SemEntradaUsuario : public QObject {
 public:
  SemEntradaUsuario();
  ~SemEntradaUsuario() override;
  bool eventFilter(QObject*, QEvent* e) override;
};

// Waits until the reply finishes or limiteMs milliseconds of the clock service pass (then the
// reply is aborted). True when it finished in time.
bool AguardaResposta(QNetworkReply* resposta, int limiteMs);

}  // namespace net
