#include "common/shell/Despacho.h"

#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/frmMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace Despacho {

QWidget* AbreUnica(const QString& nome, Modo modo) {
  QWidget* w = Formularios::Carregada(nome);
  const bool nova = !w;
  if (nova) w = Formularios::Cria(nome);
  if (!w) return nullptr;
  objFormAtivo = w;
  if (modo == Modo::Modal) {
    Formularios::MostraModal(w);
    return w;
  }
  if (nova) Formularios::MostraModeless(w);
  else Mostra(w);
  return w;
}

void Cascata() {
  frmMenu* m = frmMenu::instancia();
  if (!m) return;
  // The cascade places the windows; each keeps the size it had (the cascade would grow one laid
  // out to fit the screen to its preferred size, past the area), and its steps, which push the
  // last windows down, leave each whole inside the area.
  QList<std::pair<QPointer<QMdiSubWindow>, QSize>> tamanhos;
  for (QMdiSubWindow* sub : m->mdiArea()->subWindowList()) tamanhos.append({sub, sub->size()});
  m->mdiArea()->cascadeSubWindows();
  for (const auto& [sub, tamanho] : tamanhos)
    if (sub && !sub->isMaximized() && !sub->isMinimized()) sub->resize(tamanho);
  Formularios::RecolocaNaArea();
}

void FechaTodas() {
  for (QWidget* w : Formularios::Carregadas())
    if (w->objectName() != QLatin1String("frmMenu")) Formularios::Descarrega(w);
}

void TrazParaFrente(const QString& ferramenta) {
  if (ferramenta.left(3).toUpper() != QLatin1String("FRM")) return;
  for (QWidget* w : Formularios::Carregadas())
    if (w->objectName() == ferramenta) objFormAtivo = w;
  if (objFormAtivo) Mostra(objFormAtivo);
}

void Mostra(QWidget* janela) {
  if (!janela) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
    sub->show();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    Formularios::FocaCampo(janela);
    return;
  }
  janela->show();
  janela->raise();
  janela->activateWindow();
  janela->setFocus();
}

}  // namespace Despacho
