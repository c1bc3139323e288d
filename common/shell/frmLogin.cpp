#include "common/shell/frmLogin.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Programa.h"
#include "common/shell/SessaoLogada.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/Dimensiona.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QScreen>

using namespace FuncoesDiv;

namespace Login {

bool FormatosRegionaisOk() {
  const QLocale l;
  return l.toString(QDate(2005, 3, 5), QLocale::ShortFormat) == QLatin1String("05/03/2005") &&
         l.toString(11.11, 'f', 2).contains(',');
}

void MudaFormatos() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

namespace {
const char kAppAceite[] = "Geral", kSecaoAceite[] = "Configuracoes", kChaveAceite[] = "FormatosRegionais";
}

bool FormatosAceitos() {
  return settings::GetBoolSetting(QLatin1String(kAppAceite), QLatin1String(kSecaoAceite), QLatin1String(kChaveAceite));
}

void GuardaAceite() {
  settings::SaveBoolSetting(QLatin1String(kAppAceite), QLatin1String(kSecaoAceite), QLatin1String(kChaveAceite), true);
}

bool AplicaFormatosAceitos() {
  if (!FormatosAceitos()) return false;
  MudaFormatos();
  return true;
}

QString BDTabela(const QString& tabela) {
  if (strBanco == QLatin1String("SQLServer")) return " " + strServidor + "." + tabela + " ";
  return " " + tabela + " ";
}

}  // namespace Login

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowTitle(QStringLiteral("Sistema de Tarnel"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto mk = [this](const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  };
  auto edit = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumWidth(200);
    return e;
  };
  lblUsuario = mk("lblUsuario", QStringLiteral("Usuário:"));
  lblPassword = mk("lblPassword", QStringLiteral("Senha:"));
  lblDsn = mk("lblDsn", QStringLiteral("Servidor:"));
  TDBUserName = edit("TDBUserName");
  TDBPassword = edit("TDBPassword");
  TDBPassword->setEchoMode(QLineEdit::Password);
  TDBDsn = edit("TDBDsn");
  cmdOk_login = new QPushButton(QStringLiteral("OK"), this);
  cmdOk_login->setObjectName(QStringLiteral("cmdOk_login"));
  cmdOk_login->setToolTip(QStringLiteral("confirma login"));
  cmdOk_login->setDefault(true);
  cmdCanc_login = new QPushButton(QStringLiteral("Cancela"), this);
  cmdCanc_login->setObjectName(QStringLiteral("cmdCanc_login"));
  cmdCanc_login->setToolTip(QStringLiteral("cancela login"));
  cmdCanc_login->setAutoDefault(false);
  AnimLogin = mk("AnimLogin", QStringLiteral("Conectando..."));
  AnimLogin->setVisible(false);

  auto* g = new QGridLayout(this);
  g->addWidget(lblUsuario, 0, 0);
  g->addWidget(TDBUserName, 0, 1);
  g->addWidget(lblPassword, 1, 0);
  g->addWidget(TDBPassword, 1, 1);
  g->addWidget(lblDsn, 2, 0);
  g->addWidget(TDBDsn, 2, 1);
  g->addWidget(AnimLogin, 3, 0, 1, 2);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdOk_login);
  botoes->addWidget(cmdCanc_login);
  g->addLayout(botoes, 4, 0, 1, 2);
  g->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOk_login, &QPushButton::clicked, this, &frmLogin::cmdOk_login_Click);
  connect(cmdCanc_login, &QPushButton::clicked, this, &frmLogin::cmdCanc_login_Click);
}

bool frmLogin::Form_Load() {
  const QString banco = LeIni(QStringLiteral("Conexao"), QStringLiteral("Banco"));
  setWindowTitle(QStringLiteral("Sistema de Tarnel - [") + banco + QStringLiteral("] - Versão ") + Shell::Versao());
  // As wide as the whole title (the fields take the width beyond the layout's own), and fixed.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setFixedSize(qMax(layout()->sizeHint().width(), widgets::LarguraTitulo(this)), layout()->sizeHint().height());
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    move((r.width() - width()) / 2, (r.height() - 133 - height()) / 2);
  }
  TDBDsn->setText(LeIni(QStringLiteral("Conexao"), QStringLiteral("Nome")));
  const bool access = banco == QLatin1String("Access");
  lblDsn->setVisible(!access);
  TDBDsn->setVisible(!access);
  TDBDsn->setEnabled(!access);
  naoLogado_ = true;

  if (Login::FormatosRegionaisOk() || Login::AplicaFormatosAceitos()) return true;
  const QChar cr(13);
  const QString texto = QStringLiteral("Suas Configurações Regionais estão diferentes das necessárias ") + cr +
                        QStringLiteral("para o funcionamento correto do sistema Vesk-R2. Deseja que") + cr +
                        QStringLiteral("elas sejam alteradas para a configuração obrigatória?") + cr + cr +
                        QStringLiteral("Configuração obrigatória:") + cr +
                        QStringLiteral("-> Estilo de data abreviada: dd/MM/aaaa") + cr +
                        QStringLiteral("-> Separador decimal: ','") + cr +
                        QStringLiteral("-> Símbolo de agrupamento de dígitos: '.'") + cr +
                        QStringLiteral("-> Exibir zeros à esquerda: 0,7");
  if (ui::messages().show(texto, ui::Critical | ui::YesNo, QStringLiteral("Configurações")) == ui::Yes) {
    Login::MudaFormatos();
    Login::GuardaAceite();
    return true;
  }
  ui::messages().show(QStringLiteral("Atenção, altere as configurações através do painel de controle."), ui::Critical,
                      QStringLiteral("Vesk-R2"));
  done(QDialog::Rejected);
  return false;
}

