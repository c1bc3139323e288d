// Start-up of VeskVendas on the sample database, offscreen: program start to the login
// window shown, the login (OK pressed) to the main window ready (connected, offering the
// sample's establishments), and the choice of an establishment in the list it offers, each
// against starting a bare Qt MDI window in the same run (the login also against checking the
// password's hash), with the goal of each ratio.
//
//   shell_bench [rounds] [--captura <folder>]   (writes login.png and menu.png there)

#include "common/Sessao.h"
#include "common/shell/Inicio.h"
#include "common/shell/frmLogin.h"
#include "db/lib/Amostra.h"
#include "db/lib/Schema.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Modals.h"
#include "sales/ProgramaVendas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// Answers the login window as the user would, noting when it was shown.
class RespondeLogin : public ui::ModalService {
 public:
  QString usuario, senha, captura;
  qint64 mostrada = 0;  // ns on the round's timer when the window was shown
  qint64 ok = 0;        // ns when OK was pressed
  QElapsedTimer* relogio = nullptr;

  int exec(QWidget& w) override {
    w.show();
    QApplication::processEvents();
    mostrada = relogio->nsecsElapsed();
    if (!captura.isEmpty()) w.grab().save(captura + "/login.png");
    auto& l = static_cast<frmLogin&>(w);
    l.TDBUserName->setText(usuario);
    l.TDBPassword->setText(senha);
    ok = relogio->nsecsElapsed();
    l.cmdOk_login->click();
    return l.result();
  }
};

// Goals of the ratios: the login window and the establishment's choice against a bare Qt MDI
// window shown; the main window after OK against that window plus checking the password's hash,
// which the login cannot skip.
constexpr double kMetaLogin = 40;
constexpr double kMetaMenu = 1.5;
constexpr double kMetaEstab = 20;

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setApplicationVersion("1.0.0");
  int rodadas = 9;
  QString captura;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--captura" && i + 1 < args.size()) captura = args[++i];
    else if (args[i].toInt() > 0) rodadas = args[i].toInt();
  }

  QTemporaryDir raiz;
  QDir(raiz.path()).mkpath("bin");
  ui::App::setPath(raiz.filePath("bin"));
  ui::App::setEXEName("VeskVendas");
  settings::setSettingsFolder(raiz.filePath("settings"));
  QString senha;
  {
    db::Connection cn;
    cn.Open(Amostra::PreparaRaiz(raiz.path()), raiz.path());
    Schema::Aplica(cn);
    senha = Amostra::CarregaAmostra(cn).senha;
  }
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  Vendas::RegistraFormularios();
  auto login = std::make_shared<RespondeLogin>();
  login->usuario = "supervisor";
  login->senha = senha;
  ui::setModalService(login);

  const QString hash = crypto::HashPassword(senha);
  std::vector<double> bare, bareSenha, ateLogin, ateMenu, ateEstab;
  for (int r = 0; r < rodadas; ++r) {
    QElapsedTimer t;
    t.start();
    {
      QMainWindow w;
      w.setCentralWidget(new QMdiArea(&w));
      w.show();
      QApplication::processEvents();
      bare.push_back(t.nsecsElapsed() / 1e6);
    }
    QApplication::processEvents();
    // The password check alone, as the login does it.
    t.restart();
    if (!crypto::VerifyPassword(senha, hash)) {
      QTextStream(stderr) << "a senha do supervisor não confere com o seu hash\n";
      return 1;
    }
    bareSenha.push_back(t.nsecsElapsed() / 1e6);

    Sessao::Reinicia();
    Inicio::LiberaInstancia();
    settings::SaveBoolSetting("Logado", "Geral", "tConectado", false);
    login->relogio = &t;
    login->captura = r == 0 ? captura : QString();
    t.restart();
    auto menu = Inicio::Main(Vendas::Programa());
    QApplication::processEvents();
    const qint64 fim = t.nsecsElapsed();
    if (!menu) {
      QTextStream(stderr) << "a partida não chegou à janela principal\n";
      return 1;
    }
    // With several establishments the main window offers them in a list: the user picks the
    // first of company 1, as a click on its entry does (the click runs queued).
    QElapsedTimer escolha;
    escolha.start();
    if (intEstab == Sessao::Nenhum) {
      auto* lista = menu->findChild<QMenu*>(QStringLiteral("bndEmpresas"));
      QAction* entrada = lista ? lista->findChild<QAction*>(QStringLiteral("00010001")) : nullptr;
      if (!entrada) {
        QTextStream(stderr) << "a janela principal não ofereceu o estabelecimento 1 da empresa 1\n";
        return 1;
      }
      entrada->trigger();
      lista->close();
      QApplication::processEvents();
    }
    const double escolheu = escolha.nsecsElapsed() / 1e6;
    if (intEmpresa != 1 || intEstab != 1) {
      QTextStream(stderr) << "a partida não chegou ao estabelecimento 1 da empresa 1\n";
      return 1;
    }
    if (r == 0 && !captura.isEmpty()) menu->grab().save(captura + "/menu.png");
    ateLogin.push_back(login->mostrada / 1e6);
    ateMenu.push_back((fim - login->ok) / 1e6);
    ateEstab.push_back(escolheu);
    menu->hide();
    menu.reset();
    QApplication::processEvents();
  }
  Sessao::Reinicia();
  Inicio::LiberaInstancia();

  const double b = mediana(bare), h = mediana(bareSenha);
  QTextStream out(stdout);
  out << "Rodadas: " << rodadas << " (medianas)\n";
  out << QString("Janela MDI vazia do Qt:           %1 ms\n").arg(b, 8, 'f', 2);
  out << QString("Conferência do hash da senha:     %1 ms\n").arg(h, 8, 'f', 2);
  const struct {
    const char* rotulo;
    double ms;
    double base;
    const char* nomeBase;
    double meta;
  } medidas[] = {{"Partida até a janela de login:", mediana(ateLogin), b, "a janela vazia", kMetaLogin},
                 {"Login até a janela principal: ", mediana(ateMenu), b + h, "janela vazia + hash", kMetaMenu},
                 {"Escolha do estabelecimento:   ", mediana(ateEstab), b, "a janela vazia", kMetaEstab}};
  bool dentro = true;
  QStringList metas;
  for (const auto& m : medidas) {
    metas << QString("%1 %2 x").arg(QString::fromUtf8(m.rotulo).remove(u':').trimmed().toLower()).arg(m.meta, 0, 'g', 3);
    const double razao = m.ms / m.base;
    dentro = dentro && razao <= m.meta;
    out << QString("%1 %2 ms  (%3 x %4; meta %5 x)\n")
               .arg(QString::fromUtf8(m.rotulo))
               .arg(m.ms, 8, 'f', 2)
               .arg(razao, 0, 'f', 2)
               .arg(QString::fromUtf8(m.nomeBase))
               .arg(m.meta, 0, 'g', 3);
  }
  // The closing line: the goals, and whether every ratio is within its own.
  out << "Meta: " << metas.join("; ") << (dentro ? " — todas as razões dentro da meta.\n" : " — há razão acima da meta.\n");
  return 0;
}
