#pragma once
// The running total the outside calculator program shows (setting "CalcTrevalo",
// "frmCalculoTotal", key = company). Saving a setting waits for the disk; the screen writes
// the total on every change, so the writes run on a thread of their own, the latest value
// winning over those not yet written.

#include <QString>
#include <QThreadPool>
#include <mutex>
#include <optional>

class TotalCalculadora {
 public:
  TotalCalculadora();
  ~TotalCalculadora();  // the value not yet written is written first
  TotalCalculadora(const TotalCalculadora&) = delete;
  TotalCalculadora& operator=(const TotalCalculadora&) = delete;

  // Returns at once; the value reaches the setting shortly after.
  void grava(int empresa, const QString& valor);
  // Written (after any write still on its way) before it returns.
  void gravaJa(int empresa, const QString& valor);
  // Returns when every value handed over is written.
  void aguarda();

 private:
  void escreve();

  std::mutex m_;
  std::optional<std::pair<int, QString>> pendente_;
  bool ativo_ = false;
  QThreadPool pool_;
};
