// The counter-sale window's loads: an order slip, a service order or the consigned goods a
// customer keeps become a new, unrecorded sale. One line builder serves the three: the
// product, its detail (weights, unit, department, ECF totaliser), its tax rule and its
// commission; each load keeps only its own price, tax base, row-number form and salesperson.

#include "sales/counter/frmvenVendas.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/ParamChaves.h"
#include "common/ParamKey.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "sales/dialogos/CargaVenda.h"
#include "sales/dialogos/frmvendasComanda.h"
#include "sales/posting/Encerramento.h"
#include "platform/ui/Modals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;

namespace {

constexpr auto kCargaAnonimo = "999.999.999-99";

// A cell as the grid's text keeps it: money to the cent, quantities and weights to three
// places (half away from zero, as the formatting does).
Currency cargaMoeda(Currency v) { return v.round(2, vb::Rounding::HalfAwayFromZero); }
Currency cargaQtde(Currency v) { return v.round(3, vb::Rounding::HalfAwayFromZero); }

void cargaMensagem(const QString& texto, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QStringLiteral("64");
  strTitulo = titulo;
  Mensagem();
}

// The shared line builder's reads; the counter's totaliser trims the product's own.
using CargaProduto = CargaVenda::Produto;
using CargaImposto = CargaVenda::Imposto;
std::optional<CargaProduto> cargaProduto(const QString& codigo) { return CargaVenda::LeProduto(codigo); }
struct CargaDetalhe : CargaVenda::Detalhe {
  QString ecf;
};
CargaDetalhe cargaDetalhe(const QString& codigo, const QString& totalizador) {
  CargaDetalhe d{CargaVenda::LeDetalhe(codigo), {}};
  d.ecf = CargaVenda::Totalizador(totalizador, d, true);
  return d;
}
CargaImposto cargaImposto(const QString& codigo, const QString& docto, bool semClientePelaEmpresa) {
  return CargaVenda::LeImposto(codigo, docto, semClientePelaEmpresa);
}

// The totaliser setting of the item lines: 6/"85" of the station the fiscal printer reads.
QString cargaTotalizador() {
  return Param::LeParametro(Param::TotalizadorECF, true, ImpressoraFiscal::EstacaoEcf());
}

// The common columns of an item row: code, description, quantity, weights, unit, totaliser,
// rates of the rule, fiscal class, tax situation and commission. The price, totals, tax
// values and salesperson are each load's own.
void cargaItem(xarray::XArray& a, int l, const QString& numero, const QString& codigo, const QString& descricao,
               Currency qtde, const CargaDetalhe& d, const CargaImposto& t, double comissao) {
  a(l, 0) = numero;
  a(l, 1) = codigo.toUpper();
  a(l, 2) = descricao.toUpper();
  a(l, 4) = cargaQtde(qtde);
  a(l, 5) = cargaQtde(d.achou ? qtde * d.pesoLiq : Currency());
  a(l, 7) = Currency();
  a(l, 10) = cargaMoeda(t.aliqIcms);
  a(l, 12) = cargaMoeda(t.aliqIpi);
  a(l, 13) = cargaMoeda(t.valorIpi);
  a(l, 14) = cargaMoeda(t.aliqIss);
  a(l, 16) = cargaQtde(d.achou ? qtde * d.pesoBruto : Currency());
  a(l, 17) = d.unidade;
  a(l, 18) = cargaMoeda(Currency(comissao));
  a(l, 19) = cargaMoeda(t.redIcms);
  a(l, 20) = t.clasFiscal;
  a(l, 21) = t.sitTrib;
  a(l, 22) = d.achou ? d.ecf : QString();
  a(l, 23) = QString();
  a(l, RegrasVenda::kColunaPesoItem) = d.calcPeso ? 1 : 0;
  for (int c : {3, 6, 8, 9, 11, 15}) a(l, c) = Currency();
}

// What a loaded line sells by its rule: its net weight or its quantity, as the grid keeps it.
Currency cargaVendido(const xarray::XArray& a, int l) {
  return Num(a(l, RegrasVenda::PesoDaLinha(a, l, RegrasVenda::kColunaPesoItem) ? 5 : 4));
}

// A service row: quantity, value, no ISS, unit and commission.
void cargaServico(xarray::XArray& a, int l, const QString& numero, const QString& codigo, const QString& descricao,
                  Currency unitario, Currency qtde, Currency total, const CargaDetalhe& d, double comissao,
                  const QString& vendedor) {
  a(l, 0) = numero;
  a(l, 1) = codigo.toUpper();
  a(l, 2) = descricao.toUpper();
  a(l, 3) = cargaMoeda(unitario);
  a(l, 4) = cargaQtde(qtde);
  a(l, 5) = cargaMoeda(total);
  a(l, 6) = Currency();
  a(l, 7) = cargaMoeda(total);
  a(l, 8) = Currency();
  a(l, 9) = Currency();
  a(l, 10) = d.unidade;
  a(l, 11) = cargaMoeda(Currency(comissao));
  a(l, 12) = vendedor;
}

// ICMS, ISS values of an item from a tax base: the base less its reduction (0 with no ICMS
// rate when `baseSoComAliquota`).
void cargaTributos(xarray::XArray& a, int l, Currency base, const CargaImposto& t, bool baseSoComAliquota) {
  const Currency reduzida = cargaMoeda(base - base * t.redIcms / 100);
  const bool semBase = baseSoComAliquota && t.aliqIcms.isZero();
  a(l, 9) = t.achou && !semBase ? reduzida : Currency();
  a(l, 11) = t.achou ? cargaMoeda(reduzida * t.aliqIcms / 100) : Currency();
  a(l, 15) = t.achou ? cargaMoeda(base * t.aliqIss / 100) : Currency();
}

// The last row of an array, dropped when the load failed while filling it.
void cargaDescarta(xarray::XArray& a, int& aberta) {
  if (aberta > 0 && aberta == a.UpperBound(1)) a.Delete(1, aberta);
  aberta = 0;
}

}  // namespace

