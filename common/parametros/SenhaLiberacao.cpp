#include "common/parametros/SenhaLiberacao.h"

#include "common/Conexao.h"
#include "common/ParamChaves.h"
#include "platform/crypto/PasswordHash.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"

#include <algorithm>

namespace Param {

bool EhSenhaLiberacao(short tabela, const QString& posicao) {
  return tabela == SenhaLiberacaoVenda.tabela && posicao == SenhaLiberacaoVenda.codigo();
}

bool ConfereSenhaLiberacao(const QString& digitada) {
  return crypto::VerifyPassword(digitada, LeParametro(SenhaLiberacaoVenda));
}

namespace {

constexpr qint64 kEsquecimentoMs = 60 * 60 * 1000;  // an hour without a wrong try
constexpr qint64 kPausaMaximaMs = 10 * 60 * 1000;
constexpr int kFalhasSemPausa = 2;

QString tabelaTentativas() { return FuncoesDiv::NomeTabela(QStringLiteral("senha_tentativas")); }
qint64 agoraMs() { return ui::clock().now().toMSecsSinceEpoch(); }

struct Tentativas {
  int falhas = 0;
  qint64 ultima = 0, pausa = 0;
};

// The row of this station and login; none (or one forgotten by now) counts nothing.
Tentativas leTentativas() {
  db::Recordset rs;
  rs.Open(" select falhas, ultima_ms, pausa_ms from " + tabelaTentativas() + " where estacao = ? and usuario = ? ",
          cnnBanco, db::Mode::Static, {strEstacao, strUsuario});
  Tentativas t;
  if (rs.Eof()) return t;
  t = {rs.value(0).toInt(), rs.value(1).toLongLong(), rs.value(2).toLongLong()};
  if (agoraMs() - t.ultima > kEsquecimentoMs) t = {};
  return t;
}

// The counter must never stop a sale by itself: a failure to read or write it is logged.
void logaFalha(const std::exception& e) {
  vb::Err().Set(e);
  FuncoesDiv::GravaLogErro(QStringLiteral("SenhaLiberacao.Tentativas"));
}

}  // namespace

int PausaSenhaLiberacao() {
  try {
    const qint64 falta = leTentativas().pausa - agoraMs();
    return falta > 0 ? int((falta + 999) / 1000) : 0;
  } catch (const std::exception& e) {
    logaFalha(e);
    return 0;
  }
}

void FalhaSenhaLiberacao() {
  try {
    Tentativas t = leTentativas();
    const qint64 agora = agoraMs();
    ++t.falhas;
    const int dobras = std::min(t.falhas - kFalhasSemPausa, 20);
    t.pausa = dobras > 0 ? agora + std::min(kPausaMaximaMs, qint64(1000) << dobras) : 0;
    const QVariantList chave{strEstacao, strUsuario};
    cnnBanco.Execute(" delete from " + tabelaTentativas() + " where estacao = ? and usuario = ? ", chave);
    cnnBanco.Execute(" insert into " + tabelaTentativas() +
                         " (estacao, usuario, falhas, ultima_ms, pausa_ms) values (?, ?, ?, ?, ?) ",
                     {strEstacao, strUsuario, t.falhas, agora, t.pausa});
  } catch (const std::exception& e) {
    logaFalha(e);
  }
}

void AcertoSenhaLiberacao() {
  try {
    cnnBanco.Execute(" delete from " + tabelaTentativas() + " where estacao = ? and usuario = ? ", {strEstacao, strUsuario});
  } catch (const std::exception& e) {
    logaFalha(e);
  }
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
