#include "platform/ecf/AfracDecoder.h"

#include "platform/ui/Screen.h"

namespace ecf {

QString AfracDecoder::message(const QString& codErro, const QString& msgErro) {
  return "Código do erro => " + codErro + "\r\nMensagem => " + msgErro.trimmed();
}

qint16 AfracDecoder::TrataRetornoAfrac(qint16& intRetorno, bool blockContinue, bool movePointer) {
  cod_ = QString(4, ' ');
  msg_ = QString(80, ' ');
  aux_ = QString(6, ' ');
  intRetorno = driver_.AFRAC_PegarCodigoErro(cod_, msg_, aux_);
  if (movePointer) ui::screen().setMousePointer(ui::vbDefault);
  const int answer = prompt_.MostraErroEcf(message(cod_, msg_), blockContinue);
  if (movePointer) ui::screen().setMousePointer(ui::vbHourglass);
  return decisionOf(answer);
}

}  // namespace ecf
