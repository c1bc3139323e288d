#include "sales/cancelamento/frmvenCancelaNF.h"

#include "authorisers/comunix/Comunix.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/uscQuadel.h"
#include "common/layout/ControleScript.h"
#include "common/regras/Impressoras.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"
#include "printing/ImpPedOrc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kCancelaTitulo = QStringLiteral("Reativação de Pedidos");

widgets::LayoutGrade cancelaColunas() {
  widgets::LayoutGrade l = widgets::ColunasDe({
      {"ped_nf_lista", "Número"}, {"ped_serienf", "Série"}, {"ped_total", "Total"}, {"ped_emissao", "Emissão"},
      {"ped_entrega", "Entrega"}, {"cf_nome", "Nome do Cliente"}, {"cf_cidadeent", "Cidade"},
      {"cf_ufent", "UF"}, {"cf_docto", "", 0, true}, {"col_codigo", "", 0, true}, {"cpr_num", "", 0, true},
      {"emp_codigo", "", 0, true}, {"ped_obs", "Observação"}, {"ped_numero", " Pedido"},
      {"ped_compl", "", 0, true}, {"rec_docto", "Fatura", 0, true}, {"movto_seq", "Sequência", 0, true},
      {"login_id", "Usuário"},
  });
  for (auto& g : l.colunas)
    if (g.campo == QLatin1String("ped_total")) g.formato = QStringLiteral("#,##0.00");
  return l;
}

}  // namespace

