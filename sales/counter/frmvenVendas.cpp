// The counter-sale window: its controls and pages, the load with its refusals, activation,
// keys, the close question, the page and list moves, Limpar and the navigation.

#include "sales/counter/frmvenVendas.h"

#include "platform/widgets/Abas.h"
#include "sales/dialogos/CaminhoTeclado.h"
#include "sales/dialogos/CargaVenda.h"
#include "sales/dialogos/TeclasJanela.h"

#include "sales/posting/RegrasPagamento.h"
#include "sales/counter/frmvenMotoristas.h"
#include "sales/counter/frmvenOSCon.h"
#include "sales/counter/frmvenVeiculos.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/layout/ControleScript.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using vb::Currency;

namespace {

// Key preview of the window: Ctrl+Shift+F1 names the window, the rest as every sale screen.
bool vendaTecla(QKeyEvent* k) {
  if (k->key() == Qt::Key_F1 && (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ==
                                    (Qt::ShiftModifier | Qt::ControlModifier)) {
    ui::messages().show(QStringLiteral("(frmvenVendas) / Rezeza"), ui::Information, QStringLiteral("Nome do form e Modulo"));
    return true;
  }
  return TeclaDaBarra(k);
}

}  // namespace

frmvenVendas::frmvenVendas(QWidget* parent, bool ordemServico)
    : JanelaVendaCampos({"frmvenVendas", "SSSSSS", QString(), QStringLiteral("Deseja realmente encerrar a tela de vendas?"),
                         &adoRSVenda},
                        parent) {
  bOrdemServ = ordemServico;
  rotulosTotais(lblSubtotal, lblTotal);
  montaTela();
  carrega();
}

void frmvenVendas::montaTela() {
  auto num = [this](const char* nome, const char* formato = widgets::kFormatoMoeda) {
    return numeros_.cria(this, nome, formato);
  };
  scScript = new ImpPedOrc::ControleScript(this);
  auto* raiz = new QVBoxLayout(this);
  // Above the pages.
  auto* topo = new QGridLayout;
  widgets::FaixaCampos t(topo, 4);
  t(QStringLiteral("Pedido nº:"), tdbNumPed = widgets::Mascara("tdbNumPed", QStringLiteral("999999")));
  t(QStringLiteral("Complemento:"), tdbComplemto = CaixaTexto(this, "tdbComplemto"));
  fracomanda = widgets::Nomeado(new QGroupBox, "fracomanda");
  {
    auto* l = new QHBoxLayout(fracomanda);
    l->addWidget(new QLabel(QStringLiteral("Comanda")));
    l->addWidget(tdbComanda = widgets::Mascara("tdbComanda", QStringLiteral("99999999")));
    l->addWidget(cmdLocComanda = widgets::Botao("cmdLocComanda", QStringLiteral("...")));
    cmdLocComanda->setToolTip(QStringLiteral("localiza Comanda"));
    l->addWidget(cmdCarComanda = widgets::Botao("cmdCarComanda", QStringLiteral(">")));
    l->addWidget(lblNomeComanda = widgets::Nomeado(new QLabel, "lblNomeComanda"));
  }
  fraOs = widgets::Nomeado(new QGroupBox, "fraOs");
  {
    auto* l = new QHBoxLayout(fraOs);
    l->addWidget(new QLabel(QStringLiteral("OS nº")));
    l->addWidget(tdbNumOS = widgets::Mascara("tdbNumOS", QStringLiteral("999999")));
    l->addWidget(new QLabel(QStringLiteral("Compl.")));
    l->addWidget(tdbComplOS = CaixaTexto(this, "tdbComplOS"));
    l->addWidget(cmdLocaliza = widgets::Botao("cmdLocaliza", QStringLiteral("...")));
    cmdLocaliza->setToolTip(QStringLiteral("localiza OS"));
    l->addWidget(cmdCarrega = widgets::Botao("cmdCarrega", QStringLiteral(">")));
  }
  t(QString(), fracomanda, 2);
  t(QString(), fraOs, 2);
  raiz->addLayout(topo);
  tabDados = widgets::Nomeado(new widgets::Abas, "tabDados");
  raiz->addWidget(tabDados);
  auto pagina = [this](const QString& titulo) {
    auto* p = new QWidget;
    tabDados->addTab(p, titulo);
    return new QGridLayout(p);
  };
  auto rotulosPagina = [this](int i, widgets::FaixaCampos& f) {
    lblSubtotal[i] = widgets::Nomeado(new QLabel(QStringLiteral("Subtotal: R$ 0,00")), "lblSubtotal");
    lblTotal[i] = widgets::Nomeado(new QLabel(QStringLiteral("Total: R$ 0,00")), "lblTotal");
    lblSubtotal[i]->setProperty("Index", i);
    lblTotal[i]->setProperty("Index", i);
    // Set again on every change of the totals: plain texts, never looked at as rich text.
    lblSubtotal[i]->setTextFormat(Qt::PlainText);
    lblTotal[i]->setTextFormat(Qt::PlainText);
    f(QString(), lblSubtotal[i]);
    f(QString(), lblTotal[i]);
  };

  // Page 0: the order's data.
  {
    widgets::FaixaCampos f(pagina(QStringLiteral("&Dados do Pedido")), 3);
    ucsCliFor = widgets::Nomeado(new ZeltoBrumo, "ucsCliFor");
    ucsCliFor->setCaption(QStringLiteral("Cliente"));
    ucsCliFor->setEnterAvanca(true);
    f.inteira(ucsCliFor);
    f(QStringLiteral("Natureza da Operação"), cmbNatOper = widgets::Combo("cmbNatOper"), 3);
    f(QStringLiteral("Vendedor"), tdbVend = CaixaTexto(this, "tdbVend"));
    f(QString(), cmbVendedor = widgets::Combo("cmbVendedor"), 2);
    f(QStringLiteral("Cond. Pagamento:"), tdbCP = CaixaTexto(this, "tdbCP"));
    f(QString(), lstCondicoes = widgets::Nomeado(new QListWidget, "lstCondicoes"));
    f(QString(), lblAlteracao = widgets::Nomeado(new QLabel(QStringLiteral("Desconto")), "lblAlteracao"));
    f(QString(), lblParcelas = widgets::Nomeado(new QLabel(QStringLiteral("Parcelas")), "lblParcelas"));
    f(QStringLiteral("Tab. de Preços:"), tdbTabela = CaixaTexto(this, "tdbTabela"));
    f(QString(), lstTabelas = widgets::Nomeado(new QListWidget, "lstTabelas"));
    f(QStringLiteral("Data"), tdbDataPed = widgets::Nomeado(new CaixaData, "tdbDataPed"));
    f(QStringLiteral("Data da Saída"), tdbDataEntr = widgets::Nomeado(new CaixaData, "tdbDataEntr"));
    f(QStringLiteral("Nº Auxiliar"), tdbAuxiliar = widgets::Mascara("tdbAuxiliar", QStringLiteral("999999")));
    f(QStringLiteral("Motorista"), tdbMot = CaixaTexto(this, "tdbMot"));
    tdbMot->setToolTip(QStringLiteral("informe o código do motorista ou digite (F5) para informar um sem cadastro"));
    f(QString(), cmbMotorista = widgets::Combo("cmbMotorista"));
    // Driver and vehicle also take a name or plate that is not in the register.
    cmbMotorista->setEditable(true);
    cmbMotorista->setInsertPolicy(QComboBox::NoInsert);
    f(QStringLiteral("Veículo"), tdbVeic = CaixaTexto(this, "tdbVeic"));
    tdbVeic->setToolTip(QStringLiteral("informe o código do veículo ou digite (F5) para informar um sem cadastro"));
    f(QString(), cmbVeiculo = widgets::Combo("cmbVeiculo"));
    cmbVeiculo->setEditable(true);
    cmbVeiculo->setInsertPolicy(QComboBox::NoInsert);
    f(QStringLiteral("Nº NF"), tdbNF = widgets::Mascara("tdbNF", QStringLiteral("999999")));
    f(QStringLiteral("Série NF"), tdbSerieNF = CaixaTexto(this, "tdbSerieNF"));
    f(QStringLiteral("Cupom Fiscal"), tdbCF = widgets::Mascara("tdbCF", QStringLiteral("999999")));
    f(QStringLiteral("Nº ECF"), tdbNECF = CaixaTexto(this, "tdbNECF"));
    f(QStringLiteral("Observação"), tdbObs = CaixaTexto(this, "tdbObs"), 3);
    auto* status = new QGroupBox(QStringLiteral("Status"));
    auto* ls = new QHBoxLayout(status);
    const QString nomesStatus[] = {QStringLiteral("Orçamento"), QStringLiteral("Pedido"), QStringLiteral("Confirmado"),
                                   QStringLiteral("Cancelado")};
    for (int i = 0; i < 4; ++i) {
      ls->addWidget(optStatus[i] = widgets::Nomeado(new QRadioButton(nomesStatus[i]), "optStatus"));
      optStatus[i]->setProperty("Index", i);
    }
    auto* forma = new QGroupBox(QStringLiteral("Forma Pagamento"));
    auto* lf = new QHBoxLayout(forma);
    const QString nomesForma[] = {QStringLiteral("Carteira"), QStringLiteral("Contra Entrega"), QStringLiteral("Cobrança"),
                                  QStringLiteral("Convênio")};
    for (int i = 0; i < 4; ++i) {
      lf->addWidget(optForma[i] = widgets::Nomeado(new QRadioButton(nomesForma[i]), "optForma"));
      optForma[i]->setProperty("Index", i);
    }
    f(QString(), status, 2);
    f(QString(), forma, 2);
    f(QString(), lblUsuario = widgets::Nomeado(new QLabel, "lblUsuario"));
    lblUsuario->setToolTip(QStringLiteral("último usuário que incluiu, alterou ou cancelou o pedido."));
    rotulosPagina(4, f);
  }
  // Page 1: the items.
  {
    QGridLayout* g = pagina(QStringLiteral("&Itens"));
    widgets::FaixaCampos f(g, 6);
    f.inteira(grdItens = widgets::Nomeado(new widgets::ArrayGrid, "grdItens"));
    f(QStringLiteral("Código"), tdbCodigo = CaixaTexto(this, "tdbCodigo"));
    f(QStringLiteral("Descrição"), tdbDescricao = CaixaTexto(this, "tdbDescricao"), 3);
    f(QString(), cmdBuscaProd = widgets::Botao("cmdBuscaProd", QStringLiteral("...")));
    f(QStringLiteral("Qtde."), tdbQtde = num("tdbQtde", widgets::kFormatoQtde));
    f(QStringLiteral("Peso (kg)"), tdbPeso = num("tdbPeso", widgets::kFormatoQtde));
    f(QStringLiteral("Bruto (kg)"), tdbBruto = num("tdbBruto", widgets::kFormatoQtde));
    f(QStringLiteral("Vl. Unitário"), tdbVlUnit = num("tdbVlUnit"));
    f(QStringLiteral("Subtotal"), tdbSubProd = num("tdbSubProd"));
    f(QStringLiteral("Ajuste  %"), tdbPercetual = num("tdbPercetual"));
    f(QStringLiteral("Ajuste R$"), tdbAjusteProd = num("tdbAjusteProd"));
    f(QStringLiteral("Total"), tdbTotalProd = num("tdbTotalProd"));
    f(QStringLiteral("Base ICMS"), tdbPBICMS = num("tdbPBICMS"));
    f(QString(), cmdAltBaseIcms = widgets::Botao("cmdAltBaseIcms", QStringLiteral("...")));
    f(QStringLiteral("Al. ICMS"), tdbPAICMS = num("tdbPAICMS"));
    f(QStringLiteral("Vl. ICMS"), tdbPVICMS = num("tdbPVICMS"));
    f(QString(), cmdAltValIcms = widgets::Botao("cmdAltValIcms", QStringLiteral("...")));
    f(QStringLiteral("Red. ICMS"), tdbRedIcms = num("tdbRedIcms"));
    f(QStringLiteral("Al. IPI"), tdbPAIPI = num("tdbPAIPI"));
    f(QStringLiteral("Valor IPI"), tdbPVIPI = num("tdbPVIPI"));
    f(QStringLiteral("% Com."), tdbComissao = num("tdbComissao"));
    f(QStringLiteral("Clas.Fisc."), tdbClasFisc = CaixaTexto(this, "tdbClasFisc"));
    f(QStringLiteral("S.T."), tdbSitTrib = CaixaTexto(this, "tdbSitTrib"));
    f(QString(), cmdAltSitTrib = widgets::Botao("cmdAltSitTrib", QStringLiteral("...")));
    f(QStringLiteral("ECF"), tdbECF = CaixaTexto(this, "tdbECF"));
    f(QStringLiteral("Vendedor:"), tdbColab = CaixaTexto(this, "tdbColab"));
    f(QString(), cmbColab = widgets::Combo("cmbColab"), 2);
    f(QString(), chkPeso = widgets::Nomeado(new QCheckBox(QStringLiteral("Calcula pelo peso")), "chkPeso"));
    f(QStringLiteral("Ajuste geral %"), tdbDescontogeral = num("tdbDescontogeral"));
    f(QString(), cmdCalcula = widgets::Botao("cmdCalcula", QStringLiteral("&Calcular")));
    f(QString(), Consignados = widgets::Botao("Consignados", QStringLiteral("C&onsignação")));
    auto* frete = new QGroupBox(QStringLiteral("Frete:"));
    auto* lfr = new QHBoxLayout(frete);
    lfr->addWidget(optFrete[0] = widgets::Nomeado(new QRadioButton(QStringLiteral("Emitente")), "optFrete"));
    lfr->addWidget(optFrete[1] = widgets::Nomeado(new QRadioButton(QStringLiteral("Destinatário")), "optFrete"));
    lfr->addWidget(tdbFrete = num("tdbFrete"));
    f(QString(), frete, 3);
    rotulosPagina(0, f);
    tdbPBICMS->setEnabled(false);
    tdbPVICMS->setEnabled(false);
    tdbSitTrib->setEnabled(false);
  }
  // Page 2: services and fees.
  {
    widgets::FaixaCampos f(pagina(QStringLiteral("&Serviços")), 6);
    f.inteira(grdServicos = widgets::Nomeado(new widgets::ArrayGrid, "grdServicos"));
    f(QStringLiteral("Código"), tdbSCodigo = CaixaTexto(this, "tdbSCodigo"));
    f(QStringLiteral("Descrição"), tdbSDescricao = CaixaTexto(this, "tdbSDescricao"), 3);
    f(QString(), cmdBuscaServ = widgets::Botao("cmdBuscaServ", QStringLiteral("...")));
    f(QStringLiteral("Qtde."), tdbSQtde = num("tdbSQtde", widgets::kFormatoQtde));
    f(QStringLiteral("Vl. Unitário"), tdbSVlUnit = num("tdbSVlUnit"));
    f(QStringLiteral("Subtotal"), tdbSSubProd = num("tdbSSubProd"));
    f(QStringLiteral("Ajuste %"), tdbSPercentual = num("tdbSPercentual"));
    f(QStringLiteral("Ajuste R$"), tdbSAjusteProd = num("tdbSAjusteProd"));
    f(QStringLiteral("Total"), tdbSTotalProd = num("tdbSTotalProd"));
    f(QStringLiteral("Al. ISS"), tdbSPAISS = num("tdbSPAISS"));
    f(QStringLiteral("Valor ISS"), tdbSPVISS = num("tdbSPVISS"));
    f(QStringLiteral("% Com."), tdbSComissao = num("tdbSComissao"));
    f(QStringLiteral("Vendedor:"), tdbcolabSer = CaixaTexto(this, "tdbcolabSer"));
    f(QString(), cmbColabSer = widgets::Combo("cmbColabSer"), 2);
    f.inteira(grdTaxa = widgets::Nomeado(new widgets::ArrayGrid, "grdTaxa"));
    f(QStringLiteral("Código"), tdbCodigoTaxa = CaixaTexto(this, "tdbCodigoTaxa"));
    f(QStringLiteral("Descrição"), cmbDescrTaxa = widgets::Combo("cmbDescrTaxa"), 2);
    f(QStringLiteral("Alíquota %"), tdbAliTaxa = num("tdbAliTaxa"));
    f(QStringLiteral("Valor R$"), tdbValorTaxa = num("tdbValorTaxa"));
    f(QStringLiteral("Deduzir"), cmbDeduz = widgets::Combo("cmbDeduz"));
    cmbDeduz->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    cmbDeduz->setEditable(true);
    f(QString(), cmdIncluir = widgets::Botao("cmdIncluir", QStringLiteral("+")));
    rotulosPagina(2, f);
  }
  // Page 3: instalments, totals, cheques and species.
  {
    widgets::FaixaCampos f(pagina(QStringLiteral("&Parcelas/Obs.")), 5);
    f.inteira(grdParcelas = widgets::Nomeado(new widgets::ArrayGrid, "grdParcelas"));
    f(QString(), cmdCalcPar = widgets::Botao("cmdCalcPar", QStringLiteral("&Calcula Parcelas")));
    fraValores = widgets::Nomeado(new QGroupBox, "fraValores");
    {
      auto* g = new QGridLayout(fraValores);
      widgets::FaixaCampos v(g, 4);
      v(QStringLiteral("Subtotal:"), tdbSubtotal = num("tdbSubtotal"));
      v(QStringLiteral("Ajuste:"), tdbAjuste = num("tdbAjuste"));
      v(QStringLiteral("Total:"), tdbTotal = num("tdbTotal"));
      widgets::EmDestaque({tdbTotal});
      v(QStringLiteral("Devol.:"), tdbTotDev = num("tdbTotDev"));
    }
    f.inteira(fraValores);
    auto* cheques = new QGroupBox(QStringLiteral("Cheques"));
    {
      auto* g = new QGridLayout(cheques);
      widgets::FaixaCampos c(g, 5);
      c(QStringLiteral("Banco:"), tdbChBanco = CaixaTexto(this, "tdbChBanco"));
      c(QStringLiteral("Ag.:"), tdbChAgencia = CaixaTexto(this, "tdbChAgencia"));
      c(QStringLiteral("Conta:"), tdbChConta = CaixaTexto(this, "tdbChConta"));
      c(QStringLiteral("Número:"), tdbChNumero = CaixaTexto(this, "tdbChNumero"));
      c(QStringLiteral("Bom P/:"), tdbChData = widgets::Nomeado(new CaixaData, "tdbChData"));
      c(QStringLiteral("Valor:"), tdbChValor = num("tdbChValor"));
      c(QStringLiteral("Titular:"), tdbChTitular = CaixaTexto(this, "tdbChTitular"));
      c(QStringLiteral("Docto:"), tdbChDocto = CaixaTexto(this, "tdbChDocto"));
      c(QStringLiteral("Parcela.:"), tdbChParcela = CaixaTexto(this, "tdbChParcela"));
      c.inteira(grdTCheques = widgets::Nomeado(new widgets::ArrayGrid, "grdTCheques"));
    }
    f.inteira(cheques);
    f(QStringLiteral("Operação"), cmbOperDC = widgets::Combo("cmbOperDC"));
    f(QStringLiteral("Espécie"), cmbEspecie = widgets::Combo("cmbEspecie"));
    f(QStringLiteral("Valor"), tdbValEsp = num("tdbValEsp"));
    f(QStringLiteral("POS/Docto: "), cmbPOS = widgets::Combo("cmbPOS"));
    cmbPOS->setToolTip(QStringLiteral("Selecione o POS caso o pagamento tenha sido efetuado por Cartão"));
    f(QString(), tdbDoctoCt = CaixaTexto(this, "tdbDoctoCt"));
    f.inteira(grdEspecie = widgets::Nomeado(new widgets::ArrayGrid, "grdEspecie"));
    f(QString(), lblTotEsp = widgets::Nomeado(new QLabel(QStringLiteral("Valor:")), "lblTotEsp"));
    f(QString(), lblPago = widgets::Nomeado(new QLabel(QStringLiteral("Pago: R$ 0,00")), "lblPago"));
    f(QString(), lblTroco = widgets::Nomeado(new QLabel(QStringLiteral("Troco: R$ 0,00")), "lblTroco"));
    widgets::EmDestaque({lblTroco});
    rotulosPagina(1, f);
  }
  // Page 4: returned goods.
  {
    widgets::FaixaCampos f(pagina(QStringLiteral("I&tens Devolvidos")), 6);
    f.inteira(grdItensDev = widgets::Nomeado(new widgets::ArrayGrid, "grdItensDev"));
    f(QStringLiteral("Tipo Devolução"), cmbCodigo = widgets::Combo("cmbCodigo"), 2);
    f(QStringLiteral("Histórico"), tdbHist = CaixaTexto(this, "tdbHist"), 3);
    f(QStringLiteral("Código"), tdbDCodigo = CaixaTexto(this, "tdbDCodigo"));
    f(QStringLiteral("Descrição"), tdbDDescricao = CaixaTexto(this, "tdbDDescricao"), 3);
    f(QString(), cmdDBuscaProd = widgets::Botao("cmdDBuscaProd", QStringLiteral("...")));
    f(QStringLiteral("Qtde."), tdbDQtde = num("tdbDQtde", widgets::kFormatoQtde));
    f(QStringLiteral("Peso (kg)"), tdbDPeso = num("tdbDPeso", widgets::kFormatoQtde));
    f(QStringLiteral("Bruto (kg)"), tdbDBruto = num("tdbDBruto", widgets::kFormatoQtde));
    f(QStringLiteral("Vl. Unitário"), tdbDVlUnit = num("tdbDVlUnit"));
    f(QStringLiteral("Subtotal"), tdbDSubProd = num("tdbDSubProd"));
    f(QStringLiteral("Vendedor"), tdbColabDev = CaixaTexto(this, "tdbColabDev"));
    f(QString(), cmbColabDev = widgets::Combo("cmbColabDev"), 2);
    f(QString(), chkDPeso = widgets::Nomeado(new QCheckBox(QStringLiteral("Calcula pelo peso")), "chkDPeso"));
    rotulosPagina(3, f);
  }
  TDBGrid1 = widgets::Nomeado(new widgets::ArrayGrid(this), "TDBGrid1");
  TDBGrid1->hide();
  // Every page, under the header, in the program's area of a 768-pixel screen.
  widgets::CompactaNaAltura(this);

  // Every number box runs its rule on a change of its value.
  numeros_.aoMudar(this, [this](const QString& nome) { RegrasVenda::Mudou(*this, nome); });
  // Fields whose keys and leaving the window handles.
  for (QWidget* w : std::initializer_list<QWidget*>{
           tdbCodigo, tdbSCodigo, tdbDCodigo, tdbDescricao, tdbSDescricao, tdbDDescricao, tdbVend, tdbCP, tdbTabela,
           tdbMot, tdbVeic, tdbColab, tdbcolabSer, tdbCodigoTaxa, tdbComanda, tdbAliTaxa, tdbAjuste, tdbPBICMS,
           tdbPVICMS, tdbSubProd, tdbTotalProd, tdbSubtotal, tdbTotal, tdbNumPed, cmbVendedor, cmbNatOper, cmbMotorista,
           cmbVeiculo, lstTabelas, cmbColab, cmbColabSer, cmbColabDev, cmbCodigo, cmbOperDC, cmbEspecie, cmbDescrTaxa,
           cmbDeduz, optForma[0], optForma[1], optForma[2], optForma[3], lstCondicoes, tdbValEsp, tdbChParcela,
           tdbChDocto, tdbQtde})
    w->installEventFilter(this);
  // The entry boxes change their text many times a line (the lookups, the rules' ripple, the
  // clearing) and each change lays the text out again: codes, names and amounts need no
  // complex shaping, which is most of that work.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    QFont f = e->font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    e->setFont(f);
  }
  // Tab follows each page from top to bottom, past the buttons and the totals the program
  // writes; a box taking the focus offers its whole text to the next keys.
  CaminhoTeclado::OrdemTab(this, {tdbNumPed, tdbComplemto, tdbComanda}, {tdbSubtotal, tdbTotal, tdbTotDev});
  // The item line as the cashier fills it: the code, then the price the code proposes (where it
  // may be changed), then the quantity and weights.
  CaminhoTeclado::OrdemTab(this, {tdbDescricao, tdbVlUnit, tdbQtde, tdbPeso, tdbBruto, tdbSubProd});
  // Tab passes the grids on to the fields below them (the arrows move inside a grid).
  for (widgets::ArrayGrid* g : findChildren<widgets::ArrayGrid*>()) g->setTabKeyNavigation(false);
  CaminhoTeclado::SelecionaAoEntrar(this);
  connect(tabDados, &QTabWidget::tabBarClicked, this, &frmvenVendas::tabDados_Click);
  // A page chosen by keys (its letter with Alt, Ctrl+Tab) puts the cursor in its first field, as
  // a click on its tab does.
  tabDados->tabBar()->installEventFilter(this);
  tabDados->installEventFilter(this);
  connect(tdbCodigoTaxa, &QLineEdit::textChanged, this, &frmvenVendas::tdbCodigoTaxa_Change);
  connect(tdbColabDev, &QLineEdit::textChanged, this, [this] { sincronizaLista(tdbColabDev); });
  connect(cmbDeduz, qOverload<int>(&QComboBox::activated), this, &frmvenVendas::cmbDeduz_Click);
  connect(cmdIncluir, &QPushButton::clicked, this, &frmvenVendas::cmdIncluir_Click);
  connect(cmdCalcula, &QPushButton::clicked, this, &frmvenVendas::cmdCalcula_Click);
  connect(cmbVendedor, qOverload<int>(&QComboBox::activated), this, &frmvenVendas::cmbVendedor_Click);
  auto copiaCodigo = [this](QComboBox* lista, QLineEdit* codigo, bool vazio) {
    connect(lista, qOverload<int>(&QComboBox::currentIndexChanged), this, [lista, codigo, vazio](int i) {
      if (i >= 0) codigo->setText(lista->itemData(i).toString());
      else if (vazio) codigo->clear();
    });
  };
  copiaCodigo(cmbColab, tdbColab, false);
  copiaCodigo(cmbColabSer, tdbcolabSer, false);
  copiaCodigo(cmbColabDev, tdbColabDev, false);
  copiaCodigo(cmbMotorista, tdbMot, true);
  copiaCodigo(cmbVeiculo, tdbVeic, true);
  copiaCodigo(cmbDescrTaxa, tdbCodigoTaxa, false);
  connect(lstTabelas, &QListWidget::currentRowChanged, this, [this](int i) {
    if (i >= 0) tdbTabela->setText(lstTabelas->item(i)->data(Qt::UserRole).toString());
  });
  connect(cmdAltBaseIcms, &QPushButton::clicked, this, [this] {
    tdbPBICMS->setEnabled(true);
    foco(tdbPBICMS);
  });
  connect(cmdAltValIcms, &QPushButton::clicked, this, [this] {
    tdbPVICMS->setEnabled(true);
    foco(tdbPVICMS);
  });
  connect(cmdAltSitTrib, &QPushButton::clicked, this, [this] {
    tdbSitTrib->setEnabled(true);
    foco(tdbSitTrib);
  });
  for (QPushButton* b : {cmdBuscaProd, cmdBuscaServ, cmdDBuscaProd})
    connect(b, &QPushButton::clicked, this, [this, b] { cmdBusca_Click(b); });
  for (widgets::ArrayGrid* g : {grdItens, grdServicos, grdItensDev, grdTaxa}) {
    g->setPermiteExcluir(true);
    connect(g, &widgets::ArrayGrid::linhaExcluida, this, [this, g] { grade_AfterDelete(g); });
    connect(g, &QAbstractItemView::doubleClicked, this, [this, g] { grade_DblClick(g); });
  }
  grdItens->setAntesDeAtualizar([this](int l, int c, QVariant& v) {
    bool cancela = false;
    grdItens_BeforeColUpdate(l, c, v, cancela);
    return !cancela;
  });
  grdServicos->setAntesDeAtualizar([this](int l, int c, QVariant& v) {
    bool cancela = false;
    grdServicos_BeforeColUpdate(l, c, v, cancela);
    return !cancela;
  });
  grdItensDev->setAntesDeAtualizar([this](int l, int c, QVariant& v) {
    bool cancela = false;
    grdItensDev_BeforeColUpdate(l, c, v, cancela);
    return !cancela;
  });
  // The payment page.
  connect(lstCondicoes, &QListWidget::currentRowChanged, this, [this] { lstCondicoes_Click(); });
  connect(cmdCalcPar, &QPushButton::clicked, this, &frmvenVendas::cmdCalcPar_Click);
  grdParcelas->setAntesDeAtualizar([this](int l, int c, QVariant& v) {
    bool cancela = false;
    grdParcelas_BeforeColUpdate(l, c, v, cancela);
    return !cancela;
  });
  connect(grdParcelas, &widgets::ArrayGrid::celulaAtualizada, this, &frmvenVendas::grdParcelas_AfterColUpdate);
  grdEspecie->setPermiteExcluir(true);
  connect(grdEspecie, &widgets::ArrayGrid::linhaExcluida, this, &frmvenVendas::grdEspecie_AfterDelete);
  connect(grdEspecie, &QAbstractItemView::doubleClicked, this, &frmvenVendas::grdEspecie_DblClick);
  connect(grdTCheques, &QAbstractItemView::doubleClicked, this, &frmvenVendas::grdTCheques_DblClick);
  connect(cmbPOS, qOverload<int>(&QComboBox::activated), this, &frmvenVendas::cmbPOS_Click);
  connect(ucsCliFor, &ZeltoBrumo::Selecionado, this, &frmvenVendas::ucsCliFor_Selecionado);
  connect(cmdLocaliza, &QPushButton::clicked, this, [this] {
    objFormAtivo = this;
    frmvenOSCon d;
    ui::modals().exec(d);
  });
  // The loads of a slip, a service order and consigned goods (frmvenVendas_Carga.cpp).
  cmdCarComanda->setToolTip(QStringLiteral("carrega dados da Comanda na tela"));
  cmdCarrega->setToolTip(QStringLiteral("carrega dados da OS na tela"));
  connect(cmdCarComanda, &QPushButton::clicked, this, &frmvenVendas::cmdCarComanda_Click);
  connect(cmdLocComanda, &QPushButton::clicked, this, &frmvenVendas::cmdLocComanda_Click);
  connect(cmdCarrega, &QPushButton::clicked, this, &frmvenVendas::cmdCarrega_Click);
  connect(Consignados, &QPushButton::clicked, this, &frmvenVendas::Consignados_Click);
  connect(grdItens, &widgets::ArrayGrid::celulaAtualizada, this, [this](int, int c) { grdItens_AfterColUpdate(c); });
  connect(grdServicos, &widgets::ArrayGrid::celulaAtualizada, this, [this](int, int c) { grdServicos_AfterColUpdate(c); });
  connect(grdItensDev, &widgets::ArrayGrid::celulaAtualizada, this, [this](int, int c) { grdItensDev_AfterColUpdate(c); });
}

