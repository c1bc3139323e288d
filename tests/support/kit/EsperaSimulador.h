#pragma once
// Holds a fixed wait of an authoriser exchange at a fake instant until the simulator, a
// process of its own, has taken the request and (when one is expected) left its reply: the
// stepping clock runs the waits in a few real milliseconds, fewer than a busy machine may need.

#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/SimuladorAutorizador.h"

#include <QFile>
#include <QThread>
#include <functional>

namespace testkit {

// `resposta` names the reply file once the request is taken (it may depend on the request's
// sequence, known only then).
inline void AguardaSimulador(RelogioPasso& relogio, const SimuladorAutorizador& sim, qint64 depoisMs,
                             std::function<QString()> resposta, bool comResposta = true) {
  const int pedidos = int(sim.pedidosRecebidos().size()) + 1;
  relogio.agenda(relogio.ticks() + depoisMs, [&sim, pedidos, resposta = std::move(resposta), comResposta] {
    sim.aguardaPedidos(pedidos);
    for (int i = 0; comResposta && i < 6000 && !QFile::exists(resposta()); ++i) QThread::msleep(10);
    QThread::msleep(20);  // the reply written whole
  });
}

}  // namespace testkit
