// The counter-sale window as the browser of stored sales: Display of the current row of
// adoRSVenda, the search into it, the query window over it, the printed order or quote with
// the plan simulation, the receipt and the promissory notes, and the price lookups.

#include "sales/counter/frmvenVendas.h"

#include "sales/counter/frmvenPlanos.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/regras/Impressoras.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/EmLista.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "printing/ImpPedOrc.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/dialogos/CargaVenda.h"
#include "sales/posting/StatusPedido.h"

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

constexpr int kConsultaSemRegistro = 3021;

QString consultaData(const QVariant& v) {
  if (vb::IsNull(v) || !v.isValid()) return {};
  return vb::Format(v, QStringLiteral("dd/mm/yyyy"));
}

QString consultaTexto(const QVariant& v) { return NuloTexto(v).trimmed(); }

// Rows read together (abreLeituras), each value taken by its column's name: the text after the
// last space or dot of its entry in the select list.
class LinhasLidas {
 public:
  explicit LinhasLidas(QStringList colunas) : colunas_(std::move(colunas)) {
    for (const QString& c : std::as_const(colunas_)) nomes_ << c.section(QLatin1Char(' '), -1).section(QLatin1Char('.'), -1);
  }
  QString lista() const { return colunas_.join(QStringLiteral(", ")); }
  void toma(QVector<QVariantList> linhas) { linhas_ = std::move(linhas); }
  int size() const { return int(linhas_.size()); }
  QVariant operator()(int linha, const char* coluna) const {
    return linhas_[linha].value(int(nomes_.indexOf(QString::fromLatin1(coluna))));
  }

 private:
  QStringList colunas_, nomes_;
  QVector<QVariantList> linhas_;
};

// A stored sale's header by column name: the row read with the rest, or the search's row.
class Cabecalho {
 public:
  explicit Cabecalho(const db::Recordset& rs) : rs_(&rs) {}
  explicit Cabecalho(const LinhasLidas& l) : linhas_(&l) {}
  QVariant value(const char* coluna) const {
    return rs_ ? rs_->value(QString::fromLatin1(coluna)) : (*linhas_)(0, coluna);
  }
  std::function<QVariant(const char*)> valores() const {
    return [this](const char* c) { return value(c); };
  }

 private:
  const db::Recordset* rs_ = nullptr;
  const LinhasLidas* linhas_ = nullptr;
};

// What hangs on a stored sale's header, read together: the service order this sale closed, the
// product and service lines, the instalments and the card document, the returned goods and the
// taxes. `tela` is the key as the window's fields hold it.
struct Pendentes {
  LinhasLidas os{{QStringLiteral("os_numero"), QStringLiteral("os_compl")}};
  LinhasLidas itens{{QStringLiteral("i.prod_codigo"), QStringLiteral("i.item_descr"), QStringLiteral("i.item_unidade"),
                     QStringLiteral("i.col_codigo"), QStringLiteral("i.item_vlunit"), QStringLiteral("i.item_qtde"),
                     QStringLiteral("i.item_peso"), QStringLiteral("i.item_subtotal"), QStringLiteral("i.item_difer"),
                     QStringLiteral("i.item_total"), QStringLiteral("i.item_base"), QStringLiteral("i.item_aicms"),
                     QStringLiteral("i.item_vicms"), QStringLiteral("i.item_aipi"), QStringLiteral("i.item_vipi"),
                     QStringLiteral("i.item_aiss"), QStringLiteral("i.item_viss"), QStringLiteral("i.item_bruto"),
                     QStringLiteral("i.item_comissao"), QStringLiteral("i.item_redicms"), QStringLiteral("i.item_clasfisc"),
                     QStringLiteral("i.item_sittrib"), QStringLiteral("i.imp_ecf"), QStringLiteral("p.prod_tipo as tipo_produto"),
                     QStringLiteral("p.prod_calcpeso as calcpeso_produto")}};
  LinhasLidas parcelas{{QStringLiteral("parc_numero"), QStringLiteral("parc_vencto"), QStringLiteral("parc_valor"),
                        QStringLiteral("parc_condicao")}};
  LinhasLidas receber{{QStringLiteral("rec_docto")}};
  LinhasLidas manut{{QStringLiteral("man_historico"), QStringLiteral("man_codigo"), QStringLiteral("man_valor")}};
  LinhasLidas devolvidos{{QStringLiteral("i.prod_codigo"), QStringLiteral("i.man_valunit"), QStringLiteral("i.man_qtde"),
                          QStringLiteral("i.man_peso"), QStringLiteral("i.man_total"), QStringLiteral("i.col_codigo"),
                          QStringLiteral("p.prod_descr"), QStringLiteral("p.prod_unidade"), QStringLiteral("p.prod_calcpeso")}};
  LinhasLidas taxas{{QStringLiteral("tax_codigo"), QStringLiteral("ped_descricao"), QStringLiteral("ped_aliquota"),
                     QStringLiteral("ped_valor"), QStringLiteral("ped_valor_desc"), QStringLiteral("ped_tipo")}};

