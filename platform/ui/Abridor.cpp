#include "platform/ui/Abridor.h"

#include <QProcess>
#include <QStandardPaths>

namespace ui {

namespace {
std::shared_ptr<Abridor>& abridorAtual() {
  static std::shared_ptr<Abridor> a = std::make_shared<AbridorSistema>();
  return a;
}
}  // namespace

bool AbridorSistema::abre(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (programa.isEmpty()) return false;
  return QProcess::startDetached(programa, {caminho});
}

Abridor& abridor() { return *abridorAtual(); }

std::shared_ptr<Abridor> setAbridor(std::shared_ptr<Abridor> a) {
  std::shared_ptr<Abridor> antigo = abridorAtual();
  abridorAtual() = a ? std::move(a) : std::make_shared<AbridorSistema>();
  return antigo;
}

}  // namespace ui
