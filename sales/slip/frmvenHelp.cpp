#include "sales/slip/frmvenHelp.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

const QList<frmvenHelp::Linha>& frmvenHelp::Linhas() {
  static const QList<Linha> l = {
      {"F2 ->", "Cancela Itens"},          {"F3 ->", "Cancela Cupom"},         {"F4 ->", "Encerra a Vista"},
      {"F5 ->", "Encerra a Prazo"},        {"F6 ->", "Desconto"},              {"F7 ->", "Acréscimo"},
      {"F8 ->", "Pesquisa de Clientes"},   {"F9 -> ", "Pesquisa de Vendedor"}, {"F10 -> ", "Tabela de Preço"},
      {"F11 -> ", "Balança"},              {"F12 -> ", "Altera Quantidades"},  {"Ctrl + B ->", "Ativar Gaveta"}};
  return l;
}

frmvenHelp::frmvenHelp(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmvenHelp"));
  setWindowTitle(QStringLiteral("Funções da tela de pdv"));
  auto* g = new QGridLayout(this);
  g->setHorizontalSpacing(12);
  int i = 0;
  for (const Linha& l : Linhas()) {
    auto* tecla = new QLabel(QString::fromUtf8(l.tecla), this);
    tecla->setObjectName(QStringLiteral("lblTecla%1").arg(i));
    tecla->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold"));
    auto* funcao = new QLabel(QString::fromUtf8(l.funcao), this);
    funcao->setObjectName(QStringLiteral("lblFuncao%1").arg(i));
    funcao->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold"));
    g->addWidget(tecla, i, 0);
    g->addWidget(funcao, i, 1);
    ++i;
  }
  // Fixed size: the layout's own.
  g->setSizeConstraint(QLayout::SetFixedSize);
}

void frmvenHelp::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!tela) return;
  QRect r = frameGeometry();
  r.moveCenter(tela->availableGeometry().center());
  move(r.topLeft());
}
