#include "common/shell/ExecutaBotaoGeral.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmAlteracao.h"
#include "common/shell/Despacho.h"
#include "common/shell/Formularios.h"
#include "common/shell/Programa.h"
#include "common/shell/frmLogin.h"
#include "common/shell/frmMenu.h"
#include "common/shell/frmSplash.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

using Despacho::Modo;

void ExecutaBotaoGeral(const QString& f) {
  if (f == QLatin1String("btnGeralUsuarios")) {
    Despacho::AbreUnica(QStringLiteral("frmLoginSupervisor"), Modo::Modeless);
  } else if (f == QLatin1String("btnGeralAlteracao")) {
    Despacho::AbreUnica(QStringLiteral("frmAlteraSenha"), Modo::Modeless);
  } else if (f == QLatin1String("btnGeralConfigImp")) {
    QPrinter impressora;
    QPrintDialog dlg(&impressora, frmMenu::instancia());
    dlg.setObjectName(QStringLiteral("cdConfig_impres"));
    ui::modals().exec(dlg);
  } else if (f == QLatin1String("btnGeralParam")) {
    Despacho::AbreUnica(QStringLiteral("FrmParametros"), Modo::Modeless);
  } else if (f == QLatin1String("btnGeralSobre")) {
    ui::screen().setMousePointer(ui::vbDefault);
    frmSplash sobre(frmMenu::instancia());
    objFormAtivo = &sobre;
    sobre.Form_Load();
    ui::modals().exec(sobre);
  } else if (f == QLatin1String("btnGeralAlteracaoSis")) {
    ui::screen().setMousePointer(ui::vbDefault);
    frmAlteracao janela(frmMenu::instancia());
    objFormAtivo = &janela;
    if (janela.Form_Load()) relatorio::ExibeModal(janela);
  } else if (f == QLatin1String("btnGeralLogoff")) {
    Geral::Logoff();
  } else if (f == QLatin1String("btnGeralSair")) {
    if (frmMenu* m = frmMenu::instancia()) m->close();
  }
}

namespace Geral {

namespace {

bool& logoffEmCurso() {
  static bool e = false;
  return e;
}

void entraDeNovo();

}  // namespace

void Logoff() {
  // A log-off already waiting for the windows that end their work first.
  if (logoffEmCurso()) return;
  // As the program's end: a window that refuses to close (its user kept it open) keeps the
  // session, and every window is gone before another user logs in, so that nothing a window
  // of this session still does is written under the next login.
  QList<QPointer<QWidget>> aguardadas;
  if (!Formularios::FechaTodas(aguardadas)) return;
  if (aguardadas.isEmpty()) return entraDeNovo();
  logoffEmCurso() = true;
  auto faltam = std::make_shared<qsizetype>(aguardadas.size());
  for (const QPointer<QWidget>& w : std::as_const(aguardadas)) {
    QObject::connect(w, &QObject::destroyed, QCoreApplication::instance(), [faltam] {
      if (--*faltam > 0) return;
      // After the last one is deleted, out of its own deletion.
      QTimer::singleShot(0, QCoreApplication::instance(), [] {
        logoffEmCurso() = false;
        // The program's end asked for meanwhile ends it instead.
        if (frmMenu* m = frmMenu::instancia(); m && m->encerrando()) return;
        entraDeNovo();
      });
    });
  }
}

bool LogoffEmCurso() { return logoffEmCurso(); }

namespace {

void entraDeNovo() {
  {
    frmLogin login(frmMenu::instancia());
    if (!login.Form_Load()) {
      Shell::Encerra();
      return;
    }
    ui::modals().exec(login);
    if (!login.logado()) {
      Shell::Encerra();
      return;
    }
  }
  try {
    Conexao::ConectaBanco();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(QStringLiteral("ExecutaBotaoGeral.Logoff"));
    ui::screen().setMousePointer(ui::vbDefault);
    ui::messages().show(QStringLiteral("Não foi possível conectar ao banco de dados.") + QChar(13) +
                            vb::Err().Description,
                        ui::Critical, QStringLiteral("Logoff"));
    return;
  }
  // An establishment chosen before stays chosen; a session that has none yet is offered the
  // choice again, as at the start.
  if (intEmpresa == Sessao::Nenhum)
    if (frmMenu* m = frmMenu::instancia()) {
      m->EsperaFoco();
      m->OfereceEstabelecimentos();
    }
}

}  // namespace

}  // namespace Geral
