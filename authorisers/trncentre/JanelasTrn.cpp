#include "authorisers/trncentre/JanelasTrn.h"

#include "authorisers/farmaciapopular/JanelasFPopular.h"
#include "authorisers/troca/Troca.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace Novartis {

bool& blnTrnConfirmado() {
  static bool b = false;
  return b;
}

namespace {

int perguntaJTR(const QString& texto, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::number(ui::YesNo | ui::Question);
  strTitulo = titulo;
  Mensagem();
  return strResposta.toInt();
}

// The numeric value of the result code (blanks and an empty code read 0).
int codigoJTR() {
  bool ok = false;
  const int n = estado().strTrnCodigoResultado.trimmed().toInt(&ok);
  return ok ? n : 0;
}

bool numericoJTR(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^\\d+$"));
  return re.match(t.trimmed()).hasMatch();
}

QString moedaJTR() {
  const QString m = LeParametro(3, QStringLiteral("11"), false, QString());
  return m.isEmpty() ? QStringLiteral("R$") : m;
}

QLineEdit* campoJTR(QWidget* pai, const char* nome, int max = 0, const char* padrao = nullptr) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (max > 0) e->setMaxLength(max);
  if (padrao) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(padrao)), e));
  return e;
}

QPushButton* botaoJTR(QWidget* pai, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QLabel* rotuloJTR(QWidget* pai, const char* nome, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}

QComboBox* operadorasJTR(QWidget* pai, const QList<LinhaOperadora>& tabela) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QStringLiteral("CBox_Ope"));
  for (const LinhaOperadora& l : tabela) c->addItem(l.nome);
  c->setCurrentIndex(-1);
  return c;
}

bool enterJTR(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

void vaiJTR(QWidget* w) {
  if (w && w->isEnabled() && w->isEnabledTo(w->window())) w->setFocus();
}

void apagaRespostaJTR() {
  const QString r = ArquivoResposta();
  if (!estado().strSequenciaAutorizador.isEmpty() && troca::ArquivoExiste(r)) QFile::remove(r);
}

void esvaziaPastaRespostaJTR() {
  const QString pasta = estado().strTrnPastaResp;
  if (pasta.isEmpty()) return;
  const QDir d(pasta);
  for (const QString& f : d.entryList(QDir::Files)) QFile::remove(d.filePath(f));
}

}  // namespace

widgets::ListGrid* GradeAutorizadoTrn(QWidget* pai, const char* qtd) {
  auto* g = new widgets::ListGrid(pai);
  g->setObjectName(QStringLiteral("grdAutorizado"));
  widgets::LayoutGrade l;
  const std::pair<const char*, const char*> colunas[] = {
      {"stt_prod_descr", "Status"}, {"prod_codigo", "Código"},      {"prod_descr", "Descrição"},   {qtd, "Qtd Aprv."},
      {"pre_bruto", "Prç. Bruto"},  {"pre_liquido", "Prç. Líquido"}, {"vl_estab_rec", "Vl. Estab"}, {"vl_desc", "Vl. Desc"}};
  for (const auto& [campo, titulo] : colunas) {
    widgets::ColunaGrade c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = QString::fromUtf8(titulo);
    c.largura = c.campo.contains(QLatin1String("descr")) ? 220 : 90;
    l.colunas << c;
  }
  g->setLayoutGrade(l);
  g->setMantemColunas(true);
  return g;
}

// The station's pre-authorised rows, as the authorised grids list them.
QString SqlAutorizadosTrn() {
  return QStringLiteral("select id, stt_prod_descr, prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, vl_estab_rec, "
                        "vl_desc, stt_prod, nsu_adm from ") +
         NomeTabela(QStringLiteral("novartis_pre")) + QStringLiteral(" where estacao = ? order by id");
}

void CamposTelaTrn::le(EntradaProdutoTrn& e) const {
  e.campos = {tdbCodigo->text(), tdbDescricao->text(), tdbQtd->text(), tdbPBruto->text(), tdbPorc->text(), tdbPLiquido->text()};
}

void CamposTelaTrn::mostra(const EntradaProdutoTrn& e) const {
  tdbCodigo->setText(e.campos.codigo);
  tdbDescricao->setText(e.campos.descricao);
  tdbQtd->setText(e.campos.qtd);
  tdbPBruto->setText(e.campos.bruto);
  tdbPorc->setText(e.campos.porc);
  tdbPLiquido->setText(e.campos.liquido);
}

