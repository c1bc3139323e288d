#include "masterdata/parceiros/frmccpFornecedores.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/janelas/frmConsulta.h"
#include "common/regras/Regras.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/CadastroCliFor.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/acrCliFor.h"
#include "customers/frmCep.h"
#include "customers/CamposCliFor.h"
#include "platform/inscricao/InscricaoEstadual.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"
#include "platform/widgets/KitJanela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

const QString kFornLegenda = QStringLiteral("Cadastro de Fornecedores");
bool fornBranco(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }
bool fornZero(const CaixaMascara* c) { return c->valor().toULongLong() == 0; }
QVariant fornNuloInt() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant fornCodigo(const QComboBox* c) { return c->currentIndex() < 0 ? fornNuloInt() : c->currentData(); }
QVariant fornCodigo(const QListWidget* l) {
  return l->currentItem() ? l->currentItem()->data(Qt::UserRole) : fornNuloInt();
}
void fornEscolhe(QComboBox* c, const QVariant& codigo) {
  const QSignalBlocker b(c);
  c->setCurrentIndex(codigo.isNull() || !codigo.isValid() ? -1 : Janelas::BuscaItemDataCombo(c, codigo.toInt()));
}
void fornEscolhe(QListWidget* l, const QVariant& codigo) {
  const QSignalBlocker b(l);
  l->setCurrentRow(codigo.isNull() || !codigo.isValid() ? -1 : Janelas::BuscaItemDataLista(l, codigo.toInt()));
}
void fornDesmarca(QRadioButton* o) {
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
}
QToolButton* fornFigura(QWidget* pai, const char* nome, const char* dica, const QString& texto) {
  auto* b = widgets::Nomeado(new QToolButton(pai), nome);
  b->setToolTip(QString::fromUtf8(dica));
  b->setText(texto);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

frmccpFornecedores::frmccpFornecedores(QWidget* pai)
    : JanelaCliFor(adoRSCadastro,
                   {QStringLiteral("frmccpFornecedores"), kFornLegenda, QStringLiteral("fornecedor"),
                    QStringLiteral("Fornecedor"), QStringLiteral("Incluir")},
                   {.obrigatoriosNulos = true,
                    .inscricoesMaiusc = false,
                    .cepInteiroNulo = false,
                    .cpfConjugeDigitos = true,
                    .paisAparado = false},
                   pai) {
  monta();
  Form_Load();
}

frmccpFornecedores::~frmccpFornecedores() { Form_Unload(); }

// ---- Building the window

void frmccpFornecedores::monta() {
  using namespace clientes_p;
  auto* raiz = new QVBoxLayout(this);
  SSTab1 = new widgets::Abas(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  raiz->addWidget(SSTab1);
  SSTab1->addTab(montaGerais(), QStringLiteral("Dados Gerais"));
  SSTab1->addTab(montaComplemento(), QStringLiteral("Complemento"));
  SSTab1->addTab(montaFaturamento(), QStringLiteral("Dados Faturamento/Compra"));
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
  for (QComboBox* c : findChildren<QComboBox*>()) c->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{optDocto0, optDocto1, chkDesab, lstCondicoes, lstCondPag, optForma[0],
                                                   optForma[1], optForma[2], optForma[3]})
    w->installEventFilter(this);
  auto anterior = std::make_shared<int>(0);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this, anterior](int agora) {
    const int deixada = *anterior;
    *anterior = agora;
    if (deixada == 0 && !tdbNumDocto_Validate()) foca(tdbNumDocto);
  });
}

