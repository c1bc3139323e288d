#pragma once
// The customer order and quote window ("Pedidos"): one instance per program, an MDI child.
// Page 0 the order's data, page 1 the entry line and the item grid, page 2 the instalments and
// the remark; the tabs are not selectable, the buttons move between the pages. A quote is
// status 0, an order status 1; the rules and the recording are RegrasPedido's, the entry line
// follows the counter sale's line rules (RegrasVenda::Mudou through the Campos interface).
//
// The load runs in the constructor; an empty register of salespeople, natures, conditions or
// price tables shows its refusal and leaves the window Recusada (its factory deletes it).

#include "common/ParamKey.h"
#include "sales/counter/JanelaVenda.h"

#include <optional>

class frmvenPedidos : public JanelaVendaCampos {
  Q_OBJECT

 public:
  explicit frmvenPedidos(QWidget* parent = nullptr);

  // ---- Controls (objectName = member name)
  CaixaMascara *tdbNumPed, *tdbAuxiliar, *tdbNF;
  QLineEdit* tdbComplemto;
  QLabel* lblEstabelecimento;
  ImpPedOrc::ControleScript* scScript;
  QTabWidget* tabDados;
  // Page 0
  QLineEdit *tdbVend, *tdbCP, *tdbTabela, *tdbMot, *tdbVeic, *tdbSerieNF, *tdbRomEnt, *tdbRomProd;
  QComboBox *cmbVendedor, *cmbNatOper, *cmbMotorista, *cmbVeiculo;
  QListWidget *lstCondicoes, *lstTabelas;
  QLabel *lblParcelas, *lblAlteracao;
  QRadioButton* optForma[4];
  QRadioButton* optStatus[4];
  CaixaData *tdbDataPed, *tdbDataPrev, *tdbDataConf, *tdbDataEntr;
  CaixaNumero *tdbSubtotal, *tdbAjuste, *tdbTotal;
  QPushButton *cmdItens[2], *cmdParcelas[2], *cmdDados[2];
  // Page 1
  QLineEdit *tdbCodigo, *tdbDescricao, *tdbClasFisc, *tdbSitTrib, *tdbECF, *tdbColab;
  CaixaNumero *tdbVlUnit, *tdbQtde, *tdbPeso, *tdbBruto, *tdbSubProd, *tdbPercetual, *tdbAjusteProd, *tdbTotalProd,
      *tdbRedIcms, *tdbPBICMS, *tdbPAICMS, *tdbPVICMS, *tdbPAIPI, *tdbPVIPI, *tdbComissao;
  QCheckBox* chkPeso;
  QComboBox* cmbColab;
  QPushButton* cmdBuscaProd;
  widgets::ArrayGrid* grdItens;
  // Page 2
  widgets::ArrayGrid* grdParcelas;
  QPushButton *cmdCalcPar, *cmdAjusta;
  QLineEdit* tdbObs;
  QLabel* lblUsuario;
  QLabel* lblSubtotal[2];
  QLabel* lblTotal[2];

  // ---- State
  db::Recordset adoRSPedidos;
  xarray::XArray xaItensPedido, xaParcelasPedido;
  double dblComissao = 0;
  bool blnAlteraPeso = true;
  int intColParcela = -1;
  bool blnErroGravacao = false;
  bool blnCadastroIncompleto = false;
  bool blnProdutoComposto = false;

  // Toolbar protocol: the order's record operations, with its query window and printing.
  void Incluir() override;
  void Atualiza() override;
  void Excluir() override;
  void Limpar() override;
  void Procurar() override;
  void Imprimir() override;
  void ImpMat() override;

 public slots:
  void Consultar();
  // Called by name by the search windows and the move routines.
  bool leprodutos();
  void Display();

 public:
  // Lists and code boxes.
  void cmbVendedor_Click();
  void tdbVend_Validate();
  void sincronizaLista(QLineEdit* campo);
  void tdbAuxiliar_Validate();
  void mostraPagina(int pagina, QWidget* foco);
  // Entry line.
  bool tdbCodigo_KeyEnter();
  bool tdbCodigo_Validate();  // false keeps the focus
  bool tdbDescricao_Validate();
  void cmdBuscaProd_Click();
  void tdbAjuste_F5();
  void PropoeNumeroPedido();
  // The commission of the department for the entry line's product, or for `produto` when given.
  void checacomissao(const QString& departamento, const QString& produto = QString());
  void TotalizaItens();
  // Item grid.
  void grdItens_BeforeColUpdate(int linha, int coluna, QVariant& valor, bool& cancela);
  void grdItens_AfterColUpdate(int linha, int coluna);
  void grdItens_AfterDelete();
  // Condition and plan.
  void lstCondicoes_Click();
  void cmdCalcPar_Click();
  void grdParcelas_BeforeColUpdate(int linha, int coluna, QVariant& valor);
  void grdParcelas_AfterColUpdate(int linha, int coluna);
  // Customer and checks.
  void ucsCliFor_Selecionado();
  bool ConsistePedido();
  bool ExisteChavePesquisa() const;
  // Recording inside the caller's transaction frame; true when it completed.
  bool Setrecord(bool gravaParcelas, bool alteracao);

 protected:
  bool fechaSemPergunta() const override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // RegrasVenda::Campos: a value beyond the box's range ends the reaction under way.
  void define(const QString& campo, vb::Currency v) override;
  bool marcado(const QString& caixa) const override;
  void calculaTotais() override {}
  // One box's change: its reactions once down the chain; a value beyond a box's range ends it.
  void reage(const QString& campo);

  void montaTela();
  void carrega();
  void recriaArrays();
  void recusaCampo(const QString& texto, int pagina, QWidget* campo);
  // Item path of Incluir.
  void incluiItem();
  bool ConsisteItem();
  void LimpaItem();
  // What the line's lookup kept for its inclusion forgotten (the item cleared, the order too).
  void esqueceLinha();
  RegrasVenda::EntradaComissao entradaComissao(const QString& produto) const;
  void incluiLinha();
  bool expandeComposto();
  void somaSubtotal();
  void calculaLinha(int linha);
  // Order path steps shared by the include and the update.
  bool liberaCredito();
  bool consisteCadastro();
  std::optional<bool> faturaNatureza();  // nothing: the nature could not be read
  bool consisteParcelas();
  void incluiPedido();
  // The look-ups of the checks of an include or update, the order number's read `pedido` among
  // them (read ahead by ConferenciasVenda with the checks' parameters).
  QVector<std::pair<QString, QVariantList>> leiturasChecks(const std::pair<QString, QVariantList>& pedido);
  void falhaInclusao(const QString& erro);
  bool exibe();

  QString versao_;  // the displayed order's stored row, for the update's conflict test
  QVariant statusExibido_;  // its status, read with it
  // After a refused update or cancellation: the order shown again as stored when another
  // station changed it since it was shown (true), else nothing done.
  bool mostraSeAlterado();
  // The parameters of one product line's entry, read once from its lookup to its inclusion or
  // clearing; the ceiling of the price row it read and the code it found registered.
  Param::LoteParametros parEntrada_;
  std::optional<RegrasVenda::TetoLido> tetoLido_;
  QString produtoAchado_;
  int profundidade_ = 0;
  bool foraDaFaixa_ = false;
  QObject* teclas_ = nullptr;
};
