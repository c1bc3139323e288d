#pragma once
// Listens to the main window's status bar while a long step runs: every text the text
// progress bar (panel 6) takes, with the status text (panel 5) shown beside it, and the bar and
// status seen by a zero timer posted when the bar first shows, which fires before the step's
// end only when the step lets the event loop run (the windows repaint).
//
//   EscutaProgresso escuta;   // before the step
//   roda(janela);
//   EXPECT_TRUE(escuta.avancou());
//   EXPECT_FALSE(escuta.barraNoEvento.isEmpty());   // the loop ran while the bar showed

#include "platform/ui/Screen.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <algorithm>

class EscutaProgresso {
 public:
  EscutaProgresso() {
    QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto_, [this](int painel, const QString& texto) {
      if (painel != 6 || texto.isEmpty()) return;
      if (barras.isEmpty())
        QTimer::singleShot(0, &contexto_, [this] {
          eventoRodou = true;
          barraNoEvento = ui::screen().panelText(6);
          statusNoEvento = ui::screen().panelText(5);
        });
      barras << texto;
      status << ui::screen().panelText(5);
    });
  }
  EscutaProgresso(const EscutaProgresso&) = delete;
  EscutaProgresso& operator=(const EscutaProgresso&) = delete;

  // The bar grew through at least two lengths and never shrank but to start again from its
  // first mark (a step of several passes runs the bar once per pass).
  bool avancou() const {
    QSet<qsizetype> tamanhos;
    for (qsizetype i = 0; i < barras.size(); ++i) {
      tamanhos.insert(barras[i].size());
      if (i > 0 && barras[i].size() < barras[i - 1].size() && barras[i].size() != 1) return false;
    }
    return tamanhos.size() >= 2;
  }

  // The bar ran once over the whole step: it grew through at least two lengths and never
  // shrank (did not fill and start again).
  bool umaPassada() const {
    for (qsizetype i = 1; i < barras.size(); ++i)
      if (barras[i].size() < barras[i - 1].size()) return false;
    return barras.size() >= 2 && barras.first().size() < barras.last().size();
  }

  QStringList barras;  // the bar's texts that were not empty, in order
  QStringList status;  // the status text beside each of them
  bool eventoRodou = false;
  QString barraNoEvento, statusNoEvento;

 private:
  QObject contexto_;  // ends the connection and the timer with the listener
};
