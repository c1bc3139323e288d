// Start-up of VeskVendas on the sample database, offscreen: program start to the login
// window shown, and the login (OK pressed) to the main window ready (connected, the only
// establishment chosen), each against starting a bare Qt MDI window in the same run.
//
//   shell_bench [rounds] [--captura <folder>]   (writes login.png and menu.png there)

#include "common/Sessao.h"
#include "common/shell/Inicio.h"
#include "common/shell/frmLogin.h"
#include "db/lib/Amostra.h"
#include "db/lib/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Modals.h"
#include "sales/ProgramaVendas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMainWindow>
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

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setApplicationVersion("1.0.0");
  int rodadas = 15;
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

  std::vector<double> bare, ateLogin, ateMenu;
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

    Sessao::Reinicia();
    Inicio::LiberaInstancia();
    settings::SaveBoolSetting("Logado", "Geral", "tConectado", false);
    login->relogio = &t;
    login->captura = r == 0 ? captura : QString();
    t.restart();
    auto menu = Inicio::Main(Vendas::Programa());
    QApplication::processEvents();
    const qint64 fim = t.nsecsElapsed();
    if (!menu || intEstab != 1) {
      QTextStream(stderr) << "a partida não chegou à janela principal\n";
      return 1;
    }
    if (r == 0 && !captura.isEmpty()) menu->grab().save(captura + "/menu.png");
    ateLogin.push_back(login->mostrada / 1e6);
    ateMenu.push_back((fim - login->ok) / 1e6);
    menu->hide();
    menu.reset();
    QApplication::processEvents();
  }
  Sessao::Reinicia();
  Inicio::LiberaInstancia();

  const double b = mediana(bare), l = mediana(ateLogin), m = mediana(ateMenu);
  QTextStream out(stdout);
  out << "Rodadas: " << rodadas << " (medianas)\n";
  out << QString("Janela MDI vazia do Qt:            %1 ms\n").arg(b, 8, 'f', 2);
  out << QString("Partida até a janela de login:     %1 ms  (%2 x a janela vazia)\n").arg(l, 8, 'f', 2).arg(l / b, 0, 'f', 1);
  out << QString("Login até a janela principal:      %1 ms  (%2 x a janela vazia)\n").arg(m, 8, 'f', 2).arg(m / b, 0, 'f', 1);
  return 0;
}
