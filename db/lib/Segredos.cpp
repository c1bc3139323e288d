#include "db/lib/Segredos.h"

#include "common/ParamChaves.h"
#include "db/lib/Amostra.h"
#include "platform/crypto/AssinaturaRsa.h"
#include "platform/crypto/Cifra.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>

#include <openssl/rand.h>

namespace Segredos {

namespace {

const QString kSecaoSeguranca = QStringLiteral("Seguranca");

QString arquivoInstalacao(const QString& raiz) {
  const QString f = QDir(raiz).filePath(QStringLiteral("instalacao.ini"));
  if (!QFile::exists(f)) throw vb::Error(vb::ErrFileNotFound, QStringLiteral("Arquivo não encontrado: ") + f);
  return f;
}

void gravaSeguranca(const QString& arquivo, const QString& chave, const QString& valor) {
  if (!settings::IniFile::write(arquivo, kSecaoSeguranca, chave, valor))
    throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível gravar ") + arquivo);
}

QString digitosAleatorios(int n) {
  QString out;
  while (out.size() < n) {
    unsigned char b = 0;
    if (RAND_bytes(&b, 1) != 1)
      throw vb::Error(vb::ErrInvalidCall, QStringLiteral("A fonte de números aleatórios do sistema falhou."));
    if (b < 250) out += QChar('0' + b % 10);
  }
  return out;
}

// Runs a step in one transaction on cn: rolled back on any failure.
template <typename F>
auto emTransacao(db::Connection& cn, F passo) {
  cn.BeginTrans();
  try {
    auto r = passo();
    cn.CommitTrans();
    return r;
  } catch (...) {
    if (cn.transactionLevel() > 0) cn.RollbackTrans();
    throw;
  }
}

// The same, with a last step outside the database (a file) just before the commit; it
// hands back how to undo itself when the commit fails.
template <typename F, typename G>
auto emTransacao(db::Connection& cn, F passo, G ultimo) {
  cn.BeginTrans();
  try {
    auto r = passo();
    auto desfaz = ultimo();
    try {
      cn.CommitTrans();
    } catch (...) {
      desfaz();
      throw;
    }
    return r;
  } catch (...) {
    if (cn.transactionLevel() > 0) cn.RollbackTrans();
    throw;
  }
}

}  // namespace

QString NovaSenhaAdministrador(const QString& raiz) {
  const QString arquivo = arquivoInstalacao(raiz);
  const QString senha = crypto::RandomPassword(10).toUpper();
  gravaSeguranca(arquivo, QStringLiteral("SenhaSupervisor"), crypto::HashPassword(senha));
  return senha;
}

QString NovaSenhaPadrao(const QString& raiz) {
  const QString arquivo = arquivoInstalacao(raiz);
  const QString senha = crypto::RandomPassword(10);
  gravaSeguranca(arquivo, QStringLiteral("SenhaPadrao"), crypto::HashPassword(senha));
  return senha;
}

QString NovaSenhaLiberacao(db::Connection& cn, const QString& raiz) {
  const QString arquivo = arquivoInstalacao(raiz);
  const QString senha = digitosAleatorios(6);
  const QString hash = crypto::HashPassword(senha);
  emTransacao(cn, [&] {
    cn.Execute("update parametros set par_descricao = ? where par_tabela = ? and par_posicao = ?",
               {hash, int(Param::SenhaLiberacaoVenda.tabela), Param::SenhaLiberacaoVenda.codigo()});
    gravaSeguranca(arquivo, QStringLiteral("SenhaLiberacaoVenda"), hash);
    return 0;
  });
  return senha;
}

int NovaChaveCripto(db::Connection& cn, const QString& raiz) {
  const QString arquivo = arquivoInstalacao(raiz);
  const QString antigaTexto = settings::IniFile::read(arquivo, kSecaoSeguranca, QStringLiteral("ChaveCripto"));
  const QByteArray antiga = crypto::ChaveDeTexto(antigaTexto);
  const QString novaTexto = crypto::RandomPassword(32);
  const QByteArray nova = crypto::ChaveDeTexto(novaTexto);
  return emTransacao(cn, [&] {
    db::Recordset rs;
    rs.Open("select emp_codigo, est_codigo, pos_numero, pos_senha_acesso from pos "
            "where pos_senha_acesso is not null and pos_senha_acesso <> ''",
            cn, db::Mode::Static);
    struct Troca {
      QVariantList chave;
      QString cifrado;
    };
    QList<Troca> trocas;
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString claro = crypto::Decifra(rs.value(3).toString(), antiga);
      if (claro.isEmpty())
        throw vb::Error(vb::ErrInvalidCall,
                        QStringLiteral("A senha de acesso do POS %1 (empresa %2, estabelecimento %3) não pode ser lida com a "
                                       "chave atual; a chave não foi trocada.")
                            .arg(rs.value(2).toString(), rs.value(0).toString(), rs.value(1).toString()));
      const QString cifrado = crypto::Cifra(claro, nova);
      if (cifrado.isEmpty()) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Não foi possível cifrar com a nova chave."));
      trocas.append({{rs.value(0), rs.value(1), rs.value(2)}, cifrado});
    }
    rs.Close();
    for (const Troca& t : trocas)
      cn.Execute("update pos set pos_senha_acesso = ? where emp_codigo = ? and est_codigo = ? and pos_numero = ?",
                 QVariantList{t.cifrado} + t.chave);
    return int(trocas.size());
  }, [&] {
    // The key file last: a failure before leaves the database and the file as they were;
    // a failed commit puts the old key back.
    gravaSeguranca(arquivo, QStringLiteral("ChaveCripto"), novaTexto);
    return [&] { settings::IniFile::write(arquivo, kSecaoSeguranca, QStringLiteral("ChaveCripto"), antigaTexto); };
  });
}

