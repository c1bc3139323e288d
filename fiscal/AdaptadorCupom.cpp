#include "fiscal/AdaptadorCupom.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "fiscal/FormatosEcf.h"
#include "fiscal/LacoEcf.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/vb/Error.h"

namespace fiscal {

AdaptadorCupom::AdaptadorCupom(ecf::Family familia, PerfilFamilia perfil)
    : familia_(familia), perfil_(std::move(perfil)), driver_(ecf::createDriver(familia)) {}

AdaptadorCupom::~AdaptadorCupom() = default;

bool AdaptadorCupom::FormaProgramada(const QString& nome) {
  const QString procurado = FuncoesDiv::RetiraAcentos(nome).trimmed().toUpper();
  for (const QString& f : FormasProgramadas())
    if (FuncoesDiv::RetiraAcentos(f).trimmed().toUpper() == procurado) return true;
  return false;
}

bool AdaptadorCupom::Mensagem(const QList<Linha>& linhas) {
  mensagem_.clear();
  for (const Linha& l : linhas)
    mensagem_ += perfil_.larguraMensagem > 0 ? ImpPedOrc::FormataTextoEcf(l.texto, perfil_.larguraMensagem) : l.texto;
  return true;
}

void AdaptadorCupom::usaVinculado(std::function<qint32(const QString&)> linha, std::function<qint32()> fecha) {
  linhaVinculado_ = std::move(linha);
  fechaVinculado_ = std::move(fecha);
}

bool AdaptadorCupom::LinhaVinculado(const Linha& l) {
  if (!linhaVinculado_) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Comprovante vinculado sem o comando da impressora."));
  return Envia([&] { return linhaVinculado_(l.texto); });
}

bool AdaptadorCupom::FechaVinculado() {
  if (!fechaVinculado_) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Comprovante vinculado sem o comando da impressora."));
  return Envia([&] { return fechaVinculado_(); });
}

bool AdaptadorCupom::DescontoNoItem(const QString& p101, vb::Currency diferenca) const {
  return p101 != QLatin1String("N") && diferenca.sign() < 0;
}

bool AdaptadorCupom::Envia(const std::function<qint32()>& comando) {
  if (!laco_) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Comando da impressora fiscal fora do cupom."));
  // A write waiting for the next statement goes before the command: none crosses one.
  cnnBanco.EnviaAdiados();
  return laco_->Envia(comando);
}

QString AdaptadorCupom::respostaMecaf() const { return laco_ ? laco_->strRetornoMecaf() : QString(); }

}  // namespace fiscal
