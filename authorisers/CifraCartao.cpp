#include "authorisers/CifraCartao.h"

#include "common/Conexao.h"
#include "platform/crypto/Blowfish.h"
#include "platform/vb/Error.h"

namespace {

crypto::Blowfish& cifraDoCartao() {
  static crypto::Blowfish bf;
  return bf;
}

crypto::Blowfish& cifraPronta() {
  if (!cifraDoCartao().temChave()) CarregaChaveCripto();
  return cifraDoCartao();
}

}  // namespace

void CarregaChaveCripto() {
  const QString texto = Conexao::ChaveCartaoInstalacao().trimmed();
  if (texto.isEmpty())
    throw vb::Error(5, QStringLiteral("A chave dos dados do cartão não está configurada na instalação (instalacao.ini)."));
  if (!cifraDoCartao().defineChave(crypto::Blowfish::chaveDeHex(texto)))
    throw vb::Error(5, QStringLiteral("A cifra dos dados do cartão não pôde ser preparada."));
}

QString Criptografa(const QString& texto) { return cifraPronta().criptografaHex(texto); }

QString Descriptografa(const QString& hex) {
  if (hex.isEmpty()) throw vb::Error(5, QStringLiteral("Argumento ou chamada de procedimento inválida"));
  return cifraPronta().descriptografaHex(hex);
}
