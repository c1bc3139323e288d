#include "fiscal/AdaptadorCupomElgin.h"

#include "common/FuncoesDiv.h"
#include "fiscal/FormatosEcf.h"
#include "platform/ecf/Elgin.h"
#include "platform/vb/Convert.h"

using ImpPedOrc::FormatoEcf;
using ImpPedOrc::QuantidadeEcf;
using ImpPedOrc::QuantidadeItemEcf;

namespace fiscal {

namespace {
const QString kValorElgin = QStringLiteral("###########0.00");
}  // namespace

AdaptadorCupomElgin::AdaptadorCupomElgin()
    : AdaptadorCupom(ecf::Family::Elgin, [] {
        PerfilFamilia p;
        p.leiaute = Leiaute::Elgin;
        p.contaParcelasDoPrazo = true;
        return p;
      }()),
      elgin_(driver()->elgin()) {
  usaVinculado([this](const QString& t) { return elgin_.Elgin_UsaComprovanteNaoFiscalVinculado(t); },
               [this] { return elgin_.Elgin_FechaComprovanteNaoFiscalVinculado(); });
}

bool AdaptadorCupomElgin::LeNumeros(NumerosLidos& numeros) {
  QString r(4, ' ');
  if (!Envia([&] { return elgin_.Elgin_NumeroCaixa(r); })) return false;
  numeros.caixa = static_cast<qint16>(vb::Val(r));
  r = QString(6, ' ');
  if (!Envia([&] { return elgin_.Elgin_NumeroCupom(r); })) return false;
  numeros.cupom = static_cast<qint32>(vb::Val(r));
  numeros.doCupomAberto = false;
  return true;
}

bool AdaptadorCupomElgin::DepoisDosNumeros(const DadosCupom&) {
  QString data(6, ' '), hora(6, ' ');
  return Envia([&] { return elgin_.Elgin_DataHoraImpressora(data, hora); });
}

bool AdaptadorCupomElgin::AbreCupom(const DadosCupom& d) {
  return Envia([&] { return elgin_.Elgin_AbreCupomMFD(d.documentoComprador, d.nomeComprador, QString()); });
}

bool AdaptadorCupomElgin::VendeItem(const ItemCupom& it, bool descontoNoItem) {
  const QString desconto = descontoNoItem ? FormatoEcf(-it.diferenca, QStringLiteral("0.00")) : QStringLiteral("000");
  const QuantidadeEcf q = QuantidadeItemEcf(it.quantidade, FormatoEcf(it.quantidade, QStringLiteral("##")).trimmed());
  return Envia([&] {
    return elgin_.Elgin_VendeItem(it.produtoBruto.left(13).trimmed(), it.descricaoBruta.left(29).trimmed(), it.impEcf,
                                  q.tipo, q.texto, 2, FormatoEcf(it.unitario, QStringLiteral("0.00")).trimmed(),
                                  QStringLiteral("$"), desconto);
  });
}

bool AdaptadorCupomElgin::AjustaCupom(const DadosCupom&, vb::Currency total) {
  const bool acrescimo = total.sign() > 0;
  const QString tipo = acrescimo ? QStringLiteral("A") : QStringLiteral("D");
  const QString valor = FormatoEcf(acrescimo ? total : -total, kValorElgin);
  return Envia([&] { return elgin_.Elgin_IniciaFechamentoCupom(tipo, QStringLiteral("$"), valor); });
}

QStringList AdaptadorCupomElgin::FormasProgramadas() {
  // A read the printer refuses tells nothing: the card then goes as credit.
  QString r(600, ' ');
  if (!(elgin_.Elgin_VerificaFormasPagamento(r) == 1)) return {};
  return r.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool AdaptadorCupomElgin::Pagamento(const DadosCupom&, const PagamentoCupom& p) {
  const QString valor = FormatoEcf(p.quantia, kValorElgin);
  const QString parcelas = p.resto ? p.parcelas : QStringLiteral("1");
  return Envia([&] { return elgin_.Elgin_EfetuaFormaPagamentoMFD(p.descricao, valor, parcelas, QString()); });
}

bool AdaptadorCupomElgin::FechaCupom(const DadosCupom&, bool) {
  return Envia([&] { return elgin_.Elgin_TerminaFechamentoCupom(mensagem()); });
}

bool AdaptadorCupomElgin::AbreVinculado(DadosCupom& d) {
  // The amount of the payment the receipt documents, as the books hold its instalment.
  const QString valor = FormatoEcf(d.valorVinculado, QStringLiteral("#,##0.00"));
  const QString cupom = FuncoesDiv::ZerosEsquerda(d.numeroCupom, 6);
  return Envia([&] {
    return elgin_.Elgin_AbreComprovanteNaoFiscalVinculadoMFD(d.strFormaVinculado, valor, cupom, d.documentoComprador,
                                                             d.nomeComprador, QString());
  });
}

}  // namespace fiscal
