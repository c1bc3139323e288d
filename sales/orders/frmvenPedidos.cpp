// The order and quote window: its controls and pages, the load with its refusals, activation,
// keys, the close question, the page buttons and code boxes, Limpar, the moves and the number
// boxes the entry rules read and write.

#include "sales/orders/frmvenPedidos.h"

#include "common/FuncoesDiv.h"
#include "common/MensagemTexto.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/layout/ControleScript.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/ArrayGrid.h"
#include "sales/posting/RegrasVenda.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "sales/dialogos/TeclasJanela.h"
#include "sales/posting/RegrasPagamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using vb::Currency;

namespace {

bool pedLista(db::Recordset& rs, const QString& sql, const QVariantList& valores) {
  strSql = sql;
  return abretabela(rs, strSql, cnnBanco, 1, valores);
}

void pedPreencheCombo(QComboBox* c, db::Recordset& rs, const std::function<QString()>& texto, const char* codigo) {
  c->clear();
  for (; !rs.Eof(); rs.MoveNext()) c->addItem(texto(), NuloNumero(rs.value(QString::fromLatin1(codigo))));
}

}  // namespace

frmvenPedidos::frmvenPedidos(QWidget* parent)
    : JanelaVendaCampos({"frmvenPedidos", "SSSSSS", QStringLiteral("Pedidos"),
                         QStringLiteral("Deseja realmente encerrar a tela de pedidos?"), &adoRSPedidos},
                        parent) {
  rotulosTotais(lblSubtotal, lblTotal);
  montaTela();
  carrega();
}

