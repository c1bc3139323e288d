#include "platform/zip/ZipEntradas.h"

#include "platform/zip/Escrita.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QFile>
#include <QFileInfo>

namespace zip {

bool LeEntradas(const QString& arquivo, QList<Entrada>& entradas, QString& erro) {
  erro.clear();
  entradas.clear();
  if (!QFileInfo(arquivo).isFile()) {
    erro = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não existe.");
    return false;
  }
  QuaZip z(arquivo);
  if (!z.open(QuaZip::mdUnzip)) {
    erro = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é um arquivo compactado válido.");
    return false;
  }
  for (bool mais = z.goToFirstFile(); mais; mais = z.goToNextFile()) {
    const QString nome = z.getCurrentFileName();
    if (nome.endsWith(QLatin1Char('/'))) continue;
    QuaZipFile f(&z);
    if (!f.open(QIODevice::ReadOnly)) {
      erro = QStringLiteral("Não foi possível ler ") + nome + QStringLiteral(" em ") + arquivo + QStringLiteral(".");
      break;
    }
    Entrada e;
    e.nome = nome;
    e.dados = f.readAll();
    QuaZipFileInfo64 info;
    if (z.getCurrentFileInfo(&info)) e.armazenada = info.method == 0;
    f.close();
    if (f.getZipError() != 0) {
      erro = QStringLiteral("Não foi possível ler ") + nome + QStringLiteral(" em ") + arquivo +
             QStringLiteral(" (dados corrompidos).");
      break;
    }
    entradas.append(std::move(e));
  }
  z.close();
  if (erro.isEmpty() && entradas.isEmpty())
    erro = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é um arquivo compactado válido.");
  if (!erro.isEmpty()) {
    entradas.clear();
    return false;
  }
  return true;
}

bool GravaEntradas(const QString& arquivo, const QList<Entrada>& entradas, QString& erro) {
  return GravaArquivo(arquivo, QStringLiteral("arquivo"), erro, [&](QuaZip& z) {
    for (const Entrada& e : entradas) {
      QuaZipFile destino(&z);
      QuaZipNewInfo info(e.nome);
      // A regular file, rw-r--r--, so that any unzip extracts it readable.
      info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                          QFile::ReadGroup | QFile::ReadOther);
      const int metodo = e.armazenada ? 0 : 8;  // stored, or deflated
      bool gravada = destino.open(QIODevice::WriteOnly, info, nullptr, 0, metodo) && destino.write(e.dados) == e.dados.size();
      if (gravada) {
        destino.close();
        gravada = destino.getZipError() == 0;
      }
      if (!gravada) {
        erro = QStringLiteral("Não foi possível gravar ") + e.nome + QStringLiteral(" em ") + arquivo +
               QStringLiteral(".");
        return false;
      }
    }
    return true;
  });
}

}  // namespace zip
