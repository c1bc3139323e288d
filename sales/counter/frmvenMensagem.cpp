// The two small message dialogs of the sale: the plain message window and the order remark.

#include "sales/counter/frmvenMensagem.h"

#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/ListGrid.h"
#include "sales/counter/frmvenConfirmaObs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QFont mensagemNegrito(QFont f) {
  f.setBold(true);
  return f;
}
}  // namespace

frmvenMensagem::frmvenMensagem(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenMensagem"));
  setWindowTitle(QStringLiteral("Sistema Controle de Caixa"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  lblMensagem = new QLabel(QStringLiteral("Sistema Controle de Caixa"), this);
  lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
  lblMensagem->setAlignment(Qt::AlignCenter);
  lblMensagem->setWordWrap(true);
  lblMensagem->setFont(mensagemNegrito(lblMensagem->font()));
  v->addWidget(lblMensagem);
  Command1 = new QPushButton(QStringLiteral("&OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  v->addWidget(Command1, 0, Qt::AlignCenter);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

frmvenConfirmaObs::frmvenConfirmaObs(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenConfirmaObs"));
  setWindowTitle(QStringLiteral("Observação do Pedido"));
  auto* v = new QVBoxLayout(this);
  tdbDescItem = new QPlainTextEdit(this);
  tdbDescItem->setObjectName(QStringLiteral("tdbDescItem"));
  v->addWidget(tdbDescItem);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setFont(mensagemNegrito(cmdOK->font()));
  cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  v->addWidget(cmdOK, 0, Qt::AlignRight);
  connect(cmdOK, &QPushButton::clicked, this, &frmvenConfirmaObs::cmdOK_Click);
}

void frmvenConfirmaObs::cmdOK_Click() {
  auto* grade = qobject_cast<widgets::ListGrid*>(RetornoFormAtivo::Controle(objFormAtivo, QStringLiteral("grdPedidos")));
  const int linha = grade ? grade->Row() : 0;
  if (linha > 0) {
    const QString texto = tdbDescItem->toPlainText();
    QAbstractItemModel* m = grade->model();
    // The grid's own cell when it takes edits, else the bound row's field of that position.
    if (m->columnCount() <= 13 || !m->setData(m->index(linha - 1, 13), texto)) {
      db::Recordset* rs = grade->recordset();
      if (rs && rs->isOpen() && rs->mode() != db::Mode::Static && rs->fieldCount() > 13 && rs->isWritable(13)) {
        rs->setAbsolutePosition(linha);
        rs->setValue(13, texto);
        grade->viewport()->update();
      }
    }
  }
  accept();
}