QWidget* frmccpFornecedores::montaGerais() {
  using namespace clientes_p;
  auto* aba = new QWidget;
  auto* g = new QGridLayout(aba);
  // The person's fields down the left in a grid of their own, each row at its own height (not
  // the address boxes' beside them), so that the tab fits a 768-pixel screen.
  auto* esq = new QGridLayout;
  auto* pessoa = new QGroupBox(QStringLiteral("Pessoa"), aba);
  pessoa->setToolTip(QStringLiteral("tipo do fornecedor"));
  auto* lp = new QHBoxLayout(pessoa);
  optDocto0 = new QRadioButton(QStringLiteral("Física"), pessoa);
  optDocto0->setObjectName(QStringLiteral("optDocto_0"));
  optDocto1 = new QRadioButton(QStringLiteral("Jurídica"), pessoa);
  optDocto1->setObjectName(QStringLiteral("optDocto_1"));
  lp->addWidget(optDocto0);
  lp->addWidget(optDocto1);
  connect(optDocto0, &QRadioButton::clicked, this, [this] { optDocto_Click(); });
  connect(optDocto1, &QRadioButton::clicked, this, [this] { optDocto_Click(); });
  esq->addWidget(pessoa, 0, 0, 1, 2);
  // The two search switches: a switch is on while its off-picture is hidden.
  imgFiltro1 = fornFigura(aba, "imgFiltro_1", "filtro de status ativado", QStringLiteral("S"));
  imgNaoFiltro1 = fornFigura(aba, "imgNaoFiltro_1", "filtro de status desativado", QStringLiteral("s"));
  imgFiltro3 = fornFigura(aba, "imgFiltro_3", "filtro de pessoa ativado", QStringLiteral("P"));
  imgNaoFiltro3 = fornFigura(aba, "imgNaoFiltro_3", "filtro de pessoa desativado", QStringLiteral("p"));
  imgNaoFiltro1->hide();
  imgNaoFiltro3->hide();
  connect(imgFiltro1, &QToolButton::clicked, this, [this] { imgFiltro_Click(1); });
  connect(imgFiltro3, &QToolButton::clicked, this, [this] { imgFiltro_Click(3); });
  connect(imgNaoFiltro1, &QToolButton::clicked, this, [this] { imgNaoFiltro_Click(1); });
  connect(imgNaoFiltro3, &QToolButton::clicked, this, [this] { imgNaoFiltro_Click(3); });
  auto* chaves = new QHBoxLayout;
  for (QToolButton* b : {imgFiltro1, imgNaoFiltro1, imgFiltro3, imgNaoFiltro3}) chaves->addWidget(b);
  esq->addLayout(chaves, 0, 2);

  tdbNumDocto = mascarada(aba, "tdbNumDocto", Clientes::MascaraCPF);
  tdbNome = caixa(aba, "tdbNome", 60);
  TdbApelido = caixa(aba, "TdbApelido", 60);
  tdbIERG = caixa(aba, "tdbIERG", 20);
  tdbSuframa = caixa(aba, "tdbSuframa", 15);
  tdbCodigo = caixa(aba, "tdbCodigo", 20);
  cmbStatus = lista(aba, "cmbStatus");
  for (int i = 0; i < 4; ++i) cmbStatus->addItem(DescStatusCliFor(short(i)), i);
  TdbDataCad = caixaData(aba, "TdbDataCad");
  cmbGrupo = lista(aba, "cmbGrupo");
  cmbEnquadra = lista(aba, "cmbEnquadra");
  cmbEnquadra->addItem(QStringLiteral("EPP, ME e Consumidor Final"), 1);
  cmbEnquadra->addItem(QStringLiteral("Outras"), 0);
  chkDesab = new QCheckBox(QStringLiteral(" Desabilitado"), aba);
  chkDesab->setObjectName(QStringLiteral("chkDesab"));
  int r = 1;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Documento", tdbNumDocto}, {"Nome", tdbNome}, {"Apelido/Nome Fantasia", TdbApelido},
           {"Inscrição Estadual/R.G.", tdbIERG}, {"Inscrição Suframa", tdbSuframa}, {"Código", tdbCodigo},
           {"Grupo", cmbGrupo}, {"Enquadramento", cmbEnquadra}, {"Status", cmbStatus}, {"Data Cadastro", TdbDataCad}}) {
    esq->addWidget(rotuloDe(QString::fromUtf8(t), w, aba), r, 0);
    esq->addWidget(w, r++, 1);
  }
  esq->addWidget(chkDesab, r++, 1);

  auto* ender = new QGroupBox(QStringLiteral("Endereço"), aba);
  auto* ge = new QGridLayout(ender);
  tdbEnder = caixa(ender, "tdbEnder", 40);
  tdbBairro = caixa(ender, "tdbBairro", 20);
  TdbCEP = mascarada(ender, "TdbCEP", Clientes::MascaraCepBrasil);
  CmdCep = new QPushButton(QStringLiteral("..."), ender);
  CmdCep->setObjectName(QStringLiteral("CmdCep"));
  connect(CmdCep, &QPushButton::clicked, this, [this] { CmdCep_Click(); });
  tdbCidade = caixa(ender, "tdbCidade", 30);
  cmbUF = listaUF(ender, "cmbUF");
  Tdbpais = caixa(ender, "Tdbpais", 20);
  tdbCodCid = caixa(ender, "tdbCodCid", 30);
  int re = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Logradouro", tdbEnder}, {"Bairro", tdbBairro}, {"CEP", TdbCEP}, {"Cidade", tdbCidade},
           {"UF", cmbUF}, {"País", Tdbpais}, {"Cód. Cidade", tdbCodCid}}) {
    ge->addWidget(rotuloDe(QString::fromUtf8(t), w, ender), re, 0);
    ge->addWidget(w, re++, 1);
  }
  ge->addWidget(CmdCep, 2, 2);
  g->addWidget(ender, 0, 3, 5, 2);

  auto endereco = [&](const char* titulo, QPushButton*& mesmo, const char* nm, const char* dica, QLineEdit*& e,
                      const char* ne, QLineEdit*& b, const char* nb, CaixaMascara*& c, const char* nc, QLineEdit*& ci,
                      const char* nci, QComboBox*& uf, const char* nuf) {
    auto* grupo = new QGroupBox(QString::fromUtf8(titulo), aba);
    auto* gl = new QGridLayout(grupo);
    mesmo = new QPushButton(QStringLiteral("O Mesmo"), grupo);
    mesmo->setObjectName(QString::fromLatin1(nm));
    if (dica) mesmo->setToolTip(QString::fromUtf8(dica));
    e = caixa(grupo, ne, 40);
    b = caixa(grupo, nb, 20);
    c = mascarada(grupo, nc, Clientes::MascaraCepBrasil);
    ci = caixa(grupo, nci, 30);
    uf = listaUF(grupo, nuf);
    gl->addWidget(rotuloDe(QStringLiteral("Logradouro"), e, grupo), 0, 0);
    gl->addWidget(e, 0, 1);
    gl->addWidget(mesmo, 0, 2);
    gl->addWidget(rotuloDe(QStringLiteral("Bairro"), b, grupo), 1, 0);
    gl->addWidget(b, 1, 1);
    gl->addWidget(rotuloDe(QStringLiteral("CEP"), c, grupo), 2, 0);
    gl->addWidget(c, 2, 1);
    gl->addWidget(rotuloDe(QStringLiteral("Cidade"), ci, grupo), 3, 0);
    gl->addWidget(ci, 3, 1);
    gl->addWidget(rotuloDe(QStringLiteral("UF"), uf, grupo), 4, 0);
    gl->addWidget(uf, 4, 1);
    return grupo;
  };
  g->addWidget(endereco("Endereço para Cobrança/Pagamento", cmdOMesmo, "cmdOMesmo",
                        "copia endereço para endereço de cobrança", tdbEnderCob, "tdbEnderCob", tdbBairroCob,
                        "tdbBairroCob", tdbCEPCob, "tdbCEPCob", tdbCidadeCob, "tdbCidadeCob", cmbUFCob, "cmbUFCob"),
               5, 3, 5, 1);
  g->addWidget(endereco("Endereço de Entrega/Retirada", cmdMesmoEnt, "cmdMesmoEnt", nullptr, tdbEnderEnt,
                        "tdbEnderEnt", tdbBairroEnt, "tdbBairroEnt", tdbCEPEnt, "tdbCEPEnt", tdbCidadeEnt,
                        "tdbCidadeEnt", cmbUFEnt, "cmbUFEnt"),
               5, 4, 5, 1);
  montaFones(esq, aba, r);
  esq->setRowStretch(r, 1);
  g->addLayout(esq, 0, 0, 10, 3);
  return aba;
}

