#include "common/janelas/frmvenSenhaAlt.h"

#include "common/FuncoesDiv.h"
#include "common/parametros/SenhaLiberacao.h"
#include "common/Sessao.h"
#include "platform/ui/Screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmvenSenhaAlt::frmvenSenhaAlt(QWidget* parent)
    : frmvenSenhaAlt(parent, QStringLiteral("frmvenSenhaAlt"), QStringLiteral("Autorização para alterações")) {}

frmvenSenhaAlt::frmvenSenhaAlt(QWidget* parent, const QString& nome, const QString& titulo) : QDialog(parent) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool);
  auto* rotulo = new QLabel(QStringLiteral("Digite a Senha"), this);
  tdbSenha = new QLineEdit(this);
  tdbSenha->setObjectName(QStringLiteral("tdbSenha"));
  tdbSenha->setEchoMode(QLineEdit::Password);
  cmdSenha = new QPushButton(QStringLiteral("OK"), this);
  cmdSenha->setObjectName(QStringLiteral("cmdSenha"));
  cmdSenha->setToolTip(QStringLiteral("Clique para confirma a senha"));
  cmdSenha->setDefault(true);
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setToolTip(QStringLiteral("Clique para cancelar"));
  auto* l = new QHBoxLayout(this);
  l->addWidget(rotulo);
  l->addWidget(tdbSenha, 1);
  l->addWidget(cmdSenha);
  l->addWidget(cmdCancelar);
  setFixedSize(sizeHint());
  connect(cmdSenha, &QPushButton::clicked, this, &frmvenSenhaAlt::cmdSenha_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmvenSenhaAlt::cmdCancelar_Click);

  falhas_ = 0;
  tdbSenha->clear();
  ui::screen().setMousePointer(ui::vbDefault);
}

void frmvenSenhaAlt::cmdSenha_Click() {
  strBotoes = QStringLiteral("48");
  strTitulo = QStringLiteral("Rezeza");
  // After wrong tries in a row, in this window or an earlier one, a typed password waits
  // out its pause unchecked.
  if (const int pausa = Param::PausaSenhaLiberacao(); pausa > 0) {
    strMensagem = QStringLiteral("Muitas tentativas com senha inválida. Aguarde %1 segundo(s) e tente novamente.").arg(pausa);
    FuncoesDiv::Mensagem();
    tdbSenha->clear();
    tdbSenha->setFocus();
    return;
  }
  // The stored password is a hash: no password stored releases nothing.
  if (Param::ConfereSenhaLiberacao(tdbSenha->text())) {
    Param::AcertoSenhaLiberacao();
    blnVendaLiberada = true;
    accept();
    return;
  }
  Param::FalhaSenhaLiberacao();
  ++falhas_;
  if (falhas_ < 3) {
    strMensagem = QStringLiteral("Senha Inválida, tente novamente!");
    FuncoesDiv::Mensagem();
    tdbSenha->clear();
    tdbSenha->setFocus();
    return;
  }
  strMensagem = QStringLiteral("Senha Inválida!");
  FuncoesDiv::Mensagem();
  reject();
}

void frmvenSenhaAlt::cmdCancelar_Click() { reject(); }

void frmvenSenhaAlt::reject() {
  blnVendaLiberada = false;
  Recusada();
  QDialog::reject();
}
