#include "sales/dialogos/frmvenVendasItem.h"

#include "sales/dialogos/DialogoBase.h"

#include <QTabWidget>

frmvenVendasItem::frmvenVendasItem(QWidget* parent)
    : DescricaoLinha(parent, QStringLiteral("frmvenVendasItem"), QStringLiteral("Descrição do Item")) {}

std::optional<AlvoDescricao> frmvenVendasItem::AlvoPara(const QString& janela, int pagina) {
  if (janela == QLatin1String("frmvenVendasComanda")) return AlvoDescricao{QStringLiteral("grdItens"), 2};
  if (janela != QLatin1String("frmvenVendas")) return std::nullopt;
  if (pagina == 1) return AlvoDescricao{QStringLiteral("grdItens"), 2};
  if (pagina == 2) return AlvoDescricao{QStringLiteral("grdServicos"), 2};
  return std::nullopt;
}

std::optional<AlvoDescricao> frmvenVendasItem::Alvo(const QWidget& chamador) const {
  auto* abas = qobject_cast<QTabWidget*>(Dialogos::Membro(&chamador, QStringLiteral("tabDados")));
  return AlvoPara(chamador.objectName(), abas ? abas->currentIndex() : -1);
}
