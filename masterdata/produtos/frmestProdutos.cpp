#include "masterdata/produtos/frmestProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/cadastro/ListasCadastro.h"
#include "masterdata/cadastro/acrListaCadastro.h"
#include "masterdata/produtos/CamposProduto.h"
#include "masterdata/produtos/ChavesProduto.h"
#include "masterdata/produtos/EstoqueMovimentos.h"
#include "masterdata/produtos/frmestPrecos.h"
#include "masterdata/produtos/TabPrecos.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ListGrid.h"
#include "platform/widgets/KitJanela.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSet>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using namespace Produtos;

namespace {

const QString kJanelaProdutos = QStringLiteral("frmestProdutos");
const QString kLegendaProdutos = QStringLiteral("Cadastro de Produtos/Serviços");
const QString kQtde = QStringLiteral("###,##0.000");

const QString kTabelaProdutos = QStringLiteral("produtos");

QString tituloProdutos(const char* operacao) { return QString::fromUtf8(operacao) + QStringLiteral(" Tabela ") + kTabelaProdutos; }

// A product's details in an establishment: their key, and the statement reading `colunas` of them.
Colunas chaveDetalhe(int empresa, int estab, const QString& produto) {
  return {{QStringLiteral("emp_codigo"), empresa}, {QStringLiteral("est_codigo"), estab}, {QStringLiteral("prod_codigo"), produto}};
}
QString sqlDetalhe(const char* colunas) {
  return QStringLiteral("select ") + QString::fromLatin1(colunas) + QStringLiteral(" from ") +
         NomeTabela(QStringLiteral("produtos_detalhe")) +
         QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ?");
}

// A quantity typed in a box, kept to four decimals like the stock columns.
vb::Currency quantidadeDe(const QLineEdit* e) { return vb::Currency(Numero(e)); }

// A stored value into a box in the display format; Null shows `vazio`.
void mostra(QLineEdit* e, const QVariant& v, const QString& formato, const QString& vazio = QStringLiteral("0")) {
  e->setText(Nulo(v) ? vazio : vb::Format(v, formato));
}

QVariant nuloSeVazioProduto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// "S" -> "SIM", anything else "NÃO", Null empty; and back: "SIM" -> "S", other text "N", empty Null.
void mostraSimNao(QComboBox* c, const QVariant& v) {
  c->setCurrentIndex(Nulo(v) ? -1 : (v.toString() == QLatin1String("S") ? 0 : 1));
}
QVariant simNao(const QComboBox* c) {
  const QString t = c->currentText();
  if (t.isEmpty()) return {};
  return t == QLatin1String("SIM") ? QStringLiteral("S") : QStringLiteral("N");
}

void escolhe(QComboBox* c, const QVariant& codigo) {
  c->setCurrentIndex(Nulo(codigo) ? -1 : Janelas::BuscaItemDataCombo(c, codigo.toInt()));
}

}  // namespace

// A lookup list of the frame or of the complements tab: its code box, where Enter goes,
// and whether leaving it with a text that is none of its entries is refused.
struct frmestProdutos::Lista {
  QComboBox* lista;
  QLineEdit* codigo;   // null: the list has none
  QWidget* proximo;    // Enter moves here
  bool recusaSaida;
  bool classeCompra;   // the code box holds "99.99.99.99"
};

frmestProdutos::frmestProdutos() : listas_(new QList<Lista>) {
  setObjectName(kJanelaProdutos);
  setWindowTitle(kLegendaProdutos);
  setProperty("Tag", QString());
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  montaTela();
  ligaListas();
}

frmestProdutos::~frmestProdutos() { delete listas_; }

QWidget* frmestProdutos::Carrega() {
  auto* w = new frmestProdutos;
  w->Form_Load();
  return w;
}

// ---- Layout

