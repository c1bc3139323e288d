// The order window as the browser of stored orders: Display of the current row of
// adoRSPedidos, the search into it, the query window over it, and the printed order or quote.

#include "sales/orders/frmvenPedidos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/regras/Impressoras.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "printing/ImpPedOrc.h"
#include "sales/counter/frmvenPlanos.h"
#include "sales/orders/RegrasPedido.h"
#include "sales/posting/RegrasPagamento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;

namespace {

QString pedConsultaData(const QVariant& v) {
  if (vb::IsNull(v) || !v.isValid()) return {};
  return vb::Format(v, QStringLiteral("dd/mm/yyyy"));
}

QString pedConsultaNumero(const QVariant& v, const char* formato) {
  if (vb::IsNull(v) || !v.isValid()) return {};
  return vb::Format(QVariant::fromValue(Num(v)), QString::fromLatin1(formato));
}

}  // namespace

void frmvenPedidos::Display() { exibe(); }

bool frmvenPedidos::exibe() {
  // The order as stored now, never as the search's rows had it: its header, lines, instalments
  // and the version the update is judged by, all from one read of the database.
  const QVariantList linha{adoRSPedidos.value("emp_codigo"), adoRSPedidos.value("est_codigo"),
                           adoRSPedidos.value("ped_numero"), adoRSPedidos.value("ped_compl")};
  const vendas::ChavePedido chave{short(NuloNumero(linha[0])), short(NuloNumero(linha[1])),
                                  qint64(vb::Val(NuloTexto(linha[2]))), NuloTexto(linha[3])};
  const QString onde = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
  db::Recordset r, itens, parcelas;
  QString versao;
  bool lido = false;
  // What showing it reads next, read with it: the customer as the selector will take it, with
  // its billing defaults, agreement and state (and the company's), and the order's condition
  // with its terms. A read foreseen wrongly is made at its turn.
  QVector<db::Connection::Leitura> adiante;
  QVector<QVector<QVariantList>> lidasAdiante;
  MensagemStatus(QStringLiteral("Preenchendo dados..."));
  try {
    lidasAdiante = cnnBanco.LeituraUnica([&] {
      // Reads alone, each ending the read on its failure: no savepoint around each.
      const db::Connection::SemGuarda semGuarda(cnnBanco);
      strSql = QStringLiteral("select * from ") + NomeTabela("pedidos") + onde;
      if (!abretabela(r, strSql, cnnBanco, 1, linha)) return;
      versao = RegrasPedido::VersaoPedido(cnnBanco, chave);
      // A line whose product left the register still shows, with its stored description, so
      // that the next update does not drop it.
      strSql = QStringLiteral("select a.*, b.prod_descr from ") + NomeTabela("pedidos_itens") + QStringLiteral(" a left join ") +
               NomeTabela("produtos") + QStringLiteral(" b on ") +
               db::PelaChave(cnnBanco, NomeTabela("produtos"), QStringLiteral("b"), QStringLiteral("prod_codigo"),
                             QStringLiteral("a.prod_codigo")) +
               QStringLiteral(" where a.emp_codigo = ? and a.est_codigo = ? and a.ped_numero = ? and a.ped_compl = ? "
                              "order by a.item_numero");
      if (!abretabela(itens, strSql, cnnBanco, 1, linha)) return;
      strSql = QStringLiteral("select parc_numero, parc_vencto, parc_valor from ") + NomeTabela("pedidos_parcelas") + onde +
               QStringLiteral(" order by parc_numero");
      lido = abretabela(parcelas, strSql, cnnBanco, 1, linha);
    }, [&] {
      if (lido && !r.Eof()) {
        const QString guardado = NuloTexto(r.value("cf_docto")).trimmed();
        const QString docto =
            guardado.isEmpty() || guardado == QLatin1String("0") || guardado == QLatin1String("999.999.999-99") ? QString()
                                                                                                                  : guardado;
        if (!docto.isEmpty()) adiante << ucsCliFor->LeituraDocto(docto);
        adiante << RegrasPagamento::LeituraFaturamento(docto)
                << RegrasPagamento::LeituraConvenio(docto, RegrasPagamento::FonteConvenio::Convenio);
        adiante += RegrasPagamento::LeiturasNatureza(docto, intEmpresa);
        const int i = Janelas::BuscaItemDataLista(lstCondicoes, NuloNumero(r.value("cpr_num")));
        if (i >= 0) adiante += RegrasPedido::LeiturasCondicao(intEmpresa, lstCondicoes->item(i)->data(Qt::UserRole));
      }
      return adiante;
    });
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".Display"));
    mensagem(vb::Err().Description, "16", QStringLiteral("Pedido"));
    lido = false;
  }
  if (!lido) {
    MensagemStatus(QString());
    return false;
  }
  if (r.Eof()) {
    // Removed by another station since the search.
    Limpar();
    MensagemStatus(QString());
    mensagem(QStringLiteral("Não existe um pedido com esse número e complemento!"), "64", QStringLiteral("Pedido"));
    return false;
  }
  LeiturasProntas prontas;
  prontas.guarda(cnnBanco, adiante, lidasAdiante);
  tdbNumPed->setTexto(NuloTexto(r.value("ped_numero")));
  tdbComplemto->setText(NuloTexto(r.value("ped_compl")));
  mostraCliente(r);

  const QVariant vendedor = r.value("col_codigo");
  cmbVendedor->setCurrentIndex(vb::IsNull(vendedor) ? -1 : Janelas::BuscaItemDataCombo(cmbVendedor, NuloNumero(vendedor)));
  cmbVendedor_Click();
  cmbNatOper->setCurrentIndex(
      LocNO(cmbNatOper, false, NuloTexto(r.value("ped_natoper")).trimmed(), NuloTexto(r.value("ped_nocomp")).trimmed()));
  const int forma = NuloNumero(r.value("ped_formapagto"));
  if (forma >= 0 && forma < 4) optForma[forma]->setChecked(true);
  {
    const QSignalBlocker b(lstCondicoes);
    lstCondicoes->setCurrentRow(Janelas::BuscaItemDataLista(lstCondicoes, NuloNumero(r.value("cpr_num"))));
  }
  lstCondicoes_Click();
  lstTabelas->setCurrentRow(Janelas::BuscaItemDataLista(lstTabelas, NuloNumero(r.value("tab_codigo"))));
  tdbDataPed->setData(r.value("ped_data"));
  tdbDataPrev->setData(vb::IsNull(r.value("ped_previsao")) ? QVariant() : r.value("ped_previsao"));
  tdbAuxiliar->setTexto(NuloTexto(r.value("ped_auxiliar")));
  const int status = NuloNumero(r.value("ped_status"));
  if (status >= 0 && status < 4) optStatus[status]->setChecked(true);
  tdbSubtotal->setDinheiro(Num(r.value("ped_subtotal")));
  tdbAjuste->setDinheiro(Num(r.value("ped_difer")));
  tdbTotal->setDinheiro(Num(r.value("ped_total")));
  reage(QStringLiteral("tdbTotal"));
  tdbRomEnt->setText(NuloTexto(r.value("ped_rom_ent")));
  tdbRomProd->setText(NuloTexto(r.value("ped_rom_prod")));
  cmbMotorista->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbMotorista, NuloNumero(r.value("mot_codigo"))));
  cmbVeiculo->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbVeiculo, NuloNumero(r.value("veic_codigo"))));
  tdbDataConf->setData(vb::IsNull(r.value("ped_emissao")) ? QVariant() : r.value("ped_emissao"));
  tdbDataEntr->setData(vb::IsNull(r.value("ped_entrega")) ? QVariant() : r.value("ped_entrega"));
  tdbNF->setTexto(NuloTexto(r.value("ped_nf")));
  tdbSerieNF->setText(NuloTexto(r.value("ped_serienf")));
  tdbObs->setText(NuloTexto(r.value("ped_obs")));
  lblUsuario->setText(QStringLiteral("Usuário: ") + NuloTexto(r.value("login_id")));
  versao_ = versao;
  statusExibido_ = r.value("ped_status");

  MensagemStatus(QStringLiteral("Preenchendo itens..."));
  db::Recordset& aux = itens;
  xaItensPedido.ReDim(1, 0, 0, 23);
  const char* m = "###,###,##0.00";
  const char* q = "###,###,##0.000";
  for (; !aux.Eof(); aux.MoveNext()) {
    auto& a = xaItensPedido;
    const int l = a.AppendRow();
    a(l, 0) = QLatin1Char(' ') + NuloTexto(aux.value("item_numero")).trimmed();
    a(l, 1) = NuloTexto(aux.value("prod_codigo")).toUpper();
    const QVariant descr = aux.value("prod_descr");
    a(l, 2) = (vb::IsNull(descr) ? NuloTexto(aux.value("item_descr")) : NuloTexto(descr)).toUpper();
    const std::pair<const char*, const char*> numeros[] = {
        {"item_vlunit", m}, {"item_qtde", q}, {"item_peso", q}, {"item_subtotal", m}, {"item_difer", m},
        {"item_total", m},  {"item_base", m}, {"item_aicms", m}, {"item_vicms", m},  {"item_aipi", m},
        {"item_vipi", m},   {"item_aiss", m}, {"item_viss", m},  {"item_bruto", q}};
    for (int i = 0; i < 14; ++i) a(l, 3 + i) = pedConsultaNumero(aux.value(numeros[i].first), numeros[i].second);
    a(l, 17) = NuloTexto(aux.value("item_unidade")).toLower();
    a(l, 18) = pedConsultaNumero(aux.value("item_comissao"), m);
    a(l, 19) = NuloTexto(aux.value("item_clasfisc"));
    a(l, 20) = NuloTexto(aux.value("item_sittrib"));
    a(l, 21) = pedConsultaNumero(aux.value("item_redicms"), m);
    a(l, 22) = NuloTexto(aux.value("imp_ecf"));
    a(l, 23) = NuloTexto(aux.value("col_codigo"));
  }
  grdItens->ReBind();
  TotalizaItens();

  MensagemStatus(QStringLiteral("Preenchendo parcelas..."));
  xaParcelasPedido.ReDim(1, 0, 0, 2);
  for (; !parcelas.Eof(); parcelas.MoveNext()) {
    const int l = xaParcelasPedido.AppendRow();
    xaParcelasPedido(l, 0) = QLatin1Char(' ') + NuloTexto(parcelas.value("parc_numero")).trimmed();
    xaParcelasPedido(l, 1) = pedConsultaData(parcelas.value("parc_vencto"));
    xaParcelasPedido(l, 2) = pedConsultaNumero(parcelas.value("parc_valor"), m);
  }
  grdParcelas->ReBind();

  tabDados->setCurrentIndex(0);
  foco(ucsCliFor);
  mostraRegistros(QStringLiteral("Pedidos"));
  return true;
}