QWidget* frmccpFornecedores::montaComplemento() {
  using namespace clientes_p;
  auto* aba = new QWidget;
  auto* l = new QGridLayout(aba);
  auto* pf = new QGroupBox(QStringLiteral("Complemento Pessoa Física"), aba);
  auto* gp = new QGridLayout(pf);
  tdbLocal = caixa(pf, "tdbLocal", 50);
  tdbFoneTrab = caixa(pf, "tdbFoneTrab", 15);
  tdbProfissao = caixa(pf, "tdbProfissao", 50);
  tdbDataAdm = caixaData(pf, "tdbDataAdm");
  tdbRenda = new CaixaDinheiro(pf);
  tdbRenda->setObjectName(QStringLiteral("tdbRenda"));
  tdbNascimento = caixaData(pf, "tdbNascimento");
  cmbSexo = lista(pf, "cmbSexo");
  cmbSexo->addItems({QStringLiteral("Feminino"), QStringLiteral("Masculino")});
  int r = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Local de Trabalho", tdbLocal}, {"Fone", tdbFoneTrab}, {"Profissão", tdbProfissao},
           {"Data Admissão", tdbDataAdm}, {"Renda Familiar", tdbRenda}, {"Nascimento", tdbNascimento},
           {"Sexo", cmbSexo}}) {
    gp->addWidget(rotuloDe(QString::fromUtf8(t), w, pf), r, 0);
    gp->addWidget(w, r++, 1);
  }
  l->addWidget(pf, 0, 0);
  l->addWidget(montaConjuge(aba), 0, 1);
  tdbObs = caixa(aba, "tdbObs", 500);
  l->addWidget(rotuloDe(QStringLiteral("Observações"), tdbObs, aba), 1, 0);
  l->addWidget(tdbObs, 2, 0, 1, 2);
  auto* fraContatos = new QGroupBox(QStringLiteral("Contato"), aba);
  fraContatos->setObjectName(QStringLiteral("fraContatos"));
  auto* lc = new QVBoxLayout(fraContatos);
  grdContatos = CadastroCliFor::GradeContatos(fraContatos);
  lc->addWidget(grdContatos);
  l->addWidget(fraContatos, 3, 0, 1, 2);
  CadastroCliFor::LigaContatos(grdContatos, [this] { return tdbNumDocto->texto(); },
                               QStringLiteral("frmccpFornecedores"), kFornLegenda);
  return aba;
}

QWidget* frmccpFornecedores::montaFaturamento() {
  using namespace clientes_p;
  auto* aba = new QWidget;
  auto* l = new QGridLayout(aba);
  CmbEstabe = lista(aba, "CmbEstabe");
  l->addWidget(rotuloDe(QStringLiteral("Estabelecimento"), CmbEstabe, aba), 0, 0);
  l->addWidget(CmbEstabe, 0, 1);
  connect(CmbEstabe, QOverload<int>::of(&QComboBox::activated), this, [this] { PreencheDetalhesEstab(); });

  auto* fat = new QGroupBox(QStringLiteral("Dados Faturamento"), aba);
  fat->setObjectName(QStringLiteral("FraFaturamento"));
  FraFaturamento = fat;
  auto* gf = new QGridLayout(fat);
  cmbVendedor = lista(fat, "cmbVendedor");
  tdbVend = caixa(fat, "tdbVend", 10);
  lstCondicoes = new QListWidget(fat);
  lstCondicoes->setObjectName(QStringLiteral("lstCondicoes"));
  tdbCP = caixa(fat, "tdbCP", 10);
  lblAlteracao = new QLabel(QStringLiteral("Desconto"), fat);
  lblAlteracao->setObjectName(QStringLiteral("lblAlteracao"));
  lblParcelas = new QLabel(QStringLiteral("Parcelas"), fat);
  lblParcelas->setObjectName(QStringLiteral("lblParcelas"));
  auto* forma = new QGroupBox(QStringLiteral("Forma de Recebimento"), fat);
  auto* lf = new QVBoxLayout(forma);
  const char* formas[] = {"Carteira", "Contra Entrega (Cheque)", "Cobrança (Emite Boleto)", "Convênio"};
  for (int i = 0; i < 4; ++i) {
    optForma[i] = new QRadioButton(QString::fromUtf8(formas[i]), forma);
    optForma[i]->setObjectName(QStringLiteral("optForma_%1").arg(i));
    lf->addWidget(optForma[i]);
    connect(optForma[i], &QRadioButton::clicked, this, [this, i] { optForma_Click(i); });
  }
  cmbConvenio = lista(fat, "cmbConvenio");
  lblConvenio = rotuloDe(QStringLiteral("Convênio"), cmbConvenio, fat);
  lblConvenio->setObjectName(QStringLiteral("lblConvenio"));
  cmbConvenio->setEnabled(false);
  lblConvenio->setEnabled(false);
  tdbDescFinan = new CaixaNumero(fat, QStringLiteral("##0.00"));
  tdbDescFinan->setObjectName(QStringLiteral("tdbDescFinan"));
  tdbDescFinan->setMaximo(999.99);
  gf->addWidget(rotuloDe(QStringLiteral("Vendedor"), cmbVendedor, fat), 0, 0);
  gf->addWidget(tdbVend, 0, 1);
  gf->addWidget(cmbVendedor, 0, 2);
  gf->addWidget(rotuloDe(QStringLiteral("Condição de Recebimento"), lstCondicoes, fat), 1, 0);
  gf->addWidget(tdbCP, 1, 1);
  gf->addWidget(lstCondicoes, 1, 2);
  gf->addWidget(lblAlteracao, 2, 1);
  gf->addWidget(lblParcelas, 2, 2);
  gf->addWidget(forma, 3, 0, 1, 3);
  gf->addWidget(lblConvenio, 4, 0);
  gf->addWidget(cmbConvenio, 4, 1, 1, 2);
  gf->addWidget(rotuloDe(QStringLiteral("Desconto Financeiro"), tdbDescFinan, fat), 5, 0);
  gf->addWidget(tdbDescFinan, 5, 1);
  l->addWidget(fat, 1, 0, 1, 2);

  auto* compra = new QGroupBox(QStringLiteral("Dados Compra"), aba);
  compra->setObjectName(QStringLiteral("FraCompra"));
  FraCompra = compra;
  auto* gc = new QGridLayout(compra);
  tdbCodPedido = new CaixaNumero(compra, QStringLiteral("##0"));
  tdbCodPedido->setObjectName(QStringLiteral("tdbCodPedido"));
  tdbCodPedido->setMaximo(999);
  tdbCodPedido->setNegativos(false);
  lstCondPag = new QListWidget(compra);
  lstCondPag->setObjectName(QStringLiteral("lstCondPag"));
  TdbPag = caixa(compra, "TdbPag", 10);
  LblDesc = new QLabel(QStringLiteral("Desconto"), compra);
  LblDesc->setObjectName(QStringLiteral("LblDesc"));
  LblPar = new QLabel(QStringLiteral("Parcelas"), compra);
  LblPar->setObjectName(QStringLiteral("LblPar"));
  CmbComprador = lista(compra, "CmbComprador");
  TdbComp = caixa(compra, "TdbComp", 10);
  tdbNivel = new CaixaNumero(compra, QStringLiteral("0"));
  tdbNivel->setObjectName(QStringLiteral("tdbNivel"));
  tdbNivel->setMaximo(5);
  tdbNivel->setNegativos(false);
  gc->addWidget(rotuloDe(QStringLiteral("Cód Pedido  Eletrônico"), tdbCodPedido, compra), 0, 0);
  gc->addWidget(tdbCodPedido, 0, 1);
  gc->addWidget(rotuloDe(QStringLiteral("Condição de Pagamento"), lstCondPag, compra), 1, 0);
  gc->addWidget(TdbPag, 1, 1);
  gc->addWidget(lstCondPag, 1, 2);
  gc->addWidget(LblDesc, 2, 1);
  gc->addWidget(LblPar, 2, 2);
  gc->addWidget(rotuloDe(QStringLiteral("Comprador"), CmbComprador, compra), 3, 0);
  gc->addWidget(TdbComp, 3, 1);
  gc->addWidget(CmbComprador, 3, 2);
  gc->addWidget(rotuloDe(QStringLiteral("Nível"), tdbNivel, compra), 4, 0);
  gc->addWidget(tdbNivel, 4, 1);
  // Beside the invoicing data, not under it: the tab then fits a 768-pixel screen.
  l->addWidget(compra, 1, 2, 1, 2, Qt::AlignTop);
  ctbGravar = new QPushButton(QStringLiteral("Gravar"), aba);
  ctbGravar->setObjectName(QStringLiteral("ctbGravar"));
  connect(ctbGravar, &QPushButton::clicked, this, [this] { ctbGravar_Click(); });
  l->addWidget(ctbGravar, 2, 3, Qt::AlignRight);
  l->setRowStretch(3, 1);

  connect(lstCondicoes, &QListWidget::itemClicked, this, [this] { lstCondicoes_Click(); });
  connect(lstCondPag, &QListWidget::itemClicked, this, [this] { lstCondPag_Click(); });
  connect(cmbVendedor, QOverload<int>::of(&QComboBox::activated), this, [this] {
    if (cmbVendedor->currentIndex() >= 0) tdbVend->setText(cmbVendedor->currentData().toString());
  });
  connect(CmbComprador, QOverload<int>::of(&QComboBox::activated), this, [this] {
    if (CmbComprador->currentIndex() >= 0) TdbComp->setText(CmbComprador->currentData().toString());
  });
  return aba;
}

