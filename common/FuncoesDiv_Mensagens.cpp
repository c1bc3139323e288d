// The common message, the status text and the text progress bar.

#include "common/FuncoesDiv.h"
#include "platform/ui/Clock.h"
#include "common/MensagemTexto.h"
#include "common/Sessao.h"

#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <cmath>
#include <vector>

namespace FuncoesDiv {

namespace {
constexpr int kPainelStatus = 5;

// The establishment's name of the default status text, with what it was read for, and the
// last default text made from it (with the user and server it was made for).
struct NomeEstabelecimentoLido {
  bool valido = false;
  QString conexao;
  short empresa = 0, estab = 0;
  QString nome;
  QString usuario{}, servidor{}, texto{};
};

NomeEstabelecimentoLido& nomeEstabelecimentoLido() {
  static NomeEstabelecimentoLido n;
  return n;
}
}  // namespace

void EsqueceNomeEstabelecimento() { nomeEstabelecimentoLido() = {}; }

void Mensagem() {
  bool ok = false;
  const int estilo = strBotoes.trimmed().toInt(&ok);
  if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
  strResposta = QString::number(ui::messages().show(strMensagem, estilo, strTitulo));
}

void Mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

namespace {
QString& avisoConexao() {
  static QString a;
  return a;
}
}  // namespace

void AvisoConexao(const QString& texto) {
  avisoConexao() = texto.isEmpty() ? QString() : texto + QStringLiteral(" (") + ui::clock().now().toString("HH:mm:ss") + QLatin1Char(')');
  MensagemStatus(QString());
}

void MensagemStatus(const QString& texto) {
  if (!texto.isEmpty()) {
    ui::screen().setPanelText(kPainelStatus, texto);
    return;
  }
  // The default text names the establishment; with no connection (the program's end) it is
  // left blank instead of raising the open error.
  if (!cnnBanco.isOpen()) {
    ui::screen().setPanelText(kPainelStatus, QString());
    return;
  }
  NomeEstabelecimentoLido& lido = nomeEstabelecimentoLido();
  if (!lido.valido || lido.conexao != cnnBanco.ConnectionString() || lido.empresa != intEmpresa ||
      lido.estab != intEstab) {
    const QString sql = " select est_fantasia from " + NomeTabela(QStringLiteral("estabelecimentos")) +
                        " where emp_codigo = ? and est_codigo = ?";
    db::Recordset rs;
    if (!abretabela(rs, sql, cnnBanco, 1, {int(intEmpresa), int(intEstab)})) return;
    lido = {true, cnnBanco.ConnectionString(), intEmpresa, intEstab,
            rs.Eof() ? QString() : NuloTexto(rs.value(QStringLiteral("est_fantasia"))), {}, {}, {}};
  }
  if (lido.texto.isEmpty() || lido.usuario != strUsuario || lido.servidor != strServidor) {
    lido.usuario = strUsuario;
    lido.servidor = strServidor;
    lido.texto = "Empresa/Estab.: " + QString::number(intEmpresa) + "/" + QString::number(intEstab) + " -> " +
                 lido.nome + " / Usuário: " + strUsuario + " / Servidor: " + strServidor;
  }
  // A connection the server dropped and that was opened again stays told beside it.
  ui::screen().setPanelText(kPainelStatus,
                            avisoConexao().isEmpty() ? lido.texto : lido.texto + QStringLiteral("  -  ") + avisoConexao());
}

namespace {
// The steps of an EtapasProgresso: their planned starts and shares (summing to 100), the step
// running and where it runs on the bar (from its planned start or, when the bar already stood
// further, from there to its planned end).
struct Etapas {
  std::vector<double> plano, peso;
  size_t atual = 0;
  double inicio = 0, fim = 100;
  bool comecou = false;
  bool consultas = false;  // its first step is the statements before the first Progresso(0)
  bool terminou = false;   // its last step ended (or an inner one took the bar over)
};
// The EtapasProgresso alive, the innermost last: it drives the bar.
std::vector<Etapas*>& pilha() {
  static std::vector<Etapas*> p;
  return p;
}
Etapas* etapas() { return pilha().empty() ? nullptr : pilha().back(); }

// The bar while it shows: the share the work has reached and the end of its step, and since
// when the bar stands and how many letters the statements' waits added since the work moved it.
struct Barra {
  bool viva = false;
  double real = 0, fim = 100, proximo = 100;  // proximo: the end of the step after
  QElapsedTimer parada;
  int pulsos = 0;
};
Barra& estado() {
  static Barra b;
  return b;
}
// The share of 100 the bar shows.
double mostrado() {
  const qsizetype n = ui::screen().panelText(kPainelProgresso).size();
  return estado().viva && n > 0 ? 2.0 * double(n - 1) : 0;
}

void barra(double p);
void pulso();
void pulsoDaBarra();
int& nivelTrabalho() {
  static int n = 0;
  return n;
}
// The statements' waits drive the bar only while one may show, and let the events of a long
// work through.
void vigiaConsultas() {
  static bool posto = false;
  const bool quer = estado().viva || !pilha().empty() || nivelTrabalho() > 0;
  if (quer == posto) return;
  posto = quer;
  db::Connection::setEspera(quer ? db::Connection::Espera(&pulso) : db::Connection::Espera());
}

// Where the work's own progress stands on the bar, and the end of its step and of the next.
void trabalho(double p, double fim, double proximo) {
  estado().real = p;
  estado().fim = fim;
  estado().proximo = std::max(fim, proximo);
}
void trabalho(double p, const Etapas& e) {
  const size_t i = e.atual + 1;
  // An action's statements keep their three fifths: the rest is the report's.
  const bool propria = i < e.peso.size() && !(e.consultas && e.atual == 0);
  trabalho(p, e.fim, propria ? e.plano[i] + e.peso[i] : e.fim);
}

// A statement that runs long (a report's selection answered at once by the server) moves the
// bar by one letter when it has stood still 0,4 s, then at longer intervals up to 0,6 s, so it
// never stands a second, even with the work that follows the statement; it never goes past four fifths of what is left of the step, where the
// work's own progress takes it up again.
void pulso() {
  TrabalhoLongo::VezDaEspera();
  pulsoDaBarra();
}
// The same for the steps of a long work's own between its statements (its turns): the bar
// moves whether the step waits for the server or walks the rows it read.
void pulsoDaBarra() {
  Barra& b = estado();
  Etapas* e = etapas();
  if (e && e->terminou) return;
  if (!b.viva) {
    // Only an action that starts with its statements shows a bar of its own for them.
    if (!e || !e->consultas || e->atual != 0 || !b.parada.isValid() || b.parada.elapsed() < 400) return;
    barra(0);
    trabalho(0, *e);
    return;
  }
  if (b.parada.isValid() && b.parada.elapsed() < std::min(400 + 50 * b.pulsos, 600)) return;
  QString texto = ui::screen().panelText(kPainelProgresso);
  double teto = b.real + (b.fim - b.real) * 0.8;
  // A step with no room left (its work at its end, its last statements still running) lends
  // the next step's share, which then starts from where the bar stands.
  if (2.0 * double(texto.size()) > teto) teto = b.real + (b.proximo - b.real) * 0.8;
  if (2.0 * double(texto.size()) > teto) return;
  texto += QLatin1Char('I');
  ui::screen().setPanelText(kPainelProgresso, texto);
  b.parada.start();
  ++b.pulsos;
}
}  // namespace

EtapasProgresso::EtapasProgresso(std::initializer_list<double> pesos) {
  auto* e = new Etapas;
  double total = 0;
  for (double w : pesos) total += w;
  double inicio = 0;
  for (double w : pesos) {
    e->plano.push_back(inicio);
    e->peso.push_back(total > 0 ? 100.0 * w / total : 0);
    inicio += e->peso.back();
  }
  if (e->peso.empty()) {
    e->plano.push_back(0);
    e->peso.push_back(100);
  }
  // Inside an action whose bar already shows, the steps share what is left of it.
  const bool dentro = !pilha().empty() && estado().viva;
  const double base = dentro ? mostrado() : 0;
  if (!pilha().empty()) pilha().back()->terminou = true;
  if (dentro) {
    for (size_t i = 0; i < e->plano.size(); ++i) {
      e->plano[i] = base + e->plano[i] * (100 - base) / 100;
      e->peso[i] *= (100 - base) / 100;
    }
  }
  e->inicio = e->plano[0];
  e->fim = e->plano[0] + e->peso[0];
  pilha().push_back(e);
  if (!dentro) barra(0);
  trabalho(e->inicio, *e);
  vigiaConsultas();
}

EtapasProgresso::EtapasProgresso(Inicio) {
  auto* e = new Etapas;
  // The statements may take the bar up to three fifths (four fifths of 75); the rest of the
  // action fills it from where they left it.
  e->plano = {0, 0};
  e->peso = {75, 100};
  e->fim = 75;
  e->comecou = true;
  e->consultas = true;
  if (!pilha().empty()) pilha().back()->terminou = true;
  // A bar left by earlier work (a step that never ended) is not this action's.
  else if (estado().viva) barra(101);
  pilha().push_back(e);
  estado().parada.start();
  vigiaConsultas();
}

EtapasProgresso::~EtapasProgresso() {
  delete pilha().back();
  pilha().pop_back();
  barra(101);
  vigiaConsultas();
}

void Progresso(double p) {
  Etapas* e = etapas();
  if (!e) {
    barra(p);
    if (p <= 100) trabalho(std::max(p, 0.0), 100, 100);
    return;
  }
  const bool ultima = e->atual + 1 >= e->peso.size();
  if (p <= 0) {
    // The first step's start is the bar's, already shown.
    if (!e->comecou) {
      e->comecou = true;
      return;
    }
    if (!ultima) ++e->atual;
    e->terminou = false;
    estado().pulsos = 0;  // a new step's statements move the bar at the first intervals again
    const double fim = e->plano[e->atual] + e->peso[e->atual];
    e->inicio = std::min(fim, std::max(e->plano[e->atual], mostrado()));
    e->fim = fim;
    // A bar that shows already goes on from where it stands.
    if (!estado().viva || e->inicio > 0) barra(e->inicio);
    trabalho(e->inicio, *e);
    return;
  }
  if (p > 100) {
    if (ultima) {
      barra(p);
      e->terminou = true;
    }
    return;
  }
  const double em = e->inicio + (e->fim - e->inicio) * p / 100.0;
  barra(em);
  trabalho(em, *e);
}

namespace {
void barra(double p) {
  Barra& b = estado();
  if (p <= 0) {
    ui::screen().setMousePointer(ui::vbHourglass);
    ui::screen().setPanelText(kPainelProgresso, QString());
  }
  if (p <= 100) {
    QString barra = ui::screen().panelText(kPainelProgresso);
    const qsizetype antes = barra.size();
    const int alvo = static_cast<int>(std::floor(p / 2));
    while (alvo >= barra.size()) barra += 'I';
    ui::screen().setPanelText(kPainelProgresso, barra);
    if (!b.viva || barra.size() > antes) {
      b.parada.start();
      b.pulsos = 0;
    }
    b.viva = true;
  } else {
    ui::screen().setMousePointer(ui::vbDefault);
    ui::screen().setPanelText(kPainelProgresso, QString());
    b.viva = false;
    b.parada.start();
  }
  vigiaConsultas();
}
}  // namespace

void ProgressoAvanca(double p) {
  static QElapsedTimer desdeRepintura;
  const qsizetype antes = ui::screen().panelText(kPainelProgresso).size();
  Progresso(p);
  const bool cresceu = ui::screen().panelText(kPainelProgresso).size() != antes;
  // A work's own turns come every 50 ms; a bar that grew is painted at once.
  if (TrabalhoLongo::Ativo()) {
    TrabalhoLongo::Vez(cresceu);
    return;
  }
  if (!cresceu && desdeRepintura.isValid() && desdeRepintura.elapsed() < 100) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  desdeRepintura.start();
}

namespace {
constexpr const char* kPermiteNaEspera = "_vesk_permite_na_espera";
constexpr qint64 kVezEventosMs = 50;

struct Trabalho {
  QPointer<QWidget> janela;
  QPointer<QPushButton> botao;
  QList<QPointer<QWidget>> livres;  // take their input during the work
  QPointer<QWidget> modalInicial;   // the modal window the work started under
  QList<QPointer<QWidget>> fechamentos;  // windows whose close came during the work
  bool avisa = true;                // the cancellation is told
  bool cancelado = false;
  bool processando = false;
  std::function<void()> aoCancelar;
  QElapsedTimer vez;
  QElapsedTimer desde;  // since the work began
};
constexpr qint64 kBotaoMs = 250;
Trabalho& trabalho() {
  static Trabalho t;
  return t;
}

bool deJanela(const QObject* o) {
  for (const QObject* p = o; p; p = p->parent())
    if (p->isWidgetType()) return true;
  return false;
}

// A modal window opened by an event's handler meanwhile (its own message) takes its input.
bool deModalNovo(const Trabalho& t, const QWidget* w) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != t.modalInicial && (w == modal || modal->isAncestorOf(w));
}

bool livre(const Trabalho& t, const QWidget* w) {
  if (t.botao && (w == t.botao || t.botao->isAncestorOf(w))) return true;
  for (const QPointer<QWidget>& l : t.livres)
    if (l && (w == l || l->isAncestorOf(w))) return true;
  return false;
}

// Holds the user's input (but the work's Cancelar), the windows' closing and the timers while
// a work lets the events through.
class Retencao : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    Trabalho& t = trabalho();
    if (!t.processando) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && o->isWidgetType() && t.avisa) {
          TrabalhoLongo::Cancela();
          return true;
        }
        [[fallthrough]];
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::TabletMove:
        // The native window hands the event to its widget, where it is judged.
        if (!o->isWidgetType()) return false;
        return !livre(t, static_cast<QWidget*>(o)) && !deModalNovo(t, static_cast<QWidget*>(o));
      // Activation and focus follow the input: their handlers (a main window's activation
      // reads the status text) wait for the work's end too.
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::ActivationChange:
      case QEvent::ApplicationActivate:
      case QEvent::ApplicationDeactivate:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::FocusAboutToChange:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::HoverMove:
        return o->isWidgetType() && !livre(t, static_cast<QWidget*>(o)) && !deModalNovo(t, static_cast<QWidget*>(o));
      case QEvent::Close: {
        // The native window hands the close to its widget; the widget's close waits for the
        // work's end, when it is asked again.
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!t.fechamentos.contains(w)) t.fechamentos.append(w);
        e->ignore();
        return true;
      }
      case QEvent::Quit:
        return true;
      case QEvent::Timer:
        // The windows' own timers (a poll, a blinking caret) wait; a timer of no window (a
        // zero timer's call, a measure) fires.
        return deJanela(o) && !o->property(kPermiteNaEspera).toBool();
      default:
        return false;
    }
  }
};
Retencao& retencao() {
  static Retencao r;
  return r;
}

