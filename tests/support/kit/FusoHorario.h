#pragma once
// The machine's time zone set to another while it lives (the TZ of the C library and Qt's
// local time), and put back at its end.

#include <QByteArray>
#include <ctime>

namespace testkit {

class FusoHorario {
 public:
  explicit FusoHorario(const char* zona) : antigo_(qgetenv("TZ")), tinha_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zona);
    tzset();
  }
  ~FusoHorario() {
    if (tinha_) qputenv("TZ", antigo_);
    else qunsetenv("TZ");
    tzset();
  }
  FusoHorario(const FusoHorario&) = delete;
  FusoHorario& operator=(const FusoHorario&) = delete;

 private:
  QByteArray antigo_;
  bool tinha_;
};

}  // namespace testkit
