#pragma once
// Choice of the driver library by the configured model. The factory stands for the
// libraries installed on the station: the emulator by default, a real library later
// behind the same interfaces. Each library is bound once and shared, as a loaded DLL is.
//
//   auto drv = ecf::createDriver(modelo);              // modelo: parameter 6/"08"
//   switch (ecf::familyOfModel(modelo)) {
//     case ecf::Family::Mecaf: drv->mecaf().OpenCif(); ...
//     case ecf::Family::Bematech: drv->bematech().Bematech_FI_LeituraX(); ...
//   }
//   ecf::createDriver(ecf::Family::Bematech)            // the paper-sensor buttons

#include "platform/ecf/Driver.h"

#include <memory>

namespace ecf {

class Emulator;

class DriverFactory {
 public:
  virtual ~DriverFactory() = default;
  // The library of the family (Bematech and Bematech MFD share BEMAFI32.DLL).
  virtual std::shared_ptr<Driver> driver(Family family) = 0;
};

// All five libraries over one emulated printer.
class EmulatedDrivers : public DriverFactory {
 public:
  explicit EmulatedDrivers(std::shared_ptr<Emulator> emulator);
  std::shared_ptr<Driver> driver(Family family) override;
  Emulator& emulator() const { return *emulator_; }

 private:
  std::shared_ptr<Emulator> emulator_;
  std::shared_ptr<Driver> mecaf_, afrac_, bematech_, daruma_, elgin_;
};

// The factory every routine asks. Unless one is installed, the emulator of the folder
// in the environment variable VESK_ECF_DIR, or of "ecf" beside the program.
DriverFactory& driverFactory();
// Installs a factory (nullptr restores the default); returns the previous one.
std::shared_ptr<DriverFactory> setDriverFactory(std::shared_ptr<DriverFactory> factory);

std::shared_ptr<Driver> createDriver(Family family);
// The library of the model text (parameter 6/"08"), as familyOfModel chooses it.
std::shared_ptr<Driver> createDriver(const QString& model);

}  // namespace ecf