  QVector<db::Connection::Leitura> leituras(const QVariantList& tela, const Cabecalho& r) const {
    const QString chaveTabela = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
    const QString chaveItens =
        QStringLiteral(" where i.emp_codigo = ? and i.est_codigo = ? and i.ped_numero = ? and i.ped_compl = ?");
    const QVariantList linha{r.value("emp_codigo"), r.value("est_codigo"), r.value("ped_numero"), r.value("ped_compl")};
    auto de = [](const LinhasLidas& l, const char* tabela) {
      return QStringLiteral("select ") + l.lista() + QStringLiteral(" from ") + NomeTabela(QString::fromLatin1(tabela));
    };
    auto comProdutos = [&](const LinhasLidas& l, const char* tabela) {
      return de(l, tabela) + QStringLiteral(" i inner join ") + NomeTabela("produtos") + QStringLiteral(" p on ") +
             db::PelaChave(cnnBanco, NomeTabela("produtos"), QStringLiteral("p"), QStringLiteral("prod_codigo"),
                           QStringLiteral("i.prod_codigo")) +
             chaveItens + QStringLiteral(" order by i.item_numero");
    };
    return {{de(os, "ordservico") + chaveTabela, tela},
            {comProdutos(itens, "pedidos_itens"), linha},
            {de(parcelas, "pedidos_parcelas") + chaveTabela + QStringLiteral(" order by parc_numero"), linha},
            {de(receber, "receber") + chaveTabela + QStringLiteral(" and cf_docto = ?"),
             tela + QVariantList{r.value("cf_docto_pos")}},
            {de(manut, "pedidos_manut") + chaveTabela, linha},
            {comProdutos(devolvidos, "pedidos_manut_itens"), linha},
            {de(taxas, "pedidos_imp") + chaveTabela + QStringLiteral(" order by id"),
             {intEmpresa, intEstab, r.value("ped_numero"), r.value("ped_compl")}}};
  }
  // The cheques and the split by species of the amount settled at the counter, recorded on the
  // sale's day (raises for a sale without one), the day bound as values.
  LinhasLidas cheques{{QStringLiteral("chq_ban"), QStringLiteral("chq_agencia"), QStringLiteral("chq_cc"),
                       QStringLiteral("chq_num"), QStringLiteral("chq_para"), QStringLiteral("chq_valor"),
                       QStringLiteral("chq_titular"), QStringLiteral("chq_docto"), QStringLiteral("rd_parcela")}};
  LinhasLidas especies{{QStringLiteral("b.esp_codigo"), QStringLiteral("b.esp_valor"), QStringLiteral("a.odc_num")}};
  QVector<db::Connection::Leitura> leiturasCaixa(const Cabecalho& r) const {
    const QDate dataDia = vb::CDate(r.value("ped_data")).date();
    return {{QStringLiteral("select ") + cheques.lista() + QStringLiteral(" from ") + NomeTabela("cheques") +
                 QStringLiteral(" where emp_codigo = ? and movto_seq = ? and chq_data = ? and login_id = ? order by id"),
             {intEmpresa, r.value("movto_seq"), dataDia, r.value("login_id")}},
            {QStringLiteral("select ") + especies.lista() + QStringLiteral(" from ") + NomeTabela("mov_caixa") +
                 QStringLiteral(" a inner join ") + NomeTabela("mov_caixa_esp") +
                 QStringLiteral(" b on a.emp_codigo = b.emp_codigo and a.cx_data = b.cx_data and "
                                "a.login_id = b.login_id where a.emp_codigo = ? and a.movto_seq = ? and a.cx_data between ? "
                                "and ? and a.login_id = ? order by b.id"),
             {intEmpresa, r.value("movto_seq"), QDateTime(dataDia, QTime(0, 0)), QDateTime(dataDia, QTime(23, 59, 59)),
              r.value("login_id")}}};
  }
  void toma(QVector<QVector<QVariantList>> lidas) {
    LinhasLidas* const todas[] = {&os, &itens, &parcelas, &receber, &manut, &devolvidos, &taxas};
    for (int i = 0; i < 7; ++i) todas[i]->toma(std::move(lidas[i]));
  }
};

// Clears the showing mark however Display ends.
struct ConsultaFimExibicao {
  bool& marca;
  ~ConsultaFimExibicao() { marca = false; }
};

}  // namespace

// ---- Display

void frmvenVendas::Display() {
  const ConsultaFimExibicao fim{blnExibindoPedido};
  exibe();
}