frmvenVendas::JanelasCarga& frmvenVendas::janelasCarga() {
  static JanelasCarga janelas = [] {
    JanelasCarga j;
    // The slip and quote picker writes the active window's tdbComanda.
    j.listaComandas = [](frmvenVendas&) {
      frmvendasComanda d;
      ui::modals().exec(d);
    };
    return j;
  }();
  return janelas;
}

// Grids bound again, totals and footers.
void frmvenVendas::fimCarga() {
  grdItens->ReBind();
  grdServicos->ReBind();
  CalculaTotais();
  TotalizaGradeItens();
  TotalizaGradeServicos();
  MensagemStatus(QString());
}

void frmvenVendas::cabecalhoCarga(const QVariant& vendedor, const QVariant& tabela) {
  tdbDataPed->setData(ui::clock().today());
  cmbVendedor->setCurrentIndex(vb::IsNull(vendedor) || !vendedor.isValid()
                                   ? -1
                                   : Janelas::BuscaItemDataCombo(cmbVendedor, NuloNumero(vendedor)));
  cmbVendedor_Click();
  lstTabelas->setCurrentRow(Janelas::BuscaItemDataLista(lstTabelas, int(vb::Val(NuloTexto(tabela)))));
  if (Cupom_NF == QLatin1String("P")) {
    tdbSerieNF->setText(Param::LeParametro(Param::SerieNotaFiscalManual));
    const QString ultimo = Param::LeParametro(Param::UltimaNotaDaSerie(tdbSerieNF->text().trimmed(), intEmpresa), true);
    tdbNF->setTexto(QString::number(qint64(vb::Val(ultimo)) + 1));
  }
  xaVendaItens.ReDim(1, 0, 0, RegrasVenda::kColunaPesoItem);
  xaVendaServicos.ReDim(1, 0, 0, 12);
}

