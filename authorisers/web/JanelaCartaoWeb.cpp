#include "authorisers/web/JanelaCartaoWeb.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/frmCep.h"
#include "platform/net/ClienteSoap.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

const QString kTituloWebCw = QStringLiteral("Consulta Web");
const QString kPrefixoInternoCw = QStringLiteral("000.000");

QLineEdit* campoCw(QWidget* pai, const char* nome, const char* dica = nullptr) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (dica) e->setToolTip(QString::fromUtf8(dica));
  return e;
}

// The error the recording reports: a stored value that cannot be read as the column needs.
[[noreturn]] void tipoInvalidoCw(const QString& campo) {
  throw vb::Error(13, QStringLiteral("Tipos incompatíveis (%1)").arg(campo));
}

}  // namespace

JanelaCartaoWeb::JanelaCartaoWeb(const PerfilCartaoWeb& perfil, QWidget* pai) : QDialog(pai), perfil_(perfil) {
  setObjectName(perfil.nomeJanela);
  setWindowTitle(QStringLiteral("Consulta Cartão na Web"));
  auto* v = new QVBoxLayout(this);
  grade_ = new QGridLayout;
  v->addLayout(grade_);

  tdbCodigo = campoCw(this, "tdbCodigo", "Código da empresa");
  tdbNome = campoCw(this, "tdbNome");
  tdbSituacao = campoCw(this, "tdbSituacao", "Situação atual do cartão");
  tdbLimiteCartao = campoCw(this, "tdbLimiteCartao");
  tdbGasto = campoCw(this, "tdbGasto");
  tdbRestante = campoCw(this, "tdbRestante");

  fraDocto = new QGroupBox(QStringLiteral("Pessoa"), this);
  fraDocto->setObjectName(QStringLiteral("fraDocto"));
  optDocto0 = new QRadioButton(QStringLiteral("Física"), fraDocto);
  optDocto0->setObjectName(QStringLiteral("optDocto0"));
  optDocto0->setToolTip(QStringLiteral("selecione se o documento for CPF"));
  optDocto1 = new QRadioButton(QStringLiteral("Jurídica"), fraDocto);
  optDocto1->setObjectName(QStringLiteral("optDocto1"));
  optDocto1->setToolTip(QStringLiteral("selecione se o documento for CNPJ"));
  auto* hp = new QHBoxLayout(fraDocto);
  hp->addWidget(optDocto0);
  hp->addWidget(optDocto1);

  auto* fraCadastro = new QGroupBox(QStringLiteral("Dados complementar para o cadastro"), this);
  fraCadastro->setObjectName(QStringLiteral("fraCadastro"));
  auto* gc = new QGridLayout(fraCadastro);
  tdbNumDocto = new CaixaMascara(fraCadastro);
  tdbNumDocto->setObjectName(QStringLiteral("tdbNumDocto"));
  tdbNumDocto->setToolTip(QStringLiteral("Número do CPF ou CNPJ"));
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  connect(tdbNumDocto, &CaixaMascara::proximoNumero, this, &JanelaCartaoWeb::GeraDoctoInterno);
  Tdbpais = campoCw(fraCadastro, "Tdbpais", "País de Origem");
  tdbCidade = campoCw(fraCadastro, "tdbCidade", "Cidade onde reside");
  TdbCEP = new CaixaMascara(fraCadastro);
  TdbCEP->setObjectName(QStringLiteral("TdbCEP"));
  TdbCEP->setToolTip(QStringLiteral("Número do CEP"));
  TdbCEP->setMascara(Clientes::MascaraCepBrasil);
  tdbBairro = campoCw(fraCadastro, "tdbBairro", "nome do bairro");
  tdbEnder = campoCw(fraCadastro, "tdbEnder", "Nome da rua, avenida ");
  cmbUF = new QComboBox(fraCadastro);
  cmbUF->setObjectName(QStringLiteral("cmbUF"));
  cmbUF->setToolTip(QStringLiteral("selecione o estado"));
  cmbUF->setEditable(true);
  cmbUF->setInsertPolicy(QComboBox::NoInsert);
  cmbUF->addItems(UFs());
  cmbUF->setCurrentIndex(-1);
  cmdBuscaCep = new QPushButton(QStringLiteral("CEP"), fraCadastro);
  cmdBuscaCep->setObjectName(QStringLiteral("cmdBuscaCep"));
  cmdBuscaCep->setToolTip(QStringLiteral("Pesquisa CEP na web (F1)"));
  cmdBuscaCep->setAutoDefault(false);
  int r = 0;
  auto poe = [&](const char* rotulo, QWidget* w, int col) {
    gc->addWidget(new QLabel(QString::fromUtf8(rotulo), fraCadastro), r, col);
    gc->addWidget(w, r, col + 1);
  };
  gc->addWidget(fraDocto, r, 0, 1, 2);
  poe("Documento", tdbNumDocto, 2);
  ++r;
  poe("País", Tdbpais, 0);
  poe("CEP", TdbCEP, 2);
  gc->addWidget(cmdBuscaCep, r++, 4);
  poe("Logradouro", tdbEnder, 0);
  poe("Bairro", tdbBairro, 2);
  ++r;
  poe("Cidade", tdbCidade, 0);
  poe("UF", cmbUF, 2);
  v->addWidget(fraCadastro);

  cmdGravar = new QPushButton(QStringLiteral("&Gravar"), this);
  cmdGravar->setObjectName(QStringLiteral("cmdGravar"));
  cmdGravar->setToolTip(QStringLiteral("(Insert) -> Inclui ou Altera os dados acima"));
  cmdGravar->setAutoDefault(false);
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  cmdFechar->setToolTip(QStringLiteral("(Esc) -> Fecha a tela de Consulta"));
  cmdFechar->setAutoDefault(false);
  auto* hb = new QHBoxLayout;
  hb->addStretch();
  hb->addWidget(cmdGravar);
  hb->addWidget(cmdFechar);
  v->addLayout(hb);

  connect(optDocto0, &QRadioButton::toggled, this, [this](bool m) { if (m) optDocto_Click(); });
  connect(optDocto1, &QRadioButton::toggled, this, [this](bool m) { if (m) optDocto_Click(); });
  connect(cmbUF, &QComboBox::editTextChanged, this, [this] { cmbUF_Change(); });
  connect(cmdBuscaCep, &QPushButton::clicked, this, [this] { cmdBuscaCep_Click(); });
  connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
  connect(cmdFechar, &QPushButton::clicked, this, [this] { cmdFechar_Click(); });
  Formularios::NotaCarregada(this);
}

