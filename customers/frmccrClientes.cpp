#include "customers/frmccrClientes.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/regras/Regras.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/CadastroCliFor.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/acrCliFor.h"
#include "customers/CamposCliFor.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using namespace clientes_p;

namespace {

CaixaNumero* caixaNumero(QWidget* pai, const char* nome, const char* formato, const char* rotulo) {
  auto* e = widgets::Nomeado(new CaixaNumero(pai, QString::fromLatin1(formato)), nome);
  e->setRotulo(QString::fromUtf8(rotulo));
  return e;
}

// Widens the columns whose width would cut their heading; the grid is bound, so that its
// header knows the sections. The widths hold for every later binding.
void titulosInteiros(widgets::ListGrid* grade) {
  widgets::LayoutGrade layout = grade->layoutGrade();
  bool mudou = false;
  for (int i = 0; i < layout.colunas.size(); ++i) {
    widgets::ColunaGrade& c = layout.colunas[i];
    if (c.oculta || c.largura <= 0) continue;
    const int precisa = grade->horizontalHeader()->sectionSizeHint(i);
    if (precisa <= c.largura) continue;
    c.largura = precisa;
    grade->setColumnWidth(i, precisa);
    mudou = true;
  }
  if (mudou) grade->setLayoutGrade(layout);
}

}  // namespace

frmccrClientes::frmccrClientes(QWidget* pai)
    : JanelaCliFor(adoRSAux6,
                   {QStringLiteral("frmccrClientes"), kLegenda, QStringLiteral("cliente"), QStringLiteral("Cliente"),
                    QStringLiteral("incluir")},
                   {.obrigatoriosNulos = false,
                    .inscricoesMaiusc = true,
                    .cepInteiroNulo = true,
                    .cpfConjugeDigitos = false,
                    .paisAparado = true},
                   pai) {
  monta();
  Form_Load();
  titulosInteiros(grdDep);
  titulosInteiros(grdUso);
}

frmccrClientes::~frmccrClientes() { Form_Unload(); }

// ---- Building the window

void frmccrClientes::monta() {
  auto* raiz = new QVBoxLayout(this);
  SSTab1 = new widgets::Abas(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  raiz->addWidget(SSTab1);
  const char* abas[] = {"Dados &Gerais", "Com&plemento", "&Faturamento/Compra", "Dados &Adicionais", "&Uso Contínuo"};
  QWidget* paginas[5];
  for (int i = 0; i < 5; ++i) {
    paginas[i] = new QWidget;
    SSTab1->addTab(paginas[i], QString::fromUtf8(abas[i]));
  }
  montaGerais(paginas[0]);
  montaComplemento(paginas[1]);
  montaFaturamento(paginas[2]);
  montaAdicionais(paginas[3]);
  montaUso(paginas[4]);

  for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
  for (QComboBox* c : findChildren<QComboBox*>()) c->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{optDocto0, optDocto1, chkDesab, lstCondicoes, lstCondPag, optForma[0],
                                                   optForma[1], optForma[2], optForma[3], optProtesto0, optProtesto1})
    w->installEventFilter(this);
  int abaAnterior = 0;
  connect(SSTab1, &QTabWidget::currentChanged, this, [this, abaAnterior](int) mutable {
    const int deixada = abaAnterior;
    abaAnterior = SSTab1->currentIndex();
    SSTab1_Click(deixada);
  });
}