void frmvenVendas::falhaCarga(const std::exception& e, const QString& rotina, const QString& texto,
                              const QString& titulo, xarray::XArray* arrayAberto, int& aberta, bool linhasIniciadas) {
  // A query that could not be opened was told by the opening routine.
  vb::Err().Set(e);
  if (!vb::Err().Description.isEmpty()) {
    GravaLogErro(objectName() + rotina);
    strMensagem = texto + QChar(13) + vb::Err().Description;
    strBotoes = QStringLiteral("16");
    strTitulo = titulo;
    Mensagem();
  }
  if (arrayAberto) cargaDescarta(*arrayAberto, aberta);
  if (linhasIniciadas) fimCarga();
  MensagemStatus(QString());
}

void frmvenVendas::leLinhasAdiante(FuncoesDiv::LeiturasProntas& prontas, Param::LoteParametros& parametros,
                                   const QVector<LinhaAdiante>& linhas, const QString& docto, bool semClientePelaEmpresa,
                                   std::optional<short> tabela) {
  QVector<CargaVenda::LinhaAdiante> builder;
  QVector<db::Connection::Leitura> mais{Param::LoteParametros::Leitura({Param::TipoComissao})};
  for (const LinhaAdiante& l : linhas) {
    builder.push_back({l.codigo, l.imposto});
    if (tabela && l.preco) mais << CargaVenda::LeituraPreco(l.codigo, *tabela);
  }
  QString regra;
  bool lida = false;
  CargaVenda::LeAdiante(prontas, builder, docto, semClientePelaEmpresa, mais, [&](qsizetype i, int departamento) {
    if (!lida) {
      parametros.Le({Param::TipoComissao});
      const Param::UsaLote lote(parametros);
      regra = Param::LeParametro(Param::TipoComissao);
      lida = true;
    }
    const LinhaAdiante& l = linhas[i];
    RegrasVenda::EntradaComissao e = entradaComissao(l.codigo.toUpper());
    e.departamento = QString::number(departamento);
    QVector<db::Connection::Leitura> r{RegrasVenda::LeituraComissao(e, regra)};
    if (tabela && l.equipto && fRetornaPreco(l.codigo, *tabela).isZero()) r << LeituraHorasServico(l.codigo, *l.equipto);
    return r;
  });
}

// ---- Order slip

void frmvenVendas::cmdLocComanda_Click() {
  objFormAtivo = this;
  if (janelasCarga().listaComandas) janelasCarga().listaComandas(*this);
  tdbComanda_Validate();
  cmdCarComanda_Click();
}

void frmvenVendas::cmdCarComanda_Click() { carregaComanda(); }