JanelaCartaoWeb::~JanelaCartaoWeb() { ui::screen().setMousePointer(ui::vbDefault); }

void JanelaCartaoWeb::TerminaMontagem() {
  // Keys reach the window before the control that has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  installEventFilter(this);
}

void JanelaCartaoWeb::Entrada(const EntradaCartao& e) {
  wWebConexao = e.wWebConexao;
  wWebCodConv = e.wWebCodConv;
  wEmpresa = e.wEmpresa;
  wCodPos = e.wCodPos;
}

void JanelaCartaoWeb::Mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  FuncoesDiv::Mensagem();
}

QString JanelaCartaoWeb::FormataValorWeb(const QString& texto) {
  double v = 0;
  try {
    v = vb::Val(texto);
  } catch (const vb::Error&) {
    v = 0;
  }
  return vb::Format(v, QStringLiteral("##,###,##0.00"));
}

// ---- the web service

void JanelaCartaoWeb::FalhaConexao(const QString& descricao) {
  ui::MsgBox(QStringLiteral("Não foi possível conectar ao servidor.\n\r") + descricao,
             ui::Critical, kTituloWebCw);
}

std::optional<QString> JanelaCartaoWeb::ChamaWeb(const QString& metodo, const QStringList& argumentos) {
  net::ClienteSoap soap;
  std::optional<QString> r;
  if (soap.MSSoapInit(wWebConexao)) {
    soap.ConnectorProperty(QStringLiteral("Timeout"), QStringLiteral("120000"));
    r = soap.Chama(metodo, argumentos);
  }
  if (!r) FalhaConexao(soap.erro());
  return r;
}

bool JanelaCartaoWeb::LeConveniadas(db::Recordset& rs) {
  MensagemStatus(QStringLiteral("Preenchendo Empresas..."));
  tdbCodigo->setText(wEmpresa);
  strSql = QStringLiteral("select con_codigo, con_nome from ") + NomeTabela(QStringLiteral("conveniadas")) +
           QStringLiteral(" where con_desabilitado = 'N' and con_codigo = ? and con_cod_conv = ? order by con_nome");
  return abretabela(rs, strSql, cnnBanco, 1, {vb::Val(wEmpresa), static_cast<int>(wCodPos)});
}

