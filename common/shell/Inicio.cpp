#include "common/shell/Inicio.h"

#include "common/TrabalhoSessao.h"
#include "common/ParamChaves.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Instalacao.h"
#include "common/shell/SessaoLogada.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmLogin.h"
#include "platform/print/RawPrinter.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

using namespace FuncoesDiv;

namespace Inicio {

namespace {
std::unique_ptr<QLockFile>& trava() {
  static std::unique_ptr<QLockFile> t;
  return t;
}
}  // namespace

QString ArquivoInstancia() { return settings::settingsFolder() + "/" + ui::App::EXEName() + ".instancia.lock"; }

bool OutraInstancia() {
  if (trava()) return false;  // this process already holds it
  QDir().mkpath(settings::settingsFolder());
  auto t = std::make_unique<QLockFile>(ArquivoInstancia());
  t->setStaleLockTime(0);
  if (!t->tryLock(0)) return t->error() == QLockFile::LockFailedError;
  trava() = std::move(t);
  return false;
}

void LiberaInstancia() { trava().reset(); }

QString EscolheArquivoIni(const QString& estacao) {
  QString relativo = QStringLiteral("../vesk.ini");
  if (QFileInfo::exists(ui::App::Relative(QStringLiteral("../debug.dat")))) {
    const QString dev = Instalacao::IniDesenvolvimento(estacao.toUpper());
    if (!dev.isEmpty()) relativo = QStringLiteral("../") + dev;
  }
  return ui::App::Relative(relativo);
}

std::unique_ptr<frmMenu> Main(const Shell::Programa& programa) {
  if (OutraInstancia()) {
    strMensagem = QStringLiteral("Atenção, esta aplicação já está em uso, observe a barra de aplicações.") + QChar(10) +
                  QChar(13);
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Vesk");
    Mensagem();
    return nullptr;
  }
  strEstacao = Conexao::TiraNulo(Conexao::NomeComputador());
  Conexao::InstalaAvisos();
  strArquivoIni = EscolheArquivoIni(strEstacao);
  // The file printers the installation names ("name=path;...", paths from the ini's folder):
  // text files a person reads, standing for the dot-matrix printers.
  print::addFilePrinters(settings::IniFile::read(strArquivoIni, QStringLiteral("Impressoras"), QStringLiteral("Arquivos")),
                         QFileInfo(strArquivoIni).absolutePath(), print::Content::Text);
  intEmpresa = intEstab = Sessao::Nenhum;
  strChaveCripto = Conexao::ChaveCriptoInstalacao();

  try {
    frmBotoes botoes(programa.montaBarra);
    botoes.Form_Load();
    // A user who agreed to the formats once has them also when a session is taken over.
    if (!Login::FormatosRegionaisOk()) Login::AplicaFormatosAceitos();
    // A session of another program of the suite is taken over only when the database confirms it.
    if (!SessaoLogada::ConfereSessao()) {
      frmLogin login;
      if (!login.Form_Load()) return nullptr;
      ui::modals().exec(login);
      if (!login.logado()) {
        if (cnnBanco.isOpen()) cnnBanco.Close();
        return nullptr;
      }
    }
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("Inicio.Main"));
    ui::messages().show(vb::Err().Description, ui::Critical, QStringLiteral("Vesk"));
    return nullptr;
  }

  auto menu = std::make_unique<frmMenu>(programa.despacha);
  try {
    menu->Form_Load();
    objFormAtivo = menu.get();
    menu->show();
    ui::screen().setMousePointer(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Aguarde ... Conectando-se ao Banco de Dados."));
    blnConectado = true;
    Conexao::ConectaBanco();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("Inicio.Main"));
    ui::screen().setMousePointer(ui::vbDefault);
    menu->hide();
    ui::messages().show(QStringLiteral("Não foi possível conectar ao banco de dados.") + QChar(13) +
                            vb::Err().Description,
                        ui::Critical, QStringLiteral("Vesk"));
    cnnBanco.Close();
    return nullptr;
  }

  // This session is known as running; the work rows of sessions that ended (this station's
  // earlier runs among them) go. A failure here stops nothing.
  try {
    TrabalhoSessao::MarcaViva(cnnBanco);
    TrabalhoSessao::RemoveEncerradas(cnnBanco);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("Inicio.TrabalhoSessao"));
  }

  strPastaLayouts = Param::LeParametro(Param::PastaLayoutsConsulta);
  if (strPastaLayouts.isEmpty()) strPastaLayouts = ui::App::Relative(QStringLiteral("../layouts/"));
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  QApplication::processEvents();
  menu->EsperaFoco();
  if (programa.acertaInterrupcoes) {
    try {
      programa.acertaInterrupcoes();
    } catch (const std::exception& e) {
      vb::Err().Set(e);
      GravaLogErro(QStringLiteral("Inicio.AcertaInterrupcoes"));
    }
    ui::screen().setMousePointer(ui::vbDefault);
  }
  menu->OfereceEstabelecimentos();
  ui::screen().setMousePointer(ui::vbDefault);
  return menu;
}

}  // namespace Inicio
