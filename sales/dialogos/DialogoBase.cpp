#include "sales/dialogos/DialogoBase.h"

#include "common/shell/Janelas.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QWidget>

namespace Dialogos {

QObject* Membro(const QWidget* janela, const QString& nome) {
  if (!janela) return nullptr;
  const QList<QObject*> filhos = janela->findChildren<QObject*>();
  for (QObject* o : filhos)
    if (o->objectName().compare(nome, Qt::CaseInsensitive) == 0) return o;
  return nullptr;
}

void PosicionaDialogo(QWidget* janela) {
  Janelas::AjustaTela(janela);
  janela->move(janela->x(), 4500 / 15);
}

widgets::ListGrid* GradeConsulta(QWidget* pai, const widgets::LayoutGrade& colunas, bool ordena) {
  auto* g = widgets::Nomeado(new widgets::ListGrid(pai), "grdConsulta",
                             QStringLiteral("[duplo-clique] para visualizar registro selecionado"));
  g->setAlternatingRowColors(true);
  if (ordena) g->setSortingEnabled(true);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setLayoutGrade(colunas);
  g->setMantemColunas(true);
  return g;
}

QSlider* Velocidade(QWidget* pai, int minimo, int maximo, int passo, int marcas) {
  auto* s = widgets::Nomeado(new QSlider(Qt::Horizontal, pai), "sldVel");
  s->setRange(minimo, maximo);
  s->setSingleStep(passo);
  s->setPageStep(5);
  s->setTickInterval(marcas);
  s->setTickPosition(QSlider::TicksBelow);
  return s;
}

void LinhaVelocidade(QGridLayout* g, int linha, QSlider* sld, QWidget* pai) {
  g->addWidget(new QLabel(QStringLiteral("-"), pai), linha, 0);
  g->addWidget(sld, linha, 1);
  g->addWidget(new QLabel(QStringLiteral("+"), pai), linha, 2);
}

}  // namespace Dialogos
