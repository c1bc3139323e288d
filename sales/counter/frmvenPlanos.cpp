#include "sales/counter/frmvenPlanos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "sales/posting/RegrasVenda.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

frmvenPlanos::frmvenPlanos(QWidget* parent) : frmvenPlanos(QVariantList(), parent) {}

frmvenPlanos::frmvenPlanos(const QVariantList& parametros, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvenPlanos"));
  setWindowTitle(QStringLiteral("Selecione os planos de pagamento"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  lstPlanos = new QListWidget(this);
  lstPlanos->setObjectName(QStringLiteral("lstPlanos"));
  lstPlanos->setEnabled(false);
  chkTodos = new QCheckBox(QStringLiteral("&Todos"), this);
  chkTodos->setObjectName(QStringLiteral("chkTodos"));
  chkTodos->setChecked(true);
  cmdContinua = new QPushButton(QStringLiteral("&Continua >>>"), this);
  cmdContinua->setObjectName(QStringLiteral("cmdContinua"));
  l->addWidget(lstPlanos);
  l->addWidget(chkTodos);
  l->addWidget(cmdContinua);
  connect(chkTodos, &QCheckBox::toggled, this, [this](bool todos) { lstPlanos->setEnabled(!todos); });
  connect(cmdContinua, &QPushButton::clicked, this, &frmvenPlanos::cmdContinua_Click);
  lstPlanos->installEventFilter(this);
  chkTodos->installEventFilter(this);

  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento..."));
  const bool aberta = abretabela(adoRSAux, strSql, cnnBanco, 1, parametros);
  MensagemStatus(QString());
  if (!aberta) return;
  if (adoRSAux.Eof()) {
    strMensagem = QStringLiteral("Não há nenhuma condição de pagamento cadastrada para essa empresa!");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Pedidos");
    Mensagem();
    vazia_ = true;
    return;
  }
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    auto* i = new QListWidgetItem(NuloTexto(adoRSAux.value("cpr_descricao")), lstPlanos);
    i->setData(Qt::UserRole, NuloNumero(adoRSAux.value("cpr_num")));
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Unchecked);
  }
}

void frmvenPlanos::cmdContinua_Click() {
  QList<int> marcados;
  for (int i = 0; i < lstPlanos->count(); ++i)
    if (lstPlanos->item(i)->checkState() == Qt::Checked) marcados << lstPlanos->item(i)->data(Qt::UserRole).toInt();
  strSql = RegrasVenda::FiltroPlanos(strSql, chkTodos->isChecked(), marcados);
  accept();
}

bool frmvenPlanos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == lstPlanos) chkTodos->setFocus();
      else if (o == chkTodos) cmdContinua->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