int ProtegeSenhasLogin(db::Connection& cn) {
  return emTransacao(cn, [&] {
    db::Recordset rs;
    rs.Open("select login_id, senha from usuario_system where senha is not null and senha <> ''", cn, db::Mode::Static);
    QList<std::pair<QString, QString>> trocas;
    for (; !rs.Eof(); rs.MoveNext())
      if (!crypto::IsPasswordHash(rs.value(1).toString()))
        trocas.append({rs.value(0).toString(), crypto::HashPassword(rs.value(1).toString())});
    rs.Close();
    for (const auto& [login, hash] : trocas)
      cn.Execute("update usuario_system set senha = ? where login_id = ?", {hash, login});
    return int(trocas.size());
  });
}

ChaveFiscal ChaveArquivoFiscal(const QString& raiz) {
  const QString arquivo = arquivoInstalacao(raiz);
  const QString secao = QStringLiteral("ArquivoFiscal"), chave = QStringLiteral("ChavePrivada");
  const QString nomeada = settings::IniFile::read(arquivo, secao, chave).trimmed();
  ChaveFiscal r;
  // The private key is the owner's alone, each time, whatever mode a copy left it in.
  if (!nomeada.isEmpty()) {
    r.caminho = QDir::cleanPath(QDir(raiz).absoluteFilePath(nomeada));
    Amostra::ProtegeSegredo(r.caminho);
    return r;
  }
  const QString nome = QStringLiteral("chave-arquivo-fiscal.pem");
  r.caminho = QDir(raiz).filePath(nome);
  r.criada = !QFile::exists(r.caminho);
  QString erro;
  if (!crypto::CriaChavePrivadaRsa(r.caminho, 1024, &erro)) throw vb::Error(vb::ErrPermissionDenied, erro);
  Amostra::ProtegeSegredo(r.caminho);
  if (!settings::IniFile::write(arquivo, secao, chave, nome))
    throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível gravar ") + arquivo);
  return r;
}

}  // namespace Segredos
