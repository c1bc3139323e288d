#pragma once
// The main window the sale-screen benchmarks open their windows under (its tool bar has the
// shared bands a sale window takes part in, made once per process), the wait until what the
// windows were asked to do has been done, and the windows kept open from one run of a case to
// the next.

#include "bench/BancoBench.h"
#include "common/shell/Layout.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace bancobench {

inline frmMenu& MenuPrincipal() {
  static std::unique_ptr<frmMenu> menu;
  if (!menu) {
    frmBotoes b([](widgets::ToolBar& bar) {
      Layout::FerramentasComuns(bar);
      Layout::BandaMovBanco(bar);
      Layout::BandasJanelasEmpresasAjuda(bar);
    });
    b.Form_Load();
    menu = std::make_unique<frmMenu>([](const QString&) {});
    menu->Form_Load();
  }
  return *menu;
}

// Runs the events until the windows settle: a layout that a zero timer runs in one pass posts
// its repaint for the next, so a single pass would leave that repaint to whatever runs after.
inline void Assenta() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The caller whose description starts the product search (frmvenBuscaProd), holding `texto`.
inline QWidget& ChamadorBusca(const char* texto) {
  static QWidget w;
  static QLineEdit* descricao = nullptr;
  if (!descricao) {
    w.setObjectName("frmvenVendas");
    descricao = new QLineEdit(&w);
    descricao->setObjectName("tdbDescricao");
  }
  descricao->setText(QString::fromLatin1(texto));
  objFormAtivo = &w;
  return w;
}

// A window kept open from one run of its case to the next. Google Benchmark runs a case once per
// trial of its iteration count and once per repetition, and opening the window with its lines
// typed in costs more than everything the case times. `abre` opens the window the first time
// for its key; `retoma` readies it for a run (its timers started); at the run's end `guarda`
// stops what it runs by itself and it is hidden, so that it weighs nothing on the cases that
// run meanwhile. The windows are closed at the benchmark's end (Termina).
template <typename W>
class JanelaGuardada {
 public:
  struct Passos {
    std::function<std::unique_ptr<W>()> abre;
    std::function<void(W&)> retoma, guarda;
  };
  JanelaGuardada(const std::string& chave, const Passos& p) : guarda_(p.guarda) {
    std::unique_ptr<W>& w = janelas()[chave];
    if (!w) w = p.abre();
    else w->show();
    if (p.retoma) p.retoma(*w);
    Assenta();
    w_ = w.get();
  }
  ~JanelaGuardada() {
    if (guarda_) guarda_(*w_);
    w_->hide();
    Assenta();
  }
  JanelaGuardada(const JanelaGuardada&) = delete;
  JanelaGuardada& operator=(const JanelaGuardada&) = delete;
  W* operator->() const { return w_; }
  W& operator*() const { return *w_; }

 private:
  static std::map<std::string, std::unique_ptr<W>>& janelas() {
    static std::map<std::string, std::unique_ptr<W>> m;
    static const bool fechadasAoFim = (AoTerminar().push_back([] { m.clear(); }), true);
    (void)fechadasAoFim;
    return m;
  }
  std::function<void(W&)> guarda_;
  W* w_ = nullptr;
};

}  // namespace bancobench
