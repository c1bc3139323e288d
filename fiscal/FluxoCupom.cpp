#include "fiscal/FluxoCupom.h"

#include "fiscal/AcertoCupom.h"

#include "common/ClienteAnonimoSql.h"
#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/ParamChaves.h"
#include "common/ParamKey.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/janelas/JanelaVendaCupom.h"
#include "fiscal/AcertoCupom.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/EspelhoFiscal.h"
#include "fiscal/FormatosEcf.h"
#include "fiscal/LacoEcf.h"
#include "fiscal/MensagemEstendida.h"
#include "fiscal/frmDocumentoNotaPaulista.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

using namespace FuncoesDiv;

namespace fiscal {

namespace {

const QString kAnonimoFluxo = QString::fromLatin1(ClienteAnonimoSql::kDocumentoAnonimo);

QVariantList chavePedidoFluxo(const DadosCupom& d) { return {int(intEmpresa), int(intEstab), d.ped_numero, d.ped_compl}; }

// The reads of the order the coupon makes (the flow writes none of what they read), each read
// ahead together with the others at the coupon's start.
db::Connection::Leitura leituraItensFluxo(const DadosCupom& d) {
  return {" select a.item_numero, a.prod_codigo, b.prod_descr, a.item_descr, b.prod_unidade, a.imp_ecf, a.item_qtde,"
          " b.prod_calcpeso, a.item_peso, a.item_vlunit, a.item_difer from " + NomeTabela(QStringLiteral("pedidos_itens")) +
              " a, " + NomeTabela(QStringLiteral("produtos")) +
              " b where a.emp_codigo = ? and a.est_codigo = ? and a.ped_numero = ? and a.ped_compl = ? "
              "and a.prod_codigo = b.prod_codigo order by a.item_numero ",
          chavePedidoFluxo(d)};
}
db::Connection::Leitura leituraCompradorFluxo(const DadosCupom& d) {
  return {" select cf_docto, ped_cnpj, ped_cliente from " + NomeTabela(QStringLiteral("pedidos")) +
              " where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? ",
          chavePedidoFluxo(d)};
}
db::Connection::Leitura leituraParcelasFluxo(const DadosCupom& d) {
  return {" select parc_condicao, parc_valor from " + NomeTabela(QStringLiteral("pedidos_parcelas")) +
              " where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? ",
          chavePedidoFluxo(d)};
}

// The parameters the coupon reads (the others through the caller's lot).
const std::initializer_list<Param::ParamKey>& chavesFluxo() {
  static const std::initializer_list<Param::ParamKey> chaves = {Param::VariosModelosImpressora, Param::ModeloImpressora,
                                                                Param::DescontoItemCupom, Param::ImprimeCupomVinculado};
  return chaves;
}

QString semPontuacaoFluxo(QString t, const char* marcas) {
  for (const char* c = marcas; *c; ++c) t.remove(QChar::fromLatin1(*c));
  return t;
}

bool vazioFluxo(const QVariant& v) {
  return vb::IsNull(v) || vb::IsEmpty(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

vb::Currency quantiaFluxo(const QVariant& v) { return vazioFluxo(v) ? vb::Currency() : vb::CCur(v); }

}  // namespace

QString FluxoCupom::CabecalhoParcelas() { return QStringLiteral("Parc  Vencimento  -- Pago --  - Valor --"); }

QString FluxoCupom::LinhaVendedor(const QString& vendedor, const QString& usuario) {
  return "Vendedor: " + vendedor.left(11) + QString(qMax<qsizetype>(0, 12 - vendedor.left(10).size()), ' ') +
         "Caixa: " + usuario.left(10);
}

QString FluxoCupom::LinhaParcela(const QVariant& numero, const QVariant& vencimento, const QString& condicao,
                                 const QVariant& valor, const QString& dataPedido) {
  const QString venc = vb::IsNull(vencimento) ? QString() : vb::Format(vb::CDate(vencimento), QStringLiteral("dd/mm/yyyy"));
  const QString pago = condicao == QLatin1String("000000001") ? QString(10, ' ') : dataPedido;
  // An amount wider than its 10 columns is printed whole.
  return " " + ZerosEsquerda(numero, 2) + "   " + venc + "  " + pago + "  " +
         ImpPedOrc::PreencheEsquerda(vb::Format(QVariant(quantiaFluxo(valor)), QStringLiteral("###,##0.00")), 10);
}

QVector<db::Connection::Leitura> FluxoCupom::LeiturasAdiante(qint32 ped_numero, const QString& ped_compl,
                                                             bool comComprador) {
  DadosCupom d;
  d.ped_numero = ped_numero;
  d.ped_compl = ped_compl;
  // Its parameters, its lines, its instalments and its buyer.
  QVector<db::Connection::Leitura> l{Param::LoteParametros::Leitura(chavesFluxo()), leituraItensFluxo(d),
                                     leituraParcelasFluxo(d)};
  if (comComprador) l << leituraCompradorFluxo(d);
  return l;
}

bool FluxoCupom::Executa(qint32 ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                         const xarray::XArray& pagamentos, vb::Currency ped_total,
                         const std::optional<CompradorCupom>& comprador) {
  dados_ = DadosCupom{};
  dados_.ped_numero = ped_numero;
  dados_.ped_compl = ped_compl;
  dados_.ped_difer = ped_difer;
  dados_.ped_total = ped_total;
  dados_.ajuste = ped_difer;

  // What the coupon reads first, read together (unless its caller read it ahead).
  FuncoesDiv::LeiturasProntas prontas;
  prontas.le(cnnBanco, LeiturasAdiante(ped_numero, ped_compl, !comprador));
  Param::LoteParametros parametros;
  parametros.Le(chavesFluxo());
  const Param::UsaLote usaParametros(parametros);
  // The lines read before the printer is touched: one it cannot sell stops the coupon before
  // it opens.
  if (!LeItens()) return false;
  // Step 1.
  const CompradorCupom c = comprador ? *comprador : CompradorDoPedido(adaptador_, ped_numero, ped_compl);
  if (c.recusado) return false;
  if (c.identifica) {
    dados_.documentoComprador = c.documento;
    dados_.nomeComprador = c.nome;
  }

  LacoEcf laco(adaptador_.familia(), adaptador_.driver(), adaptador_.tabelaMecaf());
  laco.defineTituloBematech(QString());
  adaptador_.usaLaco(&laco);
  struct SoltaLaco {
    AdaptadorCupom& a;
    ~SoltaLaco() { a.usaLaco(nullptr); }
  } solta{adaptador_};

  // Steps 2 and 3. From the opening on, a sale undone cancels this coupon.
  CupomFiscal::CupomDaVenda& cupom = CupomFiscal::CupomAtual();
  cupom.familia = adaptador_.familia();
  if (!Numeros()) return false;
  // Marked before the printer is asked: a station killed as it opens leaves its mark.
  if (!cupom.aberto) marca(CupomFiscal::MarcaCupom::Passo::Abrindo);
  if (!adaptador_.AbreCupom(dados_)) return false;
  cupom.aberto = true;
  cupom.coo = dados_.numeroCupom;
  marcaAberto();
  // Step 4.
  if (!Itens()) return false;
  // Step 5.
  if (!adaptador_.AjustaCupom(dados_, dados_.ajuste.round(2, vb::Rounding::HalfEven))) return false;
  // Step 6.
  if (!Pagamentos(pagamentos)) return false;
  const QString prefixo = adaptador_.PrefixoErroExecucao();
  if (prefixo.isEmpty()) return Fechamento();
  try {
    return Fechamento();
  } catch (const vb::Error& e) {
    ui::MsgBox(prefixo + e.description() + " | " + e.source() + " | " + QString::number(e.number()), ui::OKOnly);
  } catch (const std::exception& e) {
    ui::MsgBox(prefixo + QString::fromUtf8(e.what()) + " | " + " | " + QString::number(vb::ErrInvalidCall), ui::OKOnly);
  }
  return false;
}

bool FluxoCupom::Fechamento() {
  // Step 7.
  const QString p79 = LeParametro(6, QStringLiteral("79"), false, ImpressoraFiscal::EstacaoEcf());
  if (!MensagemFechamento(p79)) return false;
  // Step 8.
  const bool vinculado = p79 == QLatin1String("S") && !dados_.strFormaVinculado.isEmpty();
  marca(CupomFiscal::MarcaCupom::Passo::Fechando);
  if (!adaptador_.FechaCupom(dados_, vinculado)) return false;
  CupomFiscal::CupomAtual().fechado = true;
  // Step 9.
  if (vinculado && adaptador_.leiaute() == Leiaute::Bematech && !MensagemEstendida::SegundaPortaBematech(dados_))
    return adaptador_.Encerra();
  if (vinculado && !Vinculado()) return false;
  // Step 10.
  return adaptador_.Encerra();
}

CompradorCupom FluxoCupom::CompradorDoPedido(const AdaptadorCupom& adaptador, qint32 ped_numero, const QString& ped_compl) {
  DadosCupom chave;
  chave.ped_numero = ped_numero;
  chave.ped_compl = ped_compl;
  const db::Connection::Leitura leitura = leituraCompradorFluxo(chave);
  strSql = leitura.first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {leitura}, lidas)) return CompradorCupom{false, true, {}, {}};
  if (lidas[0].isEmpty()) throw vb::Error(3021, QStringLiteral("O pedido %1 não foi encontrado.").arg(ped_numero));
  const QVariantList& r = lidas[0].constFirst();  // cf_docto, ped_cnpj, ped_cliente
  return PerguntaComprador(adaptador, r.value(0), NuloTexto(r.value(1)), NuloTexto(r.value(2)));
}

CompradorCupom FluxoCupom::PerguntaComprador(const AdaptadorCupom& adaptador, const QVariant& cf_docto,
                                             const QString& ped_cnpj, const QString& ped_cliente) {
  CompradorCupom c;
  if (ui::MsgBox(adaptador.PerguntaComprador(), ui::YesNo | ui::Question, QStringLiteral("Atenção")) != ui::Yes) return c;
  c.recusado = true;
  const bool semPreset = adaptador.modoComprador() == ModoComprador::SemPreset;
  const QString docto = NuloTexto(cf_docto);
  const bool avulso = docto == kAnonimoFluxo || vb::IsNull(cf_docto) || docto.trimmed().isEmpty();
  const QString digitos = semPontuacaoFluxo(ped_cnpj, "./-").trimmed();
  frmDocumentoNotaPaulista dlg;
  if (avulso && (semPreset || digitos.isEmpty())) {
    // The walk-in consumer with no document on the order types it in the dialog, opened empty.
  } else if (!avulso) {
    strSql = " select * from " + NomeTabela(QStringLiteral("clifor")) + " where cf_docto = ? ";
    db::Recordset rs;
    if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return c;
    const bool cpf = NuloNumero(rs.value("cf_tipo_docto")) == 0;
    const QString doc = NuloTexto(rs.value("cf_docto"));
    if (cpf ? !Ver_cgccpf::dvcpf(semPontuacaoFluxo(doc, ".-"), true)
            : !Ver_cgccpf::dvcgc(semPontuacaoFluxo(doc, "./-"), true))
      return c;
    dlg.tipo = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    if (!semPreset) dlg.nome_cliente = NuloTexto(rs.value("cf_nome")).left(30);
    dlg.documento = doc;
  } else {
    // The document typed on the order, checked as the count of its digits says it is.
    const bool cpf = digitos.size() <= 11;
    if (cpf ? !Ver_cgccpf::dvcpf(digitos, true) : !Ver_cgccpf::dvcgc(digitos, true)) return c;
    dlg.tipo = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    dlg.nome_cliente = ped_cliente;
    dlg.documento = ped_cnpj;
  }
  ui::modals().exec(dlg);
  c.recusado = false;
  c.identifica = true;
  c.documento = dlg.documento;
  if (!semPreset) c.nome = dlg.nome_cliente;
  return c;
}

void FluxoCupom::marca(CupomFiscal::MarcaCupom::Passo passo) const {
  CupomFiscal::MarcaCupomAberto({intEmpresa, intEstab, dados_.ped_numero, dados_.ped_compl, dados_.numeroCupom, passo});
}

void FluxoCupom::marcaAberto() const { marca(CupomFiscal::MarcaCupom::Passo::Aberto); }

bool FluxoCupom::Numeros() {
  if (!adaptador_.AbrePorta()) return false;
  // A family that opens the coupon to read its number (MECAF) is marked before, its COO not
  // known yet.
  dados_.numeroCupom = 0;
  if (adaptador_.familia() == ecf::Family::Mecaf) marca(CupomFiscal::MarcaCupom::Passo::Abrindo);
  NumerosLidos lidos;
  const bool leu = adaptador_.LeNumeros(lidos);
  // A number read before the opening is the last coupon's: the sale's coupon is the next one.
  dados_.numeroCupom = lidos.doCupomAberto ? lidos.cupom : lidos.cupom + 1;
  if (lidos.doCupomAberto) {
    CupomFiscal::CupomAtual().aberto = true;
    CupomFiscal::CupomAtual().coo = dados_.numeroCupom;
    marcaAberto();
  }
  if (!leu) return false;
  dados_.numeroCaixa = lidos.caixa;
  strCmd = " update " + NomeTabela(QStringLiteral("pedidos")) +
           " set ped_numcf = ?, ped_numcaixa = ? where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? ";
  // Goes with the next statement (the mirror's reads), or before the next printer command.
  cnnBanco.Adia(strCmd, QVariantList{dados_.numeroCupom, int(dados_.numeroCaixa)} + chavePedidoFluxo(dados_));
  return adaptador_.DepoisDosNumeros(dados_);
}

bool FluxoCupom::LeItens() {
  const db::Connection::Leitura leitura = leituraItensFluxo(dados_);
  strSql = leitura.first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {leitura}, lidas)) return false;
  itens_.clear();
  for (const QVariantList& r : std::as_const(lidas[0])) {
    // item_numero, prod_codigo, prod_descr, item_descr, prod_unidade, imp_ecf, item_qtde,
    // prod_calcpeso, item_peso, item_vlunit, item_difer
    ItemCupom it;
    it.numero = vb::CLng(r.value(0));
    it.produtoBruto = NuloTexto(r.value(1));
    it.descricaoBruta = NuloTexto(r.value(2));
    it.produto = it.produtoBruto.trimmed();
    it.descricao = it.descricaoBruta.trimmed();
    it.descricaoLinha = NuloTexto(r.value(3));
    it.unidade = NuloTexto(r.value(4));
    it.impEcf = NuloTexto(r.value(5));
    it.quantidade = quantiaFluxo(r.value(6));
    // A product priced by its weight sells its line's net weight at the price per kilo, as
    // the line's subtotal was taken.
    if (FuncoesNfp::VendidoPorPeso(r.value(7), r.value(8))) {
      it.quantidade = quantiaFluxo(r.value(8));
      it.unidade = QStringLiteral("KG");
    }
    it.unitario = quantiaFluxo(r.value(9));
    it.diferenca = quantiaFluxo(r.value(10));
    itens_ << it;
  }
  // A line without its printer totaliser (a service whose register names no ISS rate) is one
  // no printer sells.
  for (const ItemCupom& it : itens_)
    if (it.impEcf.trimmed().isEmpty()) {
      ui::MsgBox(QStringLiteral("O item %1 (%2 - %3) não tem o totalizador fiscal do ECF: informe no cadastro do produto, "
                                "campo ECF, a alíquota que a impressora tem programada.")
                     .arg(it.numero)
                     .arg(it.produto, it.descricao),
                 ui::OKOnly | ui::Critical, QStringLiteral("Cupom Fiscal"));
      return false;
    }
  return true;
}

