#pragma once
// The counter-sale window, in fiscal-coupon ("C") or manual-invoice ("P") mode: the header,
// the product, service and returned-goods entry lines with their grids, the fee lines of the
// services page, and the payment page. A new instance per opening; several may be open.
//
// The arrays and the orders recordset carry the recording's names: xaVendaItens,
// xaVendaServicos, xaVendaDevolvidos, xaVendaTaxas, xaVendaParcelas, xaVendaCheques,
// xaVendaEspecies and adoRSVenda are the window's item, service, returned-goods, fee,
// instalment, cheque and species arrays and its orders recordset (the screen Parts call them
// xaItensVenda ... and adoRSPedidos). dblTotalServicos is the base of the fee rates.
//
// The load runs in the constructor; when one of the four required lists is empty it shows
// its refusal and the window is left Recusada (its factory deletes it without the question).

#include "common/ParamKey.h"
#include "common/janelas/JanelaVendaCupom.h"
#include "sales/counter/JanelaVenda.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/posting/VendaDocumento.h"

#include <functional>
#include <memory>

class ConferenciasVenda;
namespace FuncoesDiv { class LeiturasProntas; }

class frmvenVendas : public JanelaVendaCampos, public JanelaVendaCupom {
  Q_OBJECT
  Q_PROPERTY(QString Cupom_NF MEMBER Cupom_NF)
  Q_PROPERTY(QString Mot_Nome MEMBER Mot_Nome)
  Q_PROPERTY(QString Mot_Docto MEMBER Mot_Docto)
  Q_PROPERTY(QString Mot_Ender MEMBER Mot_Ender)
  Q_PROPERTY(QString Mot_Cidade MEMBER Mot_Cidade)
  Q_PROPERTY(QString Mot_Estado MEMBER Mot_Estado)
  Q_PROPERTY(QString Mot_InsEst MEMBER Mot_InsEst)
  Q_PROPERTY(QString Vei_Placa MEMBER Vei_Placa)
  Q_PROPERTY(QString Vei_Estado MEMBER Vei_Estado)

 public:
  // ordemServico: the service-order mode (bOrdemServ), chosen by the opener before the window
  // loads; the menu's tools open the window without it.
  explicit frmvenVendas(QWidget* parent = nullptr, bool ordemServico = false);

  // JanelaVendaCupom: what the fiscal coupon reads of this window.
  QString TextoVendedor() const override;
  QString TextoDataPedido() const override;

  QString Cupom_NF;
  QString Mot_Nome, Mot_Docto, Mot_Ender, Mot_Cidade, Mot_Estado, Mot_InsEst, Vei_Placa, Vei_Estado;
  bool bOrdemServ = false;
  // Service-order mode: the manual entry lines of items and services, the general discount and
  // the returned-goods page off; of the grids only the unit price, the adjustment and the
  // service ISS rate stay editable. Run last by the load; the grids' locks again when they are
  // laid out anew.
  void BloqueiaEdicaoOS();