// ---- Load

namespace {

// The combo's item data is the code as text.
void vendaPreencheCombo(QComboBox* c, db::Recordset& rs, const std::function<QString()>& texto, const char* codigo) {
  CargaVenda::PreencheCombo(c, rs, texto, [&] { return QVariant(NuloTexto(rs.value(QString::fromLatin1(codigo)))); });
}

}  // namespace

void frmvenVendas::carrega() {
  ProtocoloBotoes::Participa(this, &adoRSVenda, ProtocoloBotoes::SemTeclas);
  teclas_ = new TeclasJanela(this, &vendaTecla);
  blnExibindoPedido = false;
  fraOs->setVisible(bOrdemServ);
  fracomanda->setVisible(!bOrdemServ);
  blnPesoManual = Param::LeParametro(Param::AlteraPesos) != QLatin1String("N");
  if (!blnPesoManual) {
    for (CaixaNumero* c : {tdbPeso, tdbBruto}) {
      c->setEnabled(false);
      c->setStyleSheet(QStringLiteral("background-color: #C0C0FF"));
    }
  }
  ucsCliFor->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  moeda_ = Param::LeParametro(Param::SimboloMoeda);
  tabDados->setCurrentIndex(0);
  recriaArrays();
  if (!blnPesoManual) {
    grdItens->setColunaTravada(5, true);
    grdItens->setColunaTravada(16, true);
  }

  strSql = CargaVenda::SqlPedidosComCliente(QStringLiteral("p"), QStringLiteral("c"));
  if (!abretabela(adoRSVenda, strSql, cnnBanco, 0, {0, 0})) return;

  db::Recordset& rs = adoRSAux;
  const auto recusaCarga = [this](const QString& t) { recusa(t); };
  if (!CargaVenda::LeObrigatoria(rs, CargaVenda::Vendedores(QStringLiteral("col_codigo")), recusaCarga)) return;
  for (QComboBox* c : {cmbVendedor, cmbColab, cmbColabSer, cmbColabDev}) {
    rs.MoveFirst();
    vendaPreencheCombo(c, rs, [&] { return NuloTexto(rs.value("col_nome")); }, "col_codigo");
  }
  MensagemStatus(QStringLiteral("Preenchendo naturezas da operação..."));
  if (!CargaVenda::Lista(rs,
                  QStringLiteral("select no_codigo, no_comp, no_descr, no_tipo from ") + NomeTabela("nat_operacao") +
                      QStringLiteral(" where emp_codigo = ? and no_desabilitado = 'N' order by emp_codigo, no_codigo, no_comp"),
                  {intEmpresa}))
    return;
  if (rs.Eof())
    return void(recusa(QStringLiteral("Não há nenhuma natureza de operação fiscal de saída cadastrada para essa empresa!")));
  vendaPreencheCombo(cmbNatOper, rs, [&] {
    const QString comp = NuloTexto(rs.value("no_comp")).trimmed();
    return QStringLiteral("(") + NuloTexto(rs.value("no_codigo")).trimmed() +
           (comp.isEmpty() ? QString() : QStringLiteral("/") + comp) + QStringLiteral(")   ") + NuloTexto(rs.value("no_descr"));
  }, "no_tipo");
  MensagemStatus(QStringLiteral("Preenchendo motoristas..."));
  if (!CargaVenda::Lista(rs,
                  QStringLiteral("select mot_codigo, mot_nome from ") + NomeTabela("motoristas") +
                      QStringLiteral(" where emp_codigo = ? and mot_desabilitado = 'N' order by mot_codigo"),
                  {intEmpresa}))
    return;
  vendaPreencheCombo(cmbMotorista, rs, [&] { return NuloTexto(rs.value("mot_nome")); }, "mot_codigo");
  MensagemStatus(QStringLiteral("Preenchendo Taxas e Alíquotas..."));
  if (!CargaVenda::Lista(rs,
                  QStringLiteral("select tax_codigo, tax_descricao from ") + NomeTabela("taxas") +
                      QStringLiteral(" where emp_codigo = ? and est_codigo = ? and tax_desabilitado = 'N' order by tax_codigo"),
                  {intEmpresa, intEstab}))
    return;
  vendaPreencheCombo(cmbDescrTaxa, rs, [&] { return NuloTexto(rs.value("tax_descricao")); }, "tax_codigo");
  cmbDescrTaxa->setCurrentIndex(-1);
  MensagemStatus(QStringLiteral("Preenchendo veículos..."));
  if (!CargaVenda::Lista(rs,
                  QStringLiteral("select veic_codigo, veic_placa, veic_marca, veic_modelo from ") + NomeTabela("veiculos") +
                      QStringLiteral(" where emp_codigo = ? and veic_desabilitado = 'N' order by veic_codigo"),
                  {intEmpresa}))
    return;
  vendaPreencheCombo(cmbVeiculo, rs, [&] {
    return NuloTexto(rs.value("veic_placa")) + QStringLiteral("/") + NuloTexto(rs.value("veic_marca")) +
           QStringLiteral(" ") + NuloTexto(rs.value("veic_modelo"));
  }, "veic_codigo");
  if (!CargaVenda::LeObrigatoria(rs, CargaVenda::Condicoes(QString()), recusaCarga)) return;
  lstCondicoes->clear();
  for (; !rs.Eof(); rs.MoveNext()) {
    auto* i = new QListWidgetItem(NuloTexto(rs.value("cpr_descricao")), lstCondicoes);
    i->setData(Qt::UserRole, NuloNumero(rs.value("cpr_num")));
  }
  if (!CargaVenda::LeObrigatoria(rs, CargaVenda::Tabelas(QString()), recusaCarga)) return;
  lstTabelas->clear();
  for (; !rs.Eof(); rs.MoveNext()) {
    auto* i = new QListWidgetItem(NuloTexto(rs.value("tab_descr")), lstTabelas);
    i->setData(Qt::UserRole, NuloNumero(rs.value("tab_codigo")));
  }
  if (!CargaVenda::Lista(rs,
                  QStringLiteral("select odc_num, odc_descricao, odc_classe from ") + NomeTabela("operacoes_dc") +
                      QStringLiteral(" where odc_tipo = 'C' and odc_desabilitado = 'N' and odc_classe = 1 order by odc_descricao"),
                  {}))
    return;
  vendaPreencheCombo(cmbOperDC, rs, [&] {
    const int classe = NuloNumero(rs.value("odc_classe"));
    return NuloTexto(rs.value("odc_descricao")) + QStringLiteral("(") +
           (classe == 0 ? QStringLiteral("-") : classe == 1 ? QStringLiteral("+") : QStringLiteral("N")) + QStringLiteral(")");
  }, "odc_num");
  if (!CargaVenda::Lista(rs, RegrasPagamento::SqlEspecies(RegrasPagamento::OrdemEspecies::Descricao), {})) return;
  vendaPreencheCombo(cmbEspecie, rs, [&] { return NuloTexto(rs.value("esp_descricao")); }, "esp_codigo");
  if (!CargaVenda::Lista(rs,
                  QStringLiteral("select man_codigo, man_descricao from ") + NomeTabela("tipo_manutencao") +
                      QStringLiteral(" where man_desabilitado = 'N' order by man_descricao"),
                  {}))
    return;
  vendaPreencheCombo(cmbCodigo, rs, [&] { return NuloTexto(rs.value("man_descricao")); }, "man_codigo");
  cmbCodigo->setCurrentIndex(-1);
  ui::screen().setMousePointer(ui::vbDefault);
  carregada_ = true;
  // The instalment kinds before the plan's grid is laid out (its kind column shows them).
  xaCondicoesParcela.ReDim(1, 0, 0, 2);
  const Param::ParamKey kinds[] = {Param::PagamentoPrazo, Param::PagamentoCaixa, Param::PagamentoCartao};
  for (int k = 1; k <= 3; ++k) {
    const QString v = Param::LeParametro(kinds[k - 1]).trimmed();
    if (v.isEmpty()) continue;
    const int l = xaCondicoesParcela.AppendRow();
    xaCondicoesParcela(l, 0) = v.section(QLatin1Char(';'), 0, 0);
    xaCondicoesParcela(l, 1) = v.section(QLatin1Char(';'), 1).left(1);
    xaCondicoesParcela(l, 2) = ZerosEsquerda(k, 9);
  }
  if (adoRSVenda.Eof()) Limpar();
  else Display();
  tdbDataPed->setData(ui::clock().today());
  if (!CargaVenda::Lista(rs,
                  QStringLiteral("select pos_numero, pos_descricao from ") + NomeTabela("pos") +
                      QStringLiteral(" where emp_codigo = ? and est_codigo = ? and pos_desabilitado = 'N'"),
                  {intEmpresa, intEstab}))
    return;
  vendaPreencheCombo(cmbPOS, rs, [&] { return NuloTexto(rs.value("pos_descricao")); }, "pos_numero");
  cmbPOS->setCurrentIndex(-1);
  strDocReceber = Param::LeParametro(Param::DocumentoContasReceber);
  tdbVlUnit->setEnabled(Param::LeParametro(Param::AlteraValorUnitario) == QLatin1String("S"));
  MensagemStatus(QString());
  BloqueiaEdicaoOS();
}

