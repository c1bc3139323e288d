#pragma once
// The header checks' view of a sale window that carries the counter sale's header fields (the
// counter sale and orders): what both read from their boxes alike. Each window adds its own
// lines and rules to the result before it calls RegrasPagamento::ConsisteCabecalho.

#include "sales/posting/RegrasPagamento.h"

template <class Janela>
RegrasPagamento::Cabecalho CabecalhoDaJanela(const Janela& w) {
  RegrasPagamento::Cabecalho c;
  c.numero = w.tdbNumPed->valor();
  c.complemento = w.tdbComplemto->text();
  c.docto = w.ucsCliFor->Docto();
  c.nomeDigitado = w.ucsCliFor->Nome();
  c.vendedor = w.cmbVendedor->currentIndex() >= 0;
  c.colab = w.cmbColab->currentIndex() >= 0;
  c.natureza = w.cmbNatOper->currentIndex() >= 0;
  c.convenio = w.optForma[3]->isChecked();
  c.data = w.tdbDataPed->data().has_value();
  c.condicao = w.lstCondicoes->currentRow() >= 0;
  c.orcamento = w.optStatus[0]->isChecked();
  c.tabela = w.lstTabelas->currentRow() >= 0;
  c.abaAtual = w.tabDados->currentIndex();
  return c;
}
