#include "common/janelas/frmAlteraSenha.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/UsuarioOracle.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAlteraSenha::frmAlteraSenha(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAlteraSenha"));
  setWindowTitle(QStringLiteral("Alterar Senha de Acesso"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  auto novo = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    return e;
  };
  tdbSenhaAtual = novo("tdbSenhaAtual");
  tdbNovaSenha = novo("tdbNovaSenha");
  tdbConfirma = novo("tdbConfirma");
  cmdAltera = new QPushButton(QStringLiteral("&Alterar Senha"), this);
  cmdAltera->setObjectName(QStringLiteral("cmdAltera"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Senha Atual :"), tdbSenhaAtual);
  form->addRow(QStringLiteral("Nova Senha :"), tdbNovaSenha);
  form->addRow(QStringLiteral("Confirmar Nova Senha :"), tdbConfirma);
  auto* l = new QVBoxLayout(this);
  l->addLayout(form);
  l->addWidget(cmdAltera, 0, Qt::AlignRight);
  setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
  connect(cmdAltera, &QPushButton::clicked, this, &frmAlteraSenha::cmdAltera_Click);
  Limpar();
}

void frmAlteraSenha::Limpar() {
  tdbSenhaAtual->clear();
  tdbNovaSenha->clear();
  tdbConfirma->clear();
}

void frmAlteraSenha::aviso(const QString& texto, const QString& estilo, const QString& titulo, QLineEdit* foco) {
  strMensagem = texto;
  strBotoes = estilo;
  strTitulo = titulo;
  FuncoesDiv::Mensagem();
  if (foco) foco->setFocus();
}

void frmAlteraSenha::cmdAltera_Click() {
  const QString crlf = QStringLiteral("\r\n");
  const QString pedidos = QStringLiteral("Pedidos");
  db::Recordset rs;
  const QString sql = QStringLiteral(" select * from ") + FuncoesDiv::NomeTabela(QStringLiteral("usuario_system")) +
                      QStringLiteral(" where login_id = ? ");
  if (!FuncoesDiv::abretabela(rs, sql, cnnBanco, 2, {strUsuario})) return;
  if (rs.Eof()) {
    aviso(QStringLiteral("Usuário não cadastrado no sistema."), QStringLiteral("16"), QStringLiteral("Login"), tdbSenhaAtual);
    return;
  }
  const QString guardada = FuncoesDiv::NuloTexto(rs.value(QStringLiteral("senha")));
  const QString atual = tdbSenhaAtual->text();
  const bool confere = guardada.isEmpty() ? atual.isEmpty() : crypto::VerifyPassword(atual, guardada);
  if (!confere) {
    aviso(QStringLiteral("Senha Atual Incorreta. Tente novamente.") + crlf, QStringLiteral("64"), pedidos, tdbSenhaAtual);
    return;
  }
  const QString nova = tdbNovaSenha->text();
  if (nova.trimmed().isEmpty()) {
    aviso(QStringLiteral("Preencha  Tente novamente.") + crlf, QStringLiteral("64"), pedidos, tdbNovaSenha);
    return;
  }
  if (nova != tdbConfirma->text()) {
    aviso(QStringLiteral("Nova Senha e Confirmação da Nova Senha não estão iguais. Tente novamente.") + crlf,
          QStringLiteral("64"), pedidos, tdbNovaSenha);
    return;
  }
  if (strBanco == QLatin1String("Oracle")) {
    // The login only as a plain identifier, the password only inside double quotes; the
    // statement is run directly so it never reaches strCmd nor the error log.
    const QString comando = UsuarioOracle::Alteracao(strUsuario, nova.trimmed());
    if (comando.isEmpty()) {
      aviso(QStringLiteral("A nova senha não pode conter aspas duplas. Tente novamente.") + crlf, QStringLiteral("64"),
            pedidos, tdbNovaSenha);
      return;
    }
    try {
      cnnBanco.Execute(comando);
    } catch (const vb::Error&) {
      aviso(QStringLiteral("O banco de dados recusou a nova senha. Tente novamente.") + crlf, QStringLiteral("16"), pedidos,
            tdbNovaSenha);
      return;
    }
  }
  try {
    rs.setValue(QStringLiteral("senha"), crypto::HashPassword(nova));
    rs.Update();
  } catch (const vb::Error& e) {
    rs.CancelUpdate();
    aviso(e.description(), QStringLiteral("16"), pedidos, tdbNovaSenha);
    return;
  }
  aviso(QStringLiteral("Alteração da senha realizada com sucesso!") + crlf, QStringLiteral("64"), pedidos, nullptr);
  Limpar();
}
