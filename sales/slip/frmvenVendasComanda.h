#pragma once
// The order-slip sale screen: a modal window holding one sale in memory (header, item lines,
// instalments, species, cheques) until the include operation records it. Cashier mode when
// the user's cash drawer is open for today, order-entry mode otherwise; the mode Cupom_NF
// ("C" coupon, "P" manual invoice, "T" transfer) is set by the dispatcher after the load.
//
// The sale's state is the plain object `venda` (Comanda::EstadoComanda); the members that the
// dialogs and card windows write back by name are properties over it. The load runs in the
// constructor; a refused load (its message shown) leaves the window Recusada.

#include "authorisers/AlvoFuncional.h"
#include "authorisers/PendenciaAutorizacao.h"
#include "common/ParamKey.h"
#include "common/janelas/JanelaVendaCupom.h"
#include "fiscal/CupomFiscalRotinas.h"
#include "sales/counter/JanelaVenda.h"
#include "sales/deliveries/frmvenVendasComandaEntrega.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/dialogos/AlvoConsignacao.h"
#include "sales/dialogos/CargaVenda.h"
#include "sales/slip/EstadoComanda.h"
#include "sales/slip/TotalCalculadora.h"

#include <QPointer>
#include <optional>

class QFrame;
class QPlainTextEdit;
class QTimer;
class frmvenVendasComandaCheque;
namespace FuncoesDiv { class LeiturasProntas; }
namespace Comanda { struct TelaComanda; }
namespace vendas {
class TransacaoVenda;
struct ResultadoGravacao;
}  // namespace vendas

