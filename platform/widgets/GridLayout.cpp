#include "platform/widgets/GridLayout.h"

#include <QFile>
#include <QStringList>

namespace widgets {

LayoutGrade LayoutGrade::analisa(const QString& texto) {
  LayoutGrade l;
  const QStringList linhas = texto.split(QLatin1Char('\n'));
  for (QString linha : linhas) {
    linha = linha.trimmed();
    if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
    const QStringList p = linha.split(QLatin1Char('|'));
    ColunaGrade c;
    c.campo = p.value(0).trimmed();
    if (c.campo.isEmpty()) continue;
    c.titulo = p.size() > 1 ? p.value(1).trimmed() : c.campo;
    c.largura = qMax(0, p.value(2).trimmed().toInt());
    const QString o = p.value(3).trimmed().toLower();
    c.oculta = o == QLatin1String("1") || o == QLatin1String("s") || o == QLatin1String("true");
    l.colunas << c;
  }
  return l;
}

bool LayoutGrade::carrega(const QString& arquivo) {
  colunas.clear();
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *this = analisa(QString::fromUtf8(f.readAll()));
  return true;
}

}  // namespace widgets
