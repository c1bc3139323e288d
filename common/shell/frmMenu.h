#pragma once
// frmMenu: the MDI main window of both programs. Its tool bar ActiveBar1 (loaded from
// tempbotoes.tb) is the program's whole menu; its status bar StatusBar1 has six panels
// (CAPS, NUM, INS, date, status text, text progress bar), panels 1 to 3 following the key
// presses, panels 5 and 6 following ui::screen(). It owns the choice of company and
// establishment, the tool-click pipeline, the navigation tools (SetToolBar) and the end of
// the program.

#include "platform/widgets/ToolBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <functional>
#include <memory>

namespace widgets { class ToolBarView; }

class QKeyEvent;

namespace Menu {
// The states shown by the CAPS, NUM and INS panels.
struct EstadoTeclas {
  bool caps = false, num = false, ins = false;
};
}  // namespace Menu

// The tag value that marks an establishment tool of the band bndEmpresas.
constexpr int kMarcaEstabelecimento = 9001;

class frmMenu : public QMainWindow {
  Q_OBJECT
 public:
  // despacho: the program's menu dispatcher, step 3 of the tool click.
  explicit frmMenu(std::function<void(const QString&)> despacho, QWidget* parent = nullptr);
  ~frmMenu() override;

  // The program's main window, nullptr when none exists.
  static frmMenu* instancia();

  widgets::ToolBar& ActiveBar1() { return bar_; }
  widgets::ToolBarView& vista() { return *view_; }
  QMdiArea* mdiArea() const { return mdi_; }
  // A panel of StatusBar1, counting from 1.
  QLabel* painel(int n) const;

  // Load: the tool bar from tempbotoes.tb, the background picture, title and icon.
  void Form_Load();
  // Activation: "Liberando funções para usuário...", refresh, default status text.
  void MDIForm_Activate();
  // A right click offers the establishment choice (or makes it when only one exists).
  void MDIForm_MouseDown(Qt::MouseButton botao, int shift, int x, int y);
  // The same choice at the top left of the window area: after the login, and from the
  // keyboard (the context-menu key or Shift+F10 while the empty area has the keys).
  void OfereceEstabelecimentos();
  // Waits (5 s at most) for the window manager to give this window the focus back, after a
  // window of its own (the login) has closed. A list offered before then takes the keyboard,
  // and the focus given while it shows is lost: when it closes, no window has the keys.
  void EsperaFoco();
  // The tool-click pipeline: establishment, rights, dispatcher, router, error log.
  void ActiveBar1_ToolClick(const widgets::Tool& ferramenta);
  // The opening of a band; rebuilds bndEmpresas.
  void ActiveBar1_BandOpen(const QString& banda);
  // The navigation tools from a four-letter "S"/"N" mask.
  void SetToolBar(const QString& mascara);
  // The closing question; false when the user answered No.
  bool MDIForm_QueryUnload();
  // Closes the connection, clears the session unless tprincipal, deletes the layout file
  // and ends the program.
  void MDIForm_Unload();
  // The end of the program was answered: its windows are closing.
  bool encerrando() const { return encerrando_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The date panel follows the clock's day (past midnight with the program open).
  void mostraData();
  class Teclado;
  void ativaFilha(QMdiSubWindow* sub);
  void mostraTeclas();

  widgets::ToolBar bar_;
  widgets::ToolBarView* view_ = nullptr;
  QMdiArea* mdi_ = nullptr;
  QList<QLabel*> paineis_;
  std::function<void(const QString&)> despacho_;
  Menu::EstadoTeclas teclas_;
  bool descarregado_ = false;
  bool encerrando_ = false;
  // Closes the open windows, each through its own guard; false when one refused. Those that
  // close once their work is out are waited for in aguardadas_.
  bool fechaJanelas();
  QList<QPointer<QWidget>> aguardadas_;
  int faltam_ = 0;
};

namespace Menu {

// The file of the tool-bar layout beside the program.
QString ArquivoBotoes();
// The main window's bar, or a detached bar when there is no main window (routines run
// without windows in tests).
widgets::ToolBar& Barra();

// "00010002" for company 1, establishment 2.
QString NomeFerramentaEstabelecimento(int empresa, int estab);
bool EhFerramentaEstabelecimento(const widgets::Tool& t);
// Rebuilds bndEmpresas from the enabled establishments; false when the query failed.
bool MontaBandaEmpresas(widgets::ToolBar& barra);
// Sets the company and establishment of an establishment tool (0 becomes 9999).
void EscolheEstabelecimento(const widgets::Tool& t);
// Sets the company and establishment directly (the only enabled one).
void DefineEstabelecimento(short empresa, short estab, const QString& nome);
// Tools whose name begins with "btnGeral", "BtnMo" or "btnVenPDV" skip the rights step.
bool PulaDireitos(const QString& nome);
// The navigation tools from a mask (letters 1 to 4, "N" in any case disables).
void SetToolBar(widgets::ToolBar& barra, const QString& mascara);
// The main window's caption for a program file name.
QString TituloPrograma(const QString& exeName, const QString& versao);
// The icon file of a program file name, beside the program; empty for a program of no row.
QString IconePrograma(const QString& exeName);
// The lock and insert states after a key press. Only X11 tells the lock states (in the key
// event's native modifiers); elsewhere the presses of the lock keys toggle them, from off.
void LeTecla(EstadoTeclas& estado, const QKeyEvent& k, bool x11);

}  // namespace Menu