void frmestProdutos::montaTela() {
  auto caixa = [this](const char* nome, int tamanho = 0) {
    auto* e = widgets::Nomeado(new QLineEdit(this), nome);
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
  };
  auto numero = [this](const char* nome, const QString& formato) {
    auto* e = widgets::Nomeado(new CaixaNumero(this, formato), nome);
    return e;
  };
  auto data = [this](const char* nome) {
    auto* e = widgets::Nomeado(new CaixaData(this), nome);
    return e;
  };
  auto lista = [this](const char* nome, bool editavel) {
    auto* c = widgets::Nomeado(new QComboBox(this), nome);
    c->setEditable(editavel);
    if (editavel) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
  };
  auto grade = [this](const char* nome, const QList<widgets::ColunaGrade>& colunas) {
    auto* g = widgets::Nomeado(new widgets::ListGrid(this), nome);
    widgets::LayoutGrade l;
    l.colunas = colunas;
    g->setLayoutGrade(l);
    g->setMantemColunas(true);
    g->setAlternatingRowColors(true);
    return g;
  };
  auto rotulo = [this](QGridLayout* g, int linha, int coluna, const QString& texto, QWidget* w, int span = 1) {
    auto* l = new QLabel(texto, this);
    l->setBuddy(w);
    g->addWidget(l, linha, coluna);
    g->addWidget(w, linha, coluna + 1, 1, span);
  };
  const auto maiusculas = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z0-9+\\-.,]*")), this);
  const auto digitos = [this](int n) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(n)), this);
  };

  auto* principal = new QVBoxLayout(this);
  principal->setSpacing(4);
  tabProdutos = new widgets::Abas(this);
  tabProdutos->setObjectName(QStringLiteral("tabProdutos"));
  principal->addWidget(tabProdutos);

  // Tab 0
  auto* t0 = new QWidget;
  auto* g0 = new QGridLayout(t0);
  g0->setVerticalSpacing(2);
  tdbCodigo = caixa("tdbCodigo", 20);
  tdbCodigo->setValidator(maiusculas);
  tdbDescricao = caixa("tdbDescricao", 60);
  tdbAbrev = caixa("tdbAbrev", 20);
  tdbCa = caixa("tdbCa", 5);
  tdbCa->setValidator(digitos(5));
  tdbDescDet = caixa("tdbDescDet", 2000);
  tdbDescDet->setToolTip(QStringLiteral("De dois cliques para ver a descrição detalhada"));
  tdbRef1 = caixa("tdbRef1", 20);
  tdbRef2 = caixa("tdbRef2", 20);
  cmbUnidade = lista("cmbUnidade", true);
  // A unit typed is kept in its case: the list's "un" never takes the place of a typed "UN" when
  // the box is left or Enter pressed.
  cmbUnidade->completer()->setCaseSensitivity(Qt::CaseSensitive);
  tdbPesoLiq = numero("tdbPesoLiq", kQtde);
  tdbPesoBruto = numero("tdbPesoBruto", kQtde);
  tdbValidade = caixa("tdbValidade", 3);
  tdbValidade->setValidator(digitos(3));
  optTipoProduto = new QRadioButton(QStringLiteral("Produto"), this);
  optTipoProduto->setObjectName(QStringLiteral("optTipo_0"));
  optTipoServico = new QRadioButton(QStringLiteral("Serviço"), this);
  optTipoServico->setObjectName(QStringLiteral("optTipo_1"));
  auto* grupoTipo = new QButtonGroup(this);
  grupoTipo->addButton(optTipoProduto);
  grupoTipo->addButton(optTipoServico);
  chkCalcPeso = new QCheckBox(QStringLiteral("Calcula valor pelo peso"), this);
  chkCalcPeso->setObjectName(QStringLiteral("chkCalcPeso"));
  rotulo(g0, 0, 0, QStringLiteral("Código"), tdbCodigo);
  rotulo(g0, 0, 2, QStringLiteral("Descrição"), tdbDescricao, 3);
  rotulo(g0, 1, 0, QStringLiteral("Descr. Abreviada"), tdbAbrev);
  rotulo(g0, 1, 2, QStringLiteral("CA."), tdbCa);
  rotulo(g0, 2, 0, QStringLiteral("Descrição Detalhada"), tdbDescDet, 5);
  rotulo(g0, 3, 0, QStringLiteral("1ª Referência"), tdbRef1);
  rotulo(g0, 3, 2, QStringLiteral("2ª Referência"), tdbRef2);
  rotulo(g0, 4, 0, QStringLiteral("Unidade"), cmbUnidade);
  rotulo(g0, 4, 2, QStringLiteral("Peso Líquido"), tdbPesoLiq);
  rotulo(g0, 4, 4, QStringLiteral("Peso Bruto"), tdbPesoBruto);
  rotulo(g0, 5, 0, QStringLiteral("Validade"), tdbValidade);
  g0->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 5, 2);
  g0->addWidget(optTipoProduto, 5, 3);
  g0->addWidget(optTipoServico, 5, 4);
  imgFiltroTipo = new QLabel(QStringLiteral("\u25BD"), this);
  imgFiltroTipo->setObjectName(QStringLiteral("imgFiltro_10"));
  imgNaoFiltroTipo = new QLabel(QStringLiteral("\u2715"), this);
  imgNaoFiltroTipo->setObjectName(QStringLiteral("imgNaoFiltro_10"));
  imgNaoFiltroTipo->setVisible(false);
  g0->addWidget(imgFiltroTipo, 5, 5);
  g0->addWidget(imgNaoFiltroTipo, 5, 5);
  g0->addWidget(chkCalcPeso, 1, 4, 1, 2);
  tabProdutos->addTab(t0, QStringLiteral("&Produtos"));

  // Tab 1
  auto* t1 = new QWidget;
  auto* g1 = new QGridLayout(t1);
  g1->setVerticalSpacing(2);
  tdbTerap = caixa("tdbTerap", 30);
  tdbTerap->setValidator(maiusculas);
  tdbPortaria = caixa("tdbPortaria", 15);
  tdbAbcFarma = caixa("tdbAbcFarma", 15);
  tdbBrasIndice = caixa("tdbBrasIndice", 15);
  tdbQtdeEmb = numero("tdbQtdeEmb", kQtde);
  tdbQtdeEmb->setToolTip(QStringLiteral("Quantidade de produtos por embalagem"));
  cmbContinuo = lista("cmbContinuo", false);
  cmbManipulado = lista("cmbManipulado", false);
  cmbManipulado->setToolTip(QStringLiteral("Fórmula (Manipulado)"));
  cmbControloado = lista("cmbControloado", false);
  for (QComboBox* c : {cmbContinuo, cmbManipulado, cmbControloado}) c->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
  tdbEsp = caixa("tdbEsp", 3);
  tdbEsp->setValidator(digitos(3));
  cmbEsp = lista("cmbEsp", true);
  tdbPri = caixa("tdbPri", 5);
  tdbPri->setValidator(digitos(5));
  cmbPri = lista("cmbPri", true);
  tdbMS = caixa("tdbMS", 13);
  rotulo(g1, 0, 0, QStringLiteral("Classe Terapêutica"), tdbTerap);
  rotulo(g1, 0, 2, QStringLiteral("Portaria"), tdbPortaria);
  rotulo(g1, 1, 0, QStringLiteral("Cód. ABCFarma"), tdbAbcFarma);
  rotulo(g1, 1, 2, QStringLiteral("Cód. Brasíndice"), tdbBrasIndice);
  rotulo(g1, 2, 0, QStringLiteral("Qtde Embalagem"), tdbQtdeEmb);
  rotulo(g1, 2, 2, QStringLiteral("Contínuo"), cmbContinuo);
  rotulo(g1, 3, 0, QStringLiteral("Manipulado"), cmbManipulado);
  rotulo(g1, 3, 2, QStringLiteral("Controlado"), cmbControloado);
  rotulo(g1, 4, 0, QStringLiteral("Cód. Especificação"), tdbEsp);
  g1->addWidget(cmbEsp, 4, 2, 1, 2);
  rotulo(g1, 5, 0, QStringLiteral("Cód. Princípio Ativo"), tdbPri);
  g1->addWidget(cmbPri, 5, 2, 1, 2);
  rotulo(g1, 0, 4, QStringLiteral("Reg. no Ministério da Saúde"), tdbMS);
  tabProdutos->addTab(t1, QStringLiteral("Comp&lementos"));

  // Tab 2
  auto* t2 = new QWidget;
  auto* g2 = new QGridLayout(t2);
  tdbCodFornec = caixa("tdbCodFornec", 20);
  tdbCodFornec->setToolTip(QStringLiteral("Código do Produto no Fornecedor"));
  grdFornec = grade("grdFornec", {{"forn_codigo", QStringLiteral("Código"), 120, false},
                                  {"cf_nome", QStringLiteral("Nome"), 320, false},
                                  {"cf_docto", QStringLiteral("Docto"), 0, true},
                                  {"prod_codigo", QStringLiteral("Codigo"), 0, true}});
  grdFornec->setToolTip(QStringLiteral("Lista de Código de produtos no fornecedor"));
  // Suppliers and customer-suppliers, active or blocked.
  ucsCliForCF = new ZeltoBrumo(this);
  ucsCliForCF->setObjectName(QStringLiteral("ucsCliForCF"));
  ucsCliForCF->setCaption(QStringLiteral("Fornecedor"));
  ucsCliForCF->setFaixaStatus(std::nullopt, 3);
  cmdFornec = new QPushButton(QStringLiteral("&Gravar"), this);
  cmdFornec->setObjectName(QStringLiteral("cmdFornec"));
  cmdFornec->setToolTip(QStringLiteral("Gravaos código do fornecedor"));
  g2->addWidget(ucsCliForCF, 0, 0, 1, 3);
  rotulo(g2, 1, 0, QStringLiteral("Cód. Fornecedor"), tdbCodFornec);
  g2->addWidget(cmdFornec, 1, 2, Qt::AlignLeft);
  g2->addWidget(grdFornec, 2, 0, 1, 3);
  tabProdutos->addTab(t2, QStringLiteral("Código por &Fornecedor"));

  // Tab 3
  auto* t3 = new QWidget;
  auto* g3 = new QGridLayout(t3);
  tdbDCodigo = caixa("tdbDCodigo", 20);
  tdbDCodigo->setValidator(maiusculas);
  tdbDCodigo->setToolTip(QStringLiteral("Código do Produto"));
  tdbDDescricao = caixa("tdbDDescricao", 50);
  tdbDDescricao->setToolTip(QStringLiteral("Descrição do Produto"));
  grdOferecer = grade("grdOferecer", {{"prod_oferecer", QStringLiteral("Código"), 120, false},
                                      {"prod_descr", QStringLiteral("Oferecer"), 320, false},
                                      {"prod_codigo", QStringLiteral("ofere"), 0, true}});
  rotulo(g3, 0, 0, QStringLiteral("Código"), tdbDCodigo);
  rotulo(g3, 0, 2, QStringLiteral("Oferecer"), tdbDDescricao);
  cmdGravaOferecer = new QPushButton(QStringLiteral("&Gravar"), this);
  cmdGravaOferecer->setObjectName(QStringLiteral("cmdGravaOferecer"));
  cmdGravaOferecer->setToolTip(QStringLiteral("Grava Produtos a Oferecer"));
  g3->addWidget(cmdGravaOferecer, 0, 4);
  g3->addWidget(grdOferecer, 1, 0, 1, 5);
  tabProdutos->addTab(t3, QStringLiteral("Produtos a &Oferecer"));

  // Tab 4
  auto* t4 = new QWidget;
  auto* g4 = new QVBoxLayout(t4);
  grdUsoContinuo = grade("grdUsoContinuo", {{"cf_docto", QStringLiteral("Docto."), 130, false},
                                            {"cf_nome", QStringLiteral("Nome"), 220, false},
                                            {"cont_qtde_dia", QStringLiteral("Consumo Diário"), 115, false},
                                            {"cont_qtde_compra", QStringLiteral("Qtde. Comprada"), 115, false},
                                            {"cont_dt_compra", QStringLiteral("Última Compra"), 115, false},
                                            {"cont_dt_proxima", QStringLiteral("Próxima Compra"), 115, false}});
  g4->addWidget(grdUsoContinuo);
  tabProdutos->addTab(t4, QStringLiteral("&Uso Contínuo"));

  // Details frame
  frmEstab = new QGroupBox(QStringLiteral("Detalhes do Produto para os Estabelecimentos"), this);
  frmEstab->setObjectName(QStringLiteral("frmEstab"));
  auto* gd = new QGridLayout(frmEstab);
  gd->setVerticalSpacing(2);
  cmbEstab = lista("cmbEstab", false);
  tdbDepto = caixa("tdbDepto", 3);
  tdbDepto->setValidator(digitos(3));
  tdbClasse = caixa("tdbClasse", 9);
  tdbSubc = caixa("tdbSubc", 9);
  tdbColecao = caixa("tdbColecao", 9);
  tdbFabricante = caixa("tdbFabricante", 9);
  for (QLineEdit* e : {tdbClasse, tdbSubc, tdbColecao, tdbFabricante}) e->setValidator(digitos(9));
  tdbClasseCompra = caixa("tdbClasseCompra", 11);
  tdbClasseCompra->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,11}")), tdbClasseCompra));
  cmbDeptos = lista("cmbDeptos", true);
  cmbClasse = lista("cmbClasse", true);
  cmbSubc = lista("cmbSubc", true);
  cmbColecao = lista("cmbColecao", true);
  cmbFabricante = lista("cmbFabricante", true);
  cmbContCont = lista("cmbContCont", false);
  cmbClasseCompra = lista("cmbClasseCompra", true);
  tdbLocP = caixa("tdbLocP", 10);
  tdbLocH = caixa("tdbLocH", 10);
  tdbLocV = caixa("tdbLocV", 10);
  tdbCusIni = numero("tdbCusIni", kDinheiro);
  tdbCusMe = numero("tdbCusMe", kDinheiro);
  tdbUltCusMe = numero("tdbUltCusMe", kDinheiro);
  tdbDtEstIni = data("tdbDtEstIni");
  tdbEstIni = numero("tdbEstIni", kQtde);
  tdbEstMin = numero("tdbEstMin", kQtde);
  tdbEstMax = numero("tdbEstMax", kQtde);
  tdbEstAtual = numero("tdbEstAtual", kQtde);
  tdbMargem = numero("tdbMargem", kDinheiro);
  tdbPreCompra = numero("tdbPreCompra", kDinheiro);
  tdbVenda = numero("tdbVenda", kDinheiro);
  tdbVenda->setToolTip(QStringLiteral("o valor informado neste campo será cadastrado para a tabela 1, se desejar "
                                      "cadastrar para outra utilize a tela de preços"));
  tdbECF = caixa("tdbECF", 10);
  cmbUnCompra = lista("cmbUnCompra", true);
  cmbUnCompra->completer()->setCaseSensitivity(Qt::CaseSensitive);
  tdbQtdeUn = numero("tdbQtdeUn", kDinheiro);
  tdbComissao = numero("tdbComissao", kDinheiro);
  tdbDtUltComp = caixa("tdbDtUltComp");
  tdbDtUltComp->setReadOnly(true);
  chkBloqueiaCompra = new QCheckBox(QStringLiteral("Bloquer p/ compra"), this);
  chkBloqueiaCompra->setObjectName(QStringLiteral("chkBloqueiaCompra"));
  optSituacaoAtivo = new QRadioButton(QStringLiteral("Produto Ativo"), this);
  optSituacaoAtivo->setObjectName(QStringLiteral("optSituacao_0"));
  optSituacaoInativo = new QRadioButton(QStringLiteral("Produto Inativo"), this);
  optSituacaoInativo->setObjectName(QStringLiteral("optSituacao_1"));
  auto* grupoSituacao = new QButtonGroup(this);
  grupoSituacao->addButton(optSituacaoAtivo);
  grupoSituacao->addButton(optSituacaoInativo);
  tdgUltCompras = new QTableWidget(0, 3, this);
  tdgUltCompras->setObjectName(QStringLiteral("tdgUltCompras"));
  tdgUltCompras->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Fornecedor")});
  tdgUltCompras->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ctbGravar = new QPushButton(QStringLiteral("&Gravar"), this);
  ctbGravar->setObjectName(QStringLiteral("ctbGravar"));
  ctbGravar->setToolTip(QStringLiteral("grava os detalhes do estabelecimento"));
  ctbGravarTodos = new QPushButton(QStringLiteral("Gravar p/ &Todos"), this);
  ctbGravarTodos->setObjectName(QStringLiteral("ctbGravarTodos"));
  ctbGravarTodos->setToolTip(QStringLiteral("grava os detalhes para TODOS os estabelecimentos"));
  ctbGravarTodos->setVisible(false);

  int l = 0;
  gd->addWidget(cmbEstab, l++, 0, 1, 6);
  const QList<std::tuple<QString, QLineEdit*, QComboBox*>> pares = {
      {QStringLiteral("Departamento"), tdbDepto, cmbDeptos}, {QStringLiteral("Classe"), tdbClasse, cmbClasse},
      {QStringLiteral("Subclasse"), tdbSubc, cmbSubc},       {QStringLiteral("Coleção"), tdbColecao, cmbColecao},
      {QStringLiteral("Fabricante"), tdbFabricante, cmbFabricante}};
  for (const auto& [texto, c, lst] : pares) {
    rotulo(gd, l, 0, texto, c);
    gd->addWidget(lst, l++, 2, 1, 2);
  }
  gd->addWidget(new QLabel(QStringLiteral("Conta Contábil"), this), l, 0);
  gd->addWidget(cmbContCont, l++, 2, 1, 2);
  rotulo(gd, l, 0, QStringLiteral("Classe de Compra"), tdbClasseCompra);
  gd->addWidget(cmbClasseCompra, l++, 2, 1, 2);
  auto* local = new QHBoxLayout;
  local->addWidget(tdbLocP);
  local->addWidget(new QLabel(QStringLiteral("-"), this));
  local->addWidget(tdbLocH);
  local->addWidget(new QLabel(QStringLiteral("-"), this));
  local->addWidget(tdbLocV);
  gd->addWidget(new QLabel(QStringLiteral("Localização:"), this), l, 0);
  gd->addLayout(local, l++, 1, 1, 3);
  int c = 0, r = 1;
  for (const auto& [texto, w] : QList<QPair<QString, QWidget*>>{
           {QStringLiteral("Custo Inicial"), tdbCusIni}, {QStringLiteral("Custo Médio"), tdbCusMe},
           {QStringLiteral("Último Custo"), tdbUltCusMe}, {QStringLiteral("Data Inicial"), tdbDtEstIni},
           {QStringLiteral("Est. Inicial"), tdbEstIni}, {QStringLiteral("Est. Mínimo"), tdbEstMin},
           {QStringLiteral("Est. Máximo"), tdbEstMax}, {QStringLiteral("Est. Atual"), tdbEstAtual},
           {QStringLiteral("Preço Compra"), tdbPreCompra}, {QStringLiteral("Margem"), tdbMargem},
           {QStringLiteral("Preço Venda"), tdbVenda}, {QStringLiteral("ECF"), tdbECF},
           {QStringLiteral("Unid. Compra"), cmbUnCompra}, {QStringLiteral("Qtde por Unid."), tdbQtdeUn},
           {QStringLiteral("Comissão"), tdbComissao}, {QStringLiteral("Dt Ult Venda"), tdbDtUltComp}}) {
    auto* rotuloDetalhe = new QLabel(texto, this);
    rotuloDetalhe->setBuddy(w);
    gd->addWidget(rotuloDetalhe, r, 4 + c);
    gd->addWidget(w, r, 5 + c);
    if (++r > 8) {
      r = 1;
      c += 2;
    }
  }
  // The last purchases stand beside the situation and the record buttons, so that the
  // window fits a 768-line screen.
  gd->addWidget(optSituacaoAtivo, l, 0);
  gd->addWidget(optSituacaoInativo, l, 1);
  gd->addWidget(chkBloqueiaCompra, l, 2);
  auto* gravacao = new QHBoxLayout;
  gravacao->addWidget(ctbGravar);
  gravacao->addWidget(ctbGravarTodos);
  gravacao->addStretch();
  gd->addLayout(gravacao, l + 1, 0, 1, 3, Qt::AlignTop);
  auto* compras = new QVBoxLayout;
  compras->addWidget(new QLabel(QStringLiteral("Últimas Compras"), this));
  compras->addWidget(tdgUltCompras);
  tdgUltCompras->horizontalHeader()->setStretchLastSection(true);
  gd->addLayout(compras, l, 4, 2, 4);
  gd->setRowStretch(l + 1, 1);
  principal->addWidget(frmEstab, 1);

  auto* botoes = new QHBoxLayout;
  for (const char* t : {"&Impostos", "C&ertific.", "Co&mpor"}) {
    auto* b = new QPushButton(QString::fromUtf8(t), this);
    b->setEnabled(false);
    botoes->addWidget(b);
  }
  cmdPrecos = new QPushButton(QStringLiteral("P&reços"), this);
  cmdPrecos->setObjectName(QStringLiteral("cmdPrecos"));
  cmdEtiquetas = new QPushButton(QStringLiteral("Etiquet&as"), this);
  cmdEtiquetas->setObjectName(QStringLiteral("cmdEtiquetas"));
  cmdEtiquetas->setToolTip(QStringLiteral("Envia dados do produto para geração de etiquetas"));
  cmdPrecos->setToolTip(QStringLiteral("Preços"));
  botoes->addWidget(cmdPrecos);
  botoes->addWidget(cmdEtiquetas);
  principal->addLayout(botoes);

  connect(ctbGravar, &QPushButton::clicked, this, [this] { Gravar(); });
  connect(ctbGravarTodos, &QPushButton::clicked, this, [this] { GravarTodos(); });
  connect(cmdEtiquetas, &QPushButton::clicked, this, [this] { cmdEtiquetas_Click(); });
  connect(cmdPrecos, &QPushButton::clicked, this, [this] { cmdPrecos_Click(); });
  connect(cmdGravaOferecer, &QPushButton::clicked, this, [this] { cmdGravaOferecer_Click(); });
  connect(cmdFornec, &QPushButton::clicked, this, [this] { cmdFornec_Click(); });
  connect(tabProdutos, &QTabWidget::currentChanged, this, [this](int i) {
    QWidget* alvo[] = {tdbCodigo, tdbTerap, tdbCodFornec, tdbDCodigo, grdUsoContinuo};
    if (i >= 0 && i < 5) alvo[i]->setFocus();
  });
  auto* atalho = new QShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1), this);
  connect(atalho, &QShortcut::activated, this, [this] {
    mensagem(QStringLiteral("(frmestProdutos) / Estoque"), "64", QStringLiteral("Nome do form e Modulo"));
  });
  for (QWidget* w : {static_cast<QWidget*>(tdbEstAtual), static_cast<QWidget*>(tdbUltCusMe),
                     static_cast<QWidget*>(tdbMargem), static_cast<QWidget*>(tdbVenda), static_cast<QWidget*>(tdbDescDet),
                     static_cast<QWidget*>(tdbDCodigo), static_cast<QWidget*>(tdbDDescricao),
                     static_cast<QWidget*>(imgFiltroTipo), static_cast<QWidget*>(imgNaoFiltroTipo),
                     static_cast<QWidget*>(optTipoProduto),
                     static_cast<QWidget*>(optTipoServico), static_cast<QWidget*>(optSituacaoAtivo),
                     static_cast<QWidget*>(optSituacaoInativo), static_cast<QWidget*>(grdFornec),
                     static_cast<QWidget*>(grdOferecer)})
    w->installEventFilter(this);
  connect(tdbEstAtual, &QLineEdit::textChanged, this, [this] { corEstoque(); });
}

