// The order-slip screen's loads: an order slip (its open lines, or failing them an open quote
// carrying the slip number), a stored quote or order by number and complement, and the
// consigned goods sold in the consignment window; the slip and order number fields and the
// picker. Loads only read: the recording closes what they leave in the form.
//
// Slip and consigned lines are built by the sale screens' shared line builder (product,
// detail, tax rule); stored lines are copied as stored, by one routine for both loaders.

#include "sales/slip/frmvenVendasComanda.h"
#include "sales/posting/Encerramento.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/ParamKey.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/frmVenReceita.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/dialogos/CargaVenda.h"
#include "sales/dialogos/frmvendasComanda.h"
#include "sales/posting/StatusPedido.h"
#include "sales/slip/RegrasComanda.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace FuncoesDiv;
using namespace Comanda;
using RegrasComanda::TextoMoeda;
using RegrasComanda::TextoQtde;
using RegrasVenda::Num;
using vb::Currency;

namespace {

constexpr auto kCargaComandaAnonimo = "999.999.999-99";

void cargaComandaMensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

// A read of a load; one that cannot be opened has been reported and stops the load.
void cargaComandaAbre(db::Recordset& rs, const QString& sql, const QVariantList& valores) {
  strSql = sql;
  if (!abretabela(rs, strSql, cnnBanco, 1, valores)) throw vb::Error(vb::ErrDatabase, QString());
}

// The totaliser setting of the lines: 6/"85" of all stations, or of this one when the
// stations use several printer models (6/"123" other than "N").
QString cargaComandaTotalizador() {
  const QString varios = Param::LeParametro(Param::VariosModelosImpressora, true);
  return Param::LeParametro(Param::TotalizadorECF, true,
                            varios == QLatin1String("N") ? QStringLiteral("GERAL") : strEstacao);
}

// The slip number zero-padded to the width of 3/"12" (a missing width pads nothing).
QString cargaComandaNumero(qint64 numero) {
  return ZerosEsquerda(numero, short(vb::Val(Param::LeParametro(Param::DigitosCodigoCliFor))));
}

// The stored line columns read with an order's header (the line's salesperson as col_itens).
QString cargaComandaColunasItens() {
  return QStringLiteral("c.item_numero, c.prod_codigo, c.item_descr, c.item_vlunit, c.item_qtde, c.item_peso, "
                        "c.item_subtotal, c.item_difer, c.item_total, c.item_base, c.item_aicms, c.item_vicms, "
                        "c.item_aipi, c.item_vipi, c.item_aiss, c.item_viss, c.item_bruto, c.item_unidade, "
                        "c.item_comissao, c.item_redicms, c.item_clasfisc, c.item_sittrib, c.imp_ecf, "
                        "c.col_codigo as col_itens, c.prod_tipo, (select p.prod_calcpeso from ") +
         NomeTabela("produtos") + QStringLiteral(" p where p.prod_codigo = c.prod_codigo) as prod_calcpeso");
}

}  // namespace

// ---- Fields and picker

void frmvenVendasComanda::ligaCarga() {
  Consignados = new QPushButton(QStringLiteral("C&onsignação"));
  Consignados->setObjectName(QStringLiteral("Consignados"));
  for (QHBoxLayout* l : findChildren<QHBoxLayout*>())
    if (l->indexOf(fraComanda) >= 0) {
      l->insertWidget(l->indexOf(fraOrcamento) + 1, Consignados);
      break;
    }
  if (!Consignados->parent()) Consignados->setParent(this);
  for (QWidget* w : std::initializer_list<QWidget*>{tdbComanda, tdbNumPed, tdbComplemento, optOrcamento, optVendas})
    w->installEventFilter(this);
  connect(cmdLocComanda, &QPushButton::clicked, this, &frmvenVendasComanda::cmdLocComanda_Click);
  connect(cmdLocOrcPed, &QPushButton::clicked, this, &frmvenVendasComanda::cmdLocOrcPed_Click);
  connect(Consignados, &QPushButton::clicked, this, &frmvenVendasComanda::Consignados_Click);
}