QVector<db::Connection::Leitura> frmvenVendas::leiturasExibicao(const std::function<QVariant(const char*)>& r) const {
  using RegrasPagamento::Leitura;
  QVector<Leitura> l = leiturasLimpar();
  // The customer as the selector takes it, and what its choice reads.
  QString cliente = NuloTexto(r("cf_docto"));
  cliente = cliente == QLatin1String("999.999.999-99") ? QString() : cliente.trimmed();
  if (cliente == QLatin1String("0")) cliente.clear();
  if (!cliente.isEmpty()) l << ucsCliFor->LeituraDocto(cliente);
  l << RegrasPagamento::LeituraFaturamento(cliente)
    << RegrasPagamento::LeituraConvenio(cliente, RegrasPagamento::FonteConvenio::Terminal);
  l += RegrasPagamento::LeiturasNatureza(cliente, intEmpresa);
  l << Param::LoteParametros::Leitura({Param::NaturezaOperacaoOutraUF, Param::NaturezaOperacaoMesmaUF});
  const int condicao = Janelas::BuscaItemDataLista(lstCondicoes, NuloNumero(r("cpr_num")));
  if (condicao >= 0) l += RegrasPagamento::LeiturasCondicao(intEmpresa, lstCondicoes->item(condicao)->data(Qt::UserRole));
  return l;
}

