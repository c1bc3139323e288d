// The miscellaneous invoice window: controls and pages, activation with its lists, clearing
// and the proposed number, the customer and the nature, the item line, include and update,
// display, search and deletion.

#include "sales/notadiversa/frmvenNFDir.h"

#include "common/FuncoesDiv.h"
#include "common/MensagemTexto.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/janelas/ComboCodigo.h"
#include "common/janelas/uscQuadel.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/ArrayGrid.h"
#include "sales/posting/RegrasVenda.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/Composicao.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/counter/frmvenCalcAjuste.h"
#include "sales/dialogos/TeclasJanela.h"
#include "sales/counter/frmvenCompoe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;

namespace {

const QString kNfdTabela = QStringLiteral("nf_diversas");
// The invoices the window walks, by number: the order a new read keeps.
const QString kNfdOrdem = QStringLiteral(" order by emp_codigo, nfd_numero, nfd_serie");

QString nfdFormata(Currency v, bool qtde) {
  return vb::Format(QVariant::fromValue(v), QString::fromLatin1(qtde ? widgets::kFormatoQtde : widgets::kFormatoMoeda));
}

}  // namespace

frmvenNFDir::frmvenNFDir(QWidget* parent)
    : JanelaVendaCampos({"frmvenNFDir", "SSSSSN", QStringLiteral("Pedidos"), QString(), &adoRSNFDiversas}, parent) {
  rotulosTotais({&lblSubtotal, 1}, {&lblTotal, 1});
  montaTela();
  ProtocoloBotoes::Participa(this, &adoRSNFDiversas);
  // F2 does nothing in this window: dropped before the toolbar protocol's key preview sees it.
  new TeclasJanela(this, [](QKeyEvent* k) { return k->key() == Qt::Key_F2; });
  ucsCliFor->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  quadelresa->setConexao(&cnnBanco);
  quadelresa->setESQL(strBanco == QLatin1String("SQLServer"));
  quadelresa->setCodigo(short(intEmpresa));
  tabDados->setCurrentIndex(0);
  tdbEmissao->setData(ui::clock().today());
  tdbEntrega->setData(ui::clock().today());
  moeda_ = Param::LeParametro(Param::SimboloMoeda);
  recriaItens();
  strSql = QStringLiteral("select * from ") + NomeTabela(kNfdTabela) + QStringLiteral(" where emp_codigo = ?") + kNfdOrdem;
  abretabela(adoRSNFDiversas, strSql, cnnBanco, 0, {intEmpresa});
}

