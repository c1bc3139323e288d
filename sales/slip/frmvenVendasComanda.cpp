// The order-slip sale screen: its controls, the load with its refusals, activation, the key
// map, Limpar and the close question.

#include "sales/slip/frmvenVendasComanda.h"
#include "sales/posting/TransacaoVenda.h"

#include "authorisers/ChaveWeb.h"
#include "authorisers/PendenciaAutorizacao.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/layout/ControleScript.h"
#include "common/regras/Regras_Caixa.h"
#include "common/relatorio/xaLista.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/Clientes.h"
#include "customers/frmVenReceita.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Convert.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/counter/frmVenProdutosOferecer.h"
#include "sales/dialogos/CaminhoTeclado.h"
#include "sales/dialogos/CargaVenda.h"
#include "platform/widgets/KitJanela.h"
#include "sales/dialogos/TeclasJanela.h"
#include "sales/dialogos/frmvenVendasItem.h"
#include "sales/slip/RegrasComanda.h"
#include "sales/slip/frmConfTela.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using namespace Comanda;
using vb::Currency;

namespace {

// Twips of the design to pixels.
int comandaPixels(int twips) { return twips / 15; }

// Watches the window's first seconds on the screen: when its frame reaches above `topo`, the
// window comes down by the difference, once.
class ComandaTituloNaTela : public QObject {
 public:
  ComandaTituloNaTela(QWidget* janela, int topo) : QObject(janela), janela_(janela), topo_(topo) {
    // The frame's size comes with no event of the window itself: look again a few times.
    for (int ms : {0, 100, 300, 1000, 2500}) QTimer::singleShot(ms, this, [this] { confere(); });
    QTimer::singleShot(5000, this, [this] { deleteLater(); });
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == janela_ && (e->type() == QEvent::Move || e->type() == QEvent::WindowActivate))
      QTimer::singleShot(0, this, [this] { confere(); });
    return false;
  }

 private:
  void confere() {
    const int acima = topo_ - janela_->frameGeometry().top();
    if (acima <= 0 || feito_) return;
    feito_ = true;
    janela_->move(janela_->x(), janela_->y() + acima);
  }
  QWidget* janela_;
  int topo_;
  bool feito_ = false;
};

// The shown window at its natural size as far as the desktop's free area allows (a window's
// first show alone would cap it at two thirds of the screen, squeezing the item grid), its
// title bar inside the area.
void comandaCabeNaTela(QWidget* janela) {
  QScreen* s = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  const int moldura = qMax(janela->frameGeometry().height() - janela->height(),
                           janela->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
  const int lados = qMax(janela->frameGeometry().width() - janela->width(), 16);
  const QSize cabe(qMax(0, area.width() - lados), qMax(0, area.height() - moldura));
  const QSize tamanho = janela->sizeHint().boundedTo(cabe).expandedTo(janela->minimumSizeHint());
  janela->resize(tamanho);
  // At its first show the window manager has not framed the window yet, so this move places the
  // client area; once the frame is known (the window manager's move after framing), a title bar
  // left above the area is brought down into it.
  janela->move(area.left() + qMax(0, (area.width() - tamanho.width() - lados) / 2), area.top());
  janela->installEventFilter(new ComandaTituloNaTela(janela, area.top()));
}

}  // namespace

frmvenVendasComanda::frmvenVendasComanda(QWidget* parent)
    : JanelaVenda({"frmvenVendasComanda", "SSSSSS", QString(), QStringLiteral("Deseja realmente encerrar a tela de vendas?"),
                   &adoRSVenda},
                  parent) {
  marcasVenda_.Assume();
  montaTela();
  carrega();
}

