#include "masterdata/registros/Empresas.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/registros/Registros.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;
using FuncoesDiv::NuloTexto;

namespace {

const QStringList kUFs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

QString digitos(const QString& t) {
  QString d;
  for (const QChar c : t)
    if (c.isDigit()) d += c;
  return d;
}

bool zero(const QString& d) { return d.isEmpty() || d.toLongLong() == 0; }

// A probe of the table in the scratch recordset; false when it cannot be read (reported).
bool procura(const QString& tabela, const QString& condicao, const QVariantList& valores) {
  strSql = QStringLiteral("select * from ") + FuncoesDiv::NomeTabela(tabela) +
           QStringLiteral(" where ") + condicao;
  return FuncoesDiv::abretabela(adoRSAux2, strSql, cnnBanco, 1, valores);
}

// The two registers' common settings.
Membro Cnpj(const char* janela, const char* titulo, const char* tabela, const char* prefixo, const char* lista,
            const char* /*tituloLista*/) {
  const QString p = QString::fromLatin1(prefixo);
  Membro m = Registros::Base(janela, titulo, tabela, p + "_codigo", p + "_fantasia", p + "_desabilitado");
  m.escopo = Cadastro::Escopo::Tabela;
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.caixaChave = QStringLiteral("tdbNum");
  m.caixaDescricao = QStringLiteral("tdbFantasia");
  m.rotuloDescricao = QStringLiteral("Nome Fantasia");
  m.digitos = 4;
  m.tamanhoDescricao = 60;
  m.procuraPelaChave = false;
  m.procuraComoDigitada = true;
  m.asteriscoTodos = true;
  m.textos.statusExclusao = QStringLiteral("Excluindo registro...");
  m.textos.faltaChave = QStringLiteral("Número não pode ser zero.");
  m.textos.statusDescricao = QStringLiteral("Consistindo nome fantasia...");
  m.textos.faltaDescricao = QStringLiteral("Nome fantasia não pode ser em branco.");
  m.textos.statusAtualiza = QStringLiteral("Atualizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  m.lista = Cadastro::ListaCadastro(QString::fromUtf8(lista));
  return m;
}

}  // namespace

namespace Registros {

Membro Empresas() {
  Membro m = Cnpj("frmcadEmpresas", "Cadastro de Empresas", "empresa", "emp", "acrEmpresas", "Relação de Empresas");
  m.legenda = QStringLiteral("Cadastro de Empresa");
  m.textos.incluirRecusa = QStringLiteral("Empresa já cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a empresa.");
  m.textos.atualizarRecusa = QStringLiteral("Empresa não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Empresa?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("empresa"));
  m.textos.tituloExclusao = QStringLiteral("Exclusão Tabela empresas");
  m.consultaTitulo = QStringLiteral("Empresa");
  m.consultaLayout = QStringLiteral("empresa");
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    return Regras_Cadastro::rgr_excl_emp(NuloTexto(l.linha->value(QStringLiteral("emp_cgc"))));
  };
  return m;
}

Membro Estabelecimentos() {
  Membro m = Cnpj("frmcadEstab", "Cadastro de Estabelecimentos", "estabelecimentos", "est", "acrEstab",
                  "Relação de Estabelecimentos");
  m.mostraAoAbrir = false;
  m.textos.incluirRecusa = QStringLiteral("Estabelecimento já cadastrado para essa empresa.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o estabelecimento.");
  m.textos.atualizarRecusa = QStringLiteral("Estabelecimento não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Estabelecimento?");
  m.textos.tituloInclusao = QStringLiteral("Inclusão Tabela estabelecimentos");
  m.textos.tituloInclusaoFalha = QStringLiteral("Inclusão Tabela Estabelecimento");
  m.textos.tituloAtualiza = QStringLiteral("Atualiza Tabela Estabelecimento");
  m.textos.tituloProcura = QStringLiteral("Procura Tabela Estabelecimentos");
  m.textos.tituloProcuraFalha = QStringLiteral("Procura Tabela estabelecimentos");
  m.textos.tituloExclusao = QStringLiteral("Exclusão Tabela de Estabelecimento");
  m.consultaTitulo = QStringLiteral("Estabelecimentos");
  m.consultaLayout = QStringLiteral("estabelecimentos");
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    return Regras_Cadastro::rgr_excl_estab(NuloTexto(l.linha->value(QStringLiteral("est_codigo"))),
                                           NuloTexto(l.linha->value(QStringLiteral("emp_codigo"))));
  };
  return m;
}

}  // namespace Registros