void frmccrClientes::montaGerais(QWidget* aba) {
  auto* g = new QGridLayout(aba);
  auto* pessoa = new QGroupBox(QStringLiteral("Pessoa"), aba);
  auto* lp = new QHBoxLayout(pessoa);
  optDocto0 = new QRadioButton(QStringLiteral("Física"), pessoa);
  optDocto0->setObjectName(QStringLiteral("optDocto_0"));
  optDocto0->setToolTip(QStringLiteral("selecione se o documento for CPF"));
  optDocto1 = new QRadioButton(QStringLiteral("Jurídica"), pessoa);
  optDocto1->setObjectName(QStringLiteral("optDocto_1"));
  optDocto1->setToolTip(QStringLiteral("selecione se o documento for CNPJ"));
  lp->addWidget(optDocto0);
  lp->addWidget(optDocto1);
  connect(optDocto0, &QRadioButton::clicked, this, [this] { optDocto_Click(); });
  connect(optDocto1, &QRadioButton::clicked, this, [this] { optDocto_Click(); });
  g->addWidget(pessoa, 0, 0, 1, 2);

  tdbNumDocto = mascarada(aba, "tdbNumDocto", Clientes::MascaraCPF);
  tdbNome = caixa(aba, "tdbNome", 60);
  TdbApelido = caixa(aba, "TdbApelido", 60);
  tdbIERG = caixa(aba, "tdbIERG", 20);
  tdbCodigo = caixa(aba, "tdbCodigo", 20);
  tdbSuframa = caixa(aba, "tdbSuframa", 15);
  cmbStatus = lista(aba, "cmbStatus");
  cmbStatus->addItem(QStringLiteral("Cliente Ativo"), 4);
  cmbStatus->addItem(QStringLiteral("Cliente Bloqueado"), 5);
  cmbStatus->addItem(QStringLiteral("Cliente/Fornecedor Ativo"), 2);
  cmbStatus->addItem(QStringLiteral("Cliente/Fornecedor Bloqueado"), 3);
  TdbDataCad = caixaData(aba, "TdbDataCad");
  static_cast<CaixaTipada*>(TdbDataCad)->setRotulo(QStringLiteral("Data Cadastro"));
  cmbGrupo = lista(aba, "cmbGrupo");
  cmbEnquadra = lista(aba, "cmbEnquadra");
  cmbEnquadra->setToolTip(QStringLiteral("enquadramento do cliente para efeito de cálculo do ICMS"));
  cmbEnquadra->addItem(QStringLiteral("EPP, ME e Consumidor Final"), 1);
  cmbEnquadra->addItem(QStringLiteral("Outras"), 0);
  // Left: the party's fields, labels in column 0 and the filter marks in column 2; right
  // (columns 3 and 4): the three address frames.
  int r = 1;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Documento", tdbNumDocto}, {"Nome", tdbNome}, {"Apelido/Nome Fantasia", TdbApelido},
           {"Inscrição Estadual/R.G.", tdbIERG}, {"Código", tdbCodigo}, {"Inscrição Suframa", tdbSuframa},
           {"Status", cmbStatus}, {"Data Cadastro", TdbDataCad}, {"Grupo", cmbGrupo}, {"Enquadramento", cmbEnquadra}}) {
    g->addWidget(rotuloDe(QString::fromUtf8(t), w, aba), r, 0);
    g->addWidget(w, r++, 1, w == TdbDataCad ? Qt::AlignLeft : Qt::Alignment());
  }

  auto* ender = new QGroupBox(QStringLiteral("Endereço"), aba);
  auto* ge = new QGridLayout(ender);
  tdbEnder = caixa(ender, "tdbEnder", 40);
  tdbBairro = caixa(ender, "tdbBairro", 20);
  Tdbpais = caixa(ender, "Tdbpais", 20);
  TdbCEP = mascarada(ender, "TdbCEP", Clientes::MascaraCepBrasil);
  cmdBuscaCep = new QPushButton(QStringLiteral("..."), ender);
  cmdBuscaCep->setObjectName(QStringLiteral("cmdBuscaCep"));
  cmdBuscaCep->setToolTip(QStringLiteral("Pesquisa de cep na web (F1)"));
  // Its key is F1: Tab goes from the postal code on to the city, and a blank typed there never
  // starts a look-up on the web.
  cmdBuscaCep->setFocusPolicy(Qt::ClickFocus);
  connect(cmdBuscaCep, &QPushButton::clicked, this, [this] { cmdBuscaCep_Click(); });
  tdbCidade = caixa(ender, "tdbCidade", 30);
  cmbUF = listaUF(ender, "cmbUF");
  connect(cmbUF, &QComboBox::editTextChanged, this, [this] { cmbUF_Change(); });
  tdbCodCid = caixa(ender, "tdbCodCid", 30);
  int re = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Logradouro", tdbEnder}, {"Bairro", tdbBairro}, {"País", Tdbpais}, {"CEP", TdbCEP},
           {"Cidade", tdbCidade}, {"UF", cmbUF}, {"Cód. Cidade", tdbCodCid}}) {
    ge->addWidget(rotuloDe(QString::fromUtf8(t), w, ender), re, 0);
    ge->addWidget(w, re++, 1, 1, w == TdbCEP ? 1 : 2);
  }
  ge->addWidget(cmdBuscaCep, 3, 2);  // beside the postal code it looks up
  ge->setColumnStretch(1, 1);
  g->addWidget(ender, 0, 3, 6, 2);

  auto endereco = [&](const char* titulo, QPushButton*& mesmo, const char* nomeMesmo, QLineEdit*& e, const char* ne,
                      QLineEdit*& b, const char* nb, CaixaMascara*& c, const char* nc, QLineEdit*& ci, const char* nci,
                      QComboBox*& uf, const char* nuf) {
    auto* grupo = new QGroupBox(QString::fromUtf8(titulo), aba);
    auto* gl = new QGridLayout(grupo);
    mesmo = new QPushButton(QStringLiteral("O Mesmo"), grupo);
    mesmo->setObjectName(QString::fromLatin1(nomeMesmo));
    mesmo->setToolTip(QStringLiteral("copia endereço para endereço de cobrança"));
    e = caixa(grupo, ne, 40);
    b = caixa(grupo, nb, 20);
    c = mascarada(grupo, nc, Clientes::MascaraCepBrasil);
    ci = caixa(grupo, nci, 30);
    uf = listaUF(grupo, nuf);
    // The labels of the main address, so that each box says what it holds.
    gl->addWidget(rotuloDe(QStringLiteral("Logradouro"), e, grupo), 0, 0);
    gl->addWidget(e, 0, 1, 1, 2);
    gl->addWidget(mesmo, 0, 3);
    gl->addWidget(rotuloDe(QStringLiteral("Bairro"), b, grupo), 1, 0);
    gl->addWidget(b, 1, 1);
    gl->addWidget(rotuloDe(QStringLiteral("CEP"), c, grupo), 1, 2);
    gl->addWidget(c, 1, 3);
    gl->addWidget(rotuloDe(QStringLiteral("Cidade"), ci, grupo), 2, 0);
    gl->addWidget(ci, 2, 1);
    gl->addWidget(rotuloDe(QStringLiteral("UF"), uf, grupo), 2, 2);
    gl->addWidget(uf, 2, 3);
    gl->setColumnStretch(1, 1);
    // Tab as the group reads: the street, the copy of the main address beside it, the rest.
    QWidget::setTabOrder(e, mesmo);
    QWidget::setTabOrder(mesmo, b);
    return grupo;
  };
  g->addWidget(endereco("Endereço para Cobrança/Pagamento", cmdOMesmo, "cmdOMesmo", tdbEnderCob, "tdbEnderCob",
                        tdbBairroCob, "tdbBairroCob", tdbCEPCob, "tdbCEPCob", tdbCidadeCob, "tdbCidadeCob", cmbUFCob,
                        "cmbUFCob"),
               6, 3, 4, 2);
  g->addWidget(endereco("Endereço de Entrega/Retirada", cmdMesmoEnt, "cmdMesmoEnt", tdbEnderEnt, "tdbEnderEnt",
                        tdbBairroEnt, "tdbBairroEnt", tdbCEPEnt, "tdbCEPEnt", tdbCidadeEnt, "tdbCidadeEnt", cmbUFEnt,
                        "cmbUFEnt"),
               10, 3, 5, 2);
  montaFones(g, aba, r);
  chkDesab = new QCheckBox(QStringLiteral(" Desabilitado"), aba);
  chkDesab->setObjectName(QStringLiteral("chkDesab"));
  g->addWidget(chkDesab, r, 0);
  g->setRowStretch(r + 1, 1);
  g->setColumnStretch(1, 3);
  g->setColumnStretch(3, 2);

  auto marca = [aba](const char* nome, const QString& dica) {
    auto* b = new QToolButton(aba);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setText(dica.isEmpty() ? QStringLiteral("F") : QStringLiteral("X"));
    return b;
  };
  imgFiltro1 = marca("imgFiltro_1", {});
  imgNaoFiltro1 = marca("imgNaoFiltro_1", QStringLiteral("filtro de status desativado"));
  imgFiltro3 = marca("imgFiltro_3", {});
  imgNaoFiltro3 = marca("imgNaoFiltro_3", QStringLiteral("filtro de pessoa desativado"));
  imgNaoFiltro1->hide();
  imgNaoFiltro3->hide();
  // The status mark beside the status, the person mark beside the frame "Pessoa".
  g->addWidget(imgFiltro1, 7, 2);
  g->addWidget(imgNaoFiltro1, 7, 2);
  g->addWidget(imgFiltro3, 0, 2);
  g->addWidget(imgNaoFiltro3, 0, 2);
  connect(imgFiltro1, &QToolButton::clicked, this, [this] { imgFiltro_Click(1); });
  connect(imgFiltro3, &QToolButton::clicked, this, [this] { imgFiltro_Click(3); });
  connect(imgNaoFiltro1, &QToolButton::clicked, this, [this] { imgNaoFiltro_Click(1); });
  connect(imgNaoFiltro3, &QToolButton::clicked, this, [this] { imgNaoFiltro_Click(3); });
}