bool FluxoCupom::Itens() {
  vb::Currency impresso;
  // The items the printer took are told together, those before a refused one too.
  QList<AdaptadorCupom::ItemAceito> aceitos;
  for (const ItemCupom& it : itens_) {
    const QString p101 = LeParametro(6, QStringLiteral("101"), true, QStringLiteral("GERAL"));
    // A discount of the whole item (a line given free) is one no printer takes on its item:
    // it goes into the coupon's discount.
    const bool noItem = adaptador_.DescontoNoItem(p101, it.diferenca) && -it.diferenca < ValorItemImpresso(it);
    impresso += ValorItemImpresso(it) + (noItem ? it.diferenca : vb::Currency());
    if (!adaptador_.VendeItem(it, noItem)) {
      adaptador_.ItensAceitos(dados_, aceitos);
      return false;
    }
    aceitos << AdaptadorCupom::ItemAceito{&it, noItem};
  }
  adaptador_.ItensAceitos(dados_, aceitos);
  // The coupon totals what the order holds: the adjustment carries the order's own, the item
  // differences not sent with their item, the goods returned in the sale and whatever else
  // the order's total holds beyond its printed lines.
  dados_.ajuste = dados_.ped_total - impresso;
  return true;
}

vb::Currency FluxoCupom::ValorItemImpresso(const ItemCupom& it) { return ImpPedOrc::ValorItemEcf(it.unitario, it.quantidade); }

