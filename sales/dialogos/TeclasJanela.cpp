#include "sales/dialogos/TeclasJanela.h"

#include "common/shell/ProtocoloBotoes.h"

bool TeclaDaBarra(QKeyEvent* k) {
  if (k->key() == Qt::Key_F2) return true;
  short tecla = ProtocoloBotoes::CodigoTecla(k->key());
  if (tecla == 0 || tecla == 13 || tecla == 9) return false;
  return ProtocoloBotoes::ExecutaBotao(QString(), tecla);
}
