#include "common/ParamKey.h"

#include "common/FuncoesDiv.h"
#include "platform/vb/Error.h"

#include <cstring>

namespace Param {

ParamKey ParamKey::Composta(short tabela, std::initializer_list<Parte> partes) {
  QString codigo;
  for (const Parte& p : partes) codigo += p.texto;
  const QByteArray bytes = codigo.toLatin1();
  if (bytes.size() > kTamanho)
    throw vb::Error(vb::ErrInvalidCall,
                    QStringLiteral("Código de parâmetro longo demais: %1/%2").arg(tabela).arg(codigo));
  ParamKey k;
  k.tabela = tabela;
  std::memcpy(k.posicao, bytes.constData(), size_t(bytes.size()));
  return k;
}

QString Rotulo(const ParamKey& chave) { return QString::number(chave.tabela) + "/" + chave.codigo(); }

QString LeParametro(const ParamKey& chave, bool obrigatorio, const QString& estacao) {
  return FuncoesDiv::LeParametro(chave.tabela, chave.codigo(), obrigatorio, estacao);
}

void GravaParametro(const ParamKey& chave, const QString& valor, const QString& comentario, const QString& estacao,
                    short seq, const QString& modulo, const QString& obs) {
  FuncoesDiv::GravaParametro(chave.tabela, chave.codigo(), valor, comentario, estacao, seq, modulo, obs);
}

}  // namespace Param
