#include "platform/ecf/DarumaDecoder.h"

namespace ecf {

QString DarumaDecoder::message(qint16 ack, qint16 st1, qint16 st2, const QString& erroExtendido) {
  return QString("Ack => %1 / St1 => %2 / St2 => %3 / Mensagem => %4")
      .arg(ack)
      .arg(st1)
      .arg(st2)
      .arg(erroExtendido.trimmed());
}

qint16 DarumaDecoder::TrataRetornoDaruma(bool blockContinue) {
  qint16 ack = 0, st1 = 0, st2 = 0;
  driver_.Daruma_FI_RetornoImpressora(ack, st1, st2);
  QString erro(4, ' ');
  driver_.Daruma_FI_RetornaErroExtendido(erro);
  return decisionOf(askWithPointer(prompt_, message(ack, st1, st2, erro), blockContinue));
}

}  // namespace ecf