void frmestProdutos::ligaListas() {
  *listas_ = {
      {cmbUnidade, nullptr, tdbPesoLiq, false, false},
      {cmbContinuo, nullptr, cmbManipulado, false, false},
      {cmbManipulado, nullptr, tdbEsp, false, false},
      {cmbEsp, tdbEsp, tdbPri, true, false},
      {cmbPri, tdbPri, tdbMS, true, false},
      {cmbControloado, nullptr, tdbCodigo, false, false},
      {cmbEstab, nullptr, tdbDepto, false, false},
      {cmbDeptos, tdbDepto, tdbClasse, true, false},
      {cmbClasse, tdbClasse, tdbSubc, true, false},
      {cmbSubc, tdbSubc, tdbColecao, true, false},
      {cmbColecao, tdbColecao, tdbFabricante, true, false},
      {cmbFabricante, tdbFabricante, cmbContCont, true, false},
      {cmbContCont, nullptr, tdbClasseCompra, false, false},
      {cmbClasseCompra, tdbClasseCompra, tdbLocP, false, true},
      {cmbUnCompra, nullptr, tdbQtdeUn, false, false},
  };
  for (const Lista& l : *listas_) {
    l.lista->installEventFilter(this);
    if (l.lista->lineEdit()) l.lista->lineEdit()->installEventFilter(this);
    if (l.codigo) {
      l.codigo->installEventFilter(this);
      QComboBox* lista = l.lista;
      QLineEdit* codigo = l.codigo;
      const bool classeCompra = l.classeCompra;
      connect(lista, &QComboBox::currentIndexChanged, this, [lista, codigo, classeCompra](int i) {
        if (i < 0) return;
        codigo->setText(classeCompra ? lista->itemText(i).right(11) : lista->itemData(i).toString());
      });
    }
  }
  connect(cmbEstab, &QComboBox::currentIndexChanged, this, [this] { PreencheDetalhes(); });
}

// ---- Load

bool frmestProdutos::abreVazio() {
  consultaSql_ = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("produtos")) +
                 QStringLiteral(" where prod_codigo = ? order by prod_descr");
  consultaValores_ = {QString()};
  strSql = consultaSql_;
  return abretabela(adoRSCadastro, consultaSql_, cnnBanco, 0, consultaValores_);
}

void frmestProdutos::Form_Load() {
  ProtocoloBotoes::Participa(this, &adoRSCadastro);
  ucsCliForCF->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  tabProdutos->setCurrentIndex(0);
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("spool_etiquetas")) +
           QStringLiteral(" where nome_estacao = ? order by nome_estacao, prod_codigo");
  if (!abretabela(adoRSEtiquetas, strSql, cnnBanco, 0, {strEstacao})) return;

  MensagemStatus(QStringLiteral("Preenchendo estabelecimentos..."));
  strSql = QStringLiteral("select emp_codigo, est_codigo, est_fantasia from ") +
           NomeTabela(QStringLiteral("estabelecimentos")) + QStringLiteral(" order by est_fantasia");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
  {
    const QSignalBlocker b(cmbEstab);
    cmbEstab->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      if (const auto chave = Produtos::ChaveEstabelecimento(NuloNumero(adoRSAux.value(0)), NuloNumero(adoRSAux.value(1))))
        cmbEstab->addItem(NuloTexto(adoRSAux.value(2)), *chave);
    cmbEstab->setCurrentIndex(-1);
  }

  const struct {
    const char* status;
    const char* tabela;
    const char* prefixo;
    QLineEdit* codigo;
    QComboBox* lista;
  } registros[] = {{"Preenchendo Especificação...", "especificacoes", "esp", tdbEsp, cmbEsp},
                   {"Preenchendo Principio Ativo...", "principio_ativo", "pri", tdbPri, cmbPri}};
  for (const auto& r : registros) {
    MensagemStatus(QString::fromUtf8(r.status));
    const QString p = QString::fromLatin1(r.prefixo);
    strSql = QStringLiteral("select %1_codigo, %1_descricao from ").arg(p) + NomeTabela(QString::fromLatin1(r.tabela)) +
             QStringLiteral(" where emp_codigo = ? and %1_desabilitado = 'N' order by %1_descricao").arg(p);
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
    const QSignalBlocker b(r.lista);
    r.lista->clear();
    r.codigo->setText(QStringLiteral("0"));
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) r.lista->addItem(NuloTexto(adoRSAux.value(1)), adoRSAux.value(0).toInt());
    r.lista->setCurrentIndex(-1);
  }
  PreencheUnidades();

  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!abreVazio()) return;
  legenda();
  ProtocoloBotoes::BotoesNavegacao(adoRSCadastro);
  MensagemStatus(QString());
  Limpar();
  if (!adoRSCadastro.Eof()) Display();
  frmEstab->setEnabled(!adoRSCadastro.Eof());
}

// ---- Helpers

QString frmestProdutos::codigo() const { return tdbCodigo->text().trimmed().toUpper(); }

void frmestProdutos::legenda() { setWindowTitle(ContaRegistros(adoRSCadastro, kLegendaProdutos, false)); }

Tela frmestProdutos::tela() {
  return {adoRSCadastro, kTabelaProdutos, tdbCodigo, [this] { Display(); }, [this] { Limpar(); }, [this] { legenda(); }};
}

void frmestProdutos::mensagem(const QString& texto, const char* botoes, const QString& tit) { Avisa(texto, botoes, tit); }

void frmestProdutos::corEstoque() {
  QPalette p = tdbEstAtual->palette();
  p.setColor(QPalette::Text, Numero(tdbEstAtual) < Numero(tdbEstMin) ? Qt::red : Qt::black);
  tdbEstAtual->setPalette(p);
}

// A grid's rows of the product: the table joined to the one that names its rows.
bool frmestProdutos::leGrade(db::Recordset& rs, widgets::ListGrid* grade, const QString& colunas, const QString& tabela,
                             const QString& junta, const QString& juncao, const QString& ordem, int modo,
                             const QString& produto) {
  strSql = QStringLiteral("select ") + colunas + QStringLiteral(" from ") + NomeTabela(tabela) + QStringLiteral(" a left join ") +
           NomeTabela(junta) + QStringLiteral(" b on ") + juncao + QStringLiteral(" where a.prod_codigo = ? order by ") + ordem;
  if (!abretabela(rs, strSql, cnnBanco, modo, {produto})) return false;
  grade->Vincula(&rs);
  return true;
}

bool frmestProdutos::leFornecedores(const QString& produto) {
  return leGrade(adoRSFornec, grdFornec, QStringLiteral("a.forn_codigo, b.cf_nome, a.cf_docto, a.prod_codigo"),
                 QStringLiteral("produtos_fornec"), QStringLiteral("clifor"), QStringLiteral("b.cf_docto = a.cf_docto"),
                 QStringLiteral("a.forn_codigo"), 0, produto);
}

bool frmestProdutos::leOferecer(const QString& produto) {
  return leGrade(adoRSOferecer, grdOferecer, QStringLiteral("a.prod_oferecer, b.prod_descr, a.prod_codigo"),
                 QStringLiteral("produtos_oferecer"), QStringLiteral("produtos"),
                 QStringLiteral("b.prod_codigo = a.prod_oferecer"), QStringLiteral("a.prod_oferecer"), 0, produto);
}

