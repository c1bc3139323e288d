#include "masterdata/produtos/frmestPrecos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/cadastro/ListasCadastro.h"
#include "masterdata/cadastro/acrListaCadastro.h"
#include "common/janelas/uscQuadel.h"
#include "masterdata/produtos/CamposProduto.h"
#include "masterdata/produtos/ChavesProduto.h"
#include "platform/db/BatchInsert.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/Dimensiona.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using namespace Produtos;

db::Recordset adoRSPrecos;

namespace {

QString g_sqlPrecos;
QVariantList g_valoresPrecos;

const QString kJanela = QStringLiteral("frmestPrecos");
const QString kLegenda = QStringLiteral("Preços dos Produtos");

const QString kTabela = QStringLiteral("precos");

QString tituloPreco(const char* operacao) { return QString::fromUtf8(operacao) + QStringLiteral(" Tabela ") + kTabela; }

QString taxa(double d) { return vb::Format(d, kDinheiro); }

}  // namespace

bool AbrePrecos(const QString& sql, const QVariantList& valores) {
  strSql = sql;
  if (!abretabela(adoRSPrecos, sql, cnnBanco, 0, valores)) return false;
  g_sqlPrecos = sql;
  g_valoresPrecos = valores;
  return true;
}

frmestPrecos::frmestPrecos() {
  setObjectName(kJanela);
  setWindowTitle(kLegenda);
  setProperty("Tag", QString());
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  montaTela();
}

frmestPrecos::~frmestPrecos() {
  if (adoRSPrecos.isOpen()) adoRSPrecos.Close();
}

QWidget* frmestPrecos::Carrega() {
  auto* w = new frmestPrecos;
  if (!w->Form_Load()) {
    delete w;
    return nullptr;
  }
  return w;
}

