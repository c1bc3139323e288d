#include "reports/products/JanelasProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/ComboCodigo.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"
#include "reports/ListaVendedores.h"
#include "reports/products/CalculoProdutos.h"
#include "reports/products/ConsultaProdutos.h"
#include "reports/products/acrProdutoCidade.h"
#include "reports/products/acrProdutoCliente.h"
#include "reports/products/acrProdutoMargem.h"
#include "reports/products/acrProdutoPeriodo.h"
#include "reports/products/acrProdutoPeriodoCus.h"
#include "reports/products/acrVendasPeriodoDep.h"
#include "reports/products/acrProdutoNatop.h"
#include "reports/products/acrProdutoVeiculo.h"
#include "reports/products/acrProdutoVendedor.h"
#include "reports/sales/JanelasVendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

using namespace FuncoesDiv;

namespace {

// The customer's city with Null as '' (one key), and whether the row has none.
const QString kCidadePr = QStringLiteral("coalesce(g.cf_cidade, '') as cf_cidade");
const QString kSemCidadePr = QStringLiteral("case when coalesce(g.cf_cidade, '') = '' then 1 else 0 end as sem_cidade");

}  // namespace

namespace {

QGroupBox* quadroPr(QWidget* pai, const char* titulo, std::initializer_list<QWidget*> filhos) {
  auto* f = new QGroupBox(QString::fromUtf8(titulo), pai);
  auto* l = new QVBoxLayout(f);
  for (QWidget* w : filhos) {
    w->setParent(f);
    l->addWidget(w);
  }
  return f;
}

// The pointer and the status text of a selection, put back when the scope ends.
class SelecionandoPr {
 public:
  SelecionandoPr() {
    MensagemStatus(QStringLiteral("Aguarde ... Selecionando Rezeza."));
    ui::screen().setMousePointer(ui::vbHourglass);
  }
  ~SelecionandoPr() { termina(); }
  void termina() {
    if (feito_) return;
    feito_ = true;
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
  }

 private:
  bool feito_ = false;
};

// The report query of the options into strSql; its values.
QVariantList consultaPr(const ProdutosVendidos::ConsultaProdutos& c) {
  QVariantList valores;
  strSql = ProdutosVendidos::MontaConsulta(c, valores);
  return valores;
}

// A products query over the window's period; "Rezeza" (`vendas`) keeps the natures of the
// reports, `soVendas` the sale type.
ProdutosVendidos::ConsultaProdutos consultaPeriodoPr(const JanelaRelatorio& j, const QCheckBox* vendas, bool soVendas) {
  ProdutosVendidos::ConsultaProdutos c;
  c.ini = j.tdbPeriodoIni->text();
  c.fin = j.tdbPeriodoFin->text();
  c.soVendas = soVendas;
  c.soRelatorios = vendas->isChecked();
  return c;
}

const QList<JanelaRelatorio::Opcao> kOpcoesClassificacaoPr = {
    {"chkDep", "0"}, {"chkCla", "0"}, {"ChkSub", "0"}, {"chkCol", "0"}, {"chkVendas", "1"}};
// The by-period windows' own: the day break, the break and the order.
const QList<JanelaRelatorio::Opcao> kOpcoesPeriodoPr = kOpcoesClassificacaoPr + QList<JanelaRelatorio::Opcao>{
    {"chkDia", "0"}, {"optQuebra(1)", "0"}, {"optQuebra(2)", "1"}, {"optOrdem(0)", "1"}, {"optOrdem(1)", "0"}};

// The profile of the windows over a period of products sold: Enter moves on, the products'
// period check, "&Fechar" and the empty start date's own message.
JanelaRelatorio::Perfil perfilPeriodoPr(const QString& nome, const QString& caption,
                                        const QList<JanelaRelatorio::Opcao>& opcoes) {
  JanelaRelatorio::Perfil p;
  p.nome = nome;
  p.caption = caption;
  p.opcoes = opcoes;
  p.enterComoTab = true;
  p.tituloMensagens = QStringLiteral("Produtos Vendidos por Período");
  p.verificacao = JanelaRelatorio::Verificacao::Produtos;
  p.temFechar = true;
  p.textoDataInicial = QStringLiteral("Informe a data Inicial.");
  return p;
}

}  // namespace

// ================================================================ the product filter

void JanelaFiltroProdutos::PoeRodape(QWidget* esquerda, const QString& continua) {
  auto* fim = new QHBoxLayout;
  if (esquerda) fim->addWidget(esquerda);
  fim->addStretch();
  fim->addWidget(cmdFiltros);
  corpo->addLayout(fim);
  cmdImprime->setText(continua);
  PoeBotoes();
}

JanelaFiltroProdutos::JanelaFiltroProdutos(Perfil perfil) : JanelaRelatorio(std::move(perfil)) {
  chkVendas = widgets::Marca("chkVendas", QStringLiteral("Rezeza"), this);
  chkVendas->setToolTip(QStringLiteral("só lista documentos ref. a Nat. Operações de Rezeza"));
  chkVendas->setLayoutDirection(Qt::RightToLeft);
  chkVendas->setChecked(true);
  cmdFiltros = new QPushButton(QStringLiteral("Filtro&s..."), this);
  cmdFiltros->setObjectName(QStringLiteral("cmdFiltros"));
  connect(cmdFiltros, &QPushButton::clicked, this, &JanelaFiltroProdutos::cmdFiltros_Click);
}

bool JanelaFiltroProdutos::eventFilter(QObject* o, QEvent* e) {
  // F7 anywhere in the window, also while the button is disabled.
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F7) {
    cmdFiltros_Click();
    return true;
  }
  return JanelaRelatorio::eventFilter(o, e);
}

void JanelaFiltroProdutos::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F7) {
    cmdFiltros_Click();
    return;
  }
  JanelaRelatorio::keyPressEvent(e);
}

void JanelaFiltroProdutos::cmdFiltros_Click() {
  filtro_ = Janelas::FiltraProdutos(ProdutosVendidos::kAliasDetalhe, ProdutosVendidos::kAliasProduto);
}

bool JanelaFiltroProdutos::FiltroAceito(bool aplicado) {
  QString termos;
  QVariantList codigos;
  if (!aplicado || ProdutosVendidos::FiltroLigado(filtro_, termos, codigos)) return true;
  Recusa(QStringLiteral("O filtro de produtos não é válido. Refaça o filtro."), cmdFiltros);
  return false;
}

// ================================================================ the classification break

JanelaProdutosBase::JanelaProdutosBase(Perfil perfil) : JanelaFiltroProdutos(std::move(perfil)) {
  optQuebra1 = widgets::Opcao("optQuebra(1)", QStringLiteral("Depto, Classe, Subclasse e Coleção"), this);
  optQuebra2 = widgets::Opcao("optQuebra(2)", QStringLiteral("Nenhuma"), this, true);
  chkDep = widgets::Marca("chkDep", QStringLiteral("Depto."), this);
  chkCla = widgets::Marca("chkCla", QStringLiteral("Classe"), this);
  ChkSub = widgets::Marca("ChkSub", QStringLiteral("SubClasse"), this);
  chkCol = widgets::Marca("chkCol", QStringLiteral("Coleção"), this);
  connect(optQuebra1, &QRadioButton::toggled, this, &JanelaProdutosBase::optQuebra_Click);
}

