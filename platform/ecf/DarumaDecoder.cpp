#include "platform/ecf/DarumaDecoder.h"

#include "platform/ecf/PrinterText.h"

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
  QString text = message(ack, st1, st2, erro);
  // The extended code names the refusal by number only: a day left without its Z reduction is
  // read from the printer's movement date against its own.
  QString movimento(6, ' '), data(6, ' '), hora(6, ' ');
  if (driver_.Daruma_FI_DataMovimento(movimento) == 1 && driver_.Daruma_FI_DataHoraImpressora(data, hora) == 1)
    if (const QString pendente = reductionPendingText(movimento, data); !pendente.isEmpty()) text += " / " + pendente;
  return decisionOf(askWithPointer(prompt_, text, blockContinue));
}

}  // namespace ecf