// ---- Search and query

namespace {

RegrasPedido::ChavesPesquisa pedChaves(const frmvenPedidos& w) {
  RegrasPedido::ChavesPesquisa k;
  k.numero = w.tdbNumPed->valor();
  k.complemento = w.tdbComplemto->text();
  k.docto = w.ucsCliFor->Docto();
  k.data = w.tdbDataPed->data();
  k.auxiliar = w.tdbAuxiliar->valor();
  k.romEnt = w.tdbRomEnt->text();
  k.nf = w.tdbNF->texto();
  return k;
}

}  // namespace

bool frmvenPedidos::ExisteChavePesquisa() const { return RegrasPedido::ExisteChavePesquisa(pedChaves(*this)); }

void frmvenPedidos::Procurar() {
  procura(QStringLiteral("Procura Tabela ") + QStringLiteral("pedidos"), tdbNumPed, [this] {
    const RegrasPedido::Consulta c = RegrasPedido::SqlPesquisa(pedChaves(*this), intEmpresa, intEstab);
    return PesquisaVenda{c.sql, c.valores};
  });
}

void frmvenPedidos::Consultar() {
  objFormAtivo = this;
  frmConsulta::Instancia()->PreencheGrid(adoRSPedidos, QStringLiteral("Pedido"), QStringLiteral("pedidos"),
                                         QStringLiteral("frmvenPedidos"));
}