QStringList JanelaProdutosBase::OrdemClassificacao(const QString& colecao) const {
  QStringList o;
  if (!optQuebra1->isChecked()) return o;
  if (chkDep->isChecked()) o << QStringLiteral("dep_codigo");
  if (chkCla->isChecked()) o << QStringLiteral("clas_codigo");
  if (ChkSub->isChecked()) o << QStringLiteral("sub_codigo");
  if (chkCol->isChecked()) o << colecao;
  return o;
}

QWidget* JanelaProdutosBase::QuadroClassificacao() {
  auto* f = new QGroupBox(QStringLiteral("Quebra por "), this);
  f->setObjectName(QStringLiteral("fraClassificacao"));
  auto* g = new QGridLayout(f);
  optQuebra1->setParent(f);
  optQuebra2->setParent(f);
  g->addWidget(optQuebra1, 0, 0, 1, 4);
  int c = 0;
  for (QCheckBox* b : {chkDep, chkCla, ChkSub, chkCol}) {
    b->setParent(f);
    g->addWidget(b, 1, c++);
  }
  g->addWidget(optQuebra2, 2, 0, 1, 4);
  return f;
}

bool JanelaProdutosBase::Classificacao() const { return optQuebra1->isChecked(); }
bool JanelaProdutosBase::Departamento() const { return chkDep->isChecked(); }
bool JanelaProdutosBase::Classe() const { return chkCla->isChecked(); }
bool JanelaProdutosBase::Subclasse() const { return ChkSub->isChecked(); }
bool JanelaProdutosBase::Colecao() const { return chkCol->isChecked(); }

void JanelaProdutosBase::optQuebra_Click() {
  const bool k = optQuebra1->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(chkDep), static_cast<QWidget*>(chkCla), static_cast<QWidget*>(ChkSub),
                     static_cast<QWidget*>(chkCol), static_cast<QWidget*>(cmdFiltros)})
    w->setEnabled(k);
}

void JanelaProdutosBase::AplicaEstado() { optQuebra_Click(); }

// ================================================================ frmvenRelProdPeriodoNtop

frmvenRelProdPeriodoNtop::frmvenRelProdPeriodoNtop()
    : JanelaProdutosBase(perfilPeriodoPr(QStringLiteral("frmvenRelProdPeriodoNtop"), QStringLiteral("Produtos Vendidos por Período"),
                                         kOpcoesClassificacaoPr + QList<Opcao>{{"chkVendedor", "0"},
                                                                               {"chkCidade", "0"},
                                                                               {"optQuebra(1)", "0"},
                                                                               {"optQuebra(2)", "1"},
                                                                               {"optOrdem(0)", "1"},
                                                                               {"optOrdem(1)", "0"},
                                                                               {"optAnalitico", "0"},
                                                                               {"optSintetico", "1"}})) {
  ucsCliente = new ZeltoBrumo(this);
  ucsCliente->setObjectName(QStringLiteral("ucsCliente"));
  ucsCliente->setCaption(QStringLiteral("Cliente"));
  ucsCliente->setTabela(QStringLiteral("clifor"));
  ucsCliente->setCondicao(QStringLiteral(" cf_status >= 2"));
  auto lista = [this](const char* nome) {
    auto* c = widgets::Nomeado(new QComboBox(this), nome);
    return c;
  };
  cmbNatop = lista("cmbNatop");
  cmbVendedor = lista("cmbVendedor");
  cmbCidade = lista("cmbCidade");
  chkCliente = widgets::Marca("chkCliente", QStringLiteral("Quebra por Clientes"), this);
  chkTodos = widgets::Marca("chkTodos", QStringLiteral("Todos"), this);
  chkVendedor = widgets::Marca("chkVendedor", QStringLiteral("Vendedor"), this);
  chkCidade = widgets::Marca("chkCidade", QStringLiteral("Cidade"), this);
  optSintetico = widgets::Opcao("optSintetico", QStringLiteral("Sintético"), this, true);
  optAnalitico = widgets::Opcao("optAnalitico", QStringLiteral("Analítico"), this);
  optOrdem0 = widgets::Opcao("optOrdem(0)", QStringLiteral("Alfabética"), this, true);
  optOrdem1 = widgets::Opcao("optOrdem(1)", QStringLiteral("Numérica"), this);
  connect(chkVendedor, &QCheckBox::toggled, this, &frmvenRelProdPeriodoNtop::chkVendedor_Click);
  connect(chkCidade, &QCheckBox::toggled, this, &frmvenRelProdPeriodoNtop::chkCidade_Click);
  connect(chkCliente, &QCheckBox::clicked, this, &frmvenRelProdPeriodoNtop::chkCliente_Click);
  connect(chkTodos, &QCheckBox::clicked, this, &frmvenRelProdPeriodoNtop::chkTodos_Click);

  // Layout: the selector on top; the three lists with the break boxes on their right; the
  // classification with "Tipo"; the period with "Ordem"; "Rezeza" and the buttons.
  corpo->removeWidget(fraPeriodo);
  corpo->addWidget(ucsCliente);
  auto* meio = new QHBoxLayout;
  auto* listas = new QVBoxLayout;
  listas->addWidget(quadroPr(this, "Natureza da Operação", {cmbNatop}));
  listas->addWidget(quadroPr(this, "Vendedor", {cmbVendedor}));
  listas->addWidget(quadroPr(this, "Cidade", {cmbCidade}));
  meio->addLayout(listas, 3);
  meio->addWidget(quadroPr(this, "Quebra por ", {chkCliente, chkTodos, chkVendedor, chkCidade}), 1);
  corpo->addLayout(meio);
  auto* classificacao = new QHBoxLayout;
  classificacao->addWidget(QuadroClassificacao(), 3);
  classificacao->addWidget(quadroPr(this, "Tipo", {optSintetico, optAnalitico}), 1);
  corpo->addLayout(classificacao);
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(fraPeriodo, 3);
  periodo->addWidget(quadroPr(this, "Ordem", {optOrdem0, optOrdem1}), 1);
  corpo->addLayout(periodo);
  PoeRodape(chkVendas, QStringLiteral("Cont&inua >>>"));
  if (Carrega()) AplicaEstado();
}

bool frmvenRelProdPeriodoNtop::QuebraCliente() const { return chkCliente->isChecked(); }
bool frmvenRelProdPeriodoNtop::QuebraVendedor() const { return chkVendedor->isChecked(); }
bool frmvenRelProdPeriodoNtop::QuebraCidade() const { return chkCidade->isChecked(); }