bool FluxoCupom::Pagamentos(const xarray::XArray& pagamentos) {
  QList<PagamentoCupom> linhas;
  vb::Currency especies;
  for (int r = 1; r <= pagamentos.UpperBound(1); ++r) {
    PagamentoCupom p;
    p.codigo = pagamentos.Value(r, 0);
    p.descricao = NuloTexto(pagamentos.Value(r, 1));
    const QVariant valor = pagamentos.Value(r, 2);
    p.vazio = vazioFluxo(valor);
    p.quantia = quantiaFluxo(valor);
    especies += p.quantia;
    linhas << p;
  }
  const vb::Currency total = dados_.ped_total.round(2, vb::Rounding::HalfEven);
  // The order's instalments by kind: received at the counter, on the card, on credit.
  std::optional<ParcelasPorTipo> tipos;
  if (!LeParcelasPorTipo(tipos)) return false;
  vb::Currency cartao, prazo;
  QString formaCartao;
  if (tipos) {
    // The species cover the part received at the counter (what they hold above it is the
    // change); the rest of the total is the card's and the credit's.
    const vb::Currency balcao = tipos->caixa > vb::Currency() ? tipos->caixa : qMin(especies, total);
    if (tipos->caixa > especies) {
      // A counter part the species do not cover is paid in cash.
      PagamentoCupom d;
      d.codigo = 1;
      d.descricao = QStringLiteral("DINHEIRO");
      d.quantia = tipos->caixa - especies;
      linhas << d;
    }
    const vb::Currency resto = total - balcao;
    if (resto > vb::Currency()) {
      cartao = qMin(tipos->cartao, resto);
      formaCartao = cartao > vb::Currency() ? FormaDoCartao() : QString();
      if (formaCartao.isEmpty()) cartao = vb::Currency();
      prazo = resto - cartao;
    }
  } else if (total > especies.round(2, vb::Rounding::HalfEven)) {
    prazo = (dados_.ped_total - especies).round(2, vb::Rounding::HalfEven);
  }
  // The linked payment: the last species that is not cash, the card, the credit.
  for (const PagamentoCupom& p : linhas)
    if (!adaptador_.EhDinheiro(p.descricao)) {
      dados_.strFormaVinculado = p.descricao;
      dados_.valorVinculado = p.quantia;
    }
  // The printer takes no payment once the total is paid: with change, the cash that carries
  // it goes last.
  const bool troco = tipos && especies > qMax(tipos->caixa, vb::Currency()) && tipos->caixa > vb::Currency();
  QList<PagamentoCupom> ordem;
  for (const PagamentoCupom& p : linhas)
    if (!troco || !adaptador_.EhDinheiro(p.descricao)) ordem << p;
  if (cartao > vb::Currency()) {
    PagamentoCupom c;
    c.codigo = 3;
    c.descricao = formaCartao;
    c.quantia = cartao;
    dados_.strFormaVinculado = c.descricao;
    dados_.valorVinculado = c.quantia;
    ordem << c;
  }
  if (prazo > vb::Currency()) {
    PagamentoCupom resto;
    resto.codigo = 6;
    resto.descricao = QStringLiteral("PRAZO");
    resto.quantia = prazo;
    resto.resto = true;
    dados_.strFormaVinculado = resto.descricao;
    dados_.valorVinculado = resto.quantia;
    dados_.blnRestoPrazo = true;
    if (adaptador_.ContaParcelasDoPrazo()) {
      strSql = " select count(*) as parcelas from " + NomeTabela(QStringLiteral("pedidos_parcelas")) +
               " where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? ";
      if (!abretabela(adoRSAux, strSql, cnnBanco, 1, chavePedidoFluxo(dados_))) return false;
      resto.parcelas = QString::number(adoRSAux.Eof() ? 0 : vb::CLng(adoRSAux.value("parcelas")));
    }
    ordem << resto;
  }
  if (troco)
    for (const PagamentoCupom& p : linhas)
      if (adaptador_.EhDinheiro(p.descricao)) ordem << p;
  for (const PagamentoCupom& p : ordem) dados_.somaImpressa += p.quantia;
  for (const PagamentoCupom& p : ordem)
    if (!adaptador_.Pagamento(dados_, p)) return false;
  return true;
}

