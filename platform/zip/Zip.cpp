#include "platform/zip/Zip.h"

#include "platform/zip/Escrita.h"

#include <QFile>
#include <QFileInfo>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace zip {

bool Compacta(const QString& arquivo, const QStringList& arquivos, QString& erro) {
  return GravaArquivo(arquivo, QStringLiteral("arquivo compactado"), erro, [&](QuaZip& z) {
    for (const QString& nome : arquivos) {
      QFile origem(nome);
      if (!origem.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler o arquivo ") + nome + QStringLiteral(" (") + origem.errorString() +
               QStringLiteral(").");
        return false;
      }
      QuaZipFile destino(&z);
      bool gravado = destino.open(QIODevice::WriteOnly, QuaZipNewInfo(QFileInfo(nome).fileName(), nome));
      while (gravado && !origem.atEnd()) {
        const QByteArray bloco = origem.read(1 << 16);
        gravado = destino.write(bloco) == bloco.size();
      }
      if (gravado) {
        destino.close();
        gravado = destino.getZipError() == 0;
      }
      if (!gravado) {
        erro = QStringLiteral("Não foi possível compactar o arquivo ") + nome + QStringLiteral(".");
        return false;
      }
    }
    return true;
  });
}

QStringList Conteudo(const QString& arquivo) {
  QuaZip z(arquivo);
  if (!z.open(QuaZip::mdUnzip)) return {};
  QStringList nomes = z.getFileNameList();
  z.close();
  return nomes;
}

}  // namespace zip