void frmestPrecos::montaTela() {
  auto caixa = [this](const QString& nome, const QString& dica = {}) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setToolTip(dica);
    return e;
  };
  auto numero = [this](const QString& nome, const QString& dica = {}) {
    auto* e = new CaixaDinheiro(this);
    e->setObjectName(nome);
    e->setToolTip(dica);
    return e;
  };
  auto data = [this](const QString& nome, const QString& dica) {
    auto* e = new CaixaData(this);
    e->setObjectName(nome);
    e->setToolTip(dica);
    return e;
  };
  auto rotulado = [this](const QString& texto, QWidget* w) {
    auto* l = new QLabel(texto, this);
    l->setBuddy(w);
    return l;
  };
  auto lista = [this](const QString& nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    return c;
  };
  auto* principal = new QVBoxLayout(this);
  quadelresa = new uscQuadel(this);
  quadelresa->setObjectName(QStringLiteral("quadelresa"));
  principal->addWidget(quadelresa);
  auto* linhaEstab = new QHBoxLayout;
  linhaEstab->addWidget(new QLabel(QStringLiteral("Estabelecimento:"), this));
  lblEstabelecimento = new QLabel(this);
  lblEstabelecimento->setObjectName(QStringLiteral("lblEstabelecimento"));
  linhaEstab->addWidget(lblEstabelecimento, 1);
  principal->addLayout(linhaEstab);
  tabFacil = new widgets::Abas(this);
  tabFacil->setObjectName(QStringLiteral("tabFacil"));
  principal->addWidget(tabFacil);
  const auto numeros = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), this);

  // "Um a Um"
  auto* t0 = new QWidget;
  auto* g0 = new QGridLayout(t0);
  tdbCodigo = caixa(QStringLiteral("tdbCodigo"), QStringLiteral("Código do produto"));
  tdbCodigo->setMaxLength(20);
  tdbDescricao = caixa(QStringLiteral("tdbDescricao"), QStringLiteral("Descrição do produto"));
  tdbDescricao->setMaxLength(60);  // the register's description, shown whole
  widgets::DimensionaCaixa(tdbDescricao, 20, 60);
  cmdBuscaProd = new QToolButton(this);
  cmdBuscaProd->setObjectName(QStringLiteral("cmdBuscaProd"));
  cmdBuscaProd->setToolTip(QStringLiteral("busca de produtos de acordo com código/descrição"));
  tdbTab = caixa(QStringLiteral("tdbTab"), QStringLiteral("Código da tabela de preço"));
  tdbTab->setValidator(numeros);
  cmbTab = lista(QStringLiteral("cmbTab"));
  cmbTab->setToolTip(QStringLiteral("Tabelas de preços"));
  auto* fraOpcoes = new QGroupBox(QStringLiteral("Opções para cálculo do valor"), this);
  fraOpcoes->setObjectName(QStringLiteral("fraOpcoes"));
  auto* go = new QGridLayout(fraOpcoes);
  const char* opcoes[2][3] = {{"Margem de", "% sobre o custo médio", "Porcetagem sobre o custo médio do produto"},
                              {"Acréscimo de R$", "sobre o custo médio", "Valor de acréscimo em R$ sobre o custo médio do produto"}};
  auto* grupo = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    optOpcoes[i] = new QRadioButton(QString::fromUtf8(opcoes[i][0]), this);
    optOpcoes[i]->setObjectName(QStringLiteral("optOpcoes_%1").arg(i));
    grupo->addButton(optOpcoes[i]);
    tdbOpcoes[i] = numero(QStringLiteral("tdbOpcoes_%1").arg(i), QString::fromUtf8(opcoes[i][2]));
    static_cast<CaixaNumero*>(tdbOpcoes[i])->setRotulo(QString::fromUtf8(opcoes[i][0]));
    go->addWidget(optOpcoes[i], i, 0);
    go->addWidget(tdbOpcoes[i], i, 1);
    go->addWidget(new QLabel(QString::fromUtf8(opcoes[i][1]), this), i, 2);
    connect(optOpcoes[i], &QRadioButton::clicked, this, [this, i] { OpcaoClicada(i); });
    connect(tdbOpcoes[i], &QLineEdit::textEdited, this, [this, i] { OpcaoAlterada(i); });
    optOpcoes[i]->installEventFilter(this);
  }
  tdbDesconto = numero(QStringLiteral("tdbDesconto"), QStringLiteral("Percentual máximo de desconto permitido para o item"));
  tdbValor = numero(QStringLiteral("tdbValor"), QStringLiteral("Valor para venda"));
  static_cast<CaixaNumero*>(tdbValor)->setObrigatorio(true);
  tdbdescProm = numero(QStringLiteral("tdbdescProm"), QStringLiteral("Desconto para promoção"));
  tdbPromocao = numero(QStringLiteral("tdbPromocao"), QStringLiteral("Preço na promoção"));
  tdbDataInicial = data(QStringLiteral("tdbDataInicial"), QStringLiteral("Período inicial da promoção"));
  tdbDataFinal = data(QStringLiteral("tdbDataFinal"), QStringLiteral("Período final da promoção"));
  auto* frame2 = new QGroupBox(QStringLiteral("Período de Validade da Promoção"), this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  auto* gf = new QGridLayout(frame2);
  gf->addWidget(rotulado(QStringLiteral("Dt. Inicial"), tdbDataInicial), 0, 0);
  gf->addWidget(tdbDataInicial, 0, 1);
  gf->addWidget(rotulado(QStringLiteral("Dt. Final"), tdbDataFinal), 0, 2);
  gf->addWidget(tdbDataFinal, 0, 3);
  int l = 0;
  g0->addWidget(new QLabel(QStringLiteral("Código"), this), l, 0);
  g0->addWidget(tdbCodigo, l, 1);
  g0->addWidget(new QLabel(QStringLiteral("Descrição"), this), l, 2);
  g0->addWidget(tdbDescricao, l, 3);
  g0->addWidget(cmdBuscaProd, l++, 4);
  g0->addWidget(new QLabel(QStringLiteral("Tabela de Preços"), this), l, 0);
  g0->addWidget(tdbTab, l, 1);
  g0->addWidget(cmbTab, l++, 2, 1, 3);
  g0->addWidget(fraOpcoes, l++, 0, 1, 5);
  for (const auto& [texto, w] : QList<QPair<QString, QLineEdit*>>{{QStringLiteral("% de Desconto"), tdbDesconto},
                                                                  {QStringLiteral("Valor de Venda"), tdbValor},
                                                                  {QStringLiteral("Desc. Promoção"), tdbdescProm},
                                                                  {QStringLiteral("Valor de Promoção"), tdbPromocao}}) {
    g0->addWidget(rotulado(texto, w), l, 0);
    g0->addWidget(w, l++, 1);
  }
  g0->addWidget(frame2, l++, 0, 1, 5);
  tabFacil->addTab(t0, QStringLiteral("Um a Um"));

  // "Derivar de outra tabela" and "Reajustar Tabela"
  auto opcoesD = [this](QGridLayout* g, int de, const char* sobre) {
    auto* grupoD = new QButtonGroup(this);
    const char* rotulos[4][2] = {{"Desconto de", "%"}, {"Acréscimo de", "%"}, {"Desconto de R$", ""}, {"Acréscimo de R$", ""}};
    for (int k = 0; k < 4; ++k) {
      const int i = de + k;
      optOpcoesD[i] = new QRadioButton(QString::fromUtf8(rotulos[k][0]), this);
      optOpcoesD[i]->setObjectName(QStringLiteral("optOpcoesD_%1").arg(i));
      grupoD->addButton(optOpcoesD[i]);
      auto* caixaD = new CaixaDinheiro(this);
      caixaD->setRotulo(QString::fromUtf8(rotulos[k][0]));
      tdbOpcoesD[i] = caixaD;
      tdbOpcoesD[i]->setObjectName(QStringLiteral("tdbOpcoesD_%1").arg(i));
      g->addWidget(optOpcoesD[i], k, 0);
      g->addWidget(tdbOpcoesD[i], k, 1);
      g->addWidget(new QLabel(QString::fromUtf8(rotulos[k][1]) + (k < 2 ? QStringLiteral(" ") : QString()) +
                                  QString::fromUtf8(sobre),
                              this),
                   k, 2);
    }
  };
  auto* t1 = new QWidget;
  auto* g1 = new QGridLayout(t1);
  CmbEstabe = lista(QStringLiteral("CmbEstabe"));
  tdbTabOri = caixa(QStringLiteral("tdbTabOri"));
  tdbTabDest = caixa(QStringLiteral("tdbTabDest"));
  cmbTabOri = lista(QStringLiteral("cmbTabOri"));
  cmbTabDest = lista(QStringLiteral("cmbTabDest"));
  g1->addWidget(new QLabel(QStringLiteral("Estabelecimento"), this), 0, 0);
  g1->addWidget(CmbEstabe, 0, 1, 1, 2);
  g1->addWidget(new QLabel(QStringLiteral("Tabela de Preços Origem"), this), 1, 0);
  g1->addWidget(tdbTabOri, 1, 1);
  g1->addWidget(cmbTabOri, 1, 2);
  g1->addWidget(new QLabel(QStringLiteral("Tabela de Preços Destino"), this), 2, 0);
  g1->addWidget(tdbTabDest, 2, 1);
  g1->addWidget(cmbTabDest, 2, 2);
  auto* fraD = new QGroupBox(QStringLiteral("Opções para cálculo do valor"), this);
  fraD->setObjectName(QStringLiteral("fraOpcoesD"));
  auto* gd = new QGridLayout(fraD);
  opcoesD(gd, 0, "sobre cada valor da Tabela Origem");
  g1->addWidget(fraD, 3, 0, 1, 3);
  tabFacil->addTab(t1, QStringLiteral("Derivar de outra tabela"));

  auto* t2 = new QWidget;
  auto* g2 = new QGridLayout(t2);
  tdbTabela = caixa(QStringLiteral("tdbTabela"));
  cmbTabela = lista(QStringLiteral("cmbTabela"));
  tdbDepto = caixa(QStringLiteral("tdbDepto"));
  cmbDeptos = lista(QStringLiteral("cmbDeptos"));
  tdbClasse = caixa(QStringLiteral("tdbClasse"));
  cmbClasse = lista(QStringLiteral("cmbClasse"));
  tdbSubc = caixa(QStringLiteral("tdbSubc"));
  cmbSubc = lista(QStringLiteral("cmbSubc"));
  int r = 0;
  for (const auto& [texto, c, cb] : QList<std::tuple<QString, QLineEdit*, QComboBox*>>{
           {QStringLiteral("Tabela de Preços"), tdbTabela, cmbTabela},
           {QStringLiteral("Departam.:"), tdbDepto, cmbDeptos},
           {QStringLiteral("Classe:"), tdbClasse, cmbClasse},
           {QStringLiteral("Subclasse:"), tdbSubc, cmbSubc}}) {
    g2->addWidget(new QLabel(texto, this), r, 0);
    g2->addWidget(c, r, 1);
    g2->addWidget(cb, r++, 2);
  }
  auto* frame1 = new QGroupBox(QStringLiteral("Opções para cálculo do valor"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* gr = new QGridLayout(frame1);
  opcoesD(gr, 4, "sobre cada valor atual");
  g2->addWidget(frame1, r, 0, 1, 3);
  tabFacil->addTab(t2, QStringLiteral("Reajustar Tabela"));

  // Code box and list pairs: choosing writes the key, leaving the box chooses the entry.
  pares_ = {{cmbTab, tdbTab},       {cmbTabOri, tdbTabOri}, {cmbTabDest, tdbTabDest}, {cmbTabela, tdbTabela},
            {cmbDeptos, tdbDepto},  {cmbClasse, tdbClasse}, {cmbSubc, tdbSubc}};
  for (const auto& [cb, c] : pares_) {
    QComboBox* lista = cb;
    QLineEdit* codigo = c;
    connect(lista, &QComboBox::currentIndexChanged, this, [lista, codigo](int i) {
      if (i >= 0) codigo->setText(lista->itemData(i).toString());
    });
    codigo->installEventFilter(this);
    lista->installEventFilter(this);
  }
  for (QLineEdit* e : {tdbCodigo, tdbDescricao, tdbdescProm, tdbPromocao}) e->installEventFilter(this);
  connect(cmdBuscaProd, &QToolButton::clicked, this, [] {
    if (QWidget* busca = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(busca);
  });
}

// ---- Load

bool frmestPrecos::abreEstabelecimento() {
  return AbrePrecos(QStringLiteral("select * from ") + NomeTabela(QStringLiteral("precos")) +
                        QStringLiteral(" where emp_codigo = ? and est_codigo = ? order by prod_codigo"),
                    {int(intEmpresa), int(intEstab)});
}

bool frmestPrecos::Form_Load() {
  ProtocoloBotoes::Participa(this, &adoRSPrecos);
  quadelresa->setConexao(&cnnBanco);
  quadelresa->setESQL(strBanco == QLatin1String("SQLServer"));
  quadelresa->setCodigo(intEmpresa);
  lblEstabelecimento->setText(strEstabNome);

  MensagemStatus(QStringLiteral("Preenchendo tabelas..."));
  strSql = QStringLiteral("select tab_codigo, tab_descr from ") + NomeTabela(QStringLiteral("tab_precos")) +
           QStringLiteral(" where emp_codigo = ? and tab_desabilitado = 'N' order by tab_descr");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return true;
  if (adoRSAux.Eof()) {
    mensagem(QStringLiteral("Não existem tabelas de preços cadastradas para essa empresa.!"), "64", QStringLiteral("Preços"));
    return false;
  }
  for (QComboBox* c : {cmbTab, cmbTabOri, cmbTabDest, cmbTabela}) {
    const QSignalBlocker b(c);
    c->clear();
    for (adoRSAux.MoveFirst(); !adoRSAux.Eof(); adoRSAux.MoveNext())
      c->addItem(NuloTexto(adoRSAux.value(1)), adoRSAux.value(0).toInt());
    c->setCurrentIndex(-1);
  }
  const struct {
    const char* status;
    const char* tabela;
    const char* codigo;
    const char* descricao;
    const char* flag;
    QComboBox* lista;
  } listas[] = {{"Preenchendo departamentos...", "departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", cmbDeptos},
                {"Preenchendo classes...", "classes", "clas_codigo", "clas_descr", "clas_desabilitado", cmbClasse},
                {"Preenchendo subclasses...", "subclasses", "sub_codigo", "sub_descr", "sub_desabilitado", cmbSubc}};
  for (const auto& l : listas) {
    MensagemStatus(QString::fromUtf8(l.status));
    strSql = QStringLiteral("select %1, %2 from ").arg(QString::fromLatin1(l.codigo), QString::fromLatin1(l.descricao)) +
             NomeTabela(QString::fromLatin1(l.tabela)) +
             QStringLiteral(" where emp_codigo = ? and %1 = 'N' order by %2")
                 .arg(QString::fromLatin1(l.flag), QString::fromLatin1(l.descricao));
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return true;
    if (adoRSAux.Eof()) continue;
    const QSignalBlocker b(l.lista);
    l.lista->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) l.lista->addItem(NuloTexto(adoRSAux.value(1)), adoRSAux.value(0).toInt());
    l.lista->setCurrentIndex(-1);
  }
  MensagemStatus(QStringLiteral("Preenchendo estabelecimentos..."));
  strSql = QStringLiteral("select emp_codigo, est_codigo, est_fantasia from ") +
           NomeTabela(QStringLiteral("estabelecimentos")) + QStringLiteral(" where est_desabilitado = 'N' order by est_fantasia");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return true;
  if (!adoRSAux.Eof()) {
    CmbEstabe->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      if (const auto k = Produtos::ChaveEstabelecimento(NuloNumero(adoRSAux.value(0)), NuloNumero(adoRSAux.value(1))))
        CmbEstabe->addItem(NuloTexto(adoRSAux.value(2)), *k);
    CmbEstabe->setCurrentIndex(-1);
  }
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!adoRSPrecos.isOpen() && !abreEstabelecimento()) return true;
  legenda();
  ProtocoloBotoes::BotoesNavegacao(adoRSPrecos);
  if (adoRSPrecos.Eof()) {
    Limpar();
    if (cmbTab->count() > 0) cmbTab->setCurrentIndex(0);
  } else {
    Display();
  }
  MensagemStatus(QString());
  return true;
}

// ---- Helpers

void frmestPrecos::legenda() { setWindowTitle(ContaRegistros(adoRSPrecos, kLegenda, false)); }

Tela frmestPrecos::tela() {
  return {adoRSPrecos, kTabela, tdbCodigo, [this] { Display(); }, [this] { Limpar(); }, [this] { legenda(); }};
}

void frmestPrecos::mensagem(const QString& texto, const char* botoes, const QString& tit) { Avisa(texto, botoes, tit); }

int frmestPrecos::tabelaEscolhida() const { return cmbTab->currentIndex() < 0 ? 0 : cmbTab->currentData().toInt(); }

void frmestPrecos::selecionaPrimeiras() {
  for (QRadioButton* o : {optOpcoes[0], optOpcoesD[0], optOpcoesD[4]}) o->setChecked(true);
}

void frmestPrecos::falhou(const std::exception& e, const char* operacao, int cancela) {
  Falhou(e, kJanela + QString::fromLatin1(operacao), cancela < 0 ? nullptr : &adoRSPrecos, cancela);
}

void frmestPrecos::requery() {
  if (!g_sqlPrecos.isEmpty()) AbrePrecos(g_sqlPrecos, g_valoresPrecos);
}

// ---- Lookups

QString frmestPrecos::fRetornaDescricao(const QString& codigo) {
  strSql = QStringLiteral("select prod_descr from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {codigo.toUpper()}) || adoRSAux.Eof()) return {};
  return NuloTexto(adoRSAux.value(0));
}

vb::Currency frmestPrecos::fRetornaCustoMedio(const QString& codigo) {
  strSql = QStringLiteral("select prod_cusme from ") + NomeTabela(QStringLiteral("produtos_detalhe")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), codigo.toUpper()})) return {};
  if (adoRSAux.Eof()) {
    mensagem(QStringLiteral("Custo do Produto não cadastrado para o estabelecimento!"), "64", QStringLiteral("Preços"));
    tdbCodigo->setFocus();
    return {};
  }
  return ComoDinheiro(adoRSAux.value(0));  // an empty cost counts as 0
}