void frmLogin::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TDBUserName->setFocus();
  ui::screen().setMousePointer(ui::vbDefault);
}

void frmLogin::cmdOk_login_Click() {
  AnimLogin->setVisible(true);
  auto recusa = [this](const QString& texto, const QString& titulo) {
    strMensagem = texto;
    strBotoes = QStringLiteral("48");
    strTitulo = titulo;
    Mensagem();
  };
  if (TDBUserName->text().trimmed().isEmpty()) {
    recusa(QStringLiteral("O nome do usuário não pode estar em branco!"), QStringLiteral("Login"));
    AnimLogin->setVisible(false);
    TDBUserName->setFocus();
    return;
  }
  try {
    strChaveCripto = Conexao::ChaveCriptoInstalacao();
    strBanco = LeIni(QStringLiteral("Conexao"), QStringLiteral("Banco"));
    strConexao = strBanco.isEmpty() ? QString() : LeIni(QStringLiteral("Conexao"), strBanco);
    const auto peca = [](const char* chave) { return LeIni(QStringLiteral("Conexao"), QString::fromLatin1(chave)); };
    QString texto = strConexao;
    if (strBanco == QLatin1String("Access")) {
      TDBDsn->clear();
    } else if (strBanco == QLatin1String("SQLServer")) {
      texto = strConexao + TDBDsn->text() + peca("SQLServer1");
    } else if (strBanco == QLatin1String("Oracle")) {
      texto = strConexao + TDBPassword->text() + peca("Oracle1") + TDBUserName->text() + peca("Oracle2") +
              TDBDsn->text() + peca("Oracle3");
    }
    cnnBanco.Close();
    cnnBanco.Open(texto, QFileInfo(strArquivoIni).absolutePath());

    strSql = " select * from " + Login::BDTabela(QStringLiteral("usuario_system")) + " where login_id = ? ";
    if (!abretabela(rs_, strSql, cnnBanco, 1, {TDBUserName->text()})) return;
    if (rs_.Eof()) {
      recusa(QStringLiteral("Usuário não cadastrado no sistema."), QStringLiteral("Login"));
      rs_.Close();
      cnnBanco.Close();
      AnimLogin->setVisible(false);
      return;
    }
    if (!SessaoLogada::ConfereSenhaLogin(cnnBanco, TDBUserName->text(), TDBPassword->text(),
                                         NuloTexto(rs_.value(QStringLiteral("senha"))))) {
      ui::screen().setMousePointer(ui::vbDefault);
      recusa(QStringLiteral("Senha Incorreta. Tente novamente.") + QChar(10) + QChar(13), QStringLiteral("Entrada Sistema"));
      rs_.Close();
      cnnBanco.Close();
      AnimLogin->setVisible(false);
      return;
    }
    naoLogado_ = false;
    const bool supervisor = NuloNumero(rs_.value(QStringLiteral("supervisor"))) != 0;
    const QString servidor = TDBDsn->text();
    if (!servidor.isEmpty() && servidor != LeIni(QStringLiteral("Conexao"), QStringLiteral("Nome"))) {
      strMensagem = QStringLiteral("Deseja alterar o nome do servidor?");
      strBotoes = QStringLiteral("36");
      strTitulo = QStringLiteral("Parâmetros");
      Mensagem();
      if (strResposta == QLatin1String("6")) {
        QString valor = servidor;
        GravaIni(QStringLiteral("Conexao"), QStringLiteral("Nome"), valor);
      }
    }
    rs_.Close();
    SessaoLogada::Grava(TDBUserName->text(), TDBPassword->text(),
                        strBanco == QLatin1String("Access") ? QString() : servidor, supervisor);
    ui::screen().setMousePointer(ui::vbDefault);
    accept();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (rs_.isOpen()) rs_.Close();
    naoLogado_ = true;
    const QChar cr(13);
    strMensagem = QStringLiteral("Parâmetros inválidos, tente novamente.") + cr + cr + vb::Err().Description + cr;
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Login Banco Dados");
    Mensagem();
    ui::screen().setMousePointer(ui::vbDefault);
    AnimLogin->setVisible(false);
    TDBUserName->setFocus();
  }
}

void frmLogin::cmdCanc_login_Click() {
  if (blnConectado && cnnBanco.isOpen()) cnnBanco.Close();
  blnConectado = false;
  reject();
}

void frmLogin::done(int r) {
  QDialog::done(r);
  // The window closes without a login: the session is cleared.
  if (naoLogado_) SessaoLogada::Limpa(true);
}
