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
#include "platform/ui/Clock.h"
#include "platform/widgets/ColunasAoConteudo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <iostream>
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
  // The window inside its area (the main window's, else the screen): what lies past an edge is
  // not seen.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget()); sub && sub->mdiArea()) {
    const QRect area = sub->mdiArea()->viewport()->rect();
    if (!area.contains(sub->geometry()))
      r << QStringLiteral("%1: the window (%2,%3 %4x%5) past its area (%6x%7)")
               .arg(nome(janela)).arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())
               .arg(area.width()).arg(area.height());
  } else if (janela->isWindow() && janela->screen()) {
    const QRect area = janela->screen()->availableGeometry();
    const QRect quadro = janela->frameGeometry();
    if (quadro.left() < area.left() || quadro.right() > area.right())
      r << QStringLiteral("%1: the window (%2..%3) past the screen (%4..%5)")
               .arg(nome(janela)).arg(quadro.left()).arg(quadro.right()).arg(area.left()).arg(area.right());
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
      QAbstractItemModel* m = t->model();
      const int linhas = qMin(m->rowCount(), 50);
      for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
        const QString titulo = m->headerData(i, Qt::Horizontal).toString();
        if (!titulo.isEmpty()) corta(t, titulo, h->sectionSizeHint(i), h->sectionSize(i));
        // The rows' texts in their column, and the column in the grid's sight.
        // A cell's text between the style's margins (the focus frame's and one pixel each side).
        const int margem = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
        int maior = 0;
        QString texto;
        for (int linha = 0; linha < linhas; ++linha) {
          // What the grid sizes the column for: the whole text, or the part it promises (a path's end).
          const QVariant medido = m->data(m->index(linha, i), widgets::ColunasAoConteudo::TextoMedido);
          const QString c = medido.isValid() ? medido.toString() : m->data(m->index(linha, i)).toString();
          const int largura = t->fontMetrics().horizontalAdvance(c) + margem;
          if (largura > maior) {
            maior = largura;
            texto = c;
          }
        }
        if (maior > margem) corta(t, titulo + ": " + texto, maior, h->sectionSize(i));
        // A grid whose columns together fit the screen shows them all without its bar.
        if (linhas > 0 && t->horizontalScrollBar()->maximum() > 0 && h->length() <= t->screen()->availableGeometry().width() &&
            h->sectionViewportPosition(i) + h->sectionSize(i) > t->viewport()->width())
          r << QStringLiteral("%1: \"%2\" beyond the grid's sight").arg(nome(t), titulo);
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

// Rows as long as the registers keep them, for the windows that show rows on opening: three
// price tables, a product with a 13-digit bar code and a 60-character description priced in
// each, a customer and a seller of 60 characters.
inline void DadosMaisLongos() {
  for (int t : {1, 2, 3})
    cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, ?, ?, 'N')",
                     {t, QStringLiteral("TABELA DE PREÇOS %1 - CONVÊNIOS E CLIENTES ESPECIAIS DA LOJA").arg(t)});
  const QString codigo = QStringLiteral("7891058001155");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values (?, ?, 'P', 'CX')",
                   {codigo, QStringLiteral("BUTILBROMETO DE ESCOPOLAMINA 100MG 20 COMPRIMIDOS REVESTIDOS")});
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, prod_estatual, "
                   "prod_cusme) values (1, 1, ?, 'A', 1234, 123.4567)", {codigo});
  for (int t : {1, 2, 3})
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, ?, ?)",
                     {codigo, t, 1234.56});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_cidade, cf_uf) "
                   "values ('111.444.777-35', '00012', ?, 2, 'N', ?, 'SP')",
                   {QStringLiteral("MARIA APARECIDA DOS SANTOS CONCEIÇÃO DE OLIVEIRA FERREIRA LI"),
                    QStringLiteral("SÃO JOSÉ DOS CAMPOS")});
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status) values (1, 7, ?, 'A')",
                   {QStringLiteral("JOSÉ BENEDITO CARVALHO DE ALBUQUERQUE CAVALCANTI MONTEIRO FI")});
  // Today's delivery of a sale of theirs, to a street, district and city as long as the
  // delivery register keeps them, in the hands of a courier named as long as the staff's.
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                   "values (1, 8, ?, 'T', 'N')",
                   {QStringLiteral("ANTÔNIO CARLOS DE SOUZA BRAGANÇA E VASCONCELOS DE ALBUQUERQU")});
  const QDateTime agora(ui::clock().today(), QTime(9, 30));
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, col_codigo, ped_emissao, "
                   "ped_hora_venda, ped_total, ped_status) values (1, 1, 900123, 'A', '111.444.777-35', 7, ?, ?, 1234.56, 2)",
                   {agora, agora});
  cnnBanco.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, col_codigo, ent_romaneio, "
                   "ent_status, ent_data, ent_ender, ent_bairro, ent_cidade, ent_uf) "
                   "values (1, 1, 900123, 'A', 8, 123456, 1, ?, ?, ?, ?, 'SP')",
                   {agora, QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 1234 AP"),
                    QStringLiteral("JARDIM DAS INDÚSTRIAS E VILA INDUSTRIAL"),
                    QStringLiteral("SÃO JOSÉ DOS CAMPOS - VALE DO PARAÍBA SP")});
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
    // Each page of its tabs in turn, as a user leafs through them.
    QStringList cortados = TextosCortados(w);
    QPointer<QWidget> janela = w;
    for (QPointer<QTabWidget> abas : w->findChildren<QTabWidget*>()) {
      if (!abas->isVisibleTo(w)) continue;
      const int antes = abas->currentIndex();
      for (int i = 0; janela && abas && i < abas->count(); ++i) {
        if (i == antes || !abas->isTabEnabled(i) || !abas->isTabVisible(i)) continue;
        abas->setCurrentIndex(i);
        QApplication::processEvents();
        if (!janela) break;
        for (const QString& c : TextosCortados(w))
          if (!cortados.contains(c)) cortados << QStringLiteral("[%1] %2").arg(abas->tabText(i), c);
      }
      if (!janela) break;
      if (abas) abas->setCurrentIndex(antes);
    }
    if (!janela) continue;  // it closed itself on opening, having said why
    // Its entry in the "Janelas" menu has a caption.
    if (const widgets::Band* b = Menu::Barra().band(QStringLiteral("bndJanelas")); b && w->property("_vesk_protocolo").isValid()) {
      const widgets::Tool* entrada = b->tool(w->objectName());
      EXPECT_NE(entrada, nullptr);
      if (entrada) {
        EXPECT_FALSE(entrada->caption.trimmed().isEmpty()) << "an entry of \"Janelas\" without a caption";
      }
    }
    for (const QString& c : cortados) ADD_FAILURE() << nome.toStdString() << " " << c.toStdString();
    Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return vistas;
}

}  // namespace shelltest
