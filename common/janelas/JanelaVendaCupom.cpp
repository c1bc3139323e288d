#include "common/janelas/JanelaVendaCupom.h"

#include "common/Sessao.h"

#include <QWidget>

const JanelaVendaCupom* JanelaVendaCupom::De(const QWidget* janela) {
  return dynamic_cast<const JanelaVendaCupom*>(janela);
}

QString JanelaVendaCupom::VendedorAtivo() {
  const auto* j = De(objFormAtivo.data());
  return j ? j->TextoVendedor() : QString();
}

QString JanelaVendaCupom::DataPedidoAtiva() {
  const auto* j = De(objFormAtivo.data());
  return j ? j->TextoDataPedido() : QString();
}
