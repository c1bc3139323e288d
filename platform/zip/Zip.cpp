#include "platform/zip/Zip.h"

#include <QFile>
#include <QFileInfo>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace zip {

bool Compacta(const QString& arquivo, const QStringList& arquivos, QString& erro) {
  erro.clear();
  const QString temporario = arquivo + QStringLiteral(".parcial");
  QFile::remove(temporario);
  {
    QuaZip z(temporario);
    if (!z.open(QuaZip::mdCreate)) {
      erro = QStringLiteral("Não foi possível criar o arquivo compactado ") + arquivo + QStringLiteral(".");
      return false;
    }
    for (const QString& nome : arquivos) {
      QFile origem(nome);
      if (!origem.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler o arquivo ") + nome + QStringLiteral(" (") + origem.errorString() +
               QStringLiteral(").");
        break;
      }
      QuaZipFile destino(&z);
      if (!destino.open(QIODevice::WriteOnly, QuaZipNewInfo(QFileInfo(nome).fileName(), nome))) {
        erro = QStringLiteral("Não foi possível compactar o arquivo ") + nome + QStringLiteral(".");
        break;
      }
      while (!origem.atEnd()) {
        const QByteArray bloco = origem.read(1 << 16);
        if (destino.write(bloco) != bloco.size()) {
          erro = QStringLiteral("Não foi possível compactar o arquivo ") + nome + QStringLiteral(".");
          break;
        }
      }
      destino.close();
      if (erro.isEmpty() && destino.getZipError() != 0)
        erro = QStringLiteral("Não foi possível compactar o arquivo ") + nome + QStringLiteral(".");
      if (!erro.isEmpty()) break;
    }
    z.close();
    if (erro.isEmpty() && z.getZipError() != 0)
      erro = QStringLiteral("Não foi possível gravar o arquivo compactado ") + arquivo + QStringLiteral(".");
  }
  if (!erro.isEmpty()) {
    QFile::remove(temporario);
    return false;
  }
  QFile::remove(arquivo);
  if (!QFile::rename(temporario, arquivo)) {
    QFile::remove(temporario);
    erro = QStringLiteral("Não foi possível gravar o arquivo compactado ") + arquivo + QStringLiteral(".");
    return false;
  }
  return true;
}

QStringList Conteudo(const QString& arquivo) {
  QuaZip z(arquivo);
  if (!z.open(QuaZip::mdUnzip)) return {};
  QStringList nomes = z.getFileNameList();
  z.close();
  return nomes;
}

}  // namespace zip