void frmvenNFDir::montaTela() {
  auto num = [this](const char* nome, bool qtde = false) {
    return numeros_.cria(this, nome, qtde ? widgets::kFormatoQtde : widgets::kFormatoMoeda,
                         qtde ? 999999999.999 : 999999999.99);
  };
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(quadelresa = new uscQuadel(this), 1);
  topo->addWidget(new QLabel(QStringLiteral("Nº NF:")));
  tdbNF = widgets::Mascara("tdbNF", QStringLiteral("999999"));
  topo->addWidget(tdbNF);
  topo->addWidget(new QLabel(QStringLiteral("Série NF:")));
  topo->addWidget(tdbSerieNF = CaixaTexto(this, "tdbSerieNF"));
  raiz->addLayout(topo);
  tabDados = widgets::Nomeado(new widgets::Abas, "tabDados");
  raiz->addWidget(tabDados);
  auto rotulo = [](QGridLayout* g, int l, int c, const QString& t, QWidget* w, int largura = 1) {
    g->addWidget(new QLabel(t), l, c);
    g->addWidget(w, l, c + 1, 1, largura);
  };
  {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    ucsCliFor = widgets::Nomeado(new ZeltoBrumo, "ucsCliFor");
    ucsCliFor->setCaption(QStringLiteral("Cliente"));
    ucsCliFor->setToolTip(QStringLiteral("Pesquisa de Clientes"));
    ucsCliFor->setTabela(QStringLiteral("clifor"));
    g->addWidget(ucsCliFor, 0, 0, 1, 6);
    rotulo(g, 1, 0, QStringLiteral("Natureza da Operação"), cmbNatOper = widgets::Nomeado(new QComboBox, "cmbNatOper"), 5);
    rotulo(g, 2, 0, QStringLiteral("Motorista"), tdbMot = CaixaTexto(this, "tdbMot"));
    g->addWidget(cmbMotorista = widgets::Nomeado(new QComboBox, "cmbMotorista"), 2, 2, 1, 4);
    rotulo(g, 3, 0, QStringLiteral("Veículo"), tdbVeic = CaixaTexto(this, "tdbVeic"));
    g->addWidget(cmbVeiculo = widgets::Nomeado(new QComboBox, "cmbVeiculo"), 3, 2, 1, 4);
    rotulo(g, 4, 0, QStringLiteral("Emissão"), tdbEmissao = widgets::Nomeado(new CaixaData, "tdbEmissao"));
    rotulo(g, 4, 2, QStringLiteral("Entrega"), tdbEntrega = widgets::Nomeado(new CaixaData, "tdbEntrega"));
    rotulo(g, 5, 0, QStringLiteral("Subtotal:"), tdbSubtotal = num("tdbSubtotal"));
    rotulo(g, 5, 2, QStringLiteral("Ajuste:"), tdbAjuste = num("tdbAjuste"));
    rotulo(g, 5, 4, QStringLiteral("Total:"), tdbTotal = num("tdbTotal"));
    widgets::EmDestaque({tdbTotal});
    tdbAjuste->setToolTip(QStringLiteral("F5 abre o cálculo do ajuste"));
    g->addWidget(cmdItens = widgets::Nomeado(new QPushButton(QStringLiteral("Alterar &Itens >>>")), "cmdItens"), 6, 5);
    g->setRowStretch(7, 1);
    tabDados->addTab(p, QStringLiteral("Dados da Nota"));
  }
  {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    rotulo(g, 0, 0, QStringLiteral("Código"), tdbCodigo = CaixaTexto(this, "tdbCodigo"));
    rotulo(g, 0, 2, QStringLiteral("Descrição"), tdbDescricao = CaixaTexto(this, "tdbDescricao"), 4);
    g->addWidget(cmdBuscaProd = widgets::Nomeado(new QPushButton(QStringLiteral("...")), "cmdBuscaProd"), 0, 7);
    cmdBuscaProd->setToolTip(QStringLiteral("busca de produtos de acordo com código/descrição"));
    rotulo(g, 1, 0, QStringLiteral("Vl. Unitário"), tdbVlUnit = num("tdbVlUnit"));
    rotulo(g, 1, 2, QStringLiteral("Qtde."), tdbQtde = num("tdbQtde", true));
    rotulo(g, 1, 4, QStringLiteral("Peso (kg)"), tdbPeso = num("tdbPeso", true));
    rotulo(g, 1, 6, QStringLiteral("Bruto (kg)"), tdbBruto = num("tdbBruto", true));
    rotulo(g, 2, 0, QStringLiteral("Subtotal"), tdbSubProd = num("tdbSubProd"));
    rotulo(g, 2, 2, QStringLiteral("Ajuste"), tdbAjusteProd = num("tdbAjusteProd"));
    rotulo(g, 2, 4, QStringLiteral("Total"), tdbTotalProd = num("tdbTotalProd"));
    rotulo(g, 2, 6, QStringLiteral("Base ICMS"), tdbPBICMS = num("tdbPBICMS"));
    rotulo(g, 3, 0, QStringLiteral("Al. ICMS"), tdbPAICMS = num("tdbPAICMS"));
    rotulo(g, 3, 2, QStringLiteral("Vl. ICMS"), tdbPVICMS = num("tdbPVICMS"));
    rotulo(g, 3, 4, QStringLiteral("Al. IPI"), tdbPAIPI = num("tdbPAIPI"));
    rotulo(g, 3, 6, QStringLiteral("Valor IPI"), tdbPVIPI = num("tdbPVIPI"));
    rotulo(g, 4, 0, QStringLiteral("Al. ISS"), tdbPAISS = num("tdbPAISS"));
    rotulo(g, 4, 2, QStringLiteral("Valor ISS"), tdbPVISS = num("tdbPVISS"));
    rotulo(g, 4, 4, QStringLiteral("% Com."), tdbComissao = num("tdbComissao"));
    chkPeso = widgets::Nomeado(new QCheckBox(QStringLiteral("Calcula pelo peso")), "chkPeso");
    chkPeso->hide();
    tdbPeso->setProperty("Tag", QStringLiteral("0"));
    tdbBruto->setProperty("Tag", QStringLiteral("0"));
    g->addWidget(grdItens = widgets::Nomeado(new widgets::ArrayGrid, "grdItens"), 5, 0, 1, 8);
    g->addWidget(lblSubtotal = widgets::Nomeado(new QLabel(QStringLiteral("Subtotal: R$ 0,00")), "lblSubtotal"), 6, 0, 1, 3);
    g->addWidget(lblTotal = widgets::Nomeado(new QLabel(QStringLiteral("Total: R$ 0,00")), "lblTotal"), 6, 3, 1, 3);
    g->addWidget(cmdDados = widgets::Nomeado(new QPushButton(QStringLiteral("<<< &Alterar Dados")), "cmdDados"), 6, 7);
    tabDados->addTab(p, QStringLiteral("Itens"));
  }
  tabDados->tabBar()->setEnabled(false);
  numeros_.aoMudar(this, [this](const QString& nome) { NotaDiversa::Mudou(*this, nome); });
  for (QWidget* w : std::initializer_list<QWidget*>{tdbNF, tdbCodigo, tdbDescricao, tdbMot, tdbVeic, tdbAjuste, tdbSubProd,
                                                    tdbTotalProd, tdbPBICMS, tdbPVICMS, tdbSubtotal, tdbTotal, cmbNatOper,
                                                    cmbMotorista, cmbVeiculo})
    w->installEventFilter(this);
  connect(cmdItens, &QPushButton::clicked, this, [this] {
    tabDados->setCurrentIndex(1);
    foco(tdbCodigo);
  });
  connect(cmdDados, &QPushButton::clicked, this, [this] {
    tabDados->setCurrentIndex(0);
    foco(ucsCliFor);
  });
  connect(cmdBuscaProd, &QPushButton::clicked, this, &frmvenNFDir::cmdBuscaProd_Click);
  connect(tdbNF, &CaixaMascara::proximoNumero, this, &frmvenNFDir::PropoeNumeroNota);
  connect(cmbMotorista, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) tdbMot->setText(cmbMotorista->itemData(i).toString());
  });
  connect(cmbVeiculo, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) tdbVeic->setText(cmbVeiculo->itemData(i).toString());
  });
  connect(ucsCliFor, &ZeltoBrumo::Selecionado, this, &frmvenNFDir::ucsCliFor_Selecionado);
  grdItens->setPermiteExcluir(true);
  connect(grdItens, &widgets::ArrayGrid::celulaAtualizada, this, [this] { grdItens_LinhasMudaram(); });
  connect(grdItens, &widgets::ArrayGrid::linhaExcluida, this, [this] { grdItens_LinhasMudaram(); });
}

