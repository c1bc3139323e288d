#include "fiscal/AdaptadorCupomAfrac.h"

#include "common/FuncoesDiv.h"
#include "fiscal/FormatosEcf.h"
#include "platform/ecf/EcfAfrac.h"
#include "platform/vb/Convert.h"

using FuncoesDiv::ZerosEsquerda;
using FuncoesDiv::ZerosEsquerdaTexto;
using ImpPedOrc::FormataValorEcf;
using ImpPedOrc::ZerosEsquerdaRegional;

namespace fiscal {

AdaptadorCupomAfrac::AdaptadorCupomAfrac() : AdaptadorCupom(ecf::Family::Afrac), afrac_(driver()->afrac()) {}

bool AdaptadorCupomAfrac::AbrePorta() {
  return Envia([&] { return afrac_.AFRAC_AbrirPorta(QString()); });
}

bool AdaptadorCupomAfrac::LeInformacao(const QString& codigo, QString& resposta) {
  return Envia([&] {
    resposta = QString(300, ' ');
    return afrac_.AFRAC_LerInformacaoImpressora(codigo, resposta);
  });
}

bool AdaptadorCupomAfrac::LeNumeros(NumerosLidos& numeros) {
  QString r;
  if (!LeInformacao(QStringLiteral("015"), r)) return false;
  numeros.caixa = static_cast<qint16>(vb::Val(r));
  if (!LeInformacao(QStringLiteral("023"), r)) return false;
  numeros.cupom = static_cast<qint32>(vb::Val(r));
  numeros.doCupomAberto = false;
  return true;
}

bool AdaptadorCupomAfrac::DepoisDosNumeros(const DadosCupom&) {
  QString r;
  return LeInformacao(QStringLiteral("017"), r);
}

bool AdaptadorCupomAfrac::AbreCupom(const DadosCupom&) {
  return Envia([&] { return afrac_.AFRAC_AbrirCupom(); });
}

bool AdaptadorCupomAfrac::VendeItem(const ItemCupom& it, bool descontoNoItem) {
  const QString desconto = descontoNoItem ? ZerosEsquerdaTexto(FormataValorEcf(-it.diferenca, 14, 2), 16)
                                          : QString(16, '0');
  QString resposta;
  return Envia([&] {
    resposta = QString(16, ' ');
    return afrac_.AFRAC_VenderItem(it.produto, it.descricao, ZerosEsquerdaRegional(it.quantidade, 16),
                                   ZerosEsquerdaRegional(it.unitario, 16), QStringLiteral("1"), QStringLiteral("1"),
                                   desconto, resposta, "M" + it.impEcf, it.unidade, QStringLiteral("1"));
  });
}

bool AdaptadorCupomAfrac::AjustaCupom(const DadosCupom&, vb::Currency total) {
  if (total.isZero()) return true;
  const bool acrescimo = total.sign() > 0;
  const QString tipo = acrescimo ? QStringLiteral("0") : QStringLiteral("1");
  const QString valor = ZerosEsquerdaRegional(acrescimo ? total : -total, 16);
  const QString rotulo = acrescimo ? QStringLiteral("Acrescimo") : QStringLiteral("Desconto");
  if (!Envia([&] { return afrac_.AFRAC_AcrescimoDescontoCupom(tipo, QStringLiteral("1"), valor, rotulo); })) return false;
  QString resposta;
  return Envia([&] {
    resposta = QString(16, ' ');
    return afrac_.AFRAC_FecharAcrescimoDesconto(QStringLiteral("Desconto"), QStringLiteral("Acrescimo"), resposta);
  });
}

QStringList AdaptadorCupomAfrac::FormasProgramadas() {
  // A read the printer refuses tells nothing: the card then goes as credit.
  QString r(600, ' ');
  if (!(afrac_.AFRAC_LerInformacaoImpressora(QStringLiteral("040"), r) == 0)) return {};
  return r.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool AdaptadorCupomAfrac::Pagamento(const DadosCupom&, const PagamentoCupom& p) {
  const QString codigo = ZerosEsquerda(p.codigo, 2);
  const QString valor = ZerosEsquerdaRegional(p.quantia, 16);
  return Envia([&] { return afrac_.AFRAC_FormaPagamento(p.descricao, codigo, valor, QString()); });
}

bool AdaptadorCupomAfrac::Mensagem(const QList<Linha>& linhas) {
  for (const Linha& l : linhas)
    if (!Envia([&] { return afrac_.AFRAC_InformarMensagemCupom(l.texto); })) return false;
  return true;
}

bool AdaptadorCupomAfrac::FechaCupom(const DadosCupom&, bool vinculadoSegue) {
  const QString flag = vinculadoSegue ? QStringLiteral("1") : QStringLiteral("0");
  return Envia([&] { return afrac_.AFRAC_FecharCupom(flag, QStringLiteral("0")); });
}

bool AdaptadorCupomAfrac::AbreVinculado(DadosCupom& dados) {
  const QString coo = ZerosEsquerda(dados.numeroCupom, 6);
  const QString valor = ZerosEsquerdaRegional(dados.valorVinculado, 16);
  // The driver may answer into the payment name.
  return Envia([&] { return afrac_.AFRAC_AbrirVinculado(coo, dados.strFormaVinculado, valor); });
}

bool AdaptadorCupomAfrac::LinhaVinculado(const Linha& l) {
  return Envia([&] { return afrac_.AFRAC_ImprimirVinculado(l.texto, QString()); });
}

bool AdaptadorCupomAfrac::FechaVinculado() {
  return Envia([&] { return afrac_.AFRAC_FecharVinculado(); });
}

bool AdaptadorCupomAfrac::Encerra() {
  return Envia([&] { return afrac_.AFRAC_FecharPorta(); });
}

}  // namespace fiscal
