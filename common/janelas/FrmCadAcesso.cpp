#include "common/janelas/FrmCadAcesso.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/UsuarioOracle.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ListGrid.h"
#include "platform/widgets/ToolBarView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

FrmCadAcesso::Ligacoes& ligacoes() {
  static FrmCadAcesso::Ligacoes l;
  return l;
}

const QString kSim = QStringLiteral("6");

QLabel* rotulo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  QFont f(QStringLiteral("Times New Roman"), 12);
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

void FrmCadAcesso::setLigacoes(Ligacoes l) { ligacoes() = std::move(l); }

QString FrmCadAcesso::sqlUsuario() {
  return QStringLiteral(" select * from ") + NomeTabela(QStringLiteral("usuario_system")) +
         QStringLiteral(" where login_id = ? ");
}

void FrmCadAcesso::desfazTransacao() {
  try {
    if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
  } catch (const vb::Error&) {
  }
}

void FrmCadAcesso::mensagem(const QString& texto, const char* estilo, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(estilo);
  strTitulo = titulo;
  Mensagem();
}

FrmCadAcesso::FrmCadAcesso(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmCadAcesso"));
  setWindowTitle(QStringLiteral("Cadastro de Usuários"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  // The own tool bar shows as the menu and bands of an inner main window around the form.
  barra_ = new QMainWindow(this);
  barra_->setObjectName(QStringLiteral("ActiveBar1"));
  barra_->setWindowFlags(Qt::Widget);
  new widgets::ToolBarView(&bar_, barra_);
  connect(&bar_, &widgets::ToolBar::toolClick, this, &FrmCadAcesso::ActiveBar1_ToolClick);
  auto* corpo = new QWidget(barra_);
  barra_->setCentralWidget(corpo);

  auto caixa = [this](const char* nome, int maximo) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0) e->setMaxLength(maximo);
    return e;
  };
  auto marca = [this](const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
  };

  Frame2 = new QGroupBox(QStringLiteral("Dados do usuário"), corpo);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  TdbUserName = caixa("TdbUserName", 30);
  TdbSenha = caixa("TdbSenha", 8);
  TdbSenha->setEchoMode(QLineEdit::Password);
  ChkSupervisor = marca("ChkSupervisor", QStringLiteral("Supervisor:"));
  auto* f2 = new QFormLayout(Frame2);
  f2->addRow(rotulo(QStringLiteral("Usuário"), Frame2), TdbUserName);
  f2->addRow(rotulo(QStringLiteral("Senha:"), Frame2), TdbSenha);
  f2->addRow(ChkSupervisor);

  // The tool's texts are filled from the layout, longer than the boxes the user types in.
  Frame1 = new QGroupBox(QStringLiteral("Opção selecionada"), corpo);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  TdbName = caixa("TdbName", 100);
  TdbCategoria = caixa("TdbCategoria", 60);
  TdbTool = caixa("TdbTool", 60);
  TdbForm = caixa("TdbForm", 60);
  TdbForm->hide();
  auto* f1 = new QFormLayout(Frame1);
  f1->addRow(rotulo(QStringLiteral("Nome:"), Frame1), TdbName);
  f1->addRow(rotulo(QStringLiteral("Categoria:"), Frame1), TdbCategoria);
  f1->addRow(rotulo(QStringLiteral("ferramenta:"), Frame1), TdbTool);
  f1->addRow(TdbForm);

  Frame_permissoes = new QGroupBox(QStringLiteral("Permissões de acesso"), corpo);
  Frame_permissoes->setObjectName(QStringLiteral("Frame_permissoes"));
  ChkAcesso = marca("ChkAcesso", QStringLiteral("Autorizado"));
  ChkIncluir = marca("ChkIncluir", QStringLiteral("Inclusão"));
  ChkAlterar = marca("ChkAlterar", QStringLiteral("Alteração"));
  ChkExcluir = marca("ChkExcluir", QStringLiteral("Exclusão"));
  for (QCheckBox* c : {ChkIncluir, ChkAlterar, ChkExcluir}) c->setChecked(true);
  auto* fp = new QVBoxLayout(Frame_permissoes);
  for (QCheckBox* c : {ChkAcesso, ChkIncluir, ChkAlterar, ChkExcluir}) fp->addWidget(c);
  fp->addStretch();

  cmdOk_login = botao("cmdOk_login", QStringLiteral("OK"));
  cmdCanc_login = botao("cmdCanc_login", QStringLiteral("Cancela"));
  CmdConsulta = botao("CmdConsulta", QStringLiteral("Consulta"));
  CmdDuplicar = botao("CmdDuplicar", QStringLiteral("Duplicar"));
  CmdExcluir = botao("CmdExcluir", QStringLiteral("Excluir"));
  CmdUsuarios = botao("CmdUsuarios", QStringLiteral("Usuários"));

  auto* linha = new QHBoxLayout;
  linha->addWidget(Frame2, 3);
  linha->addWidget(Frame1, 3);
  linha->addWidget(Frame_permissoes, 2);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {cmdOk_login, cmdCanc_login, CmdConsulta, CmdDuplicar, CmdExcluir, CmdUsuarios}) botoes->addWidget(b);
  auto* l = new QVBoxLayout(corpo);
  l->addLayout(linha);
  montaDireitos(corpo);
  l->addWidget(FrmDuplicar);
  l->addWidget(DataGrid1, 1);
  l->addWidget(DataGrid2, 1);
  l->addStretch();
  l->addLayout(botoes);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->addWidget(barra_);
  setFixedSize(QSize(785, 425).expandedTo(sizeHint()));

  setFocusProxy(TdbUserName);
  for (QWidget* w : {static_cast<QWidget*>(TdbUserName), static_cast<QWidget*>(TdbSenha)}) w->installEventFilter(this);

  connect(ChkSupervisor, &QCheckBox::clicked, this, &FrmCadAcesso::ChkSupervisor_Click);
  connect(cmdCanc_login, &QPushButton::clicked, this, &FrmCadAcesso::cmdCanc_login_Click);
  connect(CmdExcluir, &QPushButton::clicked, this, &FrmCadAcesso::CmdExcluir_Click);
}