void frmvenNFDir::recriaItens() {
  QList<widgets::ColunaArray> colunas = widgets::TitulosArray(
      {"Item", "Código", "Descrição", "Vl. Unit.", "Qtde.", "Peso Líq.", "Subtotal", "Ajuste", "Total", "Base ICMS",
       "Alíq. ICMS", "Valor ICMS", "Alíq. IPI", "Valor IPI", "Alíq. ISS", "Valor ISS", "Peso Bruto", "Unidade",
       "% Comissão"});
  for (widgets::ColunaArray& a : colunas) a.travada = true;
  RegrasVenda::ColunasNaTela(colunas, RegrasVenda::kColunasDaLinha);
  xaItensNF.ReDim(1, 0, 0, 18);
  grdItens->Vincula(&xaItensNF, colunas);
  // Columns as wide as what they show; the description takes the rest of the grid.
  grdItens->setColunasAoConteudo(2);
  grdItens->setLinha(1);
}

// ---- Activation, keys, close

void frmvenNFDir::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mdiLigada_) return;
  mdiLigada_ = true;
  // The activation step runs when this child becomes the active one, not when a dialog of its
  // own closes (which would lose the entry under way).
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  QMdiArea* area = sub ? sub->mdiArea() : nullptr;
  if (!area) {
    QMetaObject::invokeMethod(this, [this] { Ativacao(); }, Qt::QueuedConnection);
    return;
  }
  // The last child made active: a dialog or another program taking the focus and giving it
  // back is no activation of this child.
  auto anterior = std::make_shared<QPointer<QMdiSubWindow>>();
  connect(area, &QMdiArea::subWindowActivated, this, [this, sub, anterior](QMdiSubWindow* w) {
    if (!w) return;
    const bool volta = w == sub && *anterior != sub;
    *anterior = w;
    if (!volta) return;
    sub->showMaximized();
    Ativacao();
  });
  if (area->activeSubWindow() == sub) {
    *anterior = sub;
    QMetaObject::invokeMethod(this, [this] { Ativacao(); }, Qt::QueuedConnection);
  }
}

bool frmvenNFDir::Ativacao() {
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
  ProtocoloBotoes::BotoesNavegacao(adoRSNFDiversas);
  db::Recordset rs;
  MensagemStatus(QStringLiteral("Preenchendo naturezas da operação..."));
  strSql = QStringLiteral("select no_codigo, no_comp, no_descr from ") + NomeTabela("nat_operacao") +
           QStringLiteral(" where emp_codigo = ? and no_desabilitado = 'N' order by emp_codigo, no_codigo, no_comp");
  if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa})) return true;
  if (rs.Eof()) {
    mensagem(QStringLiteral("Não há nenhuma natureza de operação fiscal cadastrada para essa empresa!"), "64",
             QStringLiteral("nfdiv"));
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    return false;
  }
  cmbNatOper->clear();
  for (; !rs.Eof(); rs.MoveNext())
    cmbNatOper->addItem(ComboCodigo::Texto(NuloTexto(rs.value("no_codigo")).trimmed(),
                                           NuloTexto(rs.value("no_comp")).trimmed(), NuloTexto(rs.value("no_descr"))));
  MensagemStatus(QStringLiteral("Preenchendo motoristas..."));
  strSql = QStringLiteral("select mot_codigo, mot_nome from ") + NomeTabela("motoristas") +
           QStringLiteral(" where emp_codigo = ? and mot_desabilitado = 'N' order by mot_codigo");
  if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa})) return true;
  if (!rs.Eof()) {
    cmbMotorista->clear();
    for (; !rs.Eof(); rs.MoveNext()) cmbMotorista->addItem(NuloTexto(rs.value("mot_nome")), NuloNumero(rs.value("mot_codigo")));
  }
  MensagemStatus(QStringLiteral("Preenchendo veículos..."));
  strSql = QStringLiteral("select veic_codigo, veic_placa, veic_marca, veic_modelo from ") + NomeTabela("veiculos") +
           QStringLiteral(" where emp_codigo = ? and veic_desabilitado = 'N' order by veic_codigo");
  if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa})) return true;
  if (!rs.Eof()) {
    cmbVeiculo->clear();
    for (; !rs.Eof(); rs.MoveNext())
      cmbVeiculo->addItem(NuloTexto(rs.value("veic_placa")) + QStringLiteral("/") + NuloTexto(rs.value("veic_marca")) +
                              QStringLiteral(" ") + NuloTexto(rs.value("veic_modelo")),
                          NuloNumero(rs.value("veic_codigo")));
  }
  ui::screen().setMousePointer(ui::vbDefault);
  // Before the first row (after recording the only invoice) there is nothing to show either.
  if (adoRSNFDiversas.Eof() || adoRSNFDiversas.Bof()) Limpar();
  else Display();
  return true;
}

