#pragma once
// Base of the card window tests against the authoriser simulator: a session test with the
// simulator of one mode running and the clock stepping 2 s from 15/01/2026 10:00 (or the
// machine's own clock), both put back when the test goes.

#include "common/Sessao.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"
#include "tests/support/kit/SimuladorAutorizador.h"

#include <memory>

namespace authtest {

class SimuladorTest : public testkit::SessionTest {
 protected:
  // With `relogioReal` the waits run on the machine's own clock, as the client's writes do.
  explicit SimuladorTest(const char* modo, bool relogioReal = false) : modo_(modo), relogioReal_(relogioReal) {}

  // Derived SetUps return at once when IsSkipped() or HasFatalFailure().
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    if (relogioReal_) {
      antigo = ui::setClock(std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0))));
    } else {
      relogio = std::make_shared<testkit::RelogioPasso>(QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0)), 2);
      antigo = ui::setClock(relogio);
    }
    sim = std::make_unique<testkit::SimuladorAutorizador>(modo_);
    ASSERT_TRUE(sim->iniciado());
  }
  void TearDown() override {
    sim.reset();
    if (antigo) ui::setClock(antigo);
    testkit::SessionTest::TearDown();
  }
  // Parameters of table 6, all stations.
  void Parametros(std::initializer_list<std::pair<const char*, QString>> parametros) {
    for (const auto& [posicao, valor] : parametros)
      cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, 'GERAL', ?)",
                       {QString::fromLatin1(posicao), valor});
  }

  std::shared_ptr<testkit::RelogioPasso> relogio;
  std::shared_ptr<ui::Clock> antigo;
  std::unique_ptr<testkit::SimuladorAutorizador> sim;

 private:
  const char* modo_;
  bool relogioReal_;
};

}  // namespace authtest
