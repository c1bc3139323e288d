#include "platform/ui/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ui::App {

namespace {
QString& pathOverride() { static QString p; return p; }
QString& nameOverride() { static QString n; return n; }
}  // namespace

QString Path() {
  if (!pathOverride().isEmpty()) return pathOverride();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

QString EXEName() {
  if (!nameOverride().isEmpty()) return nameOverride();
  if (QCoreApplication::instance()) return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return {};
}

void setPath(const QString& folder) { pathOverride() = QDir::cleanPath(folder); }
void setEXEName(const QString& name) { nameOverride() = name; }

QString Relative(const QString& relative) {
  QString r = relative;
  r.replace('\\', '/');
  const bool trailing = r.endsWith('/');
  QString p = QDir::cleanPath(Path() + "/" + r);
  if (trailing) p += "/";
  return p;
}

}  // namespace ui::App