bool frmvenVendasComanda::filtroNumeros(QObject* o, QEvent* e) {
  if (o != tdbComanda && o != tdbNumPed && o != tdbComplemento && o != optOrcamento && o != optVendas) return false;
  if (e->type() == QEvent::FocusOut) {
    // Only the user's leaving counts; the screen's own focus moves (clearing, loading) do not.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::MouseFocusReason) return false;
    // The locate button runs the same check itself.
    if (o == tdbComanda && isVisible() && QApplication::focusWidget() != cmdLocComanda && !tdbComanda_Valida()) {
      QMetaObject::invokeMethod(this, [this] { foco(tdbComanda); }, Qt::QueuedConnection);
    } else if (o == tdbNumPed) {
      tdbNumPed_LostFocus();
    }
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  if (o == tdbComanda) tdbComanda_KeyEnter();
  else if (o == tdbComplemento) tdbComplemento_KeyEnter();
  else if (o == optOrcamento || o == optVendas) optTipo_KeyEnter();
  else return false;
  return true;
}

bool frmvenVendasComanda::tdbComanda_Valida() {
  const QString t = tdbComanda->valor().trimmed();
  if (!t.isEmpty() && vb::Val(t) != 0) return true;
  cargaComandaMensagem(QStringLiteral("Obrigatório informar o número do cupom."), "64", QString());
  return false;
}

void frmvenVendasComanda::tdbComanda_KeyEnter() {
  if (tdbComanda_Valida()) foco(tdbDescricao);
  else foco(tdbComanda);
}

void frmvenVendasComanda::tdbNumPed_LostFocus() { venda.wPedido = 0; }

void frmvenVendasComanda::tdbComplemento_KeyEnter() {
  if (!tdbComplemento->text().isEmpty()) {
    CarregaOrcamentoPedido();
  } else if (venda.wCaixaAberto) {
    foco(tdbVend);
    return;
  }
  if (optOrcamento->isChecked() && optOrcamento->isVisibleTo(this)) foco(optOrcamento);
  else if (optVendas->isVisibleTo(this)) foco(optVendas);
}

void frmvenVendasComanda::optTipo_KeyEnter() { foco(tdbVend); }

void frmvenVendasComanda::cmdLocComanda_Click() {
  objFormAtivo = this;
  {
    frmvendasComanda d;
    ui::modals().exec(d);
  }
  if (!tdbComanda_Valida()) foco(tdbComanda);
  CarregaComanda();
}

void frmvenVendasComanda::cmdLocOrcPed_Click() {
  objFormAtivo = this;
  {
    frmvendasComanda d;
    ui::modals().exec(d);
  }
  CarregaOrcamentoPedido();
}

// ---- Shared steps

// Modes "P" and "T": the manual invoice's series and the next number of that series.
void frmvenVendasComanda::cargaNotaFiscal() {
  if (venda.Cupom_NF != QLatin1String("P") && venda.Cupom_NF != QLatin1String("T")) return;
  tdbSerieNF->setText(Param::LeParametro(Param::SerieNotaFiscalManual));
  const QString ultimo = Param::LeParametro(Param::UltimaNotaDaSerie(tdbSerieNF->text().trimmed(), intEmpresa), true);
  tdbNF->setTexto(QString::number(qint64(vb::Val(ultimo)) + 1));
}

// One row of XAItens per stored line, copied as stored (prices, taxes, commission, totaliser
// and salesperson of the line) and valued again; "D" lines come back as returned.
void frmvenVendasComanda::preencheItensGravados(db::Recordset& linhas) {
  xarray::XArray& a = venda.XAItens;
  a.ReDim(1, 0, 0, kUltimaColunaItens);
  for (linhas.MoveFirst(); !linhas.Eof(); linhas.MoveNext()) {
    const int r = a.AppendRow();
    auto m = [&](const char* c) { return TextoMoeda(Num(linhas.value(QString::fromLatin1(c)))); };
    auto q = [&](const char* c) { return TextoQtde(Num(linhas.value(QString::fromLatin1(c)))); };
    auto t = [&](const char* c) { return NuloTexto(linhas.value(QString::fromLatin1(c))); };
    a(r, ItItem) = QString::number(r);
    a(r, ItCodigo) = t("prod_codigo").toUpper();
    a(r, ItDescricao) = t("item_descr").toUpper();
    a(r, ItUnitario) = m("item_vlunit");
    a(r, ItQtde) = q("item_qtde");
    a(r, ItPesoLiq) = q("item_peso");
    a(r, ItSubtotal) = m("item_subtotal");
    a(r, ItAjusteValor) = m("item_difer");
    a(r, ItTotal) = m("item_total");
    a(r, ItBaseIcms) = m("item_base");
    a(r, ItAliqIcms) = m("item_aicms");
    a(r, ItValorIcms) = m("item_vicms");
    a(r, ItAliqIpi) = m("item_aipi");
    a(r, ItValorIpi) = m("item_vipi");
    a(r, ItAliqIss) = m("item_aiss");
    a(r, ItValorIss) = m("item_viss");
    a(r, ItPesoBruto) = q("item_bruto");
    a(r, ItUnidade) = t("item_unidade").toLower();
    a(r, ItComissao) = m("item_comissao");
    a(r, ItRedIcms) = m("item_redicms");
    a(r, ItClasFisc) = t("item_clasfisc");
    a(r, ItSitTrib) = t("item_sittrib");
    a(r, ItEcf) = t("imp_ecf");
    // A service stored without its totaliser takes its register's ISS one.
    if (t("prod_tipo") == QLatin1String("S") && t("imp_ecf").trimmed().isEmpty())
      a(r, ItEcf) = CargaVenda::Totalizador(QString(), CargaVenda::LeDetalhe(t("prod_codigo")), false);
    a(r, ItVendedor) = t("col_itens");
    a(r, ItDevolvido) = t("prod_tipo") == QLatin1String("D") ? 1 : 0;
    a(r, ItCodigoSec) = QString();
    a(r, ItDescricaoSec) = QString();
    a(r, ItPorPeso) = NuloNumero(linhas.value("prod_calcpeso")) == 1 ? 1 : 0;
    // Valued again by the line rule, its adjustment kept, as the counter's load values a slip's
    // lines: a line stored under another rule would sell at another value than the printer's.
    RegrasComanda::CalculaItem(a, r, ItAjusteValor);
  }
}

// The returned goods recorded against the loaded order (wPedido, wPedCompl), after its lines.
// A returned line the order already holds as a "D" line is that line again and is not added
// twice (each "D" line stands for one returned-goods line of its product). False when the read
// could not be opened (reported).
bool frmvenVendasComanda::preencheDevolvidos() {
  MensagemStatus(QStringLiteral("Preenchendo itens devolvidos..."));
  db::Recordset dev;
  strSql = QStringLiteral("select m.man_valor, i.item_numero, i.prod_codigo, i.man_valunit, i.man_qtde, i.man_peso, "
                          "i.man_total, i.col_codigo, p.prod_descr, p.prod_unidade from ") +
           NomeTabela("pedidos_manut") + QStringLiteral(" m inner join ") + NomeTabela("pedidos_manut_itens") +
           QStringLiteral(" i on m.emp_codigo = i.emp_codigo and m.est_codigo = i.est_codigo and "
                          "m.ped_numero = i.ped_numero and m.ped_compl = i.ped_compl inner join ") +
           NomeTabela("produtos") + QStringLiteral(" p on ") +
           db::PelaChave(cnnBanco, NomeTabela("produtos"), QStringLiteral("p"), QStringLiteral("prod_codigo"),
                         QStringLiteral("i.prod_codigo")) +
           QStringLiteral(" where m.emp_codigo = ? and m.est_codigo = ? and m.ped_numero = ? and m.ped_compl = ? "
                          "order by i.item_numero");
  if (!abretabela(dev, strSql, cnnBanco, 1, {intEmpresa, intEstab, venda.wPedido, venda.wPedCompl})) return false;
  if (dev.Eof()) return true;
  xarray::XArray& a = venda.XAItens;
  QList<int> jaDevolvidas;  // "D" lines of the order not yet matched
  for (int l = 1; l <= a.UpperBound(1); ++l)
    if (RegrasComanda::Devolvida(a, l)) jaDevolvidas << l;
  tdbTotDev->setDinheiro(Num(dev.value("man_valor")));
  for (; !dev.Eof(); dev.MoveNext()) {
    const QString codigo = NuloTexto(dev.value("prod_codigo")).toUpper();
    const auto par = std::find_if(jaDevolvidas.begin(), jaDevolvidas.end(),
                                  [&](int l) { return a(l, ItCodigo).toString() == codigo; });
    if (par != jaDevolvidas.end()) {
      jaDevolvidas.erase(par);
      continue;
    }
    const int r = a.AppendRow();
    a(r, ItItem) = QString::number(r);
    a(r, ItCodigo) = codigo;
    a(r, ItDescricao) = NuloTexto(dev.value("prod_descr")).toUpper();
    a(r, ItUnitario) = TextoMoeda(Num(dev.value("man_valunit")));
    a(r, ItQtde) = TextoQtde(Num(dev.value("man_qtde")));
    a(r, ItPesoLiq) = TextoQtde(Num(dev.value("man_peso")));
    a(r, ItSubtotal) = TextoMoeda(Num(dev.value("man_total")));
    a(r, ItTotal) = TextoMoeda(Num(dev.value("man_total")));
    for (int c : {int(ItAjusteValor), int(ItBaseIcms), int(ItAliqIcms), int(ItValorIcms), int(ItAliqIpi), int(ItValorIpi),
                  int(ItAliqIss), int(ItValorIss), int(ItComissao), int(ItRedIcms)})
      a(r, c) = TextoMoeda(Currency());
    a(r, ItPesoBruto) = TextoQtde(Currency());
    a(r, ItUnidade) = NuloTexto(dev.value("prod_unidade")).toLower();
    a(r, ItClasFisc) = QString();
    a(r, ItSitTrib) = QString();
    a(r, ItEcf) = QString();
    a(r, ItVendedor) = NuloTexto(dev.value("col_codigo"));
    a(r, ItDevolvido) = 1;
    a(r, ItCodigoSec) = QString();
    a(r, ItDescricaoSec) = QString();
  }
  return true;
}

// ---- Order slip

void frmvenVendasComanda::CarregaComanda() {
  const QString titulo = QStringLiteral("Comanda");
  strTitulo = titulo;
  strBotoes = QStringLiteral("64");
  venda.wPedido = 0;
  venda.wPedCompl.clear();
  venda.blnComandaCarregada = false;
  const qint64 numero = qint64(vb::Val(tdbComanda->valor()));
  try {
    if (Param::LeParametro(Param::CadastroComandas, true) == QLatin1String("S")) {
      db::Recordset cad;
      cargaComandaAbre(cad, QStringLiteral("select com_numero from ") + NomeTabela("cad_comanda") +
                                QStringLiteral(" where emp_codigo = ? and est_codigo = ? and com_numero = ?"),
                       {intEmpresa, intEstab, numero});
      if (cad.Eof()) {
        ui::messages().show(QStringLiteral("Comanda inválida!"), ui::Information,
                            QStringLiteral("Checar cadastro de comandas"));
        return;
      }
    }
    // The open lines of the number; only those of the lowest sequence are loaded: they are the
    // ones the recording closes.
    db::Recordset linhas;
    cargaComandaAbre(linhas, QStringLiteral("select * from ") + NomeTabela("comanda") +
                                 QStringLiteral(" where emp_codigo = ? and est_codigo = ? and com_numero = ? and "
                                                "com_status = 'A' order by com_seq, id"),
                     {intEmpresa, intEstab, numero});
    if (!linhas.Eof()) {
      const int seq = NuloNumero(linhas.value("com_seq"));
      MensagemStatus(QStringLiteral("Preenchendo dados..."));
      const QString mostrado = cargaComandaNumero(numero);
      const QString nome = NuloTexto(linhas.value("com_nome"));
      const QString docto = NuloTexto(linhas.value("cf_docto"));
      const QVariant vendedor = linhas.value("vend_codigo"), tabela = linhas.value("tab_codigo");
      Limpar();
      lngComandaCarregada = seq;
      venda.blnComandaCarregada = true;
      venda.versaoComanda = vendas::VersaoComandaLida(linhas, seq);
      lblNomeComanda->setText(nome);
      tdbComanda->setTexto(mostrado);
      const bool registrado = cargaCliente(docto, titulo, true);
      tdbDataPed->setData(ui::clock().today());
      cargaVendedorTabela(vendedor, tabela);
      cargaNotaFiscal();
      xarray::XArray& a = venda.XAItens;
      a.ReDim(1, 0, 0, kUltimaColunaItens);
      const QString totalizador = cargaComandaTotalizador();
      const QString doctoImposto = registrado ? tdbDoctoClien->text() : QString();
      // The lines' reads made ahead, together: products, details and tax rules, then the
      // commissions by the departments read, the commission rule read once.
      FuncoesDiv::LeiturasProntas prontas;
      Param::LoteParametros parametros;
      {
        QVector<CargaVenda::LinhaAdiante> adiante;
        for (; !linhas.Eof(); linhas.MoveNext())
          if (NuloNumero(linhas.value("com_seq")) == seq) adiante.push_back({NuloTexto(linhas.value("prod_codigo")), true});
        linhas.MoveFirst();
        leLinhasAdiante(prontas, parametros, adiante, doctoImposto, true);
      }
      const Param::UsaLote lote(parametros);
      for (; !linhas.Eof(); linhas.MoveNext()) {
        if (NuloNumero(linhas.value("com_seq")) != seq) continue;
        const QString codigo = NuloTexto(linhas.value("prod_codigo"));
        const auto produto = CargaVenda::LeProduto(codigo);
        if (!produto) continue;
        const Currency qtde = Num(linhas.value("com_qtde"));
        const int r = a.AppendRow();
        a(r, ItItem) = QString::number(r);
        a(r, ItCodigo) = codigo.toUpper();
        a(r, ItDescricao) = produto->descricao.toUpper();
        a(r, ItUnitario) = TextoMoeda(Num(linhas.value("com_unit")));
        a(r, ItQtde) = TextoQtde(qtde);
        a(r, ItSubtotal) = TextoMoeda(Num(linhas.value("com_total")));
        a(r, ItTotal) = a(r, ItSubtotal);
        a(r, ItAjusteValor) = TextoMoeda(Currency());
        const CargaVenda::Detalhe d = CargaVenda::LeDetalhe(codigo);
        a(r, ItPesoLiq) = TextoQtde(d.achou ? qtde * d.pesoLiq : Currency());
        a(r, ItPesoBruto) = TextoQtde(d.achou ? qtde * d.pesoBruto : Currency());
        a(r, ItPorPeso) = d.calcPeso ? 1 : 0;
        a(r, ItUnidade) = d.unidade;
        a(r, ItEcf) = CargaVenda::Totalizador(totalizador, d, false);
        const CargaVenda::Imposto t = CargaVenda::LeImposto(codigo, doctoImposto, true);
        for (int c : {int(ItBaseIcms), int(ItAliqIcms), int(ItValorIcms), int(ItAliqIpi), int(ItValorIpi), int(ItAliqIss),
                      int(ItValorIss), int(ItRedIcms)})
          a(r, c) = TextoMoeda(Currency());
        a(r, ItClasFisc) = QString();
        a(r, ItSitTrib) = QString();
        a(r, ItVendedor) = QString();
        if (t.achou) {
          a(r, ItAliqIcms) = TextoMoeda(t.aliqIcms);
          a(r, ItAliqIpi) = TextoMoeda(t.aliqIpi);
          a(r, ItValorIpi) = TextoMoeda(t.valorIpi);
          a(r, ItAliqIss) = TextoMoeda(t.aliqIss);
          a(r, ItRedIcms) = TextoMoeda(t.redIcms);
          a(r, ItClasFisc) = t.clasFiscal;
          a(r, ItSitTrib) = t.sitTrib;
          a(r, ItVendedor) = NuloTexto(linhas.value("vend_codigo"));
        }
        a(r, ItCodigoSec) = QString();
        a(r, ItDescricaoSec) = QString();
        venda.dblPercComissao = 0;
        if (venda.Cupom_NF != QLatin1String("T")) checacomissao(QString::number(d.departamento));
        a(r, ItComissao) = TextoMoeda(Currency(venda.dblPercComissao));
        CalculaItem(r, -1);
      }
      grdItens->ReBind();
      CalculaTotais();
      TotalizaGradeItens();
    } else {
      // An open quote carrying the slip number.
      // The rows shown and the version the confirmation is judged by come from one read.
      db::Recordset q;
      EstadoComanda::PedidoCarregado carregado;
      cnnBanco.LeituraUnica([&] {
        cargaComandaAbre(q, QStringLiteral("select a.cf_docto, a.ped_autorizacao, a.tab_codigo, a.cpr_num, a.med_crm, "
                                           "a.ped_difer, a.col_codigo as col_pedidos, a.ped_numero, a.ped_compl, ") +
                                cargaComandaColunasItens() + QStringLiteral(" from ") + NomeTabela("pedidos") +
                                QStringLiteral(" a inner join ") + NomeTabela("pedidos_itens") +
                                QStringLiteral(" c on a.emp_codigo = c.emp_codigo and a.est_codigo = c.est_codigo and "
                                               "a.ped_numero = c.ped_numero and a.ped_compl = c.ped_compl where "
                                               "a.emp_codigo = ? and a.est_codigo = ? and a.ped_auxiliar = ? and "
                                               "a.ped_status = 0 order by c.item_numero"),
                         {intEmpresa, intEstab, numero});
        if (!q.Eof()) carregado = versaoCarregada(q);
      });
      if (q.Eof()) {
        cargaComandaMensagem(QStringLiteral("Comanda/Orçamento não encontrado!"), "64", titulo);
        if (tdbComanda->isEnabled()) foco(tdbComanda);
        Limpar();
        return;
      }
      lngComandaCarregada = -1;
      MensagemStatus(QStringLiteral("Preenchendo dados..."));
      const QString mostrado = cargaComandaNumero(numero);
      Limpar();
      if (NuloTexto(q.value("ped_autorizacao")).size() > 12)
        ui::messages().show(
            QStringLiteral("Venda feita através da Farmácia Popular. Atentar para a espécie de pagamento !"),
            ui::Information, QStringLiteral("Farmácia Popular"));
      tdbComanda->setTexto(mostrado);
      venda.wPedido = NuloNumero(q.value("ped_numero"));
      venda.wPedCompl = NuloTexto(q.value("ped_compl"));
      venda.pedidoCarregado = carregado;
      numeroReservado_ = 0;
      tdbDoctoClien->setText(NuloTexto(q.value("cf_docto")));
      const Currency ajuste = Num(q.value("ped_difer"));
      cargaCrm(NuloTexto(q.value("med_crm")));
      const int condicao = int(vb::Val(NuloTexto(q.value("cpr_num"))));
      cargaCliente(NuloTexto(q.value("cf_docto")), titulo, true);
      cargaVendedorTabela(q.value("col_pedidos"), q.value("tab_codigo"));
      if (!cargaGravado(q, ajuste, condicao, true)) {
        esqueceCarga();
        return;
      }
    }
    foco(tdbVend);
    MensagemStatus(QString());
  } catch (const std::exception& e) {
    cargaFalhou(e, QStringLiteral(".CarregaComanda"), QStringLiteral("Não foi possível carregar a comanda!"), titulo);
  }
}

// ---- Stored quote or order

void frmvenVendasComanda::CarregaOrcamentoPedido() {
  const QString titulo = QStringLiteral("Rezeza Comanda ");
  venda.wPedido = 0;
  // An empty or unreadable number finds nothing (no statement runs).
  const QString numeroTexto = tdbNumPed->text().trimmed();
  bool numeroOk = false;
  const qint64 numero = numeroTexto.toLongLong(&numeroOk);
  if (!numeroOk) return;
  const QString complemento = tdbComplemento->text();
  try {
    // The rows shown and the version the confirmation is judged by come from one read.
    db::Recordset q;
    EstadoComanda::PedidoCarregado carregado;
    cnnBanco.LeituraUnica([&] {
      cargaComandaAbre(q, QStringLiteral("select a.cf_docto, a.tab_codigo, a.cpr_num, a.med_crm, a.ped_status, a.ped_difer, "
                                         "a.col_codigo as col_pedidos, a.ped_numero, a.ped_compl, a.ped_cliente, "
                                         "a.ped_cnpj, a.ped_inscricao, a.ped_endereco, a.ped_bairro, a.ped_cep, "
                                         "a.ped_cidade, a.ped_uf, a.ped_fone, ") +
                              cargaComandaColunasItens() + QStringLiteral(" from ") + NomeTabela("pedidos") +
                              QStringLiteral(" a inner join ") + NomeTabela("pedidos_itens") +
                              QStringLiteral(" c on a.emp_codigo = c.emp_codigo and a.est_codigo = c.est_codigo and "
                                             "a.ped_numero = c.ped_numero and a.ped_compl = c.ped_compl where "
                                             "a.emp_codigo = ? and a.est_codigo = ? and a.ped_numero = ? and upper(a.ped_compl) = ?") +
                              (venda.wCaixaAberto ? QString() : QStringLiteral(" and a.ped_status in (0, 1)")) +
                              QStringLiteral(" order by c.item_numero"),
                       {intEmpresa, intEstab, numero, complemento.toUpper()});
      if (!q.Eof()) carregado = versaoCarregada(q);
    });
    auto recusa = [&](const QString& texto) {
      cargaComandaMensagem(texto, "16", titulo);
      if (tdbNumPed->isEnabled()) foco(tdbNumPed);
      Limpar();
    };
    if (q.Eof()) {
      if (venda.wCaixaAberto) return recusa(QStringLiteral("Orçamento/Pedidos não encontrado!"));
      // A new quote or order for the default consumer under the typed number.
      tdbCodClient->setText(Param::LeParametro(Param::ComandaConsumidorPadrao));
      venda.blnPulaChecaLimite = true;
      LocalizaCliente();
      foco(tdbVend);
      return;
    }
    const int status = NuloNumero(q.value("ped_status"));
    if (venda.wCaixaAberto) {
      if (status == 0) return recusa(QStringLiteral("Este número referece a um orçamento !"));
      if (status == 2) return recusa(QStringLiteral("Este número reference a um pedido já confirmado!"));
      if (status == 3) return recusa(QStringLiteral("Este número reference a um pedido cancelado!"));
      if (status != 1) return;
    }
    lngComandaCarregada = -1;
    MensagemStatus(QStringLiteral("Preenchendo dados..."));
    Limpar();
    venda.wPedido = NuloNumero(q.value("ped_numero"));
    venda.wPedCompl = NuloTexto(q.value("ped_compl"));
    venda.pedidoCarregado = carregado;
    numeroReservado_ = 0;
    optOrcamento->setChecked(status == 0);
    optVendas->setChecked(status != 0);
    tdbNumPed->setText(QString::number(venda.wPedido));
    tdbComplemento->setText(venda.wPedCompl);
    const QString docto = NuloTexto(q.value("cf_docto"));
    tdbDoctoClien->setText(docto);
    cargaCrm(NuloTexto(q.value("med_crm")));
    const int condicao = int(vb::Val(NuloTexto(q.value("cpr_num"))));
    const Currency ajuste = Num(q.value("ped_difer"));
    cargaCliente(docto, titulo, false);
    // A walk-in buyer typed in the orders window goes on with the order it converts.
    if (docto.trimmed().isEmpty() || docto == QLatin1String(kCargaComandaAnonimo)) {
      venda.cliNome = NuloTexto(q.value("ped_cliente"));
      venda.cliCNPJ = NuloTexto(q.value("ped_cnpj"));
      venda.cliInsEst = NuloTexto(q.value("ped_inscricao"));
      venda.cliEnder = NuloTexto(q.value("ped_endereco"));
      venda.cliBairro = NuloTexto(q.value("ped_bairro"));
      const qint64 cep = qint64(vb::Val(NuloTexto(q.value("ped_cep"))));
      venda.cliCep = cep == 0 ? QString() : QString::number(cep);
      venda.cliCidade = NuloTexto(q.value("ped_cidade"));
      venda.cliUF = NuloTexto(q.value("ped_uf"));
      venda.cliFone = NuloTexto(q.value("ped_fone"));
    }
    cargaVendedorTabela(q.value("col_pedidos"), q.value("tab_codigo"));
    cargaGravado(q, ajuste, condicao, false);
    foco(tdbVend);
    MensagemStatus(QString());
  } catch (const std::exception& e) {
    cargaFalhou(e, QStringLiteral(".CarregaOrcamentoPedido"), QStringLiteral("Não foi possível carregar o pedido!"),
                titulo);
  }
}

EstadoComanda::PedidoCarregado frmvenVendasComanda::versaoCarregada(db::Recordset& q) {
  EstadoComanda::PedidoCarregado c;
  c.numero = NuloNumero(q.value("ped_numero"));
  c.compl_ = NuloTexto(q.value("ped_compl"));
  c.versao = vendas::VersaoPedido(cnnBanco, {intEmpresa, intEstab, c.numero, c.compl_});
  return c;
}

void frmvenVendasComanda::cargaCrm(const QString& crm) {
  auto* receita = qobject_cast<frmVenReceita*>(Formularios::Carregada(QStringLiteral("frmVenReceita")));
  if (!receita) receita = qobject_cast<frmVenReceita*>(Formularios::Cria(QStringLiteral("frmVenReceita")));
  if (receita) receita->wCRM_receita = crm;
}

bool frmvenVendasComanda::cargaCliente(const QString& docto, const QString& titulo, bool interrompe) {
  db::Recordset rs;
  strSql = QStringLiteral("select cf_codigo, cf_nome, cf_docto from ") + NomeTabela("clifor") +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) {
    if (interrompe) throw vb::Error(vb::ErrDatabase, QString());
    return false;
  }
  if (rs.Eof()) {
    // A walk-in customer typed on the order has no register row: the load goes on.
    cargaComandaMensagem(QStringLiteral("Você deve entrar com os dados do cliente!"), "64", titulo);
    foco(tdbVend);
    return false;
  }
  if (docto == QLatin1String(kCargaComandaAnonimo)) {
    tdbDoctoClien->clear();
    return false;
  }
  PreencheCliente(docto);
  tdbCodClient->setText(NuloTexto(rs.value("cf_codigo")));
  tdbDescClient->setText(NuloTexto(rs.value("cf_nome")));
  tdbDoctoClien->setText(NuloTexto(rs.value("cf_docto")));
  return true;
}