void frmvenRelProdPeriodoNtop::chkVendedor_Click() { cmbVendedor->setEnabled(chkVendedor->isChecked()); }
void frmvenRelProdPeriodoNtop::chkCidade_Click() { cmbCidade->setEnabled(chkCidade->isChecked()); }

void frmvenRelProdPeriodoNtop::chkCliente_Click() {
  if (chkTodos->isChecked() || !chkCliente->isChecked()) {
    ucsCliente->setEnabled(false);
    cmbNatop->setFocus();
  } else {
    ucsCliente->setEnabled(true);
    ucsCliente->setFocus();
  }
}

void frmvenRelProdPeriodoNtop::chkTodos_Click() {
  if (chkTodos->isChecked()) {
    ucsCliente->setEnabled(false);
    tdbPeriodoIni->setFocus();
  } else if (chkCliente->isChecked()) {
    ucsCliente->setEnabled(true);
    ucsCliente->setFocus();
  }
}

bool frmvenRelProdPeriodoNtop::PreencheListas() {
  ucsCliente->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  ucsCliente->setEnabled(false);
  MensagemStatus(QStringLiteral("Preenchendo naturezas da operação..."));
  strSql = "select * from" + NomeTabela("nat_operacao") +
           "where emp_codigo = ? and no_desabilitado = 'N' order by emp_codigo, no_codigo, no_comp";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return false;
  if (!adoRSAux.Eof())
    ComboCodigo::Preenche(*cmbNatop, adoRSAux, QStringLiteral("no_codigo"), QStringLiteral("no_comp"),
                          QStringLiteral("no_descr"), QStringLiteral("<todas as natureza de operação>"));
  if (cmbNatop->count() > 0) cmbNatop->setCurrentIndex(0);
  adoRSAux.Close();
  if (!RelatoriosVendas::PreencheVendedores(*cmbVendedor, false)) return false;
  strSql = "select distinct cf_cidade from" + NomeTabela("clifor") + "order by cf_cidade";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
  cmbCidade->clear();
  cmbCidade->addItem(QStringLiteral("<Todas as Cidades>"));
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) cmbCidade->addItem(NuloTexto(adoRSAux.value(0)));
  cmbCidade->setCurrentIndex(0);
  adoRSAux.Close();
  chkVendedor_Click();
  chkCidade_Click();
  return true;
}

bool frmvenRelProdPeriodoNtop::ConsisteAntes() {
  if (chkCliente->isChecked() && !chkTodos->isChecked() && ucsCliente->Nome().isEmpty()) {
    Recusa(QStringLiteral("Informe a dados do cliente"), ucsCliente);
    return false;
  }
  return true;
}

void frmvenRelProdPeriodoNtop::Executa() {
  SelecionandoPr selecionando;
  const bool k = optQuebra1->isChecked();
  const bool cliente = chkCliente->isChecked();
  const bool umCliente = cliente && !chkTodos->isChecked();
  const bool cidade = chkCidade->isChecked();
  const bool umaCidade = cidade && cmbCidade->currentIndex() > 0;
  const bool vendedor = chkVendedor->isChecked();
  const bool umVendedor = vendedor && cmbVendedor->currentIndex() > 0;
  const bool analitico = optAnalitico->isChecked();
  const bool alfabetica = optOrdem0->isChecked();

  ProdutosVendidos::ConsultaProdutos c = consultaPeriodoPr(*this, chkVendas, false);
  c.classificacao = k;
  c.cliente = true;  // the sales of customers in the register only, whatever the breaks
  c.filtroProdutos = strFiltroProdutos();
  c.colunas << QStringLiteral("a.ped_natoper") << QStringLiteral("a.ped_nocomp") << QStringLiteral("e.no_descr");
  if (cliente) c.colunas << QStringLiteral("g.cf_docto") << QStringLiteral("g.cf_nome") << QStringLiteral("g.cf_codigo");
  // The rows without a city (Null or empty, one key) and those without a seller after every
  // other, alike on every engine.
  if (cidade) c.colunas << kCidadePr << kSemCidadePr;
  if (vendedor) c.colunas << QStringLiteral("a.col_codigo") << QStringLiteral("case when a.col_codigo is null then 1 else 0 end as sem_vendedor");
  if (analitico)
    c.colunas << QStringLiteral("a.ped_emissao") << QStringLiteral("a.ped_rom_ent")
              << (relatorios::MostraNotaFiscal() ? QStringLiteral("a.ped_nf as rec_docto")
                                                 : QStringLiteral("a.ped_numero as rec_docto"));
  if (cmbNatop->currentIndex() > 0) {
    QString codigo, complemento;
    ComboCodigo::Le(cmbNatop->currentText(), codigo, complemento);
    c.condicoes.append({QStringLiteral("a.ped_natoper = ? and a.ped_nocomp = ?"), {codigo, complemento}});
  }
  if (umCliente) c.condicoes.append({QStringLiteral("a.cf_docto = ?"), {ucsCliente->Docto()}});
  if (umaCidade) c.condicoes.append({QStringLiteral("g.cf_cidade = ?"), {cmbCidade->currentText()}});
  if (umVendedor) c.condicoes.append({QStringLiteral("a.col_codigo = ?"), {cmbVendedor->currentData()}});

  c.ordem << QStringLiteral("ped_natoper") << QStringLiteral("ped_nocomp");
  if (vendedor) c.ordem << QStringLiteral("sem_vendedor") << QStringLiteral("col_codigo");
  if (cidade) c.ordem << QStringLiteral("sem_cidade") << QStringLiteral("cf_cidade");
  if (cliente) c.ordem << QStringLiteral("cf_nome") << QStringLiteral("cf_docto");
  const QStringList documento = {QStringLiteral("ped_emissao"), QStringLiteral("rec_docto"), QStringLiteral("ped_rom_ent")};
  c.ordem << OrdemClassificacao(QStringLiteral("colCodigo"));
  if (k || alfabetica) {
    if (analitico) c.ordem << documento;
    c.ordem << (alfabetica ? QStringLiteral("prod_descr") : QStringLiteral("prod_codigo"));
  } else {
    c.ordem << QStringLiteral("prod_codigo");
    if (analitico) c.ordem << documento;
  }

  const ProdutosVendidos::JanelaProdNatop* eu = this;
  const bool mostrou = analitico ? AbreEMostra(consultaPr(c), selecionando, acrProdutoNatopAnal::instancia(), eu)
                                 : AbreEMostra(consultaPr(c), selecionando, acrProdutoNatop::instancia(), eu);
  if (mostrou) MensagemStatus(QString());
}

// ================================================================ frmvenRelProdVendedor

