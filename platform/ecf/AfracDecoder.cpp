#include "platform/ecf/AfracDecoder.h"

namespace ecf {

QString AfracDecoder::message(const QString& codErro, const QString& msgErro) {
  return "Código do erro => " + codErro + "\r\nMensagem => " + msgErro.trimmed();
}

qint16 AfracDecoder::TrataRetornoAfrac(qint16& intRetorno, bool blockContinue, bool movePointer) {
  cod_ = QString(4, ' ');
  msg_ = QString(80, ' ');
  aux_ = QString(6, ' ');
  intRetorno = driver_.AFRAC_PegarCodigoErro(cod_, msg_, aux_);
  return decisionOf(askWithPointer(prompt_, message(cod_, msg_), blockContinue, movePointer));
}

}  // namespace ecf
