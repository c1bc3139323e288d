#include "common/shell/Janelas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/frmMenu.h"
#include "platform/ui/Modals.h"
#include "platform/widgets/Dimensiona.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>

namespace Janelas {

using FuncoesDiv::MensagemStatus;

void IncluiJanela(QWidget* janela) {
  widgets::ToolBar& bar = Menu::Barra();
  widgets::Band* b = bar.band(QStringLiteral("bndJanelas"));
  if (!b) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Banda inexistente: bndJanelas"));
  widgets::Tool t;
  t.id = b->count() + 1000;
  t.name = janela->objectName();
  t.caption = janela->windowTitle();
  t.checked = false;
  t.enabled = t.visible = true;
  t.style = kEstiloEntrada;
  t.beginGroup = b->count() + 1 == 3;
  b->add(t);
  // A window that joins before its caption is set (from its constructor) is listed under the
  // first caption it takes; later titles (a record count) leave the entry as designed.
  QObject::connect(janela, &QWidget::windowTitleChanged, janela, [nome = t.name](const QString& titulo) {
    widgets::ToolBar& barra = Menu::Barra();
    widgets::Band* banda = barra.band(QStringLiteral("bndJanelas"));
    widgets::Tool* entrada = banda ? banda->tool(nome) : nullptr;
    if (!entrada || !entrada->caption.trimmed().isEmpty() || titulo.trimmed().isEmpty()) return;
    entrada->caption = titulo;
    barra.RecalcLayout();
  });
  Formularios::NotaCarregada(janela);
  bar.RecalcLayout();
}

void RetiraJanela(QWidget* janela) {
  if (!janela) return;
  RetiraJanelaPorNome(janela->objectName());
}

void RetiraJanelaPorNome(const QString& nome) {
  widgets::ToolBar& bar = Menu::Barra();
  widgets::Band* b = bar.band(QStringLiteral("bndJanelas"));
  if (!b) return;
  b->remove(nome);
  // The fixed entries stay apart from the window entries: the first window entry (the
  // third entry) begins a group, the others do not.
  for (int i = 0; i < b->count(); ++i) b->at(i).beginGroup = (i == 2);
  bar.RecalcLayout();
  DesabilitaSemJanela(bar);
}

const QStringList& FerramentasDeJanela() {
  static const QStringList ferramentas = {
      QStringLiteral("btnGeralAtualiza"),  QStringLiteral("btnGeralExcluir"),  QStringLiteral("btnGeralIncluir"),
      QStringLiteral("btnGeralLimpar"),    QStringLiteral("btnGeralFiltrar"),  QStringLiteral("btnGeralConsultar"),
      QStringLiteral("btnGeralPrimeiro"),  QStringLiteral("btnGeralAnterior"), QStringLiteral("btnGeralProximo"),
      QStringLiteral("btnGeralUltimo")};
  return ferramentas;
}

void DesabilitaSemJanela(widgets::ToolBar& bar) {
  const widgets::Band* b = bar.band(QStringLiteral("bndJanelas"));
  // The band's two fixed entries: "Organizar em Cascata" and "Fechar todas".
  if (!b || b->count() > 2) return;
  for (const QString& f : FerramentasDeJanela())
    if (bar.exists(f)) bar.setEnabled(f, false);
  bar.Refresh();
}

QRect PosicaoMoldura(const QRect& area, const QSize& cliente, const QSize& minimo, const QMargins& moldura,
                     int topoLivre) {
  QRect livre = area;
  const int alturaMoldura = moldura.top() + moldura.bottom();
  // Below the main window's menu and tool bar while the window fits there at its smallest.
  if (topoLivre > area.top() && topoLivre + minimo.height() + alturaMoldura <= area.bottom() + 1) livre.setTop(topoLivre);
  const QSize espaco = livre.marginsRemoved(moldura).size();
  const QSize tamanho = cliente.boundedTo(espaco).expandedTo(minimo);
  const QSize externo = tamanho.grownBy(moldura);
  return QRect(livre.left() + qMax(0, (livre.width() - externo.width()) / 2), livre.top(), externo.width(),
               externo.height());
}

void AjustaTela(QWidget* janela) {
  MensagemStatus(QStringLiteral("Ajustando tela..."));
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
    // A child of the MDI area, at the top of its viewport.
    const QSize area = sub->mdiArea() ? sub->mdiArea()->viewport()->size() : QSize();
    if (area.isValid() && (sub->width() > area.width() || sub->height() > area.height()))
      sub->resize(sub->size().boundedTo(area).expandedTo(sub->minimumSizeHint()));
    widgets::CabeTitulo(janela);
    sub->move(qMax(0, (area.width() - sub->frameGeometry().width()) / 2), 0);
  } else if (QScreen* s = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen()) {
    // A window of its own: its frame (title bar included) inside the screen's work area. Before
    // it is shown its frame is not known yet: the main window's, drawn by the same window
    // manager, stands for it.
    // A window never shown nor sized takes its size hint when shown: it is placed at that size.
    if (!janela->isVisible() && !janela->testAttribute(Qt::WA_Resized)) janela->adjustSize();
    widgets::CabeTitulo(janela);
    frmMenu* m = frmMenu::instancia();
    const bool menuVisivel = m && m != janela && m->isVisible() && m->screen() == s;
    QMargins moldura;
    if (janela->isVisible())
      moldura = QMargins(janela->geometry().left() - janela->frameGeometry().left(),
                         janela->geometry().top() - janela->frameGeometry().top(),
                         janela->frameGeometry().right() - janela->geometry().right(),
                         janela->frameGeometry().bottom() - janela->geometry().bottom());
    else if (menuVisivel)
      moldura = QMargins(m->geometry().left() - m->frameGeometry().left(), m->geometry().top() - m->frameGeometry().top(),
                         m->frameGeometry().right() - m->geometry().right(),
                         m->frameGeometry().bottom() - m->geometry().bottom());
    const int topoLivre = menuVisivel ? m->mdiArea()->mapToGlobal(QPoint(0, 0)).y() : s->availableGeometry().top();
    const QRect r = PosicaoMoldura(s->availableGeometry(), janela->size(), janela->minimumSizeHint().expandedTo(janela->minimumSize()),
                                   moldura, topoLivre);
    const QSize cliente = r.marginsRemoved(moldura).size();
    if (cliente != janela->size()) janela->resize(cliente);
    // The position of a window is that of its frame.
    janela->move(r.topLeft());
  }
  MensagemStatus(QString());
}