bool FluxoCupom::LeParcelasPorTipo(std::optional<ParcelasPorTipo>& tipos) {
  const db::Connection::Leitura leitura = leituraParcelasFluxo(dados_);
  strSql = leitura.first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {leitura}, lidas)) return false;
  tipos.reset();
  for (const QVariantList& r : std::as_const(lidas[0])) {
    if (!tipos) tipos.emplace();
    const QString tipo = NuloTexto(r.value(0)).trimmed();
    const vb::Currency valor = quantiaFluxo(r.value(1));
    if (tipo == QLatin1String("000000002")) tipos->caixa += valor;
    else if (tipo == QLatin1String("000000003")) tipos->cartao += valor;
    else tipos->prazo += valor;
  }
  return true;
}

QString FluxoCupom::FormaDoCartao() {
  // The card kind's description (6/"16", before the ";"), as the printer names its forms.
  QString nome = Param::LeParametro(Param::PagamentoCartao).section(QLatin1Char(';'), 0, 0).trimmed();
  if (nome.isEmpty()) nome = QStringLiteral("CARTAO");
  nome = RetiraAcentos(nome).toUpper();
  return adaptador_.FormaProgramada(nome) ? nome : QString();
}

bool FluxoCupom::Parcelas(QList<Linha>& linhas) {
  QStringList textos;
  if (!MensagemEstendida::Parcelas(dados_, textos)) return false;
  for (const QString& t : textos) linhas << Linha{LinhaCupom::Parcela, t};
  return true;
}