bool frmvenVendas::exibe() {
  blnExibindoPedido = true;
  // The header shown and the version its alteration must still find, read in one snapshot: the
  // search's row may be older than what another station saved since. What the showing reads
  // besides (the clearing, the customer's record, billing details and nature, the parameters,
  // the stored condition, what hangs on the header) is read ahead on the same snapshot, as the
  // search's row foresees it: one round trip with the snapshot's begin and end.
  const vendas::ChavePedido chave{short(NuloNumero(adoRSVenda.value("emp_codigo"))),
                                  short(NuloNumero(adoRSVenda.value("est_codigo"))),
                                  qint64(vb::Val(NuloTexto(adoRSVenda.value("ped_numero")))),
                                  NuloTexto(adoRSVenda.value("ped_compl"))};
  // The header's columns by name: the table's, and the customer's name.
  QStringList colunas;
  for (const QString& c : cnnBanco.columns(NomeTabela("pedidos"))) colunas << QStringLiteral("p.") + c;
  const QString sqlCabecalho =
      CargaVenda::SqlPedidosComCliente(QStringLiteral("p"), QStringLiteral("c"), colunas.join(QStringLiteral(", "))) +
      QStringLiteral(" and p.ped_numero = ? and p.ped_compl = ?");
  LinhasLidas cabecalho(colunas << QStringLiteral("cf_nome"));
  Pendentes pendentes;
  QVector<db::Connection::Leitura> adiante;
  {
    // Foreseen from the search's row: what the header read now holds otherwise is read at its turn.
    const Cabecalho r(adoRSVenda);
    // The number and complement as their fields will give them back.
    const QVariantList tela{intEmpresa, intEstab, qint64(vb::Val(vb::CStr(r.value("ped_numero")))),
                            vb::CStr(r.value("ped_compl"))};
    adiante = leiturasExibicao(r.valores()) + pendentes.leituras(tela, r);
    // Those of an amount settled at the counter too, whether the instalments hold one or not
    // (a sale without its day reads them at their turn, and fails there).
    try {
      adiante += pendentes.leiturasCaixa(r);
    } catch (const vb::Error&) {
    }
  }
  const QVector<QVector<QVariantList>> lidas = cnnBanco.LeituraUnica([] {}, [&] {
    return QVector<db::Connection::Leitura>{
               {sqlCabecalho, {int(chave.emp_codigo), int(chave.est_codigo), chave.ped_numero, chave.ped_compl}}} +
           vendas::LeiturasVersao(chave) + adiante;
  });
  cabecalho.toma(lidas.value(0));
  versaoExibida_ = vendas::VersaoDe(lidas.mid(1, 3));
  FuncoesDiv::LeiturasProntas prontas;
  prontas.guarda(cnnBanco, adiante, lidas.mid(4));
  // The nature's parameters, for the choices below.
  Param::LoteParametros parametros;
  const Param::UsaLote lote(parametros);
  parametros.Le({Param::NaturezaOperacaoOutraUF, Param::NaturezaOperacaoMesmaUF});
  Limpar();
  MensagemStatus(QStringLiteral("Preenchendo dados..."));
  // An order gone since the search shows as the search found it.
  const Cabecalho r = cabecalho.size() > 0 ? Cabecalho(cabecalho) : Cabecalho(adoRSVenda);

  // Number and customer.
  tdbNumPed->setTexto(vb::CStr(r.value("ped_numero")));
  tdbComplemto->setText(vb::CStr(r.value("ped_compl")));
  mostraCliente(r.valores());

  // Freight.
  tdbFrete->setDinheiro(Num(r.value("ped_frete")));
  const QVariant tipoFrete = r.value("ped_tipofrete");
  if (!vb::IsNull(tipoFrete) && tipoFrete.isValid()) optFrete[NuloNumero(tipoFrete) == 1 ? 0 : 1]->setChecked(true);

  // Lists, each followed by its choice handler.
  // A sale stored without a salesperson shows none chosen.
  const QVariant vendedor = r.value("col_codigo");
  cmbVendedor->setCurrentIndex(vb::IsNull(vendedor) ? -1 : Janelas::BuscaItemDataCombo(cmbVendedor, vb::CInt(vendedor)));
  cmbVendedor_Click();
  cmbNatOper->setCurrentIndex(LocNO(cmbNatOper, false, consultaTexto(r.value("ped_natoper")),
                                    consultaTexto(r.value("ped_nocomp"))));
  const int forma = NuloNumero(r.value("ped_formapagto"));
  if (forma < 0 || forma > 3) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Forma de pagamento inválida."));
  optForma[forma]->setChecked(true);
  {
    const QSignalBlocker b(lstCondicoes);
    lstCondicoes->setCurrentRow(Janelas::BuscaItemDataLista(lstCondicoes, NuloNumero(r.value("cpr_num"))));
  }
  lstCondicoes_Click();
  lstTabelas->setCurrentRow(Janelas::BuscaItemDataLista(lstTabelas, NuloNumero(r.value("tab_codigo"))));

  // Dates, status and the stored amounts (the total last).
  tdbDataPed->setData(r.value("ped_emissao"));
  if (!vb::IsNull(r.value("ped_entrega"))) tdbDataEntr->setData(r.value("ped_entrega"));
  tdbAuxiliar->setTexto(NuloTexto(r.value("ped_auxiliar")));
  const int status = vb::CInt(r.value("ped_status"));
  if (status < 0 || status > 3) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Status do pedido inválido."));
  optStatus[status]->setChecked(true);
  tdbSubtotal->setDinheiro(Num(r.value("ped_subtotal")));
  tdbAjuste->setDinheiro(Num(r.value("ped_difer")));
  tdbTotal->setDinheiro(Num(r.value("ped_total")));

  // Driver and vehicle: a typed one shows its text and fills the members.
  if (vb::IsNull(r.value("mot_codigo"))) {
    cmbMotorista->setCurrentIndex(-1);
    cmbMotorista->setEditText(NuloTexto(r.value("ped_mot_nome")));
    tdbMot->clear();
    Mot_Nome = NuloTexto(r.value("ped_mot_nome"));
    Mot_Docto = NuloTexto(r.value("ped_mot_docto"));
    Mot_Ender = NuloTexto(r.value("ped_mot_ender"));
    Mot_Cidade = NuloTexto(r.value("ped_mot_cidade"));
    Mot_Estado = NuloTexto(r.value("ped_mot_estado"));
    Mot_InsEst = NuloTexto(r.value("ped_mot_insest"));
  } else {
    cmbMotorista->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbMotorista, NuloNumero(r.value("mot_codigo"))));
  }
  if (vb::IsNull(r.value("veic_codigo"))) {
    cmbVeiculo->setCurrentIndex(-1);
    cmbVeiculo->setEditText(NuloTexto(r.value("ped_vei_placa")));
    tdbVeic->clear();
    Vei_Estado = NuloTexto(r.value("ped_vei_estado"));
    Vei_Placa = NuloTexto(r.value("ped_vei_placa"));
  } else {
    cmbVeiculo->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbVeiculo, NuloNumero(r.value("veic_codigo"))));
  }

  // Documents.
  tdbNF->setTexto(NuloTexto(r.value("ped_nf")));
  tdbSerieNF->setText(NuloTexto(r.value("ped_serienf")));
  tdbCF->setTexto(NuloTexto(r.value("ped_numcf")));
  tdbNECF->setText(NuloTexto(r.value("ped_numcaixa")));
  tdbObs->setText(NuloTexto(r.value("ped_obs")));
  lblUsuario->setText(QStringLiteral("Usuário: ") + NuloTexto(r.value("login_id")));

  const QVariantList tela{intEmpresa, intEstab, qint64(vb::Val(tdbNumPed->valor())), tdbComplemto->text()};

  // What hangs on the header, read together (read ahead above).
  QVector<QVector<QVariantList>> pendentesLidas;
  if (!abreLeituras(cnnBanco, pendentes.leituras(tela, r), pendentesLidas)) return false;
  pendentes.toma(std::move(pendentesLidas));
  const LinhasLidas& os = pendentes.os;
  const LinhasLidas& itens = pendentes.itens;
  const LinhasLidas& parcelas = pendentes.parcelas;
  const LinhasLidas& receber = pendentes.receber;
  const LinhasLidas& manut = pendentes.manut;
  const LinhasLidas& devolvidos = pendentes.devolvidos;
  const LinhasLidas& taxas = pendentes.taxas;

  if (os.size() > 0) {
    tdbNumOS->setTexto(NuloTexto(os(0, "os_numero")));
    tdbComplOS->setText(NuloTexto(os(0, "os_compl")));
  }

  // Product and service lines.
  MensagemStatus(QStringLiteral("Preenchendo itens..."));
  xaVendaItens.ReDim(1, 0, 0, RegrasVenda::kColunaPesoItem);
  xaVendaServicos.ReDim(1, 0, 0, 12);
  for (int n = 0; n < itens.size(); ++n) {
    auto valor = [&](const char* c) { return itens(n, c); };
    const QString tipo = NuloTexto(valor("tipo_produto"));
    auto v = [&](const char* c) { return QVariant::fromValue(Num(valor(c))); };
    const QString codigo = NuloTexto(valor("prod_codigo")).toUpper();
    const QString descricao = NuloTexto(valor("item_descr")).toUpper();
    const QString unidade = NuloTexto(valor("item_unidade")).toLower();
    const QString vendedor = NuloTexto(valor("col_codigo"));
    if (tipo == QLatin1String("P")) {
      auto& a = xaVendaItens;
      const int l = a.AppendRow();
      a(l, 0) = QString::number(l);
      a(l, 1) = codigo;
      a(l, 2) = descricao;
      const char* numericas[] = {"item_vlunit", "item_qtde",  "item_peso", "item_subtotal", "item_difer", "item_total",
                                 "item_base",   "item_aicms", "item_vicms", "item_aipi",    "item_vipi",  "item_aiss",
                                 "item_viss",   "item_bruto"};
      for (int i = 0; i < 14; ++i) a(l, 3 + i) = v(numericas[i]);
      a(l, 17) = unidade;
      a(l, 18) = v("item_comissao");
      a(l, 19) = v("item_redicms");
      a(l, 20) = NuloTexto(valor("item_clasfisc"));
      a(l, 21) = NuloTexto(valor("item_sittrib"));
      a(l, 22) = NuloTexto(valor("imp_ecf"));
      a(l, 23) = vendedor;
      a(l, RegrasVenda::kColunaPesoItem) = NuloNumero(valor("calcpeso_produto")) == 1 ? 1 : 0;
    } else if (tipo == QLatin1String("S")) {
      auto& a = xaVendaServicos;
      const int l = a.AppendRow();
      a(l, 0) = QString::number(l);
      a(l, 1) = codigo;
      a(l, 2) = descricao;
      const char* numericas[] = {"item_vlunit", "item_qtde", "item_subtotal", "item_difer",
                                 "item_total",  "item_aiss", "item_viss"};
      for (int i = 0; i < 7; ++i) a(l, 3 + i) = v(numericas[i]);
      a(l, 10) = unidade;
      a(l, 11) = v("item_comissao");
      a(l, 12) = vendedor;
    }
  }
  grdItens->ReBind();
  grdServicos->ReBind();
  TotalizaGradeItens();
  TotalizaGradeServicos();

  // Instalments and the card document.
  MensagemStatus(QStringLiteral("Preenchendo parcelas..."));
  xaVendaParcelas.ReDim(1, 0, 0, 3);
  Currency pago;
  tdbDoctoCt->clear();
  for (int n = 0; n < parcelas.size(); ++n) {
    const QVariant cond = parcelas(n, "parc_condicao");
    const QString condicao =
        vb::IsNull(cond) || NuloTexto(cond).trimmed().isEmpty() ? QStringLiteral("000000001") : ZerosEsquerda(cond, 9);
    const QString valor =
        vb::Format(QVariant::fromValue(Num(parcelas(n, "parc_valor"))), QStringLiteral("###,###,##0.00"));
    const int l = xaVendaParcelas.AppendRow();
    xaVendaParcelas(l, 0) = NuloTexto(parcelas(n, "parc_numero"));
    xaVendaParcelas(l, 1) = consultaData(parcelas(n, "parc_vencto"));
    xaVendaParcelas(l, 2) = valor;
    xaVendaParcelas(l, 3) = condicao;
    if (condicao == QLatin1String("000000002")) {
      pago += Num(valor);
    } else if (condicao != QLatin1String("000000001")) {
      if (receber.size() == 0) tdbDoctoCt->clear();
      else
        tdbDoctoCt->setText(vb::IsNull(receber(0, "rec_docto")) ? QStringLiteral("0") : NuloTexto(receber(0, "rec_docto")));
    }
  }
  if (!tdbDoctoCt->text().isEmpty()) {
    const QString documento = tdbDoctoCt->text();
    cmbPOS->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbPOS, int(vb::Val(documento.left(8)))));
    if (cmbPOS->currentIndex() >= 0) cmbPOS_Click();
  }
  grdParcelas->ReBind();
  dblValorRecebido = pago;
  dblValorRecebidoArred = pago.round(2, vb::Rounding::HalfAwayFromZero);
  lblPago->setText(RegrasPagamento::RotuloMoeda(QStringLiteral("Pago: "), moeda_, pago));

  // Cheques and the split by species of the amount settled at the counter.
  xaVendaCheques.ReDim(1, 0, 0, 8);
  xaVendaEspecies.ReDim(1, 0, 0, 2);
  if (!pago.isZero()) {
    MensagemStatus(QStringLiteral("Procurando cheques..."));
    QVector<QVector<QVariantList>> caixaLidas;
    if (!abreLeituras(cnnBanco, pendentes.leiturasCaixa(r), caixaLidas)) return false;
    LinhasLidas& cheques = pendentes.cheques;
    LinhasLidas& especiesLidas = pendentes.especies;
    cheques.toma(std::move(caixaLidas[0]));
    especiesLidas.toma(std::move(caixaLidas[1]));
    for (int n = 0; n < cheques.size(); ++n) {
      const int l = xaVendaCheques.AppendRow();
      auto& c = xaVendaCheques;
      c(l, 0) = consultaTexto(cheques(n, "chq_ban"));
      c(l, 1) = consultaTexto(cheques(n, "chq_agencia"));
      c(l, 2) = consultaTexto(cheques(n, "chq_cc"));
      c(l, 3) = consultaTexto(cheques(n, "chq_num"));
      c(l, 4) = consultaData(cheques(n, "chq_para"));
      c(l, 5) = QVariant::fromValue(Num(cheques(n, "chq_valor")));
      c(l, 6) = consultaTexto(cheques(n, "chq_titular"));
      c(l, 7) = NuloTexto(cheques(n, "chq_docto"));
      c(l, 8) = NuloTexto(cheques(n, "rd_parcela"));
    }
    grdTCheques->ReBind();
    MensagemStatus(QStringLiteral("Procurando divisão por espécie..."));
    Currency troco, especies;
    for (int n = 0; n < especiesLidas.size(); ++n) {
      cmbOperDC->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbOperDC, NuloNumero(especiesLidas(n, "odc_num"))));
      const Currency valor = Num(especiesLidas(n, "esp_valor"));
      if (valor >= Currency()) {
        const QString codigo = NuloTexto(especiesLidas(n, "esp_codigo"));
        const int e = Janelas::BuscaItemDataCombo(cmbEspecie, int(vb::Val(codigo)));
        RegrasPagamento::LancaEspecie(xaVendaEspecies, codigo, e >= 0 ? cmbEspecie->itemText(e) : QString(), valor);
        especies += valor;
      } else {
        troco -= valor;
      }
    }
    lblTotEsp->setText(RegrasPagamento::RotuloMoeda(QStringLiteral("Total: "), moeda_, especies));
    lblTroco->setText(RegrasPagamento::RotuloMoeda(QStringLiteral("Troco: "), moeda_, troco));
  }
  grdTCheques->ReBind();
  grdEspecie->ReBind();

  // Returned goods.
  MensagemStatus(QStringLiteral("Preenchendo itens devolvidos..."));
  if (manut.size() > 0) {
    tdbHist->setText(NuloTexto(manut(0, "man_historico")));
    cmbCodigo->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbCodigo, NuloNumero(manut(0, "man_codigo"))));
    tdbTotDev->setDinheiro(Num(manut(0, "man_valor")));
    for (int n = 0; n < devolvidos.size(); ++n) {
      auto valor = [&](const char* c) { return devolvidos(n, c); };
      auto& d = xaVendaDevolvidos;
      const int l = d.AppendRow();
      d(l, 0) = QString::number(l);
      d(l, 1) = NuloTexto(valor("prod_codigo")).toUpper();
      d(l, 2) = NuloTexto(valor("prod_descr")).toUpper();
      d(l, 3) = QVariant::fromValue(Num(valor("man_valunit")));
      d(l, 4) = QVariant::fromValue(Num(valor("man_qtde")));
      d(l, 5) = QVariant::fromValue(Num(valor("man_peso")));
      d(l, 6) = QVariant::fromValue(Num(valor("man_total")));
      d(l, 7) = QVariant::fromValue(Num(valor("man_peso")));
      d(l, 8) = NuloTexto(valor("prod_unidade")).toLower();
      d(l, 9) = NuloTexto(valor("col_codigo"));
      d(l, RegrasVenda::kColunaPesoDevolvido) = NuloNumero(valor("prod_calcpeso")) == 1 ? 1 : 0;
    }
    grdItensDev->ReBind();
    TotalizaGradeDevolvidos();
  }

  // Taxes.
  MensagemStatus(QStringLiteral("Procurando Taxas..."));
  xaVendaTaxas.ReDim(1, 0, 0, 6);
  for (int n = 0; n < taxas.size(); ++n) {
    auto& t = xaVendaTaxas;
    const int l = t.AppendRow();
    t(l, 0) = consultaTexto(taxas(n, "tax_codigo"));
    t(l, 1) = consultaTexto(taxas(n, "ped_descricao"));
    t(l, 2) = vb::Format(QVariant::fromValue(Num(taxas(n, "ped_aliquota"))), QStringLiteral("########0.00"));
    t(l, 3) = QVariant::fromValue(Num(taxas(n, "ped_valor")));
    t(l, 4) = QVariant::fromValue(Num(taxas(n, "ped_valor_desc")));
    t(l, 5) = consultaTexto(taxas(n, "ped_tipo"));
  }
  grdTaxa->ReBind();

  // Finish.
  tabDados->setCurrentIndex(0);
  foco(ucsCliFor);
  mostraRegistros(strTituloJanela);
  return true;
}

