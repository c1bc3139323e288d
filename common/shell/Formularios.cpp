#include "common/shell/Formularios.h"

#include "common/shell/Janelas.h"
#include "common/shell/frmMenu.h"
#include "platform/ui/Modals.h"

#include <algorithm>
#include <QPointer>
#include <QScreen>
#include <QFontMetrics>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace Formularios {

namespace {

constexpr const char* kDescarregada = "_vesk_descarregada";
constexpr const char* kFechaAoTerminar = "_vesk_fecha_ao_terminar";
constexpr const char* kDeTopo = "_vesk_de_topo";

QHash<QString, Fabrica>& fabricas() {
  static QHash<QString, Fabrica> f;
  return f;
}

QList<QPointer<QWidget>>& carregadas() {
  static QList<QPointer<QWidget>> l;
  return l;
}

bool viva(QWidget* w) { return w && !w->property(kDescarregada).toBool() && w != frmMenu::instancia(); }

}  // namespace

void Registra(const QString& nome, Fabrica fabrica) { fabricas().insert(nome, std::move(fabrica)); }
bool Registrado(const QString& nome) { return fabricas().contains(nome); }
QStringList Nomes() {
  QStringList r = fabricas().keys();
  r.sort();
  return r;
}
void LimpaRegistro() { fabricas().clear(); }

QWidget* Cria(const QString& nome) {
  auto it = fabricas().constFind(nome);
  if (it == fabricas().constEnd() || !*it) return nullptr;
  QWidget* w = (*it)();
  if (w) {
    if (w->objectName().isEmpty()) w->setObjectName(nome);
    NotaCarregada(w);
  }
  return w;
}

void NotaCarregada(QWidget* janela) {
  auto& l = carregadas();
  l.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
  for (const auto& p : l)
    if (p == janela) return;
  l.append(janela);
}

QList<QWidget*> Carregadas() {
  QList<QWidget*> r;
  for (const auto& p : carregadas())
    if (viva(p)) r.append(p);
  if (frmMenu* m = frmMenu::instancia())
    for (QMdiSubWindow* s : m->mdiArea()->subWindowList(QMdiArea::CreationOrder))
      if (QWidget* w = s->widget(); viva(w) && !r.contains(w)) r.append(w);
  return r;
}

QWidget* Carregada(const QString& nome) {
  QWidget* achada = nullptr;
  for (QWidget* w : Carregadas())
    if (w->objectName() == nome) achada = w;
  return achada;
}

void CabeTitulo(QWidget* quadro, const QString& titulo, int limite) {
  // A window not sized yet takes its layout's size when shown: measured at that size.
  if (quadro->isWindow() && !quadro->testAttribute(Qt::WA_Resized)) quadro->adjustSize();
  QFont negrito = quadro->font();
  negrito.setBold(true);
  const int precisa = QFontMetrics(negrito).horizontalAdvance(QString(titulo).remove(QStringLiteral("[*]"))) + 110;
  if (quadro->width() >= precisa) return;
  const int largura = std::min(precisa, limite);
  if (largura <= quadro->width()) return;
  if (quadro->minimumWidth() == quadro->maximumWidth()) quadro->setFixedWidth(largura);
  else quadro->resize(largura, quadro->height());
}

namespace {
// Keeps a frame wide enough for its window's title when the window names itself anew (a
// count of its rows, the record shown).
class TituloInteiro : public QObject {
 public:
  TituloInteiro(QWidget* janela, QWidget* quadro, int limite) : QObject(janela), quadro_(quadro), limite_(limite) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WindowTitleChange && quadro_)
      CabeTitulo(quadro_, static_cast<QWidget*>(o)->windowTitle(), limite_);
    return false;
  }

 private:
  QPointer<QWidget> quadro_;
  int limite_;
};

// Keeps an MDI frame inside its area as it grows (its columns, its title, a layout that
// widens after it was placed): moved left and up as far as its edges would leave the area.
class DentroDaArea : public QObject {
 public:
  explicit DentroDaArea(QMdiSubWindow* quadro) : QObject(quadro), quadro_(quadro) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) recoloca();
    return false;
  }
  void recoloca() {
    if (!quadro_->mdiArea() || quadro_->isMaximized() || quadro_->isMinimized()) return;
    const QSize area = quadro_->mdiArea()->viewport()->size();
    const int x = std::max(0, std::min(quadro_->x(), area.width() - quadro_->width()));
    const int y = std::max(0, std::min(quadro_->y(), area.height() - quadro_->height()));
    if (x != quadro_->x() || y != quadro_->y()) quadro_->move(x, y);
  }

 private:
  QMdiSubWindow* quadro_;
};

// The filters have no meta-object of their own: they are found by name.
constexpr const char* kDentroDaArea = "_vesk_dentro_da_area";
constexpr const char* kTituloInteiro = "_vesk_titulo_inteiro";

void mantemNaArea(QMdiSubWindow* quadro) {
  auto* f = static_cast<DentroDaArea*>(quadro->findChild<QObject*>(QLatin1String(kDentroDaArea), Qt::FindDirectChildrenOnly));
  if (!f) {
    f = new DentroDaArea(quadro);
    f->setObjectName(QLatin1String(kDentroDaArea));
    quadro->installEventFilter(f);
  }
  f->recoloca();
}