void frmvenVendas::BloqueiaEdicaoOS() {
  if (!bOrdemServ) return;
  for (QWidget* w : std::initializer_list<QWidget*>{
           tdbCodigo,   tdbDescricao, cmdBuscaProd, tdbVlUnit,    tdbQtde,     tdbPeso,     tdbBruto,
           tdbSubProd,  tdbPercetual, tdbAjusteProd, tdbTotalProd, tdbRedIcms,  tdbPBICMS,   tdbPAICMS,
           tdbPVICMS,   tdbPAIPI,     tdbPVIPI,     tdbClasFisc,  tdbSitTrib,  tdbECF,      tdbComissao,
           tdbColab,    cmbColab,     tdbDescontogeral, cmdCalcula, tdbSCodigo, tdbSDescricao, cmdBuscaServ,
           tdbSVlUnit,  tdbSQtde,     tdbSSubProd,  tdbSPercentual, tdbSAjusteProd, tdbSTotalProd, tdbSPAISS,
           tdbSPVISS,   tdbSComissao, tdbcolabSer,  cmbColabSer})
    w->setEnabled(false);
  bloqueiaGradesOS();
  tabDados->setTabEnabled(4, false);
}

void frmvenVendas::bloqueiaGradesOS() {
  if (!bOrdemServ) return;
  for (int c = 0; c <= xaVendaItens.UpperBound(2); ++c) grdItens->setColunaTravada(c, c != 3 && c != 7);
  for (int c = 0; c <= xaVendaServicos.UpperBound(2); ++c) grdServicos->setColunaTravada(c, c != 3 && c != 6 && c != 8);
}

