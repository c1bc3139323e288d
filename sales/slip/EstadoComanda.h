#pragma once
// The state of one order-slip sale, owned by its window: the public members the dialogs and
// card windows write back by name, the private state the screen's routines share, and the
// in-memory arrays (item lines, instalments, instalment kinds, cheques, species). The
// loaders, the entry and the recording work on it without the window.
//
// XAItens has 31 columns (rows from 1): the 27 grid columns, then the batch of a controlled
// product, the secondary product and its description chosen in the prescription window, and
// a spare. Its cells hold texts: money, rates and percentages "###,###,##0.00", quantities
// and weights "###,###,##0.000"; column 24 the integer 1 for a returned line. Read them with
// RegrasVenda::Num (the pt_BR reading of platform/vb).

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"

#include <QString>

namespace Comanda {

// Columns of XAItens.
enum ColunaItem : int {
  ItItem = 0, ItCodigo = 1, ItDescricao = 2, ItUnitario = 3, ItQtde = 4, ItPesoLiq = 5, ItSubtotal = 6,
  ItAjusteValor = 7, ItTotal = 8, ItBaseIcms = 9, ItAliqIcms = 10, ItValorIcms = 11, ItAliqIpi = 12,
  ItValorIpi = 13, ItAliqIss = 14, ItValorIss = 15, ItPesoBruto = 16, ItUnidade = 17, ItComissao = 18,
  ItRedIcms = 19, ItClasFisc = 20, ItSitTrib = 21, ItEcf = 22, ItVendedor = 23, ItDevolvido = 24,
  ItAjustePerc = 25, ItReceita = 26, ItLote = 27, ItCodigoSec = 28, ItDescricaoSec = 29, ItReserva = 30,
  ItPorPeso = 31,  // the rule the line is priced by, from its product: 1 by net weight, 0 by quantity
};
inline constexpr int kUltimaColunaItens = 31;
inline constexpr int kColunasGrade = 27;

// Instalment kind codes ("000000001" credit ... "000000004" cash on delivery).
QString CodigoTipoParcela(int n);

struct EstadoComanda {
  // ---- Public members (written back by name by the windows the screen opens)
  xarray::XArray XAItens;
  qint32 wPedido = 0;
  QString wPedCompl;
  // The stored order as it was loaded (its number, complement and version): the recording of
  // that order refuses it when another station changed, cancelled or confirmed it meanwhile.
  struct PedidoCarregado {
    qint32 numero = 0;
    QString compl_;
    QString versao;
  } pedidoCarregado;
  // The controlled-medicine records the forms accepted before the recording's transaction,
  // written by the recording (frmSngpcVendas::GravaRegistro).
  QList<QVariantList> controladosPendentes;
  QString Cupom_NF;
  QString wEnt_Ender, wEnt_Bairro;
  qint32 wEnt_CEP = 0;
  QString wEnt_Cidade, wEnt_UF, wEnt_Fone;
  vb::Currency wEnt_Valor;
  QString wEnt_Obs;
  bool wEnt_Canc = false;
  QString wNumDocto, wNumCartao, wNumChapa, wNomeCartao;
  QString wReceita, wDataReceita, wConselho, wCodConselho, wUfConselho;
  bool PreAutorizou = false;
  double wNum_Autor = 0;
  QString wCon_Web;
  QString wTipo_Cons;
  QString cliNome, cliCNPJ, cliInsEst, cliEnder, cliBairro, cliCep, cliCidade, cliUF, cliFone;
  double QtdeControlado = 0;
  QString wTipoVenda;

  // ---- Shared private state
  xarray::XArray xaParcelasVenda;  // 0-3: number, due date, amount, kind code
  xarray::XArray xaTiposParcela;   // 0-2: description, order digit, kind code
  xarray::XArray xaChequesVenda;   // 0-9
  xarray::XArray xaEspeciesVenda;  // 0-2: species code, description, amount
  bool wCaixaAberto = false;
  bool blnAlteraPeso = true;
  QString wDoctoReceber;
  QString wNatOperPDV, wComplNatOperPDV;
  qint32 wOperCaixaPDV = 0;
  qint32 wTipoDevolucaoPDV = 0;
  QString wChaveWeb;
  QString wDescontoFixo;
  vb::Currency dblDescontoConvenio;  // negative, as the general-discount field holds it
  qint32 lngPosConvenio = 0;
  bool blnOrcamento = false;
  bool blnComandaCarregada = false;
  // The loaded slip lines as the load read them (vendas::VersaoComandaLida): the recording
  // closes them only while they are still so.
  QString versaoComanda;
  double dblPercComissao = 0;
  vb::Currency dblValorRecebido, dblValorRecebidoArred;
  bool blnPulaChecaLimite = false;
  // The credit check passed without a release: the recording judges it again under the lock.
  bool blnLimiteNaGravacao = false;
  bool blnClienteDoCheque = false;
  bool blnVendaFarmaciaPopular = false;
  qint32 lngPosMensagem1 = 0, lngPosMensagem2 = 0;  // twips

  // ---- The recording (Setrecord) and its include
  // Set by the include before the call: false, true, false; Setrecord sets the first when it
  // refused (rolled back and shown), clears the second once every step is written, and sets
  // the third when a continuous-use row of the customer was looked up.
  bool blnErroGravacao = false;
  bool blnGravacaoPendente = false;
  bool blnUsoContinuo = false;
  bool wGerouAut = false;          // an agreement authorisation stands (or a COMUNIX request was sent)
  QString strAutorizacaoFP;        // the government programme's authorisation, over the card's
  // The programme's authorisation of the sale on screen was given up with a failed recording
  // (reversed, or left to the next start of a sale): its items cannot be recorded again.
  bool blnAutorizacaoFPDesfeita = false;
  qint64 marcaComunix = 0;         // the pending mark of this include's COMUNIX sale request (0: none)
  vb::Currency dblValorContraEntrega;  // instalments of kind "000000004"
  qint64 lngSeqMovFinan = 0;       // the movement sequence reserved by the include (0: no money)
  bool blnReceberGerado = false, blnReceberCartaoGerado = false;

  EstadoComanda();

  // The arrays emptied with their columns (XAItens 0-30, instalments 0-3, species 0-2,
  // cheques 0-9); the instalment kinds are left as the load read them.
  void RecriaArrays();
  // The side data of a sale forgotten for a new one (the first step of Limpar): agreement
  // kind, counters, agreement discount and terminal, quote and slip flags, the programme's
  // authorisation, the customer.
  void EsqueceVenda();
  // Lines in XAItens (row 0 never counts).
  int Linhas() const;
};

}  // namespace Comanda