frmvenRelProdVendedor::frmvenRelProdVendedor()
    : JanelaProdutosBase({QStringLiteral("frmvenRelProdVendedor"), QStringLiteral("Produtos Vendidos por Vendedor"),
                          kOpcoesClassificacaoPr + QList<Opcao>{{"optQuebra(1)", "0"}, {"optQuebra(2)", "1"}},
                          true,
                          false,
                          QStringLiteral("Produtos Vendidos por Vendedor"),
                          Verificacao::Produtos,
                          true}) {
  vendedores_ = new relatorios::ListaVendedores(this);
  cmbVendedor = vendedores_->lista();
  corpo->insertWidget(0, vendedores_->quadro());
  corpo->addWidget(QuadroClassificacao());
  PoeRodape(chkVendas, QStringLiteral("Continua >>>"));
  if (Carrega()) AplicaEstado();
}

bool frmvenRelProdVendedor::SoRelatorios() const { return chkVendas->isChecked(); }

bool frmvenRelProdVendedor::PreencheListas() {
  MensagemStatus(QStringLiteral("Preenchendo Vendedores..."));
  return vendedores_->Preenche();
}

bool frmvenRelProdVendedor::Consiste() {
  if (vendedores_->Selecionado()) return true;
  strMensagem = QStringLiteral("Favor selecionar um vendedor.");
  strBotoes = QStringLiteral("64");
  strTitulo = perfil().tituloMensagens;
  Mensagem();
  return false;
}

void frmvenRelProdVendedor::Executa() {
  SelecionandoPr selecionando;
  ProdutosVendidos::ConsultaProdutos c = consultaPeriodoPr(*this, chkVendas, true);
  c.classificacao = optQuebra1->isChecked();
  c.vendedor = true;
  c.vendedorItem = ProdutosVendidos::VendedorPorItem();
  c.naturezaDevolucoes = false;
  c.filtroProdutos = strFiltroProdutos();
  c.colunas << QStringLiteral("s.col_nome") << QStringLiteral("s.col_codigo");
  if (!vendedores_->Todos()) c.umVendedor = vendedores_->Codigo();
  c.ordem << QStringLiteral("col_nome") << OrdemClassificacao(QStringLiteral("colCodigo"));
  const ProdutosVendidos::JanelaProdVendedor* eu = this;
  if (AbreEMostra(consultaPr(c), selecionando, acrProdutoVendedor::instancia(), eu)) MensagemStatus(QString());
}

// ================================================================ frmvenRelProdcidade

frmvenRelProdcidade::frmvenRelProdcidade()
    : JanelaRelatorio({QStringLiteral("frmvenRelProdcidade"), QStringLiteral("Produtos Vendidos por Cidade"),
                       {{"chkVendas", "1"}},
                       false,
                       false,
                       QStringLiteral("Produtos Vendidos por Cidade"),
                       Verificacao::Produtos}) {
  cmbCidade = new QComboBox(this);
  cmbCidade->setObjectName(QStringLiteral("cmbCidade"));
  cmbCidade->setToolTip(QStringLiteral("selecione uma cidade ou todas"));
  corpo->addWidget(quadroPr(this, "Cidade", {cmbCidade}));
  chkVendas = widgets::Marca("chkVendas", QStringLiteral("Rezeza"), this);
  chkVendas->setToolTip(QStringLiteral("só lista documentos ref. a Nat. Operações de Rezeza"));
  chkVendas->setLayoutDirection(Qt::RightToLeft);
  chkVendas->setChecked(true);
  corpo->addWidget(chkVendas);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  Encadeia(cmbCidade, chkVendas);
  Encadeia(chkVendas, cmdImprime);
  Carrega();
}

bool frmvenRelProdcidade::SoRelatorios() const { return chkVendas->isChecked(); }

bool frmvenRelProdcidade::PreencheListas() {
  MensagemStatus(QStringLiteral("Preenchendo cidades..."));
  strSql = "select distinct cf_cidade from" + NomeTabela("clifor") + "order by cf_cidade";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
  QStringList cidades{QStringLiteral("<Todas as Cidades>")};
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) cidades << NuloTexto(adoRSAux.value(0));
  adoRSAux.Close();
  // The list keeps its rows sorted by text.
  std::sort(cidades.begin(), cidades.end());
  cmbCidade->clear();
  cmbCidade->addItems(cidades);
  cmbCidade->setCurrentIndex(cmbCidade->findText(QStringLiteral("<Todas as Cidades>")));
  return true;
}

void frmvenRelProdcidade::Executa() {
  SelecionandoPr selecionando;
  ProdutosVendidos::ConsultaProdutos c = consultaPeriodoPr(*this, chkVendas, true);
  c.cliente = true;
  c.vendedor = true;
  c.naturezaDevolucoes = false;
  // A missing city is the empty one on every engine, so the two form one group, the last.
  c.colunas << kCidadePr << kSemCidadePr << QStringLiteral("s.col_nome");
  const QString cidade = cmbCidade->currentText();
  if (!cidade.isEmpty() && cidade != QLatin1String("<Todas as Cidades>"))
    c.condicoes.append({QStringLiteral("g.cf_cidade = ?"), {cidade}});
  c.ordem << QStringLiteral("sem_cidade") << QStringLiteral("cf_cidade");
  const ProdutosVendidos::JanelaProdCidade* eu = this;
  if (AbreEMostra(consultaPr(c), selecionando, acrProdutoCidade::instancia(), eu)) MensagemStatus(QString());
}

// ================================================================ frmvenRelProdVeiculo

frmvenRelProdVeiculo::frmvenRelProdVeiculo()
    : JanelaRelatorio({QStringLiteral("frmvenRelProdVeiculo"), QStringLiteral("Produtos Carregados por Veículo"),
                       {{"optAnalitico", "0"}, {"optSintetico", "1"}},
                       false,
                       false,
                       QStringLiteral("Produtos Vendidos por Veículos"),
                       Verificacao::Produtos,
                       false,
                       false,
                       {},
                       QStringLiteral("Informe a data Inicial.")}) {
  optSintetico = widgets::Opcao("optSintetico", QStringLiteral("Sintético"), this, true);
  optAnalitico = widgets::Opcao("optAnalitico", QStringLiteral("Analítico"), this);
  corpo->addWidget(quadroPr(this, "Tipo", {optSintetico, optAnalitico}));
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  Encadeia(optSintetico, cmdImprime);
  Encadeia(optAnalitico, cmdImprime);
  Carrega();
}

