#include "sales/deliveries/frmvenEntregas6.h"

#include "platform/widgets/KitJanela.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/FuncoesGrade.h"
#include "sales/deliveries/EstadoEntrega.h"
#include "platform/widgets/ListGrid.h"

#include <QKeyEvent>
#include <QVBoxLayout>

using namespace FuncoesDiv;

DialogoEntrega::DialogoEntrega(const char* nome, const QString& titulo, QWidget* pai) : QDialog(pai) {
  setObjectName(QString::fromLatin1(nome));
  setWindowTitle(titulo);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  gridDados = new widgets::ListGrid(this);
  gridDados->setObjectName(QStringLiteral("gridDados"));
  gridDados->setAlternatingRowColors(true);
  gridDados->setSortingEnabled(true);
  gridDados->setMarcaVarias(true);
  gridDados->setTextoNavegador(QStringLiteral("Registro: | de"));
  gridDados->setMantemColunas(true);
  gridDados->installEventFilter(this);
  v->addWidget(gridDados);
  resize(620, 320);
}

void DialogoEntrega::SetPedido(short empresa, short estab, double pedido, const QString& compl_) {
  widgets::LayoutGrade layout;
  for (const auto& [campo, titulo] : colunas()) {
    widgets::ColunaGrade c;
    c.campo = campo;
    c.titulo = titulo;
    if (campo == QLatin1String("item_qtde")) c.formato = QStringLiteral("#,##0.00");
    layout.colunas << c;
  }
  gridDados->setLayoutGrade(layout);
  if (!abretabela(rs_, consulta(), cnnBanco, 1, {int(empresa), int(estab), qint64(pedido), compl_})) {
    gridDados->Vincula(nullptr);
    return;
  }
  double linha = 0;
  AtualizaGrade(rs_, *gridDados, linha);
}

void DialogoEntrega::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
}

bool DialogoEntrega::eventFilter(QObject* o, QEvent* e) {
  if (widgets::EnterAvanca(this, e)) return true;
  return QDialog::eventFilter(o, e);
}

frmvenEntregas6::frmvenEntregas6(QWidget* pai)
    : DialogoEntrega("frmvenEntregas6", QStringLiteral("Rezeza - Controle de Entregas - Produtos"), pai) {}

QString frmvenEntregas6::consulta() const {
  const QString descr = strBanco == QLatin1String("Oracle")
                            ? QStringLiteral("nvl(a.item_descr, b.prod_descr)")
                            : QStringLiteral("iif(a.item_descr is null, b.prod_descr, a.item_descr)");
  return QStringLiteral("select a.item_numero, ") + descr + QStringLiteral(" as descricao, a.item_qtde from") +
         NomeTabela(QStringLiteral("pedidos_itens")) + QStringLiteral("a inner join") +
         NomeTabela(QStringLiteral("produtos")) +
         QStringLiteral("b on b.prod_codigo = a.prod_codigo where a.emp_codigo = ? and a.est_codigo = ? and "
                        "a.ped_numero = ? and a.ped_compl = ? order by a.item_numero");
}

QList<QPair<QString, QString>> frmvenEntregas6::colunas() const {
  return {{QStringLiteral("item_numero"), QStringLiteral("Item")},
          {QStringLiteral("descricao"), QStringLiteral("Descrição")},
          {QStringLiteral("item_qtde"), QStringLiteral("Qtde.")}};
}

frmvenEntregas7::frmvenEntregas7(QWidget* pai)
    : DialogoEntrega("frmvenEntregas7", QStringLiteral("Rezeza - Controle de Entregas - Histórico"), pai) {}

QString frmvenEntregas7::consulta() const {
  return QStringLiteral("select ent_st_datahora, ") + entregas::RotuloStatusSQL(QStringLiteral("ent_st_status")) +
         QStringLiteral(" as ent_st_status, ent_st_observacao, ent_st_usuario from") +
         NomeTabela(QStringLiteral("entregas_status")) +
         QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? "
                        "order by ent_st_sequencia");
}

QList<QPair<QString, QString>> frmvenEntregas7::colunas() const {
  return {{QStringLiteral("ent_st_datahora"), QStringLiteral("Data/Hora")},
          {QStringLiteral("ent_st_status"), QStringLiteral("Status")},
          {QStringLiteral("ent_st_observacao"), QStringLiteral("Observação")},
          {QStringLiteral("ent_st_usuario"), QStringLiteral("Usuário")}};
}
