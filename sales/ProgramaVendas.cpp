#include "sales/ProgramaVendas.h"

#include "authorisers/Autorizadores.h"
#include "common/buscas/RegistroBuscas.h"
#include "common/buscas/frmFiltroEstoque.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/JanelasGerais.h"
#include "customers/Clientes.h"
#include "customers/FormulariosClientes.h"
#include "fiscal/Fiscal.h"
#include "printing/frmvenVendasComandaReImp.h"
#include "reports/abc/JanelasAbc.h"
#include "reports/comissao/RelatoriosComissao.h"
#include "reports/manutencao/JanelasManutencao.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/sales/FormulariosVendas.h"
#include "reports/sales/JanelasVendas.h"
#include "sales/BarraVendas.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/dialogos/Dialogos.h"
#include "common/buscas/frmBuscaWeb.h"
#include "sales/dialogos/frmClientePedido.h"
#include "sales/dialogos/frmvenBuscaClient.h"
#include "sales/dialogos/frmvenClientes.h"
#include "sales/dialogos/frmvenObservacaoCliente.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/orders/frmvenPedidos.h"
#include "sales/slip/frmVenConsUltProd.h"
#include "sales/slip/frmvenVendasComanda.h"
#include "sales/cancelamento/frmvenCancelaNF.h"
#include "sales/deliveries/frmvenEntregas.h"
#include "sales/transfers/frmGeraTxt.h"
#include "sales/transfers/frmVendasTransferencia.h"
#include "sales/transfers/frmvenFaltas.h"
#include "sales/transfers/frmvenVendasTransferencia.h"
#include "sales/notadiversa/frmvenNFDir.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/consignacao/frmvendevolucaoVendas.h"
#include "sales/frmvenMensEcf.h"
#include "platform/ui/Messages.h"

namespace Vendas {

namespace {
// What an interrupted run left is settled before the first sale: a coupon the printer holds
// open (closed or cancelled and mirrored, the reductions kept on the station written), then an
// authoriser's approval no sale recorded (undone, or named). Each tells what it did.
void AcertaInterrupcoes() {
  vendas::TransacaoVenda::AcertaImpressora();
  vendas::TransacaoVenda::AcertaAutorizacoes(cnnBanco);
}
}  // namespace

Shell::Programa Programa() { return {&DesenhaBarra, &ExecutaBotaoVendas, &AcertaInterrupcoes}; }

namespace {
template <class T>
QWidget* cria() {
  return new T;
}
}  // namespace

void RegistraFormularios() {
  // Window name -> factory. A window of the tool table that is not listed opens nothing
  // yet; add it here when it is built, e.g. {"frmvenPedidos", &cria<frmvenPedidos>}.
  const QList<QPair<QString, Formularios::Fabrica>> janelas = {
      // General windows (both programs, see RegistraJanelasGerais): frmLoginSupervisor,
      // frmAlteraSenha, frmAlteracao, frmViewer, frmConsPreProd, frmFiltraProdutos, frmccrClientes.
      // Sales windows: frmParametrosECF, frmGeracaoArquivoCAT, frmvenPedidos, frmvenVendas,
      // frmvenVendasComanda, frmvenUtilitarios, frmVenComandasAbertas, frmVenRelComandaAberta,
      // frmGeraTxt, frmvenNFDir, frmvenCancelaNF, frmvenEntregas and the report windows of
      // the tool table (ExecutaBotaoVendas.cpp).
      // The customer dialogs of the sale screens.
      {QStringLiteral("frmvenBuscaClient"), &cria<frmvenBuscaClient>},
      {QStringLiteral("frmvenClientes"), &cria<frmvenClientes>},
      {QStringLiteral("frmClientePedido"), &cria<frmClientePedido>},
      {QStringLiteral("frmvenObservacaoCliente"), &cria<frmvenObservacaoCliente>},
      {QStringLiteral("frmBuscaWeb"), &cria<frmBuscaWeb>},
      // The counter sale: a refused load leaves no window.
      {QStringLiteral("frmvenVendas"), &Formularios::CriaSeAceita<frmvenVendas>},
      // The order and quote window: a refused load leaves no window.
      {QStringLiteral("frmvenPedidos"), &Formularios::CriaSeAceita<frmvenPedidos>},
      // The order-slip sale: a refused load leaves no window.
      {QStringLiteral("frmvenVendasComanda"), &Formularios::CriaSeAceita<frmvenVendasComanda>},
      // The product transfer (no tool opens it): a refused load leaves no window.
      {QStringLiteral("frmvenVendasTransferencia"), &Formularios::CriaSeAceita<frmvenVendasTransferencia>},
      // The simple product transfer (no tool opens it): a refused load leaves no window.
      {QStringLiteral("frmVendasTransferencia"), &Formularios::CriaSeAceita<frmVendasTransferencia>},
      // The market-data export (tool btnVenCrm).
      {QStringLiteral("frmGeraTxt"), &cria<frmGeraTxt>},
      // The shortage register (no tool opens it).
      {QStringLiteral("frmvenFaltas"), &cria<frmvenFaltas>},
      // The delivery desk.
      {QStringLiteral("frmvenEntregas"), &cria<frmvenEntregas>},
      // The cancellation of invoiced sales.
      {QStringLiteral("frmvenCancelaNF"), &cria<frmvenCancelaNF>},
      // The miscellaneous invoice window.
      {QStringLiteral("frmvenNFDir"), &cria<frmvenNFDir>},
      // The products a customer bought lately (F3 on the order-slip sale).
      {QStringLiteral("frmVenConsUltProd"), &cria<frmVenConsUltProd>},
      // The order-slip sale's receipt reprint, over the window that opens it.
      {QStringLiteral("frmvenVendasComandaReImp"),
       []() -> QWidget* { return new frmvenVendasComandaReImp(objFormAtivo.data()); }},
  };
  for (const auto& [nome, fabrica] : janelas) Formularios::Registra(nome, fabrica);
  Formularios::RegistraJanelasGerais();
  Clientes::RegistraFormularios(true);
  Buscas::RegistraFormularios(true);
  // The stock filter (no window of either program opens it yet).
  Formularios::Registra(QStringLiteral("frmFiltroEstoque"), []() -> QWidget* { return new frmFiltroEstoque; });
  Dialogos::RegistraFormularios();
  // The card windows of the card web service.
  Autorizadores::RegistraFormularios();
  Fiscal::RegistraFormularios();
  // The sales report filter windows of the tool table.
  RelatoriosVendas::RegistraFormularios();
  // The ABC-curve windows.
  RelatoriosAbc::RegistraFormularios();
  // The commission report windows.
  RelatoriosComissao::RegistraFormularios();
  // The product-sales windows.
  RelatoriosProdutos::RegistraFormularios();
  // The maintenance, cancellation, delivery and order-slip windows.
  RelatoriosManutencao::RegistraFormularios();
  // The consignment window, by name and for the counter sale's loads.
  Consignacao::RegistraFormularios();
  Regras_Vendas::InstalaPromptEcf();
}

}  // namespace Vendas