void frmvenVendasComanda::montaTela() {
  auto* raiz = new QVBoxLayout(this);

  // Slip, quote/order and invoice fields.
  auto* topo = new QHBoxLayout;
  fraComanda = widgets::Quadro("fraComanda", QString());
  {
    auto* g = new QHBoxLayout(fraComanda);
    g->addWidget(lblComanda = widgets::Rotulo("lblComanda", QStringLiteral("Nº Cupom:")));
    g->addWidget(tdbComanda = widgets::Novo<CaixaMascara>("tdbComanda"));
    tdbComanda->setMascara(QStringLiteral("999999"));
    g->addWidget(cmdLocComanda = widgets::Novo<QPushButton>("cmdLocComanda"));
    cmdLocComanda->setText(QStringLiteral("..."));
    g->addWidget(lblNomeComanda = widgets::Rotulo("lblNomeComanda", QStringLiteral("comanda")));
  }
  fraOrcamento = widgets::Quadro("fraOrcamento", QString());
  {
    auto* g = new QHBoxLayout(fraOrcamento);
    g->addWidget(lblPed = widgets::Rotulo("lblPed", QStringLiteral("Num. / Compl.")));
    g->addWidget(tdbNumPed = widgets::Novo<QLineEdit>("tdbNumPed"));
    g->addWidget(tdbComplemento = widgets::Novo<QLineEdit>("tdbComplemento"));
    g->addWidget(cmdLocOrcPed = widgets::Novo<QPushButton>("cmdLocOrcPed"));
    cmdLocOrcPed->setText(QStringLiteral("..."));
    g->addWidget(optOrcamento = widgets::Novo<QRadioButton>("optOrcamento"));
    optOrcamento->setText(QStringLiteral("Orçamento"));
    g->addWidget(optVendas = widgets::Novo<QRadioButton>("optVendas"));
    optVendas->setText(QStringLiteral("Pedido"));
  }
  topo->addWidget(fraComanda);
  topo->addWidget(fraOrcamento);
  topo->addWidget(lblSerie = widgets::Rotulo("lblSerie", QStringLiteral("Nº NF/Série")));
  topo->addWidget(tdbNF = widgets::Novo<CaixaMascara>("tdbNF"));
  tdbNF->setMascara(QStringLiteral("999999"));
  topo->addWidget(tdbSerieNF = widgets::Novo<QLineEdit>("tdbSerieNF"));
  topo->addWidget(tdbDataPed = widgets::Novo<CaixaData>("tdbDataPed"));
  raiz->addLayout(topo);
  raiz->addWidget(tdbTransfe = widgets::Novo<QLineEdit>("tdbTransfe"));
  tdbTransfe->setReadOnly(true);
  tdbTransfe->setVisible(false);

  // Sale header: seller, company, customer, price table.
  fraVenda = widgets::Quadro("fraVenda", QString());
  {
    auto* g = new QGridLayout(fraVenda);
    g->addWidget(lblVend = widgets::Rotulo("lblVend", QStringLiteral("Vendedor:")), 0, 0);
    g->addWidget(tdbVend = widgets::Novo<QLineEdit>("tdbVend"), 0, 1);
    g->addWidget(cmbVendedor = widgets::Novo<QComboBox>("cmbVendedor"), 0, 2);
    g->addWidget(Image1 = widgets::Novo<QPushButton>("Image1"), 0, 3);
    Image1->setText(QStringLiteral("Farmácia Popular"));
    g->addWidget(lblVendExt = widgets::Rotulo("lblVendExt", QStringLiteral("Vendedor Externo")), 0, 4);
    g->addWidget(lblEmpresa = widgets::Rotulo("lblEmpresa", QStringLiteral("Empresa:")), 1, 0);
    g->addWidget(tdbCodConv = widgets::Novo<QLineEdit>("tdbCodConv"), 1, 1);
    tdbCodConv->setToolTip(QStringLiteral("informe o código ou nome da empresa"));
    g->addWidget(tdbDescConv = widgets::Novo<QLineEdit>("tdbDescConv"), 1, 2);
    g->addWidget(tdbCodPos = widgets::Novo<QLineEdit>("tdbCodPos"), 1, 3);
    g->addWidget(cmdPreAutoriza = widgets::Novo<QPushButton>("cmdPreAutoriza"), 1, 4);
    cmdPreAutoriza->setText(QStringLiteral("< novo produto >"));
    cmdPreAutoriza->setVisible(false);
    g->addWidget(BTN_TrnCenter = widgets::Novo<QPushButton>("BTN_TrnCenter"), 0, 5);
    BTN_TrnCenter->setText(QStringLiteral("Command1"));
    g->addWidget(lblCliente = widgets::Rotulo("lblCliente", QStringLiteral("Cliente:")), 2, 0);
    g->addWidget(tdbCodClient = widgets::Novo<QLineEdit>("tdbCodClient"), 2, 1);
    tdbCodClient->setToolTip(QStringLiteral("informe o código ou nome do cliente - <F1> Outras Pesquisas"));
    g->addWidget(tdbDoctoClien = widgets::Novo<QLineEdit>("tdbDoctoClien"), 2, 2);
    g->addWidget(tdbDescClient = widgets::Novo<QLineEdit>("tdbDescClient"), 2, 3, 1, 2);
    g->addWidget(lblTabela = widgets::Rotulo("lblTabela", QStringLiteral("Tabela")), 3, 0);
    g->addWidget(tdbTabela = widgets::Novo<QLineEdit>("tdbTabela"), 3, 1);
    g->addWidget(cmbTabela = widgets::Novo<QComboBox>("cmbTabela"), 3, 2);
    for (const char* n : {"con_codigo", "con_cod_conv", "con_web"}) {
      auto* c = widgets::Novo<QLineEdit>(n);
      c->setVisible(false);
      g->addWidget(c, 4, 0);
      if (!qstrcmp(n, "con_codigo")) con_codigo = c;
      else if (!qstrcmp(n, "con_cod_conv")) con_cod_conv = c;
      else con_web = c;
    }
  }
  raiz->addWidget(fraVenda);

  // Product entry.
  fraProd = widgets::Quadro("fraProd", QString());
  {
    auto* g = new QGridLayout(fraProd);
    g->addWidget(lblProdutos = widgets::Rotulo("lblProdutos", QStringLiteral("Produto:")), 0, 0);
    g->addWidget(tdbDescricao = widgets::Novo<QLineEdit>("tdbDescricao"), 0, 1, 1, 3);
    g->addWidget(tdbCodigo = widgets::Novo<QLineEdit>("tdbCodigo"), 0, 4);
    tdbCodigo->setVisible(false);
    g->addWidget(lblQtde = widgets::Rotulo("lblQtde", QStringLiteral("Qtde:")), 1, 0);
    tdbQtde = new CaixaQuantidade;
    tdbQtde->setObjectName(QStringLiteral("tdbQtde"));
    g->addWidget(tdbQtde, 1, 1);
    g->addWidget(lblPreco = widgets::Rotulo("lblPreco", QStringLiteral("Preço:")), 1, 2);
    g->addWidget(tdbPreco = widgets::Novo<CaixaNumero>("tdbPreco"), 1, 3);
    g->addWidget(lblAjuste = widgets::Rotulo("lblAjuste", QStringLiteral("Desconto %:")), 1, 4);
    g->addWidget(tdbDescontogeral = widgets::Novo<CaixaNumero>("tdbDescontogeral"), 1, 5);
    tdbDescontogeral->setToolTip(QStringLiteral("<Enter> para Desconto e <Esc> para Acréscimo"));
    g->addWidget(chkDevolvido = widgets::Novo<QCheckBox>("chkDevolvido"), 2, 0);
    chkDevolvido->setText(QStringLiteral("Devolvido <F10>"));
    g->addWidget(chkEntrega = widgets::Novo<QCheckBox>("chkEntrega"), 2, 1);
    chkEntrega->setText(QStringLiteral("Entrega <F9>"));
    g->addWidget(pctCheio = widgets::Rotulo("pctCheio", QString()), 2, 2);
    g->addWidget(pctVazio = widgets::Rotulo("pctVazio", QString()), 2, 3);
    pctCheio->setFixedSize(16, 16);
    pctVazio->setFixedSize(16, 16);
    pctCheio->setVisible(false);
    g->addWidget(cmdCalcula = widgets::Novo<QPushButton>("cmdCalcula"), 2, 5);
    cmdCalcula->setText(QStringLiteral("Ajustar <F11>"));
  }
  raiz->addWidget(fraProd);

  auto* meio = new QHBoxLayout;
  grdItens = widgets::Novo<widgets::ArrayGrid>("grdItens");
  // Never fewer than five visible rows, whatever the room left by the other frames.
  grdItens->setMinimumHeight(grdItens->horizontalHeader()->sizeHint().height() +
                             5 * grdItens->verticalHeader()->defaultSectionSize() + 2 * grdItens->frameWidth() +
                             grdItens->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  // The grid takes every pixel the shortcut panel leaves.
  meio->addWidget(grdItens, 1);
  fraTeclas_Atalho = widgets::Quadro("fraTeclas_Atalho", QString());
  {
    auto* v = new QVBoxLayout(fraTeclas_Atalho);
    // Lines set close, so the panel asks no more height than the item grid's few rows.
    v->setSpacing(0);
    v->setContentsMargins(6, 2, 6, 2);
    v->addWidget(lblF1 = widgets::Rotulo("lblF1", QStringLiteral("*** Teclas de Atalho ***")));
    v->addWidget(lblF3 = widgets::Rotulo("lblF3", QStringLiteral("F3 - Últimos produtos comprados pelo cliente")));
    v->addWidget(lblF6 = widgets::Rotulo("lblF6", QStringLiteral("F6 - Limpar todos os campos da tela")));
    v->addWidget(lblF7 = widgets::Rotulo("lblF7", QStringLiteral("F7 - Reimpressão de comprovante")));
    v->addWidget(lblF11 = widgets::Rotulo("lblF11", QStringLiteral("F11 - Calcular os Totais dos Itens")));
    v->addWidget(lblF12 = widgets::Rotulo("lblF12", QStringLiteral("F12 - Vai para o Campo Qtde.")));
    v->addWidget(widgets::Rotulo("lblCtrlT", QStringLiteral("Ctrl + T - Ocultar/Mostrar teclas de atalho")));
    v->addWidget(lblIns = widgets::Rotulo("lblIns", QStringLiteral("Insert - Finaliza a Autorização")));
    v->addWidget(lblMens1 = widgets::Rotulo("lblMens1", QStringLiteral("*** Orientações ***")));
    v->addWidget(lblMens2 = widgets::Rotulo("lblMens2", QStringLiteral("Observe atentamente as instruções de venda\n"
                                                                     "da empresa e os tipos de venda permitidos.")));
  }
  meio->addWidget(fraTeclas_Atalho, 0);
  meio->addWidget(pctImagem = widgets::Rotulo("pctImagem", QString()), 0);
  // The load swaps the two: the screen opens on the shortcut panel, which names Insert.
  fraTeclas_Atalho->setVisible(false);
  raiz->addLayout(meio, 1);

  // Totals.
  fraValores = widgets::Quadro("fraValores", QString());
  {
    auto* g = new QHBoxLayout(fraValores);
    auto par = [&](QLabel*& l, const char* nl, const QString& t, CaixaNumero*& c, const char* nc) {
      g->addWidget(l = widgets::Rotulo(nl, t));
      g->addWidget(c = widgets::Novo<CaixaNumero>(nc));
    };
    par(lblSubtotal, "lblSubtotal", QStringLiteral("Subtotal:"), tdbSubtotal, "tdbSubtotal");
    par(lblAjus, "lblAjus", QStringLiteral("Ajuste:"), tdbAjuste, "tdbAjuste");
    par(lblDevol, "lblDevol", QStringLiteral("Devol.:"), tdbTotDev, "tdbTotDev");
    par(lblTotal, "lblTotal", QStringLiteral("Total:"), tdbTotal, "tdbTotal");
    widgets::EmDestaque({lblTotal, tdbTotal});
    par(lblEconomia, "lblEconomia", QStringLiteral("ECONOMIA DE"), tdbEconomia, "tdbEconomia");
    tdbAjuste->setToolTip(QStringLiteral("<Enter> para Desconto e <Esc> para Acréscimo"));
    tdbAjuste->setProperty("Tag", QStringLiteral("0"));
    tdbTotDev->setReadOnly(true);
    tdbEconomia->setReadOnly(true);
  }
  raiz->addWidget(fraValores);

  // Payment: condition and instalments, species and change.
  auto* pagto = new QHBoxLayout;
  frmPagto = widgets::Quadro("frmPagto", QString());
  {
    auto* g = new QGridLayout(frmPagto);
    g->addWidget(lblCondi = widgets::Rotulo("lblCondi", QStringLiteral("Cond. Pagamento:")), 0, 0);
    g->addWidget(tdbCP = widgets::Novo<QLineEdit>("tdbCP"), 0, 1);
    g->addWidget(cmbCP = widgets::Novo<QComboBox>("cmbCP"), 0, 2);
    g->addWidget(lblDocto = widgets::Rotulo("lblDocto", QStringLiteral("POS/Docto: ")), 1, 0);
    g->addWidget(cmbPOS = widgets::Novo<QComboBox>("cmbPOS"), 1, 1);
    g->addWidget(tdbDoctoCt = widgets::Novo<QLineEdit>("tdbDoctoCt"), 1, 2);
    cmbCP->setToolTip(QStringLiteral("* condição de pagamento"));
    cmbPOS->setToolTip(QStringLiteral("Selecione o POS caso o pagamento tenha sido efetuado por Cartão"));
    tdbDoctoCt->setToolTip(QStringLiteral("Número do Título a ser gerado no Contas a Receber"));
    g->addWidget(grdParcelas = widgets::Novo<widgets::ArrayGrid>("grdParcelas"), 2, 0, 1, 3);
  }
  frmEspecie = widgets::Quadro("frmEspecie", QString());
  {
    auto* g = new QGridLayout(frmEspecie);
    g->addWidget(lblEspec = widgets::Rotulo("lblEspec", QStringLiteral("Espécie:")), 0, 0);
    g->addWidget(tdbEspecie = widgets::Novo<QLineEdit>("tdbEspecie"), 0, 1);
    g->addWidget(cmbEspecie = widgets::Novo<QComboBox>("cmbEspecie"), 0, 2);
    g->addWidget(lblValor = widgets::Rotulo("lblValor", QStringLiteral("Valor:")), 1, 0);
    g->addWidget(tdbValEsp = widgets::Novo<CaixaNumero>("tdbValEsp"), 1, 1);
    cmbEspecie->setToolTip(QStringLiteral("* espécie"));
    g->addWidget(grdEspecie = widgets::Novo<widgets::ArrayGrid>("grdEspecie"), 2, 0, 1, 3);
    g->addWidget(lblTroco = widgets::Rotulo("lblTroco", QStringLiteral("TROCO")), 3, 0);
    g->addWidget(tdbTroco = widgets::Novo<CaixaNumero>("tdbTroco"), 3, 1);
    tdbTroco->setReadOnly(true);
    widgets::EmDestaque({lblTroco, tdbTroco});
  }
  pagto->addWidget(frmPagto);
  pagto->addWidget(frmEspecie);
  raiz->addLayout(pagto);

  fraObs = widgets::Quadro("fraObs", QString());
  {
    auto* g = new QHBoxLayout(fraObs);
    g->addWidget(lblObs = widgets::Rotulo("lblObs", QStringLiteral("Observação:")));
    g->addWidget(tdbObs = widgets::Novo<QPlainTextEdit>("tdbObs"));
    tdbObs->setMaximumHeight(60);
  }
  fraObs->setVisible(false);
  raiz->addWidget(fraObs);

  // The promotional message: two labels moving inside a strip of their own.
  faixaMensagem = new QWidget;
  faixaMensagem->setObjectName(QStringLiteral("faixaMensagem"));
  faixaMensagem->setMinimumHeight(24);
  lblMensagem1 = new QLabel(faixaMensagem);
  lblMensagem1->setObjectName(QStringLiteral("lblMensagem1"));
  lblMensagem2 = new QLabel(faixaMensagem);
  lblMensagem2->setObjectName(QStringLiteral("lblMensagem2"));
  for (QLabel* l : {lblMensagem1, lblMensagem2}) {
    l->setToolTip(QStringLiteral("De dois cliques para configurar a mensagem"));
    l->installEventFilter(this);
  }
  raiz->addWidget(faixaMensagem);
  // Its frames, the grids and the payment under one another fit a 768-pixel screen.
  widgets::CompactaNaAltura(this);

  // The engine the printed documents (receipt, promissory notes, delivery protocol) run in.
  new ImpPedOrc::ControleScript(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, &frmvenVendasComanda::Timer1_Timer);

  for (QWidget* w : std::initializer_list<QWidget*>{tdbDescricao, tdbPreco, tdbQtde, tdbAjuste, tdbDescontogeral,
                                                    tdbSubtotal, tdbTotal, tdbTabela, tdbVend, tdbCP, cmbCP, cmbPOS,
                                                    tdbEspecie, cmbEspecie, tdbValEsp, tdbCodClient, tdbCodConv,
                                                    tdbObs, cmbVendedor, cmbTabela})
    w->installEventFilter(this);
  ligaCarga();
  connect(tdbAjuste, &CaixaTipada::Change, this, &frmvenVendasComanda::tdbAjuste_Change);
  connect(tdbSubtotal, &CaixaTipada::Change, this, &frmvenVendasComanda::tdbSubtotal_Change);
  connect(tdbTotDev, &CaixaTipada::Change, this, &frmvenVendasComanda::tdbSubtotal_Change);
  connect(tdbTotal, &CaixaTipada::Change, this, &frmvenVendasComanda::tdbTotal_Change);
  connect(cmdCalcula, &QPushButton::clicked, this, &frmvenVendasComanda::cmdCalcula_Click);
  connect(cmbVendedor, &QComboBox::activated, this, [this](int i) { tdbVend->setText(cmbVendedor->itemData(i).toString()); });
  connect(cmbTabela, &QComboBox::activated, this, [this](int i) { tdbTabela->setText(cmbTabela->itemData(i).toString()); });

  connect(cmbCP, &QComboBox::activated, this, [this] { cmbCP_Click(); });
  connect(cmbPOS, &QComboBox::activated, this, [this] { cmbPOS_Click(); });
  connect(cmbEspecie, &QComboBox::activated, this,
          [this](int i) { tdbEspecie->setText(cmbEspecie->itemData(i).toString()); });
  connect(chkEntrega, &QCheckBox::toggled, this, [this] { chkEntrega_Click(); });
  connect(cmdPreAutoriza, &QPushButton::clicked, this, &frmvenVendasComanda::cmdPreAutoriza_Click);
  connect(BTN_TrnCenter, &QPushButton::clicked, this, &frmvenVendasComanda::BTN_TrnCenter_Click);
  connect(Image1, &QPushButton::clicked, this, &frmvenVendasComanda::Image1_Click);
  // The instalment and species grids keep to a few rows, leaving the height to the items.
  for (widgets::ArrayGrid* g : {grdParcelas, grdEspecie})
    g->setMaximumHeight(g->horizontalHeader()->sizeHint().height() + 4 * g->verticalHeader()->defaultSectionSize() +
                        2 * g->frameWidth() + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  grdParcelas->setAntesDeAtualizar([this](int linha, int coluna, QVariant& valor) {
    grdParcelas_BeforeColUpdate(linha, coluna, valor);
    return true;
  });
  connect(grdParcelas, &widgets::ArrayGrid::celulaAtualizada, this,
          [this](int linha, int coluna) { grdParcelas_AfterColUpdate(linha, coluna); });
  grdEspecie->setPermiteExcluir(true);
  connect(grdEspecie, &widgets::ArrayGrid::linhaExcluida, this, [this] { TotalizaEspecies(); });
  connect(grdEspecie, &QAbstractItemView::doubleClicked, this, [this] { grdEspecie_DblClick(); });
  grdItens->setAntesDeEditar([this](int, int coluna) {
    bool cancela = false;
    grdItens_BeforeColEdit(coluna, cancela);
    return !cancela;
  });
  grdItens->setAntesDeAtualizar([this](int linha, int coluna, QVariant& valor) {
    bool cancela = false;
    grdItens_BeforeColUpdate(linha, coluna, valor, cancela);
    return !cancela;
  });
  connect(grdItens, &widgets::ArrayGrid::celulaAtualizada, this,
          [this](int linha, int coluna) { grdItens_AfterColUpdate(coluna, linha); });
  connect(grdItens, &widgets::ArrayGrid::linhaExcluida, this, [this] {
    CalculaTotais();
    TotalizaGradeItens();
  });
  grdItens->setPermiteExcluir(true);
  connect(grdItens, &QAbstractItemView::doubleClicked, this, [this] {
    const int l = grdItens->Linha();
    if (l < 1 || l > venda.XAItens.UpperBound(1) || NuloTexto(venda.XAItens(l, ItDescricao)).isEmpty()) return;
    objFormAtivo = this;
    frmvenVendasItem d;
    d.tdbDescItem->setPlainText(NuloTexto(venda.XAItens(l, ItDescricao)));
    ui::modals().exec(d);
  });
  grdItens->setCorLinha([this](int linha) {
    if (venda.Linhas() == 0) return QColor();
    return RegrasComanda::Devolvida(venda.XAItens, linha) ? QColor(255, 0, 0) : QColor();
  });

  // Tab from top to bottom through what the cashier types or picks; F9 and F10 work the two
  // check boxes, the names, totals and change are the program's, and the slip number, which
  // refuses being left blank, is typed after a click when a slip comes.
  CaminhoTeclado::OrdemTab(
      this,
      {tdbNumPed, tdbComplemento, optOrcamento, optVendas, tdbNF, tdbSerieNF, tdbDataPed, tdbVend,
       cmbVendedor, tdbCodConv, tdbCodClient, tdbTabela, cmbTabela, tdbDescricao, tdbQtde, tdbPreco,
       tdbDescontogeral, grdItens, tdbAjuste, tdbCP, cmbCP, grdParcelas, cmbPOS, tdbDoctoCt, tdbEspecie, cmbEspecie,
       tdbValEsp, grdEspecie, tdbObs},
      {tdbComanda, tdbTransfe, tdbDescConv, tdbCodPos, tdbDoctoClien, tdbDescClient, chkDevolvido, chkEntrega, tdbSubtotal,
       tdbTotDev, tdbTotal, tdbEconomia, tdbTroco});
  CaminhoTeclado::SelecionaAoEntrar(this);
}

// ---- Load

void frmvenVendasComanda::aviso(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

void frmvenVendasComanda::vinculaGrades() {
  QList<widgets::ColunaArray> c;
  const char* titulos[kColunasGrade] = {"Item", "Código", "Descrição", "Unitário", "Qtde.", "Peso Líq.", "Subtotal",
                                        "Ajuste R$", "Total", "Base ICMS", "Alíq. ICMS", "Valor ICMS", "Alíq. IPI",
                                        "Valor IPI", "Alíq. ISS", "Valor ISS", "Peso Bruto", "Unidade", "% Comiss.",
                                        "% Red. ICMS", "Clas. Fisc.", "Sit. Trib.", "ECF", "Vendedor", "Devolvido",
                                        "Ajuste %", "Receita"};
  for (int i = 0; i <= kUltimaColunaItens; ++i) {
    widgets::ColunaArray a;
    a.titulo = i < kColunasGrade ? QString::fromUtf8(titulos[i]) : QString();
    a.oculta = i >= kColunasGrade || i == ItPesoLiq || (i >= ItBaseIcms && i <= ItUnidade) ||
               (i >= ItRedIcms && i <= ItDevolvido) || i == ItComissao;
    a.travada = i == ItItem || i == ItCodigo || i == ItTotal || i == ItSubtotal || i == ItReceita;
    if (i == ItCodigo) a.digitos = 13;  // a bar code whole
    // The amounts as money, whatever kind of value a computation left in the cell.
    if (i == ItUnitario || i == ItSubtotal || i == ItAjusteValor || i == ItTotal || i == ItBaseIcms || i == ItValorIcms ||
        i == ItValorIpi || i == ItValorIss)
      a.formato = QString::fromLatin1(widgets::kFormatoMoeda);
    c << a;
  }
  const bool comissao = property("mostraComissao").toBool();
  if (comissao) c[ItComissao].oculta = false;
  if (!venda.blnAlteraPeso) c[ItPesoLiq].travada = c[ItPesoBruto].travada = true;
  grdItens->Vincula(&venda.XAItens, c);

  QList<widgets::ColunaArray> p = widgets::TitulosArray({"Parcela", "Vencimento", "Valor", "Condição"});
  p[3].valores = RegrasComanda::TraducaoCondicao(venda.xaTiposParcela);
  grdParcelas->Vincula(&venda.xaParcelasVenda, p);

  QList<widgets::ColunaArray> e = widgets::TitulosArray({"Código Espécie", "Espécie", "Valor"});
  e[2].formato = QString::fromLatin1(widgets::kFormatoMoeda);  // the amount as money, as the instalments show theirs
  grdEspecie->Vincula(&venda.xaEspeciesVenda, e);
  // Each grid's columns as wide as what they show; the names take the rest of the grid.
  grdItens->setColunasAoConteudo(ItDescricao);
  grdParcelas->setColunasAoConteudo(3);
  grdEspecie->setColunasAoConteudo(1);
}

void frmvenVendasComanda::carrega() {
  // 1. The associate-card web key: the user's own setting over the installation's.
  venda.wChaveWeb = ChaveWeb::Le();
  // 2. Slip or quote/order interface.
  venda.wTipoVenda = Param::LeParametro(Param::ComandaInterface, true);
  fraComanda->setVisible(venda.wTipoVenda != QLatin1String("O"));
  fraOrcamento->setVisible(venda.wTipoVenda == QLatin1String("O"));
  // 3. Look, window list and centring.
  MontarTela();
  ProtocoloBotoes::Participa(this, &adoRSVenda, ProtocoloBotoes::SemTeclas);
  // Every key pressed in the window, before the focused field: the window's own map, then the
  // toolbar router.
  teclas_ = new TeclasJanela(this, [this](QKeyEvent* k) { return Form_KeyDown(k->key(), k->modifiers()); });
  // 4-6.
  dtDataAtual = ui::clock().today();
  venda.blnAlteraPeso = Param::LeParametro(Param::AlteraPesos) != QLatin1String("N");
  setProperty("mostraComissao", Param::LeParametro(Param::MostraComissao, true) == QLatin1String("S"));
  venda.RecriaArrays();
  vinculaGrades();

  // 7. The sale's order row, opened empty.
  strSql = CargaVenda::SqlPedidosComCliente(QStringLiteral("a"), QStringLiteral("b"));
  if (!abretabela(adoRSVenda, strSql, cnnBanco, 1, {0, 0})) return;

  // 8-10. Sellers, payment conditions, price tables: each required.
  db::Recordset& rs = adoRSAux;
  const auto recusaCarga = [this](const QString& t) { recusa(t); };
  const auto preenche = [&rs](QComboBox* c, const char* texto, const char* codigo) {
    CargaVenda::PreencheCombo(
        c, rs, [&] { return NuloTexto(rs.value(QString::fromLatin1(texto))); },
        [&] { return QVariant(NuloNumero(rs.value(QString::fromLatin1(codigo)))); });
  };
  if (!CargaVenda::LeObrigatoria(rs, CargaVenda::Vendedores(QStringLiteral("col_nome")), recusaCarga)) return;
  preenche(cmbVendedor, "col_nome", "col_codigo");
  if (!CargaVenda::LeObrigatoria(rs, CargaVenda::Condicoes(QStringLiteral("cpr_descricao")), recusaCarga)) return;
  preenche(cmbCP, "cpr_descricao", "cpr_num");
  if (!CargaVenda::LeObrigatoria(rs, CargaVenda::Tabelas(QStringLiteral("tab_descr")), recusaCarga)) return;
  preenche(cmbTabela, "tab_descr", "tab_codigo");
  // 11. Species, no company filter.
  if (!CargaVenda::Lista(rs, RegrasPagamento::SqlEspecies(RegrasPagamento::OrdemEspecies::Codigo), {})) return;
  preenche(cmbEspecie, "esp_descricao", "esp_codigo");
  if (cmbEspecie->count() > 0) cmbEspecie->setCurrentIndex(0);
  // 12.
  QApplication::restoreOverrideCursor();
  Limpar();

  // 13. Cashier mode when the user's drawer of today is open; a drawer left open on another day
  // is named, with what to do, as the screen opens without the till.
  const QDate hoje = ui::clock().today();
  const auto caixa = Regras_Caixa::LeCaixaDaVenda(cnnBanco, intEmpresa, strUsuario, hoje);
  if (!caixa) return;
  venda.wCaixaAberto = caixa->aberto;
  tdbDataPed->setData(hoje);
  frmEspecie->setVisible(venda.wCaixaAberto);
  cmdLocComanda->setVisible(venda.wCaixaAberto);
  cmdLocOrcPed->setVisible(venda.wCaixaAberto);
  optOrcamento->setVisible(!venda.wCaixaAberto);
  optVendas->setVisible(!venda.wCaixaAberto);
  if (const QString outroDia = Regras_Caixa::AvisoCaixaDeOutroDia(*caixa); !outroDia.isEmpty())
    aviso(outroDia, "48", QStringLiteral("Caixa"));

  // 14. Instalment kinds; a value without its ";" is a configuration error.
  QStringList tipos;
  for (const Param::ParamKey& k : {Param::PagamentoPrazo, Param::PagamentoCaixa, Param::PagamentoCartao,
                            Param::PagamentoContraEntrega})
    tipos << Param::LeParametro(k);
  if (const QString erro = RegrasComanda::LeTiposParcela(tipos, venda.xaTiposParcela); !erro.isEmpty())
    return void(recusa(erro));
  vinculaGrades();

  // 15. Card terminals, none selected.
  if (!CargaVenda::Lista(rs,
                         QStringLiteral("select pos_numero, pos_descricao from ") + NomeTabela("pos") +
                             QStringLiteral(" where emp_codigo = ? and est_codigo = ? and pos_desabilitado = 'N'"),
                         {intEmpresa, intEstab}))
    return;
  preenche(cmbPOS, "pos_descricao", "pos_numero");
  cmbPOS->setCurrentIndex(-1);

  // 16. Receivable document, nature of operation, cash operation, return type.
  venda.wDoctoReceber = Param::LeParametro(Param::DocumentoContasReceber);
  const QString natureza = Param::LeParametro(Param::PdvNaturezaOperacao);
  const auto n = RegrasComanda::LeNatureza(natureza);
  if (!n) return void(recusa(RegrasComanda::RecusaSemSeparador(QStringLiteral("6/\"73\""), natureza)));
  venda.wNatOperPDV = n->codigo;
  venda.wComplNatOperPDV = n->complemento;
  venda.wOperCaixaPDV = qint32(vb::Val(Param::LeParametro(Param::PdvOperacaoCaixa)));
  venda.wTipoDevolucaoPDV = qint32(vb::Val(Param::LeParametro(Param::PdvTipoDevolucao)));

  // 17. The promotional message.
  const QString secao = QString::number(intEmpresa);
  strMsgPromocional = settings::GetSetting(QStringLiteral("Rezeza"), secao, QStringLiteral("tdbMensag"),
                                           QStringLiteral("M E N S A G E M    P R O M O C I O N A L"));
  lngCorMsgPromocional = int(vb::Val(settings::GetSetting(QStringLiteral("Rezeza"), secao, QStringLiteral("lblCor"), "0")));
  lngVelMsgPromocional = int(vb::Val(settings::GetSetting(QStringLiteral("Rezeza"), secao, QStringLiteral("sldVel"), "50")));
  Timer1->setInterval(lngVelMsgPromocional);
  if (lngVelMsgPromocional > 0) Timer1->start();

  // 18. Grid columns (vinculaGrades): sized to what they show, the commission column, when
  // shown, takes its room from the description's.
  // 19. The shortcut panel and the picture swap places.
  TrocaTeclasImagem();
  // 20. The government programme's button.
  const bool popular = Param::LeParametro(Param::FarmaciaPopular, true) == QLatin1String("S");
  Image1->setVisible(popular);
  cmbVendedor->setFixedWidth(comandaPixels(popular ? 2900 : 4860));
  // The totals of the set-up are written by the time the screen shows.
  totalCalculadora.aguarda();
  carregada_ = true;
}

// ---- Activation, close

bool frmvenVendasComanda::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  if (e->type() == QEvent::Show && isWindow() && !property("comandaAjustada").toBool()) {
    setProperty("comandaAjustada", true);
    comandaCabeNaTela(this);
  }
  return QWidget::event(e);
}

void frmvenVendasComanda::Form_Activate() {
  objFormAtivo = this;
  marcasVenda_.Assume();
  ProtocoloBotoes::Ativada(this);
  if (venda.lngPosMensagem1 == 0) venda.lngPosMensagem1 = venda.lngPosMensagem2 = width() * 15 + 30;
  MontarTela();
}

void frmvenVendasComanda::aoFechar() {
  Timer1->stop();
  // A sale closed unrecorded: what an authoriser approved for it is undone now, or named.
  vendas::TransacaoVenda::Desiste(cnnBanco, marcasVenda_);
  if (RegrasComanda::EmpresaCalcTrevalo(intEmpresa))
    totalCalculadora.gravaJa(intEmpresa, QStringLiteral("0"));
}

void frmvenVendasComanda::foco(QWidget* w) {
  if (w && w->isVisibleTo(this)) CaminhoTeclado::Foca(w);
}

// ---- Keys

bool frmvenVendasComanda::Form_KeyDown(int k, Qt::KeyboardModifiers m) {
  const bool ctrl = m & Qt::ControlModifier;
  if (trocoDaVendaGravada_) TotalizaEspecies();
  // F1 in the customer field is its search, not the router's.
  if (k == Qt::Key_F1 && !ctrl && tdbCodClient->hasFocus()) return false;
  if (ctrl && k == Qt::Key_T) {
    TrocaTeclasImagem();
    return true;
  }
  if (ctrl && k == Qt::Key_O) {
    TrocaObservacao();
    return true;
  }
  bool roteia = true;
  bool consome = false;
  switch (k) {
    case Qt::Key_F2:
      roteia = false;
      if (QWidget* w = Formularios::Cria(QStringLiteral("frmConsPreProd"))) Formularios::MostraModal(w);
      break;
    case Qt::Key_F3:
      if (!tdbDoctoClien->text().isEmpty())
        if (QWidget* w = Formularios::Cria(QStringLiteral("frmVenConsUltProd"))) {
          w->setProperty("documento", tdbDoctoClien->text());
          Formularios::MostraModal(w);
        }
      break;
    case Qt::Key_F4: foco(tdbCP); break;
    case Qt::Key_F5: ProdutosOferecer(); break;
    case Qt::Key_F7:
      roteia = false;
      ImpMat();
      break;
    case Qt::Key_F8:
      roteia = false;
      foco(tdbEspecie);
      break;
    case Qt::Key_F9:
      roteia = false;
      chkEntrega->setChecked(!chkEntrega->isChecked());
      pctCheio->setVisible(chkEntrega->isChecked());
      pctVazio->setVisible(!chkEntrega->isChecked());
      break;
    case Qt::Key_F10:
      roteia = false;
      consome = true;
      chkDevolvido->setChecked(!chkDevolvido->isChecked());
      break;
    case Qt::Key_F11:
      roteia = false;
      cmdCalcula_Click();
      break;
    case Qt::Key_F12:
      roteia = false;
      foco(tdbQtde);
      break;
    default: break;
  }
  if (roteia) {
    short tecla = ProtocoloBotoes::CodigoTecla(k);
    if (tecla != 0 && tecla != 13 && tecla != 9 && tecla != 27) {
      if (ProtocoloBotoes::ExecutaBotao(QString(), tecla) || tecla == 0) consome = true;
    }
    if (k == Qt::Key_F1 && (m & (Qt::ShiftModifier | Qt::ControlModifier)) == (Qt::ShiftModifier | Qt::ControlModifier))
      ui::MsgBox(QStringLiteral("(frmvenVendasComanda) / Rezeza"), ui::Information, QStringLiteral("Nome do form e Modulo"));
  }
  return consome;
}

void frmvenVendasComanda::TrocaTeclasImagem() {
  const bool teclas = fraTeclas_Atalho->isVisibleTo(this);
  const bool imagem = pctImagem->isVisibleTo(this);
  fraTeclas_Atalho->setVisible(!teclas);
  pctImagem->setVisible(!imagem);
}

void frmvenVendasComanda::TrocaObservacao() {
  if (fraObs->isVisibleTo(this)) {
    foco(tdbCP);
    fraObs->setVisible(false);
  } else {
    fraObs->setVisible(true);
    foco(tdbObs);
  }
}

void frmvenVendasComanda::mouseDoubleClickEvent(QMouseEvent* e) {
  frmConfTela d;
  ui::modals().exec(d);
  MontarTela();
  QWidget::mouseDoubleClickEvent(e);
}

void frmvenVendasComanda::ProdutosOferecer() {
  xaLista.ReDim(1, 0, 0, 2);
  for (int l = venda.XAItens.LowerBound(1); l <= venda.XAItens.UpperBound(1); ++l) {
    strSql = QStringLiteral("select a.prod_oferecer, b.prod_descr from ") + NomeTabela("produtos_oferecer") +
             QStringLiteral(" a inner join ") + NomeTabela("produtos") +
             QStringLiteral(" b on b.prod_codigo = a.prod_oferecer inner join ") + NomeTabela("produtos") +
             QStringLiteral(" c on c.prod_codigo = a.prod_codigo where a.prod_codigo = ? order by a.prod_oferecer");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {venda.XAItens(l, ItCodigo).toString()})) return;
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
      const int r = xaLista.AppendRow();
      xaLista(r, 0) = NuloTexto(adoRSAux.value("prod_oferecer"));
      xaLista(r, 1) = NuloTexto(adoRSAux.value("prod_descr"));
    }
  }
  if (venda.Linhas() > 0) {
    frmVenProdutosOferecer d;
    ui::modals().exec(d);
  }
}

