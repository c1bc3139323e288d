#include "sales/posting/PerfilVenda.h"

namespace vendas {

PerfilVenda PerfilVenda::Balcao() { return PerfilVenda(); }

PerfilVenda PerfilVenda::Pedido() {
  PerfilVenda p;
  p.taxas = p.estoque = p.receber = p.caixa = p.devolucao = p.encerramentos = false;
  p.desfazLinhasAntigas = p.gravaEstDocto = p.gravaPreValor = p.gravaCusto = false;
  p.fechaVenda = p.condicaoParcela = false;
  return p;
}

PerfilVenda PerfilVenda::Comanda(bool orcamento) {
  PerfilVenda p;
  p.parcelaBaixa = ParcelaBaixa::NumeroNoTitulo;
  p.chequeDoCliente = false;
  p.devolucaoHistorico = QStringLiteral("Venda - Comanda");
  p.rateioExigeTitulo = false;
  p.textoTroca = QStringLiteral("O valor dos itens devolvidos está maior que o valor dos vendidos!");
  p.taxas = false;
  p.numeroReservado = true;
  if (orcamento) {
    p.estoque = p.receber = p.caixa = p.devolucao = false;
    p.gravaEstDocto = p.gravaPreValor = p.gravaCusto = false;
    p.fechaVenda = false;
  }
  return p;
}

}  // namespace vendas