void frmvenVendas::carregaComanda() {
  const QString titulo = QStringLiteral("Comanda");
  int aberta = 0;
  xarray::XArray* arrayAberto = nullptr;
  bool linhasIniciadas = false;
  try {
    // The open lines of the slip; only those of the first sequence read are loaded (the
    // recording closes that sequence only).
    const qint64 numero = qint64(vb::Val(tdbComanda->valor()));
    db::Recordset linhas;
    strSql = vendas::SqlComandaAberta();
    if (!abretabela(linhas, strSql, cnnBanco, 1, {intEmpresa, intEstab, numero})) return;
    if (linhas.Eof()) {
      cargaMensagem(QStringLiteral("Comanda não encontrada!"), titulo);
      tdbComanda->setEnabled(true);
      foco(tdbComanda);
      return;
    }
    const int seq = vb::CInt(linhas.value("com_seq"));
    MensagemStatus(QStringLiteral("Preenchendo dados..."));
    const QString normalizado =
        ZerosEsquerda(numero, short(vb::Val(Param::LeParametro(Param::DigitosCodigoCliFor))));
    const QString nome = NuloTexto(linhas.value("com_nome"));
    const QVariant vendedor = linhas.value("vend_codigo");
    const QVariant tabela = linhas.value("tab_codigo");
    Limpar();
    lblNomeComanda->setText(nome);
    tdbComanda->setTexto(normalizado);
    PropoeNumeroPedido();

    // The slip number is also the customer's code.
    strSql = QStringLiteral("select cf_docto from ") + NomeTabela("clifor") + QStringLiteral(" where cf_codigo = ?");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {normalizado})) return;
    QString docto;
    if (adoRSAux.Eof()) {
      cargaMensagem(QStringLiteral("Você deve entrar com os dados do cliente!"), titulo);
      foco(ucsCliFor);
    } else if (NuloTexto(adoRSAux.value("cf_docto")) == QLatin1String(kCargaAnonimo)) {
      ucsCliFor->setDocto(QString());
    } else {
      docto = NuloTexto(adoRSAux.value("cf_docto"));
      ucsCliFor->setDocto(docto);
    }
    cabecalhoCarga(vendedor, tabela);
    const QString totalizador = cargaTotalizador();
    linhasIniciadas = true;

    // The lines' reads made ahead, together.
    FuncoesDiv::LeiturasProntas prontas;
    Param::LoteParametros parametros;
    {
      QVector<LinhaAdiante> adiante;
      for (; !linhas.Eof(); linhas.MoveNext())
        if (vb::CInt(linhas.value("com_seq")) == seq) adiante.push_back({NuloTexto(linhas.value("prod_codigo")), true, false, std::nullopt});
      linhas.MoveFirst();
      leLinhasAdiante(prontas, parametros, adiante, docto, true, std::nullopt);
    }
    const Param::UsaLote lote(parametros);
    for (; !linhas.Eof(); linhas.MoveNext()) {
      if (vb::CInt(linhas.value("com_seq")) != seq) continue;
      const QString codigoSlip = NuloTexto(linhas.value("prod_codigo"));
      const auto produto = cargaProduto(codigoSlip);
      if (!produto) continue;
      const bool item = produto->tipo == QLatin1String("P");
      xarray::XArray& a = item ? xaVendaItens : xaVendaServicos;
      arrayAberto = &a;
      aberta = a.AppendRow();
      const QString rotulo = QStringLiteral(" ") + QString::number(aberta);
      const Currency unitario = vb::CCur(linhas.value("com_unit"));
      const Currency qtde = vb::CCur(linhas.value("com_qtde"));
      const QString vendLinha = NuloTexto(linhas.value("vend_codigo"));
      const CargaDetalhe d = cargaDetalhe(codigoSlip, totalizador);
      const CargaImposto t = cargaImposto(codigoSlip, docto, true);
      checacomissao(QString::number(d.departamento), codigoSlip.toUpper());
      if (item) {
        cargaItem(a, aberta, rotulo, codigoSlip, produto->descricao, qtde, d, t, dblPercComissao);
        a(aberta, 3) = cargaMoeda(unitario);
        if (t.achou) a(aberta, 23) = vendLinha;
        CalculaItem(aberta);
      } else {
        const Currency total = vb::CCur(linhas.value("com_total"));
        cargaServico(a, aberta, rotulo, codigoSlip, produto->descricao, unitario, qtde, total, d, dblPercComissao,
                     vendLinha);
      }
      aberta = 0;
    }
    lngComandaCarregada = seq;
    comandaCarregada_ = {numero, QString(), vendas::VersaoComandaLida(linhas, seq)};
    fimCarga();
    tdbComanda->setEnabled(false);
  } catch (const std::exception& e) {
    falhaCarga(e, QStringLiteral(".cmdCarComanda_Click"), QStringLiteral("Não foi possível carregar a comanda!"), titulo,
               arrayAberto, aberta, linhasIniciadas);
  }
}

// ---- Service order

void frmvenVendas::cmdCarrega_Click() { carregaOS(); }