bool frmestPrecos::LeProdutos() {
  strSql = QStringLiteral("select p.prod_descr from ") + NomeTabela(QStringLiteral("produtos")) + QStringLiteral(" p inner join ") +
           NomeTabela(QStringLiteral("produtos_detalhe")) +
           QStringLiteral(" d on d.prod_codigo = p.prod_codigo where d.emp_codigo = ? and d.est_codigo = ? and"
                          " p.prod_codigo = ? and d.prod_situacao = 'A'");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), tdbCodigo->text().toUpper()}))
    return false;
  tdbDescricao->setText(adoRSAux.Eof() ? QString() : NuloTexto(adoRSAux.value(0)));
  return !adoRSAux.Eof();
}

void frmestPrecos::CodigoEnter() {
  if (tdbCodigo->text().isEmpty()) {
    tdbDescricao->setFocus();
    return;
  }
  const QString d = fRetornaDescricao(tdbCodigo->text());
  if (d.isEmpty()) {
    tdbDescricao->setText(QStringLiteral("Produtos não cadastrado!"));
    tdbDescricao->setFocus();
  } else {
    tdbDescricao->setText(d);
    tdbTab->setFocus();
  }
}

bool frmestPrecos::DescricaoValida() {
  return ProcuraPorDescricao(tdbDescricao->text(), tdbCodigo, false, QStringLiteral("frmvenBuscaProd"));
}