// ---- Search and query

bool frmvenVendas::TemCriterioProcura() const {
  return vb::Val(tdbNumPed->valor()) > 0 || !ucsCliFor->Docto().isEmpty() || tdbDataPed->data().has_value() ||
         vb::Val(tdbAuxiliar->valor()) > 0 || vb::Val(tdbNF->valor()) > 0;
}

void frmvenVendas::Procurar() {
  const QString titulo = QStringLiteral("Procura Tabela ") + QStringLiteral("pedidos");
  procura(titulo, tdbNumPed, [this] {
    const bool oracle = strBanco == QLatin1String("Oracle");
    QString sql =
        QStringLiteral("select p.*, ") +
        (oracle ? QStringLiteral("decode(c.cf_docto, '999.999.999-99', p.ped_cliente, c.cf_nome)")
                : QStringLiteral("iif(c.cf_docto <> '999.999.999-99', c.cf_nome, p.ped_cliente)")) +
        QStringLiteral(" as cf_nome from ") +
        (oracle ? NomeTabela("pedidos") + QStringLiteral(" p, ") + NomeTabela("clifor") +
                      QStringLiteral(" c where p.cf_docto = c.cf_docto(+) and")
                : QStringLiteral("(") + NomeTabela("pedidos") + QStringLiteral(" p left join ") + NomeTabela("clifor") +
                      QStringLiteral(" c on p.cf_docto = c.cf_docto) where")) +
        QStringLiteral(" p.emp_codigo = ? and p.est_codigo = ?");
    QVariantList valores{intEmpresa, intEstab};
    if (TemCriterioProcura()) {
      const qint64 numero = qint64(vb::Val(tdbNumPed->valor()));
      if (numero != 0) {
        sql += QStringLiteral(" and p.ped_numero = ?");
        valores << numero;
      }
      if (!tdbComplemto->text().isEmpty()) {
        sql += QStringLiteral(" and p.ped_compl = ?");
        valores << tdbComplemto->text();
      }
      if (!ucsCliFor->Docto().isEmpty()) {
        sql += QStringLiteral(" and p.cf_docto = ?");
        valores << ucsCliFor->Docto();
      }
      if (const auto data = tdbDataPed->data()) {
        sql += QStringLiteral(" and p.ped_data = ?");
        valores << *data;
      }
      const qint64 auxiliar = qint64(vb::Val(tdbAuxiliar->valor()));
      if (auxiliar > 0) {
        sql += QStringLiteral(" and p.ped_auxiliar = ?");
        valores << auxiliar;
      }
      // The invoice number converts strictly: a text that is no number is an invalid search;
      // an empty field is no condition.
      const QString nf = tdbNF->texto().trimmed();
      if (!nf.isEmpty()) {
        const double n = vb::CDbl(nf);
        if (n != 0) {
          sql += QStringLiteral(" and p.ped_nf = ?");
          valores << qint64(n);
        }
      }
    }
    return PesquisaVenda{sql, valores};
  });
}