// The events of the windows with the input held; an event's handler that raises is contained.
void deixaEventos() {
  Trabalho& t = trabalho();
  if (t.processando || !QCoreApplication::instance()) return;
  t.processando = true;
  if (t.botao && t.botao->isHidden() && t.desde.isValid() && t.desde.elapsed() >= kBotaoMs) {
    t.botao->show();
    t.botao->raise();
  }
  const db::Connection::RecusaComandos recusa;
  try {
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  } catch (...) {
  }
  t.processando = false;
  t.vez.start();
}
}  // namespace

TrabalhoLongo::TrabalhoLongo(QWidget* janela, const QList<QWidget*>& livres) {
  Trabalho& t = trabalho();
  if (nivelTrabalho()++ > 0) return;
  t = Trabalho();
  t.janela = janela;
  t.modalInicial = QApplication::activeModalWidget();
  t.avisa = false;
  for (QWidget* w : livres) t.livres.append(w);
  db::Connection::setCancelado(false);
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(&retencao());
  vigiaConsultas();
}

TrabalhoLongo::TrabalhoLongo(QWidget* janela) {
  Trabalho& t = trabalho();
  if (nivelTrabalho()++ > 0) return;
  t = Trabalho();
  t.janela = janela;
  t.modalInicial = QApplication::activeModalWidget();
  db::Connection::setCancelado(false);
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(&retencao());
  if (janela) {
    // At the foot of the window, over its controls while the work runs.
    auto* b = new QPushButton(QStringLiteral("Cancelar"), janela);
    b->setObjectName(QStringLiteral("cmdCancelarTrabalho"));
    b->setAutoDefault(false);
    b->adjustSize();
    b->move(qMax(0, janela->width() - b->width() - 6), qMax(0, janela->height() - b->height() - 6));
    // A button of the window there (the one that started the work, "Continua >>>") is covered
    // whole: no piece of its text shows beside the Cancelar.
    const QRect canto = b->geometry();
    const auto coberto = [&](const QRect& r) {
      const QRect c = r.intersected(canto);
      return c.isEmpty() ? 0 : c.width() * c.height();
    };
    QRect debaixo;
    for (QPushButton* p : janela->findChildren<QPushButton*>()) {
      const QRect r(p->mapTo(janela, QPoint(0, 0)), p->size());
      if (p != b && p->isVisibleTo(janela) && coberto(r) > coberto(debaixo)) debaixo = r;
    }
    if (!debaixo.isNull()) b->setGeometry(debaixo.united(QRect(debaixo.topLeft(), b->sizeHint())));
    QObject::connect(b, &QPushButton::clicked, [] { TrabalhoLongo::Cancela(); });
    b->hide();  // shown once the work has run a while: a quick one does not flash it
    t.desde.start();
    t.botao = b;
  }
  vigiaConsultas();
}

