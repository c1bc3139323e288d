#pragma once
// A session on a fresh database with an emulated fiscal printer as the station's driver
// libraries, an error prompt that records what it shows, and the printer model set in the
// parameters (6/"123" "N" and 6/"08" for all stations, unless a test sets otherwise).

#include "common/Sessao.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/Emulator.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nfptest {

class PromptGravado : public ecf::ErrorPrompt {
 public:
  int MostraErroEcf(const QString& message, bool blockContinue) override {
    shown.append(message);
    blocked.append(blockContinue);
    if (aoMostrar) aoMostrar(message);
    return answers.isEmpty() ? ecf::Cancelar : answers.takeFirst();
  }
  QStringList shown;
  QList<bool> blocked;
  QList<int> answers;
  // What the operator does before answering (puts new paper in).
  std::function<void(const QString&)> aoMostrar;
};

class NfpTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(dir.isValid());
    iniciaEmulador(ecf::FiscalState::initial());
    prompt = std::make_shared<PromptGravado>();
    anterior = ecf::setErrorPrompt(prompt);
    static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(QDate(2009, 12, 18), QTime(10, 30, 15)));
    defineModelo("MECAF");
  }
  void TearDown() override {
    ecf::setDriverFactory(nullptr);
    ecf::setErrorPrompt(anterior);
    testkit::SessionTest::TearDown();
  }

  void iniciaEmulador(const ecf::FiscalState& estado) {
    drivers.reset();
    emu.reset();
    // A new printer: the state kept in the folder by the previous one goes.
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(QDir(dir.path()).filePath(f));
    emu = std::make_shared<ecf::Emulator>(dir.path(), estado);
    drivers = std::make_shared<ecf::EmulatedDrivers>(emu);
    ecf::setDriverFactory(drivers);
  }

  void parametro(int tabela, const QString& posicao, const QString& estacao, const QVariant& valor,
                 const char* tabelaNome = "parametros") {
    cnnBanco.Execute(QStringLiteral("delete from %1 where par_tabela = ? and par_posicao = ? and par_estacao = ?")
                         .arg(QString::fromLatin1(tabelaNome)),
                     {tabela, posicao, estacao});
    cnnBanco.Execute(QStringLiteral("insert into %1 (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, ?, ?)")
                         .arg(QString::fromLatin1(tabelaNome)),
                     {tabela, posicao, estacao, valor});
  }
  // What the day's fiscal file of printer `ecf` needs: the developer's and the shop's CNPJ, the
  // file's stem in `pasta` (the last four characters of `ecf`), the printer's order and model.
  void parametrosArquivoDoDia(const QString& ecf, const QString& pasta) {
    parametro(0, "13", "GERAL", "12.345.678/0001-95", "parametros_ecf");
    parametro(0, "25", "GERAL", "98.765.432/0001-10", "parametros_ecf");
    parametro(0, "39", ecf, pasta + "/" + ecf.right(4), "parametros_ecf");
    parametro(0, "10", ecf, "1", "parametros_ecf");
    parametro(0, "06", ecf, "MC-4000", "parametros_ecf");
    cnnBanco.Execute("insert into nfp_e00 (sh_cnpj, sh_nome, sh_nome_aplicativo, sh_versao_aplicativo) values (?, ?, ?, ?)",
                     {"12.345.678/0001-95", "Software", "VESK", "1.0"});
  }
  // 6/"123" "N" and the model for all stations.
  void defineModelo(const QString& modelo) {
    parametro(6, "123", "GERAL", "N");
    parametro(6, "08", "GERAL", modelo);
  }

  ecf::Ecf32m& mecaf() { return ecf::createDriver(ecf::Family::Mecaf)->mecaf(); }
  qint64 conta(const QString& sql, const QVariantList& valores = {}) {
    auto q = cnnBanco.Run(sql, valores);
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  QStringList chamadas() const {
    QStringList r;
    for (const auto& c : emu->calls()) r << c.function;
    return r;
  }

  QTemporaryDir dir;
  std::shared_ptr<ecf::Emulator> emu;
  std::shared_ptr<ecf::EmulatedDrivers> drivers;
  std::shared_ptr<PromptGravado> prompt;
  std::shared_ptr<ecf::ErrorPrompt> anterior;
};

}  // namespace nfptest