FrmCadAcesso::~FrmCadAcesso() = default;

void FrmCadAcesso::HabilitaMenu(bool habilitado) {
  if (!ligacoes().barraPrincipal) return;
  widgets::ToolBar& principal = ligacoes().barraPrincipal();
  for (const widgets::Band& b : principal.bands()) {
    widgets::Band* banda = principal.band(b.name());
    for (int i = 0; i < banda->count(); ++i) banda->at(i).enabled = habilitado;
  }
  principal.Refresh();
}

void FrmCadAcesso::Form_Load() {
  try {
    if (ligacoes().arquivoBotoes) bar_.Load(ligacoes().arquivoBotoes());
    bar_.Refresh();
  } catch (const vb::Error& e) {
    // The window then offers no tools; the rest of it works.
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".Form_Load"));
  }
  HabilitaMenu(false);

  MensagemStatus(QStringLiteral("Preenchendo empresas..."));
  strSql = QStringLiteral(" select * from ") + NomeTabela(QStringLiteral("empresa")) +
           QStringLiteral(" order by emp_fantasia ");
  db::Recordset empresas;
  if (!abretabela(empresas, strSql, cnnBanco, 1)) return;
  if (!empresas.Eof()) {
    CmbEmpresa->clear();
    CmbEmpresa->addItem(QStringLiteral("<Todas as Empresas>"), 0);
    for (; !empresas.Eof(); empresas.MoveNext())
      CmbEmpresa->addItem(NuloTexto(empresas.value(QStringLiteral("emp_fantasia"))),
                          NuloNumero(empresas.value(QStringLiteral("emp_codigo"))));
    CmbEmpresa->setCurrentIndex(-1);
  }
  MensagemStatus(QString());

  DataGrid1->hide();
  DataGrid2->hide();
  for (const char* t : {"btnGeralIncluir", "btnGeralAtualiza", "btnGeralExcluir", "btnGeralLimpar"})
    if (bar_.exists(QString::fromLatin1(t))) bar_.setEnabled(QString::fromLatin1(t), true);
  bar_.Refresh();
  CmdDuplicar->setEnabled(false);
  CmdExcluir->setEnabled(false);
  FrmDuplicar->hide();

  TdbUserName->setText(strUsuario);
  TdbUserName_Validate();
}

