#include "common/Conexao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/crypto/Cifra.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"

#include <QFileInfo>
#include <QHostInfo>

namespace Conexao {

using namespace FuncoesDiv;

QString ArquivoInstalacao() { return ui::App::Relative(QStringLiteral("../instalacao.ini")); }

QString ChaveCriptoInstalacao() {
  return settings::IniFile::read(ArquivoInstalacao(), QStringLiteral("Seguranca"), QStringLiteral("ChaveCripto"));
}

QString ChaveWebInstalacao() {
  return settings::IniFile::read(ArquivoInstalacao(), QStringLiteral("Seguranca"), QStringLiteral("ChaveWeb"));
}

QString ChaveCartaoInstalacao() {
  return settings::IniFile::read(ArquivoInstalacao(), QStringLiteral("Seguranca"), QStringLiteral("ChaveCartao"));
}

DataCenterInstalacao DataCenter() {
  const QString arq = ArquivoInstalacao(), secao = QStringLiteral("DataCenter");
  DataCenterInstalacao d;
  d.servidor = settings::IniFile::read(arq, secao, QStringLiteral("Servidor"));
  d.usuario = settings::IniFile::read(arq, secao, QStringLiteral("Usuario"));
  d.banco = settings::IniFile::read(arq, secao, QStringLiteral("Banco"));
  d.soquete = settings::IniFile::read(arq, secao, QStringLiteral("Soquete"));
  bool ok = false;
  const int porta = settings::IniFile::read(arq, secao, QStringLiteral("Porta")).toInt(&ok);
  if (ok && porta > 0) d.porta = porta;
  d.senha = crypto::Decifra(settings::IniFile::read(arq, secao, QStringLiteral("Senha")),
                            crypto::ChaveDeTexto(ChaveCriptoInstalacao()));
  return d;
}

QString CidadePadraoInstalacao() { return TextoInstalacao(QStringLiteral("Cartoes"), QStringLiteral("CidadePadrao")); }

QString TextoInstalacao(const QString& secao, const QString& chave) {
  return settings::IniFile::read(ArquivoInstalacao(), secao, chave);
}

QString NomeComputador() {
  const QString nome = QHostInfo::localHostName();
  return nome.left(25);
}

QString TiraNulo(const QString& texto) {
  const int i = texto.indexOf(QChar(0));
  return i < 0 ? texto : texto.left(i);
}

namespace {
QString& senhaLogin() {
  static QString s;
  return s;
}
}  // namespace

void GuardaSenhaLogin(const QString& senha) { senhaLogin() = senha; }

void InstalaAvisos() {
  db::Connection::setAoReabrir([](const QString& texto) { AvisoConexao(texto); });
  db::Connection::setAoEsperar([](const QString& texto) {
    const bool espera = ui::MsgBox(texto + QChar(13) + QChar(13) + QStringLiteral("Deseja continuar aguardando?"),
                                   ui::Question | ui::YesNo, QStringLiteral("Registro em uso")) == ui::Yes;
    ui::screen().setMousePointer(espera ? ui::vbHourglass : ui::vbDefault);
    return espera;
  });
}

QString IdentificacaoEstacao() {
  const QString estacao = strEstacao.trimmed().isEmpty() ? NomeComputador() : strEstacao.trimmed();
  return strUsuario.trimmed().isEmpty() ? estacao : estacao + QStringLiteral(" (") + strUsuario.trimmed() + QLatin1Char(')');
}

void ConectaBanco() {
  strChaveCripto = ChaveCriptoInstalacao();
  strBanco = LeIni(QStringLiteral("Conexao"), QStringLiteral("Banco"));
  const QString peca = strBanco.isEmpty() ? QString() : LeIni(QStringLiteral("Conexao"), strBanco);

  const QString app = QStringLiteral("Logado"), secao = QStringLiteral("Geral");
  strServidor = settings::GetSetting(app, secao, QStringLiteral("servidor"));
  strUsuario = settings::GetSetting(app, secao, QStringLiteral("usuario"));
  const QString senha = senhaLogin();

  if (strBanco == "Oracle") {
    strConexao = peca + senha + LeIni("Conexao", "Oracle1") + strUsuario + LeIni("Conexao", "Oracle2") + strServidor +
                 LeIni("Conexao", "Oracle3");
  } else if (strBanco == "SQLServer") {
    strConexao = peca + strServidor + LeIni("Conexao", "SQLServer1");
  } else if (strBanco == "Access") {
    strConexao = peca;
    strServidor.clear();
  } else {
    strConexao = peca;
  }

  cnnBanco.Close();
  AvisoConexao(QString());
  cnnBanco.setIdentificacao(IdentificacaoEstacao());
  cnnBanco.Open(strConexao, QFileInfo(strArquivoIni).absolutePath());

  // The supervisor right is the login's row, never what the session file says.
  blnSupervisor = false;
  if (!strUsuario.isEmpty()) {
    db::Recordset rs;
    rs.Open(" select supervisor from " + NomeTabela(QStringLiteral("usuario_system")) + " where login_id = ? ", cnnBanco,
            db::Mode::Static, {strUsuario});
    blnSupervisor = !rs.Eof() && NuloNumero(rs.value(0)) != 0;
  }

  strOwner = LeIni(QStringLiteral("Conexao"), QStringLiteral("Owner"));
  if (strOwner.isEmpty()) {
    QString owner = QStringLiteral("veskdm");
    GravaIni(QStringLiteral("Conexao"), QStringLiteral("Owner"), owner);
    strOwner = QStringLiteral("veskdm");
  }
  MensagemStatus(QString());
}

}  // namespace Conexao
