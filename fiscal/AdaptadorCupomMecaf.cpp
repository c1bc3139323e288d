#include "fiscal/AdaptadorCupomMecaf.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "fiscal/EspelhoFiscal.h"
#include "fiscal/FormatosEcf.h"
#include "fiscal/LeitoresEcf.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/vb/Convert.h"

using FuncoesDiv::RetiraAcentos;
using FuncoesDiv::ZerosEsquerda;
using ImpPedOrc::FormataTextoEcf;
using ImpPedOrc::FormataValorEcf;

namespace fiscal {

namespace {
constexpr quint8 kModoMecaf = 48;  // the character "0"
}  // namespace

AdaptadorCupomMecaf::AdaptadorCupomMecaf()
    : AdaptadorCupom(ecf::Family::Mecaf, [] {
        PerfilFamilia p;
        p.rotuloCodigo = QStringLiteral("Codigo: ");
        p.larguraMensagem = 48;
        return p;
      }()),
      mecaf_(driver()->mecaf()) {}

bool AdaptadorCupomMecaf::AbrePorta() {
  return Envia([&] { return mecaf_.OpenCif(); });
}

bool AdaptadorCupomMecaf::LeParametro(const QString& numero, qint32& valor) {
  if (!Envia([&] { return mecaf_.EcfPar(numero); })) return false;
  valor = static_cast<qint32>(vb::Val(respostaMecaf().trimmed().mid(5, 6)));
  return true;
}

bool AdaptadorCupomMecaf::LeNumeros(NumerosLidos& numeros) {
  qint32 caixa = 0;
  if (!LeParametro(QStringLiteral("48"), caixa)) return false;
  numeros.caixa = static_cast<qint16>(caixa);
  if (!Envia([&] { return mecaf_.AbreCupomFiscal(); })) return false;
  // Open from here on, even when its number cannot be read.
  numeros.doCupomAberto = true;
  return LeParametro(QStringLiteral("41"), numeros.cupom);
}

bool AdaptadorCupomMecaf::DepoisDosNumeros(const DadosCupom& d) {
  FuncoesNfp::GravaCupomE14(intEmpresa, intEstab, d.ped_numero, d.ped_compl, d.documentoComprador, d.nomeComprador);
  return Envia([&] { return mecaf_.TransDataHora(); });
}

bool AdaptadorCupomMecaf::DescontoNoItem(const QString& p101, vb::Currency diferenca) const {
  return p101 == QLatin1String("S") && diferenca.sign() < 0;
}

bool AdaptadorCupomMecaf::VendeItem(const ItemCupom& it, bool descontoNoItem) {
  const QString desconto = descontoNoItem ? FormataValorEcf(it.diferenca, 15, 2) : ZerosEsquerda(0, 15);
  const QString descricao = RetiraAcentos(FormataTextoEcf(it.descricao, 20));
  return Envia([&] {
    return mecaf_.VendaItemStr(QStringLiteral("-"), FormataValorEcf(it.quantidade, 6, 3), FormataValorEcf(it.unitario, 11, 2),
                               it.impEcf, QStringLiteral("&"), desconto, FormataTextoEcf(it.unidade, 2),
                               FormataTextoEcf(it.produto, 13), QStringLiteral("0"), descricao, QString());
  });
}

void AdaptadorCupomMecaf::ItensAceitos(const DadosCupom& d, const QList<ItemAceito>& itens) {
  QList<FuncoesNfp::ItemEspelho> espelho;
  for (const ItemAceito& a : itens)
    espelho << FuncoesNfp::ItemEspelho{a.item->numero,
                                       a.descontoNoItem ? std::optional(a.item->diferenca) : std::nullopt};
  FuncoesNfp::GravaItensE15(intEmpresa, intEstab, d.ped_numero, d.ped_compl, d.numeroCupom, espelho);
}

bool AdaptadorCupomMecaf::AjustaCupom(const DadosCupom& d, vb::Currency total) {
  FuncoesNfp::TotalizaCupomE14(d.numeroCupom);
  if (total.isZero()) return Envia([&] { return mecaf_.TotCupomSemDescAcres(); });
  if (!Envia([&] { return mecaf_.TotalizarCupomParcial(); })) return false;
  const QString valor = FormataValorEcf(total, 15, 2);
  const bool acrescimo = total.sign() > 0;
  const bool aceito =
      acrescimo ? Envia([&] { return mecaf_.TotCupomAcresValor(valor, FormataTextoEcf(QStringLiteral("ACRESCIMO"), 14)); })
                : Envia([&] { return mecaf_.TotCupomDescValor(valor, FormataTextoEcf(QStringLiteral("DESCONTO"), 14)); });
  if (!aceito) return false;
  FuncoesNfp::AjustaCupomE14(d.numeroCupom, total, acrescimo ? QStringLiteral("A") : QStringLiteral("D"),
                             QStringLiteral("V"));
  return true;
}

bool AdaptadorCupomMecaf::Registrador(const QString& descricao, QString& registrador) {
  const qint16 indice = FuncoesNfp::IndiceFormaPagamentoMecaf(descricao);
  // No register holds the name (or the search was abandoned): a payment sent without its
  // register would go to another form.
  if (indice < 1 || indice > 30) {
    ecf::ask(ecf::errorPrompt(), QString::fromUtf8(kSemRegistrador), true);
    return false;
  }
  registrador = FormataValorEcf(QString::number(indice), 2, 0);
  return true;
}

bool AdaptadorCupomMecaf::FormaProgramada(const QString& nome) {
  const qint16 indice = FuncoesNfp::IndiceFormaPagamentoMecaf(nome);
  return indice >= 1 && indice <= 30;
}

bool AdaptadorCupomMecaf::Pagamento(const DadosCupom& d, const PagamentoCupom& p) {
  QString registrador;
  if (!Registrador(p.resto ? p.descricao : RetiraAcentos(p.descricao), registrador)) return false;
  const bool vazio = !p.resto && p.vazio;
  const QString valor = vazio ? ZerosEsquerda(0, 15) : FormataValorEcf(p.quantia, 15, 2);
  if (!Envia([&] { return mecaf_.Pagamento(registrador, valor, kModoMecaf); })) return false;
  FuncoesNfp::GravaPagamentoE21(d.numeroCupom, p.descricao, vazio ? QString() : p.quantia.toString());
  return true;
}

bool AdaptadorCupomMecaf::FechaCupom(const DadosCupom& d, bool) {
  if (d.somaImpressa > d.ped_total) {
    QString dinheiro;
    if (!Registrador(QStringLiteral("DINHEIRO"), dinheiro)) return false;
    if (!Envia([&] { return mecaf_.Troco(dinheiro); })) return false;
  }
  const QString tamanho = "S" + ZerosEsquerda(mensagem().size(), 3);
  return Envia([&] { return mecaf_.FechaCupomFiscal(tamanho, mensagem()); });
}

bool AdaptadorCupomMecaf::AbreVinculado(DadosCupom&) {
  if (!Envia([&] { return mecaf_.AbreCupomVinculado(); })) return false;
  FuncoesNfp::GravaDocumentoE16(QStringLiteral("CN"));
  return true;
}

bool AdaptadorCupomMecaf::LinhaVinculado(const Linha& l) {
  QString texto = l.texto;
  switch (l.tipo) {
    case LinhaCupom::Cabecalho:
    case LinhaCupom::Parcela:
    case LinhaCupom::EnderecoNulo: break;
    default: texto = FormataTextoEcf(texto, 48);
  }
  return Envia([&] { return mecaf_.ImprimeLinhaNaoFiscal(kModoMecaf, texto); });
}

bool AdaptadorCupomMecaf::FechaVinculado() {
  return Envia([&] { return mecaf_.EncerraCupomNaoFiscal(); });
}

bool AdaptadorCupomMecaf::Encerra() {
  mecaf_.CloseCif();
  return true;
}

}  // namespace fiscal