void frmvenVendas::recriaArrays() {
  const auto colunas = &widgets::ColunasArray;
  const char* m = widgets::kFormatoMoeda;
  const char* q = widgets::kFormatoQtde;
  const char* fx = "0.00";
  xaVendaItens.ReDim(1, 0, 0, RegrasVenda::kColunaPesoItem);
  auto itens = colunas({{"Item", ""}, {"Código", ""}, {"Descrição", ""}, {"Vl. Unit.", m}, {"Qtde.", q},
                        {"Peso Líq.", q}, {"Subtotal", m}, {"Ajuste", m}, {"Total", m}, {"Base ICMS", m},
                        {"Alíq. ICMS", fx}, {"Valor ICMS", m}, {"Alíq. IPI", fx}, {"Valor IPI", m},
                        {"Alíq. ISS", fx}, {"Valor ISS", m}, {"Peso Bruto", q}, {"Unidade", ""},
                        {"% Comissão", fx}, {"% Red. ICMS", fx}, {"Clas. Fisc.", ""}, {"Sit. Trib.", ""},
                        {"ECF", ""}, {"Vendedor", ""}, {"Por peso", ""}});
  RegrasVenda::ColunasNaTela(itens, RegrasVenda::kColunasDaLinha);
  grdItens->Vincula(&xaVendaItens, itens);
  if (!blnPesoManual) {
    grdItens->setColunaTravada(5, true);
    grdItens->setColunaTravada(16, true);
  }
  xaVendaDevolvidos.ReDim(1, 0, 0, RegrasVenda::kColunaPesoDevolvido);
  auto devolvidos = colunas({{"Item", ""}, {"Código", ""}, {"Descrição", ""}, {"Vl. Unit.", m}, {"Qtde.", q},
                             {"Peso Líq.", q}, {"Subtotal", m}, {"Peso Bruto", q}, {"Unidade", ""}, {"Vendedor", ""},
                             {"Por peso", ""}});
  RegrasVenda::ColunasNaTela(devolvidos, RegrasVenda::kColunasDaLinhaDevolvida);
  grdItensDev->Vincula(&xaVendaDevolvidos, devolvidos);
  xaVendaServicos.ReDim(1, 0, 0, 12);
  auto servicos = colunas({{"Item", ""}, {"Código", ""}, {"Descrição", ""}, {"Vl. Unit.", m}, {"Qtde.", q},
                           {"Subtotal", m}, {"Ajuste", m}, {"Total", m}, {"Alíq. ISS", fx}, {"Valor ISS", m},
                           {"Unidade", ""}, {"% Comissão", fx}, {"Vendedor", ""}});
  RegrasVenda::ColunasNaTela(servicos, RegrasVenda::kColunasDaLinhaServico);
  grdServicos->Vincula(&xaVendaServicos, servicos);
  xaVendaParcelas.ReDim(1, 0, 0, 3);
  auto parcelas = colunas({{"Parcela", ""}, {"Vencimento", ""}, {"Valor", m}, {"Condição", ""}});
  // The kind column stores the code and shows the description, the kinds by their order.
  QList<std::pair<QString, std::pair<QString, QString>>> tipos;
  for (int l = 1; l <= xaCondicoesParcela.UpperBound(1); ++l)
    tipos.append({xaCondicoesParcela(l, 1).toString(), {xaCondicoesParcela(l, 2).toString(), xaCondicoesParcela(l, 0).toString()}});
  std::stable_sort(tipos.begin(), tipos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& t : tipos) parcelas[3].valores.append(t.second);
  parcelas[0].travada = true;
  grdParcelas->Vincula(&xaVendaParcelas, parcelas);
  xaVendaCheques.ReDim(1, 0, 0, 8);
  grdTCheques->Vincula(&xaVendaCheques,
                       colunas({{"Banco", ""}, {"Agência", ""}, {"Conta", ""}, {"Número", ""}, {"Bom Para", ""},
                                {"Valor", m}, {"Titular", ""}, {"Documento", ""}, {"Parcela", ""}}));
  xaVendaEspecies.ReDim(1, 0, 0, 2);
  grdEspecie->Vincula(&xaVendaEspecies, colunas({{"Código Espécie", ""}, {"Espécie", ""}, {"Valor", m}}));
  TDBGrid1->Vincula(nullptr, colunas({{"Código Espécie", ""}, {"Espécie", ""}, {"Valor", m}}));
  xaVendaTaxas.ReDim(1, 0, 0, 6);
  auto taxas = colunas({{"Código", ""}, {"Descrição", ""}, {"Taxa %", ""}, {"Valor R$", m}, {"Valor R$", m},
                        {"Deduz", ""}, {"", ""}});
  taxas[6].oculta = true;
  grdTaxa->Vincula(&xaVendaTaxas, taxas);
  for (widgets::ArrayGrid* g : {grdTaxa, grdTCheques, grdEspecie}) g->setColunaTravada(0, false);
  bloqueiaGradesOS();
  // Columns as wide as what they show; descriptions and names take the rest of each grid.
  const std::pair<widgets::ArrayGrid*, int> estica[] = {{grdItens, 2},    {grdItensDev, 2}, {grdServicos, 2},
                                                        {grdParcelas, 3}, {grdTCheques, 6}, {grdEspecie, 1},
                                                        {grdTaxa, 1}};
  for (auto [g, c] : estica) g->setColunasAoConteudo(c);
}

