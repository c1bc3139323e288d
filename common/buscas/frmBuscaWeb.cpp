#include "common/buscas/frmBuscaWeb.h"

#include "common/FuncoesDiv.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "common/relatorio/xaLista.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "platform/widgets/ArrayGrid.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

frmBuscaWeb::frmBuscaWeb(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmBuscaWeb"));
  setWindowTitle(QStringLiteral("Consulta de nome na WebService"));
  // No close box: the window is left by a pick or by "&Fechar".
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  tdbNomeWeb = new widgets::ArrayGrid(this);
  tdbNomeWeb->setObjectName(QStringLiteral("tdbNomeWeb"));
  tdbNomeWeb->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tdbNomeWeb->setSelectionBehavior(QAbstractItemView::SelectRows);
  tdbNomeWeb->installEventFilter(this);
  l->addWidget(tdbNomeWeb);
  cmdVoltar = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
  cmdVoltar->setAutoDefault(false);
  l->addWidget(cmdVoltar, 0, Qt::AlignRight);
  connect(cmdVoltar, &QPushButton::clicked, this, [this] { reject(); });
  connect(tdbNomeWeb, &QAbstractItemView::doubleClicked, this, [this] { Escolhe(); });
  tdbNomeWeb->Vincula(&xaLista, {{QStringLiteral("Chapa"), 80, true},
                                 {QStringLiteral("Cartão"), 140, true},
                                 {QStringLiteral("Titular"), 260, true},
                                 {QStringLiteral("Cartão"), 260, true}});
  resize(760, 300);
  Janelas::AjustaTela(this);
  move(x(), 3000 / 15);
}

void frmBuscaWeb::Escolhe() {
  const int linha = tdbNomeWeb->Linha();
  if (linha < xaLista.LowerBound(1) || linha > xaLista.UpperBound(1)) return;
  RetornoFormAtivo::Escreve(Formularios::Carregada(QStringLiteral("frmConsultaCartao")), QStringLiteral("tdbCartao"),
                            FuncoesDiv::NuloTexto(xaLista.Value(linha, 1)));
  accept();
}

bool frmBuscaWeb::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbNomeWeb && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Escolhe();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
