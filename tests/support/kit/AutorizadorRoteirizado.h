#pragma once
// The scripted agreement-card authoriser: every call is recorded (method and arguments in
// order) and answered from the queue of its method; an empty queue answers as an unreachable
// service (nullopt, "sem resposta roteirizada"). Put in place with DefineAutorizador for the
// life of the object.

#include "authorisers/AutorizadorConvenio.h"

#include <QHash>
#include <QList>
#include <deque>

namespace testkit {

class AutorizadorRoteirizado final : public convenio::AutorizadorConvenio {
 public:
  struct Chamada {
    QString metodo;
    QStringList argumentos;
  };

  AutorizadorRoteirizado() { convenio::DefineAutorizador(this); }
  ~AutorizadorRoteirizado() override { convenio::DefineAutorizador(nullptr); }
  AutorizadorRoteirizado(const AutorizadorRoteirizado&) = delete;
  AutorizadorRoteirizado& operator=(const AutorizadorRoteirizado&) = delete;

  // A web answer (nullopt: the call fails) queued for the method.
  void responde(const QString& metodo, std::optional<QString> resposta) { web_[metodo].push_back(std::move(resposta)); }
  void respondeVenda(comunix::ResultadoVenda r) { vendas_.push_back(std::move(r)); }
  void respondeCancela(comunix::ResultadoCancela r) { cancelas_.push_back(std::move(r)); }

  QList<Chamada> chamadas;
  QList<comunix::Venda> vendasPedidas;
  QList<Chamada> metodo(const QString& nome) const {
    QList<Chamada> r;
    for (const Chamada& c : chamadas)
      if (c.metodo == nome) r << c;
    return r;
  }

  std::optional<QString> GeraAutorizacao(const QString& endereco, const QString& resto, const QString& primeiro,
                                         const QString& total, const QString& codigo, const QString& senha,
                                         qint32 condicao, QString* erro) override {
    return web(QStringLiteral("GeraAutorizacao"),
               {endereco, resto, primeiro, total, codigo, senha, QString::number(condicao)}, erro);
  }
  std::optional<QString> InformarProdutos(const QString& endereco, const QString& autorizacao,
                                          const QString& produtos, QString* erro) override {
    return web(QStringLiteral("InformarProdutos"), {endereco, autorizacao, produtos}, erro);
  }
  std::optional<QString> EfetuaVenda(const QString& endereco, const QStringList& argumentos, QString* erro) override {
    return web(QStringLiteral("EfetuaVenda"), QStringList{endereco} + argumentos, erro);
  }
  std::optional<QString> InformaNF(const QString& endereco, const QString& autorizacao, const QString& nota,
                                   const QString& receita, QString* erro) override {
    return web(QStringLiteral("InformaNF"), {endereco, autorizacao, nota, receita}, erro);
  }
  std::optional<QString> cancelaautor(const QString& endereco, const QString& autorizacao, const QString& total,
                                      QString* erro) override {
    return web(QStringLiteral("cancelaautor"), {endereco, autorizacao, total}, erro);
  }
  comunix::ResultadoVenda Venda(const comunix::Venda& venda) override {
    chamadas << Chamada{QStringLiteral("Venda"), {}};
    vendasPedidas << venda;
    if (vendas_.empty()) return {};
    auto r = vendas_.front();
    vendas_.pop_front();
    return r;
  }
  comunix::ResultadoCancela Cancela(const QString& cartao, const QString& autorizacao, vb::Currency total,
                                    comunix::FormaCancelamento = comunix::FormaCancelamento::Comanda) override {
    chamadas << Chamada{QStringLiteral("Cancela"), {cartao, autorizacao, total.toString()}};
    if (cancelas_.empty()) return {};
    auto r = cancelas_.front();
    cancelas_.pop_front();
    return r;
  }

 private:
  std::optional<QString> web(const QString& metodo, const QStringList& argumentos, QString* erro) {
    chamadas << Chamada{metodo, argumentos};
    auto& fila = web_[metodo];
    std::optional<QString> r;
    if (!fila.empty()) {
      r = fila.front();
      fila.pop_front();
    }
    if (!r && erro) *erro = QStringLiteral("sem resposta roteirizada");
    return r;
  }
  QHash<QString, std::deque<std::optional<QString>>> web_;
  std::deque<comunix::ResultadoVenda> vendas_;
  std::deque<comunix::ResultadoCancela> cancelas_;
};

}  // namespace testkit