void frmvenPedidos::montaTela() {
  auto num = [this](const char* nome, const char* formato = widgets::kFormatoMoeda, double maximo = 999999999.99,
                    bool negativos = true) { return numeros_.cria(this, nome, formato, maximo, negativos); };
  scScript = new ImpPedOrc::ControleScript(this);
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  widgets::FaixaCampos t(topo, 3);
  t(QStringLiteral("Pedido nº:"), tdbNumPed = widgets::Mascara("tdbNumPed", QStringLiteral("999999")));
  tdbNumPed->setToolTip(QStringLiteral("F5 propõe o próximo número"));
  t(QStringLiteral("Complemento:"), tdbComplemto = CaixaTexto(this, "tdbComplemto"));
  t(QStringLiteral("Estabelecimento:"), lblEstabelecimento = widgets::Nomeado(new QLabel, "lblEstabelecimento"));
  raiz->addLayout(topo);
  tabDados = widgets::Nomeado(new widgets::Abas, "tabDados");
  raiz->addWidget(tabDados);
  // Each page scrolls: on a small screen its page buttons stay reachable.
  auto pagina = [this](const QString& titulo) {
    auto* p = new QWidget;
    tabDados->addTab(new widgets::PaginaRolante(p), titulo);
    return new QGridLayout(p);
  };
  auto botao = [](const char* nome, const QString& texto, int indice) {
    auto* b = widgets::Nomeado(new QPushButton(texto), nome);
    b->setProperty("Index", indice);
    return b;
  };
  // Page 0: the order's data.
  {
    widgets::FaixaCampos f(pagina(QStringLiteral("Dados do Pedido")), 3);
    ucsCliFor = widgets::Nomeado(new ZeltoBrumo, "ucsCliFor");
    ucsCliFor->setCaption(QStringLiteral("Cliente"));
    ucsCliFor->setSemcadastro(true);
    f.inteira(ucsCliFor);
    f(QStringLiteral("Vendedor"), tdbVend = CaixaTexto(this, "tdbVend"));
    f(QString(), cmbVendedor = widgets::Nomeado(new QComboBox, "cmbVendedor"), 2);
    f(QStringLiteral("Natureza da Operação"), cmbNatOper = widgets::Nomeado(new QComboBox, "cmbNatOper"), 3);
    f(QStringLiteral("Cond. Pagamento:"), tdbCP = CaixaTexto(this, "tdbCP"));
    f(QString(), lstCondicoes = widgets::Nomeado(new QListWidget, "lstCondicoes"));
    f(QString(), lblParcelas = widgets::Nomeado(new QLabel, "lblParcelas"));
    f(QString(), lblAlteracao = widgets::Nomeado(new QLabel, "lblAlteracao"));
    f(QStringLiteral("Tab. de Preços:"), tdbTabela = CaixaTexto(this, "tdbTabela"));
    f(QString(), lstTabelas = widgets::Nomeado(new QListWidget, "lstTabelas"));
    auto* forma = new QGroupBox(QStringLiteral("Forma Pagamento"));
    auto* lf = new QHBoxLayout(forma);
    const QString formas[] = {QStringLiteral("Carteira"), QStringLiteral("Contra Entrega"), QStringLiteral("Cobrança"),
                              QStringLiteral("Convênio")};
    const QString dicas[] = {QStringLiteral("pagamento em carteira"), QStringLiteral("pagamento via contra entrega (cheque)"),
                             QStringLiteral("pagamento via cobrança (emissão de boleto)"),
                             QStringLiteral("pagamento via convênio")};
    for (int i = 0; i < 4; ++i) {
      lf->addWidget(optForma[i] = widgets::Nomeado(new QRadioButton(formas[i]), "optForma"));
      optForma[i]->setProperty("Index", i);
      optForma[i]->setToolTip(dicas[i]);
    }
    auto* status = new QGroupBox(QStringLiteral("Status"));
    auto* ls = new QHBoxLayout(status);
    const QString estados[] = {QStringLiteral("Orçamento"), QStringLiteral("Pedido"), QStringLiteral("Pedido Confirmado"),
                               QStringLiteral("Cancelado")};
    for (int i = 0; i < 4; ++i) {
      ls->addWidget(optStatus[i] = widgets::Nomeado(new QRadioButton(estados[i]), "optStatus"));
      optStatus[i]->setProperty("Index", i);
    }
    f(QString(), forma, 2);
    f(QString(), status, 3);
    f(QStringLiteral("Data"), tdbDataPed = widgets::Nomeado(new CaixaData, "tdbDataPed"));
    f(QStringLiteral("Previsão"), tdbDataPrev = widgets::Nomeado(new CaixaData, "tdbDataPrev"));
    f(QStringLiteral("Confirmação"), tdbDataConf = widgets::Nomeado(new CaixaData, "tdbDataConf"));
    f(QStringLiteral("Entrega"), tdbDataEntr = widgets::Nomeado(new CaixaData, "tdbDataEntr"));
    f(QStringLiteral("Nº Auxiliar"), tdbAuxiliar = widgets::Mascara("tdbAuxiliar", QStringLiteral("999999")));
    f(QStringLiteral("Motorista"), tdbMot = CaixaTexto(this, "tdbMot"));
    f(QString(), cmbMotorista = widgets::Nomeado(new QComboBox, "cmbMotorista"));
    f(QStringLiteral("Veículo"), tdbVeic = CaixaTexto(this, "tdbVeic"));
    f(QString(), cmbVeiculo = widgets::Nomeado(new QComboBox, "cmbVeiculo"));
    cmbMotorista->setEnabled(false);
    cmbVeiculo->setEnabled(false);
    f(QStringLiteral("Nº NF:"), tdbNF = widgets::Mascara("tdbNF", QStringLiteral("999999")));
    f(QStringLiteral("Série"), tdbSerieNF = CaixaTexto(this, "tdbSerieNF"));
    f(QStringLiteral("Rom. Entrega"), tdbRomEnt = CaixaTexto(this, "tdbRomEnt"));
    f(QStringLiteral("Rom. Produção"), tdbRomProd = CaixaTexto(this, "tdbRomProd"));
    auto* totais = new QGroupBox;
    {
      widgets::FaixaCampos v(new QGridLayout(totais), 3);
      v(QStringLiteral("Subtotal:"), tdbSubtotal = num("tdbSubtotal"));
      v(QStringLiteral("Ajuste:"), tdbAjuste = num("tdbAjuste"));
      v(QStringLiteral("Total:"), tdbTotal = num("tdbTotal"));
      widgets::EmDestaque({tdbTotal});
    }
    tdbAjuste->setToolTip(QStringLiteral("F5 abre o cálculo do ajuste"));
    f.inteira(totais);
    f(QString(), cmdItens[0] = botao("cmdItens", QStringLiteral("Alterar &Itens >>>"), 0));
    f(QString(), cmdParcelas[0] = botao("cmdParcelas", QStringLiteral("&Parcelas >>>"), 0));
  }
  // Page 1: the entry line and the item grid.
  {
    widgets::FaixaCampos f(pagina(QStringLiteral("Itens")), 6);
    f(QStringLiteral("Código"), tdbCodigo = CaixaTexto(this, "tdbCodigo"));
    f(QStringLiteral("Descrição"), tdbDescricao = CaixaTexto(this, "tdbDescricao"), 3);
    f(QString(), cmdBuscaProd = widgets::Nomeado(new QPushButton(QStringLiteral("...")), "cmdBuscaProd"));
    f(QStringLiteral("Vl. Unitário"), tdbVlUnit = num("tdbVlUnit"));
    f(QStringLiteral("Qtde."), tdbQtde = num("tdbQtde", widgets::kFormatoQtde, 999999999.999, false));
    f(QStringLiteral("Peso Líq."), tdbPeso = num("tdbPeso", widgets::kFormatoQtde, 999999999.999));
    f(QStringLiteral("Peso Bruto"), tdbBruto = num("tdbBruto", widgets::kFormatoQtde, 999999999.999));
    f(QStringLiteral("Subtotal"), tdbSubProd = num("tdbSubProd"));
    f(QStringLiteral("Ajuste %"), tdbPercetual = num("tdbPercetual"));
    f(QStringLiteral("Ajuste R$"), tdbAjusteProd = num("tdbAjusteProd"));
    f(QStringLiteral("Total"), tdbTotalProd = num("tdbTotalProd"));
    f(QStringLiteral("Red. ICMS"), tdbRedIcms = num("tdbRedIcms"));
    f(QStringLiteral("Base ICMS"), tdbPBICMS = num("tdbPBICMS"));
    f(QStringLiteral("Alíq. ICMS"), tdbPAICMS = num("tdbPAICMS"));
    f(QStringLiteral("Valor ICMS"), tdbPVICMS = num("tdbPVICMS"));
    f(QStringLiteral("Alíq. IPI"), tdbPAIPI = num("tdbPAIPI"));
    f(QStringLiteral("Valor IPI"), tdbPVIPI = num("tdbPVIPI"));
    f(QStringLiteral("Clas. Fiscal"), tdbClasFisc = CaixaTexto(this, "tdbClasFisc"));
    f(QStringLiteral("Sit. Trib."), tdbSitTrib = CaixaTexto(this, "tdbSitTrib"));
    f(QStringLiteral("ECF"), tdbECF = CaixaTexto(this, "tdbECF"));
    f(QStringLiteral("% Comissão"), tdbComissao = num("tdbComissao", widgets::kFormatoMoeda, 99.99, false));
    f(QStringLiteral("Vendedor"), tdbColab = CaixaTexto(this, "tdbColab"));
    f(QString(), cmbColab = widgets::Nomeado(new QComboBox, "cmbColab"), 2);
    chkPeso = widgets::Nomeado(new QCheckBox(QStringLiteral("Calcula pelo peso")), "chkPeso");
    chkPeso->hide();
    f.inteira(grdItens = widgets::Nomeado(new widgets::ArrayGrid, "grdItens"));
    for (int i = 0; i < 2; ++i) {
      lblSubtotal[i] = widgets::Nomeado(new QLabel(QStringLiteral("Subtotal: R$ 0,00")), "lblSubtotal");
      lblTotal[i] = widgets::Nomeado(new QLabel(QStringLiteral("Total: R$ 0,00")), "lblTotal");
      lblSubtotal[i]->setProperty("Index", i);
      lblTotal[i]->setProperty("Index", i);
    }
    f(QString(), lblSubtotal[0]);
    f(QString(), lblTotal[0]);
    f(QString(), cmdDados[0] = botao("cmdDados", QStringLiteral("<<< &Alterar Dados"), 0));
    f(QString(), cmdParcelas[1] = botao("cmdParcelas", QStringLiteral("&Parcelas >>>"), 1));
  }
  // Page 2: instalments and remark.
  {
    widgets::FaixaCampos f(pagina(QStringLiteral("Parcelas/Obs.")), 3);
    f.inteira(grdParcelas = widgets::Nomeado(new widgets::ArrayGrid, "grdParcelas"));
    f(QString(), cmdCalcPar = widgets::Nomeado(new QPushButton(QStringLiteral("&Calcula Parcelas")), "cmdCalcPar"));
    f(QString(), cmdAjusta = widgets::Nomeado(new QPushButton(QStringLiteral("Ajusta &Total")), "cmdAjusta"));
    f(QStringLiteral("Observação"), tdbObs = CaixaTexto(this, "tdbObs"), 3);
    f(QString(), lblUsuario = widgets::Nomeado(new QLabel, "lblUsuario"));
    f(QString(), lblSubtotal[1]);
    f(QString(), lblTotal[1]);
    f(QString(), cmdDados[1] = botao("cmdDados", QStringLiteral("<<< &Alterar Dados"), 1));
    f(QString(), cmdItens[1] = botao("cmdItens", QStringLiteral("<<< Alterar &Itens"), 1));
  }
  tabDados->tabBar()->setEnabled(false);

  // Each number box runs its reactions on a change of its value.
  numeros_.aoMudar(this, [this](const QString& nome) { reage(nome); });
  for (QWidget* w : std::initializer_list<QWidget*>{
           tdbCodigo, tdbDescricao, tdbVend, tdbCP, tdbTabela, tdbMot, tdbVeic, tdbColab, tdbAuxiliar, tdbNumPed, tdbAjuste,
           tdbSubProd, tdbTotalProd, tdbPBICMS, tdbPVICMS, tdbSubtotal, tdbTotal, cmbVendedor, cmbNatOper, lstCondicoes,
           lstTabelas, cmbColab, optForma[0], optForma[1], optForma[2], optForma[3], optStatus[0], optStatus[1],
           optStatus[2], optStatus[3]})
    w->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    connect(cmdDados[i], &QPushButton::clicked, this, [this] { mostraPagina(0, tdbCP); });
    connect(cmdItens[i], &QPushButton::clicked, this, [this] { mostraPagina(1, tdbCodigo); });
    connect(cmdParcelas[i], &QPushButton::clicked, this, [this] { mostraPagina(2, cmdCalcPar); });
  }
  connect(cmdAjusta, &QPushButton::clicked, this, [this] { mostraPagina(0, tdbAjuste); });
  connect(cmdBuscaProd, &QPushButton::clicked, this, &frmvenPedidos::cmdBuscaProd_Click);
  connect(cmdCalcPar, &QPushButton::clicked, this, &frmvenPedidos::cmdCalcPar_Click);
  connect(cmbVendedor, qOverload<int>(&QComboBox::activated), this, &frmvenPedidos::cmbVendedor_Click);
  connect(cmbColab, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (i >= 0) tdbColab->setText(cmbColab->itemData(i).toString());
  });
  connect(cmbMotorista, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) tdbMot->setText(cmbMotorista->itemData(i).toString());
  });
  connect(cmbVeiculo, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) tdbVeic->setText(cmbVeiculo->itemData(i).toString());
  });
  connect(lstTabelas, &QListWidget::currentRowChanged, this, [this](int i) {
    if (i >= 0) tdbTabela->setText(lstTabelas->item(i)->data(Qt::UserRole).toString());
  });
  connect(lstCondicoes, &QListWidget::currentRowChanged, this, [this] { lstCondicoes_Click(); });
  connect(ucsCliFor, &ZeltoBrumo::Selecionado, this, &frmvenPedidos::ucsCliFor_Selecionado);
  grdItens->setPermiteExcluir(true);
  grdItens->setAntesDeAtualizar([this](int l, int c, QVariant& v) {
    bool cancela = false;
    grdItens_BeforeColUpdate(l, c, v, cancela);
    return !cancela;
  });
  connect(grdItens, &widgets::ArrayGrid::celulaAtualizada, this, &frmvenPedidos::grdItens_AfterColUpdate);
  connect(grdItens, &widgets::ArrayGrid::linhaExcluida, this, &frmvenPedidos::grdItens_AfterDelete);
  grdParcelas->setAntesDeAtualizar([this](int l, int c, QVariant& v) {
    grdParcelas_BeforeColUpdate(l, c, v);
    return true;
  });
  connect(grdParcelas, &widgets::ArrayGrid::celulaAtualizada, this, &frmvenPedidos::grdParcelas_AfterColUpdate);
}

