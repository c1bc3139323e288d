#include "common/shell/frmMenu.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/Programa.h"
#include "common/shell/SessaoLogada.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ToolBarView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPointer>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

using namespace FuncoesDiv;

namespace {
frmMenu* g_menu = nullptr;
const QString kEmpresas = QStringLiteral("bndEmpresas");

QString sqlEstabelecimentos() {
  return " select * from " + NomeTabela(QStringLiteral("estabelecimentos")) +
         " where est_desabilitado = 'N' order by est_fantasia ";
}

// Runs one step of the tool click: its error is held in Err and the click goes on; nothing
// escapes the slot.
template <class F>
void passo(F f) {
  try {
    f();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
  } catch (...) {
    vb::Err().Set(vb::Error(vb::ErrInvalidCall, QStringLiteral("Erro não identificado.")));
  }
}
}  // namespace

// Key presses anywhere in the program: the caps-lock, num-lock and insert panels follow them.
class frmMenu::Teclado : public QObject {
 public:
  explicit Teclado(frmMenu* menu) : QObject(menu), menu_(menu) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // The same press climbing from the focus widget to its parents counts once.
    if (k == ultimo_ && ultimoReceptor_ && w != ultimoReceptor_ && w->isAncestorOf(ultimoReceptor_)) return false;
    ultimo_ = k;
    ultimoReceptor_ = w;
    Menu::LeTecla(menu_->teclas_, *k, QGuiApplication::platformName() == QLatin1String("xcb"));
    menu_->mostraTeclas();
    return false;
  }

 private:
  frmMenu* menu_;
  const QKeyEvent* ultimo_ = nullptr;
  QPointer<QWidget> ultimoReceptor_;
};