// ---- Life cycle

void frmccpFornecedores::Form_Load() { abreInicial(); }

bool frmccpFornecedores::refazColaboradores(QComboBox* c, int empresa, const char* status, const char* ordem,
                                            bool manter) {
  strSql = QStringLiteral("select col_codigo, col_nome from ") + NomeTabela(QStringLiteral("colaboradores")) +
           QStringLiteral(" where emp_codigo = ? and col_status = ? and col_desabilitado = ? order by ") +
           QString::fromLatin1(ordem);
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {empresa, QString::fromLatin1(status), QStringLiteral("N")}))
    return false;
  const QVariant antes = fornCodigo(c);
  const QSignalBlocker b(c);
  c->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) c->addItem(NuloTexto(adoRSAux.value(1)), NuloNumero(adoRSAux.value(0)));
  if (manter)
    fornEscolhe(c, antes);
  else
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
  return true;
}

bool frmccpFornecedores::refazCondicoes(std::initializer_list<QListWidget*> listas, int empresa, bool manter) {
  strSql = QStringLiteral("select cpr_num, cpr_descricao from ") + NomeTabela(QStringLiteral("cond_pagto")) +
           QStringLiteral(" where emp_codigo = ? and cpr_desabilitado = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {empresa, QStringLiteral("N")})) return false;
  for (QListWidget* l : listas) {
    const QVariant antes = fornCodigo(l);
    const QSignalBlocker b(l);
    l->clear();
    for (adoRSAux.MoveFirst(); !adoRSAux.Eof(); adoRSAux.MoveNext()) {
      auto* item = new QListWidgetItem(NuloTexto(adoRSAux.value(1)), l);
      item->setData(Qt::UserRole, NuloNumero(adoRSAux.value(0)));
    }
    if (manter)
      fornEscolhe(l, antes);
    else
      l->setCurrentRow(l->count() > 0 ? 0 : -1);
  }
  return true;
}

bool frmccpFornecedores::refazConvenios(int empresa) {
  strSql = QStringLiteral("select conv_docto, conv_nome from ") + NomeTabela(QStringLiteral("convenios")) +
           QStringLiteral(" where emp_codigo = ? and conv_desabilitado = ? order by conv_nome");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {empresa, QStringLiteral("N")})) return false;
  const QSignalBlocker b(cmbConvenio);
  cmbConvenio->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
    cmbConvenio->addItem(NuloTexto(adoRSAux.value(1)), NuloTexto(adoRSAux.value(0)));
  cmbConvenio->setCurrentIndex(cmbConvenio->count() > 0 ? 0 : -1);
  return true;
}