void acompanhaTitulo(QWidget* janela, QWidget* quadro, int limite) {
  CabeTitulo(quadro, janela->windowTitle(), limite);
  if (!janela->findChild<QObject*>(QLatin1String(kTituloInteiro), Qt::FindDirectChildrenOnly)) {
    auto* f = new TituloInteiro(janela, quadro, limite);
    f->setObjectName(QLatin1String(kTituloInteiro));
    janela->installEventFilter(f);
  }
}
}  // namespace

void MostraModeless(QWidget* janela) {
  if (!janela) return;
  frmMenu* m = frmMenu::instancia();
  if (m && janela->isWindow() && !janela->windowFlags().testFlag(Qt::Dialog) && !janela->property(kDeTopo).toBool()) {
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    if (!sub) {
      janela->setAttribute(Qt::WA_DeleteOnClose);
      sub = m->mdiArea()->addSubWindow(janela);
      // No arrangement (tile, cascade) squeezes it below what its fields need: one that does
      // not fit the area is reached by the area's scroll bars, never cut.
      sub->setMinimumSize(sub->minimumSizeHint().expandedTo(QSize(0, 0)));
      Janelas::AjustaTela(janela);
      // Wider for its title up to the area's width (kept inside the area below).
      acompanhaTitulo(janela, sub, std::max(m->mdiArea()->viewport()->width(), sub->width()));
    }
    mantemNaArea(sub);
    sub->show();
    janela->show();
    m->mdiArea()->setActiveSubWindow(sub);
    FocaCampo(janela);
    return;
  }
  if (m && janela->parentWidget() == nullptr) {
    // Its place (AjustaTela's, or its own) survives the new parent.
    const QPoint lugar = janela->pos();
    const bool movida = janela->testAttribute(Qt::WA_Moved);
    janela->setParent(m, janela->windowFlags() | Qt::Window);
    if (movida) janela->move(lugar);
  }
  janela->setAttribute(Qt::WA_DeleteOnClose);
  if (const QScreen* tela = janela->screen()) acompanhaTitulo(janela, janela, tela->availableGeometry().width());
  janela->show();
  janela->raise();
  janela->activateWindow();
}

void RecolocaNaArea() {
  if (frmMenu* m = frmMenu::instancia())
    for (QMdiSubWindow* sub : m->mdiArea()->subWindowList()) mantemNaArea(sub);
}

void FocaCampo(QWidget* janela) {
  if (!janela) return;
  const auto aceita = [janela](QWidget* w) {
    return w && w != janela && janela->isAncestorOf(w) && w->isVisibleTo(janela) && w->isEnabled();
  };
  QWidget* alvo = janela->focusWidget();
  if (!aceita(alvo)) {
    alvo = nullptr;
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
      if (aceita(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        alvo = w;
        break;
      }
  }
  (alvo ? alvo : janela)->setFocus(Qt::OtherFocusReason);
}

void MantemDeTopo(QWidget* janela) {
  if (janela) janela->setProperty(kDeTopo, true);
}

int MostraModal(QWidget* janela) {
  if (!janela) return 0;
  QPointer<QWidget> w(janela);
  if (const QScreen* tela = janela->screen()) acompanhaTitulo(janela, janela, tela->availableGeometry().width());
  const int r = ui::modals().exec(*janela);
  if (w) {
    // Closed: the window is unloaded; its members stay readable until the next event turn.
    w->setProperty(kDescarregada, true);
    w->deleteLater();
  }
  return r;
}

bool Descarrega(QWidget* janela) {
  if (!janela || janela == frmMenu::instancia()) return false;
  QPointer<QWidget> w(janela);
  QWidget* alvo = janela;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) alvo = sub;
  if (!alvo->close()) return false;  // the window refused
  if (w) {
    w->setProperty(kDescarregada, true);
    if (alvo != janela || !w->testAttribute(Qt::WA_DeleteOnClose)) w->deleteLater();
  }
  return true;
}

void FechaAoTerminar(QWidget* janela, bool marca) {
  if (janela) janela->setProperty(kFechaAoTerminar, marca);
}

bool FecharaAoTerminar(const QWidget* janela) { return janela && janela->property(kFechaAoTerminar).toBool(); }

void DescarregaTodas() {
  const QList<QWidget*> l = Carregadas();
  for (auto it = l.crbegin(); it != l.crend(); ++it) Descarrega(*it);
}

bool FechaTodas(QList<QPointer<QWidget>>& aguardadas) {
  aguardadas.clear();
  const QList<QWidget*> abertas = Carregadas();
  for (auto it = abertas.crbegin(); it != abertas.crend(); ++it) {
    QPointer<QWidget> w(*it);
    if (Descarrega(w) || !w) continue;
    if (!FecharaAoTerminar(w)) {
      aguardadas.clear();
      return false;
    }
    aguardadas << w;
  }
  return true;
}

}  // namespace Formularios