void frmccrClientes::montaComplemento(QWidget* aba) {
  auto* g = new QGridLayout(aba);
  auto* pf = new QGroupBox(QStringLiteral("Complemento Pessoa Física"), aba);
  auto* gp = new QGridLayout(pf);
  tdbLocal = caixa(pf, "tdbLocal", 50);
  tdbFoneTrab = caixa(pf, "tdbFoneTrab", 15);
  tdbDataAdm = caixaData(pf, "tdbDataAdm");
  tdbProfissao = caixa(pf, "tdbProfissao", 50);
  tdbRenda = widgets::Novo<CaixaDinheiro>("tdbRenda", pf);
  tdbNascimento = caixaData(pf, "tdbNascimento");
  cmbSexo = lista(pf, "cmbSexo");
  cmbSexo->addItems({QStringLiteral("Feminino"), QStringLiteral("Masculino")});
  cmbSexo->setCurrentIndex(-1);
  tdbCodConv = caixa(pf, "tdbCodConv", 60);
  tdbCodConv->setToolTip(QStringLiteral("Informe o código ou o nome da empresa para pesquisa."));
  tdbDescConv = caixa(pf, "tdbDescConv", 60);
  tdbDescConv->setReadOnly(true);
  tdbCodPos = caixa(pf, "tdbCodPos", 10);
  tdbCodPos->setToolTip(QStringLiteral("Código da Empresa que o Cliente Trabalha"));
  tdbCodPos->hide();
  tdbCartao = mascarada(pf, "tdbCartao", QStringLiteral("99999999999999999999"));
  int r = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Local de Trabalho", tdbLocal}, {"Fone", tdbFoneTrab}, {"Data Admissão", tdbDataAdm},
           {"Profissão", tdbProfissao}, {"Renda Familiar", tdbRenda}, {"Nascimento", tdbNascimento},
           {"Sexo", cmbSexo}, {"Conveniada", tdbCodConv}, {"Descrição", tdbDescConv}, {"Cód. Cartão", tdbCartao}}) {
    gp->addWidget(rotuloDe(QString::fromUtf8(t), w, pf), r, 0);
    gp->addWidget(w, r++, 1);
  }
  g->addWidget(pf, 0, 0);
  g->addWidget(montaConjuge(aba), 0, 1);
  tdbObs = caixa(aba, "tdbObs", 500);
  tdbLimite = widgets::Novo<CaixaDinheiro>("tdbLimite", aba);
  static_cast<CaixaTipada*>(tdbLimite)->setRotulo(QStringLiteral("Limite"));
  g->addWidget(new QLabel(QStringLiteral("Observações"), aba), 1, 0);
  g->addWidget(tdbObs, 2, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Limite.:"), aba), 3, 0);
  g->addWidget(tdbLimite, 3, 1);
}