frmvenCancelaNF::frmvenCancelaNF(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("frmvenCancelaNF"));
  setWindowTitle(QStringLiteral("Cancelamento de Rezeza"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  setProperty("Tag", QStringLiteral("NNNSNN"));
  auto* v = new QVBoxLayout(this);

  auto* fraPedidos = new QGroupBox(QStringLiteral("Pedidos"), this);
  fraPedidos->setObjectName(QStringLiteral("fraPedidos"));
  auto* vp = new QVBoxLayout(fraPedidos);
  grdPedidos = new widgets::ListGrid(fraPedidos);
  grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
  grdPedidos->setMarcaVarias(true);
  grdPedidos->setOrdenaPorTitulo(true);
  grdPedidos->setAlternatingRowColors(true);
  // The invoice's number, else (a slip's sale) the slip's; every column in sight, the window
  // widened for them as far as its area goes, the customer's name taking what they leave and
  // the observation a width of its own.
  widgets::LayoutGrade colunas = cancelaColunas();
  for (auto& c : colunas.colunas)
    if (c.campo == QLatin1String("ped_obs")) c.largura = 30 * grdPedidos->fontMetrics().averageCharWidth();
  grdPedidos->setLayoutGrade(colunas);
  grdPedidos->setColunasAoConteudo(5);
  grdPedidos->setMantemColunas(true);
  vp->addWidget(grdPedidos);
  v->addWidget(fraPedidos, 1);

  auto* baixo = new QHBoxLayout;
  auto* fraFiltro = new QGroupBox(QStringLiteral("Filtro"), this);
  fraFiltro->setObjectName(QStringLiteral("fraFiltro"));
  auto* g = new QGridLayout(fraFiltro);
  tdbEmissao = new CaixaData(fraFiltro);
  tdbEmissao->setObjectName(QStringLiteral("tdbEmissao"));
  tdbNFIni = new CaixaMascara(fraFiltro);
  tdbNFIni->setObjectName(QStringLiteral("tdbNFIni"));
  tdbNFIni->setMascara(QStringLiteral("999999"));
  tdbNFFim = new CaixaMascara(fraFiltro);
  tdbNFFim->setObjectName(QStringLiteral("tdbNFFim"));
  tdbNFFim->setMascara(QStringLiteral("999999"));
  cmdFiltra = new QPushButton(QStringLiteral("Filtra!"), fraFiltro);
  cmdFiltra->setObjectName(QStringLiteral("cmdFiltra"));
  g->addWidget(new QLabel(QStringLiteral("Data da Emissão"), fraFiltro), 0, 0);
  g->addWidget(tdbEmissao, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Nº Inicial"), fraFiltro), 0, 1);
  g->addWidget(tdbNFIni, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Nº Final"), fraFiltro), 0, 2);
  g->addWidget(tdbNFFim, 1, 2);
  g->addWidget(cmdFiltra, 1, 3);
  baixo->addWidget(fraFiltro);
  cmdConfirma = new QPushButton(QStringLiteral("Confirma Cancelamento"), this);
  cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
  baixo->addWidget(cmdConfirma);
  v->addLayout(baixo);

  // The hidden pages: the further filters and the reactivation's data.
  tabConfirma = new widgets::Abas(this);
  tabConfirma->setObjectName(QStringLiteral("tabConfirma"));
  tabConfirma->addTab(new QWidget(tabConfirma), QStringLiteral("&Pedidos Confirmados"));
  auto* pagFiltro = new QWidget(tabConfirma);
  auto* gf = new QGridLayout(pagFiltro);
  cmbRota = widgets::Combo("cmbRota", pagFiltro, QStringLiteral("rota para filtragem"));
  cmbCidade = widgets::Combo("cmbCidade", pagFiltro, QStringLiteral("cidade para filtragem"));
  cmbCidade->setEditable(true);
  cmbUF = widgets::Combo("cmbUF", pagFiltro, QStringLiteral("UF para filtragem"));
  cmbUF->addItems(QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
                      .split(QLatin1Char(' ')));
  cmbUF->setCurrentIndex(-1);  // no state chosen until the operator picks one
  cmbSerie = widgets::Combo("cmbSerie", pagFiltro, QStringLiteral("série para filtragem"));
  cmbSerie->setEditable(true);
  tdbEntrega = new CaixaData(pagFiltro);
  tdbEntrega->setObjectName(QStringLiteral("tdbEntrega"));
  gf->addWidget(new QLabel(QStringLiteral("Rota"), pagFiltro), 0, 0);
  gf->addWidget(cmbRota, 0, 1);
  gf->addWidget(new QLabel(QStringLiteral("Cidade"), pagFiltro), 1, 0);
  gf->addWidget(cmbCidade, 1, 1);
  gf->addWidget(new QLabel(QStringLiteral("UF"), pagFiltro), 2, 0);
  gf->addWidget(cmbUF, 2, 1);
  gf->addWidget(new QLabel(QStringLiteral("Série"), pagFiltro), 3, 0);
  gf->addWidget(cmbSerie, 3, 1);
  gf->addWidget(new QLabel(QStringLiteral("Entrega"), pagFiltro), 4, 0);
  gf->addWidget(tdbEntrega, 4, 1);
  quadelresa = new uscQuadel(pagFiltro);
  quadelresa->setObjectName(QStringLiteral("quadelresa"));
  gf->addWidget(quadelresa, 5, 0, 1, 2);
  tabConfirma->addTab(pagFiltro, QStringLiteral("Filtro dos Pedidos"));
  auto* pagDados = new QWidget(tabConfirma);
  auto* gd = new QVBoxLayout(pagDados);
  gd->addWidget(new QLabel(QStringLiteral("Digite 'sim' para confirmar a reativação:"), pagDados));
  tdbConfirma = new QLineEdit(pagDados);
  tdbConfirma->setObjectName(QStringLiteral("tdbConfirma"));
  gd->addWidget(tdbConfirma);
  gd->addWidget(new QLabel(QStringLiteral("Motivo da Reativação"), pagDados));
  chkExcluir = new QCheckBox(QStringLiteral("Cancelar os pedidos selecionados"), pagDados);
  chkExcluir->setObjectName(QStringLiteral("chkExcluir"));
  chkExcluir->setToolTip(QStringLiteral("além de reativar também cancela o pedido"));
  gd->addWidget(chkExcluir);
  tabConfirma->addTab(pagDados, QStringLiteral("Dados para Reativação"));
  tabConfirma->setCurrentIndex(2);
  tabConfirma->setVisible(false);
  v->addWidget(tabConfirma);

  lblMotivo = new QLabel(QStringLiteral("Motivo do Cancelamento"), this);
  lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
  tdbMotivo = new QLineEdit(this);
  tdbMotivo->setObjectName(QStringLiteral("tdbMotivo"));
  lblMotivo->setVisible(false);
  tdbMotivo->setVisible(false);
  v->addWidget(lblMotivo);
  v->addWidget(tdbMotivo);

  scScript = new ImpPedOrc::ControleScript(this);

  connect(cmdFiltra, &QPushButton::clicked, this, &frmvenCancelaNF::cmdFiltra_Click);
  connect(cmdConfirma, &QPushButton::clicked, this, &frmvenCancelaNF::cmdConfirma_Click);
  connect(chkExcluir, &QCheckBox::clicked, this, &frmvenCancelaNF::chkExcluir_Click);
  for (QWidget* w : {static_cast<QWidget*>(cmbRota), static_cast<QWidget*>(cmbCidade), static_cast<QWidget*>(cmbUF),
                     static_cast<QWidget*>(cmbSerie), static_cast<QWidget*>(chkExcluir)})
    w->installEventFilter(this);
  auto* nome = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), this);
  nome->setContext(Qt::WidgetWithChildrenShortcut);
  connect(nome, &QShortcut::activated, this, [] {
    ui::MsgBox(QStringLiteral("(frmvenCancelaNF) / Rezeza"), ui::Information, QStringLiteral("Nome do form e Modulo"));
  });

  // The load: window list, placement, keys; then the choice of 6/"09".
  ProtocoloBotoes::Participa(this);
  quadelresa->setConexao(&cnnBanco);
  quadelresa->setESQL(strBanco == QLatin1String("SQLServer"));
  quadelresa->setCodigo(intEmpresa);
  const bool sempreCancela = FuncoesDiv::LeParametro(6, QStringLiteral("09"), true, QString()).trimmed() == "S";
  chkExcluir->setChecked(sempreCancela);
  chkExcluir->setEnabled(!sempreCancela);
}

frmvenCancelaNF::~frmvenCancelaNF() { FuncoesDiv::MensagemStatus(QString()); }

QString frmvenCancelaNF::parametro09() const {
  return FuncoesDiv::LeParametro(6, QStringLiteral("09"), false, QString()).trimmed();
}

// The main window tells an MDI child of its activation with WindowActivate (also when the
// child opens or is chosen inside the already active main window).
bool frmvenCancelaNF::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(e);
}