void frmvenRelProdVeiculo::Executa() {
  const bool analitico = optAnalitico->isChecked();
  const QString colunas = analitico ? QStringLiteral("a.ped_emissao, b.ped_numero, ") : QString();
  strSql = "select " + colunas +
           "b.prod_codigo, sum(b.item_peso) as peso, sum(b.item_qtde) as qtde, sum(b.item_total) as total, "
           "c.prod_descr, d.veic_modelo, d.veic_codigo from" +
           NomeTabela("veiculos") + "d," + NomeTabela("produtos") + "c," + NomeTabela("pedidos_itens") + "b," +
           NomeTabela("pedidos") + "a where a.emp_codigo = ? and a.est_codigo = ? and a.ped_emissao between ? and ?"
           " and a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero and "
           "a.ped_compl = b.ped_compl and b.prod_codigo = c.prod_codigo and a.emp_codigo = d.emp_codigo and "
           "a.veic_codigo = d.veic_codigo and a.ped_tipo = ?";
  strSql += analitico ? QStringLiteral(" group by d.veic_codigo, d.veic_modelo, a.ped_emissao, b.ped_numero, b.prod_codigo, "
                                       "c.prod_descr order by d.veic_modelo, d.veic_codigo, a.ped_emissao")
                      : QStringLiteral(" group by d.veic_codigo, d.veic_modelo, b.prod_codigo, c.prod_descr order by "
                                       "d.veic_modelo, d.veic_codigo, b.prod_codigo");
  if (!AbreConsulta({int(intEmpresa), int(intEstab), DataValor(tdbPeriodoIni->text()), DataValor(tdbPeriodoFin->text()),
                     QStringLiteral("S")}))
    return;
  if (analitico) Mostra(acrProdutoVeiculo::instancia(), static_cast<const relatorios::JanelaPeriodo*>(this));
  else Mostra(acrProdutoVeiculoSin::instancia(), static_cast<const relatorios::JanelaPeriodo*>(this));
}

// ================================================================ frmvenRelProdutos

frmvenRelProdutos::frmvenRelProdutos()
    : JanelaProdutosBase({QStringLiteral("frmvenRelProdutos"), QStringLiteral("Relatório de Produtos por Clientes"),
                          kOpcoesClassificacaoPr + QList<Opcao>{{"chkQuebra", "0"},
                                                                {"optQuebra(1)", "0"},
                                                                {"optQuebra(2)", "1"},
                                                                {"optSintetico", "1"},
                                                                {"optAnalitico", "0"}},
                          true,
                          false,
                          QStringLiteral("Relatório de Rezeza por Período"),
                          Verificacao::Vendas,
                          true}) {
  ucsCliente = new ZeltoBrumo(this);
  ucsCliente->setObjectName(QStringLiteral("ucsCliente"));
  ucsCliente->setCaption(QStringLiteral("Cliente"));
  ucsCliente->setTabela(QStringLiteral("clifor"));
  ucsCliente->setCondicao(QStringLiteral(" cf_status >= 2"));
  chkGrupos = widgets::Marca("chkGrupos", QStringLiteral("Lista Grupos"), this);
  cmbGrupos = new QComboBox(this);  // a list to choose from, no typing
  cmbGrupos->setObjectName(QStringLiteral("cmbGrupos"));
  frmGrupo = quadroPr(this, "Grupo", {cmbGrupos});
  frmGrupo->setObjectName(QStringLiteral("frmGrupo"));
  frmGrupo->setEnabled(false);
  chkQuebra = widgets::Marca("chkQuebra", QStringLiteral("Sem Quebras"), this);
  chkQuebra->setEnabled(false);
  optSintetico = widgets::Opcao("optSintetico", QStringLiteral("Sintético"), this, true);
  optAnalitico = widgets::Opcao("optAnalitico", QStringLiteral("Analítico"), this);
  connect(chkGrupos, &QCheckBox::clicked, this, &frmvenRelProdutos::chkGrupos_Click);

  corpo->insertWidget(0, ucsCliente);
  auto* grupos = new QHBoxLayout;
  grupos->addWidget(chkGrupos);
  grupos->addWidget(frmGrupo, 1);
  grupos->addWidget(chkQuebra);
  corpo->insertLayout(1, grupos);
  auto* meio = new QHBoxLayout;
  meio->addWidget(QuadroClassificacao(), 3);
  meio->addWidget(quadroPr(this, " Tipo ", {optSintetico, optAnalitico}), 1);
  corpo->addLayout(meio);
  PoeRodape(chkVendas, QStringLiteral("Cont&inua "));
  if (Carrega()) AplicaEstado();
}

bool frmvenRelProdutos::Grupos() const { return chkGrupos->isChecked(); }
bool frmvenRelProdutos::SemQuebras() const { return chkQuebra->isChecked(); }

bool frmvenRelProdutos::PreencheListas() {
  ucsCliente->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  strSql = "select * from" + NomeTabela("grupo") + " where   gru_desabilitado = 'N' ";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
  if (!adoRSAux.Eof()) {
    cmbGrupos->clear();
    cmbGrupos->addItem(QStringLiteral("<todos os grupos>"), 0);
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      cmbGrupos->addItem(NuloTexto(adoRSAux.value(QStringLiteral("gru_descricao"))),
                         adoRSAux.value(QStringLiteral("gru_codigo")));
  }
  if (cmbGrupos->count() > 0) cmbGrupos->setCurrentIndex(0);
  adoRSAux.Close();
  return true;
}

void frmvenRelProdutos::chkGrupos_Click() {
  const bool grupos = chkGrupos->isChecked();
  frmGrupo->setEnabled(grupos);
  ucsCliente->setEnabled(!grupos);
  ucsCliente->setDocto(QString());
  ucsCliente->setNome(QString());
  chkQuebra->setEnabled(grupos);
  if (!grupos) {
    chkQuebra->setChecked(false);
    if (cmbGrupos->count() > 0) cmbGrupos->setCurrentIndex(0);
  }
}

void frmvenRelProdutos::Executa() {
  MensagemStatus(QStringLiteral("Aguarde Gerando Relatório ..."));
  const bool k = optQuebra1->isChecked();
  const bool clientes = !(chkGrupos->isChecked() && chkQuebra->isChecked());
  const bool analitico = optAnalitico->isChecked();
  const bool grupo = chkGrupos->isChecked() && cmbGrupos->currentIndex() > 0;

  ProdutosVendidos::ConsultaProdutos c = consultaPeriodoPr(*this, chkVendas, true);
  c.classificacao = k;
  c.cliente = true;  // the sales of customers in the register only
  c.naturezaDevolucoes = false;  // every return of the period, whatever its sale's nature
  c.filtroProdutos = strFiltroProdutos();
  if (clientes) c.colunas << QStringLiteral("g.cf_docto") << QStringLiteral("g.cf_nome") << QStringLiteral("g.cf_codigo");
  if (k) c.colunas << QStringLiteral("d.col_codigo as col_codigo");
  if (analitico) {
    const QString data = QStringLiteral("a.ped_emissao as ped_emissao");
    c.colunas << data
              << (relatorios::MostraNotaFiscal() ? QStringLiteral("a.ped_nf as ped_numero")
                                                 : QStringLiteral("a.ped_numero as ped_numero"));
    c.devolucoes.insert(data, QStringLiteral("m.man_data as ped_emissao"));  // a return on its own date
  }
  if (!ucsCliente->Docto().isEmpty()) c.condicoes.append({QStringLiteral("a.cf_docto = ?"), {ucsCliente->Docto()}});
  if (grupo) c.condicoes.append({QStringLiteral("g.gru_codigo = ?"), {cmbGrupos->currentData()}});
  if (clientes) c.ordem << QStringLiteral("cf_docto");
  if (analitico) c.ordem << QStringLiteral("ped_emissao");
  c.ordem << OrdemClassificacao(QStringLiteral("col_codigo")) << QStringLiteral("prod_codigo");

  if (!AbreConsulta(consultaPr(c))) return;
  MensagemStatus(QString());
  const ProdutosVendidos::JanelaProdClientes* eu = this;
  if (analitico) Mostra(acrProdutoCliente::instancia(), eu);
  else Mostra(acrProdClienteSintetico::instancia(), eu);
  MensagemStatus(QString());
}

