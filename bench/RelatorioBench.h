#pragma once
// The report benchmarks' parts (the window's query read bare, its design laid out from memory)
// take the window's statement and rows from the window's last run: the window is run for them,
// untimed, only when no case of the engine has left its rows in adoRSRelatorio since another
// engine's window replaced them (a case run alone, or the parts run before the window's own).

#include "common/relatorio/Modal.h"

#include <QAbstractButton>
#include <QDialog>
#include <QString>

namespace bancobench {

// The engine of the window whose run left its rows in adoRSRelatorio.
inline QString& MotorDasLinhas() {
  static QString motor;
  return motor;
}

// Runs the engine's window (its "Continua >>>", `imprime`), nothing shown, unless its rows are
// already there.
inline void LinhasDaJanela(const QString& motor, QAbstractButton& imprime) {
  if (MotorDasLinhas() == motor) return;
  relatorio::setExecutorModal([](QDialog&) { return int(QDialog::Accepted); });
  imprime.click();
  relatorio::setExecutorModal({});
  MotorDasLinhas() = motor;
}

}  // namespace bancobench