namespace {

CamposTelaTrn entradaJTR(QWidget* pai, QGridLayout* g) {
  CamposTelaTrn c;
  c.tdbCodigo = campoJTR(pai, "tdbCodigo", 13);
  c.tdbDescricao = campoJTR(pai, "tdbDescricao", 60);
  c.tdbQtd = campoJTR(pai, "tdbQtd", 4, "\\d*");
  c.tdbPBruto = campoJTR(pai, "tdbPBruto", 14, "[\\d.,]*");
  c.tdbPorc = campoJTR(pai, "tdbPorc", 14, "-?[\\d.,]*");
  c.tdbPLiquido = campoJTR(pai, "tdbPLiquido", 14, "[\\d.,]*");
  g->addWidget(new QLabel(QStringLiteral("Código :"), pai), 0, 0);
  g->addWidget(c.tdbCodigo, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Descrição :"), pai), 0, 2);
  g->addWidget(c.tdbDescricao, 0, 3, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Qtd :"), pai), 1, 0);
  g->addWidget(c.tdbQtd, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Pç. Bruto : "), pai), 1, 2);
  g->addWidget(c.tdbPBruto, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Desc (%) :"), pai), 1, 4);
  g->addWidget(c.tdbPorc, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Pç. Líquido : "), pai), 2, 2);
  g->addWidget(c.tdbPLiquido, 2, 3);
  return c;
}

// The entry fields' keys shared by both entry windows: true when consumed. `verifica` looks
// the product up; `insereEnter` is the Enter on the net price.
template <class Janela>
bool teclaEntradaJTR(Janela& w, QObject* o, int k, bool pedido) {
  CamposTelaTrn& c = w.campos;
  const bool f7 = k == Qt::Key_F7;
  if (!enterJTR(k) && !f7) return false;
  const auto preenchido = [&] { return !c.tdbCodigo->text().isEmpty() && !c.tdbDescricao->text().isEmpty(); };
  if (o == c.tdbCodigo) {
    if (enterJTR(k) && c.tdbCodigo->text().isEmpty()) return vaiJTR(c.tdbDescricao), true;
    if (enterJTR(k) && c.tdbCodigo->text().trimmed().isEmpty()) return true;
    w.VerificaProduto();
    vaiJTR(preenchido() ? c.tdbQtd : c.tdbCodigo);
    return true;
  }
  if (o == c.tdbDescricao) {
    if (c.tdbDescricao->text().trimmed().isEmpty()) return enterJTR(k);
    w.VerificaProduto();
    vaiJTR(preenchido() ? c.tdbQtd : c.tdbDescricao);
    return true;
  }
  if (!enterJTR(k)) return false;
  if (o == c.tdbQtd) return vaiJTR(c.tdbPBruto), true;
  if (o == c.tdbPBruto) return vaiJTR(c.tdbPorc), true;
  if (o == c.tdbPorc) {
    c.le(w.entrada);
    if (w.entrada.AplicaPercentual(false)) c.mostra(w.entrada);
    vaiJTR(c.tdbPLiquido);
    return true;
  }
  if (o == c.tdbPLiquido) {
    if (pedido) return false;  // the programme window's own checks
    for (QLineEdit* e : {c.tdbCodigo, c.tdbDescricao, c.tdbQtd, c.tdbPBruto, c.tdbPLiquido})
      if (e->text().isEmpty()) return true;
    w.InsertProdutos();
    vaiJTR(c.tdbCodigo);
    return true;
  }
  return false;
}

// Leaving an entry field: the look-up of a typed code or description, the percentage.
template <class Janela>
void saiEntradaJTR(Janela& w, QObject* o, bool pedido) {
  CamposTelaTrn& c = w.campos;
  if (o == c.tdbCodigo && !c.tdbCodigo->text().isEmpty()) {
    w.VerificaProduto();
  } else if (o == c.tdbDescricao && !c.tdbDescricao->text().trimmed().isEmpty()) {
    w.VerificaProduto();
    if (!c.tdbCodigo->text().isEmpty() && !c.tdbDescricao->text().isEmpty()) vaiJTR(c.tdbQtd);
  } else if (o == c.tdbPorc) {
    c.le(w.entrada);
    const bool aplicou = w.entrada.AplicaPercentual(true);
    if (aplicou) c.mostra(w.entrada);
    if (aplicou || !pedido) vaiJTR(c.tdbPLiquido);
  }
}

}  // namespace

// ============================================================ programme window

frmTrnCentre::frmTrnCentre(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmTrnCentre"));
  setWindowTitle(QStringLiteral("Novartis  -  [frmTrnCentre]"));
  chamador_ = objFormAtivo;
  EstadoTrn& e = estado();
  // Load: a fresh programme sale, no NSU of an earlier one.
  LimpaEstado();
  blnTrnConfirmado() = false;
  DefinePastas();
  operadoras_ = LeOperadoras(ArquivoOperadoras());
  if (!operadoras_.isEmpty()) e.strTrnOperador = operadoras_.last().nome;

  frmCartao = new QGroupBox(QStringLiteral("Eligibilidade"), this);
  frmCartao->setObjectName(QStringLiteral("frmCartao"));
  CBox_Ope = operadorasJTR(frmCartao, operadoras_);
  tdbCartao = campoJTR(frmCartao, "tdbCartao", 20);
  tdbCPF = campoJTR(frmCartao, "tdbCPF", 11, "\\d*");
  tdbCEP = campoJTR(frmCartao, "tdbCEP", 8, "\\d*");
  tdbCodEstab = campoJTR(frmCartao, "tdbCodEstab", 6, "\\d*");
  tdbCRM = campoJTR(frmCartao, "tdbCRM", 7, "\\d*");
  tdbNomeMedico = campoJTR(frmCartao, "tdbNomeMedico", 60);
  tdbUF = campoJTR(frmCartao, "tdbUF", 2);
  auto* gc = new QGridLayout(frmCartao);
  gc->addWidget(rotuloJTR(frmCartao, "LBL_Ope", QStringLiteral("Operadora :")), 0, 0);
  gc->addWidget(CBox_Ope, 0, 1);
  gc->addWidget(rotuloJTR(frmCartao, "LBL_Cartao", QStringLiteral("Cartão :")), 0, 2);
  gc->addWidget(tdbCartao, 0, 3);
  gc->addWidget(rotuloJTR(frmCartao, "LBL_CPF", QStringLiteral("CPF :")), 1, 0);
  gc->addWidget(tdbCPF, 1, 1);
  gc->addWidget(rotuloJTR(frmCartao, "LBL_CEP", QStringLiteral("CEP :")), 1, 2);
  gc->addWidget(tdbCEP, 1, 3);
  gc->addWidget(rotuloJTR(frmCartao, "LBL_CodEstab", QStringLiteral("Cod. Estab :")), 1, 4);
  gc->addWidget(tdbCodEstab, 1, 5);
  gc->addWidget(rotuloJTR(frmCartao, "LBL_UFCRM", QStringLiteral("CRM/Nome :")), 2, 0);
  gc->addWidget(tdbCRM, 2, 1);
  gc->addWidget(tdbNomeMedico, 2, 2, 1, 2);
  gc->addWidget(rotuloJTR(frmCartao, "LBL_UF", QStringLiteral("UF :")), 2, 4);
  gc->addWidget(tdbUF, 2, 5);

  frmProduto = new QGroupBox(QStringLiteral("Produto"), this);
  frmProduto->setObjectName(QStringLiteral("frmProduto"));
  auto* gp = new QGridLayout(frmProduto);
  campos = entradaJTR(frmProduto, gp);
  BTN_Incluir = botaoJTR(frmProduto, "BTN_Incluir", "Incluir <Insert>");
  gp->addWidget(BTN_Incluir, 2, 5);

  grdSpool = new widgets::ListGrid(this);
  grdSpool->setObjectName(QStringLiteral("grdSpool"));
  {
    widgets::LayoutGrade l;
    const std::pair<const char*, const char*> colunas[] = {
        {"prod_codigo", "Código"},   {"prod_descr", "Descrição"},     {"qtd", "Qtd"},          {"pre_liquido", "Pç. Líq"},
        {"pre_bruto", "Pç. Bruto"}, {"ajuste_porc", "Ajuste (%)"}, {"complemento", "Compl"}};
    for (const auto& [campo, titulo] : colunas) {
      widgets::ColunaGrade c;
      c.campo = QString::fromLatin1(campo);
      c.titulo = QString::fromUtf8(titulo);
      c.largura = c.campo == QLatin1String("prod_descr") ? 240 : 90;
      l.colunas << c;
    }
    grdSpool->setLayoutGrade(l);
    grdSpool->setMantemColunas(true);
  }
  grdAutorizado = GradeAutorizadoTrn(this, "qtd");
  grdAutorizado->setVisible(false);
  LBL_VlTotal = rotuloJTR(this, "LBL_VlTotal", QStringLiteral("Vl. Bruto:  R$ 0,00"));
  LBL_VlLiq = rotuloJTR(this, "LBL_VlLiq", QStringLiteral("Vl. Líq:  R$ 0,00"));
  LBL_Aguarde = rotuloJTR(this, "LBL_Aguarde", QStringLiteral("Aguarde o processamento . . ."));
  LBL_Aguarde->setVisible(false);
  BTN_PreAutorizacao = botaoJTR(this, "BTN_PreAutorizacao", "Pré-Autorização <F3>");
  BTN_Confirma = botaoJTR(this, "BTN_Confirma", "Confirmar <F8>");
  BTN_InsertProds = botaoJTR(this, "BTN_InsertProds", "Inserir Novos Produtos <F5>");
  BTN_Vale = botaoJTR(this, "BTN_Vale", "Vale <F9>");
  BTN_Limpar = botaoJTR(this, "BTN_Limpar", "Limpar <F6>");
  BTN_Cancelar = botaoJTR(this, "BTN_Cancelar", "Cancelar Venda <F4>");
  BTN_Sair = botaoJTR(this, "BTN_Sair", "Fechar <Esc>");
  for (QPushButton* b : {BTN_PreAutorizacao, BTN_Confirma, BTN_InsertProds}) b->setEnabled(false);
  BTN_Vale->setVisible(false);
  BTN_Vale->setEnabled(false);
  frmProduto->setEnabled(false);

  auto* v = new QVBoxLayout(this);
  v->addWidget(frmCartao);
  v->addWidget(frmProduto);
  v->addWidget(grdSpool);
  v->addWidget(grdAutorizado);
  auto* tot = new QHBoxLayout;
  tot->addWidget(LBL_VlTotal);
  tot->addWidget(LBL_VlLiq);
  tot->addStretch();
  tot->addWidget(LBL_Aguarde);
  v->addLayout(tot);
  auto* bt = new QHBoxLayout;
  for (QPushButton* b : {BTN_PreAutorizacao, BTN_Confirma, BTN_InsertProds, BTN_Vale, BTN_Limpar, BTN_Cancelar}) bt->addWidget(b);
  bt->addStretch();
  bt->addWidget(BTN_Sair);
  v->addLayout(bt);
  resize(900, 600);

  connect(BTN_Incluir, &QPushButton::clicked, this, &frmTrnCentre::InsertProdutos);
  connect(BTN_PreAutorizacao, &QPushButton::clicked, this, &frmTrnCentre::PreAutorizacao);
  connect(BTN_Confirma, &QPushButton::clicked, this, &frmTrnCentre::EfetConf);
  connect(BTN_InsertProds, &QPushButton::clicked, this, &frmTrnCentre::InsertNovos);
  connect(BTN_Vale, &QPushButton::clicked, this, &frmTrnCentre::Vale);
  connect(BTN_Limpar, &QPushButton::clicked, this, &frmTrnCentre::Limpar);
  connect(BTN_Cancelar, &QPushButton::clicked, this, &frmTrnCentre::CancelarVenda);
  connect(BTN_Sair, &QPushButton::clicked, this, &QDialog::reject);
  connect(CBox_Ope, &QComboBox::activated, this, [this](int) { EscolheOperadora(); });
  for (QLineEdit* c : findChildren<QLineEdit*>()) c->installEventFilter(this);
  CBox_Ope->installEventFilter(this);
  grdSpool->installEventFilter(this);
  installEventFilter(this);
  for (QLineEdit* c : {tdbCEP, tdbCPF, tdbCodEstab, tdbCRM, tdbNomeMedico, tdbUF}) habilita(c, false);

  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
  e.ocultaAguarde = [this] { LBL_Aguarde->setVisible(false); };
  e.strTrnCnpjEstab = CnpjEstabelecimento();
  esvaziaTrabalho();
  religaSpool();
}

frmTrnCentre::~frmTrnCentre() {
  grdSpool->Vincula(nullptr);
  grdAutorizado->Vincula(nullptr);
}

JanelaTrn frmTrnCentre::janelaTrn() const { return {CBox_Ope->currentText(), tdbCartao->text()}; }

void frmTrnCentre::mostraAutorizados() {
  grdSpool->setVisible(false);
  grdAutorizado->setVisible(true);
  vinculaAutorizado(SqlAutorizadosTrn(), {strEstacao});
}

void frmTrnCentre::vinculaAutorizado(const QString& sql, const QVariantList& p) {
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, p) || rs.Eof()) return;
  grdAutorizado->Vincula(nullptr);
  if (abretabela(rsAut_, sql, cnnBanco, 1, p)) grdAutorizado->Vincula(&rsAut_);
}

QString frmTrnCentre::crmPrescritor() const { return tdbCRM->text(); }
QString frmTrnCentre::nomePrescritor() const { return tdbNomeMedico->text(); }
void frmTrnCentre::defineNomePrescritor(const QString& nome) { tdbNomeMedico->setText(nome); }
void frmTrnCentre::definePrescritor(const QString& crm, const QString& nome, const QString& uf) {
  tdbCRM->setText(crm);
  tdbNomeMedico->setText(nome);
  tdbUF->setText(uf);
}

void frmTrnCentre::aviso(const QString& texto) {
  LBL_Aguarde->setText(texto);
  LBL_Aguarde->setVisible(true);
}

void frmTrnCentre::mostraAguarde() {
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(true);
}

void frmTrnCentre::habilita(QLineEdit* c, bool sim) {
  c->setEnabled(sim);
  QPalette p = c->palette();
  p.setColor(QPalette::Base, sim ? palette().color(QPalette::Window) : QColor(224, 224, 224));
  c->setPalette(p);
}

// The station's work rows of both tables, in one transaction; a failure is told and rolled back.
void frmTrnCentre::esvaziaTrabalho() {
  const int nivel = cnnBanco.transactionLevel();
  try {
    cnnBanco.BeginTrans();
    Executa(QStringLiteral("delete from novartis_medicamentos where estacao = ?"), {strEstacao});
    Executa(QStringLiteral("delete from novartis_pre where estacao = ?"), {strEstacao});
    cnnBanco.CommitTrans();
  } catch (const std::exception& ex) {
    vb::Err().Set(ex);
    while (cnnBanco.transactionLevel() > nivel) cnnBanco.RollbackTrans();
    strMensagem = QStringLiteral("Não foi possível limpar as tabelas do Novartis.\n\r") + vb::Err().Description;
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Novartis");
    Mensagem();
  }
}

void frmTrnCentre::totais(const QString& bruto, const QString& liquido) {
  const auto t = entrada.TotaisPedido();
  const QString m = moedaJTR() + QStringLiteral(" ");
  const vb::Currency b = t ? t->bruto : vb::Currency(), l = t ? t->liquido : vb::Currency();
  LBL_VlTotal->setText(bruto + m + FormataPrecoTrn(b));
  LBL_VlLiq->setText(liquido + m + FormataPrecoTrn(l));
}

void frmTrnCentre::religaSpool() {
  grdSpool->Vincula(nullptr);
  if (abretabela(rsSpool_,
                 QStringLiteral("select id, prod_codigo, prod_descr, qtd, pre_liquido, pre_bruto, ajuste_porc, complemento from ") +
                     NomeTabela(QStringLiteral("novartis_medicamentos")) + QStringLiteral(" where estacao = ? order by id"),
                 cnnBanco, 1, {strEstacao}))
    grdSpool->Vincula(&rsSpool_);
}

void frmTrnCentre::EscolheOperadora() {
  tdbCodEstab->clear();
  const QString nome = CBox_Ope->currentText();
  if (nome.isEmpty()) return;
  CamposPortador atual{tdbCEP->isEnabled(), tdbCPF->isEnabled(), tdbCodEstab->isEnabled(), tdbCRM->isEnabled()};
  const CamposPortador novo = AplicaOperadora(operadoras_, nome, atual);
  habilita(tdbCEP, novo.cep);
  habilita(tdbCPF, novo.cpf);
  habilita(tdbCodEstab, novo.codEstab);
  for (QLineEdit* c : {tdbCRM, tdbNomeMedico, tdbUF}) habilita(c, novo.prescritor);
  if (novo.codEstab)
    tdbCodEstab->setText(troca::ZerosEsquerda(LeParametro(6, QStringLiteral("107"), false, QString()), 4));
  vaiJTR(tdbCartao);
}

bool frmTrnCentre::Consistir() {
  const auto falha = [this](const char* texto, QWidget* foco) {
    aviso(QString::fromUtf8(texto));
    vaiJTR(foco);
    return false;
  };
  if (tdbCartao->text().isEmpty()) return falha(" Digite o número do cartão.", tdbCartao);
  if (!numericoJTR(tdbCartao->text())) return falha(" O Cartão deve ser númerico.", tdbCartao);
  if (CBox_Ope->currentText().isEmpty()) return falha(" Selecione a Operadora.", CBox_Ope);
  if (tdbCPF->isEnabled() && tdbCPF->text().isEmpty()) return falha("Digite o CPF.", tdbCPF);
  if (tdbCEP->isEnabled() && tdbCEP->text().isEmpty()) return falha("O CEP tem que ter 8 dígitos.", tdbCEP);
  if (tdbCodEstab->isEnabled() && tdbCodEstab->text().isEmpty()) return falha("Digite o Código do Estabelecimento.", tdbCodEstab);
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  return true;
}

void frmTrnCentre::Env_Eli_Portador() {
  EstadoTrn& e = estado();
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  e.strTrnDadosAdicionais = DadosAdicionais(
      operadoras_, CBox_Ope->currentText(),
      {tdbCEP->text(), tdbUF->text(), tdbCRM->text(), tdbCodEstab->text(), tdbCPF->text()});
  const JanelaTrn j = janelaTrn();
  if (!TrnEnviaElegibilidade(j)) return;
  TrnLeElegibilidade(j);
  if (e.blnTrnFalha) {
    vaiJTR(tdbCartao);
  } else if (codigoJTR() > 9) {
    aviso(e.strTrnMensagem);
  } else {
    frmProduto->setEnabled(true);
    frmCartao->setEnabled(false);
    BTN_PreAutorizacao->setEnabled(true);
    vaiJTR(campos.tdbCodigo);
  }
}

QString frmTrnCentre::VerificaMedico() {
  const QString crm = tdbCRM->text(), nome = tdbNomeMedico->text();
  if (crm.isEmpty() && nome.isEmpty()) return {};
  QStringList cond;
  QVariantList p;
  if (!crm.isEmpty()) cond << QStringLiteral("med_crm = ?"), p << crm;
  if (!nome.isEmpty()) cond << TextoBuscaSQL(QStringLiteral("med_nome")) + QStringLiteral(" like ?"), p << PadraoBusca(nome);
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select med_crm, med_nome, med_uf from ") + NomeTabela(QStringLiteral("medicos")) +
                          QStringLiteral(" where ") + cond.join(QStringLiteral(" and ")),
                  cnnBanco, 1, p))
    return {};
  if (rs.RecordCount() == 1) {
    definePrescritor(NuloTexto(rs.value(0)), NuloTexto(rs.value(1)), NuloTexto(rs.value(2)));
  } else if (rs.RecordCount() > 1) {
    ocupado_ = true;
    frmFarmarciaPopularConsMedico busca(this, this);
    ui::modals().exec(busca);
    ocupado_ = false;
  }
  return {};
}

void frmTrnCentre::VerificaProduto() {
  campos.le(entrada);
  ocupado_ = true;
  entrada.VerificaProduto();
  ocupado_ = false;
  campos.mostra(entrada);
  if (entrada.aguarde.isEmpty()) {
    LBL_Aguarde->clear();
    LBL_Aguarde->setVisible(false);
  }
}

void frmTrnCentre::InsertProdutos() {
  campos.le(entrada);
  entrada.aguarde.clear();
  const bool ok = entrada.InsertProdutos(janelaTrn());
  if (!entrada.aguarde.isEmpty()) return aviso(entrada.aguarde);
  if (!ok) return;
  totais(QStringLiteral("Vl. Bruto:  "), QStringLiteral("Vl. Liq:  "));
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  religaSpool();
  campos.mostra(entrada);
}

void frmTrnCentre::ExcluiLinhaSpool() {
  if (!rsSpool_.isOpen() || rsSpool_.Bof() || rsSpool_.Eof() || grdSpool->Row() < 1) return;
  try {
    Executa(QStringLiteral("delete from novartis_medicamentos where id = ? and estacao = ?"),
            {rsSpool_.value(QStringLiteral("id")), strEstacao});
  } catch (const std::exception& ex) {
    vb::Err().Set(ex);
    strMensagem = vb::Err().Description;
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Novartis");
    Mensagem();
    return;
  }
  const auto t = entrada.TotaisPedido();
  if (!t) return;
  if (t->linhas == 0) {
    totais(QStringLiteral("Vl. Bruto : "), QStringLiteral("Vl. Liq :  "));
    LBL_Aguarde->clear();
    LBL_Aguarde->setVisible(false);
    vaiJTR(frmProduto->isEnabled() ? static_cast<QWidget*>(campos.tdbCodigo) : CBox_Ope);
  } else {
    totais(QStringLiteral("Vl. Bruto :  "), QStringLiteral("Vl. Liq :  "));
  }
  religaSpool();
}

void frmTrnCentre::PreAutorizacao() {
  EstadoTrn& e = estado();
  if (grdSpool->RowCount() == 0) return aviso(QStringLiteral("Efetue eligibilidade e cadastre os medicamentos."));
  const auto t = entrada.TotaisPedido();
  if (!t) return;
  e.intTrnExcedeLista = t->linhas > 12 ? 1 : 0;
  const JanelaTrn j = janelaTrn();
  if (!TrnEnviaPreAutorizacao(j)) return;
  TrnLePreAutorizacao(j);
  if (e.blnTrnFalha) return vaiJTR(campos.tdbCodigo);
  // 21 asks further data of a product, which no window of this system takes: the cashier
  // sees the authoriser's text and the window keeps its state.
  if (codigoJTR() >= 21) return aviso(e.strTrnMensagem);
  mostraAguarde();
  BTN_PreAutorizacao->setEnabled(false);
  e.blnTrnResultadoVenda = false;
  ocupado_ = true;
  {
    frmNovartisMedicamentoAut med(this, this);
    ui::modals().exec(med);
  }
  ocupado_ = false;
  if (blnTrnConfirmado()) {
    frmProduto->setEnabled(false);
    for (QPushButton* b : {BTN_Confirma, BTN_InsertProds, BTN_Vale}) b->setEnabled(true);
    BTN_PreAutorizacao->setEnabled(false);
    blnPreAceita = true;
    mostraAutorizados();
  } else {
    Limpar();
    blnPreAceita = false;
  }
}

void frmTrnCentre::InsertNovos() {
  if (!estado().blnTrnPreAutorizado) return aviso(QStringLiteral("É Necessário fazer a Pré-Autorização."));
  if (grdAutorizado->RowCount() > 0 || blnPreAceita) {
    ocupado_ = true;
    frmNovartisInsertProdutos ins(this, this);
    ui::modals().exec(ins);
    ocupado_ = false;
  } else {
    BTN_InsertProds->setEnabled(false);
  }
}

void frmTrnCentre::EfetConf() {
  EstadoTrn& e = estado();
  if (!e.blnTrnPreAutorizado) return aviso(QStringLiteral("É Necessário fazer a Pré-Autorização."));
  db::Recordset rs;
  if (!abretabela(rs, SqlAutorizadosTrn(), cnnBanco, 1, {strEstacao})) return;
  if (rs.Eof()) return aviso(QStringLiteral("Não foi encontrado produtos para finalização."));
  rs.Close();
  const JanelaTrn j = janelaTrn();
  if (!TrnEnviaConsultaPre(j)) return;
  TrnLeConsultaPre(j);
  if (!e.blnTrnFalha) {
    if (!TrnEnviaVenda(j)) return;
    TrnLeVenda(j);
  }
  if (e.blnTrnFalha) return vaiJTR(campos.tdbCodigo);
  if (codigoJTR() >= 21) return aviso(e.strTrnMensagem);
  if (!e.blnTrnResultadoVenda) return;  // a reply refused on reading stores nothing
  mostraAguarde();
  ocupado_ = true;
  if (e.blnTrnRecusadosVenda) {
    frmNovartisMedicamentoAut med(this, this);
    ui::modals().exec(med);
  }
  {
    FrmNovartisValores valores(j, this);
    ui::modals().exec(valores);
  }
  ocupado_ = false;
  accept();
}

void frmTrnCentre::Vale() {
  if (tdbCartao->text().isEmpty()) {
    aviso(QStringLiteral(" Digite o número do cartão."));
    return vaiJTR(tdbCartao);
  }
  if (!numericoJTR(tdbCartao->text())) {
    aviso(QStringLiteral(" O Cartão deve ser númerico."));
    return vaiJTR(tdbCartao);
  }
  if (CBox_Ope->currentText().isEmpty()) {
    aviso(QStringLiteral(" Selecione a Operadora."));
    return vaiJTR(CBox_Ope);
  }
  ocupado_ = true;
  frmNovartisValeBeneficio vale(janelaTrn(), this);
  ui::modals().exec(vale);
  ocupado_ = false;
}

// The cancellation moves the module's NSU to the sale it finds; the programme sale in hand
// gets its own back, so that the order-slip sale never enters the products of the sale that
// was looked up or cancelled.
void frmTrnCentre::CancelarVenda() {
  EstadoTrn& e = estado();
  const QString nsu = e.varTrnNsuAdm, operador = e.strTrnOperador;
  ocupado_ = true;
  {
    frmNovartisAnulaVenda anula(this);
    ui::modals().exec(anula);
  }
  ocupado_ = false;
  e.varTrnNsuAdm = nsu;
  e.strTrnOperador = operador;
  objFormAtivo = this;
}

void frmTrnCentre::Limpar() {
  EstadoTrn& e = estado();
  CBox_Ope->setCurrentIndex(-1);
  tdbCartao->clear();
  for (QLineEdit* c : {tdbCEP, tdbCPF, tdbCodEstab, tdbCRM, tdbNomeMedico, tdbUF}) {
    c->clear();
    habilita(c, false);
  }
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  entrada.Limpa();
  campos.mostra(entrada);
  e.blnTrnPreAutorizado = e.blnTrnResultadoVenda = false;
  blnPreAceita = false;
  e.strTrnDadosAdicionais.clear();
  e.strTrnMensagem.clear();
  frmCartao->setEnabled(true);
  frmProduto->setEnabled(false);
  BTN_PreAutorizacao->setEnabled(false);
  esvaziaTrabalho();
  totais(QStringLiteral("Vl. Bruto: "), QStringLiteral("Vl. Liq:  "));
  religaSpool();
  apagaRespostaJTR();
  grdAutorizado->setVisible(false);
  grdAutorizado->Vincula(nullptr);
  grdSpool->setVisible(true);
  vaiJTR(CBox_Ope);
}

void frmTrnCentre::ativa() {
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
  blnPreAceita = false;
  LBL_Aguarde->setVisible(false);
  esvaziaPastaRespostaJTR();
}

void frmTrnCentre::showEvent(QShowEvent* ev) {
  QDialog::showEvent(ev);
  if (!ocupado_) ativa();
}

void frmTrnCentre::changeEvent(QEvent* ev) {
  QDialog::changeEvent(ev);
  if (ev->type() == QEvent::ActivationChange && isActiveWindow() && !ocupado_) ativa();
}

bool frmTrnCentre::tecla(int k) {
  switch (k) {
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Insert: InsertProdutos(); return true;
    case Qt::Key_F3: PreAutorizacao(); return true;
    case Qt::Key_F4: CancelarVenda(); return true;
    case Qt::Key_F5: InsertNovos(); return true;
    case Qt::Key_F6: Limpar(); return true;
    case Qt::Key_F8: EfetConf(); return true;
    default: return false;
  }
}

bool frmTrnCentre::teclaCampo(QObject* o, int k) {
  if (teclaEntradaJTR(*this, o, k, true)) return true;
  if (!enterJTR(k)) return false;
  const bool prontos = !CBox_Ope->currentText().isEmpty() && !tdbCartao->text().isEmpty();
  if (o == CBox_Ope) return vaiJTR(tdbCartao), true;
  if (o == tdbCartao) {
    if (!tdbCPF->isEnabled() && !tdbCodEstab->isEnabled() && !tdbCEP->isEnabled() && prontos) {
      if (Consistir()) Env_Eli_Portador();
    } else {
      QWidget* alvo = tdbCPF->isEnabled() ? tdbCPF : tdbCEP->isEnabled() ? tdbCEP : tdbCodEstab->isEnabled() ? tdbCodEstab : nullptr;
      vaiJTR(alvo ? alvo : CBox_Ope);
    }
    return true;
  }
  if (o == tdbCPF) {
    if (!tdbCPF->text().isEmpty() && !Ver_cgccpf::dvcpf(tdbCPF->text(), true)) return true;
    if (!tdbCodEstab->isEnabled() && !tdbCEP->isEnabled() && !tdbCRM->isEnabled() && prontos) {
      if (Consistir()) {
        LBL_Aguarde->setVisible(true);
        Env_Eli_Portador();
      }
    } else {
      for (QLineEdit* c : {tdbCEP, tdbCodEstab, tdbCRM}) vaiJTR(c);
    }
    return true;
  }
  if (o == tdbCEP) {
    if (prontos && Consistir()) {
      Env_Eli_Portador();
      vaiJTR(tdbCEP);
      vaiJTR(tdbCodEstab);
    }
    return true;
  }
  if (o == tdbCodEstab) {
    if (prontos) {
      if (Consistir()) Env_Eli_Portador();
    } else {
      vaiJTR(CBox_Ope);
    }
    return true;
  }
  const auto prescritor = [this] { return !tdbCRM->text().isEmpty() && !tdbNomeMedico->text().isEmpty(); };
  if (o == tdbCRM) {
    if (tdbCRM->text().isEmpty()) {
      vaiJTR(tdbNomeMedico->isEnabled() ? tdbNomeMedico : tdbUF->isEnabled() ? tdbUF : static_cast<QWidget*>(CBox_Ope));
    } else if (!tdbCRM->text().trimmed().isEmpty()) {
      VerificaMedico();
      if (prescritor()) vaiJTR(tdbUF);
    }
    return true;
  }
  if (o == tdbNomeMedico) {
    if (!tdbNomeMedico->text().isEmpty()) {
      VerificaMedico();
      vaiJTR(prescritor() ? tdbUF : tdbCRM);
    } else {
      vaiJTR(tdbUF->isEnabled() ? static_cast<QWidget*>(tdbUF) : CBox_Ope);
    }
    return true;
  }
  if (o == tdbUF) {
    if (Consistir()) Env_Eli_Portador();
    frmProduto->setEnabled(true);
    return true;
  }
  if (o == campos.tdbPLiquido) {
    campos.le(entrada);
    entrada.aguarde.clear();
    const bool passou = entrada.EnterLiquido(janelaTrn());
    if (!entrada.aguarde.isEmpty()) return aviso(entrada.aguarde), true;
    if (passou) {
      totais(QStringLiteral("Vl. Bruto:  "), QStringLiteral("Vl. Liq:  "));
      LBL_Aguarde->setVisible(false);
      religaSpool();
      campos.mostra(entrada);
    }
    vaiJTR(campos.tdbCodigo);
    return true;
  }
  return false;
}

void frmTrnCentre::saiCampo(QObject* o) {
  saiEntradaJTR(*this, o, true);
  const auto prescritor = [this] { return !tdbCRM->text().isEmpty() && !tdbNomeMedico->text().isEmpty(); };
  if (o == tdbCartao && tdbCartao->text().isEmpty()) {
    LBL_Aguarde->clear();
    LBL_Aguarde->setVisible(false);
  } else if (o == tdbCPF && !tdbCPF->text().isEmpty() && !Ver_cgccpf::dvcpf(tdbCPF->text(), true)) {
    tdbCPF->setFocus();
  } else if ((o == tdbCRM && tdbCRM->text().toLongLong() > 0) || (o == tdbNomeMedico && !tdbNomeMedico->text().isEmpty())) {
    VerificaMedico();
    if (prescritor()) {
      vaiJTR(tdbUF);
    } else {
      aviso(QStringLiteral("Este CRM não esta cadastrado no Sistema"));
      vaiJTR(tdbCRM);
    }
  } else if (o == tdbUF && tdbUF->text().isEmpty()) {
    vaiJTR(CBox_Ope);
  }
}

bool frmTrnCentre::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    if (o == grdSpool && k == Qt::Key_Delete) return ExcluiLinhaSpool(), true;
    if (tecla(k)) return true;
    if (o != this && teclaCampo(o, k)) return true;
  } else if (ev->type() == QEvent::FocusOut && !ocupado_) {
    const auto razao = static_cast<QFocusEvent*>(ev)->reason();
    if (qobject_cast<QLineEdit*>(o) && razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
      ocupado_ = true;
      saiCampo(o);
      ocupado_ = false;
    }
  }
  return QDialog::eventFilter(o, ev);
}