// ---- What the two share

CadastroCnpj::CadastroCnpj(Cadastro::Membro membro) : CadastroPadrao(std::move(membro)) {
  tdbCNPJ = caixa("tdbCNPJ", "CNPJ", 18);
  tdbCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99; "));
  tdbCNPJ->installEventFilter(this);
  cmbUF = new QComboBox(this);
  cmbUF->setObjectName(QStringLiteral("cmbUF"));
  cmbUF->addItems(kUFs);
  cmbUF->setCurrentIndex(-1);
  enterVaiPara(chkDesab, tdbCNPJ);
}

QLineEdit* CadastroCnpj::caixa(const char* nome, const char* rotulo, int tamanho) {
  return caixaTexto(QString::fromLatin1(nome), QString::fromUtf8(rotulo), tamanho);
}

void CadastroCnpj::exige(QWidget* campo, const char* status, const char* mensagem) {
  if (campo == cmbUF) this->campo(QStringLiteral("UF"), cmbUF);
  exigidos_.append({campo, QString::fromUtf8(status), QString::fromUtf8(mensagem)});
}

QString CadastroCnpj::digitosCnpj() const { return digitos(tdbCNPJ->text()); }

QString CadastroCnpj::cnpj() const { return zero(digitosCnpj()) ? QString() : tdbCNPJ->displayText(); }

bool CadastroCnpj::tdbCNPJ_Valida() {
  const QString d = digitosCnpj();
  if (zero(d)) return true;
  if (d.size() == 14) return Ver_cgccpf::dvcgc(d, true);
  // Typed in part: refused with the check's own message, not in silence.
  mensagem(QStringLiteral("CNPJ incorreto! Corrija."), "48", QStringLiteral("Erro!"));
  return false;
}

void CadastroCnpj::grava(db::Recordset& rs, const char* coluna, const QLineEdit* caixa) {
  const QString t = caixa->text().toUpper();
  rs.setValue(QString::fromLatin1(coluna), t.isEmpty() ? vb::Null() : QVariant(t));
}

void CadastroCnpj::mostra(db::Recordset& rs, const char* coluna, QLineEdit* caixa) {
  caixa->setText(NuloTexto(rs.value(QString::fromLatin1(coluna))));
}

void CadastroCnpj::GravaComuns(db::Recordset& rs, const char* prefixo) const {
  const auto coluna = [prefixo](const char* nome) { return QByteArray(prefixo) + '_' + nome; };
  grava(rs, coluna("razao").constData(), tdbRazao);
  rs.setValue(QString::fromLatin1(coluna("cgc")), cnpj());
  grava(rs, coluna("endereco").constData(), tdbEnder);
  grava(rs, coluna("cidade").constData(), tdbCidade);
  rs.setValue(QString::fromLatin1(coluna("uf")), cmbUF->currentText().toUpper());
  grava(rs, coluna("fone").constData(), tdbFone);
  grava(rs, coluna("insest").constData(), tdbInsEst);
}

void CadastroCnpj::MostraComuns(db::Recordset& rs, const char* prefixo) {
  const auto coluna = [prefixo](const char* nome) { return QByteArray(prefixo) + '_' + nome; };
  mostra(rs, coluna("cgc").constData(), tdbCNPJ);
  mostra(rs, coluna("razao").constData(), tdbRazao);
  mostra(rs, coluna("endereco").constData(), tdbEnder);
  mostra(rs, coluna("cidade").constData(), tdbCidade);
  mostra(rs, coluna("fone").constData(), tdbFone);
  mostra(rs, coluna("insest").constData(), tdbInsEst);
  cmbUF->setCurrentIndex(FuncoesDiv::IndiceUF(NuloTexto(rs.value(QString::fromLatin1(coluna("uf"))))));
}