void frmestPrecos::OpcaoClicada(int i) {
  if (tdbCodigo->text().isEmpty() || !CaixasValidas({tdbOpcoes[i]})) return;
  const vb::Currency c = fRetornaCustoMedio(tdbCodigo->text());
  // Currency times a rate: exact, then half to even at four places; the box shows two.
  tdbValor->setText(Moeda(i == 0 ? c * (1 + Numero(tdbOpcoes[0]) / 100) : c + Dinheiro(tdbOpcoes[1])));
}

void frmestPrecos::OpcaoAlterada(int i) {
  if (!optOpcoes[i]->isChecked() || !CaixasValidas({tdbOpcoes[i]})) return;
  const vb::Currency c = fRetornaCustoMedio(tdbCodigo->text());
  tdbValor->setText(Moeda(i == 0 ? c * (1 + Numero(tdbOpcoes[0]) / 100) : c + Dinheiro(tdbOpcoes[1])));
}

void frmestPrecos::DescontoPromocaoValida() {
  if (!CaixasValidas({tdbValor, tdbdescProm})) return;
  const vb::Currency v = Dinheiro(tdbValor);
  tdbPromocao->setText(Moeda(v - v * (Numero(tdbdescProm) / 100)));
}

void frmestPrecos::PromocaoValida() {
  if (!CaixasValidas({tdbValor, tdbPromocao})) return;
  const vb::Currency v = Dinheiro(tdbValor);
  // Without a sale value there is no percentage to show.
  if (v.isZero()) {
    tdbdescProm->setText(taxa(0));
    return;
  }
  tdbdescProm->setText(taxa((v - Dinheiro(tdbPromocao)) / v * 100));
}

// ---- Operations