void frmvenVendas::Consultar() {
  objFormAtivo = this;
  frmConsulta::Instancia()->PreencheGrid(adoRSVenda, QStringLiteral("Venda"), QStringLiteral("pedidos"),
                                         QStringLiteral("frmvenVendas"));
}

// ---- Printing

void frmvenVendas::SimulaPlanos() {
  xaImpressaoPedido.ReDim(1, 0, 0, 5);
  strSql = QStringLiteral("select * from ") + NomeTabela("cond_pagto") +
           QStringLiteral(" where emp_codigo = ") + QString::number(int(intEmpresa)) +
           QStringLiteral(" and cpr_desabilitado = 'N'");
  objFormAtivo = this;
  {
    frmvenPlanos picker;
    if (picker.Vazia()) return;
    ui::modals().exec(picker);
  }
  ImpPedOrc::SimulaPlanos(vb::CCur(adoRSVenda.Fields("ped_subtotal").Value()),
                          vb::CDate(adoRSVenda.Fields("ped_data").Value()).date(), strSql);
}

void frmvenVendas::Imprimir() {
  ImpPedOrc::VisualizaPedido(int(vb::Val(tdbNumPed->valor())), tdbComplemto->text(), [this] { SimulaPlanos(); });
}

// The sale the receipt and the notes print: the one being recorded while the recording
// prints, else the current row of adoRSVenda; none gives the exclamation message.
bool frmvenVendas::chaveImpressao(int& numero, QString& complemento, const QString& tituloVazia) {
  if (blnGravandoVenda) {
    numero = int(vb::Val(tdbNumPed->valor()));
    complemento = tdbComplemto->text().toUpper();
    return true;
  }
  try {
    numero = vb::CInt(adoRSVenda.Fields("ped_numero").Value());
    complemento = vb::CStr(adoRSVenda.Fields("ped_compl").Value());
    return true;
  } catch (const vb::Error& e) {
    if (e.number() == kConsultaSemRegistro) {
      strMensagem = QStringLiteral("Você de ve selecionar um registro Antes de Imprimir");
      strBotoes = QStringLiteral("48");
      strTitulo = tituloVazia;
      Mensagem();
    }
    return false;
  }
}

