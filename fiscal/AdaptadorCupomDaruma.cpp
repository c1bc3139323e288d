#include "fiscal/AdaptadorCupomDaruma.h"

#include "fiscal/FormatosEcf.h"
#include "platform/ecf/Daruma32.h"
#include "platform/vb/Convert.h"

using ImpPedOrc::FormatoEcf;
using ImpPedOrc::QuantidadeEcf;
using ImpPedOrc::QuantidadeItemEcf;
using ImpPedOrc::ValorPontoEcf;
using ImpPedOrc::ZerosEsquerdaRegional;

namespace fiscal {

AdaptadorCupomDaruma::AdaptadorCupomDaruma()
    : AdaptadorCupom(ecf::Family::Daruma, [] {
        PerfilFamilia p;
        p.leiaute = Leiaute::Daruma;
        p.pergunta = QStringLiteral("Imprimir Manualmente o CPF ou CNPJ?");
        p.prefixoErroExecucao = QStringLiteral("Erro ImpCFDaruma: ");
        return p;
      }()),
      daruma_(driver()->daruma()) {
  usaVinculado([this](const QString& t) { return daruma_.Daruma_FI_UsaComprovanteNaoFiscalVinculado(t); },
               [this] { return daruma_.Daruma_FI_FechaComprovanteNaoFiscalVinculado(); });
}

bool AdaptadorCupomDaruma::LeNumeros(NumerosLidos& numeros) {
  QString r;
  if (!Envia([&] {
        r = QString(4, ' ');
        return daruma_.Daruma_FI_NumeroCaixa(r);
      }))
    return false;
  numeros.caixa = static_cast<qint16>(vb::Val(r));
  if (!Envia([&] {
        r = QString(6, ' ');
        return daruma_.Daruma_FI_NumeroCupom(r);
      }))
    return false;
  // Read before the opening: the last coupon's number.
  numeros.cupom = static_cast<qint32>(vb::Val(r));
  numeros.doCupomAberto = false;
  return true;
}

bool AdaptadorCupomDaruma::AbreCupom(const DadosCupom& d) {
  return Envia([&] { return daruma_.Daruma_FI_AbreCupom(d.documentoComprador); });
}

bool AdaptadorCupomDaruma::VendeItem(const ItemCupom& it, bool descontoNoItem) {
  const QString desconto = descontoNoItem ? FormatoEcf(-it.diferenca, QStringLiteral("0.00")) : QStringLiteral("0");
  const QuantidadeEcf q = QuantidadeItemEcf(it.quantidade, ZerosEsquerdaRegional(it.quantidade, 2));
  return Envia([&] {
    return daruma_.Daruma_FI_VendeItem(it.produto, it.descricao, it.impEcf.trimmed(), q.tipo, q.texto, 2,
                                       ValorPontoEcf(it.unitario, 8), QStringLiteral("$"), desconto);
  });
}

bool AdaptadorCupomDaruma::AjustaCupom(const DadosCupom&, vb::Currency total) {
  const QString tipo = total.sign() > 0 ? QStringLiteral("A") : QStringLiteral("D");
  const QString valor = ValorPontoEcf(total.abs(), 14);
  return Envia([&] { return daruma_.Daruma_FI_IniciaFechamentoCupom(tipo, QStringLiteral("$"), valor); });
}

QStringList AdaptadorCupomDaruma::FormasProgramadas() {
  // A read the printer refuses tells nothing: the card then goes as credit.
  QString r(600, ' ');
  if (!(daruma_.Daruma_FI_VerificaFormasPagamento(r) == 1)) return {};
  return r.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool AdaptadorCupomDaruma::Pagamento(const DadosCupom&, const PagamentoCupom& p) {
  const QString valor = ValorPontoEcf(p.quantia, 14);
  return Envia([&] { return daruma_.Daruma_FI_EfetuaFormaPagamento(p.descricao, valor); });
}

bool AdaptadorCupomDaruma::IdentificaConsumidor(const QString& nome) {
  return Envia([&] { return daruma_.Daruma_FI_IdentificaConsumidor(nome, QString(), QString()); });
}

bool AdaptadorCupomDaruma::FechaCupom(const DadosCupom&, bool) {
  return Envia([&] { return daruma_.Daruma_FI_TerminaFechamentoCupom(mensagem()); });
}

bool AdaptadorCupomDaruma::AbreVinculado(DadosCupom& d) {
  return Envia([&] {
    return daruma_.Daruma_FI_AbreComprovanteNaoFiscalVinculado(d.strFormaVinculado, QStringLiteral(" "),
                                                               QStringLiteral(" "));
  });
}

}  // namespace fiscal
