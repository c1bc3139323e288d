#include "fiscal/AdaptadorCupom.h"

#include "fiscal/LacoEcf.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/vb/Error.h"

namespace fiscal {

AdaptadorCupom::AdaptadorCupom(ecf::Family familia) : familia_(familia), driver_(ecf::createDriver(familia)) {}

AdaptadorCupom::~AdaptadorCupom() = default;

QString AdaptadorCupom::PerguntaComprador() const { return QStringLiteral("Imprimir Cupom Fiscal com CPF ou CNPJ?"); }

bool AdaptadorCupom::DescontoNoItem(const QString& p101, vb::Currency diferenca) const {
  return p101 != QLatin1String("N") && diferenca.sign() < 0;
}

bool AdaptadorCupom::Envia(const std::function<qint32()>& comando) {
  if (!laco_) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Comando da impressora fiscal fora do cupom."));
  return laco_->Envia(comando);
}

QString AdaptadorCupom::respostaMecaf() const { return laco_ ? laco_->strRetornoMecaf() : QString(); }

}  // namespace fiscal