  // ---- Controls (objectName = member name)
  CaixaMascara *tdbNumPed, *tdbComanda, *tdbNumOS, *tdbAuxiliar, *tdbNF, *tdbCF;
  QLineEdit *tdbComplemto, *tdbComplOS;
  QGroupBox *fracomanda, *fraOs, *fraValores;
  QPushButton *cmdLocComanda, *cmdCarComanda, *cmdLocaliza, *cmdCarrega;
  QLabel *lblNomeComanda;
  QTabWidget* tabDados;
  ImpPedOrc::ControleScript* scScript;  // the layout printing's script engine
  // Page 0
  QComboBox *cmbNatOper, *cmbVendedor, *cmbMotorista, *cmbVeiculo;
  QLineEdit *tdbVend, *tdbCP, *tdbTabela, *tdbMot, *tdbVeic, *tdbSerieNF, *tdbNECF, *tdbObs;
  QListWidget *lstCondicoes, *lstTabelas;
  QLabel *lblAlteracao, *lblParcelas, *lblUsuario;
  CaixaData *tdbDataPed, *tdbDataEntr;
  QRadioButton* optStatus[4];
  QRadioButton* optForma[4];
  // Page 1
  widgets::ArrayGrid* grdItens;
  QLineEdit *tdbCodigo, *tdbDescricao, *tdbClasFisc, *tdbSitTrib, *tdbECF, *tdbColab;
  CaixaNumero *tdbQtde, *tdbPeso, *tdbBruto, *tdbVlUnit, *tdbSubProd, *tdbPercetual, *tdbAjusteProd, *tdbTotalProd,
      *tdbPBICMS, *tdbPAICMS, *tdbPVICMS, *tdbRedIcms, *tdbPAIPI, *tdbPVIPI, *tdbComissao, *tdbDescontogeral,
      *tdbFrete;
  QComboBox* cmbColab;
  QCheckBox* chkPeso;
  QPushButton *cmdBuscaProd, *cmdAltBaseIcms, *cmdAltValIcms, *cmdAltSitTrib, *cmdCalcula, *Consignados;
  QRadioButton* optFrete[2];
  // Page 2
  widgets::ArrayGrid *grdServicos, *grdTaxa;
  QLineEdit *tdbSCodigo, *tdbSDescricao, *tdbcolabSer, *tdbCodigoTaxa;
  CaixaNumero *tdbSQtde, *tdbSVlUnit, *tdbSSubProd, *tdbSPercentual, *tdbSAjusteProd, *tdbSTotalProd, *tdbSPAISS,
      *tdbSPVISS, *tdbSComissao, *tdbAliTaxa, *tdbValorTaxa;
  QComboBox *cmbColabSer, *cmbDescrTaxa, *cmbDeduz;
  QPushButton *cmdBuscaServ, *cmdIncluir;
  // Page 3
  widgets::ArrayGrid *grdParcelas, *grdTCheques, *grdEspecie, *TDBGrid1;
  QPushButton* cmdCalcPar;
  CaixaNumero *tdbSubtotal, *tdbAjuste, *tdbTotal, *tdbTotDev, *tdbChValor, *tdbValEsp;
  QLineEdit *tdbChBanco, *tdbChAgencia, *tdbChConta, *tdbChNumero, *tdbChTitular, *tdbChDocto, *tdbChParcela,
      *tdbDoctoCt;
  CaixaData* tdbChData;
  QComboBox *cmbOperDC, *cmbEspecie, *cmbPOS;
  QLabel *lblTotEsp, *lblPago, *lblTroco;
  // Page 4
  widgets::ArrayGrid* grdItensDev;
  QComboBox *cmbCodigo, *cmbColabDev;
  QLineEdit *tdbHist, *tdbDCodigo, *tdbDDescricao, *tdbColabDev;
  CaixaNumero *tdbDQtde, *tdbDPeso, *tdbDBruto, *tdbDVlUnit, *tdbDSubProd;
  QCheckBox* chkDPeso;
  QPushButton* cmdDBuscaProd;
  // On every page
  QLabel* lblSubtotal[5];
  QLabel* lblTotal[5];

  // ---- State
  db::Recordset adoRSVenda;
  xarray::XArray xaVendaItens, xaVendaServicos, xaVendaDevolvidos, xaVendaTaxas, xaVendaParcelas, xaCondicoesParcela,
      xaVendaCheques, xaVendaEspecies;
  QString strTituloJanela;
  QString strDocReceber;
  bool blnPesoManual = true;
  bool blnExibindoPedido = false;
  bool blnItemComposto = false;
  double dblPercComissao = 0;
  vb::Currency dblTotalServicos;
  // The amount received at the counter (the plan's instalments of kind "000000002") and its
  // copy to the cent, which the labels, the species split and the change read.
  vb::Currency dblValorRecebido, dblValorRecebidoArred;
  int intColunaEditada = -1;
  // The recording: the movement sequence proposed by the checks (0 when nothing is received at
  // the counter), and the mark set while the sale prints inside its transaction.
  qint64 lngMovtoSeq = 0;
  bool blnGravandoVenda = false;

