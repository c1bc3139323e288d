#include "common/janelas/frmLoginSupervisor.h"

#include "platform/ui/Messages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
std::function<bool(const QString&)>& confere() {
  static std::function<bool(const QString&)> f;
  return f;
}
std::function<void()>& abreCadastro() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void frmLoginSupervisor::setConfere(std::function<bool(const QString&)> f) { confere() = std::move(f); }
void frmLoginSupervisor::setAbreCadastro(std::function<void()> f) { abreCadastro() = std::move(f); }

frmLoginSupervisor::frmLoginSupervisor(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLoginSupervisor"));
  setWindowTitle(QString());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // not an MDI child
  auto* titulo = new QLabel(QStringLiteral("Administração do Sistema"), this);
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  titulo->setFont(f);
  auto* aviso = new QLabel(QStringLiteral("A tela que você está prestes a entrar é de uso exclusivo de administradores do sistema."), this);
  aviso->setWordWrap(true);
  auto* pede = new QLabel(QStringLiteral("Para continuar, informe a senha de administrador: "), this);
  tdbSenha = new QLineEdit(this);
  tdbSenha->setObjectName(QStringLiteral("tdbSenha"));
  tdbSenha->setEchoMode(QLineEdit::Password);
  cmdSenha = new QPushButton(QStringLiteral("OK"), this);
  cmdSenha->setObjectName(QStringLiteral("cmdSenha"));
  cmdSenha->setToolTip(QStringLiteral("Clique para confirma a senha"));
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setToolTip(QStringLiteral("Clique para cancelar"));
  auto* linha = new QHBoxLayout;
  linha->addWidget(pede);
  linha->addWidget(tdbSenha, 1);
  linha->addWidget(cmdSenha);
  linha->addWidget(cmdCancelar);
  auto* l = new QVBoxLayout(this);
  l->addWidget(titulo);
  l->addWidget(aviso);
  l->addLayout(linha);
  setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
  connect(cmdSenha, &QPushButton::clicked, this, &frmLoginSupervisor::cmdSenha_Click);
  connect(tdbSenha, &QLineEdit::returnPressed, this, &frmLoginSupervisor::cmdSenha_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmLoginSupervisor::cmdCancelar_Click);
}

void frmLoginSupervisor::cmdSenha_Click() {
  const QString digitada = tdbSenha->text().toUpper();
  if (confere() && confere()(digitada)) {
    if (abreCadastro()) abreCadastro()();
    close();
    return;
  }
  ui::messages().show(QStringLiteral("Senha incorreta."), 64, QStringLiteral("Login"));
  tdbSenha->selectAll();
  tdbSenha->setFocus();
}

void frmLoginSupervisor::cmdCancelar_Click() { close(); }

bool frmLoginSupervisor::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) tdbSenha->setFocus();
  return QWidget::event(e);
}
