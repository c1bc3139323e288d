#include "platform/zip/Escrita.h"

#include <QFile>
#include <quazip/quazip.h>

namespace zip {

bool GravaArquivo(const QString& arquivo, const QString& descricao, QString& erro,
                  const std::function<bool(QuaZip&)>& entradas) {
  erro.clear();
  auto falha = [&](const char* acao) {
    erro = QStringLiteral("Não foi possível ") + QString::fromUtf8(acao) + QStringLiteral(" o ") + descricao +
           QLatin1Char(' ') + arquivo + QStringLiteral(".");
  };
  const QString temporario = arquivo + QStringLiteral(".parcial");
  QFile::remove(temporario);
  {
    QuaZip z(temporario);
    if (!z.open(QuaZip::mdCreate)) {
      falha("criar");
      return false;
    }
    const bool escritas = entradas(z);
    z.close();
    if (escritas ? z.getZipError() != 0 : erro.isEmpty()) falha("gravar");
  }
  if (!erro.isEmpty()) {
    QFile::remove(temporario);
    return false;
  }
  QFile::remove(arquivo);
  if (!QFile::rename(temporario, arquivo)) {
    QFile::remove(temporario);
    falha("gravar");
    return false;
  }
  return true;
}

}  // namespace zip
