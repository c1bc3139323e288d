#include "common/layout/ExecutaLayout.h"

#include "common/layout/ControleScript.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QStringDecoder>

namespace ImpPedOrc {

QString LeLayout(const QString& caminho) {
  QFile f(caminho);
  if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
    throw vb::Error(vb::ErrFileNotFound, QStringLiteral("Arquivo não encontrado: %1").arg(caminho));
  const QByteArray bytes = f.readAll();
  f.close();
  QByteArrayView corpo(bytes);
  if (corpo.startsWith("\xEF\xBB\xBF")) corpo = corpo.sliced(3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texto = utf8.decode(corpo);
  if (!utf8.hasError()) return texto;
  return vb::fromCp1252(bytes);
}

QVariant ExecutaLayout(script::ScriptControl& motor, const QString& caminho, const QString& procedimento,
                       QVariantList& argumentos, bool esvaziaSaida) {
  const QString codigo = LeLayout(caminho);
  motor.Reset();
  motor.AddCode(codigo);
  if (esvaziaSaida && !argumentos.isEmpty()) argumentos[0] = QVariant();
  motor.Run(procedimento, argumentos);
  return argumentos.isEmpty() ? QVariant() : argumentos[0];
}

QVariant ExecutaLayout(const QString& caminho, const QString& procedimento, QVariantList& argumentos) {
  return ExecutaLayout(MotorAtivo(), caminho, procedimento, argumentos);
}

}  // namespace ImpPedOrc
