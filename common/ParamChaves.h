#pragma once
// Named keys of the parameters table. GENERATED from catalogo.tsv by gera_chaves.py:
// do not edit by hand. Read them with Param::LeParametro(Param::ModeloImpressora).

#include "common/ParamKey.h"

namespace Param {

// 0/08 "Utiliza rotina de bloqueio de limite para cheques?" (VENDAS)
inline constexpr ParamKey BloqueioLimiteCheques{0, "08"};
// 0/09 "Utiliza avisos de débitos durante a venda ?" (VENDAS)
inline constexpr ParamKey AvisoDebitosVenda{0, "09"};
// 0/10 "Utiliza rotina de bloqueio de limite?" (VENDAS)
inline constexpr ParamKey BloqueioLimiteCredito{0, "10"};
// 0/11 "Utiliza Rotinas de Faturamento?" (VENDAS)
inline constexpr ParamKey RotinasFaturamento{0, "11"};
// 0/12 "Oculta Opções no Menu Principal?" (GERAL)
inline constexpr ParamKey OcultaOpcoesMenu{0, "12"};
// 0/13 "Bloqueio de vendas e estoque c/ data diferente do caixa?" (VENDAS)
inline constexpr ParamKey BloqueioDataCaixa{0, "13"};
// 0/14 "Emite nota promissória na venda?" (VENDAS)
inline constexpr ParamKey EmiteNotaPromissoria{0, "14"};
// 0/15 "Sequencia de pesquisa 1-Código (1), 2-Nome (2), 3-Apelido (3), 4-Docto (4), 5-Sem Cadastro (5)" (GERAL)
inline constexpr ParamKey SequenciaPesquisaCliente{0, "15"};
// 0/16 "Mostra POS Sim(S)   Não(N)" (VENDAS)
inline constexpr ParamKey MostraPOS{0, "16"};
// 0/17 "Utiliza avisos de cadastro incompleto durante a venda ?" (VENDAS)
inline constexpr ParamKey AvisoCadastroIncompleto{0, "17"};
// 0/21 "Caminho dos Layouts da Tela de Consulta" (GERAL)
inline constexpr ParamKey PastaLayoutsConsulta{0, "21"};
// 0/22 "Caminho do Script para Impressão da NF na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptNotaFiscal{0, "22"};
// 0/23 "Caminho do Script para Impressão de Pedido na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptPedido{0, "23"};
// 0/24 "Caminho do Script para Impressão do Comprovante de Venda na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptComprovanteVenda{0, "24"};
// 0/25 "Caminho do Script para Impressão da Duplicata na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptDuplicata{0, "25"};
// 0/26 "Caminho do Script para Impressão da consignação na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptConsignacao{0, "26"};
// 0/27 "Caminho dos Modelos de Cartas de Cobrança" (GERAL)
inline constexpr ParamKey PastaCartasCobranca{0, "27"};
// 0/28 "Caminho dos Modelos das Etiquetas" (GERAL)
inline constexpr ParamKey PastaModelosEtiquetas{0, "28"};
// 0/29 "Caminho do Script para Impressão da O.S na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptOrdemServico{0, "29"};
// 0/30 "Caminho do Script para Impressão do Comprovante do PDV na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptComprovantePDV{0, "30"};
// 0/31 "Caminho do Script para Impressão do Comprovante do Pagamento na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptComprovantePagamento{0, "31"};
// 0/32 "Caminho do Script para Impressão do Fechamento sintetico na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptFechamentoSintetico{0, "32"};
// 0/33 "Caminho do Script para Impressão do Fechamento Analitíco na Impressora Matricial" (GERAL)
inline constexpr ParamKey ScriptFechamentoAnalitico{0, "33"};
// 0/34 "Caminho do layouts para Impressão de Etiquetas" (GERAL)
inline constexpr ParamKey LayoutEtiquetas{0, "34"};
// 0/35 "Caminho dos Modelos de Cartas de Mala direta" (GERAL)
inline constexpr ParamKey ModeloCartasMalaDireta{0, "35"};
// 0/36 "Caminho dos Modelos das Etiquetas de Mala Direta" (GERAL)
inline constexpr ParamKey ModeloEtiquetasMalaDireta{0, "36"};
// 0/37 "Caminho do layouts para Impressão de Recibos" (GERAL)
inline constexpr ParamKey LayoutRecibos{0, "37"};
// 0/38 "Caminho do layouts para Impressão da duplicata" (GERAL)
inline constexpr ParamKey LayoutDuplicata{0, "38"};
// 0/39 "Caminho do layouts para Impressão do romaneio" (GERAL)
inline constexpr ParamKey LayoutRomaneio{0, "39"};
// 0/40 "Caminho dos Modelos da carta de reconhecimento" (GERAL)
inline constexpr ParamKey ModeloCartaReconhecimento{0, "40"};
// 0/41 "Caminho do Script para Impressão das notas promissórias" (GERAL)
inline constexpr ParamKey ScriptNotasPromissorias{0, "41"};
// 0/42 "Caminho do Script para Impressão de orçamento" (GERAL)
inline constexpr ParamKey ScriptOrcamento{0, "42"};
// 0/43 "Caminho do Script para Impressão de Movimentação de Caixa" (GERAL)
inline constexpr ParamKey ScriptMovimentacaoCaixa{0, "43"};
// 0/44 "Caminho do Script para Impressão dos produtos referente aos pedidos" (GERAL)
inline constexpr ParamKey ScriptProdutosPedido{0, "44"};
// 0/45 "Caminho do Script para Impressão referente a protocolo de entrega" (GERAL)
inline constexpr ParamKey ScriptProtocoloEntrega{0, "45"};
// 0/47 "Caminho do arquivo .Dat para geração do arquivo de alteração" (GERAL)
inline constexpr ParamKey ArquivoAtualizaDat{0, "47"};
// 3/11 "Símbolo de Moeda" (GERAL)
inline constexpr ParamKey SimboloMoeda{3, "11"};
// 3/12 "Quantidade de dígitos para código do cliente/fornecedor" (CADASTRO)
inline constexpr ParamKey DigitosCodigoCliFor{3, "12"};
// 3/13 "Descrição da Moeda" (GERAL)
inline constexpr ParamKey MoedaSingular{3, "13"};
// 3/14 "Descrição da Moeda no Plural" (GERAL)
inline constexpr ParamKey MoedaPlural{3, "14"};
// 3/15 "Quantidade de dígitos para numero do recibo" (CAIXA)
inline constexpr ParamKey DigitosNumeroRecibo{3, "15"};
// 4/110 "Código da Operação de Estorno Positivo" (CAIXA)
inline constexpr ParamKey CaixaOperacaoEstornoPositivo{4, "110"};
// 4/111 "Código da Operação de Estorno Negativo" (CAIXA)
inline constexpr ParamKey CaixaOperacaoEstornoNegativo{4, "111"};
// 4/112 "Código da Operação de Baixa de Cheques Pré-Datados" (CAIXA)
inline constexpr ParamKey CaixaOperacaoBaixaChequesPre{4, "112"};
// 4/13 "Código da Operação de Recebimento de Parcelas em Dinheiro" (CAIXA)
inline constexpr ParamKey CaixaOperacaoRecebeDinheiro{4, "13"};
// 4/14 "Código da Operação de Recebimento de Parcelas em Cheques" (CAIXA)
inline constexpr ParamKey CaixaOperacaoRecebeCheques{4, "14"};
// 4/15 "Código da Operação de Troco Pago" (CAIXA)
inline constexpr ParamKey CaixaOperacaoTrocoPago{4, "15"};
// 4/16 "Código da Operação de Pagamento de Títulos em Dinheiro" (CAIXA)
inline constexpr ParamKey CaixaOperacaoPagaDinheiro{4, "16"};
// 4/17 "Código da Operação de Troco Recebido" (CAIXA)
inline constexpr ParamKey CaixaOperacaoTrocoRecebido{4, "17"};
// 4/21 "Código da Conta Contábil para Movimentações Financeiras" (CAIXA)
inline constexpr ParamKey CaixaContaMovFinanceiras{4, "21"};
// 4/22 "Código do Centro de Custo para Movimentações Financeiras" (CAIXA)
inline constexpr ParamKey CaixaCentroCustoMovFinanceiras{4, "22"};
// 4/41 "Histórico da baixa de cheques pré-datados (Manutenção de Cheques Pré-Datados)" (CAIXA)
inline constexpr ParamKey HistoricoBaixaChequesPre{4, "41"};
// 4/410 "Histórico do recebimento de títulos no Contas a Receber (Recebimento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoRecebimentoTitulos{4, "410"};
// 4/411 "Histórico do pagamento de troco (Recebimento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoTrocoRecebimento{4, "411"};
// 4/412 "Histórico do recebimento de títulos em dinheiro (Recebimento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoRecebimentoDinheiro{4, "412"};
// 4/413 "Histórico de Depósito Bancário no Recebimento de Boletos" (CAIXA)
inline constexpr ParamKey HistoricoDepositoBoletos{4, "413"};
// 4/42 "Histórico da inclusão de Acréscimo no Contas a Pagar (Pagamento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoAcrescimoPagar{4, "42"};
// 4/43 "Histórico da inclusão de Desconto no Contas a Pagar (Pagamento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoDescontoPagar{4, "43"};
// 4/44 "Histórico do pagamento de títulos do Contas a Pagar (Pagamento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoPagamentoTitulos{4, "44"};
// 4/45 "Histórico do pagamento de troco (Pagamento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoTrocoPagamento{4, "45"};
// 4/46 "Histórico do pagamento de títulos em dinheiro (Pagamento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoPagamentoDinheiro{4, "46"};
// 4/47 "Histórico do pagamento de títulos com cheque (Pagamento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoPagamentoCheque{4, "47"};
// 4/48 "Histórico da inclusão de Acréscimo no Contas a Receber (Recebimento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoAcrescimoReceber{4, "48"};
// 4/49 "Histórico da inclusão de Desconto no Contas a Receber (Recebimento de Títulos)" (CAIXA)
inline constexpr ParamKey HistoricoDescontoReceber{4, "49"};
// 4/51 "Dias de Carência para Cobrança de Juros" (CAIXA)
inline constexpr ParamKey DiasCarenciaJuros{4, "51"};
// 4/52 "Porcentagem de Juros" (CAIXA)
inline constexpr ParamKey PercentualJurosDiario{4, "52"};
// 4/53 "Forma de Cálculo dos Juros: (S)imples;(C)omposto" (CAIXA)
inline constexpr ParamKey FormaCalculoJuros{4, "53"};
// 4/54 "Código da Conta Contábil da Conta Caixa" (CAIXA)
inline constexpr ParamKey ContaContabilCaixa{4, "54"};
// 4/55 "Taxa Bancária do Boleto" (CAIXA)
inline constexpr ParamKey TaxaBancariaBoleto{4, "55"};
// 4/56 "Valor do Desconto Promocional" (CAIXA)
inline constexpr ParamKey DescontoPromocional{4, "56"};
// 4/57 "Descrição do cabeçalho do grid de recebimento do campo saldo" (CAIXA)
inline constexpr ParamKey CabecalhoSaldoRecebimento{4, "57"};
// 4/58 "Descrição do cabeçalho do grid de recebimento do campo valor c/ juros" (CAIXA)
inline constexpr ParamKey CabecalhoValorComJuros{4, "58"};
// 4/59 "Permite alteração no valor da baixa do recebimento" (CAIXA)
inline constexpr ParamKey AlteraValorBaixa{4, "59"};
// 4/60 "Mostras parcelas pagas do Dia(D) ou Todas(T)" (CAIXA)
inline constexpr ParamKey ParcelasPagasExibidas{4, "60"};
// 4/61 "Código da Conta Contabíl para Ajuste de Caixa" (CAIXA)
inline constexpr ParamKey ContaAjusteCaixa{4, "61"};
// 4/62 "Código do Centro de Custo para Ajuste de Caixa" (CAIXA)
inline constexpr ParamKey CentroCustoAjusteCaixa{4, "62"};
// 5/14 "Código da Operação de Cancelamento de Movimentação" (BANCO)
inline constexpr ParamKey BancoOperacaoCancelamento{5, "14"};
// 5/16 "Código das Operações que Requerem Campo Data Pré-Datada (separadas por ;)" (BANCO)
inline constexpr ParamKey BancoOperacoesDataPre{5, "16"};
// 5/17 "Código das Operações que Requerem Campo Favorecido (separadas por ;)" (BANCO)
inline constexpr ParamKey BancoOperacoesFavorecido{5, "17"};
// 5/18 "Código das Operações que Requerem Campo Número do Documento (separadas  por ;)" (BANCO)
inline constexpr ParamKey BancoOperacoesNumeroDocumento{5, "18"};
// 5/19 "Código da Operação de Depósito no Recebimento de Boletos" (BANCO)
inline constexpr ParamKey BancoOperacaoDepositoBoletos{5, "19"};
// 6/01 "Comissão por (C)ondição de Pagamento, (D)epto, (T)ab. Preços, (V)endedor ou (I)tem" (VENDAS)
inline constexpr ParamKey TipoComissao{6, "01"};
// 6/02 "Documento a ser listado nos Relatórios de Rezeza: número do (P)edido ou (N)ota Fiscal" (VENDAS)
inline constexpr ParamKey DocumentoRelatoriosVenda{6, "02"};
// 6/03 "Documento a ser gerado no Contas a Receber: número do (P)edido ou (N)ota Fiscal" (VENDAS)
inline constexpr ParamKey DocumentoContasReceber{6, "03"};
// 6/04 "Imprime Cópia do Pedido na inclusão: S(sim) ou N(Não)" (VENDAS)
inline constexpr ParamKey ImprimeCopiaPedido{6, "04"};
// 6/05 "Permite alteração de Pesos nas telas de Pedidos e Rezeza: S(sim) ou N(Não)" (VENDAS)
inline constexpr ParamKey AlteraPesos{6, "05"};
// 6/06 "Interface com: 1(O.S.) ou 2(Comanda)" (VENDAS)
inline constexpr ParamKey InterfaceOSComanda{6, "06"};
// 6/07 "Permite alteração do Valor Unitário dos Itens nas telas de Rezeza: S(sim) ou N(Não)" (VENDAS)
inline constexpr ParamKey AlteraValorUnitario{6, "07"};
// 6/08 "Interface do ECF: Afrac (Mecaf, Procomp, Elgin, Bematech, Quattro, etc) ou Daruma" (VENDAS)
inline constexpr ParamKey ModeloImpressora{6, "08"};
// 6/09 "Cancelar os pedidos selecionados: S(sim) ou N(Não)" (VENDAS)
inline constexpr ParamKey CancelaPedidosSelecionados{6, "09"};
// 6/11{empresa}{estab} "Complemento do Pedido da empresa {empresa}/{estab}" (VENDAS)
inline ParamKey ComplementoPedido(short empresa, short estab) { return ParamKey::Composta(6, {"11", empresa, estab}); }
// 6/12 "Natureza da Operação Fiscal do Pedido (UF destino igual à da empresa)" (VENDAS)
inline constexpr ParamKey NaturezaOperacaoMesmaUF{6, "12"};
// 6/13 "Natureza da Operação Fiscal do Pedido (UF destino diferente da UF da empresa)" (VENDAS)
inline constexpr ParamKey NaturezaOperacaoOutraUF{6, "13"};
// 6/14 "Descrição/Ordem da condição de pagamento a prazo (crediário) na tela de Venda" (VENDAS)
inline constexpr ParamKey PagamentoPrazo{6, "14"};
// 6/15 "Descrição/Ordem da condição de pagamento recebido caixa (a vista) na tela de Venda" (VENDAS)
inline constexpr ParamKey PagamentoCaixa{6, "15"};
// 6/16 "Descrição/Ordem da condição de pagamento cartão (POS) na tela de Venda" (VENDAS)
inline constexpr ParamKey PagamentoCartao{6, "16"};
// 6/17 "Descrição/Ordem da condição de pagamento contra-entrega na tela de Venda" (VENDAS)
inline constexpr ParamKey PagamentoContraEntrega{6, "17"};
// 6/21 "(VENDAS) Código da Conta Contábil para VENDAS" (VENDAS)
inline constexpr ParamKey ContaContabilVendas{6, "21"};
// 6/22 "Código do Centro de Custos para VENDAS" (VENDAS)
inline constexpr ParamKey CentroCustoVendas{6, "22"};
// 6/23 "Número do Romaneio para Controle de Entregas" (VENDAS)
inline constexpr ParamKey NumeroRomaneio{6, "23"};
// 6/31 "(VENDAS) Série da Nota Fiscal" (VENDAS)
inline constexpr ParamKey SerieNotaFiscal{6, "31"};
// 6/32 "Série da Nota Fiscal Manual" (VENDAS)
inline constexpr ParamKey SerieNotaFiscalManual{6, "32"};
// 6/41{empresa} "Número da última NF emitida para Empresa {empresa2}" (VENDAS)
inline ParamKey UltimaNotaFiscal(short empresa) { return ParamKey::Composta(6, {"41", empresa}); }
// 6/42{empresa} "Número da última NF manual emitida para Empresa {empresa2}" (VENDAS)
inline ParamKey UltimaNotaFiscalManual(short empresa) { return ParamKey::Composta(6, {"42", empresa}); }
// 6/51 "Complemento do Orçamento de Serviço" (VENDAS)
inline constexpr ParamKey ComplementoOrcamentoServico{6, "51"};
// 6/52 "Validade em dias do Orçamento de Serviço" (VENDAS)
inline constexpr ParamKey ValidadeOrcamentoServico{6, "52"};
// 6/61 "Complemento da Ordem de Serviço" (VENDAS)
inline constexpr ParamKey ComplementoOrdemServico{6, "61"};
// 6/70 "Código do Tipo de Devolução para tela de PDV" (VENDAS)
inline constexpr ParamKey PdvTipoDevolucao{6, "70"};
// 6/72 "Código do Vendedor para tela PDV" (VENDAS)
inline constexpr ParamKey PdvVendedor{6, "72"};
// 6/73 "Código da Natureza de Operação para tela PDV" (VENDAS)
inline constexpr ParamKey PdvNaturezaOperacao{6, "73"};
// 6/74 "Código da Tabela de Preço para tela PDV" (VENDAS)
inline constexpr ParamKey PdvTabelaPreco{6, "74"};
// 6/75 "Código da Condição de Pagamento para tela PDV" (VENDAS)
inline constexpr ParamKey PdvCondicaoPagamento{6, "75"};
// 6/76 "Código da Operação no caixa para Recebimentos pela tela PDV" (VENDAS)
inline constexpr ParamKey PdvOperacaoCaixa{6, "76"};
// 6/77 "Senha para Liberação de Rezeza para Clientes Bloqueados" (VENDAS)
inline constexpr ParamKey SenhaLiberacaoVenda{6, "77"};
// 6/78 "Solicita valor unitário na tela de PDV" (VENDAS)
inline constexpr ParamKey PdvSolicitaValorUnitario{6, "78"};
// 6/79 "Imprime Cupom Vinculado? (S)Sim ou (N)Não" (VENDAS)
inline constexpr ParamKey ImprimeCupomVinculado{6, "79"};
// 6/80 "Imprime Cupom não fiscal somente no final da tela de pdv ? (S)Sim ou (N)Não" (VENDAS)
inline constexpr ParamKey CupomNaoFiscalFinalPdv{6, "80"};
// 6/81 "Caminho para geração de layout do Contmatic" (VENDAS)
inline constexpr ParamKey PastaContmatic{6, "81"};
// 6/82 "Permite estoque negativo na venda? (S)Sim ou (N)Não" (VENDAS)
inline constexpr ParamKey PermiteEstoqueNegativo{6, "82"};
// 6/83 "Permite troca negativa na venda? (S)Sim ou (N)Não" (VENDAS)
inline constexpr ParamKey PermiteTrocaNegativa{6, "83"};
// 6/84 "Teto máximo de desconto (999.99 para teto por item (cadastro de preços))" (VENDAS)
inline constexpr ParamKey TetoDesconto{6, "84"};
// 6/85 "Totalizador fiscal do ECF (T99 para totalizador por item (cadastro de produtos))" (VENDAS)
inline constexpr ParamKey TotalizadorECF{6, "85"};
// 6/86 "Utiliza Vendedor por Itens" (VENDAS)
inline constexpr ParamKey VendedorPorItem{6, "86"};
// 6/87 "Caminho para geração de layout do Contmatic teste" (VENDAS)
inline constexpr ParamKey PastaContmaticTeste{6, "87"};
// 6/88 "Uso Contínuo na venda por (V)Vendedor (C)Caixa (T)Todos ou (N)Nenhum." (VENDAS)
inline constexpr ParamKey UsoContinuo{6, "88"};
// 6/89 "Modelo da balança" (VENDAS)
inline constexpr ParamKey ModeloBalanca{6, "89"};
// 6/90 "Porta de comunicação serial da balança" (VENDAS)
inline constexpr ParamKey PortaBalanca{6, "90"};
// 6/91{empresa}{estab} "(VENDAS) Tela de venda para farmacia (S)Sim ou (N)Não" (VENDAS)
inline ParamKey TelaVendaFarmacia(short empresa, short estab) { return ParamKey::Composta(6, {"91", empresa, estab}); }
// 6/92 "Permite vendas sem CNPJ, CPF, e Endereço para conveniados (S)Sim ou (N)Não" (VENDAS)
inline constexpr ParamKey ConveniadoSemDocumentos{6, "92"};
// 6/93 "Imprime parcelas no cupom fiscal (S)Sim ou (N)Não" (VENDAS)
inline constexpr ParamKey ImprimeParcelasCupom{6, "93"};
// 6/94 "Usa balança para venda (S)Sim ou (N)Não" (VENDAS)
inline constexpr ParamKey UsaBalanca{6, "94"};
// 6/95 "Permite alterar Valor Unitário na tela de comanda (N)Não (S)Sim" (VENDAS)
inline constexpr ParamKey ComandaAlteraValorUnitario{6, "95"};
// 6/96 "Duplicar itens na tela de comanda (N)Não (S)Sim" (VENDAS)
inline constexpr ParamKey ComandaDuplicaItens{6, "96"};
// 6/97 "Imprime protocolo de entrega (N)Não (S)Sim" (VENDAS)
inline constexpr ParamKey ImprimeProtocoloEntrega{6, "97"};
// 6/98 "Código default do consumidor na tela de comanda" (VENDAS)
inline constexpr ParamKey ComandaConsumidorPadrao{6, "98"};
// 6/99 "Carência em dias para bloqueio de venda" (VENDAS)
inline constexpr ParamKey CarenciaBloqueioVenda{6, "99"};
// 6/100 "Controlar Gaveta de Dinheiro?" (VENDAS)
inline constexpr ParamKey ControlaGaveta{6, "100"};
// 6/101 "Imprimir Desconto por Item no Cupom Fiscal?" (VENDAS)
inline constexpr ParamKey DescontoItemCupom{6, "101"};
// 6/102 "Tela de Comanda interface com: C(Comanda) ou O(Orçamento/Pedidos)" (VENDAS)
inline constexpr ParamKey ComandaInterface{6, "102"};
// 7/10 "Código da Conta Contábil para Descontos" (PAGAR)
inline constexpr ParamKey PagarContaDescontos{7, "10"};
// 7/11 "Código da Conta Contábil para Acréscimo" (PAGAR)
inline constexpr ParamKey PagarContaAcrescimo{7, "11"};
// 7/12 "Código do Centro de Custo para Descontos" (PAGAR)
inline constexpr ParamKey PagarCentroCustoDescontos{7, "12"};
// 7/13 "Código do Centro de Custo para Acréscimo" (PAGAR)
inline constexpr ParamKey PagarCentroCustoAcrescimo{7, "13"};
// 7/14 "Código da Conta Contábil para Inclusão de Títulos no Contas a Pagar (Origem Estoque)" (PAGAR)
inline constexpr ParamKey PagarContaTitulosEstoque{7, "14"};
// 8/10 "Código da Conta Contábil para Descontos" (RECEBER)
inline constexpr ParamKey ReceberContaDescontos{8, "10"};
// 8/11 "Código da Conta Contábil para Acréscimo" (RECEBER)
inline constexpr ParamKey ReceberContaAcrescimo{8, "11"};
// 8/12 "Código do Centro de Custo para Descontos" (RECEBER)
inline constexpr ParamKey ReceberCentroCustoDescontos{8, "12"};
// 8/13 "Código do Centro de Custo para Acréscimo" (RECEBER)
inline constexpr ParamKey ReceberCentroCustoAcrescimo{8, "13"};
// 8/2{empresa} "Número da última duplicata gerada para a Empresa {empresa2}" (RECEBER)
inline ParamKey UltimaDuplicata(short empresa) { return ParamKey::Composta(8, {"2", empresa}); }
// 8/3{empresa} "Complemento da última duplicata gerada para a Empresa {empresa2}" (RECEBER)
inline ParamKey ComplementoDuplicata(short empresa) { return ParamKey::Composta(8, {"3", empresa}); }
// 8/40 "Pasta default da localização dos retornos do banco." (RECEBER)
inline constexpr ParamKey PastaRetornosBanco{8, "40"};
// 8/41 "Quantidade de duplicatas por títulos." (RECEBER)
inline constexpr ParamKey DuplicatasPorTitulo{8, "41"};
// 9/11 "Tipo de documento para conhecimento de frete" (ESTOQUE)
inline constexpr ParamKey TipoDocumentoFrete{9, "11"};
// 9/12 "Quantidade de dias permitido para troca" (ESTOQUE)
inline constexpr ParamKey DiasTroca{9, "12"};
// 9/13 "Porta para envio e recebimento de dados do coletor" (ESTOQUE)
inline constexpr ParamKey PortaColetor{9, "13"};
// 9/14 "Caminho para gravação do arquivo recebido do coletor" (ESTOQUE)
inline constexpr ParamKey PastaArquivoColetor{9, "14"};
// 9/15 "Caminho para geração do arquivo txt de transferência" (ESTOQUE)
inline constexpr ParamKey PastaTransferenciaTxt{9, "15"};
// 9/16 "Visualiza o preço de custo do produto" (ESTOQUE)
inline constexpr ParamKey MostraPrecoCusto{9, "16"};
// 9/17 "Data da ultima exportação" (ESTOQUE)
inline constexpr ParamKey DataUltimaExportacao{9, "17"};
// 9/18 "Alíquota de ICMS para medicamentos no estado: 18%" (ESTOQUE)
inline constexpr ParamKey EstadosIcms18{9, "18"};
// 9/19 "Alíquota de ICMS para medicamentos no estado: 19%" (ESTOQUE)
inline constexpr ParamKey EstadosIcms19{9, "19"};
// 9/20 "Alíquota de ICMS para medicamentos no estado: 17%" (ESTOQUE)
inline constexpr ParamKey EstadosIcms17{9, "20"};
// 9/21 "Alíquota de ICMS para medicamentos GENÉRICOS no estado: 12%" (ESTOQUE)
inline constexpr ParamKey EstadosIcmsGenericos12{9, "21"};
// 9/22 "Último mês de atualização da tabela de preços (ABCFarma)" (ESTOQUE)
inline constexpr ParamKey MesTabelaPrecos{9, "22"};
// 10/01 "Venda por (V)Vendedor ou (P)Tabela de preço" (TERMINAL)
inline constexpr ParamKey TerminalVendaPor{10, "01"};
// 10/02 "Código do Vendedor Para Venda" (TERMINAL)
inline constexpr ParamKey TerminalVendedor{10, "02"};
// 10/03 "Código da Tabela de Preço Para Venda" (TERMINAL)
inline constexpr ParamKey TerminalTabelaPreco{10, "03"};
// 11/01 "Data da última transferência" (SNGPC)
inline constexpr ParamKey DataUltimaTransferenciaSngpc{11, "01"};
// 12/01 "Valor do MM padrão 2ª Vida" (PNEUS)
inline constexpr ParamKey MmPadraoVida2{12, "01"};
// 12/02 "Valor do MM padrão 3ª Vida" (PNEUS)
inline constexpr ParamKey MmPadraoVida3{12, "02"};
// 12/03 "Valor do MM padrão 4ª Vida" (PNEUS)
inline constexpr ParamKey MmPadraoVida4{12, "03"};
// 13/01 "Quantidade de dias para filtro de cheques a vencer ou vencidos" (VENDAS)
inline constexpr ParamKey DiasFiltroCheques{13, "01"};
// 0/46 "Caminho e Nome do Arquivo CAT-52" (GERAL)
inline constexpr ParamKey ArquivoCat52{0, "46"};
// 3/16 "Solicita Telefone do Cliente na tela de vendas?" (VENDAS)
inline constexpr ParamKey SolicitaTelefoneCliente{3, "16"};
// 9/24 "Mostra tela de informacoes de precos dos produtos?" (ESTOQUE)
inline constexpr ParamKey MostraInformacoesPrecos{9, "24"};
// 6/110 "Transferencia pelo preco de custo?" (VENDAS)
inline constexpr ParamKey TransferenciaPrecoCusto{6, "110"};
// 6/111 "Desconto fixo na tela de venda?" (VENDAS)
inline constexpr ParamKey DescontoFixo{6, "111"};
// 6/112 "Valor do desconto fixo na tela de venda?" (VENDAS)
inline constexpr ParamKey ValorDescontoFixo{6, "112"};
// 6/113 "Venda ao consumidor fixo na tela de venda?" (VENDAS)
inline constexpr ParamKey ConsumidorFixo{6, "113"};
// 6/114 "Codigo do cliente venda ao consumidor" (VENDAS)
inline constexpr ParamKey CodigoConsumidorFixo{6, "114"};
// 6/115 "Mostra mensagem de produto abaixo do estoque na venda?" (VENDAS)
inline constexpr ParamKey AvisoEstoqueBaixo{6, "115"};
// 6/116 "Código da condição de pagamento ORÇAMENTO" (VENDAS)
inline constexpr ParamKey CondicaoOrcamento{6, "116"};
// 6/117 "Mostra comissão do produto na tela de venda?" (VENDAS)
inline constexpr ParamKey MostraComissao{6, "117"};
// 4/70 "Utiliza abertura/fechamento de fundo fixo?" (CAIXA)
inline constexpr ParamKey FundoFixoCaixa{4, "70"};
// 6/118 "Caminho da pasta ENV do TVAT-Funcional" (VENDAS)
inline constexpr ParamKey FuncionalPastaEnv{6, "118"};
// 6/119 "Caminho da pasta RESP do TVAT-Funcional" (VENDAS)
inline constexpr ParamKey FuncionalPastaResp{6, "119"};
// 6/120 "Caminho contador de sequencia do TVAT-Funcional" (VENDAS)
inline constexpr ParamKey FuncionalArquivoSequencia{6, "120"};
// 6/121 "Utiliza desconto por departamento na venda?" (VENDAS)
inline constexpr ParamKey DescontoPorDepartamento{6, "121"};
// 6/122 "Codigo de Departamentos que permitem desconto" (VENDAS)
inline constexpr ParamKey DepartamentosComDesconto{6, "122"};
// 6/123 "Utiliza mais de um modelo de imp. fiscal?" (VENDAS)
inline constexpr ParamKey VariosModelosImpressora{6, "123"};
// 6/124 "Caminho da pasta TVAT" (VENDAS)
inline constexpr ParamKey FuncionalPastaTvat{6, "124"};
// 6/125 "Código da Loja TVAT" (VENDAS)
inline constexpr ParamKey FuncionalCodigoLoja{6, "125"};
// 6/126 "Checar limite somente para empresas particulares?" (VENDAS)
inline constexpr ParamKey LimiteSoEmpresasParticulares{6, "126"};
// 6/127 "Mostra tela do SNGPC no momento da venda?" (VENDAS)
inline constexpr ParamKey MostraTelaSngpc{6, "127"};
// 6/128 "Utiliza Farmacia Popular?" (VENDAS)
inline constexpr ParamKey FarmaciaPopular{6, "128"};
// 6/129 "CNPJ cadastrado na Farmacia Popular" (VENDAS)
inline constexpr ParamKey FarmaciaPopularCnpj{6, "129"};
// 6/130 "Imprime vinculado somente para Farmacia Popular?" (VENDAS)
inline constexpr ParamKey VinculadoSoFarmaciaPopular{6, "130"};
// 6/131 "Especie usada pela FP na Impressora Fiscal" (VENDAS)
inline constexpr ParamKey FarmaciaPopularEspecie{6, "131"};
// 9/27 "Caminho para gravação do pedido (drogacenter)" (ESTOQUE)
inline constexpr ParamKey PastaPedidoDrogacenter{9, "27"};
// 9/28 "Caminho do arquivo de retorno do pedido (drogacenter)" (ESTOQUE)
inline constexpr ParamKey PastaRetornoDrogacenter{9, "28"};
// 9/29 "Insere produtos controlados automaticamente no SNGPC?" (ESTOQUE)
inline constexpr ParamKey InsereControladosSngpc{9, "29"};
// 9/30 "Mostra botões de importação na entrada?" (ESTOQUE)
inline constexpr ParamKey MostraBotoesImportacao{9, "30"};
// 6/135 "Usa espécie automatica na venda de convenio?" (VENDAS)
inline constexpr ParamKey EspecieAutomaticaConvenio{6, "135"};
// 6/136 "Código da espécie CONVENIO" (VENDAS)
inline constexpr ParamKey EspecieConvenio{6, "136"};
// 6/137 "Utiliza cadastro de comandas?" (VENDAS)
inline constexpr ParamKey CadastroComandas{6, "137"};
// 6/138 "Mostra principio ativo na busca de produtos?" (VENDAS)
inline constexpr ParamKey MostraPrincipioAtivo{6, "138"};
// 6/139 "Tempo de espera (segundos) para funções da Comunix" (VENDAS)
inline constexpr ParamKey EsperaComunix{6, "139"};
// 6/140 "Visualiza comprovante na tela?" (VENDAS)
inline constexpr ParamKey VisualizaComprovante{6, "140"};

// ---- Keys outside the catalogue
// 2/"1"+kind: the printer of each document kind (1 to 11), one row per station.
inline ParamKey ImpressoraDocumento(short tipo) { return ParamKey::Composta(2, {"1", tipo}); }
// 6/"4"+series+company: the last invoice number of a series for the company.
inline ParamKey UltimaNotaDaSerie(const QString& serie, short empresa) {
  return ParamKey::Composta(6, {"4", serie, empresa});
}
// 16/000001: folder of the report viewer's export dialog.
inline constexpr ParamKey PastaExportacaoRelatorio{16, "000001"};
// 9/31: version (yyyymmdd) of the last agreement-company update.
inline constexpr ParamKey VersaoConveniadas{9, "31"};
// 9/32: version (yyyymmdd) of the last product and rule update.
inline constexpr ParamKey VersaoProdutos{9, "32"};

// Every fixed key of the catalogue, in its order.
inline constexpr ParamKey ChavesFixasDoCatalogo[] = {
    BloqueioLimiteCheques, AvisoDebitosVenda, BloqueioLimiteCredito, RotinasFaturamento,
    OcultaOpcoesMenu, BloqueioDataCaixa, EmiteNotaPromissoria, SequenciaPesquisaCliente,
    MostraPOS, AvisoCadastroIncompleto, PastaLayoutsConsulta, ScriptNotaFiscal,
    ScriptPedido, ScriptComprovanteVenda, ScriptDuplicata, ScriptConsignacao,
    PastaCartasCobranca, PastaModelosEtiquetas, ScriptOrdemServico, ScriptComprovantePDV,
    ScriptComprovantePagamento, ScriptFechamentoSintetico, ScriptFechamentoAnalitico, LayoutEtiquetas,
    ModeloCartasMalaDireta, ModeloEtiquetasMalaDireta, LayoutRecibos, LayoutDuplicata,
    LayoutRomaneio, ModeloCartaReconhecimento, ScriptNotasPromissorias, ScriptOrcamento,
    ScriptMovimentacaoCaixa, ScriptProdutosPedido, ScriptProtocoloEntrega, ArquivoAtualizaDat,
    SimboloMoeda, DigitosCodigoCliFor, MoedaSingular, MoedaPlural,
    DigitosNumeroRecibo, CaixaOperacaoEstornoPositivo, CaixaOperacaoEstornoNegativo, CaixaOperacaoBaixaChequesPre,
    CaixaOperacaoRecebeDinheiro, CaixaOperacaoRecebeCheques, CaixaOperacaoTrocoPago, CaixaOperacaoPagaDinheiro,
    CaixaOperacaoTrocoRecebido, CaixaContaMovFinanceiras, CaixaCentroCustoMovFinanceiras, HistoricoBaixaChequesPre,
    HistoricoRecebimentoTitulos, HistoricoTrocoRecebimento, HistoricoRecebimentoDinheiro, HistoricoDepositoBoletos,
    HistoricoAcrescimoPagar, HistoricoDescontoPagar, HistoricoPagamentoTitulos, HistoricoTrocoPagamento,
    HistoricoPagamentoDinheiro, HistoricoPagamentoCheque, HistoricoAcrescimoReceber, HistoricoDescontoReceber,
    DiasCarenciaJuros, PercentualJurosDiario, FormaCalculoJuros, ContaContabilCaixa,
    TaxaBancariaBoleto, DescontoPromocional, CabecalhoSaldoRecebimento, CabecalhoValorComJuros,
    AlteraValorBaixa, ParcelasPagasExibidas, ContaAjusteCaixa, CentroCustoAjusteCaixa,
    BancoOperacaoCancelamento, BancoOperacoesDataPre, BancoOperacoesFavorecido, BancoOperacoesNumeroDocumento,
    BancoOperacaoDepositoBoletos, TipoComissao, DocumentoRelatoriosVenda, DocumentoContasReceber,
    ImprimeCopiaPedido, AlteraPesos, InterfaceOSComanda, AlteraValorUnitario,
    ModeloImpressora, CancelaPedidosSelecionados, NaturezaOperacaoMesmaUF, NaturezaOperacaoOutraUF,
    PagamentoPrazo, PagamentoCaixa, PagamentoCartao, PagamentoContraEntrega,
    ContaContabilVendas, CentroCustoVendas, NumeroRomaneio, SerieNotaFiscal,
    SerieNotaFiscalManual, ComplementoOrcamentoServico, ValidadeOrcamentoServico, ComplementoOrdemServico,
    PdvTipoDevolucao, PdvVendedor, PdvNaturezaOperacao, PdvTabelaPreco,
    PdvCondicaoPagamento, PdvOperacaoCaixa, SenhaLiberacaoVenda, PdvSolicitaValorUnitario,
    ImprimeCupomVinculado, CupomNaoFiscalFinalPdv, PastaContmatic, PermiteEstoqueNegativo,
    PermiteTrocaNegativa, TetoDesconto, TotalizadorECF, VendedorPorItem,
    PastaContmaticTeste, UsoContinuo, ModeloBalanca, PortaBalanca,
    ConveniadoSemDocumentos, ImprimeParcelasCupom, UsaBalanca, ComandaAlteraValorUnitario,
    ComandaDuplicaItens, ImprimeProtocoloEntrega, ComandaConsumidorPadrao, CarenciaBloqueioVenda,
    ControlaGaveta, DescontoItemCupom, ComandaInterface, PagarContaDescontos,
    PagarContaAcrescimo, PagarCentroCustoDescontos, PagarCentroCustoAcrescimo, PagarContaTitulosEstoque,
    ReceberContaDescontos, ReceberContaAcrescimo, ReceberCentroCustoDescontos, ReceberCentroCustoAcrescimo,
    PastaRetornosBanco, DuplicatasPorTitulo, TipoDocumentoFrete, DiasTroca,
    PortaColetor, PastaArquivoColetor, PastaTransferenciaTxt, MostraPrecoCusto,
    DataUltimaExportacao, EstadosIcms18, EstadosIcms19, EstadosIcms17,
    EstadosIcmsGenericos12, MesTabelaPrecos, TerminalVendaPor, TerminalVendedor,
    TerminalTabelaPreco, DataUltimaTransferenciaSngpc, MmPadraoVida2, MmPadraoVida3,
    MmPadraoVida4, DiasFiltroCheques, ArquivoCat52, SolicitaTelefoneCliente,
    MostraInformacoesPrecos, TransferenciaPrecoCusto, DescontoFixo, ValorDescontoFixo,
    ConsumidorFixo, CodigoConsumidorFixo, AvisoEstoqueBaixo, CondicaoOrcamento,
    MostraComissao, FundoFixoCaixa, FuncionalPastaEnv, FuncionalPastaResp,
    FuncionalArquivoSequencia, DescontoPorDepartamento, DepartamentosComDesconto, VariosModelosImpressora,
    FuncionalPastaTvat, FuncionalCodigoLoja, LimiteSoEmpresasParticulares, MostraTelaSngpc,
    FarmaciaPopular, FarmaciaPopularCnpj, VinculadoSoFarmaciaPopular, FarmaciaPopularEspecie,
    PastaPedidoDrogacenter, PastaRetornoDrogacenter, InsereControladosSngpc, MostraBotoesImportacao,
    EspecieAutomaticaConvenio, EspecieConvenio, CadastroComandas, MostraPrincipioAtivo,
    EsperaComunix, VisualizaComprovante,
};

}  // namespace Param