// ---- Activation, keys, close

bool frmvenVendas::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  // An Enter no field took for itself moves on to the next field, as Tab does.
  if (widgets::EnterAvanca(this, e)) return true;
  return QWidget::event(e);
}

void frmvenVendas::Form_Activate() {
  ProtocoloBotoes::Ativada(this);
  if (Cupom_NF == QLatin1String("C")) strTituloJanela = QStringLiteral("Venda - Cupom Fiscal");
  else if (Cupom_NF == QLatin1String("P")) strTituloJanela = QStringLiteral("Venda - Nota Fiscal Manual");
  else return;
  if (bOrdemServ) strTituloJanela += QStringLiteral(" - O.S.");
}

void frmvenVendas::foco(QWidget* w) { CaminhoTeclado::Foca(w); }

void frmvenVendas::tabDados_Click(int pagina) {
  if (pagina < 0) return;
  tabDados->setCurrentIndex(pagina);
  QWidget* const primeiros[] = {ucsCliFor, tdbCodigo, tdbSCodigo, cmdCalcPar, tdbHist};
  if (pagina < 5) foco(primeiros[pagina]);
}

void frmvenVendas::cmbVendedor_Click() {
  const int i = cmbVendedor->currentIndex();
  if (i < 0) return;
  const QString codigo = cmbVendedor->itemData(i).toString();
  tdbVend->setText(codigo);
  for (auto [lista, campo] : {std::pair{cmbColab, tdbColab}, {cmbColabSer, tdbcolabSer}, {cmbColabDev, tdbColabDev}}) {
    campo->setText(codigo);
    lista->setCurrentIndex(Janelas::BuscaItemDataCombo(lista, codigo.toInt()));
  }
}