void frmTrnCentre::done(int r) {
  if (!fechado_) {
    if (!blnTrnConfirmado() && strResposta != QLatin1String("2") &&
        perguntaJTR(QStringLiteral("Deseja realmente encerrar do Novartis?"), QStringLiteral("Novartis")) != ui::Yes)
      return;
    fechado_ = true;
    esvaziaTrabalho();
    grdSpool->Vincula(nullptr);
    grdAutorizado->Vincula(nullptr);
    rsSpool_.Close();
    rsAut_.Close();
    estado().ocultaAguarde = {};
    Janelas::RetiraJanela(this);
    objFormAtivo = chamador_;
  }
  QDialog::done(r);
}

// ============================================================ product addition

frmNovartisInsertProdutos::frmNovartisInsertProdutos(OrigemTrn* origem, QWidget* pai) : QDialog(pai), origem_(origem) {
  setObjectName(QStringLiteral("frmNovartisInsertProdutos"));
  setWindowTitle(QStringLiteral("Inserir Produtos - [frmNovartisInsertProdutos]"));
  auto* frame = new QGroupBox(QStringLiteral("Inserir Produtos"), this);
  frame->setObjectName(QStringLiteral("FrmInsProd"));
  auto* g = new QGridLayout(frame);
  campos = entradaJTR(frame, g);
  LBL_Aguarde = rotuloJTR(this, "LBL_Aguarde", QString());
  LBL_Aguarde->setVisible(false);
  BTN_Incluir = botaoJTR(this, "BTN_Incluir", "Incluir <Insert>");
  BTN_Limpar = botaoJTR(this, "BTN_Limpar", "Limpar <F6>");
  BTN_Esc = botaoJTR(this, "BTN_Esc", "Retonar <Esc>");
  auto* v = new QVBoxLayout(this);
  v->addWidget(frame);
  v->addWidget(LBL_Aguarde);
  auto* h = new QHBoxLayout;
  h->addStretch();
  for (QPushButton* b : {BTN_Incluir, BTN_Limpar, BTN_Esc}) h->addWidget(b);
  v->addLayout(h);
  connect(BTN_Incluir, &QPushButton::clicked, this, &frmNovartisInsertProdutos::InsertProdutos);
  connect(BTN_Limpar, &QPushButton::clicked, this, &frmNovartisInsertProdutos::Limpa);
  connect(BTN_Esc, &QPushButton::clicked, this, &QDialog::reject);
  for (QLineEdit* c : findChildren<QLineEdit*>()) c->installEventFilter(this);
  installEventFilter(this);
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
}