// ---- Load

void frmvenPedidos::carrega() {
  ProtocoloBotoes::Participa(this, &adoRSPedidos, ProtocoloBotoes::SemTeclas);
  teclas_ = new TeclasJanela(this, &TeclaDaBarra);
  tabDados->setCurrentIndex(0);
  blnAlteraPeso = Param::LeParametro(Param::AlteraPesos) != QLatin1String("N");
  if (!blnAlteraPeso) {
    for (CaixaNumero* c : {tdbPeso, tdbBruto}) {
      c->setEnabled(false);
      c->setStyleSheet(QStringLiteral("background-color: #C0C0FF"));
    }
  }
  ucsCliFor->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  lblEstabelecimento->setText(strEstabNome);
  moeda_ = Param::LeParametro(Param::SimboloMoeda);
  recriaArrays();

  const bool oracle = strBanco == QLatin1String("Oracle");
  strSql = QStringLiteral("select a.*, ") +
           (oracle ? QStringLiteral("decode(b.cf_docto, '999.999.999-99', a.ped_cliente, b.cf_nome)")
                   : QStringLiteral("iif(b.cf_docto <> '999.999.999-99', b.cf_nome, a.ped_cliente)")) +
           QStringLiteral(" as cf_nome from ") +
           (oracle ? NomeTabela("pedidos") + QStringLiteral(" a, ") + NomeTabela("clifor") +
                         QStringLiteral(" b where a.cf_docto = b.cf_docto(+) and")
                   : NomeTabela("pedidos") + QStringLiteral(" a left join ") + NomeTabela("clifor") +
                         QStringLiteral(" b on a.cf_docto = b.cf_docto where")) +
           QStringLiteral(" a.emp_codigo = ? and a.est_codigo = ?");
  if (!abretabela(adoRSPedidos, strSql, cnnBanco, 0, {0, 0})) return;

  db::Recordset& rs = adoRSAux;
  MensagemStatus(QStringLiteral("Preenchendo vendedores..."));
  if (!pedLista(rs,
                QStringLiteral("select col_codigo, col_nome from ") + NomeTabela("colaboradores") +
                    QStringLiteral(" where emp_codigo = ? and col_status in ('V') and col_desabilitado = 'N' order by col_codigo"),
                {intEmpresa}))
    return;
  if (rs.Eof()) return void(recusa(QStringLiteral("Não há nenhum vendedor cadastrado para essa empresa!")));
  for (QComboBox* c : {cmbVendedor, cmbColab}) {
    rs.MoveFirst();
    pedPreencheCombo(c, rs, [&] { return NuloTexto(rs.value("col_nome")); }, "col_codigo");
  }
  MensagemStatus(QStringLiteral("Preenchendo naturezas da operação..."));
  if (!pedLista(rs,
                QStringLiteral("select no_codigo, no_comp, no_descr, no_tipo from ") + NomeTabela("nat_operacao") +
                    QStringLiteral(" where emp_codigo = ? and no_desabilitado = 'N' and no_tipo = 1"
                                   " order by emp_codigo, no_codigo, no_comp"),
                {intEmpresa}))
    return;
  if (rs.Eof())
    return void(recusa(QStringLiteral("Não há nenhuma natureza de operação fiscal de saída cadastrada para essa empresa!")));
  pedPreencheCombo(cmbNatOper, rs, [&] {
    const QString comp = NuloTexto(rs.value("no_comp")).trimmed();
    return QStringLiteral("(") + NuloTexto(rs.value("no_codigo")).trimmed() +
           (comp.isEmpty() ? QString() : QStringLiteral("/") + comp) + QStringLiteral(")   ") + NuloTexto(rs.value("no_descr"));
  }, "no_tipo");
  MensagemStatus(QStringLiteral("Preenchendo motoristas..."));
  if (!pedLista(rs,
                QStringLiteral("select mot_codigo, mot_nome from ") + NomeTabela("motoristas") +
                    QStringLiteral(" where emp_codigo = ? and mot_desabilitado = 'N' order by mot_codigo"),
                {intEmpresa}))
    return;
  pedPreencheCombo(cmbMotorista, rs, [&] { return NuloTexto(rs.value("mot_nome")); }, "mot_codigo");
  MensagemStatus(QStringLiteral("Preenchendo veículos..."));
  if (!pedLista(rs,
                QStringLiteral("select veic_codigo, veic_placa, veic_marca, veic_modelo from ") + NomeTabela("veiculos") +
                    QStringLiteral(" where emp_codigo = ? and veic_desabilitado = 'N' order by veic_codigo"),
                {intEmpresa}))
    return;
  pedPreencheCombo(cmbVeiculo, rs, [&] {
    return NuloTexto(rs.value("veic_placa")) + QStringLiteral("/") + NuloTexto(rs.value("veic_marca")) + QStringLiteral(" ") +
           NuloTexto(rs.value("veic_modelo"));
  }, "veic_codigo");
  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento..."));
  if (!pedLista(rs,
                QStringLiteral("select cpr_num, cpr_descricao from ") + NomeTabela("cond_pagto") +
                    QStringLiteral(" where emp_codigo = ? and cpr_desabilitado = 'N'"),
                {intEmpresa}))
    return;
  if (rs.Eof()) return void(recusa(QStringLiteral("Não há nenhuma condição de pagamento cadastrada para essa empresa!")));
  {
    const QSignalBlocker b(lstCondicoes);
    lstCondicoes->clear();
    for (; !rs.Eof(); rs.MoveNext()) {
      auto* i = new QListWidgetItem(NuloTexto(rs.value("cpr_descricao")), lstCondicoes);
      i->setData(Qt::UserRole, NuloNumero(rs.value("cpr_num")));
    }
  }
  MensagemStatus(QStringLiteral("Preenchendo tabelas de preço..."));
  if (!pedLista(rs,
                QStringLiteral("select tab_codigo, tab_descr from ") + NomeTabela("tab_precos") +
                    QStringLiteral(" where emp_codigo = ? and tab_desabilitado = 'N'"),
                {intEmpresa}))
    return;
  if (rs.Eof()) return void(recusa(QStringLiteral("Não há nenhuma tabela de preços cadastrada para essa empresa!")));
  lstTabelas->clear();
  for (; !rs.Eof(); rs.MoveNext()) {
    auto* i = new QListWidgetItem(NuloTexto(rs.value("tab_descr")), lstTabelas);
    i->setData(Qt::UserRole, NuloNumero(rs.value("tab_codigo")));
  }
  ui::screen().setMousePointer(ui::vbDefault);
  if (adoRSPedidos.Eof()) Limpar();
  else Display();
  tdbDataPed->setData(ui::clock().today());
}