bool frmestProdutos::leContinuo(const QString& produto) {
  return leGrade(adoRSContinuo, grdUsoContinuo,
                 QStringLiteral("a.cf_docto, b.cf_nome, a.cont_qtde_dia, a.cont_qtde_compra, a.cont_dt_compra,"
                                " a.cont_dt_proxima"),
                 QStringLiteral("clientes_continuo"), QStringLiteral("clifor"), QStringLiteral("b.cf_docto = a.cf_docto"),
                 QStringLiteral("b.cf_nome"), 1, produto);
}

bool frmestProdutos::religaGrades(const QString& produto) {
  return leOferecer(produto) && leFornecedores(produto) && leContinuo(produto);
}

// ---- Record operations

void frmestProdutos::Limpar() {
  Janelas::LimpaCampos(this);
  ucsCliForCF->Limpa();  // its boxes are emptied above; the chosen party goes too
  tdbDtEstIni->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  optTipoProduto->setChecked(true);
  optSituacaoAtivo->setChecked(true);
  frmEstab->setEnabled(false);
  tdgUltCompras->setRowCount(0);
  chkBloqueiaCompra->setCheckState(Qt::Unchecked);
  if (!religaGrades(QStringLiteral("0"))) return;
  ProtocoloBotoes::BotoesNavegacao(adoRSCadastro);
  legenda();
  tdbCodigo->setFocus();
  if (cmbUnidade->count() > 0) cmbUnidade->setCurrentIndex(0);
}

bool frmestProdutos::ConsisteCampos() {
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Consistência");
  // A number typed wrong is refused before anything is read from the boxes.
  if (!ConsisteCaixas(tabProdutos)) return false;
  const struct {
    const char* status;
    const char* falta;
    QWidget* campo;
    QString texto;
  } campos[] = {{"Consistindo código...", "Informe o código!", tdbCodigo, tdbCodigo->text()},
                {"Consistindo descrição...", "Informe a descrição!", tdbDescricao, tdbDescricao->text()},
                {"Consistindo unidade...", "Informe a unidade!", cmbUnidade, cmbUnidade->currentText()}};
  for (const auto& c : campos) {
    MensagemStatus(QString::fromUtf8(c.status));
    if (c.texto.isEmpty()) {
      strMensagem = QString::fromUtf8(c.falta);
      Mensagem();
      c.campo->setFocus();
      return false;
    }
  }
  MensagemStatus(QString());
  return true;
}

void frmestProdutos::Setrecord() {
  db::Recordset& rs = adoRSCadastro;
  auto maiuscula = [](const QLineEdit* e) { return nuloSeVazioProduto(e->text().toUpper()); };
  rs.setValue(QStringLiteral("prod_codigo"), tdbCodigo->text().toUpper());
  rs.setValue(QStringLiteral("prod_descr"), tdbDescricao->text().toUpper());
  rs.setValue(QStringLiteral("prod_abrev"), maiuscula(tdbAbrev));
  rs.setValue(QStringLiteral("prod_ref1"), maiuscula(tdbRef1));
  rs.setValue(QStringLiteral("prod_ref2"), maiuscula(tdbRef2));
  rs.setValue(QStringLiteral("prod_unidade"), cmbUnidade->currentText().trimmed());
  rs.setValue(QStringLiteral("prod_pesoliq"), quantidadeDe(tdbPesoLiq));
  rs.setValue(QStringLiteral("prod_pesobruto"), quantidadeDe(tdbPesoBruto));
  rs.setValue(QStringLiteral("prod_tipo"), optTipoProduto->isChecked() ? QStringLiteral("P") : QStringLiteral("S"));
  rs.setValue(QStringLiteral("prod_calcpeso"), chkCalcPeso->isChecked() ? 1 : 0);
  rs.setValue(QStringLiteral("prod_validade"), tdbValidade->text().trimmed().toInt());
  rs.setValue(QStringLiteral("prod_descr_det"), maiuscula(tdbDescDet));
  rs.setValue(QStringLiteral("prod_ca"), tdbCa->text().isEmpty() ? QVariant() : QVariant(tdbCa->text().toInt()));
  rs.setValue(QStringLiteral("dat_alteracao"), ui::clock().today());
  rs.setValue(QStringLiteral("prod_classe_terap"), maiuscula(tdbTerap));
  rs.setValue(QStringLiteral("prod_portaria"), maiuscula(tdbPortaria));
  rs.setValue(QStringLiteral("prod_abc_farma"), maiuscula(tdbAbcFarma));
  rs.setValue(QStringLiteral("prod_brasindice"), maiuscula(tdbBrasIndice));
  rs.setValue(QStringLiteral("prod_uso_continuo"), simNao(cmbContinuo));
  rs.setValue(QStringLiteral("prod_registro_ms"), tdbMS->text());
  rs.setValue(QStringLiteral("prod_controlado"), simNao(cmbControloado));
  rs.setValue(QStringLiteral("prod_qtde_emb"), quantidadeDe(tdbQtdeEmb));
  rs.setValue(QStringLiteral("prod_formula"), simNao(cmbManipulado));
  rs.setValue(QStringLiteral("esp_codigo"), ChaveEscolhida(cmbEsp));
  rs.setValue(QStringLiteral("pri_codigo"), ChaveEscolhida(cmbPri));
}

namespace {
bool sondaProduto(const QString& codigo) {
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_codigo = ?");
  return abretabela(adoRSAux2, strSql, cnnBanco, 1, {codigo});
}
}  // namespace

void frmestProdutos::Incluir() {
  if (!ConsisteCampos()) return;
  MensagemStatus(QStringLiteral("Procurando registro..."));
  if (!sondaProduto(tdbCodigo->text().toUpper())) return;
  if (!adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Produto já cadastrado."), "16", tituloProdutos("Inclusão"));
    tdbCodigo->setFocus();
    return;
  }
  try {
    Ponteiro(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Incluindo registro..."));
    adoRSCadastro.AddNew();
    Setrecord();
    adoRSCadastro.Update();
    retrato_ = retratoProduto();
    legenda();  // the count follows the recordset, which now holds the new row
    Ponteiro(ui::vbDefault);
    MensagemStatus(QString());
    limpa_Detalhes();
    frmEstab->setEnabled(true);
    if (cmbEstab->count() > 0) {
      // The new product's details start on the establishment the user works in (the first
      // entry when the list lacks it).
      const auto chave = Produtos::ChaveEstabelecimento(intEmpresa, intEstab);
      const int atual = chave ? Janelas::BuscaItemDataCombo(cmbEstab, *chave) : -1;
      const int escolha = atual >= 0 ? atual : 0;
      if (cmbEstab->currentIndex() == escolha)
        PreencheDetalhes();
      else
        cmbEstab->setCurrentIndex(escolha);
    }
    cmbEstab->setFocus();
    MensagemStatus(QStringLiteral("Produto incluído."));
  } catch (const std::exception& e) {
    Falhou(e, kJanelaProdutos + QStringLiteral(".Incluir"), &adoRSCadastro, 0);
    mensagem(QStringLiteral("Não foi possível incluir o produto.") + kQuebra + vb::Err().Description, "16",
             tituloProdutos("Inclusão"));
  }
}

void frmestProdutos::Atualiza() {
  if (!ConsisteCampos()) return;
  MensagemStatus(QStringLiteral("Procurando registro..."));
  if (!sondaProduto(tdbCodigo->text().toUpper())) return;
  if (adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Produto não cadastrado."), "16", tituloProdutos("Atualiza"));
    tdbCodigo->setFocus();
    return;
  }
  if (!gravaProduto()) return;
  tela().atualizados(QStringLiteral("Produto alterado."));
}

bool frmestProdutos::gravaProduto() {
  try {
    Ponteiro(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Alterando registro..."));
    Setrecord();
    adoRSCadastro.Update();
    retrato_ = retratoProduto();
    return true;
  } catch (const std::exception& e) {
    Falhou(e, kJanelaProdutos + QStringLiteral(".Atualiza"), &adoRSCadastro, 1);
    tela().recusa(QStringLiteral("A atualização não pode ser efetuada."), "Atualiza", false);
    return false;
  }
}

QStringList frmestProdutos::retratoProduto() const {
  QStringList r;
  for (int aba : {0, 1}) {
    const QWidget* pagina = tabProdutos->widget(aba);
    for (const QWidget* w : pagina->findChildren<QWidget*>()) {
      if (const auto* c = qobject_cast<const QComboBox*>(w)) r << c->currentText();
      else if (const auto* e = qobject_cast<const QLineEdit*>(w)) r << e->text();
      else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) r << QString::number(b->isChecked());
    }
  }
  return r;
}

void frmestProdutos::Procurar() {
  try {
    Ponteiro(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Defininfo chave de pesquisa..."));
    QStringList condicoes;
    QVariantList valores;
    auto igual = [&](const char* coluna, const QVariant& v) {
      condicoes << QString::fromLatin1(coluna) + QStringLiteral(" = ?");
      valores << v;
    };
    auto contem = [&](const char* coluna, const QLineEdit* e) {
      if (e->text().isEmpty()) return;
      condicoes << QString::fromLatin1(coluna) + QStringLiteral(" like ?");
      valores << QStringLiteral("%") + e->text().toUpper() + QStringLiteral("%");
    };
    if (!tdbCodigo->text().isEmpty()) igual("prod_codigo", tdbCodigo->text().toUpper());
    // The description through its search copy: typed without accents, in any case.
    if (!tdbDescricao->text().isEmpty()) {
      condicoes << QStringLiteral("prod_descr_busca like ?");
      valores << QStringLiteral("%") + TextoBusca(tdbDescricao->text()) + QStringLiteral("%");
    }
    contem("prod_descr_det", tdbDescDet);
    if (!tdbCa->text().isEmpty()) igual("prod_ca", tdbCa->text().toInt());
    contem("prod_abrev", tdbAbrev);
    contem("prod_ref1", tdbRef1);
    contem("prod_ref2", tdbRef2);
    if (!tdbAbcFarma->text().isEmpty()) igual("prod_abc_farma", tdbAbcFarma->text());
    if (!tdbBrasIndice->text().isEmpty()) igual("prod_brasindice", tdbBrasIndice->text());
    // A box showing 0 shows a product without one (Null), not a code to look for.
    if (tdbEsp->text().toInt() != 0) igual("esp_codigo", tdbEsp->text().toInt());
    if (tdbPri->text().toInt() != 0) igual("pri_codigo", tdbPri->text().toInt());
    if (filtraTipo_) igual("prod_tipo", optTipoProduto->isChecked() ? QStringLiteral("P") : QStringLiteral("S"));
    strSqlProcura = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("produtos")) +
                    (condicoes.isEmpty() ? QString() : QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "))) +
                    QStringLiteral(" order by prod_descr");
    MensagemStatus(QStringLiteral("Abrindo tabela..."));
    strSql = strSqlProcura;
    if (!abretabela(adoRSCadastro, strSqlProcura, cnnBanco, 0, valores)) return;
    consultaSql_ = strSqlProcura;
    consultaValores_ = valores;
    tela().achados();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(kJanelaProdutos + QStringLiteral(".Procurar"));
    Ponteiro(ui::vbDefault);
    tela().recusa(QStringLiteral("As informações para procura não são válidas."), "Procura");
  }
}

void frmestProdutos::Excluir() {
  mensagem(QStringLiteral("Confirma Exclusão do Produto?"), "292", tituloProdutos("Exclusão"));
  if (strResposta != QLatin1String("6")) return;
  if (!Regras_Estoque::rgr_excl_prod(tdbCodigo->text())) return;
  strSql = consultaSql_;
  if (!abretabela(adoRSCadastro, consultaSql_, cnnBanco, 0, consultaValores_)) return;
  tela().excluidos([this] { return abreVazio(); });
}

void frmestProdutos::Primeiro() { ProtocoloBotoes::regprimeiro(adoRSCadastro); }
void frmestProdutos::Anterior() { ProtocoloBotoes::reganterior(adoRSCadastro); }
void frmestProdutos::Proximo() { ProtocoloBotoes::regproximo(adoRSCadastro); }
void frmestProdutos::Ultimo() { ProtocoloBotoes::regultimo(adoRSCadastro); }

void frmestProdutos::Consultar() {
  frmConsulta::Instancia()->PreencheGrid(adoRSCadastro, QStringLiteral("Produto"), QStringLiteral("produtos"), kJanelaProdutos);
}

void frmestProdutos::Imprimir() {
  static const Cadastro::DesenhoLista desenho = Cadastro::ListaCadastro(QStringLiteral("acrCadProd"));
  acrListaCadastro& relatorio = acrListaCadastro::instancia(desenho);
  relatorio.setRegistros(&adoRSCadastro);
  AbreRelatorio(adoRSCadastro, relatorio);
}

// ---- Display

// The distinct non-empty values of a column, in lower case, the first one chosen.
void frmestProdutos::preencheDistintos(QComboBox* lista, const QString& coluna, const QString& tabela) {
  MensagemStatus(QStringLiteral("Preenchendo unidades..."));
  strSql = QStringLiteral("select distinct %1 from ").arg(coluna) + NomeTabela(tabela) +
           QStringLiteral(" order by %1").arg(coluna);
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
  lista->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    const QString u = NuloTexto(adoRSAux.value(0)).toLower();
    if (!u.isEmpty()) lista->addItem(u);
  }
  if (lista->count() > 0) lista->setCurrentIndex(0);
}

void frmestProdutos::PreencheUnidades() {
  preencheDistintos(cmbUnidade, QStringLiteral("prod_unidade"), QStringLiteral("produtos"));
}

void frmestProdutos::Display() {
  db::Recordset& rs = adoRSCadastro;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
  PreencheUnidades();
  tdbCodigo->setText(NuloTexto(rs.value(QStringLiteral("prod_codigo"))));
  const QString prod = tdbCodigo->text();
  strSql = QStringLiteral("select max(p.ped_data) from ") + NomeTabela(QStringLiteral("pedidos_itens")) +
           QStringLiteral(" i inner join ") + NomeTabela(QStringLiteral("pedidos")) +
           QStringLiteral(" p on p.emp_codigo = i.emp_codigo and p.est_codigo = i.est_codigo and"
                          " p.ped_numero = i.ped_numero and p.ped_compl = i.ped_compl where i.prod_codigo = ?");
  if (!abretabela(adoRSUltVenda, strSql, cnnBanco, 1, {prod})) return;
  tdbDtUltComp->setText(adoRSUltVenda.Eof() ? QString() : TextoData(adoRSUltVenda.value(0)));

  auto v = [&rs](const char* c) { return rs.value(QString::fromLatin1(c)); };
  tdbDescricao->setText(NuloTexto(v("prod_descr")));
  tdbCa->setText(Nulo(v("prod_ca")) ? QString() : vb::Format(v("prod_ca"), QStringLiteral("#####")));
  tdbDescDet->setText(NuloTexto(v("prod_descr_det")));
  tdbAbrev->setText(NuloTexto(v("prod_abrev")));
  tdbRef1->setText(NuloTexto(v("prod_ref1")));
  tdbRef2->setText(NuloTexto(v("prod_ref2")));
  cmbUnidade->setEditText(NuloTexto(v("prod_unidade")));
  mostra(tdbPesoLiq, v("prod_pesoliq"), kQtde, QString());
  mostra(tdbPesoBruto, v("prod_pesobruto"), kQtde, QString());
  {
    const QString tipo = NuloTexto(v("prod_tipo"));
    auto* grupo = optTipoProduto->group();
    grupo->setExclusive(false);
    optTipoProduto->setChecked(tipo == QLatin1String("P"));
    optTipoServico->setChecked(tipo == QLatin1String("S"));
    grupo->setExclusive(true);
  }
  chkCalcPeso->setChecked(NuloNumero(v("prod_calcpeso")) == 1);
  mostra(tdbValidade, v("prod_validade"), "###");

  frmEstab->setEnabled(true);
  if (cmbEstab->currentIndex() < 0)
    if (const auto chave = Produtos::ChaveEstabelecimento(intEmpresa, intEstab)) {
      const QSignalBlocker b(cmbEstab);
      cmbEstab->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbEstab, *chave));
    }

  tdbTerap->setText(NuloTexto(v("prod_classe_terap")));
  tdbPortaria->setText(NuloTexto(v("prod_portaria")));
  tdbAbcFarma->setText(NuloTexto(v("prod_abc_farma")));
  tdbBrasIndice->setText(NuloTexto(v("prod_brasindice")));
  mostraSimNao(cmbContinuo, v("prod_uso_continuo"));
  tdbMS->setText(NuloTexto(v("prod_registro_ms")));
  mostraSimNao(cmbControloado, v("prod_controlado"));
  mostra(tdbQtdeEmb, v("prod_qtde_emb"), kQtde);
  mostraSimNao(cmbManipulado, v("prod_formula"));
  mostra(tdbEsp, v("esp_codigo"), "###");
  escolhe(cmbEsp, v("esp_codigo"));
  mostra(tdbPri, v("pri_codigo"), "#####");
  escolhe(cmbPri, v("pri_codigo"));

  PreencheDetalhes();
  ProtocoloBotoes::BotoesNavegacao(rs);
  legenda();
  MensagemStatus(QString());
  religaGrades(prod);
  retrato_ = retratoProduto();
}