void frmvenVendas::carregaOS() {
  const QString titulo = QStringLiteral("Ordem de Serviço");
  int aberta = 0;
  xarray::XArray* arrayAberto = nullptr;
  bool linhasIniciadas = false;
  try {
    const QString totalizador = cargaTotalizador();
    const QString numeroTexto = tdbNumOS->valor().trimmed();
    const qint64 numero = qint64(vb::Val(numeroTexto));
    const QString complemento = tdbComplOS->text();
    db::Recordset os;
    strSql = vendas::SqlOrdemServico();
    if (!abretabela(os, strSql, cnnBanco, 1, {intEmpresa, intEstab, numero, complemento})) return;
    // The version of the rows as read here, whatever the office writes meanwhile.
    const QString versaoOS = vendas::VersaoLida(os);
    const QString status = os.Eof() ? QString() : NuloTexto(os.value("os_status"));
    QString recusa;
    if (numeroTexto.isEmpty() || os.Eof()) recusa = QStringLiteral("OS não encontrada!");
    else if (status == QLatin1String("C")) recusa = QStringLiteral("OS Cancelada!");
    else if (status == QLatin1String("E")) recusa = QStringLiteral("OS já Encerrada!");
    if (!recusa.isEmpty()) {
      cargaMensagem(recusa, titulo);
      foco(tdbNumOS);
      return;
    }

    MensagemStatus(QStringLiteral("Preenchendo dados..."));
    Limpar();
    tdbNumOS->setTexto(QString::number(numero));
    tdbComplOS->setText(complemento);
    PropoeNumeroPedido();

    // The customer as written on the order; a postal code that is no whole number is 0 and a
    // missing document chooses no customer.
    bool cepOk = false;
    const qint64 cep = NuloTexto(os.value("os_cep")).trimmed().toLongLong(&cepOk);
    ucsCliFor->setCep(cepOk ? cep : 0);
    ucsCliFor->setBairro(NuloTexto(os.value("os_bairro")));
    ucsCliFor->setCidade(NuloTexto(os.value("os_cidade")));
    ucsCliFor->setCNPJ(NuloTexto(os.value("os_cnpj")));
    ucsCliFor->setEndereco(NuloTexto(os.value("os_endereco")));
    ucsCliFor->setFone(NuloTexto(os.value("os_fone")));
    ucsCliFor->setInscEst(NuloTexto(os.value("os_inscricao")));
    ucsCliFor->setNome(NuloTexto(os.value("os_cliente")));
    ucsCliFor->setUF(NuloTexto(os.value("os_uf")));
    const QString doctoOS = NuloTexto(os.value("cf_docto"));
    ucsCliFor->setDocto(doctoOS == QLatin1String(kCargaAnonimo) ? QString() : doctoOS);
    const QString docto = ucsCliFor->Docto();

    cabecalhoCarga(os.value("col_codigo"), os.value("tab_codigo"));
    linhasIniciadas = true;
    // The price table chosen in the list prices every line; none chosen prices nothing.
    auto tabela = [this]() -> std::optional<short> {
      if (!lstTabelas->currentItem()) return std::nullopt;
      return short(lstTabelas->currentItem()->data(Qt::UserRole).toInt());
    };
    const QVariantList chave{intEmpresa, intEstab, numero, complemento};

    MensagemStatus(QStringLiteral("Preenchendo itens..."));
    db::Recordset partes;
    strSql = vendas::SqlPecasOS();
    if (!abretabela(partes, strSql, cnnBanco, 1, chave)) throw vb::Error(vb::ErrDatabase, QString());
    const QString versaoPecas = vendas::VersaoLida(partes);
    db::Recordset grupos;
    strSql = vendas::SqlServicosOS();
    if (!abretabela(grupos, strSql, cnnBanco, 1, chave)) throw vb::Error(vb::ErrDatabase, QString());
    const QString versaoGrupos = vendas::VersaoLida(grupos);
    // Every line's reads made ahead, together.
    FuncoesDiv::LeiturasProntas prontas;
    Param::LoteParametros parametros;
    {
      QVector<LinhaAdiante> adiante;
      if (partes.RecordCount() > 0) {
        for (; !partes.Eof(); partes.MoveNext()) adiante.push_back({NuloTexto(partes.value("prod_codigo")), true, true, std::nullopt});
        partes.MoveFirst();
      }
      if (grupos.RecordCount() > 0) {
        for (; !grupos.Eof(); grupos.MoveNext())
          adiante.push_back(
              {NuloTexto(grupos.value("prod_codigo")), false, true, short(NuloNumero(grupos.value("os_equipto")))});
        grupos.MoveFirst();
      }
      leLinhasAdiante(prontas, parametros, adiante, docto, false, tabela());
    }
    const Param::UsaLote lote(parametros);
    for (; !partes.Eof(); partes.MoveNext()) {
      const QString codigo = NuloTexto(partes.value("prod_codigo"));
      if (!cargaProduto(codigo)) continue;
      arrayAberto = &xaVendaItens;
      aberta = xaVendaItens.AppendRow();
      const Currency qtde = Num(partes.value("os_qtde"));
      const Currency subtotal = Num(partes.value("os_subtotal"));
      const auto t0 = tabela();
      const Currency preco = t0 ? fRetornaPreco(codigo, *t0) : Currency();
      const CargaDetalhe d = cargaDetalhe(codigo, totalizador);
      const CargaImposto t = cargaImposto(codigo, docto, false);
      checacomissao(QString::number(d.departamento), codigo.toUpper());
      auto& a = xaVendaItens;
      cargaItem(a, aberta, QString::number(aberta), codigo, NuloTexto(partes.value("os_descricao")), qtde, d, t,
                dblPercComissao);
      a(aberta, 3) = cargaMoeda(preco);
      a(aberta, 6) = RegrasVenda::ValorItem(cargaMoeda(preco), cargaVendido(a, aberta));
      a(aberta, 8) = a(aberta, 6);
      cargaTributos(a, aberta, subtotal, t, false);
      aberta = 0;
    }

    MensagemStatus(QStringLiteral("Preenchendo serviços..."));
    osCarregada_ = {numero, complemento, vendas::VersaoOSLida(versaoOS, versaoPecas, versaoGrupos)};
    for (; !grupos.Eof(); grupos.MoveNext()) {
      const QString codigo = NuloTexto(grupos.value("prod_codigo"));
      if (!cargaProduto(codigo)) continue;
      arrayAberto = &xaVendaServicos;
      aberta = xaVendaServicos.AppendRow();
      const auto t0 = tabela();
      const short equipto = short(NuloNumero(grupos.value("os_equipto")));
      const Currency valor = t0 ? FRetornaPrecoServico(codigo, *t0, equipto) : Currency();
      const CargaDetalhe d = cargaDetalhe(codigo, totalizador);
      checacomissao(QString::number(d.departamento), codigo.toUpper());
      cargaServico(xaVendaServicos, aberta, QString::number(aberta), codigo, NuloTexto(grupos.value("os_desc_prod")),
                   valor, Currency(1), valor, d, dblPercComissao, QString());
      aberta = 0;
    }
    fimCarga();
  } catch (const std::exception& e) {
    falhaCarga(e, QStringLiteral(".cmdCarrega_Click"), QStringLiteral("Não foi possível carregar a OS!"), titulo,
               arrayAberto, aberta, linhasIniciadas);
  }
}

