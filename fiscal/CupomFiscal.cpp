#include "fiscal/CupomFiscal.h"

#include "fiscal/CupomFiscalRotinas.h"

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

bool Emite(const QString& modelo, const QStringList& conhecidos, qint64 ped_numero, const QString& ped_compl,
           vb::Currency ped_difer, const xarray::XArray& pagamentos, vb::Currency ped_total) {
  const QString m = modelo.toUpper();
  const QString nome = !conhecidos.contains(m)        ? QStringLiteral("CupomFiscalAfrac")
                       : m == QLatin1String("DARUMA")   ? QStringLiteral("CupomFiscalDaruma")
                       : m == QLatin1String("BEMATECH") ? QStringLiteral("CupomFiscalBematech")
                       : m == QLatin1String("MECAF")    ? QStringLiteral("CupomFiscalMecaf")
                       : m == QLatin1String("BEMATECHMFD") ? QStringLiteral("CupomFiscalBematechMFD")
                       : m == QLatin1String("ELGINFIT") ? QStringLiteral("CupomFiscalElgin")
                                                        : QStringLiteral("CupomFiscalAfrac");
  CupomAtual() = {};
  if (!TemCupom(ped_total)) return true;
  if (substitutoCupom()) return substitutoCupom()(nome, ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
  using namespace ImpPedOrc;
  const int n = int(ped_numero);
  if (nome == QLatin1String("CupomFiscalDaruma")) return CupomFiscalDaruma(n, ped_compl, ped_difer, pagamentos, ped_total);
  if (nome == QLatin1String("CupomFiscalBematech")) return CupomFiscalBematech(n, ped_compl, ped_difer, pagamentos, ped_total);
  if (nome == QLatin1String("CupomFiscalMecaf")) return CupomFiscalMecaf(n, ped_compl, ped_difer, pagamentos, ped_total);
  if (nome == QLatin1String("CupomFiscalBematechMFD"))
    return CupomFiscalBematechMFD(n, ped_compl, ped_difer, pagamentos, ped_total);
  if (nome == QLatin1String("CupomFiscalElgin")) return CupomFiscalElgin(n, ped_compl, ped_difer, pagamentos, ped_total);
  return CupomFiscalAfrac(n, ped_compl, ped_difer, pagamentos, ped_total);
}

}  // namespace CupomFiscal
