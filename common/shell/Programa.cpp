#include "common/shell/Programa.h"

#include <QCoreApplication>
#include <QStringList>

namespace Shell {

namespace {
std::function<void()>& fim() {
  static std::function<void()> f;
  return f;
}
}  // namespace

QString Versao() {
  QString v = QCoreApplication::applicationVersion();
  if (v.isEmpty()) v = QStringLiteral("1.0.0");
  QStringList p = v.split('.');
  while (p.size() < 3) p << QStringLiteral("0");
  return p.mid(0, 3).join('.');
}

void Encerra() {
  if (fim()) {
    fim()();
    return;
  }
  QCoreApplication::exit(0);
}

void setEncerramento(std::function<void()> f) { fim() = std::move(f); }

}  // namespace Shell