void frmvenVendasComanda::cargaVendedorTabela(const QVariant& vendedor, const QVariant& tabela) {
  cmbVendedor->setCurrentIndex(vb::IsNull(vendedor) || !vendedor.isValid()
                                   ? -1
                                   : Janelas::BuscaItemDataCombo(cmbVendedor, NuloNumero(vendedor)));
  tdbVend->setText(cmbVendedor->currentIndex() >= 0 ? cmbVendedor->currentData().toString() : QString());
  cmbTabela->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbTabela, int(vb::Val(NuloTexto(tabela)))));
  tdbTabela->setText(cmbTabela->currentIndex() >= 0 ? cmbTabela->currentData().toString() : QString());
}

bool frmvenVendasComanda::cargaGravado(db::Recordset& q, Currency ajuste, int condicao, bool paraSemDevolvidos) {
  cargaNotaFiscal();
  preencheItensGravados(q);
  if (!preencheDevolvidos() && paraSemDevolvidos) return false;
  grdItens->ReBind();
  CalculaTotais();
  tdbAjuste->setDinheiro(ajuste);
  TotalizaGradeItens();
  cmbCP->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbCP, condicao));
  cmbCP_Click();
  return true;
}

void frmvenVendasComanda::esqueceCarga() {
  if (venda.wPedido != 0 || venda.blnComandaCarregada) {
    Limpar();
    lngComandaCarregada = -1;
  }
  venda.wPedido = 0;
  venda.wPedCompl.clear();
  venda.blnComandaCarregada = false;
}