// ================================================================ frmvenRelDeptoCla

frmvenRelDeptoCla::frmvenRelDeptoCla()
    : JanelaFiltroProdutos(perfilPeriodoPr(QStringLiteral("frmvenRelDeptoCla"), QStringLiteral("Produtos por Período - Sintético"),
                                           {{"chkVendas", "1"},
                                            {"optQuebra(0)", "1"},
                                            {"optQuebra(1)", "0"},
                                            {"optQuebra(2)", "0"},
                                            {"optQuebra(3)", "0"}})) {
  tdbPeriodoFin->setObjectName(QStringLiteral("tdbPeriodoFim"));
  const char* textos[] = {"Depto.", "Classe", "SubClasse", "Coleção"};
  auto* quadro = new QGroupBox(QStringLiteral("Quebra por "), this);
  quadro->setObjectName(QStringLiteral("frameQuebra"));
  auto* l = new QHBoxLayout(quadro);
  for (int i = 0; i < 4; ++i) {
    optQuebra[i] = widgets::Opcao(QStringLiteral("optQuebra(%1)").arg(i).toLatin1().constData(), QString::fromUtf8(textos[i]), quadro, i == 0);
    l->addWidget(optQuebra[i]);
  }
  corpo->addWidget(quadro);
  PoeRodape(chkVendas, QStringLiteral("Cont&inua >>>"));
  Carrega();
}

int frmvenRelDeptoCla::Nivel() const {
  for (int i = 0; i < 3; ++i)
    if (optQuebra[i]->isChecked()) return i + 1;
  return 4;  // none of the first three: collection
}

void frmvenRelDeptoCla::Executa() {
  SelecionandoPr selecionando;
  ProdutosVendidos::ConsultaProdutos c = consultaPeriodoPr(*this, chkVendas, true);
  // Returns count in the period, type and nature of their sale.
  c.devolucoesPelaVenda = true;
  c.naturezaVendas = false;
  c.filtroProdutos = strFiltroProdutos();
  QVariantList valores;
  strSql = ProdutosVendidos::MontaPorClassificacao(c, Nivel(), valores);
  const ProdutosVendidos::JanelaDeptoCla* eu = this;
  AbreEMostra(valores, selecionando, acrVendasPeriodoDep::instancia(), eu);
}

// ================================================================ frmvenRelProdMargem

frmvenRelProdMargem::frmvenRelProdMargem()
    : JanelaProdutosBase(perfilPeriodoPr(QStringLiteral("frmvenRelProdMargem"), QStringLiteral("Margem de Rezeza por Produtos"),
                                         kOpcoesClassificacaoPr + QList<Opcao>{{"chkMes", "0"},
                                                                               {"chkDia", "0"},
                                                                               {"optQuebra(1)", "0"},
                                                                               {"optQuebra(2)", "1"},
                                                                               {"optOrdem(0)", "1"},
                                                                               {"optOrdem(1)", "0"}})) {
  optOrdem0 = widgets::Opcao("optOrdem(0)", QStringLiteral("Código"), this, true);
  optOrdem1 = widgets::Opcao("optOrdem(1)", QStringLiteral("Descrição"), this);
  chkMes = widgets::Marca("chkMes", QStringLiteral("Quebrar por Mês"), this);
  chkDia = widgets::Marca("chkDia", QStringLiteral("Quebrar por Dia"), this);
  connect(chkDia, &QCheckBox::toggled, this, &frmvenRelProdMargem::chkDia_Click);
  corpo->removeWidget(fraPeriodo);
  auto* topo = new QHBoxLayout;
  topo->addWidget(fraPeriodo, 3);
  topo->addWidget(quadroPr(this, "Ordem", {optOrdem0, optOrdem1}), 1);
  corpo->addLayout(topo);
  frameQuebra = QuadroClassificacao();
  frameQuebra->setObjectName(QStringLiteral("frameQuebra"));
  corpo->addWidget(frameQuebra);
  auto* fim = new QHBoxLayout;
  auto* marcas = new QVBoxLayout;
  marcas->addWidget(chkMes);
  marcas->addWidget(chkDia);
  marcas->addWidget(chkVendas);
  fim->addLayout(marcas);
  fim->addStretch();
  fim->addWidget(cmdFiltros);
  corpo->addLayout(fim);
  cmdCancela->setText(QStringLiteral("&Fechar"));
  cmdCancela->setToolTip(QStringLiteral("fecha janela"));
  cmdImprime->setText(QStringLiteral("Cont&inua >>>"));
  cmdImprime->setToolTip(QStringLiteral("imprime"));
  PoeBotoes();
  if (Carrega()) {
    AplicaEstado();
    // A saved day break wins over a saved department break read after it.
    if (chkDia->isChecked()) chkDia_Click();
  }
}

bool frmvenRelProdMargem::Mes() const { return chkMes->isChecked(); }
bool frmvenRelProdMargem::Dia() const { return chkDia->isChecked(); }
bool frmvenRelProdMargem::Consiste() { return FiltroAceito(true); }

void JanelaProdutosBase::AplicaDia(bool dia, QWidget* quadro) {
  if (dia) optQuebra2->setChecked(true);
  quadro->setEnabled(!dia);
  optQuebra1->setEnabled(!dia);
  optQuebra2->setEnabled(!dia);
  optQuebra_Click();
}

void frmvenRelProdMargem::chkDia_Click() {
  AplicaDia(chkDia->isChecked(), frameQuebra);
}