// ---- Details frame

void frmestProdutos::PreencheUnidadesCompra() {
  preencheDistintos(cmbUnCompra, QStringLiteral("prod_un_comp"), QStringLiteral("produtos_detalhe"));
}

void frmestProdutos::resetDetalhes() {
  for (QLineEdit* e : {tdbLocP, tdbLocH, tdbLocV, tdbClasseCompra}) e->clear();
  for (const auto& [c, l] : QList<QPair<QLineEdit*, QComboBox*>>{{tdbDepto, cmbDeptos},
                                                                 {tdbClasse, cmbClasse},
                                                                 {tdbSubc, cmbSubc},
                                                                 {tdbColecao, cmbColecao},
                                                                 {tdbFabricante, cmbFabricante}}) {
    const QSignalBlocker b(l);
    l->setCurrentIndex(-1);
    c->setText(QStringLiteral("0"));
  }
  cmbContCont->setCurrentIndex(-1);
  {
    const QSignalBlocker b(cmbClasseCompra);
    cmbClasseCompra->setCurrentIndex(-1);
  }
  for (QLineEdit* e : {tdbCusIni, tdbCusMe, tdbUltCusMe}) e->setText(vb::Format(0, kDinheiro));
  tdbDtEstIni->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  for (QLineEdit* e : {tdbEstIni, tdbEstMin, tdbEstMax, tdbEstAtual}) e->setText(vb::Format(0, kQtde));
  optSituacaoAtivo->setChecked(true);
  tdbECF->setText(QStringLiteral("T01"));
  tdbVenda->setText(vb::Format(0, kDinheiro));
  for (QLineEdit* e : {tdbMargem, tdbQtdeUn, tdbComissao, tdbPreCompra}) e->setText(vb::Format(0, kDinheiro));
  chkBloqueiaCompra->setCheckState(Qt::Unchecked);
}

void frmestProdutos::limpa_Detalhes() {
  resetDetalhes();
  tdgUltCompras->viewport()->update();
}

bool frmestProdutos::preencheLista(const ListaDetalhe& l) {
  MensagemStatus(l.status);
  strSql = l.leitura.first;
  QVector<QVector<QVariantList>> linhas;
  if (!abreLeituras(cnnBanco, {l.leitura}, linhas)) return false;
  if (l.caixa) l.caixa->setText(QStringLiteral("0"));
  l.lista->clear();
  for (const QVariantList& r : linhas.value(0)) {
    if (l.classeCompra) {
      const QString cod = NuloTexto(r.value(0));
      l.lista->addItem(NuloTexto(r.value(1)) + QStringLiteral(" - ") + cod, Produtos::NumeroClasseCompra(cod));
    } else {
      l.lista->addItem(NuloTexto(r.value(1)), r.value(0).toLongLong());
    }
  }
  if (l.lista->count() > 0) l.lista->setCurrentIndex(0);
  return true;
}