bool frmvenCancelaNF::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      QWidget* proximo = o == cmbRota     ? static_cast<QWidget*>(cmbCidade)
                         : o == cmbCidade ? static_cast<QWidget*>(cmbUF)
                         : o == cmbUF     ? static_cast<QWidget*>(tdbEmissao)
                         : o == cmbSerie  ? static_cast<QWidget*>(cmdFiltra)
                         : o == chkExcluir ? static_cast<QWidget*>(tdbMotivo)
                                           : nullptr;
      if (proximo) {
        proximo->setFocus();
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmvenCancelaNF::leComunix() {
  comunix::Configuracao& cfg = comunix::estado().cfg;
  cfg.pastaPedido = cfg.loja = cfg.caixa = cfg.pastaRetorno = QString();
  QSqlQuery q = cnnBanco.Run("select par_posicao, par_descricao from" + FuncoesDiv::NomeTabela("parametros") +
                             "where par_tabela = 6 and par_posicao in ('106', '107', '108', '109') order by par_posicao");
  while (q.next()) {
    const QString posicao = q.value(0).toString().trimmed(), valor = q.value(1).toString().trimmed();
    if (posicao == QLatin1String("106")) cfg.pastaPedido = valor;
    else if (posicao == QLatin1String("107")) cfg.loja = valor;
    else if (posicao == QLatin1String("108")) cfg.caixa = valor;
    else if (posicao == QLatin1String("109")) cfg.pastaRetorno = valor;
  }
}

void frmvenCancelaNF::preencheCombos() {
  FuncoesDiv::MensagemStatus(QStringLiteral("Preenchendo rotas..."));
  cmbRota->clear();
  QSqlQuery q = cnnBanco.Run("select rot_descricao, rot_codigo from" + FuncoesDiv::NomeTabela("rotas") +
                                 "where emp_codigo = ? and rot_desabilitado = 'N' order by rot_descricao",
                             {int(intEmpresa)});
  while (q.next()) cmbRota->addItem(q.value(0).toString().trimmed(), q.value(1));
  FuncoesDiv::MensagemStatus(QStringLiteral("Preenchendo cidades..."));
  cmbCidade->clear();
  q = cnnBanco.Run("select distinct cf_cidadeent from" + FuncoesDiv::NomeTabela("clifor") +
                   "where cf_cidadeent is not null order by cf_cidadeent");
  while (q.next()) cmbCidade->addItem(q.value(0).toString().trimmed());
  FuncoesDiv::MensagemStatus(QStringLiteral("Listando séries..."));
  cmbSerie->clear();
  q = cnnBanco.Run("select distinct ped_serienf from" + FuncoesDiv::NomeTabela("pedidos") +
                       "where emp_codigo = ? and ped_serienf is not null and ped_serienf <> '' order by ped_serienf",
                   {int(intEmpresa)});
  while (q.next()) cmbSerie->addItem(q.value(0).toString().trimmed());
  for (QComboBox* c : {cmbRota, cmbCidade, cmbUF, cmbSerie}) c->setCurrentIndex(-1);
}

void frmvenCancelaNF::Form_Activate() {
  ProtocoloBotoes::Ativada(this);  // objFormAtivo and the tools
  try {
    leComunix();
    preencheCombos();
  } catch (const vb::Error& e) {
    FuncoesDiv::GravaLogErro(QStringLiteral("frmvenCancelaNF.Form_Activate"));
    ui::MsgBox(QStringLiteral("Não foi possível abrir a tabela!") + QLatin1Char('\n') + e.description(), ui::Critical,
               QStringLiteral("Erro na Abertura da Tabela"));
  }
  Limpar();
  tdbEmissao->setData(ui::clock().today());
  ListaPedidos();
  FuncoesDiv::MensagemStatus(QString());
}

void frmvenCancelaNF::Limpar() {
  if (tabConfirma->currentIndex() != 1) return;
  for (QComboBox* c : {cmbRota, cmbCidade, cmbUF, cmbSerie}) {
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(QString());
  }
  tdbEmissao->setTexto(QString());
  tdbEntrega->setTexto(QString());
  tdbNFIni->setTexto(QString());
  tdbNFFim->setTexto(QString());
  cmdFiltra->setFocus();
}

void frmvenCancelaNF::ListaPedidos() {
  FuncoesDiv::MensagemStatus(QStringLiteral("Atualizando grid..."));
  cancelamento::FiltroPedidos f;
  if (cmbRota->currentIndex() >= 0) f.rota = cmbRota->currentData();
  f.cidade = cmbCidade->currentText();
  f.uf = cmbUF->currentIndex() >= 0 ? cmbUF->currentText() : QString();
  f.emissao = tdbEmissao->data();
  f.entrega = tdbEntrega->data();
  f.nfInicial = tdbNFIni->valor().toLongLong();
  f.nfFinal = tdbNFFim->valor().toLongLong();
  f.serie = cmbSerie->currentText();
  const cancelamento::ConsultaPedidos c = cancelamento::SqlListaPedidos(f);
  try {
    adoRsPedidos.Open(c.sql, cnnBanco, db::Mode::Static, c.valores);
  } catch (const vb::Error& e) {
    FuncoesDiv::GravaLogErro(QStringLiteral("funcoesdiv.abretabela"));
    ui::MsgBox(QStringLiteral("Não foi possível abrir a tabela!") + QLatin1Char('\n') + e.description(), ui::Critical,
               QStringLiteral("Erro na Abertura da Tabela"));
  }
  grdPedidos->Vincula(&adoRsPedidos);
  FuncoesDiv::MensagemStatus(QString());
  grdPedidos->setFocus();
}

void frmvenCancelaNF::cmdFiltra_Click() { ListaPedidos(); }

bool frmvenCancelaNF::ConsisteSelecao() {
  FuncoesDiv::MensagemStatus(QStringLiteral("Consistindo seleção..."));
  if (grdPedidos->Marcadas() == 0) {
    ui::MsgBox(QStringLiteral("Selecione ao menos um pedido para reativação!"), ui::Information,
               QStringLiteral("Consistência"));
    FuncoesDiv::MensagemStatus(QString());
    grdPedidos->setFocus();
    return false;
  }
  FuncoesDiv::MensagemStatus(QStringLiteral("Consistindo confirmação..."));
  FuncoesDiv::MensagemStatus(QString());
  return true;
}

void frmvenCancelaNF::chkExcluir_Click() {
  if (!chkExcluir->isChecked() || parametro09() == "S") return;
  if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar os pedidos que estão selecionados e serão reativados?"),
                 ui::YesNo | ui::Question, QStringLiteral("Exclusão")) == ui::No)
    chkExcluir->setChecked(false);
}