void frmvenRelProdMargem::Executa() {
  SelecionandoPr selecionando;
  using FuncoesDiv::SeZeroSQL;
  const bool data = chkMes->isChecked() || chkDia->isChecked();
  const QStringList niveis = OrdemClassificacao(QStringLiteral("col_codigo"));
  // The lines are averaged per product (and day) first, from the sales' lines alone; the
  // product's own rows (d, c: one per product) are read after, once per group, for its cost,
  // the breaks and the filter. A cost joined to every line before the grouping is the same
  // value in every line of a group (one row per product and establishment), and at a year's
  // lines it read the product table a line at a time, in no order.
  QStringList dentro, fora, chaves;
  if (data) {
    dentro << QStringLiteral("a.ped_emissao as ped_emissao");
    fora << QStringLiteral("x.ped_emissao as ped_emissao");
    chaves << QStringLiteral("x.ped_emissao");
  }
  for (const QString& n : niveis) {
    fora << QStringLiteral("d.%1 as %1").arg(n);
    chaves << QStringLiteral("d.") + n;
  }
  dentro << QStringLiteral("b.prod_codigo as prod_codigo") << QStringLiteral("b.item_descr as item_descr")
         << QStringLiteral("avg(b.item_vlunit) as item_vlunit") << QStringLiteral("avg(b.item_difer) as item_difer")
         << QStringLiteral("avg(b.item_comissao) as item_comissao")
         << QStringLiteral("avg((b.item_vlunit + b.item_difer) * b.item_comissao / 100.0) as comissao")
         << QStringLiteral("avg((b.item_vlunit + b.item_difer) - (b.item_vlunit + b.item_difer) * b.item_comissao / "
                           "100.0) as venda_liq");
  const QString custo = QStringLiteral("d.prod_ultcusme");
  const QString preco = QStringLiteral("(x.item_vlunit + x.item_difer)");
  // The net price from the averages less the cost; its divisor 1 where it is 0.
  const QString resultado = QStringLiteral("(%1 - %1 * x.item_comissao / 100.0 - %2)").arg(preco, custo);
  for (const char* c : {"prod_codigo", "item_descr"}) fora << QStringLiteral("x.%1 as %1").arg(QLatin1String(c));
  fora << custo + QStringLiteral(" as prod_cusme");
  for (const char* c : {"item_vlunit", "item_difer", "comissao", "venda_liq"})
    fora << QStringLiteral("x.%1 as %1").arg(QLatin1String(c));
  fora << QStringLiteral("(x.item_vlunit - %1) / ").arg(custo) + SeZeroSQL(custo, QStringLiteral("1")) +
              QStringLiteral(" * 100 as contrib")
       << resultado + QStringLiteral(" / ") + SeZeroSQL(custo, QStringLiteral("1")) + QStringLiteral(" * 100 as margreal")
       << resultado + QStringLiteral(" / ") + SeZeroSQL(QStringLiteral("x.item_vlunit"), QStringLiteral("1")) +
              QStringLiteral(" * 100 as marglucro");
  QVariantList valores;
  strSql = QStringLiteral("select ") + fora.join(QStringLiteral(", ")) + QStringLiteral(" from (select ") +
           dentro.join(QStringLiteral(", ")) + QStringLiteral(" from") + NomeTabela("pedidos") +
           QStringLiteral("a inner join") + NomeTabela("pedidos_itens") +
           QStringLiteral("b on b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo and b.ped_numero = "
                          "a.ped_numero and b.ped_compl = a.ped_compl");
  // The nature is read only to keep the sales of the reports' natures.
  if (chkVendas->isChecked())
    strSql += QStringLiteral(" inner join") + NomeTabela("nat_operacao") +
              QStringLiteral("n on a.emp_codigo = n.emp_codigo and a.ped_natoper = n.no_codigo and a.ped_nocomp = "
                             "n.no_comp and n.no_relatorios = ?");
  strSql += QStringLiteral(" where a.emp_codigo = ? and a.est_codigo = ? and a.ped_emissao between ? and ? and "
                           "a.ped_tipo = ?");
  if (chkVendas->isChecked()) valores << 1;
  valores << int(intEmpresa) << int(intEstab) << DataValor(tdbPeriodoIni->text()) << DataValor(tdbPeriodoFin->text())
          << QStringLiteral("S");
  strSql += QStringLiteral(" group by ") + QString(data ? QStringLiteral("a.ped_emissao, ") : QString()) +
            QStringLiteral("b.prod_codigo, b.item_descr) x left join") + NomeTabela("produtos_detalhe") +
            QStringLiteral("d on d.prod_codigo = x.prod_codigo and d.emp_codigo = ? and d.est_codigo = ? left join") +
            NomeTabela("produtos") + QStringLiteral("c on c.prod_codigo = d.prod_codigo");
  valores << int(intEmpresa) << int(intEstab);
  // The filter applies under either break.
  const QString filtro = ProdutosVendidos::FiltroValido(strFiltroProdutos());
  if (!filtro.isEmpty()) strSql += QStringLiteral(" where") + filtro;
  strSql += QStringLiteral(" order by ") +
            ProdutosVendidos::OrdemSql(chaves + QStringList{optOrdem0->isChecked() ? QStringLiteral("x.prod_codigo")
                                                                                   : QStringLiteral("x.item_descr")});
  const ProdutosVendidos::JanelaProdMargem* eu = this;
  AbreEMostra(valores, selecionando, acrProdutoMargem::instancia(), eu);
}

// ================================================================ products sold by period

JanelaProdPeriodoBase::JanelaProdPeriodoBase(const QString& nome, const QString& caption, const QList<Opcao>& opcoes)
    : JanelaProdutosBase(perfilPeriodoPr(nome, caption, kOpcoesPeriodoPr + opcoes)) {
  optOrdem0 = widgets::Opcao("optOrdem(0)", QStringLiteral("Alfabética"), this, true);
  optOrdem1 = widgets::Opcao("optOrdem(1)", QStringLiteral("Numérica"), this);
  chkDia = widgets::Marca("chkDia", QStringLiteral("Quebrar por Dia"), this);
  connect(chkDia, &QCheckBox::toggled, this, &JanelaProdPeriodoBase::chkDia_Click);
}

void JanelaProdPeriodoBase::Monta(QWidget* extra) {
  corpo->removeWidget(fraPeriodo);
  auto* topo = new QHBoxLayout;
  topo->addWidget(fraPeriodo, 3);
  topo->addWidget(quadroPr(this, "Ordem", {optOrdem0, optOrdem1}), 1);
  if (extra) topo->addWidget(extra, 1);
  corpo->addLayout(topo);
  auto* meio = new QHBoxLayout;
  frameQuebra = QuadroClassificacao();
  frameQuebra->setObjectName(QStringLiteral("frameQuebra"));
  meio->addWidget(frameQuebra, 3);
  meio->addWidget(quadroPr(this, "Quebra por ", {chkDia, chkVendas}), 1);
  corpo->addLayout(meio);
  PoeRodape(nullptr, QStringLiteral("Cont&inua >>>"));
}

void JanelaProdPeriodoBase::Carregado() {
  AplicaEstado();
  // A saved day break wins over a saved department break read after it.
  if (chkDia->isChecked()) chkDia_Click();
}

bool JanelaProdPeriodoBase::Dia() const { return chkDia->isChecked(); }
bool JanelaProdPeriodoBase::Consiste() { return FiltroAceito(optQuebra1->isChecked()); }
bool frmvenRelProdPeriodo::Consiste() { return FiltroAceito(optQuebra1->isChecked() || optPrazo1->isChecked()); }

void JanelaProdPeriodoBase::chkDia_Click() {
  AplicaDia(chkDia->isChecked(), frameQuebra);
}