void frmvenVendasComanda::cargaFalhou(const std::exception& e, const QString& rotina, const QString& texto,
                                      const QString& titulo) {
  // A read that could not be opened was told by the opening routine; the load stops there.
  vb::Err().Set(e);
  esqueceCarga();
  if (!vb::Err().Description.isEmpty()) {
    GravaLogErro(objectName() + rotina);
    cargaComandaMensagem(texto + QChar(13) + vb::Err().Description, "16", titulo);
  }
}

// ---- Consigned goods

QString frmvenVendasComanda::DoctoConsignacao() const { return tdbDoctoClien->text(); }

void frmvenVendasComanda::RecebeConsignados(const QString& cliente, const QList<ItemConsignado>& itens) {
  cliConsignado_ = cliente;
  consignados_ = itens;
}

void frmvenVendasComanda::leLinhasAdiante(FuncoesDiv::LeiturasProntas& prontas, Param::LoteParametros& parametros,
                                          const QVector<CargaVenda::LinhaAdiante>& linhas, const QString& docto,
                                          bool semClientePelaEmpresa, QVector<db::Connection::Leitura> mais) {
  const bool comissao = venda.Cupom_NF != QLatin1String("T");
  if (comissao) mais << Param::LoteParametros::Leitura({Param::TipoComissao});
  QString regra;
  bool lida = false;
  CargaVenda::LeAdiante(prontas, linhas, docto, semClientePelaEmpresa, mais,
                        [&](qsizetype, int departamento) -> QVector<db::Connection::Leitura> {
                          if (!comissao) return {};
                          if (!lida) {
                            parametros.Le({Param::TipoComissao});
                            const Param::UsaLote lote(parametros);
                            regra = Param::LeParametro(Param::TipoComissao);
                            lida = true;
                          }
                          // Judged by the entry line's code, as the loads' checacomissao judges it.
                          RegrasVenda::EntradaComissao e = entradaComissao(tdbCodigo->text());
                          e.departamento = QString::number(departamento);
                          return {RegrasVenda::LeituraComissao(e, regra)};
                        });
}