void frmestProdutos::PreencheDetalhes() {
  tdgUltCompras->setRowCount(0);
  PreencheUnidadesCompra();
  if (cmbEstab->currentIndex() < 0) {
    for (QComboBox* l : {cmbDeptos, cmbClasse, cmbSubc, cmbClasseCompra, cmbColecao}) {
      const QSignalBlocker b(l);
      l->clear();
    }
    resetDetalhes();
    MensagemStatus(QString());
    return;
  }
  const Produtos::Estab e = Produtos::SeparaChaveEstabelecimento(cmbEstab->currentData().toInt());
  const QVariantList emp = {e.empresa};
  auto consulta = [](const char* colunas, const char* tabela, const char* filtro, const char* ordem) {
    return QStringLiteral("select %1 from ").arg(QString::fromLatin1(colunas)) + NomeTabela(QString::fromLatin1(tabela)) +
           QStringLiteral(" where emp_codigo = ? and %1 order by %2").arg(QString::fromLatin1(filtro), QString::fromLatin1(ordem));
  };
  const ListaDetalhe listas[] = {
      {cmbDeptos, tdbDepto, QStringLiteral("Preenchendo departamentos..."),
       {consulta("dep_codigo, dep_descr", "departamentos", "dep_desabilitado = 'N'", "dep_descr"), emp}, false},
      {cmbClasse, tdbClasse, QStringLiteral("Preenchendo classes..."),
       {consulta("clas_codigo, clas_descr", "classes", "clas_desabilitado = 'N'", "clas_descr"), emp}, false},
      {cmbSubc, tdbSubc, QStringLiteral("Preenchendo subclasses..."),
       {consulta("sub_codigo, sub_descr", "subclasses", "sub_desabilitado = 'N'", "sub_descr"), emp}, false},
      {cmbColecao, tdbColecao, QStringLiteral("Preenchendo coleção..."),
       {consulta("col_codigo, col_descr", "colecao", "cole_desabilitado = 'N'", "col_descr"), emp}, false},
      {cmbContCont, nullptr, QStringLiteral("Preenchendo contas contábeis..."),
       {consulta("pc_codigo, pc_descricao", "plano_contas", "pc_desabilitado = 'N' and pc_tipo = 'E'", "pc_descricao"),
        emp},
       false},
      {cmbClasseCompra, tdbClasseCompra, QStringLiteral("Preenchendo classes de compras..."),
       {consulta("CodigoClasse, Descricao", "classescompras", "est_codigo = ? and cl_desabilitado = 'N'", "CodigoClasse"),
        {e.empresa, e.estab}},
       true},
      {cmbFabricante, tdbFabricante, QStringLiteral("Preenchendo os Fabricantes..."),
       {consulta("fab_codigo, fab_descricao", "fabricantes", "fab_desabilitado = 'N'", "fab_codigo"), emp}, false},
  };
  // The lists read together, then filled in their order.
  QVector<db::Connection::Leitura> leituras;
  for (const ListaDetalhe& l : listas) leituras << l.leitura;
  FuncoesDiv::LeiturasProntas prontas;
  prontas.le(cnnBanco, leituras);
  for (const ListaDetalhe& l : listas)
    if (!preencheLista(l)) return;

  MensagemStatus(QStringLiteral("Preenchendo detalhes por estabelecimento..."));
  strSql = sqlDetalhe("*");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {e.empresa, e.estab, codigo()})) return;
  if (adoRSAux.Eof()) {
    resetDetalhes();
    MensagemStatus(QString());
    return;
  }
  auto v = [](const char* c) { return adoRSAux.value(QString::fromLatin1(c)); };
  tdbLocP->setText(NuloTexto(v("prod_locp")));
  tdbLocH->setText(NuloTexto(v("prod_loch")));
  tdbLocV->setText(NuloTexto(v("prod_locv")));
  for (const auto& [coluna, c, l] : QList<std::tuple<const char*, QLineEdit*, QComboBox*>>{
           {"dep_codigo", tdbDepto, cmbDeptos},
           {"clas_codigo", tdbClasse, cmbClasse},
           {"sub_codigo", tdbSubc, cmbSubc},
           {"col_codigo", tdbColecao, cmbColecao},
           {"fab_codigo", tdbFabricante, cmbFabricante}}) {
    c->setText(NuloTexto(v(coluna)));
    const QSignalBlocker b(l);
    l->setCurrentIndex(Janelas::BuscaItemDataCombo(l, c->text().toInt()));
  }
  escolhe(cmbContCont, v("pc_codigo"));
  mostra(tdbCusIni, v("prod_cusini"), kDinheiro);
  mostra(tdbCusMe, v("prod_cusme"), kDinheiro);
  mostra(tdbUltCusMe, v("prod_ultcusme"), kDinheiro);
  tdbDtEstIni->setText(TextoData(v("prod_dtestini")));
  mostra(tdbEstIni, v("prod_estini"), kQtde);
  mostra(tdbEstMin, v("prod_estmin"), kQtde);
  mostra(tdbMargem, v("prod_margem"), kDinheiro);
  mostra(tdbEstMax, v("prod_estmax"), kQtde);
  mostra(tdbEstAtual, v("prod_estatual"), kQtde);
  corEstoque();
  chkBloqueiaCompra->setCheckState(NuloTexto(v("prod_bloq_compra")) == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
  {
    const QString s = NuloTexto(v("prod_situacao"));
    auto* grupo = optSituacaoAtivo->group();
    grupo->setExclusive(false);
    optSituacaoAtivo->setChecked(s == QLatin1String("A"));
    optSituacaoInativo->setChecked(s == QLatin1String("I"));
    grupo->setExclusive(true);
  }
  tdbClasseCompra->setText(NuloTexto(v("prod_classe")));
  {
    const QSignalBlocker b(cmbClasseCompra);
    cmbClasseCompra->setCurrentIndex(
        Janelas::BuscaItemDataCombo(cmbClasseCompra, int(Produtos::NumeroClasseCompra(tdbClasseCompra->text()))));
  }
  tdbECF->setText(NuloTexto(v("prod_ecf")));
  cmbUnCompra->setEditText(NuloTexto(v("prod_un_comp")));
  mostra(tdbQtdeUn, v("prod_qtde_un_comp"), kDinheiro);
  mostra(tdbComissao, v("prod_comissao"), kDinheiro);
  mostra(tdbPreCompra, v("prod_precompra"), kDinheiro);

  // The last three purchases in the main window's establishment.
  strSql = QStringLiteral("select e.ent_dtlanc, i.ent_totitem, i.ent_valoripi, i.ent_qtdestoque, c.cf_apelido, c.cf_nome from ") +
           NomeTabela(QStringLiteral("entrada_itens")) + QStringLiteral(" i inner join ") +
           NomeTabela(QStringLiteral("entrada")) +
           QStringLiteral(" e on e.emp_codigo = i.emp_codigo and e.est_codigo = i.est_codigo and e.cf_docto = i.cf_docto"
                          " and e.ent_docto = i.ent_docto and e.ent_serie = i.ent_serie inner join ") +
           NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" c on c.cf_docto = e.cf_docto where i.emp_codigo = ? and i.est_codigo = ? and i.prod_codigo = ?"
                          " order by e.ent_dtlanc desc");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), codigo()})) return;
  for (int n = 0; n < 3 && !adoRSAux.Eof(); ++n, adoRSAux.MoveNext()) {
    const int linha = tdgUltCompras->rowCount();
    tdgUltCompras->insertRow(linha);
    tdgUltCompras->setItem(linha, 0, new QTableWidgetItem(TextoData(adoRSAux.value(0))));
    const QVariant total = adoRSAux.value(1), ipi = adoRSAux.value(2), qtde = adoRSAux.value(3);
    QString valor;
    if (!Nulo(total) && !Nulo(ipi) && !Nulo(qtde) && qtde.toDouble() != 0) {
      const vb::Currency soma = vb::Currency(total.toDouble()) + vb::Currency(ipi.toDouble());
      valor = vb::FormatCurrency(QVariant::fromValue(soma / qtde.toDouble()));
    }
    tdgUltCompras->setItem(linha, 1, new QTableWidgetItem(valor));
    const QVariant apelido = adoRSAux.value(4);
    tdgUltCompras->setItem(linha, 2, new QTableWidgetItem(NuloTexto(Nulo(apelido) ? adoRSAux.value(5) : apelido)));
  }

  MensagemStatus(QStringLiteral("Preenchendo preço de venda..."));
  strSql = QStringLiteral("select pre_valor from ") + NomeTabela(QStringLiteral("precos")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = 1");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {e.empresa, e.estab, codigo()})) return;
  mostra(tdbVenda, adoRSAux.Eof() ? QVariant() : adoRSAux.value(0), kDinheiro,
         vb::Format(0, kDinheiro));
  MensagemStatus(QString());
}

// ---- Details writer

void frmestProdutos::falhaGravar() {
  GravaLogErro(kJanelaProdutos + QStringLiteral(".Gravar"));
  Ponteiro(ui::vbDefault);
  MensagemStatus(QString());
  mensagem(QStringLiteral("A atualização não pode ser efetuada.") + kQuebra + kAcerte + kQuebra + vb::Err().Description,
           "32", QStringLiteral("Atualiza Tabela produtos_detalhe"));
}

// The frame's values that both saves write, as the insert (nova) or the update gives them.
Colunas frmestProdutos::colunasComuns(bool nova) const {
  auto local = [](const QLineEdit* c) { return c->text().isEmpty() ? QVariant() : QVariant(c->text().trimmed().toUpper()); };
  auto nuloSeZero = [nova](const vb::Currency& c) { return c.isZero() && !nova ? QVariant() : QVariant::fromValue(c); };
  const QString unidade = cmbUnCompra->currentText();
  return {
      {QStringLiteral("dep_codigo"), ChaveEscolhida(cmbDeptos)},
      {QStringLiteral("clas_codigo"), ChaveEscolhida(cmbClasse)},
      {QStringLiteral("sub_codigo"), ChaveEscolhida(cmbSubc)},
      {QStringLiteral("col_codigo"), ChaveEscolhida(cmbColecao)},
      {QStringLiteral("fab_codigo"), ChaveEscolhida(cmbFabricante)},
      {QStringLiteral("prod_locp"), local(tdbLocP)},
      {QStringLiteral("prod_loch"), local(tdbLocH)},
      {QStringLiteral("prod_locv"), local(tdbLocV)},
      {QStringLiteral("prod_situacao"), optSituacaoAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I")},
      {QStringLiteral("prod_classe"),
       cmbClasseCompra->currentIndex() < 0 ? QVariant() : QVariant(cmbClasseCompra->currentText().right(11))},
      {QStringLiteral("pc_codigo"), ChaveEscolhida(cmbContCont)},
      {QStringLiteral("prod_ecf"), nuloSeVazioProduto(tdbECF->text().trimmed().toUpper())},
      {QStringLiteral("prod_un_comp"), nova ? QVariant(unidade.trimmed()) : nuloSeVazioProduto(unidade.trimmed())},
      {QStringLiteral("prod_qtde_un_comp"), nuloSeZero(quantidadeDe(tdbQtdeUn))},
      {QStringLiteral("prod_comissao"), nuloSeZero(Dinheiro(tdbComissao))},
      {QStringLiteral("prod_precompra"), nuloSeZero(Dinheiro(tdbPreCompra))},
      {QStringLiteral("dat_alteracao"), QDateTime(ui::clock().today(), QTime(0, 0))},
  };
}

// The columns of a new row beyond the common ones: the stock and costs (the frame's, or 0
// for the other establishments) and an empty purchase history.
Colunas frmestProdutos::colunasNovas(bool doQuadro) const {
  const QVariant zero = QVariant::fromValue(vb::Currency());
  const QVariant estini = doQuadro ? QVariant::fromValue(quantidadeDe(tdbEstIni)) : zero;
  Colunas c = {
      {QStringLiteral("prod_cusme"), doQuadro ? QVariant::fromValue(Dinheiro(tdbCusMe)) : zero},
      {QStringLiteral("prod_estini"), estini},
      {QStringLiteral("prod_dtestini"), DataDe(tdbDtEstIni)},
      {QStringLiteral("prod_estatual"), estini},
      {QStringLiteral("prod_estmin"), doQuadro ? QVariant::fromValue(quantidadeDe(tdbEstMin)) : zero},
      {QStringLiteral("prod_ultcusme"), zero},
      {QStringLiteral("prod_cusini"), QVariant::fromValue(Dinheiro(tdbCusIni))},
      {QStringLiteral("prod_estmax"), QVariant::fromValue(quantidadeDe(tdbEstMax))},
  };
  for (const char* h : {"prod_dataultcompra", "prod_datapencompra", "prod_dataantcompra", "prod_valorultcompra",
                        "prod_valorpencompra", "prod_valorantcompra", "prod_forultcompra", "prod_forpencompra",
                        "prod_forantcompra"})
    c << qMakePair(QString::fromLatin1(h), QVariant());
  return c;
}

bool frmestProdutos::Gravar() {
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Consistência");
  if (!ConsisteCaixas(frmEstab)) return false;
  MensagemStatus(QStringLiteral("Consistindo estabelecimento..."));
  if (cmbEstab->currentIndex() < 0) {
    strMensagem = QStringLiteral("Informe o estabelecimento!");
    Mensagem();
    cmbEstab->setFocus();
    MensagemStatus(QString());
    return false;
  }
  MensagemStatus(QStringLiteral("Consistindo data estoque inicial..."));
  const QDate inicio = QDate::fromString(tdbDtEstIni->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!inicio.isValid()) {
    strMensagem = QStringLiteral("Informe a data inicial do estoque!");
    Mensagem();
    tdbDtEstIni->setFocus();
    MensagemStatus(QString());
    return false;
  }
  Ponteiro(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Procurando registro..."));
  const QString prod = codigo();
  if (!sondaProduto(prod)) return false;
  if (adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Produto não cadastrado."), "16", tituloProdutos("Inclusão"));
    tdbCodigo->setFocus();
    MensagemStatus(QString());
    Ponteiro(ui::vbDefault);
    return false;
  }
  // The product's own boxes changed after it was included or shown: they are saved too, so
  // that a description typed before this press is not lost.
  const db::Recordset& linha = adoRSCadastro;
  const bool noProduto = linha.isOpen() && !linha.Eof() && !linha.Bof() &&
                         NuloTexto(linha.value(QStringLiteral("prod_codigo"))) == prod;
  if (noProduto && retratoProduto() != retrato_) {
    if (!ConsisteCampos()) {
      Ponteiro(ui::vbDefault);
      return false;
    }
    if (!gravaProduto()) return false;
  }
  const Produtos::Estab e = Produtos::SeparaChaveEstabelecimento(cmbEstab->currentData().toInt());
  const Colunas chave = chaveDetalhe(e.empresa, e.estab, prod);
  const vb::Currency estini = quantidadeDe(tdbEstIni);
  const Colunas proprias = {
      {QStringLiteral("prod_margem"), QVariant::fromValue(Dinheiro(tdbMargem))},
      {QStringLiteral("prod_bloq_compra"),
       chkBloqueiaCompra->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N")},
  };
  // The details and the base price together, or neither.
  const bool gravou = NaTransacao([&] {
    strSql = sqlDetalhe("prod_dtestini, prod_estini");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {e.empresa, e.estab, prod}))
      throw vb::Error(vb::Err().Number, vb::Err().Description);
    if (adoRSAux2.Eof()) {
      Insere(QStringLiteral("produtos_detalhe"), chave + colunasComuns(true) + colunasNovas(true) + proprias);
    } else {
      const bool mudou = TextoData(adoRSAux2.value(0)) != tdbDtEstIni->text().trimmed() || Nulo(adoRSAux2.value(1)) ||
                         ComoDinheiro(adoRSAux2.value(1)) != estini;
      Colunas c = colunasComuns(false) + proprias;
      c << qMakePair(QStringLiteral("prod_cusme"), QVariant::fromValue(Dinheiro(tdbCusMe)))
        << qMakePair(QStringLiteral("prod_cusini"), QVariant::fromValue(Dinheiro(tdbCusIni)))
        << qMakePair(QStringLiteral("prod_estini"), QVariant::fromValue(estini))
        << qMakePair(QStringLiteral("prod_estmax"), QVariant::fromValue(quantidadeDe(tdbEstMax)))
        << qMakePair(QStringLiteral("prod_dtestini"), DataDe(tdbDtEstIni))
        << qMakePair(QStringLiteral("prod_estmin"), QVariant::fromValue(quantidadeDe(tdbEstMin)));
      if (mudou) {
        vb::Currency movimento;
        if (!Produtos::SomaMovimentosEstoque(e.empresa, e.estab, prod, inicio, movimento))
          throw vb::Error(vb::Err().Number, vb::Err().Description);
        c << qMakePair(QStringLiteral("prod_estatual"), QVariant::fromValue(estini + movimento));
      }
      Produtos::Atualiza(QStringLiteral("produtos_detalhe"), c, chave);
    }
    return GravaPrecosBase({e}, prod, Dinheiro(tdbVenda));
  });
  if (!gravou) return false;
  PreencheDetalhes();
  Ponteiro(ui::vbDefault);
  MensagemStatus(QStringLiteral("Produto gravado para o estabelecimento."));
  return true;
}

bool frmestProdutos::NaTransacao(const std::function<bool()>& passo) {
  bool transacao = false;
  try {
    cnnBanco.BeginTrans();
    transacao = true;
    if (!passo()) {
      Desfaz(transacao);
      Ponteiro(ui::vbDefault);
      MensagemStatus(QString());
      return false;
    }
    cnnBanco.CommitTrans();
    transacao = false;
  } catch (const std::exception& ex) {
    vb::Err().Set(ex);
    Desfaz(transacao);
    falhaGravar();
    return false;
  }
  return true;
}

// ---- Details for every establishment

void frmestProdutos::GravarTodos() {
  if (!Gravar()) return;
  Ponteiro(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Procurando registro..."));
  const QString prod = codigo();
  const int escolhida = cmbEstab->currentData().toInt();
  // The establishments, the product's rows and those its prices need, in one read.
  const db::Connection::Leitura estabelecimentos{
      QStringLiteral("select emp_codigo, est_codigo from ") + NomeTabela(QStringLiteral("estabelecimentos")), {}};
  const db::Connection::Leitura detalhes{QStringLiteral("select emp_codigo, est_codigo from ") +
                                             NomeTabela(QStringLiteral("produtos_detalhe")) +
                                             QStringLiteral(" where prod_codigo = ?"),
                                         {prod}};
  FuncoesDiv::LeiturasProntas prontas;
  prontas.le(cnnBanco, QVector<db::Connection::Leitura>{estabelecimentos, detalhes} + Produtos::LeiturasPrecoBase(prod));
  strSql = estabelecimentos.first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {estabelecimentos, detalhes}, lidas)) {
    falhaGravar();
    return;
  }
  const vb::Currency venda = Dinheiro(tdbVenda);
  QVector<Produtos::Estab> outros;
  for (const QVariantList& l : lidas.value(0)) {
    const int emp = NuloNumero(l.value(0)), est = NuloNumero(l.value(1));
    const auto chaveLista = Produtos::ChaveEstabelecimento(emp, est);
    if (chaveLista && *chaveLista != escolhida) outros.append({emp, est});
  }
  QSet<QPair<int, int>> temLinha;
  for (const QVariantList& l : lidas.value(1)) temLinha << qMakePair(NuloNumero(l.value(0)), NuloNumero(l.value(1)));
  // The other establishments all or none, each statement for all of them.
  const bool gravou = NaTransacao([&] {
    QVector<Produtos::Estab> existentes;
    gravacao::InsercaoEmLote novas(QStringLiteral("produtos_detalhe"));
    for (const Produtos::Estab& e : outros) {
      if (temLinha.contains(qMakePair(e.empresa, e.estab)))
        existentes << e;
      else
        Produtos::Insere(novas, chaveDetalhe(e.empresa, e.estab, prod) + colunasComuns(true) + colunasNovas(false));
    }
    novas.grava(cnnBanco);
    if (!existentes.isEmpty())
      Produtos::AtualizaEstabelecimentos(QStringLiteral("produtos_detalhe"), colunasComuns(false),
                                         {{QStringLiteral("prod_codigo"), prod}}, existentes);
    return Produtos::GravaPrecosBase(outros, prod, venda);
  });
  if (!gravou) return;
  PreencheDetalhes();
  Ponteiro(ui::vbDefault);
}