void frmvenVendas::tdbVend_Validate() {
  sincronizaLista(tdbVend);
  const QString codigo = QString::number(int(vb::Val(tdbVend->text())));
  for (auto [lista, campo] : {std::pair{cmbColab, tdbColab}, {cmbColabSer, tdbcolabSer}, {cmbColabDev, tdbColabDev}}) {
    campo->setText(codigo);
    lista->setCurrentIndex(Janelas::BuscaItemDataCombo(lista, codigo.toInt()));
  }
}

void frmvenVendas::sincronizaLista(QLineEdit* campo) {
  selecionaPeloCodigo(campo,
                      {{tdbVend, cmbVendedor}, {tdbMot, cmbMotorista}, {tdbVeic, cmbVeiculo}, {tdbColab, cmbColab},
                       {tdbcolabSer, cmbColabSer}, {tdbColabDev, cmbColabDev}, {tdbCodigoTaxa, cmbDescrTaxa}},
                      {{tdbCP, lstCondicoes}, {tdbTabela, lstTabelas}});
}

void frmvenVendas::tdbComanda_Validate() {
  const int n = int(vb::Val(tdbComanda->valor()));
  if (n != 0) {
    const QString largura = Param::LeParametro(Param::DigitosCodigoCliFor);
    tdbComanda->setTexto(ZerosEsquerda(n, short(vb::Val(largura))));
  } else {
    tdbComanda->setTexto(QStringLiteral("0"));
  }
}