void frmccrClientes::montaFaturamento(QWidget* aba) {
  auto* g = new QGridLayout(aba);
  CmbEstabe = lista(aba, "CmbEstabe");
  g->addWidget(new QLabel(QStringLiteral("Estabelecimento:"), aba), 0, 0);
  g->addWidget(CmbEstabe, 0, 1, 1, 3);
  connect(CmbEstabe, &QComboBox::activated, this, [this] { PreencheFaturamento(); });

  auto* fat = new QGroupBox(QStringLiteral("Dados Faturamento"), aba);
  auto* gf = new QGridLayout(fat);
  tdbVend = caixa(fat, "tdbVend", 10);
  cmbVendedor = lista(fat, "cmbVendedor");
  tdbCP = caixa(fat, "tdbCP", 10);
  tdbCP->setToolTip(QStringLiteral("* condição de pagamento"));
  lstCondicoes = new QListWidget(fat);
  lstCondicoes->setObjectName(QStringLiteral("lstCondicoes"));
  lblParcelas = new QLabel(QStringLiteral("Parcelas"), fat);
  lblParcelas->setObjectName(QStringLiteral("lblParcelas"));
  lblAlteracao = new QLabel(QStringLiteral("Desconto Financeiro"), fat);
  lblAlteracao->setObjectName(QStringLiteral("lblAlteracao"));
  tdbDescFinan = caixaNumero(fat, "tdbDescFinan", "##0.00", "Desconto Financeiro");
  tdbcomissao = caixaNumero(fat, "tdbcomissao", "##0.00", "Comissão");
  gf->addWidget(new QLabel(QStringLiteral("Vendedor"), fat), 0, 0);
  gf->addWidget(tdbVend, 0, 1);
  gf->addWidget(cmbVendedor, 0, 2);
  gf->addWidget(new QLabel(QStringLiteral("Condição de Recebimento"), fat), 1, 0);
  gf->addWidget(tdbCP, 1, 1);
  gf->addWidget(lstCondicoes, 1, 2);
  gf->addWidget(lblParcelas, 2, 0);
  gf->addWidget(lblAlteracao, 2, 1);
  gf->addWidget(tdbDescFinan, 2, 2);
  gf->addWidget(new QLabel(QStringLiteral("% de comissão"), fat), 3, 0);
  gf->addWidget(tdbcomissao, 3, 1);
  auto* forma = new QGroupBox(QStringLiteral("Forma de Recebimento"), fat);
  auto* lf = new QVBoxLayout(forma);
  const char* formas[] = {"Carteira", "Contra Entrega (Cheque)", "Cobrança (Emite Boleto)", "Convênio"};
  auto* grupoForma = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    optForma[i] = new QRadioButton(QString::fromUtf8(formas[i]), forma);
    optForma[i]->setObjectName(QStringLiteral("optForma_%1").arg(i));
    grupoForma->addButton(optForma[i], i);
    lf->addWidget(optForma[i]);
    connect(optForma[i], &QRadioButton::clicked, this, [this, i] { optForma_Click(i); });
  }
  gf->addWidget(forma, 4, 0, 1, 2);
  lblConvenio = new QLabel(QStringLiteral("Convênio"), fat);
  lblConvenio->setObjectName(QStringLiteral("lblConvenio"));
  cmbConvenio = lista(fat, "cmbConvenio");
  lblConvenio->setEnabled(false);
  cmbConvenio->setEnabled(false);
  gf->addWidget(lblConvenio, 5, 0);
  gf->addWidget(cmbConvenio, 5, 1);
  auto* protesto = new QGroupBox(QStringLiteral("Protesto"), fat);
  auto* lpr = new QHBoxLayout(protesto);
  optProtesto0 = new QRadioButton(QStringLiteral("Sim"), protesto);
  optProtesto0->setObjectName(QStringLiteral("optProtesto_0"));
  optProtesto1 = new QRadioButton(QStringLiteral("Não"), protesto);
  optProtesto1->setObjectName(QStringLiteral("optProtesto_1"));
  tdbDias = caixaNumero(protesto, "tdbDias", "###0", "Qtdes de Dias");
  lpr->addWidget(optProtesto0);
  lpr->addWidget(optProtesto1);
  lpr->addWidget(new QLabel(QStringLiteral("Qtdes de Dias"), protesto));
  lpr->addWidget(tdbDias);
  connect(optProtesto0, &QRadioButton::toggled, this, [this] { optProtesto_Click(); });
  gf->addWidget(protesto, 6, 0, 1, 3);
  g->addWidget(fat, 1, 0, 1, 2);

  auto* compra = new QGroupBox(QStringLiteral("Dados Compra"), aba);
  auto* gc = new QGridLayout(compra);
  TdbComp = caixa(compra, "TdbComp", 10);
  CmbComprador = lista(compra, "CmbComprador");
  TdbPag = caixa(compra, "TdbPag", 10);
  lstCondPag = new QListWidget(compra);
  lstCondPag->setObjectName(QStringLiteral("lstCondPag"));
  LblPar = new QLabel(QStringLiteral("Parcelas"), compra);
  LblPar->setObjectName(QStringLiteral("LblPar"));
  LblDesc = new QLabel(QStringLiteral("Desconto"), compra);
  LblDesc->setObjectName(QStringLiteral("LblDesc"));
  tdbNivel = caixa(compra, "tdbNivel", 10);
  gc->addWidget(new QLabel(QStringLiteral("Comprador"), compra), 0, 0);
  gc->addWidget(TdbComp, 0, 1);
  gc->addWidget(CmbComprador, 0, 2);
  gc->addWidget(new QLabel(QStringLiteral("Condição de Pagamento"), compra), 1, 0);
  gc->addWidget(TdbPag, 1, 1);
  gc->addWidget(lstCondPag, 1, 2);
  gc->addWidget(LblPar, 2, 0);
  gc->addWidget(LblDesc, 2, 1);
  gc->addWidget(new QLabel(QStringLiteral("Nível"), compra), 3, 0);
  gc->addWidget(tdbNivel, 3, 1);
  g->addWidget(compra, 1, 2, 1, 2);

  ctbGravar = new QPushButton(QStringLiteral("Gra&var"), aba);
  ctbGravar->setObjectName(QStringLiteral("ctbGravar"));
  cmdCheques = new QPushButton(QStringLiteral("Consulta Cheques"), aba);
  cmdCheques->setObjectName(QStringLiteral("cmdCheques"));
  g->addWidget(ctbGravar, 2, 2);
  g->addWidget(cmdCheques, 2, 3);
  connect(ctbGravar, &QPushButton::clicked, this, [this] { ctbGravar_Click(); });
  connect(cmdCheques, &QPushButton::clicked, this, [this] { cmdCheques_Click(); });

  connect(cmbVendedor, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) tdbVend->setText(cmbVendedor->itemData(i).toString());
  });
  connect(CmbComprador, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) TdbComp->setText(CmbComprador->itemData(i).toString());
  });
  connect(lstCondicoes, &QListWidget::currentRowChanged, this, [this] { lstCondicoes_Click(); });
  connect(lstCondPag, &QListWidget::currentRowChanged, this, [this] { lstCondPag_Click(); });
}

