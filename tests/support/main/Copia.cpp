#include "tests/support/main/Copia.h"

namespace testkit {

// Defined by the unit the build writes in its own folder.
extern const char* const kRaizDoFonte;
extern const char* const kRaizDaCompilacao;

QString noFonte(const QString& relativo) {
  return QString::fromUtf8(kRaizDoFonte) + u'/' + relativo;
}

QString naCompilacao(const QString& relativo) {
  return QString::fromUtf8(kRaizDaCompilacao) + u'/' + relativo;
}

}  // namespace testkit