void frmNovartisInsertProdutos::VerificaProduto() {
  campos.le(entrada);
  ocupado_ = true;
  entrada.VerificaProduto();
  ocupado_ = false;
  campos.mostra(entrada);
}

void frmNovartisInsertProdutos::InsertProdutos() {
  campos.le(entrada);
  entrada.aguarde.clear();
  const bool ok = entrada.InsertProdutos(origem_ ? origem_->janelaTrn() : JanelaTrn{});
  if (!entrada.aguarde.isEmpty()) {
    LBL_Aguarde->setText(entrada.aguarde);
    LBL_Aguarde->setVisible(true);
    return;
  }
  if (!ok) return;
  if (origem_) origem_->mostraAutorizados();
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  campos.mostra(entrada);
}

void frmNovartisInsertProdutos::Limpa() {
  entrada.Limpa();
  campos.mostra(entrada);
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  campos.tdbCodigo->setFocus();
}

bool frmNovartisInsertProdutos::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    if (k == Qt::Key_Insert) return InsertProdutos(), true;
    if (k == Qt::Key_F6) return Limpa(), true;
    if (k == Qt::Key_Escape) return reject(), true;
    if (o != this && teclaEntradaJTR(*this, o, k, false)) return true;
  } else if (ev->type() == QEvent::FocusOut && !ocupado_) {
    const auto razao = static_cast<QFocusEvent*>(ev)->reason();
    if (qobject_cast<QLineEdit*>(o) && razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
      ocupado_ = true;
      saiEntradaJTR(*this, o, false);
      ocupado_ = false;
    }
  }
  return QDialog::eventFilter(o, ev);
}

