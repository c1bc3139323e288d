#include "sales/dialogos/Promocional.h"

#include "common/Sessao.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Convert.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace Promocional {

namespace {
const QString kAplicacaoPromocional = QStringLiteral("Rezeza");
}

QString Secao() { return QString::number(intEmpresa); }

QString Le(const QString& chave, const QString& padrao) {
  return settings::GetSetting(kAplicacaoPromocional, Secao(), chave, padrao);
}

void Grava(const QString& chave, const QString& valor) { settings::SaveSetting(kAplicacaoPromocional, Secao(), chave, valor); }

int LeNumero(const QString& chave, const QString& padrao) {
  try {
    const double v = vb::Val(Le(chave, padrao));
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return int(v);
  } catch (const std::exception&) {
  }
  return 0;
}

void ListaFotos(const QString& pasta) {
  xaFotos.ReDim(1, 0, 1, 1);
  intFotoAtual = 0;
  if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\')) return;
  const QDir dir(pasta);
  if (!QFileInfo(dir.absolutePath()).isDir() || !QFileInfo(dir.absolutePath()).isReadable()) return;
  const QStringList nomes = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& nome : nomes) {
    if (intFotoAtual == std::numeric_limits<short>::max()) break;
    if (nome.size() < 5 || !(nome.endsWith(QLatin1String(".jpg")) || nome.endsWith(QLatin1String(".bmp")))) continue;
    const int linha = xaFotos.AppendRow();
    xaFotos.setValue(linha, 1, nome);
    ++intFotoAtual;
  }
}

}  // namespace Promocional
