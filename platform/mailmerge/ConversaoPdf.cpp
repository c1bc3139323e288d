#include "platform/mailmerge/ConversaoPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace mailmerge {

QString ProgramaLibreOffice() {
  for (const char* nome : {"soffice", "libreoffice"}) {
    const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
    if (!p.isEmpty()) return p;
  }
  return {};
}

bool ConvertePdf(const QString& documento, const QString& pdf, QString& erro, int limiteMs) {
  return Converte(documento, QStringLiteral("pdf"), pdf, erro, limiteMs);
}

bool Converte(const QString& documento, const QString& formato, const QString& saida, QString& erro, int limiteMs) {
  erro.clear();
  const QString programa = ProgramaLibreOffice();
  if (programa.isEmpty()) {
    erro = formato == QLatin1String("pdf")
               ? QStringLiteral("O LibreOffice não está instalado; não foi possível gerar o PDF.")
               : QStringLiteral("O LibreOffice não está instalado; não foi possível converter ") + documento +
                     QStringLiteral(".");
    return false;
  }
  if (!QFileInfo(documento).isFile()) {
    erro = QStringLiteral("O arquivo ") + documento + QStringLiteral(" não existe.");
    return false;
  }
  QTemporaryDir trabalho;
  if (!trabalho.isValid()) {
    erro = QStringLiteral("Não foi possível criar a pasta temporária da conversão.");
    return false;
  }
  const QString perfil = trabalho.filePath(QStringLiteral("perfil"));
  const QString pasta = trabalho.filePath(QStringLiteral("saida"));
  QDir().mkpath(pasta);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                     QStringLiteral("--convert-to"), formato, QStringLiteral("--outdir"), pasta,
                     QFileInfo(documento).absoluteFilePath()});
  if (!p.waitForStarted(10000)) {
    erro = QStringLiteral("Não foi possível iniciar o LibreOffice (") + p.errorString() + QStringLiteral(").");
    return false;
  }
  if (!p.waitForFinished(limiteMs)) {
    p.kill();
    p.waitForFinished(5000);
    erro = QStringLiteral("O LibreOffice não concluiu a conversão no tempo limite.");
    return false;
  }
  const QString gerado = QDir(pasta).filePath(QFileInfo(documento).completeBaseName() + QStringLiteral(".") + formato);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo(gerado).isFile()) {
    erro = QStringLiteral("O LibreOffice não converteu ") + documento + QStringLiteral(" para ") + formato.toUpper() + QStringLiteral(": ") +
           QString::fromLocal8Bit(p.readAll()).trimmed();
    return false;
  }
  QFile::remove(saida);
  if (!QFile::copy(gerado, saida)) {
    erro = QStringLiteral("Não foi possível gravar o arquivo ") + saida + QStringLiteral(".");
    return false;
  }
  return true;
}

}  // namespace mailmerge