void frmccpFornecedores::Form_Activate() {
  MensagemStatus(QStringLiteral("Preenchendo estabelecimentos..."));
  strSql = QStringLiteral("select emp_codigo, est_codigo, est_fantasia from ") +
           NomeTabela(QStringLiteral("estabelecimentos")) + QStringLiteral(" where est_desabilitado = ? order by est_fantasia");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {QStringLiteral("N")})) return;
  if (!adoRSAux.Eof()) {
    const QSignalBlocker b(CmbEstabe);
    CmbEstabe->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      CmbEstabe->addItem(NuloTexto(adoRSAux.value(2)),
                         Clientes::CodigoEstab(NuloNumero(adoRSAux.value(0)), NuloNumero(adoRSAux.value(1))));
    CmbEstabe->setCurrentIndex(-1);
  }
  MensagemStatus(QStringLiteral("Preenchendo colaboradores..."));
  if (!refazColaboradores(cmbVendedor, intEmpresa, "V", "col_codigo", true)) return;
  if (!refazColaboradores(CmbComprador, intEmpresa, "C", "col_codigo", true)) return;
  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento..."));
  if (!refazCondicoes({lstCondicoes}, intEmpresa, true)) return;
  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento para comprador..."));
  if (!refazCondicoes({lstCondPag}, intEmpresa, true)) return;
  if (!refazConvenios(intEmpresa)) return;
  strSql = QStringLiteral("select gru_codigo, gru_descricao from ") + NomeTabela(QStringLiteral("grupo")) +
           QStringLiteral(" where gru_desabilitado = ? order by gru_descricao");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {QStringLiteral("N")})) return;
  const QVariant antes = fornCodigo(cmbGrupo);
  {
    const QSignalBlocker b(cmbGrupo);
    cmbGrupo->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      cmbGrupo->addItem(NuloTexto(adoRSAux.value(1)), NuloNumero(adoRSAux.value(0)));
  }
  fornEscolhe(cmbGrupo, antes);
  MensagemStatus(QString());
}

void frmccpFornecedores::Form_Unload() {
  if (descarregada_) return;
  descarregada_ = true;
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  grdContatos->GravaLinha();
  if (adoRSCadastro.isOpen()) adoRSCadastro.Close();
  MensagemStatus(QString());
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

bool frmccpFornecedores::event(QEvent* e) {
  const bool r = QWidget::event(e);
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return r;
}

// ---- Clearing and showing

void frmccpFornecedores::Limpar() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
    e->clear();
  }
  for (QComboBox* c : findChildren<QComboBox*>()) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(QString());
  }
  for (QListWidget* l : {lstCondicoes, lstCondPag}) fornEscolhe(l, QVariant());
  chkDesab->setChecked(false);
  for (QRadioButton* o : optForma) fornDesmarca(o);
  optDocto0->setChecked(true);
  optDocto_Click();
  cmbStatus->setCurrentIndex(0);
  cmbEnquadra->setCurrentIndex(1);
  TdbDataCad->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  tdbDataAdm->clear();
  mascaraCeps(Clientes::MascaraCepBrasil);
  propoePais();
  CarregaContatos();
  ProtocoloBotoes::BotoesNavegacao(adoRSCadastro);
  legenda();
  if (tdbNumDocto->isVisibleTo(this)) foca(tdbNumDocto);
}

void frmccpFornecedores::Display() {
  using namespace clientes_p;
  db::Recordset& rs = adoRSCadastro;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
  const bool fisica = !rs.value("cf_tipo_docto").isNull() && rs.value("cf_tipo_docto").toInt() == 0;
  (fisica ? optDocto0 : optDocto1)->setChecked(true);
  optDocto_Click();
  mostraComum(rs);
  const int status = rs.value("cf_status").isNull() ? -1 : rs.value("cf_status").toInt();
  cmbStatus->setCurrentIndex(status >= 0 && status < 4 ? status : -1);
  fornEscolhe(cmbEnquadra, rs.value("cf_enquadra"));
  {
    const QSignalBlocker b(cmbGrupo);
    cmbGrupo->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbGrupo, NuloNumero(rs.value("gru_codigo"))));
  }
  CarregaContatos();
  if (CmbEstabe->currentIndex() < 0 && CmbEstabe->count() > 0) {
    const QSignalBlocker b(CmbEstabe);
    CmbEstabe->setCurrentIndex(0);
  }
  PreencheDetalhesEstab();
  ProtocoloBotoes::BotoesNavegacao(rs);
  MensagemStatus(QString());
  legenda();
  FraCompra->setEnabled(true);
  FraFaturamento->setEnabled(true);
}

void frmccpFornecedores::CarregaContatos() {
  CadastroCliFor::CarregaContatos(grdContatos, adoRSContatos, tdbNumDocto->texto());
}

// ---- Writing

void frmccpFornecedores::Setrecord() { gravaComum(adoRSCadastro); }

