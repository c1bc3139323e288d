#pragma once
// The simulator wait of the kit on the programme's one reply file.

#include "authorisers/farmaciapopular/FPopular.h"
#include "tests/support/kit/EsperaSimulador.h"

namespace fptest {

inline void AguardaSimulador(testkit::RelogioPasso& relogio, const testkit::SimuladorAutorizador& sim, qint64 depoisMs,
                             bool resposta = true) {
  testkit::AguardaSimulador(relogio, sim, depoisMs, [] { return FarmaciaPopular::ArquivoResposta(); }, resposta);
}

}  // namespace fptest