bool FluxoCupom::Cliente(ClienteCupom& c) {
  PedidoCliente p;
  if (!MensagemEstendida::LePedidoCliente(dados_, p)) return false;
  c.codigo = NuloTexto(p.cfCodigo);
  c.nome = NuloTexto(p.cfNome);
  c.enderecoNulo = vb::IsNull(p.cfEnderent) || !p.cfEnderent.isValid();
  c.endereco = c.enderecoNulo ? QStringLiteral(" ") : NuloTexto(p.cfEnderent);
  c.documento = NuloTexto(p.cfDocto);
  return true;
}

bool FluxoCupom::BlocoConvenio(bool bloco, QStringList& textos) {
  QString cpf, autorizacao, nome, empresa;
  if (bloco) {
    PedidoCliente p;
    if (!MensagemEstendida::LePedidoCliente(dados_, p)) return false;
    if (!dados_.documentoComprador.isEmpty()) {
      if (vb::IsNull(p.cartao) || !p.cartao.isValid()) {
        cpf = dados_.documentoComprador;
        nome = NuloTexto(p.cfNome).left(48).trimmed();
        if (!MensagemEstendida::Conveniada(p, true, empresa)) return false;
        empresa = empresa.left(38);
      } else {
        nome = NuloTexto(p.cartaoNome).left(48).trimmed();
        QString nomeEmpresa;
        if (!MensagemEstendida::Conveniada(p, false, empresa, &nomeEmpresa)) return false;
        empresa = nomeEmpresa.left(38);
        if (!vb::IsNull(p.autorizacao) && p.autorizacao.isValid()) cpf = dados_.documentoComprador;
      }
    } else if (!adaptador_.IdentificaConsumidor(dados_.nomeComprador)) {
      return false;
    }
    autorizacao = NuloTexto(p.autorizacao);
  }
  // Each text takes one 48-column line: a longer one is cut.
  textos << ImpPedOrc::FormataTextoEcf("CPF:" + cpf + " Aut.: " + autorizacao.trimmed(), 48)
         << ImpPedOrc::FormataTextoEcf("NOME: " + nome, 48) << ImpPedOrc::FormataTextoEcf("EMPRESA: " + empresa, 48);
  return true;
}