frmMenu::frmMenu(std::function<void(const QString&)> despacho, QWidget* parent)
    : QMainWindow(parent), despacho_(std::move(despacho)) {
  g_menu = this;
  setObjectName(QStringLiteral("frmMenu"));
  setWindowTitle(QStringLiteral("Módulo de Apoio"));
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MDIClient"));
  // A child window that does not fit the area (a small screen, an arrangement) is scrolled to.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  mdi_->viewport()->installEventFilter(this);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &frmMenu::ativaFilha);

  view_ = new widgets::ToolBarView(&bar_, this);
  connect(&bar_, &widgets::ToolBar::toolClick, this, &frmMenu::ActiveBar1_ToolClick);
  connect(&bar_, &widgets::ToolBar::bandOpen, this, &frmMenu::ActiveBar1_BandOpen);

  QStatusBar* sb = statusBar();
  sb->setObjectName(QStringLiteral("StatusBar1"));
  const QStringList textos = {"CAPS", "NUM", "INS", ui::clock().today().toString("dd/MM/yyyy"),
                              ui::screen().panelText(5), ui::screen().panelText(6)};
  for (int i = 0; i < 6; ++i) {
    auto* l = new QLabel(textos[i], sb);
    l->setObjectName(QStringLiteral("Painel%1").arg(i + 1));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMargin(2);
    if (i == 4) sb->addWidget(l, 1);
    else if (i == 5) sb->addWidget(l, 0);
    else sb->addWidget(l);
    paineis_.append(l);
  }
  paineis_[5]->setMinimumWidth(120);
  mostraTeclas();
  ProtocoloBotoes::InstalaTeclas();
  new Teclado(this);
  auto* versao = new QLabel(QStringLiteral("Versão 3.12"), sb);
  versao->setObjectName(QStringLiteral("lblVersao"));
  sb->addPermanentWidget(versao);
  connect(&ui::screen(), &ui::Screen::panelChanged, this, [this](int painel, const QString& texto) {
    // Painted at once, so a text stays visible during the work that follows it; the same
    // text again costs nothing.
    if (painel >= 1 && painel <= 6 && paineis_[painel - 1]->text() != texto) {
      paineis_[painel - 1]->setText(texto);
      paineis_[painel - 1]->repaint();
    }
    mostraData();
  });
  // A program left open over midnight: the day is looked at every half minute as well.
  auto* relogioData = new QTimer(this);
  relogioData->setInterval(30000);
  connect(relogioData, &QTimer::timeout, this, &frmMenu::mostraData);
  relogioData->start();
  // The whole desktop: the windows it carries are laid out for 1366 x 768 and larger.
  if (QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMenu::mostraData() {
  const QString hoje = ui::clock().today().toString("dd/MM/yyyy");
  if (paineis_.size() > 3 && paineis_[3]->text() != hoje) paineis_[3]->setText(hoje);
}

frmMenu::~frmMenu() {
  // The windows still open go first, while the status panels, the tool bar and the window
  // list they write to on their way out are whole; then nothing reaches the panels any more.
  QList<QPointer<QWidget>> janelas;
  for (QMdiSubWindow* s : mdi_->subWindowList()) janelas.append(s);
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isWindow()) janelas.append(w);
  for (const QPointer<QWidget>& w : janelas) delete w.data();
  disconnect(&ui::screen(), nullptr, this, nullptr);
  if (g_menu == this) g_menu = nullptr;
}

frmMenu* frmMenu::instancia() { return g_menu; }

QLabel* frmMenu::painel(int n) const { return n >= 1 && n <= paineis_.size() ? paineis_[n - 1] : nullptr; }

void frmMenu::Form_Load() {
  bar_.Load(Menu::ArquivoBotoes());
  view_->rebuildNow();
  Janelas::DesabilitaSemJanela(bar_);
  bar_.Refresh();
  // Background picture: a missing or unreadable file changes nothing.
  for (const char* nome : {"../zeltof.bmp", "../logo.bmp"}) {
    QPixmap p(ui::App::Relative(QString::fromLatin1(nome)));
    if (!p.isNull()) mdi_->setBackground(QBrush(p));
  }
  const QString programa = ui::App::EXEName().toUpper();
  setWindowTitle(Menu::TituloPrograma(programa, Shell::Versao()));
  // The icon file beside the program; a missing or unreadable one leaves the window's own.
  const QString icone = Menu::IconePrograma(programa);
  if (!icone.isEmpty() && !QPixmap(icone).isNull()) setWindowIcon(QIcon(icone));
}

void frmMenu::MDIForm_Activate() {
  MensagemStatus(QStringLiteral("Liberando funções para usuário..."));
  bar_.Refresh();
  if (cnnBanco.isOpen()) MensagemStatus(QString());
}

void frmMenu::MDIForm_MouseDown(Qt::MouseButton botao, int, int x, int y) {
  if (botao != Qt::RightButton) return;
  const QPoint onde = mdi_->viewport()->mapToGlobal(QPoint(x, y));
  const widgets::Band* janelas = bar_.band(QStringLiteral("bndJanelas"));
  if (janelas && janelas->count() > 2) {
    strMensagem = QStringLiteral("Para efetuar a troca de empresa é necessário que todas as janelas estejam fechadas!") +
                  QChar(13) + QStringLiteral("Deseja continuar?");
    strBotoes = QStringLiteral("36");
    strTitulo = QStringLiteral("Seleção de empresa");
    Mensagem();
    if (strResposta != QLatin1String("6")) return;
    Formularios::DescarregaTodas();
    bar_.PopupMenu(kEmpresas, onde);
    return;
  }
  strSql = sqlEstabelecimentos();
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
  if (adoRSAux.RecordCount() != 1) {
    bar_.PopupMenu(kEmpresas, onde);
    return;
  }
  Menu::DefineEstabelecimento(short(NuloNumero(adoRSAux.value("emp_codigo"))),
                              short(NuloNumero(adoRSAux.value("est_codigo"))),
                              NuloTexto(adoRSAux.value("est_fantasia")));
  MensagemStatus(QString());
  Janelas::AtualizaSeletorEmpresa();
  MDIForm_Activate();
}

void frmMenu::OfereceEstabelecimentos() { MDIForm_MouseDown(Qt::RightButton, 0, 0, 0); }

void frmMenu::EsperaFoco() {
  if (isActiveWindow() || !isVisible()) return;
  QEventLoop espera;
  QTimer olha;
  const QDeadlineTimer prazo(5000);
  connect(&olha, &QTimer::timeout, &espera, [&] {
    if (isActiveWindow() || !isVisible() || prazo.hasExpired()) espera.quit();
  });
  olha.start(20);
  espera.exec();
}

void frmMenu::keyPressEvent(QKeyEvent* e) {
  const bool menuDoTeclado = e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
  // Only while no window of the area holds the keys (the main window, its menu or bars may):
  // a box keeps its own context menu.
  QWidget* foco = QApplication::focusWidget();
  const bool numaJanela = foco && foco != mdi_ && foco != mdi_->viewport() && mdi_->isAncestorOf(foco);
  if (menuDoTeclado && !numaJanela && !e->isAutoRepeat()) {
    e->accept();
    OfereceEstabelecimentos();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void frmMenu::ActiveBar1_ToolClick(const widgets::Tool& t) {
  // An error of the establishment, rights or dispatcher step is held and the later steps
  // still run; the router clears it when it starts. Only an error still pending after the
  // router is logged, with an empty place.
  if (Menu::EhFerramentaEstabelecimento(t))
    passo([&] {
      Menu::EscolheEstabelecimento(t);
      MDIForm_Activate();
    });
  if (!Menu::PulaDireitos(t.name)) passo([&] { ProtocoloBotoes::AtivaFerramenta(t.name); });
  if (despacho_) passo([&] { despacho_(t.name); });
  passo([&] {
    short tecla = 0;
    ProtocoloBotoes::ExecutaBotao(t.name, tecla);
  });
  // A click that leaves no window open (an establishment chosen, a tool that opens nothing)
  // leaves the window tools disabled, whatever its rights step enabled.
  passo([&] { Janelas::DesabilitaSemJanela(bar_); });
  if (vb::Err().Number != 0) passo([] { GravaLogErro(QString()); });
  ui::screen().setMousePointer(ui::vbDefault);
}

void frmMenu::ActiveBar1_BandOpen(const QString& banda) {
  if (banda != kEmpresas) return;
  try {
    Menu::MontaBandaEmpresas(bar_);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmMenu.ActiveBar1_BandOpen"));
  }
}

void frmMenu::SetToolBar(const QString& mascara) { Menu::SetToolBar(bar_, mascara); }

bool frmMenu::MDIForm_QueryUnload() {
  strMensagem = QStringLiteral("Deseja realmente encerrar o sistema?");
  strBotoes = QStringLiteral("292");
  strTitulo = QStringLiteral("Encerrando...");
  Mensagem();
  return strResposta != QLatin1String("7");
}

void frmMenu::MDIForm_Unload() {
  descarregado_ = true;
  // The session ends while the connection can still drop its stored hash.
  if (!SessaoLogada::Principal()) SessaoLogada::Limpa(false);
  if (blnConectado && cnnBanco.isOpen()) cnnBanco.Close();
  QFile::remove(Menu::ArquivoBotoes());
  Shell::Encerra();
}

void frmMenu::closeEvent(QCloseEvent* e) {
  if (descarregado_) {
    e->accept();
    return;
  }
  // Answered already: the windows that end their work first are still closing.
  if (encerrando_ || !MDIForm_QueryUnload()) {
    e->ignore();
    return;
  }
  if (!fechaJanelas()) {
    e->ignore();
    return;
  }
  if (!aguardadas_.isEmpty()) {
    e->ignore();  // the program ends when the last of them has gone
    return;
  }
  MDIForm_Unload();
  e->accept();
}

bool frmMenu::fechaJanelas() {
  encerrando_ = true;
  if (!Formularios::FechaTodas(aguardadas_)) {
    // One refused (its user kept it open): the program goes on.
    encerrando_ = false;
    return false;
  }
  faltam_ = int(aguardadas_.size());
  for (const QPointer<QWidget>& w : std::as_const(aguardadas_)) {
    connect(w, &QObject::destroyed, this, [this] {
      if (--faltam_ > 0) return;
      aguardadas_.clear();
      MDIForm_Unload();
      close();
    });
  }
  return true;
}

bool frmMenu::eventFilter(QObject* o, QEvent* e) {
  if (o == mdi_->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::RightButton) {
      const QPoint p = m->position().toPoint();
      MDIForm_MouseDown(m->button(), int(m->modifiers()), p.x(), p.y());
      return true;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void frmMenu::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && cnnBanco.isOpen() && !descarregado_)
    MDIForm_Activate();
}

void frmMenu::mostraTeclas() {
  // The text stays; a panel whose state is off is shown greyed.
  paineis_[0]->setEnabled(teclas_.caps);
  paineis_[1]->setEnabled(teclas_.num);
  paineis_[2]->setEnabled(teclas_.ins);
}

void frmMenu::ativaFilha(QMdiSubWindow* sub) {
  if (!sub || !sub->widget()) return;
  ProtocoloBotoes::Ativada(sub->widget());
  // Qt tells a child window of its activation only when the main window itself activates;
  // a child opened or chosen inside the active main window hears it here, as its own
  // activation (its title, mode and lists follow it).
  QEvent ativa(QEvent::WindowActivate);
  QCoreApplication::sendEvent(sub->widget(), &ativa);
}

// ---- plain routines

namespace Menu {

QString ArquivoBotoes() { return ui::App::Path() + QStringLiteral("/tempbotoes.tb"); }

widgets::ToolBar& Barra() {
  static widgets::ToolBar avulsa;
  if (frmMenu* m = frmMenu::instancia()) return m->ActiveBar1();
  return avulsa;
}

QString NomeFerramentaEstabelecimento(int empresa, int estab) {
  return QStringLiteral("%1%2").arg(empresa, 4, 10, QChar('0')).arg(estab, 4, 10, QChar('0'));
}

bool EhFerramentaEstabelecimento(const widgets::Tool& t) { return t.tag == kMarcaEstabelecimento; }

bool MontaBandaEmpresas(widgets::ToolBar& barra) {
  widgets::Band* b = barra.band(kEmpresas);
  if (!b) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Banda inexistente: bndEmpresas"));
  for (int i = b->count() - 1; i >= 0; --i) {
    bool numero = false;
    const int n = b->at(i).name.toInt(&numero);
    if (numero && n != 0 && EhFerramentaEstabelecimento(b->at(i))) b->removeAt(i);
    // The heading names the list and is no choice: the keys pass over it to the first
    // establishment, and Enter never "chooses" it.
    else if (n == 0 && numero) b->at(i).enabled = false;
  }
  strSql = sqlEstabelecimentos();
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
  const bool escolhida = strEmpresaCodigo == QString::number(intEmpresa);
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    const int emp = NuloNumero(adoRSAux.value("emp_codigo"));
    const int est = NuloNumero(adoRSAux.value("est_codigo"));
    widgets::Tool t;
    t.id = emp * 100 + est;
    t.name = NomeFerramentaEstabelecimento(emp, est);
    t.caption = NuloTexto(adoRSAux.value("est_fantasia")) + " - " + QString::number(est);
    t.enabled = t.visible = true;
    t.tag = kMarcaEstabelecimento;
    t.style = Janelas::kEstiloEntrada;
    t.checked = escolhida && emp == intEmpresa && est == intEstab;
    b = barra.band(kEmpresas);
    b->add(t);
  }
  b->setVisible(true);
  barra.RecalcLayout();
  barra.Refresh();
  return true;
}

void DefineEstabelecimento(short empresa, short estab, const QString& nome) {
  intEmpresa = empresa == 0 ? Sessao::Nenhum : empresa;
  intEstab = estab;
  strEstabNome = nome;
  if (intEstab == 0) {
    intEstab = Sessao::Nenhum;
    strEstabNome.clear();
  }
  strEmpresaCodigo = QString::number(intEmpresa);
  EsqueceNomeEstabelecimento();
}

void EscolheEstabelecimento(const widgets::Tool& t) {
  DefineEstabelecimento(short(t.name.mid(0, 4).toInt()), short(t.name.mid(4, 4).toInt()), t.caption);
  MensagemStatus(QString());
  Janelas::AtualizaSeletorEmpresa();
}

bool PulaDireitos(const QString& nome) {
  return nome.startsWith(QLatin1String("btnGeral")) || nome.startsWith(QLatin1String("BtnMo")) ||
         nome.startsWith(QLatin1String("btnVenPDV"));
}

void SetToolBar(widgets::ToolBar& barra, const QString& mascara) {
  MensagemStatus(QStringLiteral("Verificando botões..."));
  const widgets::Band* geral = barra.band(QStringLiteral("bndBotoesGeral"));
  if (geral && !geral->visible()) {
    if (widgets::Band* mov = barra.band(QStringLiteral("bndBotoesMovBanco"))) mov->setVisible(true);
    barra.RecalcLayout();
  }
  static const char* nav[] = {"btnGeralPrimeiro", "btnGeralAnterior", "btnGeralProximo", "btnGeralUltimo"};
  for (int i = 0; i < 4; ++i)
    barra.setEnabled(QString::fromLatin1(nav[i]), mascara.mid(i, 1).toUpper() != QLatin1String("N"));
  barra.Refresh();
  if (cnnBanco.isOpen()) MensagemStatus(QString());
}

void LeTecla(EstadoTeclas& estado, const QKeyEvent& k, bool x11) {
  if (x11) {
    // X11 hands the lock states with every key event, as they were before this press.
    constexpr quint32 kLockMask = 1u << 1, kMod2Mask = 1u << 4;
    estado.caps = k.nativeModifiers() & kLockMask;
    estado.num = k.nativeModifiers() & kMod2Mask;
  }
  if (k.isAutoRepeat()) return;
  if (k.key() == Qt::Key_CapsLock) estado.caps = !estado.caps;
  if (k.key() == Qt::Key_NumLock) estado.num = !estado.num;
  if (k.key() == Qt::Key_Insert) estado.ins = !estado.ins;
}

QString IconePrograma(const QString& exe) {
  static const QStringList programas = {"VESKVENDAS",  "VESKBANCOS",     "VESKCAIXA",   "VESKCADASTROS", "VESKPAGAR",
                                        "VESKRECEBER", "VESKESTOQUE",    "VESKRELATORIOS", "VESKAPOIO", "VESKTERMINAL",
                                        "FATURA",      "VESKPNEUS",      "VESKSNGPC"};
  if (!programas.contains(exe)) return {};
  return ui::App::Path() + "/" + exe.toLower() + ".ico";
}

QString TituloPrograma(const QString& exe, const QString& versao) {
  static const QHash<QString, QString> titulos = {
      {"VESKVENDAS", "Rezeza"},        {"VESKBANCOS", "Bancos"},
      {"VESKCAIXA", "Caixa"},          {"VESKCADASTROS", "Vuzadurad"},
      {"VESKPAGAR", "Pagar"},          {"VESKRECEBER", "Receber"},
      {"VESKESTOQUE", "Estoque"},      {"VESKRELATORIOS", "Relatórios"},
      {"VESKAPOIO", "Módulo de Apoio"}, {"VESKTERMINAL", "Terminal"},
      {"VESKPNEUS", "Varuvode zi Rerer"}, {"VESKSNGPC", "SNGPC"},
  };
  if (exe == QLatin1String("FATURA")) return QStringLiteral("Faturamento");
  auto it = titulos.constFind(exe);
  if (it == titulos.constEnd()) return QStringLiteral("Módulo de Apoio");
  return *it + QStringLiteral(" - Tarnel - Kvo Informática - Versão: ") + versao;
}

}  // namespace Menu
