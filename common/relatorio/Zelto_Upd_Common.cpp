#include "common/relatorio/Zelto_Upd_Common.h"

#include "platform/vb/Cp1252.h"

#include <QFile>
#include <QStringDecoder>

namespace Zelto_Upd_Common {

QStringList LeLinhas(const QString& caminho, bool* ok) {
  if (ok) *ok = false;
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  if (f.error() != QFile::NoError) return {};
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texto = utf8.decode(bytes);
  if (utf8.hasError()) texto = vb::fromCp1252(bytes);
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  QStringList linhas;
  qsizetype inicio = 0;
  const qsizetype n = texto.size();
  while (inicio < n) {
    qsizetype fim = inicio;
    while (fim < n && texto[fim] != u'\r' && texto[fim] != u'\n') ++fim;
    linhas << texto.mid(inicio, fim - inicio);
    if (fim < n && texto[fim] == u'\r' && fim + 1 < n && texto[fim + 1] == u'\n') ++fim;
    inicio = fim + 1;
  }
  if (ok) *ok = true;
  return linhas;
}

QStringList LeArquivoAtualiza(const QString& caminho) {
  QStringList vazio(6);
  bool ok = false;
  const QStringList linhas = LeLinhas(caminho, &ok);
  if (!ok || linhas.size() < 5) return vazio;
  QStringList r(6);
  for (int i = 1; i <= 5; ++i) r[i] = linhas[i - 1];
  return r;
}

}  // namespace Zelto_Upd_Common