std::optional<bool> JanelaCartaoWeb::EmpresaDoCartao(const QString& codigo) {
  db::Recordset& rs = adoRSAux;
  strSql = QStringLiteral("select con_codigo from ") + NomeTabela(QStringLiteral("conveniadas")) +
           QStringLiteral(" where con_codigo = ? and con_cod_conv = ? and con_codigo = ?");
  const bool aberto = abretabela(rs, strSql, cnnBanco, 1, {vb::Val(codigo), vb::Val(wWebCodConv), vb::Val(wEmpresa)});
  tdbCodigo->setText(wEmpresa);
  if (!aberto) return std::nullopt;
  const bool existe = !rs.Eof();
  rs.Close();
  return existe;
}

std::optional<bool> JanelaCartaoWeb::MostraClienteDoCartao(const QString& cartao, bool porNumero) {
  db::Recordset& rs = adoRSAux;
  strSql = QStringLiteral("select cf_docto, cf_tipo_docto, cf_pais, cf_cep, cf_ender, cf_bairro, cf_uf, cf_cidade from ") +
           NomeTabela(QStringLiteral("clifor")) +
           (porNumero ? QStringLiteral(" where con_cartao is not null and ltrim(trim(con_cartao), '0') = ltrim(?, '0')")
                      : QStringLiteral(" where con_cartao = ?"));
  if (!abretabela(rs, strSql, cnnBanco, 1, {cartao})) return std::nullopt;
  if (rs.Eof()) {
    rs.Close();
    return false;
  }
  tdbNumDocto->setEnabled(false);
  Tdbpais->setText(NuloTexto(rs.value("cf_pais")));
  TdbCEP->setTexto(NuloTexto(rs.value("cf_cep")));
  tdbEnder->setText(NuloTexto(rs.value("cf_ender")));
  tdbBairro->setText(NuloTexto(rs.value("cf_bairro")));
  {
    const QSignalBlocker b(cmbUF);
    cmbUF->setEditText(NuloTexto(rs.value("cf_uf")));
  }
  tdbCidade->setText(NuloTexto(rs.value("cf_cidade")));
  const QVariant tipo = rs.value("cf_tipo_docto");
  (!tipo.isNull() && tipo.toInt() == 0 ? optDocto0 : optDocto1)->setChecked(true);
  optDocto_Click();
  tdbNumDocto->setTexto(NuloTexto(rs.value("cf_docto")));
  fraDocto->setEnabled(false);
  rs.Close();
  doctoProposto_.clear();
  return true;
}

bool JanelaCartaoWeb::PermiteSemDocumento() {
  return LeParametro(6, QStringLiteral("92"), true, QString()) == QLatin1String("S");
}

void JanelaCartaoWeb::PreparaDocumentoNovo() {
  fraDocto->setEnabled(true);
  tdbNumDocto->setEnabled(true);
  tdbNumDocto->clear();
  Tdbpais->clear();
  TdbCEP->clear();
  tdbEnder->clear();
  tdbBairro->clear();
  {
    const QSignalBlocker b(cmbUF);
    cmbUF->setCurrentIndex(-1);
    cmbUF->setEditText(QString());
  }
  tdbCidade->clear();
  doctoProposto_.clear();
}

void JanelaCartaoWeb::Aceita() {
  cmdGravar->setEnabled(true);
  cmdGravar->setFocus();
}

void JanelaCartaoWeb::PoeNaGrade(int linha, const char* rotulo, QWidget* w, int col, int largura) {
  grade_->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, col);
  grade_->addWidget(w, linha, col + 1, 1, largura);
}

int JanelaCartaoWeb::GradeCartao(QWidget* nomeEmpresa, QLineEdit* cartao, QWidget* titular, QWidget* chapa) {
  int r = 0;
  PoeNaGrade(r, "Cód. Empresa", tdbCodigo, 0);
  PoeNaGrade(r, "Nome Empresa", nomeEmpresa, 2);
  PoeNaGrade(++r, "Chapa/cartão", cartao, 0);
  PoeNaGrade(r, "Nome", tdbNome, 2);
  PoeNaGrade(++r, "Situação", tdbSituacao, 0);
  if (titular) PoeNaGrade(r, "Titular", titular, 2);
  if (chapa) PoeNaGrade(++r, "Chapa", chapa, 0);
  PoeNaGrade(++r, "Limite Cartão", tdbLimiteCartao, 0);
  PoeNaGrade(r, "Valor Gasto", tdbGasto, 2);
  PoeNaGrade(++r, "Valor Restante", tdbRestante, 0);
  return r;
}