void frmestPrecos::Display() {
  db::Recordset& rs = adoRSPrecos;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
  tabFacil->setCurrentIndex(UmAUm);
  quadelresa->setCodigo(intEmpresa);
  tdbCodigo->setText(NuloTexto(rs.value(QStringLiteral("prod_codigo"))));
  tdbDescricao->setText(fRetornaDescricao(tdbCodigo->text()));
  cmbTab->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbTab, NuloNumero(rs.value(QStringLiteral("tab_codigo")))));
  const vb::Currency valor = ComoDinheiro(rs.value(QStringLiteral("pre_valor")));
  tdbValor->setText(Moeda(valor));
  tdbDesconto->setText(taxa(Nulo(rs.value(QStringLiteral("pre_desconto"))) ? 0 : rs.value(QStringLiteral("pre_desconto")).toDouble()));
  const vb::Currency custo = fRetornaCustoMedio(tdbCodigo->text());
  const QVariant descProm = rs.value(QStringLiteral("pre_desc_prom")), prom = rs.value(QStringLiteral("pre_promocao"));
  tdbdescProm->setText(Nulo(descProm) ? QString() : taxa(descProm.toDouble()));
  tdbPromocao->setText(Nulo(prom) ? QString() : Moeda(ComoDinheiro(prom)));
  tdbDataInicial->setText(TextoData(rs.value(QStringLiteral("pre_ini_prom"))));
  tdbDataFinal->setText(TextoData(rs.value(QStringLiteral("pre_fim_prom"))));
  if (!custo.isZero()) {
    const QSignalBlocker b(tdbOpcoes[0]);
    tdbOpcoes[0]->setText(taxa(100 * ((valor - custo) / custo)));
  }
  ProtocoloBotoes::BotoesNavegacao(rs);
  legenda();
  MensagemStatus(QString());
}

void frmestPrecos::Limpar() {
  Janelas::LimpaCampos(this);
  selecionaPrimeiras();
  tdbDescricao->clear();
  ProtocoloBotoes::BotoesNavegacao(adoRSPrecos);
  legenda();
  tdbCodigo->setFocus();
}

void frmestPrecos::LimparInsert() {
  cmbTab->setCurrentIndex(-1);
  for (QLineEdit* e : {tdbOpcoes[0], tdbOpcoes[1]}) {
    const QSignalBlocker b(e);
    e->setText(QStringLiteral("0"));
  }
  tdbTab->setText(QStringLiteral("0"));
  tdbValor->setText(Moeda({}));
  selecionaPrimeiras();
  tdbDescricao->clear();
  ProtocoloBotoes::BotoesNavegacao(adoRSPrecos);
  legenda();
  tdbCodigo->setFocus();
}

bool frmestPrecos::ConsisteCampos() {
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Consistência");
  auto recusa = [this](const char* texto, QWidget* foco) {
    strMensagem = QString::fromUtf8(texto);
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Consistência");
    Mensagem();
    foco->setFocus();
    return false;
  };
  switch (tabFacil->currentIndex()) {
    case UmAUm: {
      MensagemStatus(QStringLiteral("Consistindo código..."));
      if (tdbCodigo->text().isEmpty()) return recusa("Informe o código!", tdbCodigo);
      strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("produtos")) +
               QStringLiteral(" where prod_codigo = ?");
      if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {tdbCodigo->text().toUpper()})) return false;
      if (adoRSAux.Eof()) return recusa("Produto não cadastrado!", tdbCodigo);
      MensagemStatus(QStringLiteral("Consistindo tabela..."));
      if (cmbTab->currentIndex() < 0) return recusa("Selecione a tabela!", cmbTab);
      break;
    }
    case Derivar: {
      if (cmbTabOri->currentIndex() < 0) return recusa("Selecione a Tabela de Preços de Origem!", cmbTabOri);
      if (cmbTabDest->currentIndex() < 0) return recusa("Selecione a Tabela de Preços de Destino!", cmbTabDest);
      // No origin establishment chosen: the current one.
      const Produtos::Estab o = CmbEstabe->currentIndex() < 0
                                    ? Produtos::Estab{intEmpresa, intEstab}
                                    : Produtos::SeparaChaveEstabelecimento(CmbEstabe->currentData().toInt());
      if (o.empresa == intEmpresa && o.estab == intEstab && cmbTabOri->currentData() == cmbTabDest->currentData())
        return recusa("As Tabelas de Origem e Destino devem ser diferentes!", cmbTabDest);
      break;
    }
    default:
      if (cmbTabela->currentIndex() < 0) return recusa("Selecione a Tabela de Preços para reajuste!", cmbTabela);
  }
  // A number or date typed wrong on the tab is refused before anything is read from it.
  if (!ConsisteCaixas(tabFacil->currentWidget())) return false;
  MensagemStatus(QString());
  return true;
}

void frmestPrecos::Setrecord() {
  db::Recordset& rs = adoRSPrecos;
  auto numeroOuNulo = [](const QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(Numero(e)); };
  rs.setValue(QStringLiteral("emp_codigo"), int(intEmpresa));
  rs.setValue(QStringLiteral("est_codigo"), int(intEstab));
  rs.setValue(QStringLiteral("prod_codigo"), tdbCodigo->text().toUpper());
  rs.setValue(QStringLiteral("tab_codigo"), tabelaEscolhida());
  rs.setValue(QStringLiteral("pre_valor"), QVariant::fromValue(Dinheiro(tdbValor)));
  rs.setValue(QStringLiteral("pre_desconto"), Numero(tdbDesconto));
  rs.setValue(QStringLiteral("dat_alteracao"), QDateTime(ui::clock().today(), QTime(0, 0)));
  rs.setValue(QStringLiteral("pre_desc_prom"), numeroOuNulo(tdbdescProm));
  rs.setValue(QStringLiteral("pre_promocao"),
              tdbPromocao->text().trimmed().isEmpty() ? QVariant() : QVariant::fromValue(Dinheiro(tdbPromocao)));
  rs.setValue(QStringLiteral("pre_ini_prom"), DataDe(tdbDataInicial));
  rs.setValue(QStringLiteral("pre_fim_prom"), DataDe(tdbDataFinal));
}