TrabalhoLongo::~TrabalhoLongo() {
  if (--nivelTrabalho() > 0) return;
  Trabalho& t = trabalho();
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(&retencao());
  delete t.botao.data();
  const bool cancelado = t.cancelado && t.avisa;
  const QList<QPointer<QWidget>> fechamentos = t.fechamentos;
  t = Trabalho();
  db::Connection::setCancelado(false);
  // Said last, after the work's own clean-up of the status bar.
  if (cancelado) MensagemStatus(db::Connection::textoCancelado());
  // The closes held meanwhile, through each window's own close now.
  for (const QPointer<QWidget>& w : fechamentos) {
    try {
      if (w) w->close();
    } catch (...) {
    }
  }
  vigiaConsultas();
}

bool TrabalhoLongo::Ativo() { return nivelTrabalho() > 0; }

QWidget* TrabalhoLongo::Janela() { return Ativo() ? trabalho().janela.data() : nullptr; }

void TrabalhoLongo::Vez(bool agora) {
  if (!Ativo()) return;
  Trabalho& t = trabalho();
  if (!agora && !t.cancelado && t.vez.isValid() && t.vez.elapsed() < kVezEventosMs) return;
  if (!t.cancelado) {
    deixaEventos();
    pulsoDaBarra();
  }
  if (t.cancelado) throw vb::Error(vb::ErrCancelado, db::Connection::textoCancelado());
}

void TrabalhoLongo::VezDaEspera() {
  if (!Ativo() || trabalho().cancelado) return;
  deixaEventos();
}

void TrabalhoLongo::Cancela() {
  Trabalho& t = trabalho();
  if (!Ativo() || t.cancelado) return;
  t.cancelado = true;
  if (t.botao) t.botao->setEnabled(false);
  db::Connection::Cancela();
  if (t.aoCancelar) t.aoCancelar();
}

bool TrabalhoLongo::Cancelado() { return Ativo() && trabalho().cancelado; }

void TrabalhoLongo::AoCancelar(std::function<void()> f) { trabalho().aoCancelar = std::move(f); }

void TrabalhoLongo::PermiteNaEspera(QObject* objeto) {
  if (objeto) objeto->setProperty(kPermiteNaEspera, true);
}

bool Cancelado(const std::exception& e) {
  const auto* v = dynamic_cast<const vb::Error*>(&e);
  if (!v || v->number() != vb::ErrCancelado) return false;
  // The work stopped where it was trapped: its clean-up (a work table's rows) runs again.
  db::Connection::setCancelado(false);
  if (!trabalho().avisa) return true;
  Progresso(101);
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(db::Connection::textoCancelado());
  return true;
}

}  // namespace FuncoesDiv
