#include "sales/BarraVendas.h"

#include "common/shell/Layout.h"
#include "sales/ExecutaBotaoVendas.h"
#include "platform/widgets/ToolBar.h"

namespace Vendas {

using Layout::Coloca;
using Layout::Define;
using widgets::BandType;

void DesenhaBarra(widgets::ToolBar& bar) {
  Layout::FerramentasComuns(bar);
  Define(bar, "btnGeralCadastros", "S&aídas", "bndSaidas");
  Define(bar, "btnProdPer", "Produtos por Período", "bndRelatsProdPer");

  Define(bar, "btnVenPed", "&Pedidos...");
  Define(bar, "btnGeralClientes", "Cadastro de Clientes...");
  Define(bar, "btnGeralParamECF", "Parâmetros E&CF");
  Define(bar, "btnGeraArquivoCat", "Geração de Arquivo CAT-52...");

  Define(bar, "btnVenComCF", "Rezeza - Cupom Fiscal...");
  Define(bar, "btnVenComPed", "Rezeza - Autorização Convênio ...");
  Define(bar, "btnVenTransProd", "Rezeza - Transferência de Produtos");
  Define(bar, "btnCancelNF", "&Cancelamento de Rezeza...");
  Define(bar, "btnVenUtilitarios", "Utilitários ECF...");
  Define(bar, "btnVenManutComanda", "Manutenção Comandas Abertas ...");
  Define(bar, "btnVenEntregas", "Controle de Entregas");
  Define(bar, "btnVenCrm", "Transferência de Dados - CRM");

  const QList<QPair<QString, QString>> relatorios = {
      {"btnRelVendaPeriodo", "Rezeza por Período..."},
      {"btnRelVendaPos", "Rezeza por P.O.S. ..."},
      {"btnRelVendaVend", "Rezeza por Vendedores..."},
      {"btnRelVendaPagto", "Rezeza por Forma de Pagamento..."},
      {"btnrelvenCidade", "Rezeza Por Cidade..."},
      {"btnRelVendaSemestrais", "Rezeza Semestrais por Clientes..."},
      {"btnRelVendaNatOp", "Rezeza por Nat. Operação..."},
      {"btnRelClientesNatOp", "Clientes por Nat. Operação..."},
      {"btnRelClienInat", "Clientes Inativos..."},
      {"btnVenRelDescVenda", "Descontos Concedidos por Venda..."},
      {"-", {}},
      {"btnRelVenProdNtop", "Produtos por Nat. Operação..."},
      {"btnProdPer", {}},
      {"btnRelVenProdPerCusto", "Produtos Rezeza x Custo..."},
      {"btnRelProdMargem", "Margem de Rezeza por Produtos..."},
      {"btnRelVenProdCli", "Produtos por Cliente..."},
      {"btnRelVenProdVen", "Produtos por Vendedor..."},
      {"btnrelvenprodCidade", "Produtos Vendidos por Cidade..."},
      {"btnRelVenProdVei", "Produtos por Veículo..."},
      {"-", {}},
      {"btnRelCurvaABCMes", "Curva ABC de Rezeza - Mês..."},
      {"btnRelCurvaAbcGeral", "Curva ABC de Rezeza - Geral..."},
      {"btnRelCurvaAbcGeralVend", "Curva ABC de Rezeza por Vendedor..."},
      {"btnRelCurvaAbcGeralProd", "Curva ABC de Rezeza por Produto..."},
      {"-", {}},
      {"btnRelMovComisVend", "Comissão de Vendedor..."},
      {"btnRelMovComisVendReal", "Comissão de Vendedor por Recebimentos..."},
      {"btnRelMovComisProd", "Comissão de Vendedor por Produtos..."},
      {"btnRelMovComis", "Movimento de Comissão..."},
      {"-", {}},
      {"btnRelManutPer", "Manutenções por Período..."},
      {"btnRelManutVend", "Manutenções por Vendedor..."},
      {"btnRelPedidoCancel", "Pedidos Cancelados..."},
      {"btnRelNFCancel", "Notas Fiscais Canceladas..."},
      {"btnRelVenEntregas", "Entregas"},
      {"btnVenRelComandaAberta", "Comandas em Aberto ..."},
  };
  for (const auto& [nome, caption] : relatorios)
    if (nome != QLatin1String("-") && !caption.isEmpty()) Define(bar, nome, caption);
  Define(bar, "btnRelVenProdPer", "Produtos por Período Analítico");
  Define(bar, "btnVenRelDeptoCla", "Produtos por Período Sintético");

  // The counter sale's two kinds and the miscellaneous invoice open from the "S&aídas" menu;
  // the others stand in the collection only.
  Define(bar, "btnVenVenCF", "Venda - Cupom Fiscal...");
  Define(bar, "btnVenVenPed", "Venda - Nota Fiscal Manual...");
  Define(bar, "btnVenVenPed", "Venda - Transferencia...");
  Define(bar, "btnNFDiv", "Notas &Fiscais Diversas...");
  Define(bar, "btnGeralOS", "&Serviço");
  Define(bar, "btnImpNF", "&Impressão de Notas Fiscais...");
  Define(bar, "btnGeralConsignacao", "C&onsignação");
  Define(bar, "btnGeralComanda", "Venda - Comanda Eletrônica");
  Define(bar, "btnGeralComandaEle", "Comanda Eletrônica");

  bar.addBand("bndGeral", "Geral", BandType::MenuBar);
  Coloca(bar, "bndGeral", {"btnGeralGeral", "btnGeralCadastros", "btnGeralRelatorios", "btnGeralJanelas", "btnGeralAjuda"});

  bar.addBand("bndBotoesGeral", "Geral", BandType::Normal);
  Coloca(bar, "bndBotoesGeral", {"btnGeralUsuarios", "btnGeralImprimir", "btnGeralImpMat", "-", "btnVenPed",
                                 "btnGeralClientes", "-", "btnGeralLogoff", "btnGeralSair"});
  Layout::BandaMovBanco(bar);
  bar.addBand("bndComanda", "Comanda", BandType::Normal);
  bar.place("bndComanda", "btnVenComCF", "Comanda - Cupom Fiscal...");
  bar.place("bndComanda", "btnVenComPed", "Comanda - Nota Fiscal Manual...");

  bar.addBand("bndPopGeral", {}, BandType::Popup);
  Coloca(bar, "bndPopGeral", {"btnGeralImprimir", "btnGeralConfigImp", "-", "btnGeralParam", "btnGeralParamECF",
                              "btnGeraArquivoCat", "-", "btnGeralUsuarios", "btnGeralAlteracao", "-", "btnGeralLogoff",
                              "btnGeralSair"});
  bar.addBand("bndSaidas", {}, BandType::Popup);
  Coloca(bar, "bndSaidas", {"btnVenComCF", "btnVenComPed", "btnVenTransProd", "-", "btnVenVenCF"});
  bar.place("bndSaidas", "btnVenVenPed", "Venda - Nota Fiscal Manual...");
  Coloca(bar, "bndSaidas", {"btnNFDiv", "-", "btnCancelNF", "-", "btnVenUtilitarios", "btnVenManutComanda", "-",
                            "btnVenEntregas", "btnVenCrm"});
  bar.addBand("bndRelats", {}, BandType::Popup);
  QStringList rel;
  for (const auto& r : relatorios) rel << r.first;
  Coloca(bar, "bndRelats", rel);
  bar.addBand("bndRelatsProdPer", {}, BandType::Popup);
  Coloca(bar, "bndRelatsProdPer", {"btnRelVenProdPer", "btnVenRelDeptoCla"});
  Layout::BandasJanelasEmpresasAjuda(bar);

  // What the user register stores with each right: the tool's window and category.
  QList<QPair<QString, QString>> janelas;
  for (const Linha& l : Tabela()) janelas.append({l.ferramenta, l.janela});
  Layout::Janelas(bar, janelas);
  Layout::Categoria(bar, "Geral", {"bndBotoesGeral", "bndPopGeral"});
  Layout::Categoria(bar, "Saidas", {"bndSaidas", "bndComanda"},
                    {"btnGeralOS", "btnImpNF", "btnGeralConsignacao",
                     "btnGeralComanda", "btnGeralComandaEle"});
  Layout::Categoria(bar, "Relatorios", {"bndRelats", "bndRelatsProdPer"});
  Layout::FerramentaFaltas(bar);
}

}  // namespace Vendas
