// Cancelar during PostgreSQL reports over the year of a kept sample of 250,000 sales: the
// detailed sales-by-period report (frmvenRelPeriodo "Analítico", month groups; its work mostly
// the drawing) and the products by period (its work mostly its first statement), "Continua >>>"
// clicked and a Cancelar pressed 50, 150, 300 and 1,500 ms later: a click on the button once it
// shows, Esc on the window before. Prints, per press moment, the time from the press to the
// work's end (the click returned, "Operação cancelada." in the status, nothing shown) against
// the goal of 500 ms: the best, the median and the worst of a few runs. Before them, each
// report's whole run uncancelled, with its longest statement and when that began.

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaData.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/sales/JanelasVendas.h"
#include "tests/support/amostra/AmostraVendas.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kVendas = 250000;
constexpr int kVezes = 3;
constexpr double kMetaMs = 500;

// The windows measured, kept open from one press to the next.
std::vector<std::unique_ptr<JanelaRelatorio>>& janelas() {
  static std::vector<std::unique_ptr<JanelaRelatorio>> j;
  return j;
}

void abreAmostra() {
  amostra::Opcoes o;
  o.vendas = kVendas;
  // The same kept sample as the sales report's benchmark.
  bancobench::AbreAmostra(QStringLiteral("PostgreSQL"), QStringLiteral("vendas_%1").arg(kVendas), amostra::Versao(o),
                          [&o] {
                            amostra::Gera(cnnBanco, o);
                            cnnBanco.Execute("analyze");
                          });
  bancobench::MenuPrincipal();
}

// The window, over the sample's year, shown.
JanelaRelatorio& abre(std::unique_ptr<JanelaRelatorio> janela) {
  janela->tdbPeriodoIni->setTexto(QStringLiteral("01/01/2026"));
  janela->tdbPeriodoFin->setTexto(QStringLiteral("31/12/2026"));
  janela->show();
  bancobench::Assenta();
  janelas().push_back(std::move(janela));
  return *janelas().back();
}

// The report windows measured: a selection of the sales read whole and drawn (its work mostly
// the drawing), and one over the sales' lines grouped (its work mostly its first statement).
struct Caso {
  const char* nome;
  std::function<JanelaRelatorio&()> janela;
};
const std::vector<Caso>& casos() {
  static const std::vector<Caso> c = {
      {"vendas_periodo_analitico",
       [] {
         auto j = std::make_unique<frmvenRelPeriodo>();
         j->optAnalitico->setChecked(true);
         j->chkMes->setChecked(true);
         return std::ref(abre(std::move(j)));
       }},
      {"produtos_periodo", [] { return std::ref(abre(std::make_unique<frmvenRelProdPeriodo>())); }},
  };
  return c;
}

// A person's press: a click on the Cancelar once it shows (true), Esc on the window before.
bool pressiona(QWidget& janela) {
  auto* b = janela.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
  if (b && b->isVisible()) {
    const QPointF meio = QRectF(b->rect()).center();
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, b->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, b->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(b, &aperta);
    QApplication::sendEvent(b, &solta);
    return true;
  }
  QWidget* alvo = janela.focusWidget() ? janela.focusWidget() : &janela;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QKeyEvent soltaEsc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(alvo, &esc);
  QApplication::sendEvent(alvo, &soltaEsc);
  return false;
}

// One run: the ms from the press `apos` ms into the work to its end (-1: it ended before the
// press; -2: it did not end as cancelled).
double umaVez(JanelaRelatorio& w, int apos, bool& mostrou, int& cliques) {
  QElapsedTimer relogio;
  qint64 pressionado = -1;
  relatorio::setExecutorModal([&](QDialog& d) {
    mostrou = mostrou || (pressionado >= 0 && dynamic_cast<frmViewer*>(&d));
    return int(QDialog::Accepted);
  });
  // A timer of no window: it fires as the work lets the events through, as a person's press
  // waits for them; the latency counts from the moment the person pressed.
  QTimer vez;
  vez.setSingleShot(true);
  vez.setTimerType(Qt::PreciseTimer);
  vez.setInterval(apos);
  QObject::connect(&vez, &QTimer::timeout, [&] {
    pressionado = apos * qint64(1'000'000);
    if (pressiona(w)) ++cliques;
  });
  ui::screen().setPanelText(5, QString());
  relogio.start();
  vez.start();
  w.cmdImprime->click();
  const qint64 fim = relogio.nsecsElapsed();
  vez.stop();
  relatorio::setExecutorModal({});
  if (pressionado < 0) return -1;
  if (ui::screen().panelText(5) != QStringLiteral("Operação cancelada.")) return -2;
  return double(fim - pressionado) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
  if (qEnvironmentVariableIsEmpty("VESK_TEST_PG")) {
    std::printf("cancelar: sem VESK_TEST_PG, nada a medir\n");
    return 0;
  }
  abreAmostra();
  bool falhou = false;
  for (const Caso& caso : casos()) {
    JanelaRelatorio& w = caso.janela();
    {
      // The whole report once, uncancelled: how long the work runs, its longest statement and
      // when that began (and the server warm).
      relatorio::setExecutorModal([](QDialog&) { return int(QDialog::Accepted); });
      QElapsedTimer t;
      int comandos = 0;
      double maisLongo = 0, inicioMaisLongo = 0;
      const db::Connection::Medidor antes = db::Connection::setMedidor([&](const QString&, qint64 ns) {
        ++comandos;
        if (ns / 1e6 <= maisLongo) return;
        maisLongo = ns / 1e6;
        inicioMaisLongo = (t.nsecsElapsed() - ns) / 1e6;
      });
      t.start();
      w.cmdImprime->click();
      db::Connection::setMedidor(antes);
      relatorio::setExecutorModal({});
      std::printf("cancelar: %s inteiro, sem Cancelar: %.0f ms, %d comandos, o mais longo %.0f ms a partir de %.0f ms\n",
                  caso.nome, t.nsecsElapsed() / 1e6, comandos, maisLongo, inicioMaisLongo);
    }
    for (int apos : {50, 150, 300, 1500}) {
      std::vector<double> ms;
      bool mostrou = false;
      int semAviso = 0, cliques = 0;
      for (int i = 0; i < kVezes; ++i) {
        const double r = umaVez(w, apos, mostrou, cliques);
        if (r == -2) ++semAviso;
        else if (r >= 0) ms.push_back(r);
      }
      if (mostrou || semAviso) {
        std::printf("cancelar: %s, aos %4d ms a janela %s\n", caso.nome, apos,
                    mostrou ? "mostrou o relatório" : "não disse \"Operação cancelada.\"");
        falhou = true;
      }
      if (ms.empty()) {
        std::printf("cancelar: %s, aos %4d ms o trabalho já terminara\n", caso.nome, apos);
        continue;
      }
      std::sort(ms.begin(), ms.end());
      std::printf("cancelar: %s, Cancelar aos %4d ms (%s) até a janela usável: melhor %4.0f, mediana %4.0f, pior %4.0f "
                  "ms (goal %.0f ms)%s\n",
                  caso.nome, apos, cliques == 0 ? "Esc" : cliques == kVezes ? "botão" : "Esc ou botão", ms.front(), ms[ms.size() / 2], ms.back(), kMetaMs,
                  ms.back() > kMetaMs ? "  ACIMA" : "");
    }
  }
  janelas().clear();
  bancobench::Termina();
  return falhou ? 1 : 0;
}
