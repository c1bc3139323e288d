// The real agreement-card authoriser: each web method one SOAP call on the terminal's
// description address (120000 ms), the card cipher around EfetuaVenda, and the COMUNIX
// exchanges of authorisers/comunix.

#include "authorisers/AutorizadorConvenio.h"

#include "authorisers/CifraCartao.h"
#include "platform/net/ClienteSoap.h"

#include <exception>

namespace convenio {

namespace {

class AutorizadorReal final : public AutorizadorConvenio {
 public:
  std::optional<QString> GeraAutorizacao(const QString& endereco, const QString& cartaoResto,
                                         const QString& cartaoPrimeiro, const QString& totalCentavos,
                                         const QString& codigoAcesso, const QString& senhaAcesso, qint32 condicao,
                                         QString* erro) override {
    return chama(endereco, QStringLiteral("GeraAutorizacao"),
                 {cartaoResto, cartaoPrimeiro, totalCentavos, codigoAcesso, senhaAcesso, QString::number(condicao)},
                 erro);
  }
  std::optional<QString> InformarProdutos(const QString& endereco, const QString& autorizacao,
                                          const QString& produtos, QString* erro) override {
    return chama(endereco, QStringLiteral("InformarProdutos"), {autorizacao, produtos}, erro);
  }
  std::optional<QString> EfetuaVenda(const QString& endereco, const QStringList& argumentos, QString* erro) override {
    QStringList cifrados;
    try {
      for (const QString& a : argumentos) cifrados << Criptografa(a);
    } catch (const std::exception& e) {
      if (erro) *erro = QString::fromUtf8(e.what());
      return std::nullopt;
    }
    const auto r = chama(endereco, QStringLiteral("EfetuaVenda"), cifrados, erro);
    if (!r) return r;
    if (r->trimmed().isEmpty()) return QString();
    try {
      return Descriptografa(r->trimmed());
    } catch (const std::exception& e) {
      if (erro) *erro = QString::fromUtf8(e.what());
      return std::nullopt;
    }
  }
  std::optional<QString> InformaNF(const QString& endereco, const QString& autorizacao, const QString& nota,
                                   const QString& receita, QString* erro) override {
    return chama(endereco, QStringLiteral("InformaNF"), {autorizacao, nota, receita}, erro);
  }
  std::optional<QString> cancelaautor(const QString& endereco, const QString& autorizacao,
                                      const QString& totalCentavos, QString* erro) override {
    return chama(endereco, QStringLiteral("cancelaautor"), {autorizacao, totalCentavos}, erro);
  }
  comunix::ResultadoVenda Venda(const comunix::Venda& venda) override { return comunix::ComunixVenda(venda); }
  comunix::ResultadoCancela Cancela(const QString& cartao, const QString& autorizacao, vb::Currency total,
                                    comunix::FormaCancelamento forma) override {
    return comunix::ComunixCancela(cartao, autorizacao, total, forma);
  }

 private:
  static std::optional<QString> chama(const QString& endereco, const QString& metodo, const QStringList& argumentos,
                                      QString* erro) {
    net::ClienteSoap soap;
    std::optional<QString> r;
    if (soap.MSSoapInit(endereco)) {
      soap.ConnectorProperty(QStringLiteral("Timeout"), QStringLiteral("120000"));
      r = soap.Chama(metodo, argumentos);
    }
    if (!r && erro) *erro = soap.erro();
    return r;
  }
};

AutorizadorConvenio* substitutoConvenio = nullptr;

}  // namespace

AutorizadorConvenio& Autorizador() {
  static AutorizadorReal real;
  return substitutoConvenio ? *substitutoConvenio : real;
}

void DefineAutorizador(AutorizadorConvenio* substituto) { substitutoConvenio = substituto; }

}  // namespace convenio