// The station's label rows of the product take the price of tables 1 to 10; run inside the
// transaction of the price's own write.
void frmestPrecos::atualizaEtiquetas() {
  const int t = tabelaEscolhida();
  if (t < 1 || t > 10) return;
  Executa(QStringLiteral("update ") + NomeTabela(QStringLiteral("spool_etiquetas")) +
              QStringLiteral(" set tab%1 = ? where nome_estacao = ? and prod_codigo = ?").arg(t),
          {QVariant::fromValue(Dinheiro(tdbValor)), strEstacao, tdbCodigo->text().toUpper()});
}

bool frmestPrecos::sondaPreco() {
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("precos")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?");
  return abretabela(adoRSAux2, strSql, cnnBanco, 1,
                    {int(intEmpresa), int(intEstab), tdbCodigo->text().toUpper(), tabelaEscolhida()});
}

bool frmestPrecos::naLinhaDigitada() const {
  const db::Recordset& rs = adoRSPrecos;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return false;
  return NuloNumero(rs.value(QStringLiteral("emp_codigo"))) == intEmpresa &&
         NuloNumero(rs.value(QStringLiteral("est_codigo"))) == intEstab &&
         NuloTexto(rs.value(QStringLiteral("prod_codigo"))) == tdbCodigo->text().toUpper() &&
         NuloNumero(rs.value(QStringLiteral("tab_codigo"))) == tabelaEscolhida();
}

// The update writes the row of the typed product and table in this establishment, never
// another row under that key.
bool frmestPrecos::vaiParaDigitada() {
  if (naLinhaDigitada()) return true;
  if (adoRSPrecos.isOpen() && adoRSPrecos.RecordCount() > 0)
    for (adoRSPrecos.MoveFirst(); !adoRSPrecos.Eof(); adoRSPrecos.MoveNext())
      if (naLinhaDigitada()) return true;
  if (!AbrePrecos(QStringLiteral("select * from ") + NomeTabela(QStringLiteral("precos")) +
                      QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?"),
                  {int(intEmpresa), int(intEstab), tdbCodigo->text().toUpper(), tabelaEscolhida()}))
    return false;
  return naLinhaDigitada();
}

void frmestPrecos::Atualiza() {
  if (tabFacil->currentIndex() != UmAUm) {
    mensagem(QStringLiteral("Essa função só é habilitada para a opção 'Um a Um'!"), "64", QStringLiteral("Preços"));
    return;
  }
  if (!ConsisteCampos()) return;
  MensagemStatus(QStringLiteral("Procurando registro..."));
  if (!sondaPreco()) return;
  if (adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Preço para esse produto não cadastrado."), "16", tituloPreco("Atualiza"));
    tdbCodigo->setFocus();
    return;
  }
  bool transacao = false;
  try {
    Ponteiro(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Alterando registro..."));
    if (!vaiParaDigitada()) {
      Ponteiro(ui::vbDefault);
      return;
    }
    cnnBanco.BeginTrans();
    transacao = true;
    Setrecord();
    adoRSPrecos.Update();
    atualizaEtiquetas();
    cnnBanco.CommitTrans();
    transacao = false;
    tela().atualizados(QStringLiteral("Preço alterado."));
  } catch (const std::exception& e) {
    Desfaz(transacao);
    falhou(e, ".Atualiza", 1);
    tela().recusa(QStringLiteral("A atualização não pode ser efetuada."), "Atualiza", false);
  }
}

void frmestPrecos::Procurar() {
  try {
    Ponteiro(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Defininfo chave de pesquisa..."));
    QString sql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("precos")) +
                  QStringLiteral(" where emp_codigo = ? and est_codigo = ?");
    QVariantList valores = {int(intEmpresa), int(intEstab)};
    if (!tdbCodigo->text().isEmpty()) {
      sql += QStringLiteral(" and prod_codigo = ?");
      valores << tdbCodigo->text().toUpper();
    }
    if (cmbTab->currentIndex() >= 0) {
      sql += QStringLiteral(" and tab_codigo = ?");
      valores << tabelaEscolhida();
    }
    strSqlProcura = sql;
    MensagemStatus(QStringLiteral("Abrindo tabela..."));
    if (!AbrePrecos(sql, valores)) return;
    tela().achados();
  } catch (const std::exception& e) {
    falhou(e, ".Procurar", -1);
    tela().recusa(QStringLiteral("As informações para procura não são válidas."), "Procura");
  }
}

void frmestPrecos::Excluir() {
  if (cmbTab->currentIndex() < 0) {
    mensagem(QStringLiteral("Favor selecionar a tabela para exclusão."), "32", tituloPreco("Exclusão"));
    return;
  }
  mensagem(QStringLiteral("Confirma Exclusão do Preco?"), "292", tituloPreco("Exclusão"));
  if (strResposta != QLatin1String("6")) return;
  if (!Regras_Estoque::rgr_excl_pre(QString::number(intEmpresa), QString::number(intEstab), tdbCodigo->text().toUpper(),
                                    QString::number(tabelaEscolhida())))
    return;
  requery();
  tela().excluidos([this] { return abreEstabelecimento(); });
}

void frmestPrecos::Proximo() { ProtocoloBotoes::regproximo(adoRSPrecos); }
void frmestPrecos::Ultimo() { ProtocoloBotoes::regultimo(adoRSPrecos); }
void frmestPrecos::Primeiro() { ProtocoloBotoes::regprimeiro(adoRSPrecos); }
void frmestPrecos::Anterior() { ProtocoloBotoes::reganterior(adoRSPrecos); }

void frmestPrecos::Imprimir() {
  strSql = QStringLiteral("select p.prod_codigo, p.tab_codigo, p.pre_valor, t.tab_descr, r.prod_descr from ") +
           NomeTabela(QStringLiteral("precos")) + QStringLiteral(" p inner join ") + NomeTabela(QStringLiteral("tab_precos")) +
           QStringLiteral(" t on t.emp_codigo = p.emp_codigo and t.tab_codigo = p.tab_codigo inner join ") +
           NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" r on r.prod_codigo = p.prod_codigo where p.emp_codigo = ? and p.est_codigo = ?"
                          " order by p.prod_codigo");
  if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab)})) return;
  static const Cadastro::DesenhoLista desenho = Cadastro::ListaCadastro(QStringLiteral("acrPrecos"));
  acrListaCadastro& relatorio = acrListaCadastro::instancia(desenho);
  relatorio.setRegistros(&adoRSRelatorio);
  AbreRelatorio(adoRSRelatorio, relatorio);
}

