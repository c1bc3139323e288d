#include "sales/dialogos/frmClientePedido.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/inscricao/InscricaoEstadual.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

using namespace FuncoesDiv;

bool frmClientePedido::GravaCliFor = false;

namespace {

const QString kConsistenciaCliPed = QStringLiteral("Consistência");
const QString kInclusaoCliPed = QStringLiteral("Inclusão Tabela clifor");

QVariant maiusculaOuNuloCliPed(const QString& t) {
  return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.toUpper());
}
QVariant textoOuNuloCliPed(const QString& t) {
  return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

}  // namespace

frmClientePedido::frmClientePedido(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmClientePedido"));
  setWindowTitle(QStringLiteral("Cadastro de Clientes"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* g = new QGridLayout(this);
  tdbNome = CaixaTexto(this, "tdbNome", 60);
  optDocto0 = new QRadioButton(QStringLiteral("Física"), this);
  optDocto0->setObjectName(QStringLiteral("optDocto0"));
  optDocto1 = new QRadioButton(QStringLiteral("Jurídica"), this);
  optDocto1->setObjectName(QStringLiteral("optDocto1"));
  optDocto1->setChecked(true);
  tdbNumDocto = new CaixaMascara(this);
  tdbNumDocto->setObjectName(QStringLiteral("tdbNumDocto"));
  tdbNumDocto->setMascara(Clientes::MascaraCNPJ);
  tdbIERG = CaixaTexto(this, "tdbIERG", 20);
  tdbCodigo = CaixaTexto(this, "tdbCodigo", 20);
  tdbEnder = CaixaTexto(this, "tdbEnder", 40);
  tdbBairro = CaixaTexto(this, "tdbBairro", 20);
  TdbCEP = new CaixaMascara(this);
  TdbCEP->setObjectName(QStringLiteral("TdbCEP"));
  TdbCEP->setMascara(Clientes::MascaraCepBrasil);
  tdbCidade = CaixaTexto(this, "tdbCidade", 30);
  cmbUF = new QComboBox(this);
  cmbUF->setObjectName(QStringLiteral("cmbUF"));
  cmbUF->addItems(UFs());
  tdbFone = CaixaTexto(this, "tdbFone", 15);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setAutoDefault(false);

  int linha = 0;
  auto poe = [&](const char* rotulo, QWidget* campo) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
    g->addWidget(campo, linha++, 1, 1, 2);
  };
  poe("Nome", tdbNome);
  g->addWidget(new QLabel(QStringLiteral("Pessoa"), this), linha, 0);
  g->addWidget(optDocto0, linha, 1);
  g->addWidget(optDocto1, linha++, 2);
  poe("Documento", tdbNumDocto);
  poe("Inscrição Estadual/R.G.", tdbIERG);
  poe("Código", tdbCodigo);
  poe("Logradouro", tdbEnder);
  poe("Bairro", tdbBairro);
  poe("CEP", TdbCEP);
  poe("Cidade", tdbCidade);
  poe("UF", cmbUF);
  poe("Fone", tdbFone);
  g->addWidget(cmdOK, linha, 2, Qt::AlignRight);

  for (QObject* o : {static_cast<QObject*>(optDocto0), static_cast<QObject*>(optDocto1),
                     static_cast<QObject*>(tdbNumDocto), static_cast<QObject*>(tdbCodigo), static_cast<QObject*>(cmbUF)})
    o->installEventFilter(this);
  connect(optDocto0, &QRadioButton::toggled, this, [this](bool marcado) {
    if (marcado) optDocto_Click();
  });
  connect(optDocto1, &QRadioButton::toggled, this, [this](bool marcado) {
    if (marcado) optDocto_Click();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

  // Load: centred, a little above the middle of the screen.
  adjustSize();
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect r = tela->geometry();
    move((r.width() - width()) / 2, (r.height() - 2000 / 15 - height()) / 2);
  }
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_status = ? order by cf_nome");
  if (abretabela(rsCliente, strSql, cnnBanco, 0, {99})) MensagemStatus(QString());
}

frmClientePedido::~frmClientePedido() {
  if (rsCliente.isOpen()) rsCliente.Close();
  ui::screen().setMousePointer(ui::vbDefault);
}

bool frmClientePedido::fisica() const { return optDocto0->isChecked(); }

void frmClientePedido::mensagem(const QString& texto, const char* estilo, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(estilo);
  strTitulo = titulo;
  Mensagem();
}

void frmClientePedido::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Form_Activate();
}

void frmClientePedido::Form_Activate() {
  ui::screen().setMousePointer(ui::vbDefault);
  tdbNome->setText(strCliNovoNome);
  if (strCliNovoDocto.trimmed().size() <= 14)
    optDocto0->setChecked(true);
  else
    optDocto1->setChecked(true);
  optDocto_Click();
  if (!strCliNovoDocto.isEmpty()) tdbNumDocto->setTexto(strCliNovoDocto);
  tdbIERG->setText(strCliNovoIERG);
  tdbEnder->setText(strCliNovoEnder);
  tdbBairro->setText(strCliNovoBairro);
  tdbCidade->setText(strCliNovoCidade);
  TdbCEP->setTexto(lngCliNovoCep == 0 ? QString() : Clientes::FormataCep(lngCliNovoCep, true));
  cmbUF->setCurrentIndex(IndiceUF(QStringLiteral("SP")));
  tdbNome->setFocus();
}

void frmClientePedido::optDocto_Click() {
  tdbNumDocto->setMascara(fisica() ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
}

void frmClientePedido::tdbCodigo_ProximoCodigo() {
  db::Recordset rs;
  strSql = QStringLiteral("select max(cf_codigo) from ") + NomeTabela(QStringLiteral("clifor"));
  if (!abretabela(rs, strSql, cnnBanco, 1) || rs.Eof()) return;
  const auto codigo = Clientes::ProximoCodigoCliente(rs.value(0), LeParametro(3, QStringLiteral("12"), false,
                                                                              QStringLiteral("GERAL")));
  if (codigo) tdbCodigo->setText(*codigo);
}

void frmClientePedido::tdbNumDocto_GotFocus() {
  if (!fisica()) return;
  // A document typed or proposed already is kept: only an empty (or all-zero) one gets a
  // proposal.
  if (tdbNumDocto->valor().toULongLong() != 0) return;
  db::Recordset rs;
  strSql = QStringLiteral("select max(cf_docto) from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where ") + SubStrSQL() + QStringLiteral("(cf_docto, 1, 7) = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {QStringLiteral("000.000")})) return;
  // None left after 000.000.999-99: the operator types the document.
  const auto proposta = Clientes::ProximoPseudoDocumento(rs.Eof() ? QString() : NuloTexto(rs.value(0)));
  if (!proposta) return;
  tdbNumDocto->clear();
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  tdbNumDocto->setTexto(*proposta);
}

bool frmClientePedido::tdbNumDocto_Validate() {
  const QString d = tdbNumDocto->valor();
  if (d.toULongLong() == 0) return true;
  return fisica() ? Ver_cgccpf::dvcpf(d, true) : Ver_cgccpf::dvcgc(d, true);
}

void frmClientePedido::cmdOK_Click() {
  Clientes::GuardaClienteNovo(*this);
  if (!GravaCliFor) {
    accept();
    return;
  }
  if (Incluir()) accept();
}

bool frmClientePedido::ConsisteCampos() {
  checado_ = false;
  auto falha = [this](const QString& texto, QWidget* campo) {
    mensagem(texto, "64", kConsistenciaCliPed);
    if (campo) campo->setFocus();
    return false;
  };
  MensagemStatus(QStringLiteral("Consistindo documento..."));
  const QString digitos = tdbNumDocto->valor();
  if (digitos.toULongLong() == 0) return falha(QStringLiteral("Documento não pode ser zero."), tdbNumDocto);
  if (fisica() ? !Ver_cgccpf::dvcpf(digitos, false) : !Ver_cgccpf::dvcgc(digitos, false))
    return falha(QString::fromLatin1(fisica() ? "CPF" : "CNPJ") + QStringLiteral(" inválido! Corrija!"), tdbNumDocto);
  MensagemStatus(QStringLiteral("Consistindo nome..."));
  if (tdbNome->text().trimmed().isEmpty()) return falha(QStringLiteral("Nome não pode ser em branco."), tdbNome);
  MensagemStatus(QStringLiteral("Consistindo endereço..."));
  if (tdbEnder->text().trimmed().isEmpty()) return falha(QStringLiteral("Endereço não pode ser em branco."), tdbEnder);
  MensagemStatus(QStringLiteral("Consistindo Bairro..."));
  if (tdbBairro->text().trimmed().isEmpty())
    return falha(QStringLiteral("O bairro não pode estar em branco."), tdbBairro);
  MensagemStatus(QStringLiteral("Consistindo cidade..."));
  if (tdbCidade->text().trimmed().isEmpty()) return falha(QStringLiteral("Cidade não pode ser em branco."), tdbCidade);
  MensagemStatus(QStringLiteral("Consistindo UF..."));
  if (cmbUF->currentText().trimmed().isEmpty()) return falha(QStringLiteral("O UF não pode ser em branco."), cmbUF);
  MensagemStatus(QStringLiteral("Validando Inscrição Estadual..."));
  if (!fisica()) {
    if (tdbIERG->text().isEmpty())
      return falha(QStringLiteral("Inscrição estadual não pode estar em branco."), tdbIERG);
    if (inscricao::ConsisteInscricaoEstadual(inscricao::DigitosInscricao(tdbIERG->text()), cmbUF->currentText()) == 1)
      return falha(QStringLiteral("Inscrição Estadual Inválida."), tdbIERG);
  }
  db::Recordset rs;
  strSql = QStringLiteral("select cf_status from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {tdbNumDocto->texto()})) return false;
  if (!rs.Eof()) {
    mensagem(QStringLiteral("Documento já cadastrado como ") + DescStatusCliFor(short(NuloNumero(rs.value(0)))) +
                 QStringLiteral("."),
             "16", kInclusaoCliPed);
    return false;
  }
  MensagemStatus(QString());
  checado_ = true;
  return true;
}

bool frmClientePedido::Incluir() {
  if (!ConsisteCampos()) return false;
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Incluindo registro..."));
  try {
    rsCliente.AddNew();
    Setrecord();
    rsCliente.Update();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".incluir"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    if (rsCliente.isOpen()) CancelaEdicao(rsCliente, 0);
    mensagem(QStringLiteral("Não foi possível incluir o cliente.") + QChar(10) + QChar(13) + vb::Err().Description, "16",
             kInclusaoCliPed);
    if (rsCliente.isOpen()) ProtocoloBotoes::BotoesNavegacao(rsCliente);
    return checado_;
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  return checado_;
}

void frmClientePedido::Setrecord() {
  db::Recordset& rs = rsCliente;
  const QString cep = TdbCEP->valor();
  const QVariant vCep = cep.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(cep.toInt());
  rs.setValue("cf_codigo", textoOuNuloCliPed(tdbCodigo->text()));
  rs.setValue("cf_docto", tdbNumDocto->texto());
  rs.setValue("cf_tipo_docto", fisica() ? 0 : 1);
  rs.setValue("cf_nome", maiusculaOuNuloCliPed(tdbNome->text()));
  rs.setValue("cf_insest", maiusculaOuNuloCliPed(tdbIERG->text()));
  rs.setValue("cf_status", 4);
  rs.setValue("cf_datacad", ui::clock().today());
  const QString uf = cmbUF->currentText().toUpper();
  for (const char* sufixo : {"", "cob", "ent"}) {
    const QString s = QString::fromLatin1(sufixo);
    rs.setValue(QStringLiteral("cf_ender") + s, maiusculaOuNuloCliPed(tdbEnder->text()));
    rs.setValue(QStringLiteral("cf_bairro") + s, maiusculaOuNuloCliPed(tdbBairro->text()));
    rs.setValue(QStringLiteral("cf_cep") + s, vCep);
    rs.setValue(QStringLiteral("cf_cidade") + s, maiusculaOuNuloCliPed(tdbCidade->text()));
    rs.setValue(QStringLiteral("cf_uf") + s, uf);
  }
  rs.setValue("cf_fone", textoOuNuloCliPed(tdbFone->text()));
  rs.setValue("cf_desabilitado", QStringLiteral("N"));
  rs.setValue("cf_enquadra", 0);
  rs.setValue("cf_pais", QStringLiteral("BRASIL"));
}

bool frmClientePedido::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (enter && (o == optDocto0 || o == optDocto1)) {
      tdbNumDocto->setFocus();
      return true;
    }
    if (enter && o == cmbUF) {
      tdbFone->setFocus();
      return true;
    }
    if (k == Qt::Key_F5 && o == tdbCodigo) {
      tdbCodigo_ProximoCodigo();
      return true;
    }
  } else if (o == tdbNumDocto && e->type() == QEvent::FocusIn) {
    tdbNumDocto_GotFocus();
  } else if (o == tdbNumDocto && e->type() == QEvent::FocusOut) {
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
    // Leaving the field, not the window: a wrong check digit keeps the focus here.
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && isVisible() &&
        !tdbNumDocto_Validate())
      QTimer::singleShot(0, tdbNumDocto, [campo = tdbNumDocto] { campo->setFocus(); });
  }
  return QDialog::eventFilter(o, e);
}