bool frmvenNFDir::eventFilter(QObject* o, QEvent* e) {
  auto saida = [this](QObject* o) {
    if (o == tdbCodigo) {
      if (leprodutos()) QMetaObject::invokeMethod(this, [this] { foco(tdbQtde); }, Qt::QueuedConnection);
    } else if (o == tdbDescricao) {
      if (!tdbDescricao_Validate()) QMetaObject::invokeMethod(this, [this] { foco(tdbDescricao); }, Qt::QueuedConnection);
    } else if (o == tdbMot || o == tdbVeic) {
      QComboBox* lista = o == tdbMot ? cmbMotorista : cmbVeiculo;
      const int i = Janelas::BuscaItemDataCombo(lista, int(vb::Val(static_cast<QLineEdit*>(o)->text())));
      const QSignalBlocker b(i < 0 ? lista : nullptr);
      lista->setCurrentIndex(i);
    }
  };
  auto enter = [this](QObject* o) {
    return vaiPara(o == cmbNatOper     ? static_cast<QWidget*>(tdbMot)
                   : o == cmbMotorista ? static_cast<QWidget*>(tdbVeic)
                   : o == cmbVeiculo   ? static_cast<QWidget*>(tdbEmissao)
                                       : nullptr);
  };
  return filtraCampos(o, e, saida, {{tdbNF, [this] { PropoeNumeroNota(); }}, {tdbAjuste, [this] { tdbAjuste_F5(); }}},
                      enter) ||
         QWidget::eventFilter(o, e);
}

// ---- Clearing, number, customer and nature

void frmvenNFDir::Limpar() {
  Janelas::LimpaCampos(this);
  ucsCliFor->setDocto(QString());
  recriaItens();
  tdbEmissao->setData(ui::clock().today());
  tdbEntrega->setData(ui::clock().today());
  tdbSerieNF->setText(Param::LeParametro(Param::SerieNotaFiscal));
  PropoeNumeroNota();
  mostraRegistros(QStringLiteral("nfdiv"));
  tabDados->setCurrentIndex(0);
  foco(tdbNF);
}

void frmvenNFDir::PropoeNumeroNota() {
  std::optional<qint64> n;
  try {
    const QString serie = tdbSerieNF->text().trimmed().toUpper();
    const QString ultimo = Param::LeParametro(NotaDiversa::ChaveUltimaNota(short(intEmpresa), serie), true);
    // A missing row (reported as missing) counts as an error as well.
    if (!ultimo.isEmpty()) n = NotaDiversa::ProximoNumero(ultimo);
  } catch (const std::exception&) {
  }
  tdbNF->setTexto(QString::number(n.value_or(1)));
}

void frmvenNFDir::ucsCliFor_Selecionado() {
  const QString docto = ucsCliFor->Docto();
  db::Recordset rs;
  strSql = QStringLiteral("select cf_docto from ") + NomeTabela("clifor_fat") + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto}) || rs.Eof()) return;
  if (!RegrasPagamento::EscolheNatureza(*cmbNatOper, docto, intEmpresa, RegrasPagamento::SemCadastro::EstadoVazio))
    return;
  foco(tdbMot);
}

// ---- The rules' fields

void frmvenNFDir::define(const QString& campo, Currency v) {
  CaixaNumero* c = numeros_.caixa(campo);
  if (!c || v.toDouble() > c->maximo() || v.toDouble() < -c->maximo()) return;
  if (c->valorOuZero() == v && !c->vazia()) return;
  c->setDinheiro(v);
}

bool frmvenNFDir::marcado(const QString&) const { return chkPeso->isChecked(); }

// ---- Item line

bool frmvenNFDir::leprodutos() {
  const QString codigo = tdbCodigo->text().toUpper();
  // Any kind of product, as long as the company prices it.
  const auto produto = RegrasVenda::LeProduto(codigo, {QString(), true});
  if (!produto) return false;
  tdbVlUnit->setDinheiro(Currency());
  const bool achou = produto->achou;
  RegrasVenda::PreencheLinha({tdbDescricao, nullptr, tdbQtde, chkPeso, tdbPeso, tdbBruto}, *produto);
  db::Recordset imp;
  strSql = QStringLiteral("select i.imp_icms, i.imp_aipi, i.imp_vipi, i.imp_iss from ") + NomeTabela("impostos") +
           QStringLiteral(" i inner join ") + NomeTabela("clifor") +
           QStringLiteral(" c on c.cf_uf = i.imp_uf where i.emp_codigo = ? and i.prod_codigo = ? and c.cf_docto = ?");
  if (!abretabela(imp, strSql, cnnBanco, 1, {intEmpresa, codigo, ucsCliFor->Docto()})) return achou;
  const bool semImposto = imp.Eof();
  tdbPAICMS->setDinheiro(semImposto ? Currency() : Num(imp.value("imp_icms")));
  tdbPAIPI->setDinheiro(semImposto ? Currency() : Num(imp.value("imp_aipi")));
  tdbPVIPI->setDinheiro(semImposto ? Currency() : Num(imp.value("imp_vipi")));
  tdbPAISS->setDinheiro(semImposto ? Currency() : Num(imp.value("imp_iss")));
  MensagemStatus(QStringLiteral("Verificando composição do produto..."));
  db::Recordset comp;
  strSql = QStringLiteral("select count(*) as n from ") + NomeTabela("produtos_compostos") + QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(comp, strSql, cnnBanco, 1, {codigo})) return achou;
  blnComposto = NuloNumero(comp.value("n")) > 0;
  for (CaixaNumero* c : {tdbPAICMS, tdbPAIPI, tdbPVIPI, tdbPAISS, tdbComissao}) c->setEnabled(!blnComposto);
  return achou;
}

