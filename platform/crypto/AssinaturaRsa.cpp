#include "platform/crypto/AssinaturaRsa.h"

#include <QFile>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace crypto {

namespace {

struct LiberaPkeyRsa {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using PkeyRsa = std::unique_ptr<EVP_PKEY, LiberaPkeyRsa>;

QString erroOpensslRsa(const QString& contexto) {
  const unsigned long e = ERR_get_error();
  ERR_clear_error();
  if (e == 0) return contexto;
  char texto[256];
  ERR_error_string_n(e, texto, sizeof texto);
  return contexto + QStringLiteral(": ") + QString::fromLatin1(texto);
}

void defineErroRsa(QString* erro, const QString& texto) {
  if (erro) *erro = texto;
}

QByteArray leArquivoRsa(const QString& caminho, bool* ok) {
  QFile f(caminho);
  *ok = f.open(QIODevice::ReadOnly);
  return *ok ? f.readAll() : QByteArray();
}

PkeyRsa lePrivadaRsa(const QString& caminho, QString* erro) {
  bool ok = false;
  const QByteArray pem = leArquivoRsa(caminho, &ok);
  if (!ok) {
    defineErroRsa(erro, QStringLiteral("Não foi possível ler a chave %1").arg(caminho));
    return nullptr;
  }
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  // A key kept under a pass phrase is refused: without a callback the library would ask for
  // the phrase on a terminal no one watches.
  bool pediuSenha = false;
  const auto recusaSenha = [](char*, int, int, void* pediu) -> int {
    *static_cast<bool*>(pediu) = true;
    return -1;
  };
  PkeyRsa chave(PEM_read_bio_PrivateKey(bio, nullptr, recusaSenha, &pediuSenha));
  BIO_free(bio);
  if (pediuSenha) {
    ERR_clear_error();
    defineErroRsa(erro, QStringLiteral("A chave %1 está protegida por senha: grave-a sem senha, legível só pelo "
                                       "usuário do programa.")
                            .arg(caminho));
    return nullptr;
  }
  if (!chave || EVP_PKEY_base_id(chave.get()) != EVP_PKEY_RSA) {
    defineErroRsa(erro, erroOpensslRsa(QStringLiteral("Chave privada inválida em %1").arg(caminho)));
    return nullptr;
  }
  return chave;
}

// Writes the PEM text, readable by the owner only when privada.
bool gravaPemRsa(const QString& caminho, const QByteArray& pem, bool privada, QString* erro) {
  QFile f(caminho);
  if (privada) {
    // Created empty with the owner's rights before the key goes in.
    f.remove();
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      defineErroRsa(erro, QStringLiteral("Não foi possível gravar %1").arg(caminho));
      return false;
    }
  } else if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    defineErroRsa(erro, QStringLiteral("Não foi possível gravar %1").arg(caminho));
    return false;
  }
  if (f.write(pem) != pem.size() || !f.flush()) {
    f.close();
    f.remove();
    defineErroRsa(erro, QStringLiteral("Não foi possível gravar %1").arg(caminho));
    return false;
  }
  return true;
}

QByteArray pemDeBioRsa(BIO* bio) {
  char* dados = nullptr;
  const long n = BIO_get_mem_data(bio, &dados);
  return QByteArray(dados, int(n));
}

}  // namespace

