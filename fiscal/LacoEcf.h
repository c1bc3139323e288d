#pragma once
// The command-and-answer loop of every printer command outside a sale: the command is sent,
// its result judged by the family's decoder, and sent again until the decoder decides to go
// on or to abandon. The error dialog of every decision has "&Prosseguir" disabled.
//
//   fiscal::LacoEcf laco(ecf::Family::Afrac, *driver);
//   if (!laco.Envia([&] { return afrac.AFRAC_AbrirPorta(""); })) return;
//
// Results that end the loop at once: Daruma 1, AFRAC 0 (or the one the caller names);
// Bematech and MECAF none unless named (the decoder judges every result; MECAF's first
// waits for the printer's reply); Elgin's decoder is told once and never repeats.

#include "platform/ecf/Driver.h"
#include "platform/ecf/Family.h"
#include "platform/ecf/MecafDecoder.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ecf {
class AfracDecoder;
class BematechDecoder;
class DarumaDecoder;
class ElginDecoder;
}  // namespace ecf

namespace fiscal {

class LacoEcf {
 public:
  // tabela: the MECAF decoder's code table; movePonteiro: the AFRAC decoder shows the normal
  // pointer around its dialog (the fiscal-record readers leave it alone).
  LacoEcf(ecf::Family familia, std::shared_ptr<ecf::Driver> driver,
          ecf::MecafTable tabela = ecf::MecafTable::Utilities, bool movePonteiro = true);
  ~LacoEcf();
  LacoEcf(const LacoEcf&) = delete;
  LacoEcf& operator=(const LacoEcf&) = delete;

  // True when the decoder decided to go on, false when it abandoned.
  bool Envia(const std::function<qint32()>& comando, std::optional<qint32> sucesso = std::nullopt);

  // The title handed to the Bematech decoder ("Emissão de Cupom Fiscal" unless set; the
  // coupon's judge takes none).
  void defineTituloBematech(const QString& titulo) { tituloBematech_ = titulo; }

  ecf::Family familia() const { return familia_; }
  ecf::Driver& driver() const { return *driver_; }
  // The result of the last command (for MECAF, after the wait, the reply's code).
  qint16 intRetorno = 0;
  // The reply text of the last MECAF wait, 2000 characters.
  QString strRetornoMecaf() const;

 private:
  qint16 julga(qint32 resultado, std::optional<qint32> sucesso);

  ecf::Family familia_;
  std::shared_ptr<ecf::Driver> driver_;
  bool movePonteiro_;
  QString tituloBematech_ = QStringLiteral("Emissão de Cupom Fiscal");
  std::unique_ptr<ecf::MecafDecoder> mecaf_;
  std::unique_ptr<ecf::AfracDecoder> afrac_;
  std::unique_ptr<ecf::BematechDecoder> bematech_;
  std::unique_ptr<ecf::DarumaDecoder> daruma_;
  std::unique_ptr<ecf::ElginDecoder> elgin_;
};

}  // namespace fiscal