bool FluxoCupom::MensagemFechamento(const QString& p79) {
  QList<Linha> linhas;
  const bool bloco = p79 == QLatin1String("N") || (p79 == QLatin1String("S") && dados_.strFormaVinculado.isEmpty());
  const Leiaute leiaute = adaptador_.leiaute();
  if (leiaute == Leiaute::Daruma) {
    QStringList convenio;
    if (!BlocoConvenio(bloco, convenio)) return false;
    linhas << Linha{LinhaCupom::Pronta,
                    MensagemEstendida::Corta48(LinhaVendedor(JanelaVendaCupom::VendedorAtivo(), strUsuario))};
    for (const QString& t : convenio) linhas << Linha{LinhaCupom::Pronta, t};
    return adaptador_.Mensagem(linhas);
  }
  if (leiaute != Leiaute::Basico) {
    QString texto;
    if (!MensagemEstendida::Mensagem(leiaute, dados_, bloco, texto)) return false;
    return adaptador_.Mensagem({Linha{LinhaCupom::Pronta, texto}});
  }
  if (bloco) {
    linhas << Linha{LinhaCupom::Cabecalho, CabecalhoParcelas()};
    if (!Parcelas(linhas)) return false;
    if (dados_.blnRestoPrazo) linhas << Linha{LinhaCupom::Assinatura, QString(40, '_')};
    ClienteCupom c;
    if (!Cliente(c)) return false;
    linhas << Linha{LinhaCupom::Cliente, c.codigo + "-" + c.nome}
           << Linha{c.enderecoNulo ? LinhaCupom::EnderecoNulo : LinhaCupom::Cliente, c.endereco}
           << Linha{LinhaCupom::Cliente, "CPF: " + c.documento};
  }
  linhas << Linha{LinhaCupom::Vendedor, LinhaVendedor(JanelaVendaCupom::VendedorAtivo(), strUsuario)};
  return adaptador_.Mensagem(linhas);
}