// ---- Printing

void frmvenPedidos::Imprimir() {
  // The quote's plans: the company's conditions in use, narrowed by the plan chooser.
  ImpPedOrc::VisualizaPedido(int(vb::Val(tdbNumPed->valor())), tdbComplemto->text(), [this] {
    xaImpressaoPedido.ReDim(1, 0, 0, 5);
    strSql = QStringLiteral("select * from ") + NomeTabela("cond_pagto") +
             QStringLiteral(" where emp_codigo = ? and cpr_desabilitado = 'N'");
    objFormAtivo = this;
    {
      frmvenPlanos escolha(QVariantList{intEmpresa});
      if (escolha.Vazia()) return;
      ui::modals().exec(escolha);
    }
    ImpPedOrc::SimulaPlanos(Num(adoRSRelatorio.value("ped_subtotal")), vb::CDate(adoRSRelatorio.value("ped_data")).date(),
                            strSql, {intEmpresa});
  });
}

void frmvenPedidos::ImpMat() {
  if (!adoRSPedidos.isOpen() || adoRSPedidos.Eof() || adoRSPedidos.Bof()) return;
  ImpPedOrc::ImprimePedido(NuloNumero(adoRSPedidos.value("ped_numero")), NuloTexto(adoRSPedidos.value("ped_compl")),
                           ImpressoraTexto(2, strEstacao), 1, false);
}
