#include "fiscal/CupomFiscal.h"

#include "platform/ui/Messages.h"

#include "fiscal/CupomFiscalRotinas.h"
#include "fiscal/FluxoCupom.h"
#include "fiscal/LeitoresEcf.h"

namespace CupomFiscal {
namespace {
Substituto& substitutoCupom() {
  static Substituto s;
  return s;
}
}  // namespace

QStringList ModelosBalcao() { return {QStringLiteral("DARUMA"), QStringLiteral("BEMATECH"), QStringLiteral("MECAF")}; }
QStringList ModelosComanda() { return ModelosBalcao() << QStringLiteral("BEMATECHMFD") << QStringLiteral("ELGINFIT"); }
QStringList ModelosReimpressao() { return {QStringLiteral("DARUMA"), QStringLiteral("BEMATECH")}; }

bool TemCupom(vb::Currency ped_total) { return ped_total.round(2, vb::Rounding::HalfEven) > vb::Currency(); }

void DefineSubstituto(Substituto s) { substitutoCupom() = std::move(s); }

CupomDaVenda& CupomAtual() {
  static CupomDaVenda c;
  return c;
}

namespace {
QString rotinaDoModelo(const QString& modelo, const QStringList& conhecidos) {
  const QString m = modelo.toUpper();
  if (!conhecidos.contains(m)) return QStringLiteral("CupomFiscalAfrac");
  if (m == QLatin1String("DARUMA")) return QStringLiteral("CupomFiscalDaruma");
  if (m == QLatin1String("BEMATECH")) return QStringLiteral("CupomFiscalBematech");
  if (m == QLatin1String("MECAF")) return QStringLiteral("CupomFiscalMecaf");
  if (m == QLatin1String("BEMATECHMFD")) return QStringLiteral("CupomFiscalBematechMFD");
  if (m == QLatin1String("ELGINFIT")) return QStringLiteral("CupomFiscalElgin");
  return QStringLiteral("CupomFiscalAfrac");
}
}  // namespace

QVector<std::pair<QString, QVariantList>> LeiturasDoCupom(qint64 ped_numero, const QString& ped_compl,
                                                         vb::Currency ped_total,
                                                         const ImpPedOrc::RespostaComprador& comprador) {
  if (!TemCupom(ped_total) || substitutoCupom()) return {};
  return fiscal::FluxoCupom::LeiturasAdiante(qint32(ped_numero), ped_compl, !comprador);
}

ImpPedOrc::RespostaComprador PerguntaComprador(const QString& modelo, const QStringList& conhecidos, const QVariant& cf_docto,
                                               const QString& ped_cnpj, const QString& ped_cliente) {
  if (substitutoCupom()) return std::nullopt;
  return ImpPedOrc::PerguntaCompradorCupom(rotinaDoModelo(modelo, conhecidos), cf_docto, ped_cnpj, ped_cliente);
}

ImpPedOrc::RespostaComprador CompradorDoPedido(const QString& modelo, const QStringList& conhecidos, qint64 ped_numero,
                                               const QString& ped_compl) {
  if (substitutoCupom()) return std::nullopt;
  return ImpPedOrc::CompradorDoPedidoCupom(rotinaDoModelo(modelo, conhecidos), qint32(ped_numero), ped_compl);
}

bool Emite(const QString& modelo, const QStringList& conhecidos, qint64 ped_numero, const QString& ped_compl,
           vb::Currency ped_difer, const xarray::XArray& pagamentos, vb::Currency ped_total,
           const ImpPedOrc::RespostaComprador& comprador) {
  const QString nome = rotinaDoModelo(modelo, conhecidos);
  CupomAtual() = {};
  if (!TemCupom(ped_total)) return true;
  if (substitutoCupom()) return substitutoCupom()(nome, ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
  // The printer's notices are read while it waits (paper out): at once, not after the sale.
  const ui::AvisosNaHora naHora;
  const FuncoesNfp::ModeloGuardado modeloLido;
  using namespace ImpPedOrc;
  const int n = int(ped_numero);
  if (nome == QLatin1String("CupomFiscalDaruma")) return CupomFiscalDaruma(n, ped_compl, ped_difer, pagamentos, ped_total, comprador);
  if (nome == QLatin1String("CupomFiscalBematech"))
    return CupomFiscalBematech(n, ped_compl, ped_difer, pagamentos, ped_total, comprador);
  if (nome == QLatin1String("CupomFiscalMecaf")) return CupomFiscalMecaf(n, ped_compl, ped_difer, pagamentos, ped_total, comprador);
  if (nome == QLatin1String("CupomFiscalBematechMFD"))
    return CupomFiscalBematechMFD(n, ped_compl, ped_difer, pagamentos, ped_total, comprador);
  if (nome == QLatin1String("CupomFiscalElgin")) return CupomFiscalElgin(n, ped_compl, ped_difer, pagamentos, ped_total, comprador);
  return CupomFiscalAfrac(n, ped_compl, ped_difer, pagamentos, ped_total, comprador);
}

}  // namespace CupomFiscal