void FrmCadAcesso::TdbUserName_GotFocus() {
  if (blnSupervisor) {
    CmdDuplicar->setEnabled(false);
    CmdExcluir->setEnabled(false);
    return;
  }
  mensagem(QStringLiteral("Opção disponível apenas para usuários autorizados!"), "16",
           QStringLiteral("autorização de acesso negado"));
  // An MDI child closes with its frame.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

bool FrmCadAcesso::TdbUserName_Validate() {
  const QString login = TdbUserName->text().trimmed();
  if (login.isEmpty()) return false;
  CmdConsulta->setEnabled(false);
  strSql = sqlUsuario();
  if (!abretabela(rsTrabalho_, strSql, cnnBanco, 0, {login})) return true;
  if (rsTrabalho_.Eof()) {
    mensagem(QStringLiteral("Deseja cadastrar agora ?"), "260", QStringLiteral("usuário não cadastrado"));
    if (strResposta != kSim) {
      // Refused: the focus stays in the emptied box.
      TdbUserName->clear();
      rsTrabalho_.Close();
      return false;
    }
    if (!criaLogin(login)) {
      rsTrabalho_.Close();
      return true;
    }
  }
  const bool supervisor = NuloNumero(rsTrabalho_.value(QStringLiteral("supervisor"))) != 0;
  for (QCheckBox* c : {ChkSupervisor, ChkIncluir, ChkAlterar, ChkExcluir}) c->setChecked(supervisor);
  // The stored password is a hash: the box shows none.
  TdbSenha->clear();
  rsTrabalho_.Close();
  CmdConsulta->setEnabled(true);
  CmdDuplicar->setEnabled(true);
  CmdExcluir->setEnabled(true);
  return true;
}

// Adds the login's row (and, in the Oracle dialect, its database user) on the working
// recordset, which is left on the new row. False when nothing was added; the user was told.
bool FrmCadAcesso::criaLogin(const QString& login) {
  const QString titulo = QStringLiteral("usuário não cadastrado");
  const QString digitada = TdbSenha->text().trimmed();
  const bool oracle = strBanco == QLatin1String("Oracle");
  QString guardada;
  if (!digitada.isEmpty()) {
    guardada = crypto::HashPassword(digitada);
  } else if (oracle) {
    // The database user needs the password itself; the installation keeps only its hash.
    mensagem(QStringLiteral("Informe a senha do novo usuário."), "16", titulo);
    return false;
  } else {
    guardada = ligacoes().senhaPadrao ? ligacoes().senhaPadrao() : QString();
    if (guardada.isEmpty()) {
      mensagem(QStringLiteral("A senha padrão de novos usuários não está configurada na instalação.") + QChar(13) +
                   QStringLiteral("Informe a senha do novo usuário."),
               "16", titulo);
      return false;
    }
  }
  if (oracle) {
    const QStringList comandos = UsuarioOracle::Criacao(login, digitada);
    if (comandos.isEmpty()) {
      mensagem(UsuarioOracle::TextoRecusa(), "16", titulo);
      return false;
    }
    try {
      for (const QString& c : comandos) {
        strCmd = UsuarioOracle::Mascara(c);
        cnnBanco.Execute(c);
      }
    } catch (const vb::Error& e) {
      vb::Err().Set(e);
      vb::Err().Description = UsuarioOracle::SemSenha(e.description(), digitada);
      vb::Err().Detail = UsuarioOracle::SemSenha(e.detail(), digitada);
      vb::Err().Source.clear();
      GravaLogErro(objectName() + QStringLiteral(".criausuario"));
      mensagem(QStringLiteral("Não foi possível criar o usuário no banco de dados.") + QChar(13) + vb::Err().Description,
               "16", titulo);
      return false;
    }
  }
  try {
    rsTrabalho_.AddNew();
    rsTrabalho_.setValue(QStringLiteral("login_id"), login);
    rsTrabalho_.setValue(QStringLiteral("senha"), guardada);
    // A new login is no supervisor until the supervisor box is ticked.
    rsTrabalho_.setValue(QStringLiteral("supervisor"), 0);
    rsTrabalho_.Update();
  } catch (const vb::Error& e) {
    CancelaEdicao(rsTrabalho_, 0);
    mensagem(QStringLiteral("Não foi possível cadastrar o usuário.") + QChar(13) + e.description(), "16", titulo);
    return false;
  }
  return true;
}

bool FrmCadAcesso::TdbSenha_Validate() {
  const QString login = TdbUserName->text().trimmed();
  strSql = sqlUsuario();
  if (!abretabela(rsTrabalho_, strSql, cnnBanco, 0, {login})) return true;
  if (rsTrabalho_.Eof()) {
    rsTrabalho_.Close();
    TdbSenha->clear();
    QTimer::singleShot(0, TdbUserName, [this] { TdbUserName->setFocus(); });
    return true;
  }
  // Nothing typed, or the stored password typed again: no change.
  const QString digitada = TdbSenha->text();
  if (digitada.trimmed().isEmpty() ||
      crypto::VerifyPassword(digitada, NuloTexto(rsTrabalho_.value(QStringLiteral("senha"))))) {
    rsTrabalho_.Close();
    return true;
  }
  mensagem(QStringLiteral("Você tem certeza que deseja alterar a senha?"), "36", QStringLiteral("Alteração de senha"));
  if (strResposta != kSim) {
    rsTrabalho_.Close();
    return true;
  }
  const QString nova = digitada.trimmed();
  const QString falha = QStringLiteral("Não foi possível alterar a senha.") + QChar(13);
  try {
    if (strBanco == QLatin1String("Oracle")) {
      const QString comando = UsuarioOracle::Alteracao(login, nova);
      if (comando.isEmpty()) throw vb::Error(vb::ErrInvalidCall, UsuarioOracle::TextoRecusa());
      // strCmd never holds the password.
      strCmd = UsuarioOracle::Mascara(comando);
      cnnBanco.Execute(comando);
    }
    rsTrabalho_.setValue(QStringLiteral("senha"), crypto::HashPassword(nova));
    rsTrabalho_.Update();
  } catch (const vb::Error& e) {
    if (rsTrabalho_.EditMode() != db::adEditNone) rsTrabalho_.CancelUpdate();
    ui::messages().show(falha + UsuarioOracle::SemSenha(e.description(), nova), 16, QStringLiteral("Usuários"));
  }
  rsTrabalho_.Close();
  return true;
}

void FrmCadAcesso::ChkSupervisor_Click() {
  strSql = sqlUsuario();
  if (!abretabela(rsTrabalho_, strSql, cnnBanco, 0, {TdbUserName->text().trimmed()})) return;
  if (rsTrabalho_.Eof()) {
    rsTrabalho_.Close();
    return;
  }
  const bool marcado = ChkSupervisor->isChecked();
  try {
    rsTrabalho_.setValue(QStringLiteral("supervisor"), marcado ? 1 : 0);
    rsTrabalho_.Update();
  } catch (const vb::Error& e) {
    if (rsTrabalho_.EditMode() != db::adEditNone) rsTrabalho_.CancelUpdate();
    rsTrabalho_.Close();
    mensagem(QStringLiteral("Não foi possível alterar o supervisor.") + QChar(13) + e.description(), "16",
             QStringLiteral("Usuários"));
    return;
  }
  if (NuloTexto(rsTrabalho_.value(QStringLiteral("login_id"))).compare(strUsuario, Qt::CaseInsensitive) == 0)
    blnSupervisor = marcado;
  rsTrabalho_.Close();
}

void FrmCadAcesso::cmdCanc_login_Click() {
  for (QLineEdit* e : {TdbUserName, TdbTool, TdbName, TdbForm, TdbCategoria}) e->clear();
  TdbUserName->setFocus();
  FrmDuplicar->hide();
}

void FrmCadAcesso::CmdExcluir_Click() {
  mensagem(QStringLiteral("Confirma exclusão de") + QChar(10) + TdbUserName->text() + QStringLiteral(" ?"), "260",
           QStringLiteral("Exclusão definitiva de usuário"));
  if (strResposta != kSim) return;
  ui::screen().setMousePointer(ui::vbHourglass);
  const QString login = TdbUserName->text().trimmed();
  const QString quebra = QStringLiteral("\n\r");
  // Both deletions in one transaction: a failure leaves the login and its rights as they were.
  bool acessos = true;
  try {
    cnnBanco.BeginTrans();
    Executa(QStringLiteral(" delete from ") + NomeTabela(QStringLiteral("usuario_acesso")) +
                QStringLiteral(" where usuario_id = ? "),
            {login});
    acessos = false;
    Executa(QStringLiteral(" delete from ") + NomeTabela(QStringLiteral("usuario_system")) +
                QStringLiteral(" where login_id = ? "),
            {login});
    cnnBanco.CommitTrans();
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    desfazTransacao();
    GravaLogErro(objectName() + QStringLiteral(".cmdExcluir_click"));
    if (acessos)
      mensagem(QStringLiteral("Não foi possível excluir os acessos do usuario,") + quebra +
                   QStringLiteral("verifique tabela de usuario_acesso.") + quebra + e.description(),
               "16", QStringLiteral("Exclusão Tabela de acessos"));
    else
      mensagem(QStringLiteral("Não foi possível excluir o usuario,") + quebra + QStringLiteral("verifique tabela de usuarios.") +
                   quebra + e.description(),
               "16", QStringLiteral("Exclusão Tabela de usuarios"));
    ui::screen().setMousePointer(ui::vbDefault);
    return;
  }
  CmdExcluir->setEnabled(false);
  ui::screen().setMousePointer(ui::vbDefault);
}

bool FrmCadAcesso::eventFilter(QObject* o, QEvent* e) {
  const bool entra = e->type() == QEvent::FocusIn, sai = e->type() == QEvent::FocusOut;
  if ((!entra && !sai) || fechando_ || validando_) return QWidget::eventFilter(o, e);
  const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
  // A pop-up or another window taking the focus is not the user leaving the box.
  if (motivo == Qt::PopupFocusReason || (sai && motivo == Qt::ActiveWindowFocusReason))
    return QWidget::eventFilter(o, e);
  if (o == DataGrid1 || o == DataGrid2) {
    if (sai) static_cast<QWidget*>(o)->hide();
    return QWidget::eventFilter(o, e);
  }
  validando_ = true;
  if (entra && o == TdbUserName) {
    TdbUserName_GotFocus();
  } else if (sai && o == TdbUserName) {
    // A refusal keeps the focus in the box (given back once the focus change is over).
    if (!TdbUserName_Validate())
      QTimer::singleShot(0, TdbUserName, [this] {
        validando_ = true;
        TdbUserName->setFocus();
        validando_ = false;
      });
  } else if (sai && o == TdbSenha) {
    TdbSenha_Validate();
  }
  validando_ = false;
  return QWidget::eventFilter(o, e);
}

void FrmCadAcesso::closeEvent(QCloseEvent* e) {
  fechando_ = true;
  if (rsTrabalho_.isOpen()) rsTrabalho_.Close();
  HabilitaMenu(true);
  if (ligacoes().ativaPrincipal) ligacoes().ativaPrincipal();
  if (objFormAtivo == this) objFormAtivo = nullptr;
  QWidget::closeEvent(e);
}