class frmvenVendasComanda : public JanelaVenda, public AlvoFuncional, public AlvoConsignacao, public DestinoEntrega,
                            public JanelaVendaCupom {
  Q_OBJECT
  Q_PROPERTY(QString Cupom_NF READ cupomNF WRITE setCupomNF)
  Q_PROPERTY(QString wTipoVenda READ tipoVenda)
  Q_PROPERTY(QString wTipo_Cons READ tipoCons WRITE setTipoCons)
  Q_PROPERTY(QString wCon_Web READ conWeb WRITE setConWeb)
  Q_PROPERTY(QString wNumDocto READ numDocto WRITE setNumDocto)
  Q_PROPERTY(QString wNumCartao READ numCartao WRITE setNumCartao)
  Q_PROPERTY(QString wNumChapa READ numChapa WRITE setNumChapa)
  Q_PROPERTY(QString wNomeCartao READ nomeCartao WRITE setNomeCartao)
  Q_PROPERTY(bool PreAutorizou READ preAutorizou WRITE setPreAutorizou)

 public:
  explicit frmvenVendasComanda(QWidget* parent = nullptr);

  Comanda::EstadoComanda venda;
  // The running total of companies 1, 2, 5 and 7 for the outside calculator.
  TotalCalculadora totalCalculadora;

  // ---- Controls (objectName = member name)
  // Header
  QGroupBox *fraComanda, *fraOrcamento, *fraVenda, *fraProd, *fraValores, *fraObs, *fraTeclas_Atalho;
  CaixaMascara *tdbComanda, *tdbNF;
  QLineEdit *tdbNumPed, *tdbComplemento, *tdbSerieNF, *tdbTransfe;
  QLabel *lblComanda, *lblNomeComanda, *lblPed, *lblSerie;
  QPushButton *cmdLocComanda, *cmdLocOrcPed;
  QRadioButton *optOrcamento, *optVendas;
  QLineEdit *tdbVend, *tdbTabela, *tdbCodClient, *tdbDoctoClien, *tdbDescClient, *tdbCodConv, *tdbDescConv, *tdbCodPos;
  QPushButton *cmdPreAutoriza, *BTN_TrnCenter;
  QComboBox *cmbVendedor, *cmbTabela;
  CaixaData* tdbDataPed;
  QLabel *lblVend, *lblEmpresa, *lblCliente, *lblTabela, *lblVendExt;
  // Hidden agreement boxes
  QLineEdit *con_codigo, *con_cod_conv, *con_web;
  // Product entry and grid
  QLineEdit *tdbDescricao, *tdbCodigo;
  CaixaNumero *tdbQtde, *tdbPreco, *tdbDescontogeral;
  QCheckBox *chkDevolvido, *chkEntrega;
  QPushButton *cmdCalcula, *Image1;
  QLabel *lblQtde, *lblPreco, *lblProdutos, *lblAjuste;
  widgets::ArrayGrid* grdItens;
  // Totals
  CaixaNumero *tdbSubtotal, *tdbAjuste, *tdbTotDev, *tdbTotal, *tdbEconomia;
  QLabel *lblSubtotal, *lblAjus, *lblDevol, *lblTotal, *lblEconomia;
  // Payment (condition, instalments, species, terminal): filled by the payment page
  QGroupBox *frmPagto, *frmEspecie;
  QLineEdit *tdbCP, *tdbEspecie, *tdbDoctoCt;
  QComboBox *cmbCP, *cmbEspecie, *cmbPOS;
  widgets::ArrayGrid *grdParcelas, *grdEspecie;
  CaixaNumero *tdbTroco, *tdbValEsp;
  QLabel *lblCondi, *lblDocto, *lblEspec, *lblValor, *lblTroco;
  // Remark, shortcut panel, pictures, promotional message
  QPlainTextEdit* tdbObs;
  QLabel* lblObs;
  QLabel *lblF1, *lblF3, *lblF6, *lblF7, *lblF11, *lblF12, *lblIns, *lblMens1, *lblMens2;
  QLabel *pctImagem, *pctCheio, *pctVazio;
  QLabel *lblMensagem1, *lblMensagem2;
  QWidget* faixaMensagem;
  QTimer* Timer1;

  db::Recordset adoRSVenda;

 public slots:
  // Toolbar protocol.
  void Limpar();
  void Incluir();
  // The receipt: printed at once inside the include (blnImprimeNaInclusao), else the reprint
  // window; the promissory notes of the order.
  void ImpMat();
  void ImpProm();

  // Called by name by the search, programme and cheque windows.
  bool leprodutos();
  // leprodutos, with the agreement of the last card judged first for the code typed
  // (`codigoConvenio`): refused, `recusado` is set and nothing else of the line is done.
  bool leLinha(const std::optional<QString>& codigoConvenio, bool* recusado);
  void MontarTela();
  void CarregaClient();
  void CarregaCheques();
  void LocalizaCliente();
  void PreencheCliente(const QString& documento);
  void MostraObservacaoCliente(const QString& documento);

 public:
  // ---- Payment condition and instalment plan
  void cmbCP_Click();
  void tdbCP_Validate();
  void cmbPOS_Click();
  // Grid edits of the plan: the check before a cell is accepted, the update after it.
  void grdParcelas_BeforeColUpdate(int linha, int coluna, QVariant& valor);
  void grdParcelas_AfterColUpdate(int linha, int coluna);
  // ---- Species and change
  void TotalizaEspecies();
  void tdbValEsp_GotFocus();
  void tdbValEsp_KeyEnter();
  void tdbEspecie_Validate();
  void grdEspecie_DblClick();
  // ---- Customer
  // The keys of tdbCodClient: F1 search, Ctrl+N quick registration, Ctrl+Enter unregistered
  // consumer, Ctrl+F phones; true when the key was handled.
  bool tdbCodClient_Tecla(int qtKey, Qt::KeyboardModifiers m);
  void tdbCodClient_Validate();
  void tdbVend_Validate();
  void tdbTabela_Validate();
  void chkEntrega_Click();
  // The credit warnings of the chosen customer; true: hold the sale.
  bool ChecaLimite();
  // ---- Recording (inside the include's open transaction): the sale written through the
  // posting module; the outcome in venda.blnErroGravacao / blnGravacaoPendente / blnUsoContinuo.
  void Setrecord(bool blnGeraReceber, bool blnCartao, bool blnAlterar);
  // What the recording reads from the screen.
  Comanda::TelaComanda telaComanda() const;
  // ---- Agreement company and programmes
  void tdbCodConv_KeyEnter();
  void BTN_TrnCenter_Click();
  void Image1_Click();
  void cmdPreAutoriza_Click();

  // Card and Funcional windows hand their results back here.
  void RecebeCartao(const RetornoCartao& retorno) override;
  void RecebeReceita(const ReceitaFuncional& receita) override;
  void PreAutorizada(bool confirmada, bool descarta) override;
  void RecebeAutorizacao(double wNum_Autor, const QString& wNumChapa) override;
  const xarray::XArray& ItensFuncional() const override { return venda.XAItens; }
  QString CartaoFuncional() const override { return venda.wNumCartao; }

 public:
  // ---- Loads (frmvenVendasComanda_Carga.cpp): an order slip or a quote by the slip number, a
  // stored quote or order by number and complement, the consigned goods sold.
  QPushButton* Consignados = nullptr;
  void CarregaComanda();
  void CarregaOrcamentoPedido();
  void Consignados_Click();
  // The picker, then the check and the slip load / the quote-order load.
  void cmdLocComanda_Click();
  void cmdLocOrcPed_Click();
  // The slip-number test of Enter and of leaving the field: false refused (message shown).
  bool tdbComanda_Valida();
  void tdbComanda_KeyEnter();
  void tdbNumPed_LostFocus();
  void tdbComplemento_KeyEnter();
  void optTipo_KeyEnter();
  // The consignment window's hand-back.
  QString DoctoConsignacao() const override;
  void RecebeConsignados(const QString& cliente, const QList<ItemConsignado>& itens) override;

  // ---- Include (frmvenVendasComanda_Incluir.cpp)
  // Before the transaction: the order number (the held one, or one reserved now), strDocumento
  // and, when receivables are generated, the card and receivable document checks (message and
  // focus). False: the include stops. `wAlterar` true when the sale updates a stored order.
  bool NumeraPedido(bool GeraRec, bool& Cartao, bool& wAlterar);
  QString strDocumento;
  QString strTiposParcela;  // one digit per instalment kind of the sale
  // The entry checks before the numbering, in their order (message, status text and focus on
  // a stop; nothing written). `GeraRec` false when the nature of operation bills nothing;
  // `falhou` set when a read failed the include must end by its error exit.
  bool ConsisteInclusao(bool& GeraRec, bool& falhou);
  bool ConsisteCampos();
  // The delivery window's hand-back.
  void RecebeEntrega(const RespostaEntrega& resposta) override;
  // What the fiscal coupon reads of this window.
  QString TextoVendedor() const override;
  QString TextoDataPedido() const override;
  bool blnImprimeNaInclusao = false;
  bool blnPromissoriaNaInclusao = false;
  bool blnComprovanteOrcamento = false;
  bool blnCadastroIncompleto = false;
  QString strContaVencida;

 public:
  // Line arithmetic and totals.
  void CalculaItem(int linha, int coluna);
  void checacomissao(const QString& departamento);
  // What a line's commission is judged by on the window, for the line's code.
  RegrasVenda::EntradaComissao entradaComissao(const QString& codigoLinha) const;
  // A load's lines' reads made ahead together (CargaVenda::LeAdiante) with `mais`, then their
  // commissions as checacomissao judges them (none in the transfer mode), the commission rule
  // kept open in `parametros`.
  void leLinhasAdiante(FuncoesDiv::LeiturasProntas& prontas, Param::LoteParametros& parametros,
                       const QVector<CargaVenda::LinhaAdiante>& linhas, const QString& docto, bool semClientePelaEmpresa,
                       QVector<db::Connection::Leitura> mais = {});
  void CalculaTotais();
  void TotalizaGradeItens();
  void cmdCalcula_Click();

  // Event handlers (keys and mouse reach them; tests call them directly).
  void Form_Activate();
  void tdbDescricao_KeyEnter();
  void tdbPreco_KeyEnter();
  void grdItens_BeforeColEdit(int coluna, bool& cancela);
  void grdItens_BeforeColUpdate(int linha, int coluna, QVariant& valor, bool& cancela);
  // The edited row (the grid's current one when not given).
  void grdItens_AfterColUpdate(int coluna, int linha = -1);
  void tdbAjuste_Change();
  void tdbSubtotal_Change();
  void tdbTotal_Change();
  void tdbAjuste_Tecla(int tecla);          // Enter or Esc
  void tdbDescontogeral_Tecla(int tecla);  // Enter or Esc
  void ProdutosOferecer();                  // F5
  void TrocaTeclasImagem();                 // Ctrl+T
  void TrocaObservacao();                   // Ctrl+O
  void Timer1_Timer();
  // True when a key of the window's map was consumed (the field does not get it).
  bool Form_KeyDown(int qtKey, Qt::KeyboardModifiers m);

 protected:
  // The calculator's timer stopped and its running total cleared.
  void aoFechar() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  QString cupomNF() const { return venda.Cupom_NF; }
  void setCupomNF(const QString& v) { venda.Cupom_NF = v; }
  QString tipoVenda() const { return venda.wTipoVenda; }
  QString tipoCons() const { return venda.wTipo_Cons; }
  void setTipoCons(const QString& v) { venda.wTipo_Cons = v; }
  QString conWeb() const { return venda.wCon_Web; }
  void setConWeb(const QString& v) { venda.wCon_Web = v; }
  QString numDocto() const { return venda.wNumDocto; }
  void setNumDocto(const QString& v) { venda.wNumDocto = v; }
  QString numCartao() const { return venda.wNumCartao; }
  void setNumCartao(const QString& v) { venda.wNumCartao = v; }
  QString numChapa() const { return venda.wNumChapa; }
  void setNumChapa(const QString& v) { venda.wNumChapa = v; }
  QString nomeCartao() const { return venda.wNomeCartao; }
  void setNomeCartao(const QString& v) { venda.wNomeCartao = v; }
  bool preAutorizou() const { return venda.PreAutorizou; }
  void setPreAutorizou(bool v) { venda.PreAutorizou = v; }

  void montaTela();
  void carrega();
  // A message of the screen through the message service (style as text, title).
  static void aviso(const QString& texto, const char* botoes, const QString& titulo);
  void vinculaGrades();
  // A control the window shows, through the keyboard path's focus.
  void foco(QWidget* w) override;
  void mostraTotal();
  void calcTrevalo(vb::Currency total);
  // Entry steps.
  bool descontoEfetivo(int departamento, vb::Currency tetoDoProduto, vb::Currency& p);
  QString marcaReceita(const QString& descricao);
  void mostraLinhas();
  void calculadora();
  // Payment steps.
  void selecionaPOS(int terminal);
  void planoConvenio();
  void fimDoPlano();
  // Agreement steps.
  void preencheConveniada(const QVariant& codigo, const QVariant& nome, const QVariant& terminal, const QVariant& web);
  void consultaCartao(db::Recordset& pos);
  void clienteDoCartao(bool semPrimeiro);
  void semCartao();
  // Ctrl+F: the customer's phone window.
  void telefones();
  void entraProgramas(const QStringList& codigos);
  int colunaParcela_ = -1;
  // The parameters one product entry reads, in one statement.
  Param::LoteParametros parEntrada_;
  QPointer<frmvenVendasComandaCheque> chequeAberto_;
  // Keys and focus of the payment, customer and agreement fields (true: handled).
  bool filtroPagamentoCliente(QObject* o, QEvent* e);
  // Keys and focus of the slip and order number fields (frmvenVendasComanda_Carga.cpp).
  void ligaCarga();
  bool filtroNumeros(QObject* o, QEvent* e);
  void cargaNotaFiscal();
  void preencheItensGravados(db::Recordset& linhas);
  bool preencheDevolvidos();
  // What the slip's and the stored order's loads share: the salesperson and price table, the
  // stored lines and returned goods with the totals, adjustment and condition plan
  // (paraSemDevolvidos: a failed read of the returned goods ends the load there), and the
  // failure told and logged under `rotina`.
  void cargaVendedorTabela(const QVariant& vendedor, const QVariant& tabela);
  // The customer of the loaded slip or order into the customer fields: false when the document
  // is not registered (told; the load goes on), is the anonymous consumer or, with
  // `interrompe` off, the register could not be read (told by the opening routine); with it
  // on, an unreadable register stops the load.
  bool cargaCliente(const QString& docto, const QString& titulo, bool interrompe);
  // The physician registration of the loaded order into the prescription window (loaded for
  // it when it is not), where the recording and the controlled-medicine form read it.
  void cargaCrm(const QString& crm);
  // The stored order of the row the load read, with its version, read at once.
  Comanda::EstadoComanda::PedidoCarregado versaoCarregada(db::Recordset& q);
  bool cargaGravado(db::Recordset& q, vb::Currency ajuste, int condicao, bool paraSemDevolvidos);
  // A load stopped half-way: what it put on the screen goes with the order's number and the
  // slip's tie, so that the next sale typed is recorded as a new one, never over the order.
  void esqueceCarga();
  void cargaFalhou(const std::exception& e, const QString& rotina, const QString& texto, const QString& titulo);
  QList<ItemConsignado> consignados_;
  // The number this screen reserved and has not stored yet: an include stopped after the
  // reservation takes it again for a new order row.
  qint32 numeroReservado_ = 0;
  // The change of the sale just recorded, left on screen until the next key.
  bool trocoDaVendaGravada_ = false;
  // The authorisers' marks of the screen's sale: it takes the approvals requested while the
  // window is the cashier's, the recording's frame adopts them, and clearing the screen or
  // closing the window gives them up.
  convenio::MarcasVenda marcasVenda_;
  QString complReservado_;
  // Include steps (frmvenVendasComanda_Incluir.cpp).
  bool prescricaoInclusao();
  bool liberaInclusao();
  // The include's steps on the frame: the internal error of a vanished loaded order, the COMUNIX
  // request's mark, what the recording took, the printing before and after the coupon.
  void instalaInclusao(vendas::TransacaoVenda& transacao, bool wAlterar);
  bool imprimeAntesDoCupom();
  void imprimeDepoisDoCupom();
  void imprimeComprovante();
  void imprimeProtocolo();
  // The printing questions of the include, asked before its transaction begins (no station
  // waits on an answer): the receipt and the promissory notes to print.
  void perguntasInclusao();
  bool imprimeComprovante_ = false, imprimePromissoria_ = false;
  ImpPedOrc::RespostaComprador comprador_;  // the coupon's buyer, asked before the transaction
  QString modeloCupom() const;
  // What the screen does after a failed include (the frame showed the message and undid the rest).
  void falhaInclusao(const vendas::ResultadoGravacao& r, bool wAlterar);
  // The lines that close the failure message: the authorisation's data.
  QString dadosDaAutorizacao() const;
  void desfazAutorizacao();
  // The authorisers' approvals this sale records (their pending marks go at its commit).
  QList<convenio::AprovacaoGravada> aprovacoesDaVenda() const;
  // The approval `p` this sale obtained, as its messages name it: completed by its mark, the
  // sale's order, and the sale's total when nothing gives its amount.
  convenio::Pendencia aprovacaoDaVenda(convenio::Pendencia p) const;
  // The order the include prints (ImpMat and ImpProm inside the include).
  qint64 impNumero_ = 0;
  QString impCompl_;
  QString cliConsignado_;

  bool carregada_ = false;
  QObject* teclas_ = nullptr;
};