void frmestPrecos::Consultar() {
  frmConsulta::Instancia()->PreencheGrid(adoRSPrecos, QStringLiteral("Preço"), QStringLiteral("precos"), kJanela);
}

void frmestPrecos::Incluir() {
  if (!ConsisteCampos()) return;
  switch (tabFacil->currentIndex()) {
    case UmAUm: incluiUm(); break;
    case Derivar: derivaTabela(); break;
    default: reajustaTabela(); break;
  }
}

void frmestPrecos::incluiUm() {
  MensagemStatus(QStringLiteral("Procurando registro..."));
  if (!sondaPreco()) return;
  if (!adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Preço para esse produto já cadastrado."), "16", tituloPreco("Inclusão"));
    tdbCodigo->setFocus();
    return;
  }
  bool transacao = false;
  try {
    Ponteiro(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Incluindo registro..."));
    cnnBanco.BeginTrans();
    transacao = true;
    adoRSPrecos.AddNew();
    Setrecord();
    adoRSPrecos.Update();
    atualizaEtiquetas();
    cnnBanco.CommitTrans();
    transacao = false;
    LimparInsert();
    Ponteiro(ui::vbDefault);
    MensagemStatus(QStringLiteral("Preço incluído."));
    tdbCodigo->setFocus();
  } catch (const std::exception& e) {
    Desfaz(transacao);
    falhou(e, ".Incluir", 0);
    mensagem(QStringLiteral("Não foi possível incluir o preço.") + kQuebra + vb::Err().Description, "16", tituloPreco("Inclusão"));
  }
}

void frmestPrecos::derivaTabela() {
  const Produtos::Estab o = CmbEstabe->currentIndex() < 0
                                ? Produtos::Estab{intEmpresa, intEstab}
                                : Produtos::SeparaChaveEstabelecimento(CmbEstabe->currentData().toInt());
  const int origem = cmbTabOri->currentData().toInt(), destino = cmbTabDest->currentData().toInt();
  MensagemStatus(QStringLiteral("Abrindo origem..."));
  db::Recordset rs;
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("precos")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and tab_codigo = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {o.empresa, o.estab, origem})) return;
  mensagem(rs.Eof() ? QStringLiteral("Não foram encontrados informações de preços na tabela de origem! Confirma a atualização?")
                    : QStringLiteral("O processo de atualização de preços vai excluir todos os dados da tabela destino! Confirma?"),
           "292", QStringLiteral("Exclusão Tabela Preços"));
  if (strResposta != QLatin1String("6")) {
    Ponteiro(ui::vbDefault);
    return;
  }
  int opcao = -1;
  for (int i = 0; i < 4; ++i)
    if (optOpcoesD[i]->isChecked()) opcao = i;
  const double x = opcao < 0 ? 0 : Numero(tdbOpcoesD[opcao]);
  const vb::Currency a = opcao < 0 ? vb::Currency() : Dinheiro(tdbOpcoesD[opcao]);
  bool transacao = false;
  try {
    // Modal to the window with its Cancelar: a cancelled copy is undone whole.
    TrabalhoLongo trabalho(this);
    MensagemStatus(QStringLiteral("Gravando destino..."));
    Progresso(0);
    cnnBanco.BeginTrans();
    transacao = true;
    Executa(QStringLiteral("delete from ") + NomeTabela(QStringLiteral("precos")) +
                QStringLiteral(" where emp_codigo = ? and est_codigo = ? and tab_codigo = ?"),
            {int(intEmpresa), int(intEstab), destino});
    // The prices written many at a time (the engine's bulk load), not one statement each.
    db::BatchInsert lote(cnnBanco, NomeTabela(QStringLiteral("precos")),
                         {"emp_codigo", "est_codigo", "prod_codigo", "tab_codigo", "pre_valor"},
                         db::BatchInsert::Way::Load);
    const int total = rs.RecordCount();
    int n = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      const QVariant original = rs.value(QStringLiteral("pre_valor"));
      if (Nulo(original)) throw vb::Error(vb::ErrInvalidUseOfNull, QStringLiteral("Preço sem valor na tabela de origem."));
      vb::Currency v = ComoDinheiro(original);
      switch (opcao) {
        case 0: v = v * (1 - x / 100); break;
        case 1: v = v * (1 + x / 100); break;
        case 2: v = v - a; break;
        case 3: v = v + a; break;
        default: break;
      }
      // To cents, halves to even (the runtime's Round).
      v = v.round(2, vb::Rounding::HalfEven);
      lote.add({int(intEmpresa), int(intEstab), rs.value(QStringLiteral("prod_codigo")), destino, QVariant::fromValue(v)});
      // Repaints the bar and answers Cancelar.
      ProgressoAvanca(++n * 100.0 / total);
    }
    lote.flush();
    cnnBanco.CommitTrans();
    transacao = false;
    Progresso(101);
  } catch (const std::exception& e) {
    Desfaz(transacao);
    Progresso(101);
    // Cancelled: the destination keeps its prices, the status line tells it.
    if (Cancelado(e)) {
      Ponteiro(ui::vbDefault);
      return;
    }
    falhou(e, ".Incluir", -1);
    mensagem(QStringLiteral("Não foi possível incluir o preço.") + kQuebra + vb::Err().Description, "16", tituloPreco("Inclusão"));
    return;
  }
  mostraDepois();
}