// ---- A new sale

void frmvenVendasComanda::Limpar() {
  // A sale cleared unrecorded: what an authoriser approved for it is undone now, or named.
  vendas::TransacaoVenda::Desiste(cnnBanco, marcasVenda_);
  // 1. The sale's side data.
  venda.EsqueceVenda();
  planoLido_.reset();
  blnCartaoComunix = false;
  strRetornoComunix.clear();
  // The prescription window is made anew for each sale, so its doctor fields start empty.
  for (QString* c : {&strCliNovoNome, &strCliNovoDocto, &strCliNovoIERG, &strCliNovoEnder, &strCliNovoBairro,
                     &strCliNovoCidade, &strCliNovoUF, &strCliNovoFone})
    c->clear();
  if (auto* receita = qobject_cast<frmVenReceita*>(Formularios::Carregada(QStringLiteral("frmVenReceita"))))
    for (QString* c : {&receita->wCRM_receita, &receita->wCRM_nome, &receita->wCRM_data, &receita->wCRM_numerorec,
                       &receita->wCRM_conselho})
      c->clear();
  lngCliNovoCep = 0;
  // 2-3.
  Janelas::LimpaCampos(this);
  venda.wPedido = 0;
  venda.wPedCompl.clear();
  optOrcamento->setChecked(true);
  tdbDataPed->setData(ui::clock().today());
  tdbQtde->setDinheiro(Currency(1));
  lblNomeComanda->clear();
  cmdCalcula->setVisible(true);
  for (QLineEdit* c : {con_codigo, con_cod_conv, con_web}) c->setText(QStringLiteral("0"));
  // 4-5.
  venda.RecriaArrays();
  grdItens->ReBind();
  grdParcelas->ReBind();
  grdEspecie->ReBind();
  TotalizaGradeItens();
  for (CaixaNumero* c : {tdbSubtotal, tdbAjuste, tdbTotDev, tdbTotal, tdbEconomia}) c->setDinheiro(Currency());
  venda.dblValorRecebido = venda.dblValorRecebidoArred = Currency();
  TotalizaEspecies();
  MensagemStatus(QString());
  ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
  // 6. Default price table.
  tdbTabela->setText(QString::number(int(vb::Val(Param::LeParametro(Param::PdvTabelaPreco)))));
  cmbTabela->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbTabela, tdbTabela->text().toInt()));
  // 7. Fixed discount and fixed consumer.
  venda.wDescontoFixo = Param::LeParametro(Param::DescontoFixo, true);
  if (venda.wDescontoFixo == QLatin1String("S"))
    tdbDescontogeral->setDinheiro(RegrasVenda::Num(Param::LeParametro(Param::ValorDescontoFixo, true)));
  if (Param::LeParametro(Param::ConsumidorFixo, true) == QLatin1String("S"))
    tdbCodClient->setText(Param::LeParametro(Param::CodigoConsumidorFixo, true));
  // 8. The transfer banner.
  if (venda.Cupom_NF == QLatin1String("T")) {
    tdbTransfe->setText(RegrasComanda::kFaixaTransferencia);
    tdbTransfe->setVisible(true);
  }
  // 9.
  foco(venda.wTipoVenda == QLatin1String("O") ? static_cast<QWidget*>(tdbNumPed) : tdbVend);
}
