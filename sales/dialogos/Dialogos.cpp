#include "sales/dialogos/Dialogos.h"

#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "sales/dialogos/frmConfImage.h"
#include "sales/dialogos/frmConfMensage.h"
#include "sales/dialogos/frmvenSenha.h"
#include "sales/dialogos/frmvenVendasItem.h"
#include "sales/dialogos/frmvenVendasItemTaxa.h"

#include <QWidget>

namespace Dialogos {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenSenha"), []() -> QWidget* { return new frmvenSenha; });
  Formularios::Registra(QStringLiteral("frmvenVendasItem"), []() -> QWidget* { return new frmvenVendasItem; });
  Formularios::Registra(QStringLiteral("frmvenVendasItemTaxa"), []() -> QWidget* { return new frmvenVendasItemTaxa; });
  Formularios::Registra(QStringLiteral("frmConfMensage"), []() -> QWidget* { return new frmConfMensage; });
  Formularios::Registra(QStringLiteral("frmConfImage"), []() -> QWidget* { return new frmConfImage; });
}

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

}  // namespace Dialogos