void frmvenPedidos::recriaArrays() {
  const auto colunas = &widgets::ColunasArray;
  const char* m = widgets::kFormatoMoeda;
  const char* q = widgets::kFormatoQtde;
  xaItensPedido.ReDim(1, 0, 0, 23);
  auto itens = colunas({{"Item", ""}, {"Código", ""}, {"Descrição", ""}, {"Vl. Unit.", m}, {"Qtde.", q}, {"Peso Líq.", q},
                        {"Subtotal", m}, {"Ajuste", m}, {"Total", m}, {"Base ICMS", m}, {"Alíq. ICMS", m},
                        {"Valor ICMS", m}, {"Alíq. IPI", m}, {"Valor IPI", m}, {"Alíq. ISS", m}, {"Valor ISS", m},
                        {"Peso Bruto", q}, {"Unidade", ""}, {"% Comissão", m}, {"Clas. Fiscal", ""}, {"Sit. Trib.", ""},
                        {"% Red. ICMS", m}, {"", ""}, {"", ""}});
  itens[0].travada = true;
  RegrasVenda::ColunasNaTela(itens, RegrasVenda::kColunasDaLinha);
  grdItens->Vincula(&xaItensPedido, itens);
  // Columns as wide as what they show; the description takes the rest of the grid.
  grdItens->setColunasAoConteudo(2);
  if (!blnAlteraPeso) {
    grdItens->setColunaTravada(5, true);
    grdItens->setColunaTravada(16, true);
  }
  xaParcelasPedido.ReDim(1, 0, 0, 2);
  auto parcelas = colunas({{"Parcela", ""}, {"Vencimento", ""}, {"Valor", m}});
  parcelas[0].travada = true;
  grdParcelas->Vincula(&xaParcelasPedido, parcelas);
}

