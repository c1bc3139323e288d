#include "tests/support/main/ServidorSoap.h"

#include "tests/support/main/Backends.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace testkit {

namespace {
QAtomicInt g_cenarioSoap;
}

ServidorSoap servidorSoap() {
  ServidorSoap s;
  LeServidor("VESK_TEST_SOAP", s);
  return s;
}

CenarioSoap::CenarioSoap(const QString& fixo) : s_(servidorSoap()) {
  proprio_ = fixo.isEmpty();
  nome_ = proprio_ ? QStringLiteral("c%1_%2").arg(QCoreApplication::applicationPid()).arg(g_cenarioSoap.fetchAndAddRelaxed(1))
                   : fixo;
  if (!s_.disponivel()) return;
  QDir(s_.pasta).mkpath(nome_);
  QFile::remove(QDir(s_.pasta).filePath(nome_ + "/pedidos.jsonl"));
  if (proprio_) grava();
}

CenarioSoap::~CenarioSoap() {
  if (!s_.disponivel()) return;
  if (proprio_) QDir(QDir(s_.pasta).filePath(nome_)).removeRecursively();
  else QFile::remove(QDir(s_.pasta).filePath(nome_ + "/pedidos.jsonl"));
}

QString CenarioSoap::endereco() const {
  return QStringLiteral("http://%1:%2/%3/servico.wsdl").arg(s_.host).arg(s_.porta).arg(nome_);
}

void CenarioSoap::responde(const QString& metodo, const QStringList& argumentos, const QString& resposta) {
  QJsonArray respostas = cenario_.value("respostas").toArray();
  QJsonObject r{{"metodo", metodo}, {"resposta", resposta}};
  if (!argumentos.isEmpty()) r.insert("argumentos", QJsonArray::fromStringList(argumentos));
  respostas.prepend(r);  // the latest reply for the same call wins
  cenario_.insert("respostas", respostas);
  grava();
}

void CenarioSoap::modo(const QString& modo, const QString& descricao) {
  cenario_.insert("modo", modo);
  if (!descricao.isEmpty()) cenario_.insert("descricao", descricao);
  grava();
}

void CenarioSoap::esqueceRespostas() {
  cenario_.remove("respostas");
  grava();
}

void CenarioSoap::grava() const {
  if (!s_.disponivel() || !proprio_) return;
  QFile f(QDir(s_.pasta).filePath(nome_ + "/cenario.json"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "Cenário SOAP não gravado";
  f.write(QJsonDocument(cenario_).toJson());
}

QList<PedidoSoap> CenarioSoap::pedidos() const {
  QList<PedidoSoap> lista;
  QFile f(QDir(s_.pasta).filePath(nome_ + "/pedidos.jsonl"));
  if (!f.open(QIODevice::ReadOnly)) return lista;
  for (const QByteArray& linha : f.readAll().split('\n')) {
    if (linha.trimmed().isEmpty()) continue;
    const QJsonObject o = QJsonDocument::fromJson(linha).object();
    PedidoSoap p;
    p.metodo = o.value("metodo").toString();
    for (const auto& a : o.value("argumentos").toArray()) p.argumentos << a.toString();
    p.soapAction = o.value("soapaction").toString();
    p.envelope = o.value("envelope").toString();
    lista << p;
  }
  return lista;
}

}  // namespace testkit