 public slots:
  // Toolbar protocol.
  void Incluir() override;
  void Limpar() override;
  // Recording, alteration and consultation come with their own work; until then they do nothing.
  void Atualiza() override;
  void Excluir() override;
  // Consultation: the current row of adoRSVenda on the screen, the search into it, the query
  // window over it, the printed order or quote, the receipt and the promissory notes.
  void Display();
  void Procurar() override;
  void Consultar();
  void Imprimir() override;
  void ImpMat() override;
  void ImpProm();

  // Lookups of the entry lines (also called by name by the search windows).
  bool leprodutos();
  bool LeServicos();
  bool LeDevolveu();
  bool consisteTaxas();
  void LimpaLabel();

 public:
  // The commission percentage into dblPercComissao, for a line's department and code.
  void checacomissao(const QString& departamento, const QString& codigoLinha);
  // What a line's commission is judged by on the window (customer, salesperson, condition,
  // table), for the line's code.
  RegrasVenda::EntradaComissao entradaComissao(const QString& codigoLinha) const;
  void CalculaItem(int linha);
  void CalculaTotais();
  void TotalizaGradeItens();
  void TotalizaGradeServicos();
  void TotalizaGradeDevolvidos();
  void PropoeNumeroPedido();

  // Consultation and loads (frmvenVendas_Consulta.cpp, frmvenVendas_Carga.cpp).
  bool TemCriterioProcura() const;
  // The plans of the picked payment conditions for the shown sale, into xaImpressaoPedido.
  void SimulaPlanos();
  // A product's price in a price table; a service's value on the service order in tdbNumOS /
  // tdbComplOS: its table price, else the labour of its entries on that equipment. 0 when none.
  vb::Currency fRetornaPreco(const QString& sProduto, short iTabela);
  vb::Currency FRetornaPrecoServico(const QString& sServico, short iTabela, short iEquipto);
  // The labour's read, for a load that reads it ahead (FuncoesDiv::LeiturasProntas): the
  // service order in the window (the price's is CargaVenda::LeituraPreco).
  db::Connection::Leitura LeituraHorasServico(const QString& sServico, short iEquipto) const;
  // The order slip in tdbComanda, the service order in tdbNumOS / tdbComplOS, and the
  // consigned goods marked sold, each into a new, unrecorded sale.
  void cmdCarComanda_Click();
  void cmdLocComanda_Click();
  void cmdCarrega_Click();
  void Consignados_Click();
  // The windows of other subsystems the loads open: the slip list (writes tdbComanda) and
  // the consignment window (given the customer's document; leaves strCliConsignado and
  // adoRSAux8). The slip list is the picker frmvendasComanda unless replaced; the consignment
  // window is registered by its owner (nothing registered opens nothing).
  struct JanelasCarga {
    std::function<void(frmvenVendas&)> listaComandas;
    std::function<void(frmvenVendas&, const QString& docto)> consignacao;
  };
  static JanelasCarga& janelasCarga();

  // Event handlers (the keyboard and mouse reach them; tests call them directly).
  void Form_Activate();
  void tabDados_Click(int pagina);
  bool tdbCodigo_KeyEnter(QLineEdit* campo);   // Enter in a code field
  bool tdbCodigo_Validate(QLineEdit* campo);   // leaving a code field: false keeps the focus
  bool tdbDescricao_Validate(QLineEdit* campo);
  void tdbVend_Validate();
  void sincronizaLista(QLineEdit* campo);
  void tdbCodigoTaxa_Change();
  void tdbAliTaxa_LostFocus();
  void cmbDeduz_Click();
  void cmdIncluir_Click();
  void cmdCalcula_Click();
  void tdbComanda_Validate();
  void tdbAjuste_F5();
  void tdbTransporte_F5(QLineEdit* campo);  // F5 in tdbMot or tdbVeic
  void cmdBusca_Click(QPushButton* botao);
  void cmbVendedor_Click();
  void grdItens_BeforeColUpdate(int linha, int coluna, QVariant& valor, bool& cancela);
  void grdServicos_BeforeColUpdate(int linha, int coluna, QVariant& valor, bool& cancela);
  void grdItensDev_BeforeColUpdate(int linha, int coluna, QVariant& valor, bool& cancela);
  void grdItens_AfterColUpdate(int coluna);
  void grdServicos_AfterColUpdate(int coluna);
  void grdItensDev_AfterColUpdate(int coluna);
  void grade_AfterDelete(widgets::ArrayGrid* grade);
  void grade_DblClick(widgets::ArrayGrid* grade);