void frmNovartisInsertProdutos::done(int r) {
  Janelas::RetiraJanela(this);
  QDialog::done(r);
}

// ============================================================ stand-alone confirmation

frmNovartisConfirma::frmNovartisConfirma(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmNovartisConfirma"));
  setWindowTitle(QStringLiteral("Novartis Confirma - [frmNovartisConfirma]"));
  DefinePastas();
  Frame1 = new QGroupBox(QStringLiteral("Recuperar Pré-Autorização Novartis"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  CBox_Ope = operadorasJTR(Frame1, LeOperadoras(ArquivoOperadoras()));
  tdbCartao = campoJTR(Frame1, "tdbCartao", 20);
  auto* g = new QGridLayout(Frame1);
  g->addWidget(rotuloJTR(Frame1, "LBL_Ope", QStringLiteral("Operadora :")), 0, 0);
  g->addWidget(CBox_Ope, 0, 1);
  g->addWidget(rotuloJTR(Frame1, "LBL_Cartao", QStringLiteral("Cartão :")), 0, 2);
  g->addWidget(tdbCartao, 0, 3);
  LBL_NSU = rotuloJTR(this, "LBL_NSU", QStringLiteral("NSU:  "));
  // The quantity column takes the table's own quantity.
  grdAutorizado = GradeAutorizadoTrn(this, "qtd");
  LBL_Aguarde = rotuloJTR(this, "LBL_Aguarde", QStringLiteral("Aguarde o processamento . . ."));
  LBL_Aguarde->setVisible(false);
  BTN_Confirma = botaoJTR(this, "BTN_Confirma", "Confirmar <F3>");
  BTN_Insert = botaoJTR(this, "BTN_Insert", "Inserir Novos Produtos <F5>");
  BTN_Insert->setEnabled(false);
  BTN_Limpar = botaoJTR(this, "BTN_Limpar", "Limpar <F6>");
  BTN_Sair = botaoJTR(this, "BTN_Sair", "Retornar <Esc>");
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(LBL_NSU);
  v->addWidget(grdAutorizado);
  v->addWidget(LBL_Aguarde);
  auto* h = new QHBoxLayout;
  for (QPushButton* b : {BTN_Confirma, BTN_Insert, BTN_Limpar}) h->addWidget(b);
  h->addStretch();
  h->addWidget(BTN_Sair);
  v->addLayout(h);
  resize(860, 460);
  connect(BTN_Confirma, &QPushButton::clicked, this, &frmNovartisConfirma::EfetConf);
  connect(BTN_Insert, &QPushButton::clicked, this, &frmNovartisConfirma::InsertNovos);
  connect(BTN_Limpar, &QPushButton::clicked, this, &frmNovartisConfirma::Limpa);
  connect(BTN_Sair, &QPushButton::clicked, this, &QDialog::reject);
  tdbCartao->installEventFilter(this);
  installEventFilter(this);
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
  estado().strTrnCnpjEstab = CnpjEstabelecimento();
  estado().ocultaAguarde = [this] { LBL_Aguarde->setVisible(false); };
}

JanelaTrn frmNovartisConfirma::janelaTrn() const { return {CBox_Ope->currentText(), tdbCartao->text()}; }

void frmNovartisConfirma::mostraAutorizados() { vinculaAutorizado(SqlAutorizadosTrn(), {strEstacao}); }

void frmNovartisConfirma::vinculaAutorizado(const QString& sql, const QVariantList& p) {
  grdAutorizado->Vincula(nullptr);
  if (abretabela(rs_, sql, cnnBanco, 1, p)) grdAutorizado->Vincula(&rs_);
}

void frmNovartisConfirma::aviso(const QString& texto) {
  LBL_Aguarde->setText(texto);
  LBL_Aguarde->setVisible(true);
}

void frmNovartisConfirma::CartaoEnter() {
  if (tdbCartao->text().isEmpty() || CBox_Ope->currentText().isEmpty()) return;
  if (!numericoJTR(tdbCartao->text())) {
    aviso(QStringLiteral(" O Código do Cartão deve ser númerico."));
    return vaiJTR(tdbCartao);
  }
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  const QString sql = QStringLiteral("select id, stt_prod_descr, prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, "
                                     "vl_estab_rec, vl_desc, nsu_adm from ") +
                      NomeTabela(QStringLiteral("novartis_pre")) +
                      QStringLiteral(" where n_cartao_cli = ? and estacao = ? order by id");
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, {tdbCartao->text(), strEstacao})) return;
  if (rs.Eof()) {
    LBL_NSU->clear();
    LBL_NSU->setVisible(true);
    aviso(QStringLiteral("Não foi encontrado nenhum cartão com este número."));
    Frame1->setEnabled(true);
    BTN_Insert->setEnabled(false);
    blnCartaoAchado = false;
    return;
  }
  EstadoTrn& e = estado();
  e.varTrnNsuAdm = troca::ZerosEsquerda(NuloTexto(rs.value(QStringLiteral("nsu_adm"))), 12);
  LBL_NSU->setText(QStringLiteral("NSU:  ") + e.varTrnNsuAdm);
  LBL_NSU->setVisible(true);
  Frame1->setEnabled(false);
  BTN_Insert->setEnabled(true);
  blnCartaoAchado = true;
  rs.Close();
  vinculaAutorizado(sql, {tdbCartao->text(), strEstacao});
  const JanelaTrn j = janelaTrn();
  if (!TrnEnviaConsultaPre(j)) return;
  TrnLeConsultaPre(j);
  if (e.blnTrnFalha) vaiJTR(tdbCartao);
}