bool CadastroCnpj::ConsisteAntesDaChave() {
  MensagemStatus(QStringLiteral("Consistindo CNPJ..."));
  if (zero(digitosCnpj())) {
    mensagem(QStringLiteral("CNPJ não pode ser zero."), "64", QStringLiteral("Consistência"));
    tdbCNPJ->setFocus();
    return false;
  }
  // The check of leaving the box, again: an operation started from the box never left it.
  if (tdbCNPJ_Valida()) return true;
  tdbCNPJ->setFocus();
  return false;
}

bool CadastroCnpj::ConsisteDepoisDaChave() {
  if (chave->text().trimmed().toInt() != 9999) return true;
  mensagem(QStringLiteral("Número não pode ser igual a 9999, pois esse é o código da empresa-padrão."), "64",
           QStringLiteral("Consistência"));
  chave->setFocus();
  return false;
}

bool CadastroCnpj::ConsisteCamposProprios() {
  for (const Exigido& x : exigidos_) {
    MensagemStatus(x.status);
    bool vazio;
    if (x.campo == cmbUF)
      vazio = cmbUF->currentIndex() < 0;
    else if (auto* e = qobject_cast<QLineEdit*>(x.campo); !e->inputMask().isEmpty())
      vazio = digitos(e->text()).isEmpty();
    else
      vazio = e->text().trimmed().isEmpty();
    if (!vazio) continue;
    mensagem(x.mensagem, "64", QStringLiteral("Consistência"));
    x.campo->setFocus();
    return false;
  }
  return true;
}

bool CadastroCnpj::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbCNPJ && e->type() == QEvent::FocusOut && !tdbCNPJ_Valida())
    QTimer::singleShot(0, tdbCNPJ, [c = tdbCNPJ] { c->setFocus(); });
  return CadastroPadrao::eventFilter(o, e);
}

// ---- Companies

frmcadEmpresas::frmcadEmpresas() : CadastroCnpj(Registros::Empresas()) {
  tdbRazao = caixa("tdbRazao", "Razão Social", 60);
  tdbEnder = caixa("tdbEnder", "Endereço", 60);
  tdbCidade = caixa("tdbCidade", "Cidade", 30);
  exige(tdbRazao, "Consistindo razão social...", "Razão social não pode ser em branco.");
  exige(tdbEnder, "Consistindo endereço...", "Endereço não pode ser em branco.");
  exige(tdbCidade, "Consistindo cidade...", "Digite uma cidade.");
  exige(cmbUF, "Consistindo UF...", "Digite uma UF.");
  tdbInsEst = caixa("tdbInsEst", "Inscrição Estadual", 20);
  tdbFone = caixa("tdbFone", "Fone", 15);
  enterVaiPara(cmbUF, tdbInsEst);
}

bool frmcadEmpresas::SondasProprias(bool inclusao) {
  if (!procura(QStringLiteral("empresa"), QStringLiteral("emp_cgc = ?"), {cnpj()})) return false;
  // An update keeps the CNPJ of the company of that number: it never gives a company the
  // CNPJ of another.
  const bool recusa = inclusao ? !adoRSAux2.Eof()
                               : adoRSAux2.Eof() || FuncoesDiv::NuloNumero(adoRSAux2.value(QStringLiteral("emp_codigo"))) !=
                                                        chave->text().trimmed().toInt();
  if (!recusa) return true;
  mensagem(inclusao ? membro().textos.incluirRecusa : membro().textos.atualizarRecusa, "16",
           inclusao ? membro().textos.tituloInclusao : membro().textos.tituloAtualiza);
  tdbCNPJ->setFocus();
  return false;
}

void frmcadEmpresas::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  if (zero(digitosCnpj())) return;
  condicoes << QStringLiteral("emp_cgc = ?");
  valores << cnpj();
}