bool frmvenNFDir::tdbDescricao_Validate() {
  const QString texto = tdbDescricao->text().trimmed();
  if (texto.isEmpty()) return true;
  // Any kind of product of the company and establishment.
  return RegrasVenda::ValidaDescricao(
      texto, tdbCodigo, {QString(), true},
      [this] {
        if (leprodutos()) QMetaObject::invokeMethod(this, [this] { foco(tdbQtde); }, Qt::QueuedConnection);
      },
      [this] { cmdBuscaProd_Click(); });
}

void frmvenNFDir::cmdBuscaProd_Click() {
  objFormAtivo = this;
  if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
}

void frmvenNFDir::tdbAjuste_F5() {
  objFormAtivo = this;
  frmvenCalcAjuste d(nullptr, this);
  ui::modals().exec(d);
}

vb::Currency frmvenNFDir::subtotalAjuste() const { return tdbSubtotal->valorOuZero(); }
void frmvenNFDir::recebeAjuste(vb::Currency ajuste) { tdbAjuste->setDinheiro(ajuste); }
vb::Currency frmvenNFDir::totalComposicao() const { return tdbTotalProd->valorOuZero(); }

bool frmvenNFDir::ConsisteItem() {
  const QString titulo = QStringLiteral("Novo Item");
  MensagemStatus(QStringLiteral("Consistindo código..."));
  if (tdbCodigo->text().trimmed().isEmpty()) {
    mensagem(QStringLiteral("Informe o código do produto!"), "64", titulo);
    foco(tdbCodigo);
    return false;
  }
  db::Recordset rs;
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela("produtos") + QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {tdbCodigo->text().trimmed().toUpper()})) return false;
  if (rs.Eof()) {
    mensagem(QStringLiteral("Não há nenhum produto cadastrado com esse código!"), "64", titulo);
    foco(tdbCodigo);
    return false;
  }
  MensagemStatus(QStringLiteral("Consistindo descrição..."));
  if (tdbDescricao->text().trimmed().isEmpty()) {
    mensagem(QStringLiteral("Informe a descrição do produto!"), "64", titulo);
    foco(tdbDescricao);
    return false;
  }
  return true;
}

void frmvenNFDir::LimpaItem() {
  tdbCodigo->clear();
  tdbDescricao->clear();
  tdbVlUnit->setDinheiro(Currency());
  chkPeso->setChecked(false);
  for (CaixaNumero* c : {tdbQtde, tdbPeso, tdbBruto, tdbAjusteProd, tdbPBICMS, tdbPAICMS, tdbPVICMS, tdbPAIPI, tdbPVIPI,
                         tdbPAISS, tdbPVISS})
    c->setDinheiro(Currency());
}

void frmvenNFDir::somaSubtotal() {
  Currency soma;
  for (int l = 1; l <= xaItensNF.UpperBound(1); ++l) soma += Num(xaItensNF(l, 8));
  if (tdbSubtotal->valorOuZero() == soma) NotaDiversa::Mudou(*this, QStringLiteral("tdbSubtotal"));
  else tdbSubtotal->setDinheiro(soma);
}

void frmvenNFDir::grdItens_LinhasMudaram() { somaSubtotal(); }

int frmvenNFDir::proximoItem(int linha) const {
  // The row's number, unless a row removed from the grid left a higher item number behind:
  // two lines never share an item number.
  int maior = 0;
  for (int l = 1; l < linha; ++l) maior = std::max(maior, int(vb::Val(xaItensNF(l, 0).toString())));
  return std::max(linha, maior + 1);
}