bool FluxoCupom::Vinculado() {
  marca(CupomFiscal::MarcaCupom::Passo::Vinculado);
  if (!adaptador_.AbreVinculado(dados_)) return false;
  if (const Leiaute leiaute = adaptador_.leiaute(); leiaute != Leiaute::Basico && leiaute != Leiaute::Daruma) {
    QStringList linhas;
    if (!MensagemEstendida::Vinculado(leiaute, dados_, linhas)) return false;
    for (const QString& l : linhas)
      if (!adaptador_.LinhaVinculado(Linha{LinhaCupom::Pronta, l})) return false;
    return adaptador_.FechaVinculado();
  }
  QList<Linha> linhas{{LinhaCupom::Branco, QStringLiteral(" ")}, {LinhaCupom::Cabecalho, CabecalhoParcelas()}};
  if (!Parcelas(linhas)) return false;
  linhas << Linha{LinhaCupom::Branco, QStringLiteral(" ")} << Linha{LinhaCupom::Branco, QStringLiteral(" ")};
  if (dados_.blnRestoPrazo)
    linhas << Linha{LinhaCupom::Promissoria, QStringLiteral("Reconheco e pagarei a divida aqui representada.")}
           << Linha{LinhaCupom::Branco, QStringLiteral(" ")} << Linha{LinhaCupom::Assinatura, QString(47, '_')};
  ClienteCupom c;
  if (!Cliente(c)) return false;
  linhas << Linha{LinhaCupom::Cliente, c.nome}
         << Linha{c.enderecoNulo ? LinhaCupom::EnderecoNulo : LinhaCupom::Cliente, c.endereco}
         << Linha{LinhaCupom::Cliente, "CPF: " + c.documento}
         << Linha{LinhaCupom::Cliente, adaptador_.RotuloCodigo() + c.codigo} << Linha{LinhaCupom::Branco, QStringLiteral(" ")};
  for (const Linha& l : linhas)
    if (!adaptador_.LinhaVinculado(l)) return false;
  return adaptador_.FechaVinculado();
}

}  // namespace fiscal