void frmcadEmpresas::GravaCamposProprios(db::Recordset& rs) { GravaComuns(rs, "emp"); }

void frmcadEmpresas::MostraCamposProprios(db::Recordset& rs) { MostraComuns(rs, "emp"); }

// ---- Establishments

frmcadEstab::frmcadEstab() : CadastroCnpj(Registros::Estabelecimentos()) {
  tdbEmpresa = caixa("tdbEmpresa", "Empresa", 4);
  tdbEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), tdbEmpresa));
  cmbEmpresa = new QComboBox(this);
  cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
  cmbEmpresa->setEditable(true);
  cmbEmpresa->lineEdit()->setReadOnly(true);
  areaCampos()->addWidget(cmbEmpresa, areaCampos()->rowCount() - 1, 2);
  connect(cmbEmpresa, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbEmpresa_Click(); });
  tdbEmpresa->installEventFilter(this);
  cmbEmpresa->installEventFilter(this);
  tdbInsEst = caixa("tdbInsEst", "Inscrição Estadual", 20);
  tdbRazao = caixa("tdbRazao", "Razão Social", 60);
  tdbEnder = caixa("tdbEnder", "Endereço", 60);
  tdbCidade = caixa("tdbCidade", "Cidade", 30);
  tdbBairro = caixa("tdbBairro", "Bairro", 20);
  tdbFone = caixa("tdbFone", "Fone", 15);
  TdbCEP = caixa("TdbCEP", "CEP", 9);
  TdbCEP->setInputMask(QStringLiteral("99999-999; "));
  exige(tdbInsEst, "Consistindo número da inscrição estadual...", "Você deve digitar o número da inscrição estadual.");
  exige(tdbRazao, "Consistindo razão social...", "Razão social não pode ser em branco.");
  exige(tdbEnder, "Consistindo endereço...", "Endereço não pode ser em branco.");
  exige(tdbCidade, "Consistindo cidade...", "Digite uma cidade.");
  exige(tdbBairro, "Consistindo Bairro...", "Digite um Bairro.");
  exige(tdbFone, "Consistindo Do telefone...", "Digite o número do telefone.");
  exige(TdbCEP, "Consistindo o número do cep...", "Digite o número do Cep.");
  exige(cmbUF, "Consistindo UF...", "Digite uma UF.");
  tdbContato = caixa("tdbContato", "Contato", 28);
  chkTransfere = new QCheckBox(QStringLiteral("Envia dados de vendas"), this);
  chkTransfere->setObjectName(QStringLiteral("chkTransfere"));
  areaCampos()->addWidget(chkTransfere, areaCampos()->rowCount(), 0, 1, 2);
  CarregaEmpresas();
}

void frmcadEstab::CarregaEmpresas() {
  db::Recordset rs;
  strSql = QStringLiteral("select emp_codigo, emp_razao from ") + FuncoesDiv::NomeTabela(QStringLiteral("empresa")) +
           QStringLiteral(" where emp_desabilitado = ? order by emp_codigo");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {QStringLiteral("N")})) return;
  for (; !rs.Eof(); rs.MoveNext())
    cmbEmpresa->addItem(NuloTexto(rs.value(QStringLiteral("emp_razao"))), FuncoesDiv::NuloNumero(rs.value(0)));
  rs.Close();
  cmbEmpresa->setCurrentIndex(-1);
}

void frmcadEstab::cmbEmpresa_Click() {
  if (cmbEmpresa->currentIndex() >= 0) tdbEmpresa->setText(cmbEmpresa->currentData().toString());
}

void frmcadEstab::tdbEmpresa_LostFocus() {
  const QString n = tdbEmpresa->text().trimmed();
  QString razao;
  if (!n.isEmpty()) {
    db::Recordset rs;
    strSql = QStringLiteral("select emp_razao from ") + FuncoesDiv::NomeTabela(QStringLiteral("empresa")) +
             QStringLiteral(" where emp_codigo = ?");
    if (FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {n.toInt()}) && !rs.Eof()) razao = NuloTexto(rs.value(0));
  }
  cmbEmpresa->setCurrentIndex(cmbEmpresa->findData(n.toInt()));
  cmbEmpresa->setEditText(razao);
}