// ---- Shelf labels

void frmestProdutos::cmdEtiquetas_Click() {
  const QString titulo = QStringLiteral("Cadastro de produtos");
  // The promotional discount, a percentage with a decimal comma; unreadable: none.
  descontoPromocional_ =
      QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(LeParametro(4, QStringLiteral("56"), false, QString()).trimmed());
  if (tdbCodigo->text().isEmpty()) {
    mensagem(QStringLiteral("Você deve digitar o código do produto!"), "64", titulo);
    return;
  }
  const QString prod = tdbCodigo->text();
  strSql = QStringLiteral("select p.*, d.prod_estini, d.prod_estmin, d.prod_estmax from ") +
           NomeTabela(QStringLiteral("produtos")) + QStringLiteral(" p inner join ") +
           NomeTabela(QStringLiteral("produtos_detalhe")) +
           QStringLiteral(" d on d.prod_codigo = p.prod_codigo where p.prod_codigo = ? and d.emp_codigo = ? and d.est_codigo = ?");
  if (!abretabela(rsEtiquetaProduto_, strSql, cnnBanco, 1, {prod, int(intEmpresa), int(intEstab)})) return;
  if (rsEtiquetaProduto_.Eof()) {
    mensagem(QStringLiteral("Produto não cadastrado!"), "64", titulo);
    return;
  }
  strSql = QStringLiteral("select tab_codigo, pre_valor from ") + NomeTabela(QStringLiteral("precos")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), prod})) return;
  if (adoRSAux.Eof()) {
    mensagem(QStringLiteral("Preço não cadastrado!"), "64", titulo);
    return;
  }
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("spool_etiquetas")) +
           QStringLiteral(" where nome_estacao = ? and prod_codigo = ?");
  if (!abretabela(rsEtiquetaSpool_, strSql, cnnBanco, 1, {strEstacao, prod})) return;
  if (!rsEtiquetaSpool_.Eof()) {
    mensagem(QStringLiteral("Produto já incluído para impressão!") + QChar(13) +
                 QStringLiteral("Altere a quantidade na tela de impressão de etiquetas"),
             "64", titulo);
    return;
  }
  try {
    adoRSEtiquetas.AddNew();
    SetrecordEtiquetas();
    adoRSEtiquetas.Update();
  } catch (const std::exception& e) {
    // The recordset never keeps a half-filled row.
    vb::Err().Set(e);
    GravaLogErro(kJanelaProdutos + QStringLiteral(".cmdEtiquetas_Click"));
    try {
      CancelaEdicao(adoRSEtiquetas, 0);
    } catch (const std::exception&) {
    }
    mensagem(QStringLiteral("Não foi possível incluir o produto para impressão.") + kQuebra + vb::Err().Description, "16",
             titulo);
  }
}

void frmestProdutos::SetrecordEtiquetas() {
  db::Recordset& p = rsEtiquetaProduto_;
  db::Recordset& e = adoRSEtiquetas;
  e.setValue(QStringLiteral("nome_estacao"), strEstacao);
  e.setValue(QStringLiteral("prod_codigo"), tdbCodigo->text());
  for (const char* c : {"prod_descr", "prod_abrev", "prod_ref1", "prod_ref2", "prod_unidade", "prod_pesoliq", "prod_pesobruto",
                        "prod_validade", "prod_estmin", "prod_estmax"})
    e.setValue(QString::fromLatin1(c), p.value(QString::fromLatin1(c)));
  e.setValue(QStringLiteral("prod_qtde"), p.value(QStringLiteral("prod_estini")));
  e.setValue(QStringLiteral("tab_promocao"), QVariant::fromValue(vb::Currency()));
  for (adoRSAux.MoveFirst(); !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    const int t = NuloNumero(adoRSAux.value(0));
    if (t < 1 || t > 10) continue;
    const QVariant v = adoRSAux.value(1);
    e.setValue(QStringLiteral("tab%1").arg(t), v);
    if (t == 1 && !Nulo(v))
      // Exact, then half to even at four places.
      e.setValue(QStringLiteral("tab_promocao"),
                 QVariant::fromValue(vb::Currency(v.toDouble()) * ((100 - descontoPromocional_) / 100)));
  }
}

// ---- Prices and offered products

void frmestProdutos::cmdPrecos_Click() {
  if (!adoRSCadastro.isOpen() || adoRSCadastro.Eof() || adoRSCadastro.Bof()) return;
  strSql = QStringLiteral("select tab_codigo from ") + NomeTabela(QStringLiteral("tab_precos")) +
           QStringLiteral(" where emp_codigo = ? order by tab_descr");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
  if (adoRSAux.Eof()) {
    mensagem(QStringLiteral("Não existem tabelas de preços cadastradas para essa empresa.!"), "64", QStringLiteral("Preços"));
    return;
  }
  const QString prod = NuloTexto(adoRSCadastro.value(QStringLiteral("prod_codigo")));
  if (!AbrePrecos(QStringLiteral("select * from ") + NomeTabela(QStringLiteral("precos")) +
                      QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ?"),
                  {int(intEmpresa), int(intEstab), prod}))
    return;
  auto* janela = qobject_cast<frmestPrecos*>(Formularios::Carregada(QStringLiteral("frmestPrecos")));
  if (!janela) janela = qobject_cast<frmestPrecos*>(Formularios::Cria(QStringLiteral("frmestPrecos")));
  if (!janela) return;
  objFormAtivo = janela;
  Formularios::MostraModeless(janela);
  if (adoRSPrecos.Eof()) {
    janela->Limpar();
    janela->tdbCodigo->setText(tdbCodigo->text());
    janela->tdbDescricao->setText(NuloTexto(adoRSCadastro.value(QStringLiteral("prod_descr"))));
  } else {
    janela->Display();
  }
  janela->setFocus();
}