// ---- Consigned goods

void frmvenVendas::Consignados_Click() { carregaConsignados(); }

void frmvenVendas::carregaConsignados() {
  const QString docto = ucsCliFor->Docto();
  if (janelasCarga().consignacao) janelasCarga().consignacao(*this, docto);
  else strCliConsignado.clear();
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
  if (strCliConsignado.isEmpty()) return;
  MensagemStatus(QStringLiteral("Preenchendo itens..."));
  db::Recordset& linhas = adoRSAux8;
  if (!linhas.isOpen() || linhas.RecordCount() == 0) {
    MensagemStatus(QString());
    return;
  }
  int aberta = 0;
  bool linhasIniciadas = false;
  try {
    PropoeNumeroPedido();
    linhas.MoveFirst();
    if (ucsCliFor->Docto().isEmpty()) ucsCliFor->setDocto(NuloTexto(linhas.value("cf_docto")));
    const QString cliente = ucsCliFor->Docto();
    xaVendaItens.ReDim(1, 0, 0, RegrasVenda::kColunaPesoItem);
    linhasIniciadas = true;
    const QString totalizador = cargaTotalizador();
    const int tabela = int(vb::Val(tdbTabela->text()));
    // The lines' reads made ahead, together.
    FuncoesDiv::LeiturasProntas prontas;
    Param::LoteParametros parametros;
    {
      QVector<LinhaAdiante> adiante;
      for (linhas.MoveFirst(); !linhas.Eof(); linhas.MoveNext())
        if (NuloNumero(linhas.value("con_vendido")) == -1)
          adiante.push_back({NuloTexto(linhas.value("prod_codigo")), true, true, std::nullopt});
      leLinhasAdiante(prontas, parametros, adiante, cliente, true, short(tabela));
    }
    const Param::UsaLote lote(parametros);
    for (linhas.MoveFirst(); !linhas.Eof(); linhas.MoveNext()) {
      if (NuloNumero(linhas.value("con_vendido")) != -1) continue;
      auto& a = xaVendaItens;
      aberta = a.AppendRow();
      const QString codigo = NuloTexto(linhas.value("prod_codigo"));
      // A line sold without quantity or price cannot be valued: an error, reported below.
      const Currency qtde = vb::CCur(linhas.value("con_vend"));
      const Currency consignado = vb::CCur(linhas.value("con_vlunit"));
      const db::Connection::Leitura leitura = CargaVenda::LeituraPreco(codigo, tabela);
      strSql = leitura.first;
      QVector<QVector<QVariantList>> preco;
      if (!abreLeituras(cnnBanco, {leitura}, preco)) throw vb::Error(vb::ErrDatabase, QString());
      const bool temPreco = !preco.value(0).isEmpty();
      const Currency precoTabela = temPreco ? Num(preco[0][0].value(0)) : Currency();
      const CargaDetalhe d = cargaDetalhe(codigo, totalizador);
      const CargaImposto t = cargaImposto(codigo, cliente, true);
      checacomissao(QString::number(d.departamento), codigo.toUpper());
      cargaItem(a, aberta, QStringLiteral(" ") + QString::number(aberta), codigo, NuloTexto(linhas.value("prod_descr")),
                qtde, d, t, dblPercComissao);
      // Valued as the line stores it and the printer prints it: its unit and what it sells by
      // its rule (quantity or net weight) as stored.
      const Currency vendida = cargaVendido(a, aberta);
      Currency unitario = consignado, subtotal = RegrasVenda::ValorItem(cargaMoeda(consignado), vendida), ajuste;
      if (temPreco && precoTabela != consignado) {
        unitario = precoTabela;
        subtotal = RegrasVenda::ValorItem(cargaMoeda(unitario), vendida);
        ajuste = RegrasVenda::ValorItem(cargaMoeda(consignado), vendida) - subtotal;
      }
      const Currency total = subtotal + ajuste;
      a(aberta, 3) = cargaMoeda(unitario);
      a(aberta, 6) = subtotal;
      a(aberta, 7) = ajuste;
      a(aberta, 8) = total;
      cargaTributos(a, aberta, total, t, true);
      a(aberta, 23) = NuloTexto(linhas.value("col_codigo"));
      aberta = 0;
    }
    fimCarga();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (!vb::Err().Description.isEmpty()) {
      GravaLogErro(objectName() + QStringLiteral(".Consignados_Click"));
      strMensagem = QStringLiteral("Não foi possível carregar os consignados!") + QChar(13) + vb::Err().Description;
      strBotoes = QStringLiteral("16");
      strTitulo = QStringLiteral("Consignação");
      Mensagem();
    }
    cargaDescarta(xaVendaItens, aberta);
    if (linhasIniciadas) fimCarga();
    MensagemStatus(QString());
  }
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
}