bool frmccpFornecedores::ConsisteCampos() {
  if (!ConsisteCaixas(this)) return false;
  auto falha = [&](const char* texto, QWidget* campo) {
    mensagem(QString::fromUtf8(texto), "64", QStringLiteral("Consistência"));
    foca(campo);
    return false;
  };
  auto status = [](const char* t) { MensagemStatus(QString::fromUtf8(t)); };
  auto semEntrada = [](const QComboBox* c) { return c->currentIndex() < 0; };
  auto semUF = [](const QComboBox* c) { return !clientes_p::ufEscolhida(c); };
  status("Consistindo documento...");
  if (fornZero(tdbNumDocto)) return falha("Documento não pode ser zero.", tdbNumDocto);
  const QString digitos = tdbNumDocto->valor();
  if (optDocto1->isChecked() ? !Ver_cgccpf::dvcgc(digitos, false) : !Ver_cgccpf::dvcpf(digitos, false))
    return falha(optDocto0->isChecked() ? "CPF inválido! Corrija!" : "CNPJ inválido! Corrija!", tdbNumDocto);
  status("Consistindo nome...");
  if (fornBranco(tdbNome)) return falha("Nome não pode ser em branco.", tdbNome);
  status("Consistindo status...");
  if (semEntrada(cmbStatus)) return falha("Selecione o status!", cmbStatus);
  status("Consistindo enquadramento...");
  if (semEntrada(cmbEnquadra)) return falha("Selecione o enquadramento!", cmbEnquadra);
  struct Passo {
    const char* status;
    const char* mensagem;
    QWidget* campo;
    bool falhou;
  };
  const Passo enderecos[] = {
      {"Consistindo endereço...", "Endereço não pode ser em branco.", tdbEnder, fornBranco(tdbEnder)},
      {"Consistindo CEP...", "CEP não pode ter menos de 8 (oito) algarismos.", TdbCEP, TdbCEP->valor().size() < 8},
      {"Consistindo cidade...", "Cidade não pode ser em branco.", tdbCidade, fornBranco(tdbCidade)},
      {"Consistindo UF...", "UF não pode ser em branco.", cmbUF, semUF(cmbUF)},
      {"Consistindo endereço de cobrança...", "Endereço de cobrança não pode ser em branco.", tdbEnderCob,
       fornBranco(tdbEnderCob)},
      {"Consistindo CEP de cobrança...", "CEP de cobrança não pode ter menos de 8 (oito) algarismos.", tdbCEPCob,
       tdbCEPCob->valor().size() < 8},
      {"Consistindo cidade de cobrança...", "Cidade de cobrança não pode ser em branco.", tdbCidadeCob,
       fornBranco(tdbCidadeCob)},
      {"Consistindo UF de cobrança...", "UF de cobrança não pode ser em branco.", cmbUFCob, semUF(cmbUFCob)},
      {"Consistindo endereço de entrega...", "Endereço de entrega não pode ser em branco.", tdbEnderEnt,
       fornBranco(tdbEnderEnt)},
      {"Consistindo CEP de entrega...", "CEP de entrega não pode ter menos de 8 (oito) algarismos.", tdbCEPEnt,
       tdbCEPEnt->valor().size() < 8},
      {"Consistindo cidade de entrega...", "Cidade de entrega não pode ser em branco.", tdbCidadeEnt,
       fornBranco(tdbCidadeEnt)},
      {"Consistindo UF de entrega...", "UF de entrega não pode ser em branco.", cmbUFEnt, semUF(cmbUFEnt)},
      {"Consistindo País...", "País não pode ser em branco.", Tdbpais, fornBranco(Tdbpais)},
  };
  for (const Passo& p : enderecos) {
    status(p.status);
    if (p.falhou) return falha(p.mensagem, p.campo);
  }
  status("Validando Inscrição Estadual...");
  if (optDocto1->isChecked() && !fornBranco(tdbIERG) &&
      inscricao::ConsisteInscricaoEstadual(SoNumeros(tdbIERG->text().trimmed()), cmbUF->currentText()) == 1)
    return falha("Inscrição Estadual Inválida.", tdbIERG);
  return true;
}

void frmccpFornecedores::aposIncluir() { Limpar(); }

void frmccpFornecedores::Atualiza() {
  if (!confereAtualizacao(false, "Atualiza")) return;
  const QString docto = tdbNumDocto->texto();
  clientes_p::ponteiro(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Atualizando registro..."));
  try {
    // The row written is the one of the typed document: the shown row when it is that party,
    // else the recordset moves to it, or is reopened on it when it does not hold it.
    const bool mostrada = adoRSCadastro.isOpen() && !adoRSCadastro.Eof() && !adoRSCadastro.Bof() &&
                          NuloTexto(adoRSCadastro.value("cf_docto")) == docto;
    if (!mostrada) {
      bool achou = false;
      if (adoRSCadastro.isOpen() && adoRSCadastro.RecordCount() > 0)
        for (adoRSCadastro.MoveFirst(); !adoRSCadastro.Eof(); adoRSCadastro.MoveNext())
          if (NuloTexto(adoRSCadastro.value("cf_docto")) == docto) {
            achou = true;
            break;
          }
      if (!achou && !reabre(QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) +
                                QStringLiteral(" where cf_docto = ? order by cf_nome"),
                            {docto}))
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("clifor"));
    }
    Setrecord();
    adoRSCadastro.Update();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccpFornecedores.Atualiza"));
    clientes_p::ponteiro(ui::vbDefault);
    MensagemStatus(QString());
    CancelaEdicao(adoRSCadastro, 1);
    mensagem(QStringLiteral("A atualização não pode ser efetuada.") + clientes_p::kQuebra +
                 QStringLiteral("Acerte e tente novamente!") + clientes_p::kQuebra + vb::Err().Description,
             "32", titulo("Atualiza"));
    Limpar();
    foca(tdbNumDocto);
    return;
  }
  if (adoRSCadastro.Eof()) {
    mensagem(clientes_p::kSemLinhas, "64", titulo("Procura"));
    Limpar();
    foca(tdbNumDocto);
  } else {
    Display();
  }
  clientes_p::ponteiro(ui::vbDefault);
  MensagemStatus(QString());
}

// ---- Search