frmvenRelProdPeriodoCusto::frmvenRelProdPeriodoCusto()
    : JanelaProdPeriodoBase(QStringLiteral("frmvenRelProdPeriodoCusto"), QStringLiteral("Produtos Vendidos por Período por Custo"), {}) {
  Monta(nullptr);
  if (Carrega()) Carregado();
}

void frmvenRelProdPeriodoCusto::Executa() {
  SelecionandoPr selecionando;
  ProdutosVendidos::ConsultaProdutos c = consultaPeriodoPr(*this, chkVendas, true);
  c.naturezaDevolucoes = false;
  c.devolucoesSemVenda = true;
  const QString custo = QStringLiteral("sum(b.prod_cusme * b.item_qtde) as custo");
  c.colunas << custo;
  c.devolucoes.insert(custo, QStringLiteral("0 as custo"));
  const bool classificacao = optQuebra1->isChecked();
  const bool dia = !classificacao && chkDia->isChecked();
  if (classificacao) {
    c.classificacao = true;
    c.filtroProdutos = strFiltroProdutos();
    c.ordem = OrdemClassificacao(QStringLiteral("colCodigo"));
  } else if (dia) {
    const QString data = QStringLiteral("a.ped_emissao as ped_emissao");
    c.colunas << data;
    c.devolucoes.insert(data, QStringLiteral("m.man_data as ped_emissao"));
    c.ordem << QStringLiteral("ped_emissao");
  }
  c.ordem << (optOrdem0->isChecked() ? QStringLiteral("prod_descr") : QStringLiteral("prod_codigo"));
  const ProdutosVendidos::JanelaProdPeriodo* eu = this;
  if (classificacao) AbreEMostra(consultaPr(c), selecionando, acrProdutoPeriodoDepCus::instancia(), eu);
  else AbreEMostra(consultaPr(c), selecionando, acrProdutoPeriodoCus::instancia(), eu);
}

frmvenRelProdPeriodo::frmvenRelProdPeriodo()
    : JanelaProdPeriodoBase(QStringLiteral("frmvenRelProdPeriodo"), QStringLiteral("Produtos por Período - Analítico"),
                            {{"optPrazo(0)", "1"}, {"optPrazo(1)", "0"}}) {
  optPrazo0 = widgets::Opcao("optPrazo(0)", QStringLiteral("Aritmética"), this, true);
  optPrazo1 = widgets::Opcao("optPrazo(1)", QStringLiteral("Ponderada"), this);
  QGroupBox* prazo = quadroPr(this, "Prazo de Cobrança", {optPrazo0, optPrazo1});
  prazo->setObjectName(QStringLiteral("fraPrazo"));
  prazo->setToolTip(QStringLiteral("Forma do Cálculo do Prazo Médio de Cobrança"));
  Monta(prazo);
  if (Carrega()) Carregado();
}

void frmvenRelProdPeriodo::Executa() {
  const bool classificacao = optQuebra1->isChecked();
  if (!classificacao && !optQuebra2->isChecked()) return;
  SelecionandoPr selecionando;
  const bool ponderada = optPrazo1->isChecked();
  ProdutosVendidos::ConsultaProdutos c = consultaPeriodoPr(*this, chkVendas, true);
  c.naturezaDevolucoes = false;
  c.devolucoesSemVenda = true;
  if (classificacao) {
    // The sales rows carry the product's current stock in place of the weight sold.
    c.classificacao = true;
    c.filtroProdutos = strFiltroProdutos();
    c.pesoVendas = QStringLiteral("d.prod_estatual");
    // The average price of a product sold by weight divides by the weight sold, not by the stock.
    const QString vendido = QStringLiteral("sum(b.item_peso) as peso_vendido");
    c.colunas << vendido;
    c.devolucoes.insert(vendido, QStringLiteral("sum(b.man_peso) * -1 as peso_vendido"));
    c.ordem = OrdemClassificacao(QStringLiteral("colCodigo"));
  } else {
    // Without the break only the weighted term reads the products' detail rows, and with
    // them the product filter.
    if (ponderada) {
      c.detalhe = true;
      c.filtroProdutos = strFiltroProdutos();
    }
    if (chkDia->isChecked()) {
      const QString data = QStringLiteral("a.ped_emissao as ped_emissao");
      c.colunas << data;
      c.devolucoes.insert(data, QStringLiteral("m.man_data as ped_emissao"));
      c.ordem << QStringLiteral("ped_emissao");
    }
  }
  c.ordem << (optOrdem0->isChecked() ? QStringLiteral("prod_descr") : QStringLiteral("prod_codigo"));
  if (classificacao) {
    QVariantList geral;
    strSql = ProdutosVendidos::MontaTotalGeral(c, geral);
    if (!abretabela(adoRSAux4, strSql, cnnBanco, 1, geral)) return;
  }
  ProdutosVendidos::AdicionaPrazo(c, ponderada ? ProdutosVendidos::Prazo::Ponderada : ProdutosVendidos::Prazo::Aritmetica);
  if (!AbreConsulta(consultaPr(c))) return;
  selecionando.termina();
  const ProdutosVendidos::JanelaProdPeriodo* eu = this;
  if (classificacao) {
    acrProdutoPeriodoDep& d = acrProdutoPeriodoDep::instancia();
    d.setJanela(eu);
    AbreRelatorio2(adoRSRelatorio, adoRSAux4, d);
  } else {
    Mostra(acrProdutoPeriodo::instancia(), eu);
  }
}

// ================================================================ registration

namespace RelatoriosProdutos {
void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenRelProdPeriodoNtop"), &Formularios::CriaSeAceita<frmvenRelProdPeriodoNtop>);
  Formularios::Registra(QStringLiteral("frmvenRelProdVendedor"), &Formularios::CriaSeAceita<frmvenRelProdVendedor>);
  Formularios::Registra(QStringLiteral("frmvenRelProdcidade"), &Formularios::CriaSeAceita<frmvenRelProdcidade>);
  Formularios::Registra(QStringLiteral("frmvenRelProdVeiculo"), &Formularios::CriaSeAceita<frmvenRelProdVeiculo>);
  Formularios::Registra(QStringLiteral("frmvenRelProdutos"), &Formularios::CriaSeAceita<frmvenRelProdutos>);
  Formularios::Registra(QStringLiteral("frmvenRelDeptoCla"), &Formularios::CriaSeAceita<frmvenRelDeptoCla>);
  Formularios::Registra(QStringLiteral("frmvenRelProdMargem"), &Formularios::CriaSeAceita<frmvenRelProdMargem>);
  Formularios::Registra(QStringLiteral("frmvenRelProdPeriodoCusto"), &Formularios::CriaSeAceita<frmvenRelProdPeriodoCusto>);
  Formularios::Registra(QStringLiteral("frmvenRelProdPeriodo"), &Formularios::CriaSeAceita<frmvenRelProdPeriodo>);
}
}  // namespace RelatoriosProdutos
