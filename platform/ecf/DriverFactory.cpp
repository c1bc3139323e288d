#include "platform/ecf/DriverFactory.h"

#include "platform/ecf/EmulatedAfrac.h"
#include "platform/ecf/EmulatedBematech.h"
#include "platform/ecf/EmulatedDaruma.h"
#include "platform/ecf/EmulatedElgin.h"
#include "platform/ecf/EmulatedMecaf.h"

#include <QCoreApplication>
#include <QDir>

namespace ecf {

EmulatedDrivers::EmulatedDrivers(std::shared_ptr<Emulator> emulator) : emulator_(std::move(emulator)) {}

std::shared_ptr<Driver> EmulatedDrivers::driver(Family family) {
  switch (family) {
    case Family::Mecaf:
      if (!mecaf_) mecaf_ = std::make_shared<EmulatedMecaf>(emulator_);
      return mecaf_;
    case Family::Daruma:
      if (!daruma_) daruma_ = std::make_shared<EmulatedDaruma>(emulator_);
      return daruma_;
    case Family::Bematech:
    case Family::BematechMfd:
      if (!bematech_) bematech_ = std::make_shared<EmulatedBematech>(emulator_);
      return bematech_;
    case Family::Elgin:
      if (!elgin_) elgin_ = std::make_shared<EmulatedElgin>(emulator_);
      return elgin_;
    case Family::Afrac: break;
  }
  if (!afrac_) afrac_ = std::make_shared<EmulatedAfrac>(emulator_);
  return afrac_;
}

namespace {
std::shared_ptr<DriverFactory>& installed() {
  static std::shared_ptr<DriverFactory> f;
  return f;
}

QString defaultFolder() {
  const QString env = qEnvironmentVariable("VESK_ECF_DIR");
  if (!env.isEmpty()) return env;
  return QDir(QCoreApplication::applicationDirPath()).filePath("ecf");
}
}  // namespace

DriverFactory& driverFactory() {
  auto& f = installed();
  if (!f) f = std::make_shared<EmulatedDrivers>(std::make_shared<Emulator>(defaultFolder()));
  return *f;
}

std::shared_ptr<DriverFactory> setDriverFactory(std::shared_ptr<DriverFactory> factory) {
  auto previous = installed();
  installed() = std::move(factory);
  return previous;
}

std::shared_ptr<Driver> createDriver(Family family) { return driverFactory().driver(family); }

std::shared_ptr<Driver> createDriver(const QString& model) { return createDriver(familyOfModel(model)); }

}  // namespace ecf