bool frmcadEstab::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbEmpresa && e->type() == QEvent::FocusOut) tdbEmpresa_LostFocus();
  return CadastroCnpj::eventFilter(o, e);
}

CadastroPadrao::Chave frmcadEstab::ChaveComplementar() const {
  return {Par(QStringLiteral("emp_codigo"), tdbEmpresa->text().trimmed().toInt())};
}

bool frmcadEstab::SondasProprias(bool inclusao) {
  if (tdbEmpresa->text().trimmed().toInt() == 0) {
    // A row of no company would be reached by nothing.
    mensagem(QStringLiteral("Selecione a empresa!"), "64", QStringLiteral("Empresa"));
    tdbEmpresa->setFocus();
    return false;
  }
  const int empresa = tdbEmpresa->text().trimmed().toInt();
  if (inclusao) {
    if (!procura(QStringLiteral("estabelecimentos"), QStringLiteral("est_cgc = ?"), {cnpj()})) return false;
    if (adoRSAux2.Eof()) return true;
    mensagem(QStringLiteral("Estabelecimento já cadastrado."), "16", membro().textos.tituloInclusao);
    tdbCNPJ->setFocus();
    return false;
  }
  if (!procura(QStringLiteral("estabelecimentos"), QStringLiteral("emp_codigo = ? and est_cgc = ?"), {empresa, cnpj()}))
    return false;
  QWidget* foco = tdbCNPJ;
  if (!adoRSAux2.Eof()) {
    if (!procura(QStringLiteral("estabelecimentos"), QStringLiteral("emp_codigo = ? and est_codigo = ? and est_cgc = ?"),
               {empresa, chave->text().trimmed().toInt(), cnpj()}))
      return false;
    if (!adoRSAux2.Eof()) return true;
    foco = chave;
  }
  mensagem(membro().textos.atualizarRecusa, "16", membro().textos.tituloAtualiza);
  foco->setFocus();
  return false;
}

bool frmcadEstab::PodeProcurar() {
  if (!tdbEmpresa->text().trimmed().isEmpty()) return true;
  mensagem(QStringLiteral("Você deve selecinar uma empresa?"), "64", QStringLiteral("Informação de Erro"));
  cmbEmpresa->setFocus();
  return false;
}

void frmcadEstab::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  condicoes << QStringLiteral("emp_codigo = ?");
  valores << tdbEmpresa->text().trimmed().toInt();
  if (zero(digitosCnpj())) return;
  condicoes << QStringLiteral("est_cgc = ?");
  valores << cnpj();
}

void frmcadEstab::GravaCamposProprios(db::Recordset& rs) {
  FuncoesDiv::EsqueceNomeEstabelecimento();  // the status text names it
  GravaComuns(rs, "est");
  grava(rs, "est_bairro", tdbBairro);
  rs.setValue(QStringLiteral("est_cep"), digitos(TdbCEP->text()));
  grava(rs, "est_contato", tdbContato);
  rs.setValue(QStringLiteral("est_transfere"), chkTransfere->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

void frmcadEstab::MostraCamposProprios(db::Recordset& rs) {
  MostraComuns(rs, "est");
  mostra(rs, "est_bairro", tdbBairro);
  mostra(rs, "est_contato", tdbContato);
  const QString cep = digitos(NuloTexto(rs.value(QStringLiteral("est_cep"))));
  TdbCEP->setText(cep.isEmpty() ? QString() : FuncoesDiv::ZerosEsquerda(cep, 8));
  chkTransfere->setChecked(NuloTexto(rs.value(QStringLiteral("est_transfere"))) == QLatin1String("S"));
  // The row's company, also when the list does not hold it (disabled or missing).
  tdbEmpresa->setText(NuloTexto(rs.value(QStringLiteral("emp_codigo"))));
  tdbEmpresa_LostFocus();
}