// After a copy or an adjustment: the window's rows read again, the first shown.
void frmestPrecos::mostraDepois() {
  requery();
  if (adoRSPrecos.isOpen() && !adoRSPrecos.Eof())
    Display();
  else
    Limpar();
  Ponteiro(ui::vbDefault);
  MensagemStatus(QString());
  tdbCodigo->setFocus();
}

void frmestPrecos::reajustaTabela() {
  int opcao = -1;
  for (int i = 4; i < 8; ++i)
    if (optOpcoesD[i]->isChecked()) opcao = i;
  if (opcao < 0) return;  // no way of computing chosen: nothing changes
  MensagemStatus(QStringLiteral("Executando reajuste..."));
  QString expressao;
  QVariant fator;
  if (opcao <= 5) {
    // The percentage as a factor rounded to two decimals (halves to even): 12,6 % acts as 13 %.
    const vb::Currency f = vb::Currency(Numero(tdbOpcoesD[opcao]) / 100).round(2, vb::Rounding::HalfEven);
    fator = QVariant::fromValue(opcao == 4 ? vb::Currency(1) - f : vb::Currency(1) + f);
    expressao = QStringLiteral("pre_valor * ?");
  } else {
    fator = QVariant::fromValue(Dinheiro(tdbOpcoesD[opcao]).round(2, vb::Rounding::HalfEven));
    expressao = opcao == 6 ? QStringLiteral("pre_valor - ?") : QStringLiteral("pre_valor + ?");
  }
  QString sql = QStringLiteral("update ") + NomeTabela(QStringLiteral("precos")) + QStringLiteral(" set pre_valor = ") +
                expressao + QStringLiteral(" where emp_codigo = ? and est_codigo = ? and tab_codigo = ?");
  QVariantList valores = {fator, int(intEmpresa), int(intEstab), cmbTabela->currentData().toInt()};
  // The classification is the product's in this establishment.
  QStringList filtro;
  QVariantList valoresFiltro;
  for (const auto& [coluna, lista] : QList<QPair<QString, QComboBox*>>{{QStringLiteral("dep_codigo"), cmbDeptos},
                                                                      {QStringLiteral("clas_codigo"), cmbClasse},
                                                                      {QStringLiteral("sub_codigo"), cmbSubc}})
    if (lista->currentIndex() >= 0) {
      filtro << coluna + QStringLiteral(" = ?");
      valoresFiltro << lista->currentData().toInt();
    }
  if (!filtro.isEmpty()) {
    sql += QStringLiteral(" and prod_codigo in (select prod_codigo from ") + NomeTabela(QStringLiteral("produtos_detalhe")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ") + filtro.join(QStringLiteral(" and ")) +
           QStringLiteral(")");
    valores << int(intEmpresa) << int(intEstab) << valoresFiltro;
  }
  try {
    Executa(sql, valores);
  } catch (const std::exception& e) {
    falhou(e, ".Incluir", -1);
    mensagem(QStringLiteral("A atualização não pode ser efetuada.") + kQuebra + kAcerte + kQuebra + vb::Err().Description,
             "32", tituloPreco("Atualiza"));
    return;
  }
  mostraDepois();
}

// ---- Events

bool frmestPrecos::eventFilter(QObject* o, QEvent* e) {
  const auto tipo = e->type();
  const bool enter = tipo == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
  if (enter && o == tdbCodigo) {
    CodigoEnter();
    return true;
  }
  for (int i = 0; i < 2; ++i)
    if (enter && o == optOpcoes[i]) {
      tdbOpcoes[i]->setFocus();
      return true;
    }
  if (tipo == QEvent::FocusOut) {
    if (o == tdbDescricao && !DescricaoValida()) QTimer::singleShot(0, tdbDescricao, qOverload<>(&QWidget::setFocus));
    if (o == tdbdescProm) DescontoPromocaoValida();
    if (o == tdbPromocao) PromocaoValida();
  }
  for (const auto& [lista, codigo] : pares_) {
    if (o == codigo && tipo == QEvent::FocusOut) {
      const QString t = codigo->text();
      const QSignalBlocker b(lista);
      lista->setCurrentIndex(Janelas::BuscaItemDataCombo(lista, t.trimmed().toInt()));
    }
    if (o == lista && enter) {
      QWidget* proximo = lista == cmbTab      ? static_cast<QWidget*>(optOpcoes[0])
                         : lista == cmbTabOri ? static_cast<QWidget*>(tdbTabDest)
                         : lista == cmbTabDest ? static_cast<QWidget*>(optOpcoesD[0])
                         : lista == cmbTabela ? static_cast<QWidget*>(tdbDepto)
                         : lista == cmbDeptos ? static_cast<QWidget*>(tdbClasse)
                         : lista == cmbClasse ? static_cast<QWidget*>(tdbSubc)
                                              : static_cast<QWidget*>(optOpcoesD[4]);
      proximo->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool frmestPrecos::event(QEvent* e) {
  // Every activation brings back tab "Um a Um".
  if (e->type() == QEvent::WindowActivate) tabFacil->setCurrentIndex(UmAUm);
  if (e->type() == QEvent::ParentChange)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
      connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
        if ((agora & Qt::WindowActive) && !(antes & Qt::WindowActive)) tabFacil->setCurrentIndex(UmAUm);
      });
    }
  return QWidget::event(e);
}

void frmestPrecos::closeEvent(QCloseEvent* e) {
  if (adoRSPrecos.isOpen()) adoRSPrecos.Close();
  if (objFormAtivo == this) objFormAtivo = nullptr;
  QWidget::closeEvent(e);
}
