#pragma once
// The miscellaneous invoice window ("Notas Fiscais Diversas"): one instance, an MDI child.
// Page 0 the invoice's data, page 1 the item line and the item grid; the tabs are not
// selectable, the buttons and the operations move between the pages. The rules and the
// recording are NotaDiversa's; a composed product on the item line becomes its components
// through the sales' one kit expansion (RegrasVenda::MontaComposicao) and frmvenCompoe.
// The product search reaches the window's tdbCodigo, tdbDescricao and leprodutos; the
// adjustment calculator and the composition window reach it as their typed targets.

#include "sales/counter/AlvosEntrada.h"
#include "sales/counter/JanelaVenda.h"
#include "sales/notadiversa/NotaDiversa.h"

class uscQuadel;

class frmvenNFDir : public JanelaVendaCampos, public AlvoAjuste, public AlvoComposicao {
  Q_OBJECT

 public:
  explicit frmvenNFDir(QWidget* parent = nullptr);

  // The calculator's and the composition's target: the invoice subtotal and adjustment, the
  // item line's total.
  vb::Currency subtotalAjuste() const override;
  void recebeAjuste(vb::Currency ajuste) override;
  vb::Currency totalComposicao() const override;

  // ---- Controls (objectName = member name)
  uscQuadel* quadelresa;
  CaixaMascara* tdbNF;
  QLineEdit* tdbSerieNF;
  QTabWidget* tabDados;
  // Page 0
  QComboBox *cmbNatOper, *cmbMotorista, *cmbVeiculo;
  QLineEdit *tdbMot, *tdbVeic;
  CaixaData *tdbEmissao, *tdbEntrega;
  CaixaNumero *tdbSubtotal, *tdbAjuste, *tdbTotal;
  QPushButton* cmdItens;
  // Page 1
  QLineEdit *tdbCodigo, *tdbDescricao;
  CaixaNumero *tdbVlUnit, *tdbQtde, *tdbPeso, *tdbBruto, *tdbSubProd, *tdbAjusteProd, *tdbTotalProd, *tdbPBICMS,
      *tdbPAICMS, *tdbPVICMS, *tdbPAIPI, *tdbPVIPI, *tdbPAISS, *tdbPVISS, *tdbComissao;
  QCheckBox* chkPeso;
  QPushButton *cmdBuscaProd, *cmdDados;
  widgets::ArrayGrid* grdItens;
  QLabel *lblSubtotal, *lblTotal;

  // ---- State
  db::Recordset adoRSNFDiversas;
  xarray::XArray xaItensNF;
  bool blnComposto = false;
  bool blnErroGravacao = false;

  // Toolbar protocol: the invoice's record operations (it prints nothing from the toolbar).
  void Incluir() override;
  void Atualiza() override;
  void Excluir() override;
  void Limpar() override;
  void Procurar() override;

 public slots:
  // Called by name by the product search and the move routines.
  bool leprodutos();
  void Display();

 public:
  // The activation's lists and the choice of clearing or showing; false when the company has
  // no nature of operation (the window is closed).
  bool Ativacao();
  void PropoeNumeroNota();
  void ucsCliFor_Selecionado();
  bool tdbDescricao_Validate();  // false keeps the focus
  void cmdBuscaProd_Click();
  void tdbAjuste_F5();
  bool ConsisteNota();
  bool ConsisteItem();
  void LimpaItem();
  bool ExisteCriterio() const;
  void grdItens_LinhasMudaram();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // RegrasVenda::Campos: a value beyond the box's range, or the value it already shows, is
  // not written; no condition's percentage.
  void define(const QString& campo, vb::Currency v) override;
  bool marcado(const QString&) const override;
  vb::Currency percentualCondicao() const override { return {}; }
  void calculaTotais() override {}

  void montaTela();
  void recriaItens();
  void incluiItem();
  bool expandeComposto();
  void somaSubtotal();
  int proximoItem(int linha) const;
  void incluiNota();
  // The screen as the invoice to store (the key as typed).
  NotaDiversa::Nota notaDaTela() const;
  bool falhaInclusao(const QString& erro);

  bool mdiLigada_ = false;
};