  // Payment condition, plan, species, terminal and cheques.
  void lstCondicoes_Click();
  void cmdCalcPar_Click();
  void grdParcelas_BeforeColUpdate(int linha, int coluna, QVariant& valor, bool& cancela);
  void grdParcelas_AfterColUpdate(int linha, int coluna);
  void tdbValEsp_GotFocus();
  void tdbValEsp_KeyEnter();
  void grdEspecie_AfterDelete();
  void grdEspecie_DblClick();
  void grdTCheques_DblClick();
  void cmbPOS_Click();
  void tdbChParcela_GotFocus();
  bool tdbChParcela_Validate();  // false keeps the focus
  void tdbChDocto_KeyEnter();

  // Customer choice, credit check, nature of operation, header checks.
  void ucsCliFor_Selecionado();
  bool ConsisteCabecalho();

  // Recording of the whole sale (Incluir on the order and payment pages): the checks before
  // the transaction, with the billing and card-document flags they settle; the posting
  // document built from the window; the checks, the recording and the printing.
  bool ConsisteVenda(bool& geraReceber, bool& pagtoCartao);
  vendas::VendaDocumento MontaDocumento(bool geraReceber, bool pagtoCartao) const;
  void IncluiVenda();
  // Alteration of the stored sale shown (F3): the checks before the transaction, with the
  // billing and card-document flags; then the old postings taken back and the sale recorded
  // again in one transaction.
  bool ConsisteAlteracao(bool& geraReceber, bool& pagtoCartao);
  // `conferencias`: what the checks read, let go before the transaction.
  void AlteraVenda(bool geraReceber, bool pagtoCartao, ConferenciasVenda& conferencias);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // RegrasVenda::Campos: chkPeso, or chkDPeso for the returned-goods line.
  bool marcado(const QString& caixa) const override;
  void calculaTotais() override { CalculaTotais(); }