void JanelaCartaoWeb::AbreCampos(QLineEdit* cartao) {
  cartao->setEnabled(true);
  tdbNome->setEnabled(true);
}

void JanelaCartaoWeb::Recomeca(QLineEdit* cartao, const QString& texto) {
  Mensagem(texto, "64", QStringLiteral("Pesquisa na Web"));
  tdbNome->clear();
  cartao->clear();
  cartao->setFocus();
}

bool JanelaCartaoWeb::Conclui(QLineEdit* cartao) {
  Aceita();
  cartao->setEnabled(false);
  tdbNome->setEnabled(false);
  return true;
}

bool JanelaCartaoWeb::SemDocumento() {
  if (!PermiteSemDocumento()) {
    PreparaDocumentoNovo();
    return false;
  }
  optDocto0->setChecked(true);
  optDocto_Click();
  return true;
}

// ---- registration

void JanelaCartaoWeb::optDocto_Click() {
  tdbNumDocto->setMascara(optDocto1->isChecked() ? Clientes::MascaraCNPJ : Clientes::MascaraCPF);
}

bool JanelaCartaoWeb::consisteCampo() {
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Consistência");
  auto falha = [this](const QString& texto, QWidget* foco) {
    strMensagem = texto;
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Consistência");
    FuncoesDiv::Mensagem();
    if (foco) foco->setFocus();
    return false;
  };
  MensagemStatus(QStringLiteral("Consistindo documento..."));
  const QString digitos = tdbNumDocto->valor();
  if (digitos.toULongLong() == 0) return falha(QStringLiteral("Documento não pode ser zero."), nullptr);
  const bool juridica = optDocto1->isChecked();
  if (juridica ? !Ver_cgccpf::dvcgc(digitos, false) : !Ver_cgccpf::dvcpf(digitos, false))
    return falha((juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) + QStringLiteral(" inválido! Corrija!"), tdbNumDocto);
  MensagemStatus(QStringLiteral("Consistindo País..."));
  if (Tdbpais->text().trimmed().isEmpty()) return falha(QStringLiteral("País não pode ser em branco."), Tdbpais);
  MensagemStatus(QStringLiteral("Consistindo endereço..."));
  if (tdbEnder->text().trimmed().isEmpty()) return falha(QStringLiteral("Endereço não pode ser em branco."), tdbEnder);
  MensagemStatus(QStringLiteral("Consistindo CEP..."));
  if (Clientes::EhBrasil(Tdbpais->text()) && TdbCEP->valor().size() < 8)
    return falha(QStringLiteral("CEP não pode ter menos de 8 (oito) algarismos."), TdbCEP);
  MensagemStatus(QStringLiteral("Consistindo cidade..."));
  if (tdbCidade->text().trimmed().isEmpty()) return falha(QStringLiteral("Cidade não pode ser em branco."), tdbCidade);
  MensagemStatus(QStringLiteral("Consistindo nome..."));
  if (tdbNome->text().trimmed().isEmpty()) return falha(QStringLiteral("Nome não pode ser em branco."), nullptr);
  return true;
}

bool JanelaCartaoWeb::tdbNumDocto_Validate() {
  const QString d = tdbNumDocto->valor();
  if (d.toULongLong() == 0) return true;
  return optDocto1->isChecked() ? Ver_cgccpf::dvcgc(d, true) : Ver_cgccpf::dvcpf(d, true);
}

void JanelaCartaoWeb::Tdbpais_Validate() {
  TdbCEP->setMascara(Clientes::EhBrasil(Tdbpais->text()) ? Clientes::MascaraCepBrasil : Clientes::MascaraCepExterior);
}

void JanelaCartaoWeb::cmbUF_Change() {
  if (cmbUF->currentText().size() <= 2) return;
  Mensagem(QStringLiteral("Informe somente a sigla do Estado, com dois digitos"), "64", QStringLiteral("Pesquisa na Web."));
  cmbUF->setFocus();
}

void JanelaCartaoWeb::cmdBuscaCep_Click() {
  frmCep::Destino d{tdbCidade, tdbEnder, tdbBairro, TdbCEP, cmbUF, Tdbpais};
  frmCep::Importa(d);
}