void frmvenNFDir::incluiItem() {
  try {
    if (blnComposto) {
      if (!expandeComposto()) return;
    } else {
      if (!ConsisteItem()) return;
      MensagemStatus(QStringLiteral("Incluindo item..."));
      auto& a = xaItensNF;
      const int n = a.AppendRow();
      a(n, 0) = QString::number(proximoItem(n));
      a(n, 1) = tdbCodigo->text().toUpper();
      a(n, 2) = tdbDescricao->text().toUpper();
      const std::pair<CaixaNumero*, bool> campos[] = {
          {tdbVlUnit, false}, {tdbQtde, true},    {tdbPeso, true},    {tdbSubProd, false}, {tdbAjusteProd, false},
          {tdbTotalProd, false}, {tdbPBICMS, false}, {tdbPAICMS, false}, {tdbPVICMS, false}, {tdbPAIPI, false},
          {tdbPVIPI, false},  {tdbPAISS, false},  {tdbPVISS, false}};
      for (int i = 0; i < 13; ++i) a(n, 3 + i) = nfdFormata(campos[i].first->valorOuZero(), campos[i].second);
      a(n, 16) = nfdFormata(tdbBruto->valorOuZero(), true);
      a(n, 17) = tdbQtde->property("Tag").toString().toLower();
      a(n, 18) = nfdFormata(tdbComissao->valorOuZero(), false);
    }
    grdItens->ReBind();
    grdItens->setLinha(xaItensNF.UpperBound(1));
    somaSubtotal();
    LimpaItem();
    foco(tdbCodigo);
  } catch (const std::exception& e) {
    GravaLogErro(objectName() + QStringLiteral(".incluir (item)"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    const auto* erro = dynamic_cast<const vb::Error*>(&e);
    mensagem(QStringLiteral("Não foi possível incluir o item.") + QChar(10) + QChar(13) +
                 (erro ? erro->description() : QString::fromUtf8(e.what())),
             "16", QStringLiteral("Pedido"));
  }
}

bool frmvenNFDir::expandeComposto() {
  RegrasVenda::EntradaComposicao e;
  e.kit = tdbCodigo->text();
  e.quantidade = tdbQtde->valorOuZero();
  e.doctoCliente = ucsCliFor->Docto();
  e.iss = true;
  if (!RegrasVenda::MontaComposicao(e)) return false;
  MensagemStatus(QString());
  objFormAtivo = this;
  {
    frmvenCompoe d(nullptr, this);
    d.grdItens->ReBind();
    ui::modals().exec(d);
  }
  MensagemStatus(QStringLiteral("Incluindo itens compostos..."));
  for (int k = 1; k <= xaComposicao.UpperBound(1); ++k) {
    const int m = xaItensNF.AppendRow();
    xaItensNF(m, 0) = QString::number(proximoItem(m));
    for (int c = 0; c <= 17; ++c) {
      const QVariant v = xaComposicao(k, c);
      // Cells as text with their column's pattern, whatever the composition kept.
      const bool texto = c <= 1 || c == 16;
      const bool qtde = c == 3 || c == 4 || c == 15;
      xaItensNF(m, c + 1) = texto ? v.toString() : nfdFormata(Num(v), qtde);
    }
  }
  MensagemStatus(QString());
  return true;
}

// ---- Include and update

bool frmvenNFDir::ConsisteNota() {
  NotaDiversa::Tela t;
  t.numero = tdbNF->valor();
  t.serie = tdbSerieNF->text();
  t.docto = ucsCliFor->Docto();
  t.natureza = cmbNatOper->currentIndex() >= 0;
  t.itens = xaItensNF.UpperBound(1) < 1 ? 0 : xaItensNF.UpperBound(1);
  const auto r = NotaDiversa::ConsisteNota(t);
  if (!r) return true;
  mensagem(r->mensagem, "64", QStringLiteral("nfdiv"));
  if (r->pagina >= 0) tabDados->setCurrentIndex(r->pagina);
  using NotaDiversa::Campo;
  foco(r->campo == Campo::Numero    ? static_cast<QWidget*>(tdbNF)
       : r->campo == Campo::Serie   ? static_cast<QWidget*>(tdbSerieNF)
       : r->campo == Campo::Cliente ? static_cast<QWidget*>(ucsCliFor)
       : r->campo == Campo::Natureza ? static_cast<QWidget*>(cmbNatOper)
                                     : static_cast<QWidget*>(tdbCodigo));
  return false;
}

NotaDiversa::Nota frmvenNFDir::notaDaTela() const {
  NotaDiversa::Nota n;
  n.empresa = short(intEmpresa);
  n.numero = qint64(vb::Val(tdbNF->valor()));
  n.serie = tdbSerieNF->text().trimmed().toUpper();
  n.docto = ucsCliFor->Docto();
  ComboCodigo::Le(cmbNatOper->currentText(), n.natoper, n.nocomp);
  n.subtotal = tdbSubtotal->valorOuZero();
  n.difer = tdbAjuste->valorOuZero();
  n.total = tdbTotal->valorOuZero();
  n.login = strUsuario;
  if (cmbMotorista->currentIndex() >= 0) n.motorista = cmbMotorista->currentData().toInt();
  if (cmbVeiculo->currentIndex() >= 0) n.veiculo = cmbVeiculo->currentData().toInt();
  n.emissao = tdbEmissao->data().value_or(QDate());
  n.entrega = tdbEntrega->data().value_or(QDate());
  for (int r = 1; r <= xaItensNF.UpperBound(1); ++r) n.linhas << NotaDiversa::LeLinha(xaItensNF, r);
  return n;
}

void frmvenNFDir::Incluir() {
  if (tabDados->currentIndex() == 1) incluiItem();
  else incluiNota();
}

void frmvenNFDir::incluiNota() {
  if (!ConsisteNota()) return;
  MensagemStatus(QStringLiteral("Verificando se o registro já existe..."));
  const NotaDiversa::Nota n = notaDaTela();
  strSql = QStringLiteral("select nfd_numero from ") + NomeTabela(kNfdTabela) +
           QStringLiteral(" where emp_codigo = ? and nfd_numero = ? and nfd_serie = ?");
  // The series as it is stored (upper case): a lower-case twin is the same invoice.
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {intEmpresa, n.numero, n.serie})) return;
  if (!adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Já existe um pedido com esse número e complemento!"), "64", QStringLiteral("Pedido"));
    foco(tdbNF);
    return;
  }
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Incluindo pedido..."));
  blnErroGravacao = true;
  const QString erro = NotaDiversa::Inclui(cnnBanco, n);
  if (!erro.isEmpty()) {
    falhaInclusao(erro);
    return;
  }
  blnErroGravacao = false;
  adoRSNFDiversas.Requery();
  if (!adoRSNFDiversas.Eof()) {
    adoRSNFDiversas.MoveLast();
    adoRSNFDiversas.MovePrevious();
  }
  Limpar();
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

bool frmvenNFDir::falhaInclusao(const QString& erro) {
  GravaLogErro(objectName() + QStringLiteral(".incluir (pedido)"));
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  mensagem(QStringLiteral("Não foi possível incluir o pedido.") + QChar(10) + QChar(13) + erro, "16",
           QStringLiteral("Inclusão Tabela ") + kNfdTabela);
  ProtocoloBotoes::BotoesNavegacao(adoRSNFDiversas);
  return false;
}

void frmvenNFDir::Atualiza() {
  if (!ConsisteNota()) return;
  MensagemStatus(QStringLiteral("Verificando se o registro existe..."));
  const NotaDiversa::Nota n = notaDaTela();
  // The update rewrites the invoice shown and no other: another number or series is refused.
  const bool mostrada = adoRSNFDiversas.isOpen() && !adoRSNFDiversas.Eof() && !adoRSNFDiversas.Bof();
  if (!mostrada || n.numero != qint64(vb::Val(NuloTexto(adoRSNFDiversas.value("nfd_numero")))) ||
      n.serie != NuloTexto(adoRSNFDiversas.value("nfd_serie")).toUpper()) {
    mensagem(QStringLiteral("O número da nota informado não corresponde com as informações da tela!") + QChar(13) +
                 QStringLiteral("Utilize os botões de navegação ou as ferramentas de pesquisa para posicionar na nota desejada."),
             "64", QStringLiteral("Exclusão Tabela ") + kNfdTabela);
    foco(tdbNF);
    return;
  }
  strSql = QStringLiteral("select nfd_numero from ") + NomeTabela(kNfdTabela) +
           QStringLiteral(" where emp_codigo = ? and nfd_numero = ? and nfd_serie = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {intEmpresa, n.numero, NuloTexto(adoRSNFDiversas.value("nfd_serie"))})) return;
  if (adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Não existe uma nota fiscal com esse número e complemento!"), "64", QStringLiteral("Pedido"));
    foco(tdbNF);
    return;
  }
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Alterando pedido..."));
  NotaDiversa::Nota gravada = n;
  gravada.serie = NuloTexto(adoRSNFDiversas.value("nfd_serie"));
  blnErroGravacao = true;
  const QString erro = NotaDiversa::Altera(cnnBanco, gravada);
  if (!erro.isEmpty()) {
    GravaLogErro(objectName() + QStringLiteral(".alterar"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    mensagem(QStringLiteral("Não foi possível alterar a nota.") + QChar(10) + QChar(13) + erro, "16",
             QStringLiteral("Inclusão Tabela ") + kNfdTabela);
    Limpar();
    ProtocoloBotoes::BotoesNavegacao(adoRSNFDiversas);
    return;
  }
  blnErroGravacao = false;
  adoRSNFDiversas.Requery();
  // The invoice just altered is shown again, wherever the new read holds it.
  for (db::Recordset& r = adoRSNFDiversas; !r.Eof(); r.MoveNext())
    if (qint64(vb::Val(NuloTexto(r.value("nfd_numero")))) == gravada.numero && NuloTexto(r.value("nfd_serie")) == gravada.serie)
      break;
  if (!adoRSNFDiversas.Eof()) {
    Display();
  } else {  // deleted by another station meanwhile
    Limpar();
    ProtocoloBotoes::BotoesNavegacao(adoRSNFDiversas);
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

// ---- Display, search, deletion

void frmvenNFDir::Display() {
  db::Recordset& r = adoRSNFDiversas;
  MensagemStatus(QStringLiteral("Preenchendo dados..."));
  quadelresa->setCodigo(short(NuloNumero(r.value("emp_codigo"))));
  tdbNF->setTexto(NuloTexto(r.value("nfd_numero")));
  tdbSerieNF->setText(NuloTexto(r.value("nfd_serie")));
  {
    // Showing a stored customer is no new choice: the nature stays the stored one.
    const QSignalBlocker b(ucsCliFor);
    ucsCliFor->setDocto(NuloTexto(r.value("cf_docto")));
  }
  cmbNatOper->setCurrentIndex(
      LocNO(cmbNatOper, false, NuloTexto(r.value("nfd_natoper")).trimmed(), NuloTexto(r.value("nfd_nocomp")).trimmed()));
  tdbSubtotal->setDinheiro(Num(r.value("nfd_subtotal")));
  tdbAjuste->setDinheiro(Num(r.value("nfd_difer")));
  tdbTotal->setDinheiro(Num(r.value("nfd_total")));
  NotaDiversa::Mudou(*this, QStringLiteral("tdbTotal"));
  for (auto [lista, caixa, coluna] : {std::tuple{cmbMotorista, tdbMot, "mot_codigo"}, std::tuple{cmbVeiculo, tdbVeic, "veic_codigo"}}) {
    const int i = Janelas::BuscaItemDataCombo(lista, NuloNumero(r.value(QString::fromLatin1(coluna))));
    lista->setCurrentIndex(i);
    if (i >= 0) caixa->setText(lista->itemData(i).toString());
  }
  tdbEmissao->setData(vb::IsNull(r.value("nfd_emissao")) ? QVariant() : r.value("nfd_emissao"));
  tdbEntrega->setData(vb::IsNull(r.value("nfd_entrega")) ? QVariant() : r.value("nfd_entrega"));
  MensagemStatus(QStringLiteral("Preenchendo itens..."));
  strSql = QStringLiteral("select i.*, p.prod_descr from ") + NomeTabela("nf_diversas_itens") + QStringLiteral(" i inner join ") +
           NomeTabela("produtos") +
           QStringLiteral(" p on p.prod_codigo = i.prod_codigo where i.emp_codigo = ? and i.nfd_numero = ? and i.nfd_serie = ? "
                          "order by i.item_numero");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {r.value("emp_codigo"), r.value("nfd_numero"), r.value("nfd_serie")})) return;
  xaItensNF.ReDim(1, 0, 0, 18);
  const char* colunas[] = {"item_vlunit", "item_qtde", "item_peso", "item_subtotal", "item_difer", "item_total", "item_base",
                           "item_aicms", "item_vicms", "item_aipi", "item_vipi", "item_aiss", "item_viss", "item_bruto"};
  for (db::Recordset& l = adoRSAux; !l.Eof(); l.MoveNext()) {
    const int n = xaItensNF.AppendRow();
    xaItensNF(n, 0) = NuloTexto(l.value("item_numero"));
    xaItensNF(n, 1) = NuloTexto(l.value("prod_codigo")).toUpper();
    xaItensNF(n, 2) = NuloTexto(l.value("prod_descr")).toUpper();
    for (int i = 0; i < 14; ++i) {
      const QString c = QString::fromLatin1(colunas[i]);
      const bool qtde = c == QLatin1String("item_qtde") || c == QLatin1String("item_peso") || c == QLatin1String("item_bruto");
      xaItensNF(n, i == 13 ? 16 : 3 + i) = nfdFormata(Num(l.value(c)), qtde);
    }
    xaItensNF(n, 17) = NuloTexto(l.value("item_unidade")).toLower();
    xaItensNF(n, 18) = QString();
  }
  grdItens->ReBind();
  tabDados->setCurrentIndex(0);
  foco(tdbNF);
  MensagemStatus(QString());
  ProtocoloBotoes::BotoesNavegacao(r);
  setWindowTitle(ContaRegistros(r, QStringLiteral("Notas Fiscais Diversas"), false));
}

bool frmvenNFDir::ExisteCriterio() const {
  return vb::Val(tdbNF->valor()) > 0 || !tdbSerieNF->text().isEmpty() || !ucsCliFor->Docto().isEmpty();
}

void frmvenNFDir::Procurar() {
  const QString titulo = QStringLiteral("Procura Tabela ") + kNfdTabela;
  ui::screen().setMousePointer(ui::vbHourglass);
  try {
    MensagemStatus(QStringLiteral("Definindo chave de pesquisa..."));
    const QString anterior = strSql = QStringLiteral("select * from ") + NomeTabela(kNfdTabela) + QStringLiteral(" where emp_codigo = ?");
    QString sql = anterior;
    QVariantList valores{intEmpresa};
    if (ExisteCriterio()) {
      const qint64 numero = qint64(vb::Val(tdbNF->valor()));
      if (numero != 0) {
        sql += QStringLiteral(" and nfd_numero = ?");
        valores << numero;
      }
      if (!ucsCliFor->Docto().isEmpty()) {
        sql += QStringLiteral(" and cf_docto = ?");
        valores << ucsCliFor->Docto();
      }
    }
    sql += kNfdOrdem;
    strSqlProcura = sql;
    MensagemStatus(QStringLiteral("Abrindo tabela..."));
    if (!abretabela(adoRSNFDiversas, strSqlProcura, cnnBanco, 0, valores)) return;
    MensagemStatus(QString());
    if (!adoRSNFDiversas.Eof()) {
      Display();
      ui::screen().setMousePointer(ui::vbDefault);
      return;
    }
    ui::screen().setMousePointer(ui::vbDefault);
    mensagem(QStringLiteral("Não existem linhas para esta condição."), "64", titulo);
    if (abretabela(adoRSNFDiversas, anterior + kNfdOrdem, cnnBanco, 0, {intEmpresa})) {
      Limpar();
      foco(tdbNF);
    }
  } catch (const std::exception& e) {
    RegrasVenda::FalhaProcura(e, objectName() + QStringLiteral(".Procurar"), QStringLiteral("32"), titulo);
    Limpar();
    foco(tdbNF);
  }
}

void frmvenNFDir::Excluir() {
  const QString titulo = QStringLiteral("Exclusão Tabela ") + kNfdTabela;
  db::Recordset& r = adoRSNFDiversas;
  if (!r.isOpen() || r.Eof() || r.Bof() || tdbNF->valor().trimmed() != NuloTexto(r.value("nfd_numero"))) {
    mensagem(QStringLiteral("O número da nota informado não corresponde com as informações da tela!") + QChar(13) +
                 QStringLiteral("Utilize os botões de navegação ou as ferramentas de pesquisa para posicionar na nota desejada."),
             "64", titulo);
    return;
  }
  mensagem(QStringLiteral("Confirma Exclusão do Pedido?"), "292", titulo);
  if (strResposta != QLatin1String("6")) return;
  const QString erro = NotaDiversa::Exclui(cnnBanco, short(NuloNumero(r.value("emp_codigo"))),
                                           qint64(vb::Val(NuloTexto(r.value("nfd_numero")))), NuloTexto(r.value("nfd_serie")));
  if (!erro.isEmpty()) {
    GravaLogErro(objectName() + QStringLiteral(".excluir"));
    mensagem(QStringLiteral("Não foi possível excluir a nota.") + QChar(10) + QChar(13) + erro, "16", titulo);
    return;
  }
  r.Requery();
  if (r.Eof()) {
    MensagemStatus(QStringLiteral("Remontando cursor, aguarde ..."));
    strSql = QStringLiteral("select * from ") + NomeTabela(kNfdTabela) + QStringLiteral(" where emp_codigo = ?") + kNfdOrdem;
    if (abretabela(r, strSql, cnnBanco, 0, {intEmpresa})) {
      Limpar();
      foco(tdbNF);
    }
    return;
  }
  r.MoveFirst();
  Display();
}