void frmvenCancelaNF::ImpCancela() {
  if (lngPedido == 0) {
    ui::MsgBox(QStringLiteral("Você deve selecionar um registro Antes de Imprimir"), ui::Exclamation,
               QStringLiteral("imprimi Cupom de Cancelamento"));
    return;
  }
  try {
    ImpPedOrc::ImprimePedido(int(lngPedido), strComplemento, FuncoesDiv::ImpressoraTexto(10, strEstacao), 2, true);
  } catch (const vb::Error&) {
    // A receipt that cannot be printed does not stop the cancellation.
  }
}

void frmvenCancelaNF::cmdConfirma_Click() {
  if (!ConsisteSelecao()) return;
  const bool imprime = ui::MsgBox(QStringLiteral("Imprime Comprovante de Cancelamento?"), ui::YesNo | ui::Question,
                                  kCancelaTitulo) == ui::Yes;
  QList<cancelamento::PedidoMarcado> pedidos;
  const int numero = adoRsPedidos.fieldIndex(QStringLiteral("ped_numero")),
            compl_ = adoRsPedidos.fieldIndex(QStringLiteral("ped_compl")),
            login = adoRsPedidos.fieldIndex(QStringLiteral("login_id"));
  for (int linha : grdPedidos->LinhasMarcadas()) {
    adoRsPedidos.setAbsolutePosition(linha);
    pedidos << cancelamento::PedidoMarcado{adoRsPedidos.value(numero).toLongLong(),
                                           adoRsPedidos.value(compl_).toString().trimmed(),
                                           adoRsPedidos.value(login).toString()};
  }
  cancelamento::OpcoesCorrida o;
  o.cancela = chkExcluir->isChecked();
  o.motivo = tdbMotivo->text();
  o.autorizador = autorizador;
  if (imprime)
    o.comprovante = [this](const cancelamento::PedidoMarcado& p) {
      lngPedido = p.ped_numero;
      strComplemento = p.ped_compl;
      ImpCancela();
    };
  if (cancelamento::ExecutaCorrida(pedidos, o) == cancelamento::FimCorrida::Concluida) ListaPedidos();
}