// ---- Activation, keys, close

bool frmvenPedidos::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) ProtocoloBotoes::Ativada(this);
  return QWidget::event(e);
}

// The answer "2" a refusal left also closes without the question.
bool frmvenPedidos::fechaSemPergunta() const { return recusada_ || strResposta == QLatin1String("2"); }

void frmvenPedidos::mostraPagina(int pagina, QWidget* campo) {
  tabDados->setCurrentIndex(pagina);
  foco(campo);
}

void frmvenPedidos::cmbVendedor_Click() {
  const int i = cmbVendedor->currentIndex();
  if (i < 0) return;
  const QString codigo = cmbVendedor->itemData(i).toString();
  tdbVend->setText(codigo);
  tdbColab->setText(codigo);
  cmbColab->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbColab, codigo.toInt()));
}

void frmvenPedidos::tdbVend_Validate() {
  sincronizaLista(tdbVend);
  const int codigo = int(vb::Val(tdbVend->text()));
  tdbColab->setText(QString::number(codigo));
  cmbColab->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbColab, codigo));
}

void frmvenPedidos::sincronizaLista(QLineEdit* campo) {
  selecionaPeloCodigo(campo, {{tdbVend, cmbVendedor}, {tdbMot, cmbMotorista}, {tdbVeic, cmbVeiculo}, {tdbColab, cmbColab}},
                      {{tdbCP, lstCondicoes}, {tdbTabela, lstTabelas}});
}

