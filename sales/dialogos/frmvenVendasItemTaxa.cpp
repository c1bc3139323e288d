#include "sales/dialogos/frmvenVendasItemTaxa.h"

frmvenVendasItemTaxa::frmvenVendasItemTaxa(QWidget* parent)
    : DescricaoLinha(parent, QStringLiteral("frmvenVendasItemTaxa"), QStringLiteral("Descrição da Alíquota/Taxa")) {}

std::optional<AlvoDescricao> frmvenVendasItemTaxa::AlvoPara(const QString& janela) {
  if (janela == QLatin1String("frmvenVendas")) return AlvoDescricao{QStringLiteral("grdTaxa"), 1};
  return std::nullopt;
}

std::optional<AlvoDescricao> frmvenVendasItemTaxa::Alvo(const QWidget& chamador) const {
  return AlvoPara(chamador.objectName());
}