void frmccpFornecedores::Procurar() {
  clientes_p::ponteiro(ui::vbHourglass);
  try {
    MensagemStatus(QStringLiteral("Definindo chave de pesquisa..."));
    const bool vendedor = !fornBranco(tdbVend);
    QString sql = QStringLiteral("select a.* from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" a");
    if (vendedor) sql += QStringLiteral(", ") + NomeTabela(QStringLiteral("clifor_fat")) + QStringLiteral(" b");
    QStringList cond;
    QVariantList valores;
    if (!filtroStatus()) {
      cond << QStringLiteral("a.cf_status <= 3");
    } else {
      if (cmbStatus->currentIndex() < 0) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Selecione o status!"));
      const int status = cmbStatus->currentData().toInt();
      if (status == 2)
        cond << QStringLiteral("(a.cf_status = 2 or a.cf_status = 0)");
      else if (status == 3)
        cond << QStringLiteral("(a.cf_status = 3 or a.cf_status = 1)");
      else {
        cond << QStringLiteral("a.cf_status = ?");
        valores << status;
      }
    }
    filtrosComuns(cond, valores);
    if (vendedor) {
      cond << QStringLiteral("b.emp_codigo = ?") << QStringLiteral("b.est_codigo = ?")
           << QStringLiteral("b.col_codigo = ?") << QStringLiteral("b.cf_docto = a.cf_docto");
      bool ok = false;
      const QString vend = tdbVend->text().remove(QLatin1Char(' '));
      const qlonglong numero = vend.toLongLong(&ok);
      if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Vendedor inválido: ") + vend);
      valores << intEmpresa << intEstab << numero;
    }
    sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and ")) + QStringLiteral(" order by a.cf_nome");
    abreProcura(sql, valores);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccpFornecedores.Procurar"));
    clientes_p::ponteiro(ui::vbDefault);
    MensagemStatus(QString());
    mensagem(QStringLiteral("As informações para procura não são válidas.") + clientes_p::kQuebra +
                 QStringLiteral("Acerte e tente novamente!") + clientes_p::kQuebra + vb::Err().Description,
             "32", titulo("Procura"));
    Limpar();
    foca(tdbNumDocto);
  }
}

// ---- Billing data per establishment

void frmccpFornecedores::limpaDetalhes() {
  for (QLineEdit* e : {TdbComp, tdbVend, static_cast<QLineEdit*>(tdbNivel), TdbPag, tdbCP}) e->clear();
  tdbCodPedido->setValor(0);
  tdbDescFinan->setValor(0);
  for (QComboBox* c : {CmbComprador, cmbVendedor, cmbConvenio}) fornEscolhe(c, QVariant());
  for (QListWidget* l : {lstCondicoes, lstCondPag}) fornEscolhe(l, QVariant());
  for (QRadioButton* o : optForma) fornDesmarca(o);
}

void frmccpFornecedores::PreencheDetalhesEstab() {
  const std::optional<int> estab = estabEscolhido();
  if (!estab) {
    semEstabelecimento();
    limpaDetalhes();
    return;
  }
  const int emp = Clientes::EmpresaDoCodigo(*estab), est = Clientes::EstabDoCodigo(*estab);
  MensagemStatus(QStringLiteral("Preenchendo vendedor..."));
  if (!refazColaboradores(cmbVendedor, emp, "V", "col_nome", false)) return;
  MensagemStatus(QStringLiteral("Preenchendo comprador..."));
  if (!refazColaboradores(CmbComprador, emp, "C", "col_nome", false)) return;
  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento vendedor/comprador ..."));
  if (!refazCondicoes({lstCondicoes, lstCondPag}, emp, false)) return;
  MensagemStatus(QStringLiteral("Preenchendo convênios ..."));
  if (!refazConvenios(emp)) return;
  MensagemStatus(QStringLiteral("Preenchendo detalhes por estabelecimento..."));
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor_fat")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {emp, est, tdbNumDocto->texto()})) return;
  if (adoRSAux2.Eof()) {
    limpaDetalhes();
    MensagemStatus(QString());
    return;
  }
  db::Recordset& f = adoRSAux2;
  TdbComp->setText(NuloTexto(f.value("com_codigo")));
  tdbVend->setText(NuloTexto(f.value("col_codigo")));
  tdbNivel->setText(NuloTexto(f.value("cf_nivel")));
  tdbCodPedido->setValor(NuloNumero(f.value("par_distribuidora")));
  tdbDescFinan->setValor(f.value("cf_descfinan").isNull() ? QVariant(0) : f.value("cf_descfinan"));
  const QVariant forma = f.value("cff_forma");
  if (!forma.isNull())
    for (int i = 0; i < 4; ++i) {
      if (forma.toInt() == i) {
        optForma[i]->setChecked(true);
        optForma_Click(i);
      } else {
        fornDesmarca(optForma[i]);
      }
    }
  fornEscolhe(CmbComprador, f.value("com_codigo"));
  fornEscolhe(cmbVendedor, f.value("col_codigo"));
  fornEscolhe(lstCondicoes, f.value("cpr_num"));
  fornEscolhe(lstCondPag, f.value("cpr_numcompra"));
  const QString conv = NuloTexto(f.value("conv_docto"));
  {
    const QSignalBlocker b(cmbConvenio);
    cmbConvenio->setCurrentIndex(conv.isEmpty() ? -1 : cmbConvenio->findData(conv));
  }
  MensagemStatus(QString());
}

void frmccpFornecedores::lstCondicoes_Click() {
  const std::optional<int> estab = estabEscolhido();
  if (!estab || !lstCondicoes->currentItem()) return;
  CadastroCliFor::DescreveCondicao(Clientes::EmpresaDoCodigo(*estab), fornCodigo(lstCondicoes), lblAlteracao,
                                   lblParcelas);
}

void frmccpFornecedores::lstCondPag_Click() {
  const std::optional<int> estab = estabEscolhido();
  if (!estab || !lstCondPag->currentItem()) return;
  CadastroCliFor::DescreveCondicao(Clientes::EmpresaDoCodigo(*estab), fornCodigo(lstCondPag), LblDesc, LblPar);
}

void frmccpFornecedores::optForma_Click(int indice) {
  lblConvenio->setEnabled(indice == 3);
  cmbConvenio->setEnabled(indice == 3);
}

void frmccpFornecedores::codigoDeixado(QLineEdit* caixaCodigo) {
  bool ok = false;
  const double d = caixaCodigo->text().trimmed().toDouble(&ok);
  const QVariant codigo = ok ? QVariant(qRound(d)) : QVariant();
  if (caixaCodigo == tdbVend) fornEscolhe(cmbVendedor, codigo);
  if (caixaCodigo == tdbCP) fornEscolhe(lstCondicoes, codigo);
  if (caixaCodigo == TdbPag) fornEscolhe(lstCondPag, codigo);
}

void frmccpFornecedores::ctbGravar_Click() {
  MensagemStatus(QStringLiteral("Consistindo nível..."));
  MensagemStatus(QStringLiteral("Consistindo estabelecimento..."));
  if (!estabEscolhido()) {
    mensagem(QStringLiteral("Informe o estabelecimento!"), "64", QStringLiteral("Consistência"));
    foca(CmbEstabe);
    MensagemStatus(QString());
    return;
  }
  if (gravaFaturamento()) PreencheDetalhesEstab();
  MensagemStatus(QString());
}

bool frmccpFornecedores::gravaFaturamento() {
  MensagemStatus(QStringLiteral("Procurando registro..."));
  // The current supplier is the row shown; with none, or with the document box no longer
  // showing it, nothing is written: the row would go to another party than the one typed.
  const bool atual = adoRSCadastro.isOpen() && !adoRSCadastro.Eof() && !adoRSCadastro.Bof();
  const QString docto = atual ? NuloTexto(adoRSCadastro.value("cf_docto")) : QString();
  bool existe = false;
  if (atual && docto == tdbNumDocto->texto()) {
    strSql = QStringLiteral("select cf_docto from ") + NomeTabela(QStringLiteral("clifor")) +
             QStringLiteral(" where cf_docto = ?");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return false;
    existe = !adoRSAux2.Eof();
  }
  if (!existe) {
    mensagem(QStringLiteral("Fornecedor não cadastrado."), "16", titulo("Inclusão"));
    foca(CmbEstabe);
    return false;
  }
  const int codigo = *estabEscolhido();
  const int emp = Clientes::EmpresaDoCodigo(codigo), est = Clientes::EstabDoCodigo(codigo);
  strSql = QStringLiteral("select cf_docto from ") + NomeTabela(QStringLiteral("clifor_fat")) +
           QStringLiteral(" where cf_docto = ? and emp_codigo = ? and est_codigo = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto, emp, est})) return false;
  const bool linha = !adoRSAux2.Eof();
  QVariant conv(QMetaType(QMetaType::QString));
  if (cmbConvenio->currentIndex() >= 0) {
    strSql = QStringLiteral("select conv_docto from ") + NomeTabela(QStringLiteral("convenios")) +
             QStringLiteral(" where emp_codigo = ? and conv_nome = ?");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {emp, cmbConvenio->currentText()})) return false;
    if (adoRSAux2.Eof()) {
      vb::Err().Description = QStringLiteral("Convênio não cadastrado: ") + cmbConvenio->currentText();
      GravaLogErro(QStringLiteral("frmccpFornecedores.ctbGravar"));
      mensagem(QStringLiteral("Não foi possível gravar os dados de faturamento.") + clientes_p::kQuebra +
                   vb::Err().Description,
               "16", QStringLiteral("Inclusão Tabela clifor_fat"));
      return false;
    }
    conv = adoRSAux2.value(0);
  }
  int forma = 0;
  for (int i = 0; i < 4; ++i)
    if (optForma[i]->isChecked()) forma = i;
  const QString nivelTexto = tdbNivel->text().trimmed();
  const QVariant nivel = nivelTexto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(nivelTexto);
  const QVariant descFinan = tdbDescFinan->valor().value_or(0);
  QVariantList valores = {fornCodigo(cmbVendedor), fornCodigo(CmbComprador), fornCodigo(lstCondicoes),
                          fornCodigo(lstCondPag), forma, nivel, descFinan, ui::clock().today()};
  if (linha) {
    QString conjunto = QStringLiteral("col_codigo = ?, com_codigo = ?, cpr_num = ?, cpr_numcompra = ?, cff_forma = ?, "
                                      "cf_nivel = ?, cf_descfinan = ?, dat_alteracao = ?");
    if (!conv.isNull()) {
      conjunto += QStringLiteral(", conv_docto = ?");
      valores << conv;
    }
    strCmd = QStringLiteral("update ") + NomeTabela(QStringLiteral("clifor_fat")) + QStringLiteral(" set ") + conjunto +
             QStringLiteral(" where emp_codigo = ? and est_codigo = ? and cf_docto = ?");
    valores << emp << est << docto;
  } else {
    strCmd = QStringLiteral("insert into ") + NomeTabela(QStringLiteral("clifor_fat")) +
             QStringLiteral(" (col_codigo, com_codigo, cpr_num, cpr_numcompra, cff_forma, cf_nivel, cf_descfinan, "
                            "dat_alteracao, conv_docto, cf_ultimacompra, par_distribuidora, cf_docto, emp_codigo, "
                            "est_codigo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    valores << conv << QVariant(QMetaType(QMetaType::QDateTime))
            << int(tdbCodPedido->valor().value_or(0)) << docto << emp << est;
  }
  try {
    cnnBanco.Execute(strCmd, valores);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccpFornecedores.ctbGravar"));
    mensagem(QStringLiteral("Não foi possível gravar os dados de faturamento.") + clientes_p::kQuebra +
                 vb::Err().Description,
             "16", QStringLiteral("Inclusão Tabela clifor_fat"));
    return false;
  }
  return true;
}

// ---- Entry aids

void frmccpFornecedores::tdbCodigo_Preenche() {
  if (const auto codigo = CadastroCliFor::ProximoCodigo()) tdbCodigo->setText(*codigo);
}

void frmccpFornecedores::CmdCep_Click() {
  frmCep::Importa({tdbCidade, tdbEnder, tdbBairro, TdbCEP, cmbUF, Tdbpais, tdbCodCid, {TdbCEP, tdbCEPCob, tdbCEPEnt}});
  foca(tdbEnder);
}

// ---- Keys and field events

bool frmccpFornecedores::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F1) {
      CmdCep_Click();
      return true;
    }
    if (o == tdbCodigo && k->key() == Qt::Key_F5) {
      tdbCodigo_Preenche();
      return true;
    }
    if (o == CmbEstabe) QTimer::singleShot(0, this, [this] { PreencheDetalhesEstab(); });
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      const std::pair<QObject*, QWidget*> ordem[] = {
          {chkDesab, tdbNumDocto},  {optDocto0, tdbNumDocto},    {optDocto1, tdbNumDocto}, {cmbStatus, TdbDataCad},
          {cmbGrupo, cmbEnquadra},  {cmbEnquadra, tdbEnder},     {cmbUF, cmdOMesmo},       {cmbUFCob, cmdMesmoEnt},
          {cmbUFEnt, tdbFone},      {cmbSexo, tdbCNome},         {cmbVendedor, tdbCP},     {lstCondicoes, tdbDescFinan},
          {optForma[0], TdbComp},   {optForma[1], TdbComp},      {optForma[2], TdbComp},   {optForma[3], TdbComp},
          {CmbComprador, TdbPag},   {lstCondPag, tdbNivel}};
      for (const auto& [de, para] : ordem)
        if (o == de) {
          foca(para);
          return true;
        }
      if (o == CmbEstabe) {
        if (tdbVend->isEnabled()) foca(tdbVend);
        return true;
      }
    }
  } else if (e->type() == QEvent::MouseButtonDblClick) {
    if (o == tdbCodigo) tdbCodigo_Preenche();
  } else if (e->type() == QEvent::FocusIn) {
    focoComum(o, e);
  } else if (e->type() == QEvent::FocusOut) {
    if (focoComum(o, e) && o == tdbObs) QTimer::singleShot(0, this, [this] { grdContatos->setFocus(); });
    if (o == CmbEstabe) PreencheDetalhesEstab();
    if (o == tdbVend || o == tdbCP || o == TdbPag) codigoDeixado(static_cast<QLineEdit*>(o));
  }
  return QWidget::eventFilter(o, e);
}
