#include "sales/dialogos/DescricaoLinha.h"

#include "common/Sessao.h"
#include "platform/widgets/ArrayGrid.h"
#include "sales/dialogos/DialogoBase.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DescricaoLinha::DescricaoLinha(QWidget* parent, const QString& nome, const QString& titulo) : QDialog(parent) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  tdbDescItem = new QPlainTextEdit(this);
  tdbDescItem->setObjectName(QStringLiteral("tdbDescItem"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(tdbDescItem, 1);
  l->addWidget(cmdOK, 0, Qt::AlignRight);
  resize(420, 180);
  setFixedSize(size());
  connect(cmdOK, &QPushButton::clicked, this, &DescricaoLinha::cmdOK_Click);
  // Centred on the calling window.
  if (QWidget* chamador = objFormAtivo.data())
    move(chamador->mapToGlobal(chamador->rect().center()) - rect().center());
}

void DescricaoLinha::cmdOK_Click() {
  if (QWidget* chamador = objFormAtivo.data(); chamador && chamador != this)
    if (const std::optional<AlvoDescricao> alvo = Alvo(*chamador))
      DescricaoLinhas::EscreveNaLinha(Dialogos::Membro(chamador, alvo->grade), alvo->coluna, tdbDescItem->toPlainText());
  accept();
}

namespace DescricaoLinhas {

bool EscreveNaLinha(QObject* grade, int coluna, const QString& texto) {
  auto* vista = qobject_cast<QAbstractItemView*>(grade);
  if (!vista || !vista->model()) return false;
  QAbstractItemModel* modelo = vista->model();
  const int linha = vista->currentIndex().row();
  if (linha < 0 || linha >= modelo->rowCount()) return false;
  // An array grid counts its columns as its array does; other grids as their model does.
  auto* ma = qobject_cast<widgets::ModeloArray*>(modelo);
  int colunaModelo = coluna;
  if (ma) {
    colunaModelo = -1;
    for (int c = 0; c < ma->columnCount(); ++c)
      if (ma->colunaArray(c) == coluna) colunaModelo = c;
  }
  if (colunaModelo < 0 || colunaModelo >= modelo->columnCount()) return false;
  const QModelIndex celula = modelo->index(linha, colunaModelo);
  if (!ma || colunaModelo >= ma->colunas().size() || !ma->colunas()[colunaModelo].travada)
    return modelo->setData(celula, texto, Qt::EditRole);
  // A column locked against typing takes the dialog's text all the same, still through the
  // grid's check of the line.
  QList<widgets::ColunaArray> colunas = ma->colunas();
  colunas[colunaModelo].travada = false;
  ma->setColunas(colunas);
  const bool escrita = ma->setData(celula, texto, Qt::EditRole);
  colunas[colunaModelo].travada = true;
  ma->setColunas(colunas);
  return escrita;
}

}  // namespace DescricaoLinhas