// The next internal document after the largest stored; nullopt when the query failed or
// (after a message) when none is left.
static std::optional<QString> proximoDoctoInternoCw(bool* esgotado);

namespace RegistroPortador {

std::optional<QString> ProximoDoctoInterno() {
  bool esgotado = false;
  return proximoDoctoInternoCw(&esgotado);
}

void Insere(const QList<QPair<QString, QVariant>>& colunas) {
  QStringList nomes, marcas;
  QVariantList valores;
  for (const auto& [coluna, valor] : colunas) {
    nomes << coluna;
    marcas << QStringLiteral("?");
    valores << valor;
  }
  strCmd = QStringLiteral("insert into %1 (%2) values (%3)")
               .arg(NomeTabela(QStringLiteral("clifor")).trimmed(), nomes.join(QStringLiteral(", ")),
                    marcas.join(QStringLiteral(", ")));
  cnnBanco.Execute(strCmd, valores);
}

bool GravaEmTransacao(const std::function<bool()>& grava, const QString& origem, const QString& titulo) {
  try {
    cnnBanco.BeginTrans();
    const bool gravou = grava();
    if (gravou) cnnBanco.CommitTrans();
    else cnnBanco.RollbackTrans();
    return gravou;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    FuncoesDiv::GravaLogErro(origem);
    ui::MsgBox(QStringLiteral("Não foi possível Incluir o Cliente!\n\r") + vb::Err().Description, ui::OKOnly | ui::Information,
               titulo);
    return false;
  }
}

}  // namespace RegistroPortador