bool CriaChavePrivadaRsa(const QString& caminhoPrivada, int bits, QString* erro) {
  if (QFile::exists(caminhoPrivada)) return lePrivadaRsa(caminhoPrivada, erro) != nullptr;
  PkeyRsa chave(EVP_RSA_gen(static_cast<unsigned int>(bits)));
  if (!chave) {
    defineErroRsa(erro, erroOpensslRsa(QStringLiteral("Não foi possível gerar a chave")));
    return false;
  }
  BIO* bio = BIO_new(BIO_s_mem());
  const bool ok = PEM_write_bio_PrivateKey(bio, chave.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  const QByteArray pem = ok ? pemDeBioRsa(bio) : QByteArray();
  BIO_free(bio);
  if (!ok) {
    defineErroRsa(erro, erroOpensslRsa(QStringLiteral("Não foi possível gravar a chave")));
    return false;
  }
  return gravaPemRsa(caminhoPrivada, pem, true, erro);
}

bool CriaChavePublicaRsa(const QString& caminhoPrivada, const QString& caminhoPublica, QString* erro) {
  PkeyRsa chave = lePrivadaRsa(caminhoPrivada, erro);
  if (!chave) return false;
  BIO* bio = BIO_new(BIO_s_mem());
  const bool ok = PEM_write_bio_PUBKEY(bio, chave.get()) == 1;
  const QByteArray pem = ok ? pemDeBioRsa(bio) : QByteArray();
  BIO_free(bio);
  if (!ok) {
    defineErroRsa(erro, erroOpensslRsa(QStringLiteral("Não foi possível gravar a chave pública")));
    return false;
  }
  return gravaPemRsa(caminhoPublica, pem, false, erro);
}

QString AssinaMd5Rsa(const QString& caminhoPrivada, const QByteArray& dados, QString* erro) {
  PkeyRsa chave = lePrivadaRsa(caminhoPrivada, erro);
  if (!chave) return {};
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_PKEY_CTX* pctx = nullptr;
  size_t tamanho = 0;
  bool ok = EVP_DigestSignInit(ctx, &pctx, EVP_md5(), nullptr, chave.get()) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) == 1 &&
            EVP_DigestSignUpdate(ctx, dados.constData(), size_t(dados.size())) == 1 &&
            EVP_DigestSignFinal(ctx, nullptr, &tamanho) == 1;
  QByteArray assinatura(int(tamanho), '\0');
  ok = ok && EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho) == 1;
  EVP_MD_CTX_free(ctx);
  if (!ok) {
    defineErroRsa(erro, erroOpensslRsa(QStringLiteral("Não foi possível assinar")));
    return {};
  }
  assinatura.resize(int(tamanho));
  return QString::fromLatin1(assinatura.toHex());
}

bool VerificaMd5Rsa(const QString& caminhoPublica, const QByteArray& dados, const QString& assinaturaHex) {
  bool lido = false;
  const QByteArray pem = leArquivoRsa(caminhoPublica, &lido);
  if (!lido) return false;
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  PkeyRsa chave(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
  BIO_free(bio);
  if (!chave) return false;
  const QByteArray assinatura = QByteArray::fromHex(assinaturaHex.toLatin1());
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_md5(), nullptr, chave.get()) == 1 &&
                  EVP_DigestVerifyUpdate(ctx, dados.constData(), size_t(dados.size())) == 1 &&
                  EVP_DigestVerifyFinal(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                        size_t(assinatura.size())) == 1;
  EVP_MD_CTX_free(ctx);
  ERR_clear_error();
  return ok;
}

namespace {
QByteArray hexDoParametroRsa(const EVP_PKEY* chave, const char* nome) {
  BIGNUM* bn = nullptr;
  if (EVP_PKEY_get_bn_param(chave, nome, &bn) != 1 || !bn) return {};
  char* hex = BN_bn2hex(bn);
  const QByteArray r(hex ? hex : "");
  OPENSSL_free(hex);
  BN_free(bn);
  return r;
}
}  // namespace

bool ExportaChavePublicaRsa(const QString& caminhoPrivada, ChavePublicaRsa* chave, QString* erro) {
  PkeyRsa p = lePrivadaRsa(caminhoPrivada, erro);
  if (!p) return false;
  ChavePublicaRsa c;
  c.modulo = hexDoParametroRsa(p.get(), OSSL_PKEY_PARAM_RSA_N);
  c.expoente = hexDoParametroRsa(p.get(), OSSL_PKEY_PARAM_RSA_E);
  c.bits = EVP_PKEY_get_bits(p.get());
  if (c.modulo.isEmpty() || c.expoente.isEmpty()) {
    defineErroRsa(erro, erroOpensslRsa(QStringLiteral("Chave privada inválida em %1").arg(caminhoPrivada)));
    return false;
  }
  if (chave) *chave = c;
  return true;
}

}  // namespace crypto
