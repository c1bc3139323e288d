#pragma once
// The agreement-card authorisers as the sales call them: the web service's methods (each
// answer plain text; nullopt when the call failed: description unreadable, unreachable, a
// fault or the 120000 ms time-out, with the failure's text in `erro`) and the COMUNIX
// exchanges. The real implementation is a thin adapter over net::ClienteSoap, the card
// cipher and authorisers/comunix; tests put a scripted double in its place.

#include "authorisers/comunix/Comunix.h"
#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace convenio {

class AutorizadorConvenio {
 public:
  virtual ~AutorizadorConvenio() = default;

  // `endereco`: the service's description address (pos_conexao).
  // Kind 1: card without its first character, that character, total in cents, access code,
  // access password in plain text, payment condition.
  virtual std::optional<QString> GeraAutorizacao(const QString& endereco, const QString& cartaoResto,
                                                 const QString& cartaoPrimeiro, const QString& totalCentavos,
                                                 const QString& codigoAcesso, const QString& senhaAcesso,
                                                 qint32 condicao, QString* erro = nullptr) = 0;
  // Kind 1, after a granted authorisation: the authorisation text and the product list.
  virtual std::optional<QString> InformarProdutos(const QString& endereco, const QString& autorizacao,
                                                  const QString& produtos, QString* erro = nullptr) = 0;
  // Kind 2: the six arguments in plain text; the implementation enciphers each and deciphers
  // the answer.
  virtual std::optional<QString> EfetuaVenda(const QString& endereco, const QStringList& argumentos,
                                             QString* erro = nullptr) = 0;
  // The invoice notice: authorisation text, invoice number (six digits), prescription "S"/"N".
  virtual std::optional<QString> InformaNF(const QString& endereco, const QString& autorizacao,
                                           const QString& nota, const QString& receita,
                                           QString* erro = nullptr) = 0;
  // The undo of an authorisation: authorisation text, total in cents. Empty answer: undone.
  virtual std::optional<QString> cancelaautor(const QString& endereco, const QString& autorizacao,
                                              const QString& totalCentavos, QString* erro = nullptr) = 0;

  // COMUNIX (terminal 99).
  virtual comunix::ResultadoVenda Venda(const comunix::Venda& venda) = 0;
  virtual comunix::ResultadoCancela Cancela(const QString& cartao, const QString& autorizacao, vb::Currency total,
                                            comunix::FormaCancelamento forma = comunix::FormaCancelamento::Comanda) = 0;
};

// The authoriser in use: the real one unless a test set a substitute.
AutorizadorConvenio& Autorizador();
// nullptr restores the real one. The substitute is not owned.
void DefineAutorizador(AutorizadorConvenio* substituto);

}  // namespace convenio