void frmNovartisConfirma::EfetConf() {
  EstadoTrn& e = estado();
  db::Recordset rs;
  if (!abretabela(rs, SqlAutorizadosTrn(), cnnBanco, 1, {strEstacao})) return;
  if (rs.Eof()) return aviso(QStringLiteral("Não foi encontrado produtos para finalização."));
  rs.Close();
  const JanelaTrn j = janelaTrn();
  if (!TrnEnviaVenda(j)) return;
  TrnLeVenda(j);
  if (e.blnTrnFalha) return vaiJTR(tdbCartao);
  if (codigoJTR() >= 21) return aviso(e.strTrnMensagem);
  if (!e.blnTrnResultadoVenda) return;
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(true);
  if (e.blnTrnRecusadosVenda) {
    frmNovartisMedicamentoAut med(this, this);
    ui::modals().exec(med);
  }
  {
    FrmNovartisValores valores(j, this);
    ui::modals().exec(valores);
  }
  accept();
}

void frmNovartisConfirma::InsertNovos() {
  if (grdAutorizado->RowCount() > 0 || blnCartaoAchado) {
    objFormAtivo = this;
    ProtocoloBotoes::AtivaBotoes();
    frmNovartisInsertProdutos ins(this, this);
    ui::modals().exec(ins);
  } else {
    BTN_Insert->setEnabled(false);
  }
}