void frmvenVendas::ImpMat() {
  int numero = 0;
  QString complemento;
  if (!chaveImpressao(numero, complemento, QStringLiteral("imprimi comprovante "))) return;
  ImpPedOrc::ImprimePedido(numero, complemento, ImpressoraTexto(8, strEstacao), 2, false);
  if (blnGravandoVenda) return;
  if (Param::LeParametro(Param::EmiteNotaPromissoria) == QLatin1String("S")) {
    strMensagem = QStringLiteral("Imprime a nota promissória?");
    strBotoes = QStringLiteral("36");
    strTitulo = QStringLiteral("Rezeza");
    Mensagem();
    if (strResposta == QLatin1String("6")) ImpProm();
  }
}

void frmvenVendas::ImpProm() {
  int numero = 0;
  QString complemento;
  if (!chaveImpressao(numero, complemento, QStringLiteral("imprimi Duplicatas "))) return;
  ImpPedOrc::ImprimePromissorias(numero, complemento, ImpressoraTexto(9, strEstacao));
}

// ---- Price lookups

namespace {
// The first column of a read's first row (its rows kept ahead when they hold it); none when
// it has no row or could not be read (reported).
std::optional<QVariant> primeiroValor(const db::Connection::Leitura& leitura) {
  strSql = leitura.first;
  QVector<QVector<QVariantList>> linhas;
  if (!abreLeituras(cnnBanco, {leitura}, linhas) || linhas.value(0).isEmpty()) return std::nullopt;
  return linhas[0][0].value(0);
}
}  // namespace