static std::optional<QString> proximoDoctoInternoCw(bool* esgotado) {
  db::Recordset& rs = adoRSAux2;
  strSql = QStringLiteral("select max(cf_docto) as ultimo from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where ") + SubStrSQL() + QStringLiteral("(cf_docto, 1, 7) = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {kPrefixoInternoCw})) return std::nullopt;
  const QString maior = rs.Eof() ? QString() : NuloTexto(rs.value(0));
  rs.Close();
  const auto proximo = Clientes::ProximoPseudoDocumento(maior);
  if (!proximo) {
    *esgotado = true;
    strMensagem = QStringLiteral("Não há mais documentos internos disponíveis: o último, 000.000.999-99, já foi usado.") +
                  QStringLiteral("\r\nInforme o CPF ou CNPJ do portador.");
    strBotoes = QStringLiteral("64");
    strTitulo = kTituloWebCw;
    FuncoesDiv::Mensagem();
  }
  return proximo;
}

void JanelaCartaoWeb::GeraDoctoInterno() {
  if (!optDocto0->isChecked()) return;
  bool esgotado = false;
  const auto docto = proximoDoctoInternoCw(&esgotado);
  if (!docto) return;
  tdbNumDocto->clear();
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  tdbNumDocto->setTexto(*docto);
  doctoProposto_ = *docto;
}

// Inside the recording's transaction, under the lock: a proposed internal document that
// another station has recorded meanwhile for another card is drawn again.
bool JanelaCartaoWeb::doctoInternoSemUso(QString& docto) {
  if (doctoProposto_.isEmpty() || docto != doctoProposto_) return true;
  db::Recordset& rs = adoRSAux2;
  strSql = QStringLiteral("select con_cartao from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return false;
  const bool outro = !rs.Eof() && NuloTexto(rs.value(0)) != cartaoParaGravar();
  rs.Close();
  if (!outro) return true;
  bool esgotado = false;
  const auto novo = proximoDoctoInternoCw(&esgotado);
  if (!novo) return false;
  docto = *novo;
  return true;
}

bool JanelaCartaoWeb::cmdGravar_Click() {
  if (!consisteCampo()) return false;
  bool gravou = false;
  QString erro;
  try {
    cnnBanco.BeginTrans();
    gravou = grava();
    if (gravou) cnnBanco.CommitTrans();
    else cnnBanco.RollbackTrans();
  } catch (const vb::Error& e) {
    if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    vb::Err().Set(e);
    GravaLogErro(perfil_.nomeJanela + QStringLiteral(".ConsultaCartão"));
    QString texto = QStringLiteral("Não foi possível Incluir o Cliente!");
    if (perfil_.falhaComDescricao) texto += QStringLiteral("\n\r") + e.description();
    Mensagem(texto, "64", QStringLiteral("ConsultaCartão"));
    return false;
  }
  MensagemStatus(QString());
  if (!gravou) return false;
  tdbNumDocto->setEnabled(false);
  doctoProposto_.clear();
  close();
  return true;
}

bool JanelaCartaoWeb::grava() {
  // One transaction under the numbering lock of clifor: the internal document and the
  // customer code drawn here cannot be taken by another station before the row is written.
  cnnBanco.LockForUpdate(QStringLiteral("clifor"));
  QString docto = tdbNumDocto->texto();
  if (!doctoInternoSemUso(docto)) return false;
  if (docto != tdbNumDocto->texto()) tdbNumDocto->setTexto(docto);

  const std::optional<vb::Currency> limite = vb::Currency::tryParse(tdbLimiteCartao->text());
  if (!limite) tipoInvalidoCw(QStringLiteral("limite"));
  QVariant empresa(QMetaType(QMetaType::Int));
  if (!tdbCodigo->text().trimmed().isEmpty()) {
    bool ok = false;
    const int c = tdbCodigo->text().trimmed().toInt(&ok);
    if (!ok) tipoInvalidoCw(QStringLiteral("empresa"));
    empresa = c;
  }
  // An empty postal code (allowed outside Brazil) is stored as Null, not as 0.
  const QString digitosCep = TdbCEP->valor();
  const QVariant cep = digitosCep.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(digitosCep.toLongLong());

  db::Recordset& rs = adoRSAux2;
  strSql = QStringLiteral("select cf_codigo from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return false;
  const bool existe = !rs.Eof();
  QString codigo = existe ? NuloTexto(rs.value(0)).trimmed() : QString();
  rs.Close();

  if (perfil_.geraCodigo && codigo.isEmpty()) {
    // A code is drawn only for a row without one; the first code of all is 1.
    db::Recordset& rc = adoRSAux;
    strSql = QStringLiteral("select max(cf_codigo) as codigo from ") + NomeTabela(QStringLiteral("clifor"));
    if (!abretabela(rc, strSql, cnnBanco, 1)) return false;
    const QVariant maior = rc.Eof() ? QVariant() : rc.value(0);
    rc.Close();
    const QString largura = LeParametro(3, QStringLiteral("12"), false, QString());
    if (NuloTexto(maior).trimmed().isEmpty()) {
      codigo = ZerosEsquerda(1, static_cast<short>(vb::Val(largura)));
    } else {
      const auto proximo = Clientes::ProximoCodigoCliente(maior, QString::number(static_cast<int>(vb::Val(largura))));
      if (!proximo) tipoInvalidoCw(QStringLiteral("código do cliente"));
      codigo = *proximo;
    }
  }

  const QString nome = nomeDoCliente()->text().toUpper();
  const QString ender = tdbEnder->text().toUpper();
  const QString bairro = tdbBairro->text().toUpper();
  const QString cidade = tdbCidade->text().toUpper();
  const QString uf = cmbUF->currentText().toUpper();
  const QString pais = Tdbpais->text().trimmed().isEmpty() ? QString() : Tdbpais->text().toUpper();
  const QVariant cartao = cartaoParaGravar();
  const QVariant hoje = QDateTime(ui::clock().today(), QTime(0, 0));
  const QVariant limiteV = QVariant::fromValue(*limite);
  const QVariant observacao = observacaoDoCliente() ? QVariant(observacaoDoCliente()->text().toUpper())
                                                    : QVariant(QMetaType(QMetaType::QString));
  QVariantList v;
  if (!existe) {
    QList<QPair<QString, QVariant>> colunas{
        {"cf_docto", docto}, {"cf_tipo_docto", optDocto0->isChecked() ? 0 : 1}, {"cf_nome", nome},
        {"cf_ender", ender}, {"cf_bairro", bairro}, {"cf_cep", cep}, {"cf_cidade", cidade}, {"cf_uf", uf},
        {"cf_status", 4}, {"con_cartao", cartao},
        {"cf_observacao", perfil_.gravaObservacao ? observacao : QVariant(QMetaType(QMetaType::QString))},
        {"cf_datacad", hoje}, {"cf_limite", limiteV}, {"cf_desabilitado", QStringLiteral("N")}, {"cf_pais", pais},
        {"con_codigo", empresa}, {"cf_insest", QStringLiteral(".")}, {"cf_enquadra", 1}, {"cf_endercob", ender},
        {"cf_cepcob", cep}, {"cf_cidadecob", cidade}, {"cf_ufcob", uf}, {"cf_enderent", ender}, {"cf_cepent", cep},
        {"cf_cidadeent", cidade}, {"cf_ufent", uf}, {"pos_numero", static_cast<int>(wCodPos)}};
    if (perfil_.geraCodigo) colunas.append({"cf_codigo", codigo});
    RegistroPortador::Insere(colunas);
    return true;
  } else {
    strCmd = QStringLiteral("update ") + NomeTabela(QStringLiteral("clifor")) +
             QStringLiteral(" set cf_nome = ?, cf_ender = ?, cf_bairro = ?, cf_cep = ?, cf_cidade = ?, cf_uf = ?, "
                            "cf_endercob = ?, cf_cepcob = ?, cf_cidadecob = ?, cf_ufcob = ?, cf_bairrocob = ?, "
                            "cf_enderent = ?, cf_cepent = ?, cf_cidadeent = ?, cf_ufent = ?, cf_bairroent = ?, ");
    v = {nome, ender, bairro, cep, cidade, uf, ender, cep, cidade, uf, bairro, ender, cep, cidade, uf, bairro};
    if (perfil_.gravaObservacao) {
      strCmd += QStringLiteral("cf_observacao = ?, ");
      v << observacao;
    }
    strCmd += QStringLiteral("cf_pais = ?, cf_limite = ?, dat_alteracao = ?, con_cartao = ?, con_codigo = ?, pos_numero = ?");
    v << pais << limiteV << hoje << cartao << empresa << static_cast<int>(wCodPos);
    if (perfil_.geraCodigo) {
      strCmd += QStringLiteral(", cf_codigo = ?");
      v << codigo;
    }
    strCmd += QStringLiteral(" where cf_docto = ?");
    v << docto;
  }
  cnnBanco.Execute(strCmd, v);
  return true;
}

// ---- keys, F6 and closing

void JanelaCartaoWeb::NovaConsulta() {
  cmdGravar->setEnabled(false);
  Janelas::LimpaCampos(this);
  doctoProposto_.clear();
  aoLimpar();
}

void JanelaCartaoWeb::cmdFechar_Click() { close(); }

void JanelaCartaoWeb::EscreveRetorno() {
  if (retornado_) return;
  retornado_ = true;
  RetornoCartao r;
  const bool entrega = cmdGravar->isEnabled() && tdbNumDocto->valor().toULongLong() != 0 && !tdbNumDocto->isEnabled();
  if (entrega) {
    r.wNumCartao = cartaoRetorno();
    r.wNomeCartao = tdbNome->text();
    r.wNumDocto = tdbNumDocto->texto();
    if (perfil_.retornaChapa) r.wNumChapa = chapaRetorno();
  } else {
    r.wNumChapa = QString();
  }
  if (alvo) alvo->RecebeCartao(r);
}

void JanelaCartaoWeb::done(int r) {
  EscreveRetorno();
  QDialog::done(r);
}

void JanelaCartaoWeb::closeEvent(QCloseEvent* e) {
  EscreveRetorno();
  QDialog::closeEvent(e);
}

bool JanelaCartaoWeb::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget*>(o)->window() == this) {
    auto* k = static_cast<QKeyEvent*>(e);
    const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (teclaPropria(k)) return true;
    if (mods == Qt::NoModifier) {
      if (k->key() == teclaCep()) {
        cmdBuscaCep_Click();
        return true;
      }
      switch (k->key()) {
        case Qt::Key_F6:
          NovaConsulta();
          return true;
        case Qt::Key_Insert:
          cmdGravar_Click();
          return true;
        case Qt::Key_Escape:
          cmdFechar_Click();
          return true;
        default:
          break;
      }
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (o == optDocto0 || o == optDocto1)) {
      (tdbNumDocto->isEnabled() ? static_cast<QWidget*>(tdbNumDocto) : Tdbpais)->setFocus();
      return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && o == cmbUF) {
      tdbCidade->setFocus();
      return true;
    }
  } else if (e->type() == QEvent::FocusOut) {
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return QDialog::eventFilter(o, e);
    if (o == tdbNumDocto && !tdbNumDocto_Validate()) {
      tdbNumDocto->setFocus();
    } else if (o == Tdbpais) {
      Tdbpais_Validate();
    }
  }
  return QDialog::eventFilter(o, e);
}
