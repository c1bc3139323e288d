#pragma once
// A fresh emulated printer in a temporary folder, its five drivers installed as the
// station's libraries, and an error prompt that records what it shows.

#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/EcfAfrac.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Emulator.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/ui/Clock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ecftest {

class RecordingPrompt : public ecf::ErrorPrompt {
 public:
  int MostraErroEcf(const QString& message, bool blockContinue) override {
    shown.append(message);
    blocked.append(blockContinue);
    return answers.isEmpty() ? ecf::Retransmitir : answers.takeFirst();
  }
  QStringList shown;
  QList<bool> blocked;
  QList<int> answers;
};

class EcfFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    start();
  }
  void TearDown() override { ecf::setDriverFactory(nullptr); }

  // (Re)starts the printer over the folder, as a new run of the program would.
 public:
  void start() {
    drivers.reset();
    emu.reset();
    emu = std::make_shared<ecf::Emulator>(dir.path());
    drivers = std::make_shared<ecf::EmulatedDrivers>(emu);
    ecf::setDriverFactory(drivers);
  }

  ecf::Ecf32m& mecaf() { return ecf::createDriver("MECAF")->mecaf(); }
  ecf::EcfAfrac& afrac() { return ecf::createDriver("Afrac")->afrac(); }
  ecf::Bemafi32& bematech() { return ecf::createDriver("BEMATECH")->bematech(); }
  ecf::Daruma32& daruma() { return ecf::createDriver("DARUMA")->daruma(); }
  ecf::Elgin& elgin() { return ecf::createDriver("ELGINFIT")->elgin(); }

  const ecf::FiscalState& state() const { return emu->state(); }

  // The MECAF reply code of the command just sent.
  qint32 reply(QString* text = nullptr) {
    QString buffer(2000, ' ');
    const qint32 code = mecaf().EsperaResposta(buffer);
    if (text) *text = buffer.trimmed();
    return code;
  }

  void advanceDays(int days) {
    auto& fake = static_cast<ui::FakeClock&>(ui::clock());
    fake.set(fake.now().addDays(days));
  }

  QTemporaryDir dir;
  std::shared_ptr<ecf::Emulator> emu;
  std::shared_ptr<ecf::EmulatedDrivers> drivers;
  RecordingPrompt prompt;
};

}  // namespace ecftest
