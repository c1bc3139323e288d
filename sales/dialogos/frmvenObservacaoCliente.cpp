#include "sales/dialogos/frmvenObservacaoCliente.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/ui/Modals.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

frmvenObservacaoCliente::frmvenObservacaoCliente(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmvenObservacaoCliente"));
  setWindowTitle(QStringLiteral("Observações do Cliente"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* l = new QVBoxLayout(this);
  txtObservacao = new QPlainTextEdit(this);
  txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
  txtObservacao->setEnabled(false);
  l->addWidget(txtObservacao);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  l->addWidget(cmdOK, 0, Qt::AlignRight);
  connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
}

void frmvenObservacaoCliente::showEvent(QShowEvent* e) {
  txtObservacao->setPlainText(Observacao);
  QDialog::showEvent(e);
}

bool frmvenObservacaoCliente::MostraDoCliente(const QString& docto) {
  db::Recordset rs;
  strSql = QStringLiteral("select cf_observacao from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto}) || rs.Eof() || rs.value(0).isNull()) return false;
  frmvenObservacaoCliente janela;
  janela.Observacao = NuloTexto(rs.value(0));
  ui::modals().exec(janela);
  return true;
}
