#include "common/Conexao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/crypto/Cifra.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHostInfo>
#include <QSqlQuery>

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

namespace {

QString dataChave(const QString& iso) {
  const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

QString umTexto(db::Connection& cn, const QString& sql, const QVariantList& valores) {
  QSqlQuery q = cn.Run(sql, valores);
  const QString t = q.next() ? q.value(0).toString().trimmed() : QString();
  q.finish();
  return t;
}

QString complemento(const QString& compl_) {
  return compl_.trimmed().isEmpty() ? QString() : QStringLiteral(", complemento ") + compl_.trimmed();
}

}  // namespace

QString DescreveChave(db::Connection& cn, const QString& nome, const QString& texto) {
  // The key's text: its name and values, "|" between them (db::Connection::LockKeyText).
  const QStringList v = texto.split(QLatin1Char('|'));
  auto valor = [&](int i) { return v.value(i + 1); };
  const QString empresa = valor(0) + QLatin1Char('/') + valor(1);
  if (nome == QLatin1String("produtos_detalhe")) {
    const QString codigo = texto.section(QLatin1Char('|'), 3);
    const QString descricao = umTexto(
        cn, QStringLiteral("select prod_descr from") + NomeTabela(QStringLiteral("produtos")) + QStringLiteral("where prod_codigo = ?"),
        {codigo});
    return QStringLiteral("produto ") + codigo + (descricao.isEmpty() ? QString() : QStringLiteral(" - ") + descricao);
  }
  if (nome == QLatin1String("pedidos") || nome == QLatin1String("pedidos_contador"))
    return QStringLiteral("numeração dos pedidos da empresa ") + empresa + complemento(valor(2));
  if (nome == QLatin1String("nota_serie")) return QStringLiteral("numeração das notas fiscais");
  if (nome == QLatin1String("clifor")) {
    const QString docto = texto.section(QLatin1Char('|'), 1);
    const QString cliente = umTexto(
        cn, QStringLiteral("select cf_nome from") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral("where cf_docto = ?"),
        {docto});
    return QStringLiteral("cliente ") + (cliente.isEmpty() ? docto : cliente + QStringLiteral(" (") + docto + QLatin1Char(')'));
  }
  if (nome == QLatin1String("mov_finan"))
    return QStringLiteral("caixa de ") + texto.section(QLatin1Char('|'), 3) + QStringLiteral(" em ") + dataChave(valor(1));
  if (nome == QLatin1String("entregas"))
    return QStringLiteral("entrega do pedido ") + valor(2) + complemento(valor(3));
  if (nome == QLatin1String("consig_item")) return QStringLiteral("consignação ") + valor(2) + complemento(valor(3));
  if (nome == QLatin1String("pos")) return QStringLiteral("terminal de cartão ") + valor(2);
  if (nome == QLatin1String("atualizacao")) {
    const QString conjunto = valor(0);
    if (conjunto == QLatin1String("regras")) return QStringLiteral("atualização das regras de convênios");
    if (conjunto == QLatin1String("conveniadas")) return QStringLiteral("atualização das empresas conveniadas");
    if (conjunto == QLatin1String("produtos")) return QStringLiteral("atualização dos produtos e preços");
    return QStringLiteral("atualização de ") + conjunto;
  }
  if (nome == QLatin1String("log_atualizacao")) return QStringLiteral("registro das atualizações de ") + dataChave(valor(0));
  // The next number of a table (ProximoNumero's key is the table's own name).
  if (!nome.contains(QLatin1Char(':'))) return QStringLiteral("numeração de ") + nome;
  return {};
}

void InstalaDescricaoChaves() { db::Connection::setDescreveChave(&DescreveChave); }

void InstalaAvisos() {
  InstalaDescricaoChaves();
  // The wait is the window's long work: it paints, and its Cancelar (or Esc) ends the wait. A
  // work already running (a transfer) keeps its own Cancelar.
  db::Connection::setAguardaEstacao([](const std::function<bool()>& espera) {
    if (TrabalhoLongo::Ativo() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return espera();
    QWidget* janela = QApplication::activeModalWidget();
    if (!janela) janela = objFormAtivo.data();
    if (!janela) janela = QApplication::activeWindow();
    const TrabalhoLongo trabalho(janela);
    return espera();
  });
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
