#include "platform/mailmerge/ConversaoPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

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

namespace {

// One LibreOffice run converting `documentos` to `formato` into `saidas` (one path per
// document); on failure the outputs already copied are removed.
bool converteCp(const QStringList& documentos, const QString& formato, const QStringList& saidas, QString& erro,
                int limiteMs) {
  erro.clear();
  const QString programa = ProgramaLibreOffice();
  if (programa.isEmpty()) {
    erro = formato == QLatin1String("pdf")
               ? QStringLiteral("O LibreOffice não está instalado; não foi possível gerar o PDF.")
               : QStringLiteral("O LibreOffice não está instalado; não foi possível converter ") + documentos.join(u' ') +
                     QStringLiteral(".");
    return false;
  }
  QStringList nomes;
  for (const QString& documento : documentos) {
    if (!QFileInfo(documento).isFile()) {
      erro = QStringLiteral("O arquivo ") + documento + QStringLiteral(" não existe.");
      return false;
    }
    // Two documents of one base name would write one output.
    const QString base = QFileInfo(documento).completeBaseName();
    if (nomes.contains(base)) {
      erro = QStringLiteral("Dois documentos com o nome ") + base + QStringLiteral(" na mesma conversão.");
      return false;
    }
    nomes << base;
  }
  // A first start on a fresh profile now and then aborts inside LibreOffice (seen while other
  // instances start beside it): a run that ends without the outputs is tried once more, on a
  // profile of its own.
  QTemporaryDir trabalho;
  QString pasta;
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    if (!trabalho.isValid()) {
      erro = QStringLiteral("Não foi possível criar a pasta temporária da conversão.");
      return false;
    }
    const QString perfil = trabalho.filePath(QStringLiteral("perfil%1").arg(tentativa));
    pasta = trabalho.filePath(QStringLiteral("saida%1").arg(tentativa));
    QDir().mkpath(pasta);
    QStringList argumentos = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                              QStringLiteral("--convert-to"), formato, QStringLiteral("--outdir"), pasta};
    for (const QString& documento : documentos) argumentos << QFileInfo(documento).absoluteFilePath();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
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
    const QString saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    erro.clear();
    for (int i = 0; i < documentos.size() && erro.isEmpty(); ++i) {
      const QString gerado = QDir(pasta).filePath(nomes[i] + QStringLiteral(".") + formato);
      if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo(gerado).isFile())
        erro = QStringLiteral("O LibreOffice não converteu ") + documentos[i] + QStringLiteral(" para ") + formato.toUpper() +
               QStringLiteral(": ") + saida;
    }
    if (erro.isEmpty()) break;
  }
  if (!erro.isEmpty()) return false;
  for (int i = 0; i < documentos.size(); ++i) {
    QFile::remove(saidas[i]);
    if (!QFile::copy(QDir(pasta).filePath(nomes[i] + QStringLiteral(".") + formato), saidas[i])) {
      erro = QStringLiteral("Não foi possível gravar o arquivo ") + saidas[i] + QStringLiteral(".");
      for (int j = 0; j <= i; ++j) QFile::remove(saidas[j]);
      return false;
    }
  }
  return true;
}

}  // namespace

bool Converte(const QString& documento, const QString& formato, const QString& saida, QString& erro, int limiteMs) {
  return converteCp({documento}, formato, {saida}, erro, limiteMs);
}

bool ConvertePdfs(const QStringList& documentos, QString& erro, int limiteMsPorDocumento) {
  if (documentos.isEmpty()) {
    erro.clear();
    return true;
  }
  QStringList pdfs;
  for (const QString& d : documentos) {
    const QFileInfo f(d);
    pdfs << f.dir().filePath(f.completeBaseName() + QStringLiteral(".pdf"));
  }
  return converteCp(documentos, QStringLiteral("pdf"), pdfs, erro,
                    30000 + limiteMsPorDocumento * int(std::min<qsizetype>(documentos.size(), 30000)));
}

}  // namespace mailmerge