void LimpaCampos(QWidget* janela) {
  MensagemStatus(QStringLiteral("Limpando campos..."));
  for (QWidget* c : janela->findChildren<QWidget*>()) {
    // Grids keep their rows, and so do the editors that live inside them.
    bool dentroDeGrade = false;
    for (QWidget* p = c; p && p != janela; p = p->parentWidget())
      if (qobject_cast<QAbstractItemView*>(p) && !qobject_cast<QListWidget*>(p)) dentroDeGrade = true;
    if (dentroDeGrade) continue;
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
      if (!qobject_cast<QAbstractSpinBox*>(c->parentWidget())) e->clear();
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
      t->clear();
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(c)) {
      pt->clear();
    } else if (auto* sp = qobject_cast<QSpinBox*>(c)) {
      sp->setValue(0);
    } else if (auto* dsp = qobject_cast<QDoubleSpinBox*>(c)) {
      dsp->setValue(0);
    } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
      if (cb->isEditable()) cb->setEditText(QString());
      cb->setCurrentIndex(-1);
    } else if (auto* lw = qobject_cast<QListWidget*>(c)) {
      lw->setCurrentRow(-1);
      lw->clearSelection();
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      if (b->isCheckable()) {
        // Option buttons of an exclusive group cannot be unset one by one.
        const bool exclusivo = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusivo);
      }
    }
  }
  MensagemStatus(QString());
}

short BuscaItemDataCombo(const QComboBox* caixa, int codigo) {
  for (int i = 0; i < caixa->count(); ++i)
    if (caixa->itemData(i).isValid() && caixa->itemData(i).toInt() == codigo) return short(i);
  return -1;
}

short BuscaItemDataLista(const QListWidget* lista, int codigo) {
  for (int i = 0; i < lista->count(); ++i) {
    const QVariant d = lista->item(i)->data(Qt::UserRole);
    if (d.isValid() && d.toInt() == codigo) return short(i);
  }
  return -1;
}

void AtualizaSeletorEmpresa() {
  for (QWidget* w : Formularios::Carregadas()) {
    QWidget* c = w->findChild<QWidget*>(QStringLiteral("quadelresa"));
    auto* s = dynamic_cast<SeletorEmpresa*>(c);
    if (!s) continue;
    try {
      s->setConexao(&cnnBanco);
      s->setESQL(strBanco == QLatin1String("SQLServer"));
      s->setCodigo(intEmpresa);
    } catch (...) {
      // one selector's failure does not keep the others from the new company
    }
  }
}

QString FiltraProdutos(const QString& aliasDetalhe, const QString& aliasProduto) {
  // One dialog for the run of the program: its choices outlive each showing. It is made anew
  // only when it has gone (unloaded with every window at a log-off).
  static QPointer<QWidget> dlg;
  const QString nome = QStringLiteral("frmFiltraProdutos");
  if (!Formularios::Registrado(nome)) {
    // The program's windows were registered anew without it: the old one goes too.
    delete dlg.data();
    return {};
  }
  if (!dlg) dlg = Formularios::Cria(nome);
  if (!dlg) return {};
  dlg->setProperty("Letra_FiltraPD", aliasDetalhe);
  dlg->setProperty("Letra_FiltraP", aliasProduto);
  ui::modals().exec(*dlg);
  if (!dlg) return {};
  return dlg->property("String_Filtra").toString();
}

}  // namespace Janelas