Currency frmvenVendas::fRetornaPreco(const QString& sProduto, short iTabela) {
  // A price row without a value prices nothing.
  const auto valor = primeiroValor(CargaVenda::LeituraPreco(sProduto, iTabela));
  return valor ? Num(*valor) : Currency();
}

db::Connection::Leitura frmvenVendas::LeituraHorasServico(const QString& sServico, short iEquipto) const {
  return {QStringLiteral("select sum(a.os_horas * c.col_valor_hora / 60.0) as valor from ") +
              NomeTabela("ordservico_apontamento") + QStringLiteral(" a inner join ") + NomeTabela("colaboradores") +
              QStringLiteral(" c on c.emp_codigo = a.emp_codigo and c.col_codigo = a.col_codigo where a.emp_codigo = ? and "
                             "a.est_codigo = ? and a.os_numero = ? and a.os_compl = ? and a.prod_codigo = ? and "
                             "a.os_equipto = ?"),
          {intEmpresa, intEstab, qint64(vb::Val(tdbNumOS->valor())), tdbComplOS->text(), sServico.toUpper(),
           int(iEquipto)}};
}

Currency frmvenVendas::FRetornaPrecoServico(const QString& sServico, short iTabela, short iEquipto) {
  const Currency preco = fRetornaPreco(sServico, iTabela);
  if (!preco.isZero()) return preco;
  const auto valor = primeiroValor(LeituraHorasServico(sServico, iEquipto));
  return valor ? Num(*valor) : Currency();
}