void frmvenVendasComanda::Consignados_Click() {
  cliConsignado_.clear();
  consignados_.clear();
  objFormAtivo = this;
  if (QWidget* w = Formularios::Cria(QStringLiteral("frmvendevolucaoVendas"))) Formularios::MostraModal(w);
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
  strCliConsignado = cliConsignado_;
  if (strCliConsignado.isEmpty()) return;
  MensagemStatus(QStringLiteral("Preenchendo itens..."));
  if (consignados_.isEmpty()) {
    MensagemStatus(QString());
    return;
  }
  if (tdbDoctoClien->text().isEmpty()) {
    PreencheCliente(consignados_.first().cf_docto);
    tdbDoctoClien->setText(consignados_.first().cf_docto);
  }
  xarray::XArray& a = venda.XAItens;
  a.ReDim(1, 0, 0, kUltimaColunaItens);
  try {
    const QString totalizador = cargaComandaTotalizador();
    const QString docto = tdbDoctoClien->text();
    const int tabela = int(vb::Val(tdbTabela->text()));
    // The lines' reads made ahead, together.
    FuncoesDiv::LeiturasProntas prontas;
    Param::LoteParametros parametros;
    {
      QVector<CargaVenda::LinhaAdiante> adiante;
      QVector<db::Connection::Leitura> precos;
      for (const ItemConsignado& it : consignados_)
        if (it.con_vendido) {
          adiante.push_back({it.prod_codigo, true});
          precos << CargaVenda::LeituraPreco(it.prod_codigo, tabela);
        }
      leLinhasAdiante(prontas, parametros, adiante, docto, false, precos);
    }
    const Param::UsaLote lote(parametros);
    for (const ItemConsignado& it : consignados_) {
      if (!it.con_vendido) continue;
      const Currency q = it.con_vend, c = it.con_vlunit;
      const QString codigo = it.prod_codigo;
      const int r = a.AppendRow();
      a(r, ItItem) = QString::number(r);
      a(r, ItCodigo) = codigo.toUpper();
      a(r, ItDescricao) = it.prod_descr.toUpper();
      const db::Connection::Leitura leituraPreco = CargaVenda::LeituraPreco(codigo, tabela);
      strSql = leituraPreco.first;
      QVector<QVector<QVariantList>> preco;
      if (!abreLeituras(cnnBanco, {leituraPreco}, preco)) throw vb::Error(vb::ErrDatabase, QString());
      const bool semPreco = preco.value(0).isEmpty();
      const QVariant valorPreco = semPreco ? QVariant() : preco[0][0].value(0);
      a(r, ItQtde) = TextoQtde(q);
      const CargaVenda::Detalhe d = CargaVenda::LeDetalhe(codigo);
      a(r, ItPesoLiq) = TextoQtde(d.achou ? d.pesoLiq * q : Currency());
      a(r, ItPesoBruto) = TextoQtde(d.achou ? d.pesoBruto * q : Currency());
      // The product's rule, as the counter's load and the printer take the line: a product
      // priced by weight sells the weight of its pieces at the unit value.
      a(r, ItPorPeso) = d.achou && d.calcPeso ? 1 : 0;
      const Currency vendido = RegrasComanda::Vendido(a, r);
      // The current price, when it differs, with the adjustment back to the consigned total.
      const Currency consignado = RegrasVenda::ValorItem(c, vendido);
      if (semPreco || Num(valorPreco) == c) {
        a(r, ItUnitario) = TextoMoeda(c);
        a(r, ItSubtotal) = TextoMoeda(consignado);
        a(r, ItAjusteValor) = TextoMoeda(Currency());
        a(r, ItTotal) = TextoMoeda(consignado);
      } else {
        const Currency p = Num(valorPreco);
        const Currency subtotal = RegrasVenda::ValorItem(p, vendido);
        a(r, ItUnitario) = TextoMoeda(p);
        a(r, ItSubtotal) = TextoMoeda(subtotal);
        a(r, ItAjusteValor) = TextoMoeda(consignado - subtotal);
        a(r, ItTotal) = TextoMoeda(consignado);
      }
      a(r, ItAjustePerc) = TextoMoeda(Currency());
      const Currency total = consignado;
      a(r, ItUnidade) = d.unidade;
      a(r, ItEcf) = CargaVenda::Totalizador(totalizador, d, false);
      const CargaVenda::Imposto t = CargaVenda::LeImposto(codigo, docto, false);
      const Currency reduzida = total - total * t.redIcms / 100;
      a(r, ItBaseIcms) = TextoMoeda(t.achou && !t.aliqIcms.isZero() ? reduzida : Currency());
      a(r, ItAliqIcms) = TextoMoeda(t.aliqIcms);
      a(r, ItValorIcms) = TextoMoeda(t.achou ? reduzida * t.aliqIcms / 100 : Currency());
      a(r, ItAliqIpi) = TextoMoeda(t.aliqIpi);
      a(r, ItValorIpi) = TextoMoeda(t.valorIpi);
      a(r, ItAliqIss) = TextoMoeda(t.aliqIss);
      a(r, ItValorIss) = TextoMoeda(t.achou ? total * t.aliqIss / 100 : Currency());
      a(r, ItRedIcms) = TextoMoeda(t.redIcms);
      a(r, ItClasFisc) = t.clasFiscal;
      a(r, ItSitTrib) = t.sitTrib;
      a(r, ItVendedor) = it.col_codigo;
      venda.dblPercComissao = 0;
      if (venda.Cupom_NF != QLatin1String("T")) checacomissao(QString::number(d.departamento));
      a(r, ItComissao) = TextoMoeda(Currency(venda.dblPercComissao));
      a(r, ItCodigoSec) = QString();
      a(r, ItDescricaoSec) = QString();
    }
  } catch (const std::exception& e) {
    // Reported by the opening routine: the lines so far stay, the grid is not refreshed.
    vb::Err().Set(e);
    return;
  }
  grdItens->ReBind();
  CalculaTotais();
  TotalizaGradeItens();
  MensagemStatus(QString());
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
}
