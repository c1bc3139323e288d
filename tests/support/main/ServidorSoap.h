#pragma once
// The SOAP peer that test.sh starts (tests/support/peers/servidor_soap.py; VESK_TEST_SOAP:
// "Host=..;Port=..;Folder=.."). A test works in a scenario of its own, named in the service
// address: it writes the scenario's replies, points the client at endereco() and reads back
// the requests the peer got. The fixed scenarios (falha, http500, malformado, demora,
// descricao_ilegivel) come from the peer's fixture files. Run by hand without the peer, the
// tests that need it skip; under CI they fail.

#include "tests/support/main/VariavelServidor.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testkit {

struct ServidorSoap : EnderecoServidor {};

ServidorSoap servidorSoap();

struct PedidoSoap {
  QString metodo;
  QStringList argumentos;
  QString soapAction;
  QString envelope;
};

class CenarioSoap {
 public:
  // A scenario of its own (removed when it goes), or a fixed one by its name.
  explicit CenarioSoap(const QString& fixo = {});
  ~CenarioSoap();
  CenarioSoap(const CenarioSoap&) = delete;
  CenarioSoap& operator=(const CenarioSoap&) = delete;

  // The description's address: what pos_conexao holds.
  QString endereco() const;
  // The reply to the method called with exactly these arguments (empty list: any arguments).
  void responde(const QString& metodo, const QStringList& argumentos, const QString& resposta);
  void modo(const QString& modo, const QString& descricao = {});
  // The requests so far, in order.
  QList<PedidoSoap> pedidos() const;
  void esqueceRespostas();

 private:
  void grava() const;
  ServidorSoap s_;
  QString nome_;
  bool proprio_ = true;
  QJsonObject cenario_;
};

}  // namespace testkit

#define VESK_REQUIRE_SOAP()                                                                              \
  do {                                                                                                   \
    if (!::testkit::servidorSoap().disponivel()) {                                                       \
      if (::testkit::underCI()) FAIL() << "Servidor SOAP de teste não iniciado (VESK_TEST_SOAP).";       \
      GTEST_SKIP() << "Servidor SOAP de teste não iniciado (rode ./test.sh): teste pulado.";              \
    }                                                                                                    \
  } while (0)
