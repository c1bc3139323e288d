#pragma once
// What the sale screens' test fixtures share: a session on a fresh database with the fake
// clock on 10/03/2026 10:00, the main window, company 1 with its establishment, a seller, a
// payment condition and a price table; helpers for statements, parameters and prices; the
// screens a test opens, closed (their close question answered) after each test.

#include "common/FuncoesDiv.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Currency.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QTest>

namespace telavendatest {

// The cashier's keys on the shown window: each key goes to the field that has the focus.
inline QString focado() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QStringLiteral("(nenhum)");
}
inline void teclaNoFoco(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), k, m);
}
inline void digitaNoFoco(const char* texto) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(texto)); }
// The counter's and the orders window's header picks (the first seller and nature of their
// lists) and a product line typed on their items page: the code looked up, the quantity and
// the line included; false when the code was not found.
template <class Janela>
void EscolheVendedorENatureza(Janela* w) {
  w->cmbVendedor->setCurrentIndex(0);
  w->cmbVendedor_Click();
  w->cmbNatOper->setCurrentIndex(0);
}
template <class Janela>
bool DigitaItem(Janela* w, const QString& codigo, const vb::Currency& qtde) {
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText(codigo);
  if (!w->leprodutos()) return false;
  w->tdbQtde->setDinheiro(qtde);
  w->Incluir();
  return true;
}
// The same line typed key by key into the shown window: the items page's tab clicked, the code
// and Enter (the lookup moves the focus on), Tab past an editable unit price, the quantity over
// the one proposed; then the line included by the tool bar's include; false when the code was not
// found or the focus did not follow.
template <class Janela>
bool DigitaItemPorTeclas(Janela* w, const char* codigo, const char* qtde) {
  QTabBar* abas = w->tabDados->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
  if (w->tabDados->currentIndex() != 1) return false;
  w->tdbCodigo->setFocus();
  if (focado() != QLatin1String("tdbCodigo")) return false;
  w->tdbCodigo->selectAll();
  digitaNoFoco(codigo);
  teclaNoFoco(Qt::Key_Return);
  QApplication::processEvents();
  if (focado() == QLatin1String("tdbVlUnit")) teclaNoFoco(Qt::Key_Tab);
  if (focado() != QLatin1String("tdbQtde")) return false;
  digitaNoFoco(qtde);
  w->Incluir();
  return true;
}
// The window shown and active, as on the cashier's screen.
inline void mostraAtiva(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

template <class Janela>
class TelaVendaBase : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    relogio = std::make_shared<ui::FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    relogioAntigo = ui::setClock(relogio);
    janelaPrincipal();
    intEmpresa = 1;
    intEstab = 1;
    estabelecimento(1, 1, "Loja Centro");
    exec("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 7, 'ANA', 'V', 'N')");
    exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 1, 'A VISTA', 'N')");
    exec("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCAO', 'N')");
  }
  void TearDown() override {
    for (QWidget* w : abertas)
      if (w) {
        testkit::messages().answerAll();
        fecha(w);
      }
    if (relogioAntigo) ui::setClock(relogioAntigo);
    ShellTest::TearDown();
  }
  void exec(const char* sql) { cnnBanco.Execute(QString::fromUtf8(sql)); }
  void parametro(int t, const QString& p, const QString& v) {
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                     {t, p, v});
  }
  // A price of table 1 (texts in the regional format).
  void preco(const QString& cod, const char* valor, const char* desconto) {
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto) "
                     "values (1, 1, ?, 1, ?, ?)",
                     {cod, vb::Currency::parse(QString::fromUtf8(valor)).toDouble(),
                      vb::Currency::parse(QString::fromUtf8(desconto)).toDouble()});
  }
  Janela* abre() {
    auto* w = new Janela;
    abertas << w;
    return w;
  }
  // A screen done with: closed (its close question answered) and gone, the responder left as it
  // was. A test that opens one screen after another closes each so: every open screen filters
  // every event of the program, and a run of them slows every later key.
  static void fecha(QWidget* w) {
    if (!w) return;
    auto& m = testkit::messages();
    const bool todas = m.answeringAll();
    const qsizetype vistas = m.shown.size();
    m.answerAll();
    w->close();
    delete w;
    m.answerAll(todas);
    m.shown.resize(vistas);
  }

  std::shared_ptr<ui::FakeClock> relogio;
  std::shared_ptr<ui::Clock> relogioAntigo;
  QList<QPointer<Janela>> abertas;
};

}  // namespace telavendatest
