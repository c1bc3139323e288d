#pragma once
// The check that every text a window shows fits where it is shown: its title in the frame it
// opens in, each label, button, check box and option, each name box the window fills itself
// or the program fills from a look-up (every box with a text, but the one being typed in), and
// each visible heading of its grids. Generic: it walks the window's widgets, so that every
// window of a program is checked the same way.

#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

namespace textos_p {

inline QString nome(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}
// A caption's text as drawn: without the mnemonic's "&" and the tab that brings a shortcut.
inline QString semMnemonico(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t.section(QLatin1Char('\t'), 0, 0);
}
// Whether the widget would be on screen with its window: every parent up to it shown.
inline bool visivel(const QWidget* w, const QWidget* janela) {
  return w->isVisibleTo(janela) && w->width() > 0 && w->height() > 0;
}

}  // namespace textos_p

// The texts of `janela` that do not fit, each as "<widget>: <text> (<needed> > <room>)".
inline QStringList TextosCortados(QWidget* janela) {
  using namespace textos_p;
  QApplication::processEvents();
  QStringList r;
  auto corta = [&r](const QWidget* w, const QString& texto, int precisa, int cabe) {
    if (precisa > cabe)
      r << QStringLiteral("%1: \"%2\" (%3 > %4)").arg(nome(w), texto).arg(precisa).arg(cabe);
  };
  // The title, in bold as the frames draw it, beside the frame's icon and its three buttons.
  {
    QWidget* quadro = qobject_cast<QMdiSubWindow*>(janela->parentWidget()) ? janela->parentWidget() : janela;
    QFont negrito = quadro->font();
    negrito.setBold(true);
    const QString titulo = janela->windowTitle().remove(QStringLiteral("[*]"));
    corta(janela, titulo, QFontMetrics(negrito).horizontalAdvance(titulo), quadro->width() - 110);
  }
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (!visivel(w, janela)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()) || l->property("rolante").toBool())
        continue;
      const QString t = semMnemonico(l->text());
      corta(l, t, l->fontMetrics().horizontalAdvance(t), l->contentsRect().width() - 2 * l->margin() - l->indent());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text().isEmpty()) continue;
      const QString t = semMnemonico(b->text());
      // A push button's text between its bevels; a box's or an option's beside its mark.
      const int marca = qobject_cast<QPushButton*>(b) ? 8 : b->sizeHint().width() - b->fontMetrics().horizontalAdvance(t);
      corta(b, t, b->fontMetrics().horizontalAdvance(t) + marca, b->width());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->text().isEmpty() || qobject_cast<QComboBox*>(e->parentWidget())) continue;
      if (e->hasFocus() || e->property("rolante").toBool()) continue;  // a box being typed in, a path
      if (e->echoMode() != QLineEdit::Normal) continue;
      const QMargins m = e->textMargins();
      corta(e, e->text(), e->fontMetrics().horizontalAdvance(e->text()), e->width() - 8 - m.left() - m.right());
    } else if (auto* t = qobject_cast<QTableView*>(w)) {
      QHeaderView* h = t->horizontalHeader();
      if (!h || h->isHidden() || !t->model()) continue;
      for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
        const QString titulo = t->model()->headerData(i, Qt::Horizontal).toString();
        if (titulo.isEmpty()) continue;
        corta(t, titulo, h->sectionSizeHint(i), h->sectionSize(i));
      }
    }
  }
  return r;
}

// The main window of a program at 1366x768 (its bar, its dispatcher), over company 1 and
// establishment 1 named as long as the register keeps the names, both chosen.
inline std::unique_ptr<frmMenu> ProgramaNaTela(void (*desenho)(widgets::ToolBar&), std::function<void(const QString&)> despacho) {
  cnnBanco.Execute("update empresa set emp_razao = ?, emp_fantasia = ? where emp_codigo = 1",
                   {QStringLiteral("DROGARIA E PERFUMARIA SÃO JOSÉ DOS CAMPOS DO JARDIM AMÉRICA"),
                    QStringLiteral("DROGARIA SÃO JOSÉ DOS CAMPOS DO JARDIM AMÉRICA E VILA ADYANA")});
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (1, 1, ?, 'N')",
                   {QStringLiteral("DROGARIA SÃO JOSÉ DOS CAMPOS - LOJA CENTRO AV. NOVE DE JULHO")});
  intEmpresa = 1;
  intEstab = 1;
  frmBotoes b(desenho);
  b.Form_Load();
  auto menu = std::make_unique<frmMenu>(std::move(despacho));
  menu->Form_Load();
  menu->resize(1366, 738);
  menu->show();
  return menu;
}

// Opens each window by its name as the menus do (in the main window's area, or over it), checks
// its texts and closes it; a window that refuses to open here has said why and is passed over.
// Answers how many were checked.
inline int ConfereTextosDasJanelas(const QStringList& janelas) {
  int vistas = 0;
  for (const QString& nome : janelas) {
    if (!Formularios::Registrado(nome)) continue;
    SCOPED_TRACE(nome.toStdString());
    QWidget* w = Formularios::Cria(nome);
    if (!w) continue;
    ++vistas;
    Formularios::MostraModeless(w);
    QApplication::processEvents();
    for (const QString& c : TextosCortados(w)) ADD_FAILURE() << nome.toStdString() << " " << c.toStdString();
    Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return vistas;
}

}  // namespace shelltest
