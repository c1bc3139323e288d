#include "platform/net/Espera.h"

#include "platform/ui/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace net {

SemEntradaUsuario::SemEntradaUsuario() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

SemEntradaUsuario::~SemEntradaUsuario() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool SemEntradaUsuario::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: case QEvent::TouchBegin: case QEvent::TabletPress: case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

bool AguardaResposta(QNetworkReply* resposta, int limiteMs) {
  SemEntradaUsuario semEntrada;
  ui::Clock& relogio = ui::clock();
  const qint64 inicio = relogio.ticks();
  while (!resposta->isFinished()) {
    if (relogio.ticks() - inicio >= limiteMs) {
      resposta->abort();
      return false;
    }
    // A short real slice for the reply's own steps, ended early by its end.
    QEventLoop fatia;
    QTimer fim;
    fim.setSingleShot(true);
    QObject::connect(&fim, &QTimer::timeout, &fatia, &QEventLoop::quit);
    QObject::connect(resposta, &QNetworkReply::finished, &fatia, &QEventLoop::quit);
    fim.start(1);
    fatia.exec(QEventLoop::ExcludeUserInputEvents);
    if (!resposta->isFinished()) relogio.sleep(qMin<qint64>(100, limiteMs - (relogio.ticks() - inicio)));
  }
  return true;
}

}  // namespace net