void frmvenVendas::tdbTransporte_F5(QLineEdit* campo) {
  objFormAtivo = this;
  if (campo == tdbMot) {
    frmvenMotoristas d;
    ui::modals().exec(d);
    foco(tdbVeic);
  } else {
    frmvenVeiculos d;
    ui::modals().exec(d);
    foco(tdbAjuste);
  }
  campo->clear();
}

void frmvenVendas::PropoeNumeroPedido() {
  const int n = ProximoCodigo(QStringLiteral("pedidos"), QStringLiteral("ped_numero"), QString(),
                              QStringLiteral("emp_codigo = ? and est_codigo = ? and ped_compl = ?"),
                              {intEmpresa, intEstab, tdbComplemto->text().toUpper()});
  tdbNumPed->setTexto(QString::number(n));
}

bool frmvenVendas::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if ((o == tabDados->tabBar() && e->type() == QEvent::Shortcut) || (o == tabDados && e->type() == QEvent::KeyPress)) {
    const auto* k = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e) : nullptr;
    const bool troca = !k || ((k->modifiers() & Qt::ControlModifier) &&
                              (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp ||
                               k->key() == Qt::Key_PageDown));
    if (troca) QMetaObject::invokeMethod(this, [this] { tabDados_Click(tabDados->currentIndex()); }, Qt::QueuedConnection);
  }
  if (e->type() == QEvent::FocusIn) {
    if (o == tdbSubProd) QMetaObject::invokeMethod(this, [this] { foco(tdbAjusteProd); }, Qt::QueuedConnection);
    if (o == tdbTotalProd) QMetaObject::invokeMethod(this, [this] { foco(tdbRedIcms); }, Qt::QueuedConnection);
    if (o == tdbSubtotal || o == tdbTotal) QMetaObject::invokeMethod(this, [this] { foco(tdbAjuste); }, Qt::QueuedConnection);
    if (o == tdbValEsp) QMetaObject::invokeMethod(this, [this] { tdbValEsp_GotFocus(); }, Qt::QueuedConnection);
    if (o == tdbChParcela) tdbChParcela_GotFocus();
  } else if (e->type() == QEvent::FocusOut) {
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
    if (o == tdbCodigo || o == tdbSCodigo || o == tdbDCodigo) {
      auto* c = static_cast<QLineEdit*>(o);
      if (!tdbCodigo_Validate(c)) QMetaObject::invokeMethod(this, [this, c] { foco(c); }, Qt::QueuedConnection);
    } else if (o == tdbDescricao || o == tdbSDescricao || o == tdbDDescricao) {
      auto* c = static_cast<QLineEdit*>(o);
      if (!tdbDescricao_Validate(c)) QMetaObject::invokeMethod(this, [this, c] { foco(c); }, Qt::QueuedConnection);
    } else if (o == tdbVend) {
      tdbVend_Validate();
    } else if (o == tdbCP || o == tdbTabela || o == tdbMot || o == tdbVeic || o == tdbColab || o == tdbcolabSer ||
               o == tdbCodigoTaxa) {
      sincronizaLista(static_cast<QLineEdit*>(o));
    } else if (o == tdbComanda) {
      tdbComanda_Validate();
    } else if (o == tdbChParcela) {
      if (!tdbChParcela_Validate()) QMetaObject::invokeMethod(this, [this] { foco(tdbChParcela); }, Qt::QueuedConnection);
    } else if (o == tdbAliTaxa) {
      tdbAliTaxa_LostFocus();
    } else if (o == tdbPBICMS || o == tdbPVICMS) {
      w->setEnabled(false);
    }
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_F5 && o == tdbAjuste) {
      tdbAjuste_F5();
      return true;
    }
    if (k->key() == Qt::Key_F5 && (o == tdbMot || o == tdbVeic)) {
      tdbTransporte_F5(static_cast<QLineEdit*>(o));
      return true;
    }
    if (k->key() == Qt::Key_F5 && o == tdbNumPed) {
      PropoeNumeroPedido();
      return true;
    }
    if (!enter) return false;
    if (o == tdbValEsp) {
      tdbValEsp_KeyEnter();
      return true;
    }
    if (o == tdbChDocto) {
      tdbChDocto_KeyEnter();
      return true;
    }
    if (o == tdbComanda) {
      cmdCarComanda_Click();
      return true;
    }
    if (o == tdbQtde && codigoNaQuantidade()) return true;
    if (o == lstCondicoes) {
      foco(tdbTabela);
      return true;
    }
    if (o == tdbCodigo || o == tdbSCodigo || o == tdbDCodigo) {
      tdbCodigo_KeyEnter(static_cast<QLineEdit*>(o));
      return true;
    }
    QWidget* proximo = nullptr;
    if (o == cmbVendedor) proximo = cmbNatOper;
    else if (o == cmbNatOper) proximo = tdbCP;
    else if (o == cmbMotorista) proximo = tdbVeic;
    else if (o == cmbVeiculo) {
      tabDados->setCurrentIndex(1);
      proximo = tdbCodigo;
    } else if (o == lstTabelas) {
      proximo = optForma[0];
      for (int i = 0; i < 3; ++i)
        if (optForma[i]->isChecked()) proximo = optForma[i];
      if (optForma[3]->isChecked()) proximo = tdbDataPed;
    } else if (o == optForma[0] || o == optForma[1] || o == optForma[2] || o == optForma[3]) proximo = tdbDataPed;
    else if (o == cmbColab) proximo = tdbFrete;
    else if (o == cmbColabSer) proximo = tdbCodigoTaxa;
    else if (o == cmbColabDev) proximo = grdItensDev;
    else if (o == cmbCodigo) proximo = tdbDCodigo;
    else if (o == cmbOperDC) proximo = cmbEspecie;
    else if (o == cmbEspecie) proximo = tdbValEsp;
    else if (o == cmbDescrTaxa) proximo = tdbAliTaxa;
    else if (o == cmbDeduz) proximo = cmdIncluir;
    if (proximo) {
      foco(proximo);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// ---- Clearing and navigation

void frmvenVendas::LimpaLabel() {
  for (int i = 0; i < 5; ++i) {
    lblTotal[i]->setText(QStringLiteral("Total: R$ 0,00"));
    lblSubtotal[i]->setText(QStringLiteral("Subtotal: R$ 0,00"));
  }
  trocoMantido_.reset();
  lblTroco->setText(QStringLiteral("Troco: ") + moeda_ + QStringLiteral(" 0,00"));
  lblPago->setText(QStringLiteral("Pago: ") + moeda_ + QStringLiteral(" 0,00"));
}

QVector<db::Connection::Leitura> frmvenVendas::leiturasLimpar() const {
  QVector<db::Connection::Leitura> l{
      Param::LoteParametros::Leitura({Param::ComplementoPedido(intEmpresa, intEstab), Param::SimboloMoeda})};
  if (lstCondicoes->count() > 0) l += RegrasPagamento::LeiturasCondicao(intEmpresa, lstCondicoes->item(0)->data(Qt::UserRole));
  return l;
}

void frmvenVendas::Limpar() {
  // The clearing's parameters and its condition, in one read.
  FuncoesDiv::LeiturasProntas prontas;
  prontas.le(cnnBanco, leiturasLimpar());
  QString complemento, moeda;
  {
    const Param::ParamKey chaveComplemento = Param::ComplementoPedido(intEmpresa, intEstab);
    Param::LoteParametros parametros;
    parametros.Le({chaveComplemento, Param::SimboloMoeda});
    const Param::UsaLote lote(parametros);
    complemento = Param::LeParametro(chaveComplemento);
    moeda = Param::LeParametro(Param::SimboloMoeda);
  }
  parEntrada_.Esquece();
  comandaCarregada_ = {};
  osCarregada_ = {};
  Janelas::LimpaCampos(this);
  lblNomeComanda->clear();
  for (QString* m : {&Mot_Nome, &Mot_Docto, &Mot_Ender, &Mot_Cidade, &Mot_Estado, &Mot_InsEst, &Vei_Placa, &Vei_Estado})
    m->clear();
  lblUsuario->clear();
  tdbComplemto->setText(complemento);
  tdbDataPed->setData(QVariant());
  tdbDataEntr->setData(QVariant());
  optFrete[0]->setChecked(true);
  ucsCliFor->Limpa();
  optStatus[1]->setChecked(true);
  recriaArrays();
  moeda_ = moeda;
  dblValorRecebido = dblValorRecebidoArred = Currency();
  tdbDoctoCt->clear();
  cmbPOS->setCurrentIndex(-1);
  // The first condition applies its percentage, also when it was already the current one.
  if (lstCondicoes->count() > 0) {
    const QSignalBlocker b(lstCondicoes);
    lstCondicoes->setCurrentRow(0);
  }
  lstCondicoes_Click();
  if (lstTabelas->count() > 0) lstTabelas->setCurrentRow(0);
  lblTotEsp->setText(QStringLiteral("Total: ") + moeda_ + QStringLiteral(" ") +
                     vb::Format(0, QString::fromLatin1(widgets::kFormatoMoeda)));
  mostraRegistros(strTituloJanela);
  LimpaLabel();
  tdbComanda->setEnabled(true);
  tabDados->setCurrentIndex(0);
  foco(tdbNumPed);
}

// ---- The entry rules' fields

bool frmvenVendas::marcado(const QString& caixa) const {
  const QCheckBox* c = caixa == QLatin1String("chkDPeso") ? chkDPeso : chkPeso;
  return c->isChecked();
}

// ---- What the fiscal coupon reads of the window

QString frmvenVendas::TextoVendedor() const { return cmbVendedor->currentText(); }
QString frmvenVendas::TextoDataPedido() const { return tdbDataPed->text(); }
