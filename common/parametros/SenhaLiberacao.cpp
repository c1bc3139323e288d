#include "common/parametros/SenhaLiberacao.h"

#include "common/Conexao.h"
#include "common/ParamChaves.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/settings/IniFile.h"

namespace Param {

bool EhSenhaLiberacao(short tabela, const QString& posicao) {
  return tabela == SenhaLiberacaoVenda.tabela && posicao == SenhaLiberacaoVenda.codigo();
}

bool ConfereSenhaLiberacao(const QString& digitada) {
  return crypto::VerifyPassword(digitada, LeParametro(SenhaLiberacaoVenda));
}

QString GuardaSenha(const QString& senha) {
  return crypto::IsPasswordHash(senha) ? senha : crypto::HashPassword(senha);
}

QString SenhaLiberacaoInicial() {
  return settings::IniFile::read(Conexao::ArquivoInstalacao(), QStringLiteral("Seguranca"),
                                 QStringLiteral("SenhaLiberacaoVenda"))
      .trimmed();
}

}  // namespace Param
