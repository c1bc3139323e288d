#pragma once
// The authoriser-client simulator (tests/support/peers/authsim/authsim.py) as a separate
// process: request and reply folders of its own, a fixture the test rewrites at will, and the
// log of every request it took with the layout faults it found. Header-only.

#include "tests/support/main/Copia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace testkit {

struct PedidoSimulado {
  QString arquivo;
  QStringList linhas;
  QStringList erros;
};

class SimuladorAutorizador {
 public:
  explicit SimuladorAutorizador(const QString& modo) {
    QDir(dir_.path()).mkpath("pedidos");
    QDir(dir_.path()).mkpath("respostas");
    fixture_ = QJsonObject{{"respostas", QJsonObject{}}};
    grava();
    QString script = qEnvironmentVariable("VESK_AUTHSIM");
    if (script.isEmpty()) script = noFonte(QStringLiteral("tests/support/peers/authsim/authsim.py"));
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_.start(python, {QDir::cleanPath(script), modo, pedidos(), respostas(), dir_.filePath("fixture.json"),
                         dir_.filePath("log.jsonl"), "--limite=600"});
    iniciado_ = QFile::exists(QDir::cleanPath(script)) && proc_.waitForStarted(5000);
    // Ready once it polls: it says so with a file beside its log.
    for (int i = 0; iniciado_ && i < 6000 && !QFile::exists(dir_.filePath("pronto")); ++i) QThread::msleep(10);
    iniciado_ = iniciado_ && QFile::exists(dir_.filePath("pronto"));
  }
  ~SimuladorAutorizador() {
    QFile parar(QDir(pedidos()).filePath("parar"));
    if (parar.open(QIODevice::WriteOnly)) parar.close();
    if (!proc_.waitForFinished(3000)) {
      proc_.kill();
      proc_.waitForFinished(1000);
    }
    for (const PedidoSimulado& p : pedidosRecebidos())
      EXPECT_TRUE(p.erros.isEmpty()) << p.arquivo.toStdString() << ": " << p.erros.join("; ").toStdString();
  }
  bool iniciado() const { return iniciado_ && proc_.state() == QProcess::Running; }
  QString pedidos() const { return dir_.filePath("pedidos"); }
  QString respostas() const { return dir_.filePath("respostas"); }

  void config(const QJsonObject& c) {
    fixture_.insert("config", c);
    grava();
  }
  // The reply to a request of this key; `modo` one of imediato, atraso, nunca, ack, parcial,
  // malformado, outra_sequencia, reter (the request left untaken: a client that takes no undo).
  void responde(const QString& chave, const QStringList& linhas, const QString& modo = "imediato",
                double atraso = 0, const QStringList& malformado = {}) {
    QJsonObject r{{"linhas", QJsonArray::fromStringList(linhas)}, {"modo", modo}, {"atraso", atraso}};
    if (!malformado.isEmpty()) r.insert("malformado", QJsonArray::fromStringList(malformado));
    QJsonObject todas = fixture_.value("respostas").toObject();
    todas.insert(chave, r);
    fixture_.insert("respostas", todas);
    grava();
  }
  // How the client writes the bytes of the reply already set for this key: crlf, lf, sem_fim,
  // duas_vezes (a first write cut inside a record, the whole `pausa` seconds later), vazio,
  // truncado, lixo; or into the reply file itself as it goes: linhas (`pausa` seconds after
  // each line), apos (`pausa` seconds after the first `apos` lines), pedacos (pieces of
  // `tamanho` bytes `pausa` seconds apart); or a reply that vanishes: some (half written,
  // removed `pausa` seconds later, whole `pausa` seconds after that), some_de_vez (half
  // written, removed for good), reescreve (half written, then emptied and written whole).
  void escreve(const QString& chave, const QString& escrita, double pausa = 0.05, int apos = 1, int tamanho = 7) {
    QJsonObject todas = fixture_.value("respostas").toObject();
    QJsonObject r = todas.value(chave).toObject();
    r.insert("escrita", escrita);
    r.insert("pausa", pausa);
    r.insert("apos", apos);
    r.insert("tamanho", tamanho);
    todas.insert(chave, r);
    fixture_.insert("respostas", todas);
    grava();
  }
  void esquece(const QString& chave) {
    QJsonObject todas = fixture_.value("respostas").toObject();
    todas.remove(chave);
    fixture_.insert("respostas", todas);
    grava();
  }

  QList<PedidoSimulado> pedidosRecebidos() const {
    QList<PedidoSimulado> lista;
    QFile f(dir_.filePath("log.jsonl"));
    if (!f.open(QIODevice::ReadOnly)) return lista;
    while (!f.atEnd()) {
      const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
      PedidoSimulado p;
      p.arquivo = o.value("arquivo").toString();
      for (const auto& v : o.value("linhas").toArray()) p.linhas << v.toString();
      for (const auto& v : o.value("erros").toArray()) p.erros << v.toString();
      lista << p;
    }
    return lista;
  }
  // Waits (real time) until the simulator has taken `n` requests and written every reply (and
  // every piece of one) it has to write for them.
  bool aguardaEscritas(int n, int limiteMs = 60000) const {
    for (int i = 0; i < limiteMs / 10; ++i) {
      QFile f(dir_.filePath("estado"));
      if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> v = f.readAll().simplified().split(' ');
        if (v.size() == 2 && v[0].toInt() >= n && v[1].toInt() == 0) return true;
      }
      QThread::msleep(10);
    }
    return false;
  }
  // Waits (real time) until the simulator has logged `n` requests, for as long as a loaded
  // machine may take.
  bool aguardaPedidos(int n, int limiteMs = 60000) const {
    for (int i = 0; i < limiteMs / 10; ++i) {
      if (pedidosRecebidos().size() >= n) return true;
      QThread::msleep(10);
    }
    return false;
  }

 private:
  void grava() {
    const QString destino = dir_.filePath("fixture.json"), tmp = destino + ".tmp";
    QFile f(tmp);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      f.write(QJsonDocument(fixture_).toJson());
      f.close();
      std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(destino).constData());
    }
  }
  QTemporaryDir dir_;
  QProcess proc_;
  QJsonObject fixture_;
  bool iniciado_ = false;
};

}  // namespace testkit
