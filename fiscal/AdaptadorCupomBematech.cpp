#include "fiscal/AdaptadorCupomBematech.h"

#include "fiscal/FormatosEcf.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/vb/Convert.h"

using ImpPedOrc::FormatoEcf;

namespace fiscal {

namespace {
const QString kValorBematech = QStringLiteral("###########0.00");
}  // namespace

AdaptadorCupomBematech::AdaptadorCupomBematech(bool mfd)
    : AdaptadorCupom(mfd ? ecf::Family::BematechMfd : ecf::Family::Bematech, [mfd] {
        PerfilFamilia p;
        p.leiaute = mfd ? Leiaute::BematechMfd : Leiaute::Bematech;
        p.comprador = mfd ? ModoComprador::Referencia : ModoComprador::SemPreset;
        p.contaParcelasDoPrazo = mfd;
        return p;
      }()),
      mfd_(mfd),
      bema_(driver()->bematech()) {
  usaVinculado([this](const QString& t) { return bema_.Bematech_FI_UsaComprovanteNaoFiscalVinculado(t); },
               [this] { return bema_.Bematech_FI_FechaComprovanteNaoFiscalVinculado(); });
}

bool AdaptadorCupomBematech::LeNumeros(NumerosLidos& numeros) {
  QString r;
  if (!Envia([&] {
        r = QString(4, ' ');
        return bema_.Bematech_FI_NumeroCaixa(r);
      }))
    return false;
  numeros.caixa = static_cast<qint16>(vb::Val(r));
  if (!Envia([&] {
        r = QString(6, ' ');
        return bema_.Bematech_FI_NumeroCupom(r);
      }))
    return false;
  numeros.cupom = static_cast<qint32>(vb::Val(r));
  numeros.doCupomAberto = false;
  return true;
}

bool AdaptadorCupomBematech::DepoisDosNumeros(const DadosCupom&) {
  QString data, hora;
  return Envia([&] {
    data = QString(6, ' ');
    hora = QString(6, ' ');
    return bema_.Bematech_FI_DataHoraImpressora(data, hora);
  });
}

bool AdaptadorCupomBematech::AbreCupom(const DadosCupom& d) {
  if (mfd_) return Envia([&] { return bema_.Bematech_FI_AbreCupomMFD(d.documentoComprador, d.nomeComprador, QString()); });
  return Envia([&] { return bema_.Bematech_FI_AbreCupom(d.documentoComprador); });
}

bool AdaptadorCupomBematech::VendeItem(const ItemCupom& it, bool descontoNoItem) {
  const QString descricao = (mfd_ ? it.descricaoBruta : it.descricaoLinha).left(29).trimmed();
  const QString desconto = descontoNoItem ? FormatoEcf(-it.diferenca, QStringLiteral("###0.00")) : QStringLiteral("000");
  return Envia([&] {
    return bema_.Bematech_FI_VendeItemDepartamento(
        it.produtoBruto.left(13).trimmed(), descricao, it.impEcf, FormatoEcf(it.unitario, QStringLiteral("#####0.000")),
        FormatoEcf(it.quantidade, QStringLiteral("###0.000")), QStringLiteral("000"), desconto, QStringLiteral("01"),
        QStringLiteral("UN"));
  });
}

bool AdaptadorCupomBematech::AjustaCupom(const DadosCupom&, vb::Currency total) {
  const bool acrescimo = total.sign() > 0;
  const QString tipo = acrescimo ? QStringLiteral("A") : QStringLiteral("D");
  const QString valor = FormatoEcf(acrescimo ? total : -total, kValorBematech);
  if (mfd_) {
    const QString zero = QStringLiteral("0");
    return Envia([&] {
      return bema_.Bematech_FI_IniciaFechamentoCupomMFD(tipo, QStringLiteral("$"), acrescimo ? valor : zero,
                                                        acrescimo ? zero : valor);
    });
  }
  return Envia([&] { return bema_.Bematech_FI_IniciaFechamentoCupom(tipo, QStringLiteral("$"), valor); });
}

bool AdaptadorCupomBematech::EhDinheiro(const QString& d) const {
  return d == QLatin1String("DINHEIRO") || d == QLatin1String("Dinheiro");
}

QStringList AdaptadorCupomBematech::FormasProgramadas() {
  // A read the printer refuses tells nothing: the card then goes as credit.
  QString r(600, ' ');
  if (!(bema_.Bematech_FI_VerificaFormasPagamento(r) == 1)) return {};
  return r.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool AdaptadorCupomBematech::Pagamento(const DadosCupom&, const PagamentoCupom& p) {
  const QString valor = FormatoEcf(p.quantia, kValorBematech);
  if (mfd_) {
    const QString parcelas = p.resto ? p.parcelas : QStringLiteral("1");
    return Envia([&] { return bema_.Bematech_FI_EfetuaFormaPagamentoMFD(p.descricao, valor, parcelas, QString()); });
  }
  return Envia([&] { return bema_.Bematech_FI_EfetuaFormaPagamento(p.descricao, valor); });
}

bool AdaptadorCupomBematech::FechaCupom(const DadosCupom&, bool) {
  return Envia([&] { return bema_.Bematech_FI_TerminaFechamentoCupom(mensagem()); });
}

bool AdaptadorCupomBematech::AbreVinculado(DadosCupom& d) {
  return Envia([&] { return bema_.Bematech_FI_AbreComprovanteNaoFiscalVinculado(d.strFormaVinculado, QString(), QString()); });
}

}  // namespace fiscal
