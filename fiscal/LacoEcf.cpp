#include "fiscal/LacoEcf.h"

#include "platform/ecf/AfracDecoder.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/BematechDecoder.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/DarumaDecoder.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/EcfAfrac.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/ElginDecoder.h"

namespace fiscal {

LacoEcf::LacoEcf(ecf::Family familia, std::shared_ptr<ecf::Driver> driver, ecf::MecafTable tabela,
                 bool movePonteiro)
    : familia_(familia), driver_(std::move(driver)), movePonteiro_(movePonteiro) {
  switch (familia_) {
    case ecf::Family::Mecaf: mecaf_ = std::make_unique<ecf::MecafDecoder>(driver_->mecaf(), tabela); break;
    case ecf::Family::Afrac: afrac_ = std::make_unique<ecf::AfracDecoder>(driver_->afrac()); break;
    case ecf::Family::Bematech:
    case ecf::Family::BematechMfd: bematech_ = std::make_unique<ecf::BematechDecoder>(driver_->bematech()); break;
    case ecf::Family::Daruma: daruma_ = std::make_unique<ecf::DarumaDecoder>(driver_->daruma()); break;
    case ecf::Family::Elgin: elgin_ = std::make_unique<ecf::ElginDecoder>(driver_->elgin()); break;
  }
}

LacoEcf::~LacoEcf() = default;

QString LacoEcf::strRetornoMecaf() const { return mecaf_ ? mecaf_->strRetornoMecaf() : QString(); }

qint16 LacoEcf::julga(qint32 resultado, std::optional<qint32> sucesso) {
  intRetorno = static_cast<qint16>(resultado);
  if (sucesso && resultado == *sucesso) return ecf::GoOn;
  switch (familia_) {
    case ecf::Family::Mecaf: return mecaf_->TrataRetornoMecaf(intRetorno, true);
    case ecf::Family::Afrac:
      if (resultado == 0) return ecf::GoOn;
      return afrac_->TrataRetornoAfrac(intRetorno, true, movePonteiro_);
    case ecf::Family::Bematech:
    case ecf::Family::BematechMfd:
      return bematech_->VerificaRetornoImpressora(intRetorno, {}, {}, tituloBematech_, true);
    case ecf::Family::Daruma:
      if (resultado == 1) return ecf::GoOn;
      return daruma_->TrataRetornoDaruma(true);
    case ecf::Family::Elgin: return elgin_->TrataRetornoElgin(intRetorno) ? ecf::GoOn : ecf::Abandon;
  }
  return ecf::Abandon;
}

bool LacoEcf::Envia(const std::function<qint32()>& comando, std::optional<qint32> sucesso) {
  for (;;) {
    const qint16 decisao = julga(comando(), sucesso);
    if (decisao == ecf::GoOn) return true;
    if (decisao == ecf::Abandon) return false;
  }
}

}  // namespace fiscal
