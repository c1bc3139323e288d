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

void AjustaTela(QWidget* janela) {
  MensagemStatus(QStringLiteral("Ajustando tela..."));
  QWidget* alvo = janela;
  QSize area;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
    alvo = sub;
    if (sub->mdiArea()) area = sub->mdiArea()->viewport()->size();
  } else if (QScreen* s = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen()) {
    area = s->availableGeometry().size();
  }
  // A window taller or wider than the area shrinks to it, as far as its layout lets it.
  if (area.isValid() && (alvo->width() > area.width() || alvo->height() > area.height()))
    alvo->resize(alvo->size().boundedTo(area).expandedTo(alvo->minimumSizeHint()));
  // The whole title in sight.
  if (alvo != janela) widgets::CabeTitulo(janela);
  alvo->move(qMax(0, (area.width() - alvo->frameGeometry().width()) / 2), 0);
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