void frmNovartisConfirma::Limpa() {
  CBox_Ope->setCurrentIndex(-1);
  tdbCartao->clear();
  LBL_NSU->clear();
  LBL_NSU->setVisible(false);
  LBL_Aguarde->clear();
  Frame1->setEnabled(true);
  vaiJTR(CBox_Ope);
  blnCartaoAchado = false;
  BTN_Insert->setEnabled(false);
  grdAutorizado->Vincula(nullptr);
  rs_.Close();
  apagaRespostaJTR();
}

void frmNovartisConfirma::changeEvent(QEvent* ev) {
  QDialog::changeEvent(ev);
  if (ev->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    objFormAtivo = this;
    ProtocoloBotoes::AtivaBotoes();
    blnCartaoAchado = false;
  } else {
    esvaziaPastaRespostaJTR();
  }
}

bool frmNovartisConfirma::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    switch (k) {
      case Qt::Key_Escape: return reject(), true;
      case Qt::Key_F3: return EfetConf(), true;
      case Qt::Key_F5: return InsertNovos(), true;
      case Qt::Key_F6: return Limpa(), true;
      default: break;
    }
    if (o == tdbCartao && enterJTR(k)) return CartaoEnter(), true;
  }
  return QDialog::eventFilter(o, ev);
}

void frmNovartisConfirma::done(int r) {
  if (!fechado_) {
    fechado_ = true;
    grdAutorizado->Vincula(nullptr);
    rs_.Close();
    estado().ocultaAguarde = {};
    Janelas::RetiraJanela(this);
    objFormAtivo = nullptr;
  }
  QDialog::done(r);
}

}  // namespace Novartis