void frmestProdutos::cmdGravaOferecer_Click() {
  const QString titulo = QStringLiteral("Cadastro de produtos");
  if (tdbDCodigo->text().isEmpty()) {
    mensagem(QStringLiteral("Informe Código do Produto"), "64", titulo);
    tdbDCodigo->setFocus();
    return;
  }
  // Without the window's own product the row would name no product.
  if (tdbCodigo->text().trimmed().isEmpty()) {
    mensagem(QStringLiteral("Informe Código do Produto"), "64", titulo);
    tabProdutos->setCurrentIndex(0);
    tdbCodigo->setFocus();
    return;
  }
  try {
    if (!sondaProduto(tdbDCodigo->text().toUpper())) return;
    if (adoRSAux2.Eof()) {
      mensagem(QStringLiteral("Produto não cadastrado!"), "64", titulo);
      tdbDCodigo->setFocus();
      return;
    }
    // Compared as stored: in upper case.
    const QVariantList par = {tdbCodigo->text().toUpper(), tdbDCodigo->text().toUpper()};
    strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("produtos_oferecer")) +
             QStringLiteral(" where prod_codigo = ? and prod_oferecer = ?");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, par)) return;
    if (!adoRSAux.Eof()) {
      mensagem(QStringLiteral("Produto já cadastrado !"), "64", titulo);
      tdbDCodigo->clear();
      tdbDDescricao->clear();
      return;
    }
    Executa(QStringLiteral("insert into ") + NomeTabela(QStringLiteral("produtos_oferecer")) +
                QStringLiteral(" (prod_codigo, prod_oferecer) values (?, ?)"),
            par);
    if (!leOferecer(tdbCodigo->text().toUpper())) return;
    tdbDCodigo->clear();
    tdbDDescricao->clear();
    tdbDCodigo->setFocus();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    mensagem(QStringLiteral("Erro na inclusão de produtos a oferecer!"), "64", titulo);
    tdbDCodigo->clear();
    tdbDDescricao->clear();
  }
}

void frmestProdutos::cmdFornec_Click() {
  const QString titulo = QStringLiteral("Cadastro de produtos");
  // After a save, a refusal of the pair or an error the selector starts again with no party.
  const auto recomeca = [this] {
    ucsCliForCF->setDocto(QStringLiteral("0"));
    ucsCliForCF->setFocus();
    tdbCodFornec->clear();
  };
  const auto paraProduto = [this] {
    tabProdutos->setCurrentIndex(0);
    tdbCodigo->setFocus();
  };
  if (ucsCliForCF->Docto().isEmpty()) {
    mensagem(QStringLiteral("Informe Número do Fornecedor"), "64", titulo);
    ucsCliForCF->setFocus();
    return;
  }
  if (tdbCodFornec->text().isEmpty()) {
    mensagem(QStringLiteral("Informe Código do Fornecedor"), "64", titulo);
    tdbCodFornec->setFocus();
    return;
  }
  if (tdbCodigo->text().isEmpty()) {
    mensagem(QStringLiteral("Informe Código do Produto"), "64", titulo);
    paraProduto();
    return;
  }
  // Every value as typed: the row keeps the supplier's code with its case and blanks.
  const QString produto = tdbCodigo->text();
  const QString fornecedor = ucsCliForCF->Docto();
  try {
    if (!sondaProduto(produto)) return;
    if (adoRSAux2.Eof()) {
      mensagem(QStringLiteral("Produto não cadastrado!"), "64", titulo);
      paraProduto();
      return;
    }
    strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("produtos_fornec")) +
             QStringLiteral(" where prod_codigo = ? and cf_docto = ?");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {produto, fornecedor})) return;
    if (!adoRSAux.Eof()) {
      mensagem(QStringLiteral("Produto já cadastrado para este fornecedor!"), "64", titulo);
      recomeca();
      return;
    }
    Executa(QStringLiteral("insert into ") + NomeTabela(QStringLiteral("produtos_fornec")) +
                QStringLiteral(" (prod_codigo, cf_docto, forn_codigo) values (?, ?, ?)"),
            {produto, fornecedor, tdbCodFornec->text()});
    if (!leFornecedores(produto)) return;
    recomeca();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    mensagem(QStringLiteral("Erro na inclusão do produto para o fornecedor!"), "64", titulo);
    recomeca();
  }
}

// ---- Entry aids

void frmestProdutos::MargemAlterada() {
  if (!CaixasValidas({tdbMargem, tdbPreCompra})) return;
  const double margem = Numero(tdbMargem);
  if (margem <= 0) return;
  // Currency times a rate: exact, then half to even at four places; the box shows two.
  tdbVenda->setText(vb::Format(QVariant::fromValue(Dinheiro(tdbPreCompra) * (1 + margem / 100)), kDinheiro));
}

void frmestProdutos::VendaAlterada() {
  if (!CaixasValidas({tdbVenda, tdbPreCompra})) return;
  const vb::Currency compra = Dinheiro(tdbPreCompra), venda = Dinheiro(tdbVenda);
  if (compra.sign() <= 0 || venda.sign() <= 0) return;
  tdbMargem->setText(vb::Format((venda / compra - 1) * 100, kDinheiro));
}

void frmestProdutos::AlternaFiltroTipo() {
  filtraTipo_ = !filtraTipo_;
  imgNaoFiltroTipo->setVisible(!filtraTipo_);
}

bool frmestProdutos::DescricaoOferecerValida() {
  return ProcuraPorDescricao(tdbDDescricao->text(), tdbDCodigo, true, QStringLiteral("frmvenDBuscaProd"));
}

bool frmestProdutos::LeProdutos() {
  strSql = QStringLiteral("select prod_descr from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {tdbDCodigo->text().toUpper()})) return false;
  tdbDDescricao->setText(adoRSAux.Eof() ? QString() : NuloTexto(adoRSAux.value(0)));
  return !adoRSAux.Eof();
}

// A grid row's deletion: asked, deleted on Yes, the grid read again whatever the answer.
void frmestProdutos::excluiDaGrade(db::Recordset& rs, const QString& tabela, const QString& coluna,
                                   const QString& pergunta, const QString& erro, bool (frmestProdutos::*rele)(const QString&)) {
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
  const QString titulo = QStringLiteral("Cadastro de Produtos");
  try {
    mensagem(pergunta, "292", titulo);
    if (strResposta == QLatin1String("6"))
      Executa(QStringLiteral("delete from ") + NomeTabela(tabela) + QStringLiteral(" where prod_codigo = ? and %1 = ?").arg(coluna),
              {rs.value(QStringLiteral("prod_codigo")), rs.value(coluna)});
    (this->*rele)(tdbCodigo->text());
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    mensagem(erro, "292", titulo);
  }
}

void frmestProdutos::ExcluiFornecedor() {
  excluiDaGrade(adoRSFornec, QStringLiteral("produtos_fornec"), QStringLiteral("cf_docto"),
                QStringLiteral("Confirma Exclusão do Código do Produto no fornecedor?"),
                QStringLiteral("Erro ao deletar o produto do fornecedor?"), &frmestProdutos::leFornecedores);
}

void frmestProdutos::ExcluiOferecer() {
  excluiDaGrade(adoRSOferecer, QStringLiteral("produtos_oferecer"), QStringLiteral("prod_oferecer"),
                QStringLiteral("Confirma Exclusão de Produto Oferecido?"), QStringLiteral("Erro ao deletar o produto a oferecer?"),
                &frmestProdutos::leOferecer);
}

// ---- Events

bool frmestProdutos::eventFilter(QObject* o, QEvent* e) {
  const auto tipo = e->type();
  const bool enter = tipo == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
  if (tipo == QEvent::FocusIn) {
    if (o == tdbEstAtual) QTimer::singleShot(0, tdbCodigo, qOverload<>(&QWidget::setFocus));
    if (o == tdbUltCusMe) QTimer::singleShot(0, tdbDtEstIni, qOverload<>(&QWidget::setFocus));
  }
  if (tipo == QEvent::MouseButtonPress && (o == imgFiltroTipo || o == imgNaoFiltroTipo)) {
    AlternaFiltroTipo();
    return true;
  }
  if (tipo == QEvent::FocusOut) {
    if (o == tdbDDescricao && !DescricaoOferecerValida())
      QTimer::singleShot(0, tdbDDescricao, qOverload<>(&QWidget::setFocus));
    if (o == tdbMargem) MargemAlterada();
    if (o == tdbVenda) VendaAlterada();
  }
  if (tipo == QEvent::MouseButtonDblClick && o == tdbDescDet) {
    frmestProdutoDetal dialogo(tdbDescDet, this);
    Formularios::MostraModal(&dialogo);
    return true;
  }
  if (enter) {
    if (o == optTipoProduto || o == optTipoServico) {
      chkCalcPeso->setFocus();
      return true;
    }
    if (o == optSituacaoAtivo || o == optSituacaoInativo) {
      tdbEstIni->setFocus();
      return true;
    }
    if (o == tdbDCodigo) {
      if (tdbDCodigo->text().isEmpty()) {
        tdbDDescricao->setFocus();
      } else if (LeProdutos()) {
        cmdGravaOferecer->setFocus();
      } else {
        mensagem(QStringLiteral("Código não cadastrado!"), "64", QStringLiteral("Rezeza"));
        tdbDCodigo->setFocus();
      }
      return true;
    }
  }
  if (tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    if (o == grdFornec) {
      ExcluiFornecedor();
      return true;
    }
    if (o == grdOferecer) {
      ExcluiOferecer();
      return true;
    }
  }
  for (const Lista& l : *listas_) {
    const bool daLista = o == l.lista || (l.lista->lineEdit() && o == l.lista->lineEdit());
    if (daLista && enter) {
      if (l.lista == cmbControloado) tabProdutos->setCurrentIndex(0);
      l.proximo->setFocus();
      return true;
    }
    if (daLista && tipo == QEvent::FocusOut && o == l.lista) {
      if (l.lista == cmbEstab) PreencheDetalhes();
      // A text that is none of the entries keeps the focus in the list.
      if (l.recusaSaida && l.lista->isEditable() && !l.lista->currentText().isEmpty() &&
          l.lista->findText(l.lista->currentText()) < 0)
        QTimer::singleShot(0, l.lista, qOverload<>(&QWidget::setFocus));
    }
    if (l.codigo && o == l.codigo && tipo == QEvent::FocusOut) {
      const qlonglong n = l.classeCompra ? Produtos::NumeroClasseCompra(l.codigo->text()) : l.codigo->text().toLongLong();
      const QString texto = l.codigo->text();
      {
        const QSignalBlocker b(l.lista);
        l.lista->setCurrentIndex(Janelas::BuscaItemDataCombo(l.lista, int(n)));
      }
      l.codigo->setText(texto);
    }
  }
  return QWidget::eventFilter(o, e);
}

bool frmestProdutos::event(QEvent* e) {
  if (e->type() == QEvent::ParentChange)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  return QWidget::event(e);
}

void frmestProdutos::closeEvent(QCloseEvent* e) {
  if (objFormAtivo == this) objFormAtivo = nullptr;
  QWidget::closeEvent(e);
}

// ---- Long description

frmestProdutoDetal::frmestProdutoDetal(QLineEdit* descricao, QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmestProdutoDetal"));
  setWindowTitle(QStringLiteral("Descrição Detalhada do Produto"));
  auto* l = new QVBoxLayout(this);
  tdbDesc = new QPlainTextEdit(this);
  tdbDesc->setObjectName(QStringLiteral("tdbDesc"));
  tdbDesc->setPlainText(descricao->text());
  cmdOk = new QPushButton(QStringLiteral("&OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  l->addWidget(tdbDesc);
  l->addWidget(cmdOk);
  connect(cmdOk, &QPushButton::clicked, this, [this, descricao] {
    descricao->setText(tdbDesc->toPlainText().left(2000));
    accept();
  });
}

namespace Produtos {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmestProdutos"), &frmestProdutos::Carrega);
  Formularios::Registra(QStringLiteral("frmestTabPrecos"), &CadastroPadrao::Carrega<frmestTabPrecos>);
  Formularios::Registra(QStringLiteral("frmestPrecos"), &frmestPrecos::Carrega);
}

}  // namespace Produtos