  void montaTela();
  void carrega();
  void recriaArrays();
  void bloqueiaGradesOS();
  bool checaVendedor(QComboBox* lista, QLineEdit* codigo);
  // `item`: a product line, whose ceiling its lookup may have read already (tetoLido_).
  bool tetoRecusa(const QString& codigo, vb::Currency ajuste, vb::Currency subtotal, QWidget* foco, bool item = false);
  bool consisteItem(bool cadastrado = false);  // cadastrado: the code was just found registered
  // The line being typed, as a message names it: "code - description".
  QString linhaEmDigitacao(const QLineEdit* codigo, const QLineEdit* descricao) const;
  // Enter in the item's quantity holding a registered product's code (the next product scanned
  // before the quantity was typed): told with the line, the quantity emptied. False otherwise.
  bool codigoNaQuantidade();
  bool consisteServico();
  bool consisteDevolvido();
  void LimpaItem();
  void LimpaServico();
  void LimpaDevolvido();
  void incluiItem();
  void incluiServico();
  void incluiDevolvido();
  bool precoTabela(const QString& codigo, CaixaNumero* destino);
  void mostraRodape(widgets::ArrayGrid* grade, const QHash<int, QString>& rodape);
  // Through the keyboard path's focus.
  void foco(QWidget* w) override;
  void mostraRecebido();  // lblPago, and the species labels against it
  void mostraEspecies();
  // The change of the sale just recorded, shown until the next key in the window.
  void MantemTroco(const QString& texto);
  std::unique_ptr<QObject> trocoMantido_;
  void escolhePOS(const QVariant& terminal);
  void falhaInclusao(const QString& erro);
  // The chosen terminal's next free card document into tdbDoctoCt, when a title of another
  // order holds the one shown (false: the read failed, reported).
  bool propoeDocumentoCartao();
  // Checks shared by the include and the alteration (each shows its own message).
  bool consisteCredito();
  bool limiteRejulgado_ = false;
  QString versaoExibida_;  // the shown order's VersaoPedido, which its alteration must still find  // the credit check passed unreleased: judged again when recording
  bool consisteDataCaixa();
  bool consisteCadastro();
  bool consisteParcelas(bool& haGeral, bool& haCartao);
  void falhaAlteracao(const QString& erro, bool transacao);
  bool recusaVenda(const QString& texto, int aba, QWidget* campo);
  // The checks the include and the alteration share: the species split covers the amount
  // received (refused on the payment page), and the stored cheque of the company with the bank,
  // branch, account and number of row i of xaVendaCheques, its rows into `linhas` (false: the
  // read failed).
  bool confereEspecies();
  bool leCheque(int i, QVector<QVariantList>& linhas);
  std::pair<QString, QVariantList> leituraCheque(int i) const;
  // What the checks of the include (or of the alteration) read, foreseen from the window, to be
  // read together as the action starts (ConferenciasVenda).
  QVector<std::pair<QString, QVariantList>> leiturasConferencias(bool alteracao) const;
  // Consultation and loads.
  bool exibe();  // Display's steps; false when a query could not be opened
  // What Limpar reads (its parameters, and the first condition of the list), read ahead together.
  QVector<std::pair<QString, QVariantList>> leiturasLimpar() const;
  // What showing the stored sale of that header reads besides it, read ahead together.
  QVector<std::pair<QString, QVariantList>> leiturasExibicao(const std::function<QVariant(const char*)>& r) const;
  bool chaveImpressao(int& numero, QString& complemento, const QString& tituloVazia);
  void carregaComanda();
  void carregaOS();
  // A load's lines' reads made ahead together (CargaVenda::LeAdiante), with their prices in
  // `tabela` when `preco`, their commissions and, for a service the table does not price, its
  // labour on its equipment; the commission rule kept open in `parametros`.
  struct LinhaAdiante {
    QString codigo;
    bool imposto = false, preco = false;
    std::optional<short> equipto;
  };
  void leLinhasAdiante(FuncoesDiv::LeiturasProntas& prontas, Param::LoteParametros& parametros,
                       const QVector<LinhaAdiante>& linhas, const QString& docto, bool semClientePelaEmpresa,
                       std::optional<short> tabela);
  // What the last load of a slip or service order read (its number and version): the sale
  // closes it only while it is still so.
  struct Carregado {
    qint64 numero = 0;
    QString compl_;
    QString versao;
  } comandaCarregada_, osCarregada_;
  void carregaConsignados();
  void fimCarga();
  // A load's header after the customer: today's date, the salesperson and price table read,
  // the manual invoice's series and next number, and empty line arrays.
  void cabecalhoCarga(const QVariant& vendedor, const QVariant& tabela);
  // A load that failed: an error not already told is logged under `rotina` and told as
  // `texto`; the line being filled leaves the sale and the totals follow the rest.
  void falhaCarga(const std::exception& e, const QString& rotina, const QString& texto, const QString& titulo,
                  xarray::XArray* arrayAberto, int& aberta, bool linhasIniciadas);

  // The parameters of one product line's entry, read once from its lookup to its inclusion
  // or clearing.
  Param::LoteParametros parEntrada_;
  // The discount ceiling of the price row the product line's lookup read, kept to its
  // inclusion or clearing.
  std::optional<RegrasVenda::TetoLido> tetoLido_;
  // The store's stock of the product the lookup found (its code in upper case), kept to its
  // inclusion or clearing.
  struct EstoqueLido {
    QString produto;
    vb::Currency estoque;
  };
  std::optional<EstoqueLido> estoqueLido_;
  bool carregada_ = false;
  QObject* teclas_ = nullptr;
};