void frmvenPedidos::tdbAuxiliar_Validate() {
  const QString n = tdbAuxiliar->valor().trimmed();
  if (n.isEmpty() || n == QLatin1String("0")) return;
  MensagemStatus(QStringLiteral("Consistindo número do pedido auxiliar"));
  db::Recordset rs;
  strSql = QStringLiteral("select ped_numero from ") + NomeTabela("pedidos") + QStringLiteral(" where ped_auxiliar = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {n})) return;
  if (!rs.Eof()) mensagem(QStringLiteral("Pedido Auxiliar já Existente!"), "64", QStringLiteral("Pedidos"));
  MensagemStatus(QString());
}

void frmvenPedidos::PropoeNumeroPedido() {
  const int n = ProximoCodigo(QStringLiteral("pedidos"), QStringLiteral("ped_numero"), QString(),
                              QStringLiteral("emp_codigo = ? and est_codigo = ? and ped_compl = ?"),
                              {intEmpresa, intEstab, tdbComplemto->text().toUpper()});
  tdbNumPed->setTexto(QString::number(n));
}

bool frmvenPedidos::eventFilter(QObject* o, QEvent* e) {
  auto saida = [this](QObject* o) {
    if (o == tdbCodigo) {
      if (!tdbCodigo_Validate()) QMetaObject::invokeMethod(this, [this] { foco(tdbCodigo); }, Qt::QueuedConnection);
    } else if (o == tdbDescricao) {
      if (!tdbDescricao_Validate()) QMetaObject::invokeMethod(this, [this] { foco(tdbDescricao); }, Qt::QueuedConnection);
    } else if (o == tdbVend) {
      tdbVend_Validate();
    } else if (o == tdbCP || o == tdbTabela || o == tdbMot || o == tdbVeic || o == tdbColab) {
      sincronizaLista(static_cast<QLineEdit*>(o));
    } else if (o == tdbAuxiliar) {
      tdbAuxiliar_Validate();
    }
  };
  auto enter = [this](QObject* o) {
    if (o == tdbCodigo) {
      tdbCodigo_KeyEnter();
      return true;
    }
    QWidget* proximo = nullptr;
    if (o == cmbVendedor) proximo = cmbNatOper;
    else if (o == cmbNatOper) {
      proximo = optForma[0];
      for (QRadioButton* b : optForma)
        if (b->isChecked()) proximo = b;
    } else if (o == optForma[0] || o == optForma[1] || o == optForma[2] || o == optForma[3]) proximo = tdbCP;
    else if (o == lstCondicoes) proximo = tdbTabela;
    else if (o == lstTabelas) proximo = tdbDataPed;
    else if (o == optStatus[0] || o == optStatus[1] || o == optStatus[2] || o == optStatus[3]) proximo = cmdItens[0];
    else if (o == cmbColab) proximo = grdItens;
    return vaiPara(proximo);
  };
  return filtraCampos(o, e, saida, {{tdbNumPed, [this] { PropoeNumeroPedido(); }}, {tdbAjuste, [this] { tdbAjuste_F5(); }}},
                      enter) ||
         QWidget::eventFilter(o, e);
}

// ---- Clearing and moves

void frmvenPedidos::Limpar() {
  Janelas::LimpaCampos(this);
  esqueceLinha();
  lblUsuario->clear();
  tdbComplemto->setText(Param::LeParametro(Param::ComplementoPedido(intEmpresa, intEstab)));
  for (CaixaData* d : {tdbDataPed, tdbDataPrev, tdbDataConf, tdbDataEntr}) d->setData(QVariant());
  ucsCliFor->Limpa();
  versao_.clear();
  statusExibido_ = QVariant();
  tdbAjuste->setProperty("Tag", QVariant::fromValue(Currency()));
  if (lstCondicoes->count() > 0) {
    const QSignalBlocker b(lstCondicoes);
    lstCondicoes->setCurrentRow(0);
  }
  lstCondicoes_Click();
  if (lstTabelas->count() > 0) {
    lstTabelas->setCurrentRow(0);
    tdbTabela->setText(lstTabelas->item(0)->data(Qt::UserRole).toString());
  }
  optStatus[1]->setChecked(true);
  recriaArrays();
  TotalizaItens();
  for (int i = 0; i < 2; ++i) {
    lblSubtotal[i]->setText(RegrasPagamento::RotuloMoeda(QStringLiteral("Subtotal: "), moeda_, Currency()));
    lblTotal[i]->setText(RegrasPagamento::RotuloMoeda(QStringLiteral("Total: "), moeda_, Currency()));
  }
  mostraRegistros(QStringLiteral("Pedidos"));
  tabDados->setCurrentIndex(0);
  foco(tdbNumPed);
}

// ---- The entry rules' fields

void frmvenPedidos::define(const QString& campo, Currency v) {
  CaixaNumero* c = numeros_.caixa(campo);
  if (!c || foraDaFaixa_) return;
  // A value the box cannot hold ends the reaction under way; nothing further is written.
  if (v.toDouble() > c->maximo() || v.toDouble() < -c->maximo()) {
    foraDaFaixa_ = true;
    return;
  }
  c->setDinheiro(v);
}

bool frmvenPedidos::marcado(const QString&) const { return chkPeso->isChecked(); }

void frmvenPedidos::reage(const QString& campo) {
  ++profundidade_;
  try {
    RegrasVenda::Mudou(*this, campo);
  } catch (...) {
    // An amount beyond what the computation holds ends the reaction like a refused value.
    foraDaFaixa_ = true;
  }
  if (--profundidade_ > 0) return;
  if (!foraDaFaixa_) return;
  foraDaFaixa_ = false;
  if (campo == QLatin1String("tdbQtde")) {
    mensagem(QStringLiteral("O valor da quantidade é muito grande você deve informa uma quantidade menor!"), "64",
             QStringLiteral("Pedidos"));
    QMetaObject::invokeMethod(this, [this] { foco(tdbQtde); }, Qt::QueuedConnection);
  }
}