void frmccrClientes::montaAdicionais(QWidget* aba) {
  auto* l = new QVBoxLayout(aba);
  auto* contato = new QGroupBox(QStringLiteral("Contato"), aba);
  auto* lc = new QVBoxLayout(contato);
  grdContatos = CadastroCliFor::GradeContatos(contato);
  lc->addWidget(grdContatos);
  l->addWidget(contato);
  auto* dep = new QGroupBox(QStringLiteral("Dependentes"), aba);
  auto* ld = new QVBoxLayout(dep);
  grdDep = new widgets::ListGrid(dep);
  grdDep->setObjectName(QStringLiteral("grdDep"));
  widgets::LayoutGrade dependentes = widgets::LayoutGrade::analisa(QStringLiteral(
      "cf_docto|DOC|0|1\nDEP_NOME|Nome Dependentes|200|\nDEP_NASCTO|Data Nascimento|90|\nDEP_SEXO|Sexo|60|\n"
      "DEP_EMAIL|E-mail|150|\nDEP_OBS|Observações|150|\ndep_cartao|Nº. Cartão|120|"));
  dependentes.colunas[0].travada = true;
  dependentes.colunas[1].tamanhoMaximo = 50;
  dependentes.colunas[2].data = true;
  dependentes.colunas[3].lista = {{QStringLiteral("Masculino"), QStringLiteral("M")},
                                  {QStringLiteral("Femenino"), QStringLiteral("F")}};
  dependentes.colunas[4].tamanhoMaximo = 50;
  dependentes.colunas[5].tamanhoMaximo = 100;
  grdDep->setLayoutGrade(dependentes);
  grdDep->setMantemColunas(true);
  ld->addWidget(grdDep);
  l->addWidget(dep);
  ligaGradesEditaveis();
}

void frmccrClientes::montaUso(QWidget* aba) {
  auto* l = new QVBoxLayout(aba);
  auto* linha = new QGroupBox(aba);
  auto* g = new QGridLayout(linha);
  tdbDCodigo = caixa(linha, "tdbDCodigo", 20);
  tdbDCodigo->setToolTip(QStringLiteral("Código do Produto"));
  tdbDDescricao = caixa(linha, "tdbDDescricao", 60);
  tdbDDescricao->setToolTip(QStringLiteral("Descrição do Produto"));
  tdbQtdeDias = caixaNumero(linha, "tdbQtdeDias", "###,##0.000", "Consumo Diário");
  tdbQtdeDias->setToolTip(QStringLiteral("Quantidade consumida por dia"));
  tdbDataUltCompra = caixaData(linha, "tdbDataUltCompra");
  tdbDataUltCompra->setToolTip(QStringLiteral("Data da ùltima compra"));
  tdbUltimaCompra = caixaNumero(linha, "tdbUltimaCompra", "###,##0.000", "Quantidade");
  tdbUltimaCompra->setToolTip(QStringLiteral("Quantidade comprada pela última vez"));
  tdbDataPrevisao = caixaData(linha, "tdbDataPrevisao");
  tdbDataPrevisao->setToolTip(QStringLiteral("Previsão da próxima compra"));
  cmdGravar = new QPushButton(QStringLiteral("Gra&var"), linha);
  cmdGravar->setObjectName(QStringLiteral("cmdGravar"));
  cmdGravar->setToolTip(QStringLiteral("Grava os produtos de uso contínuo"));
  int c = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Código", tdbDCodigo}, {"Descrição", tdbDDescricao}, {"Consumo Diário", tdbQtdeDias},
           {"Última Compra", tdbDataUltCompra}, {"Qtde Comprada", tdbUltimaCompra},
           {"Previsão Compra", tdbDataPrevisao}, {"", cmdGravar}}) {
    g->addWidget(rotuloDe(QString::fromUtf8(t), w, linha), 0, c);
    g->addWidget(w, 1, c++);
  }
  l->addWidget(linha);
  connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
  grdUso = new widgets::ListGrid(aba);
  grdUso->setObjectName(QStringLiteral("grdUso"));
  grdUso->setSortingEnabled(true);
  grdUso->setLayoutGrade(widgets::LayoutGrade::analisa(QStringLiteral(
      "prod_codigo|Código|90|\nprod_descr|Descrição|250|\ncont_qtde_dia|Consumo Diário|90|\n"
      "cont_dt_compra|Última Compra|90|\ncont_qtde_compra|Qtde Comprada|90|\ncont_dt_proxima|Previsão Compra|90|\n"
      "cf_docto|docto|0|1")));
  grdUso->setMantemColunas(true);
  grdUso->installEventFilter(this);
  l->addWidget(grdUso);
}
