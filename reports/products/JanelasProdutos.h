#pragma once
// The filter windows of the product-sales reports: products sold by period and nature of
// operation (frmvenRelProdPeriodoNtop) and by seller (frmvenRelProdVendedor). Both are
// JanelaRelatorio windows with the product form of the period check, the classification
// break (optQuebra(1) enables its four levels and "Filtro&s...") and the product filter
// (the button or F7 anywhere, also while the button is disabled), whose text lives with
// the window until it closes and applies only under the break.

#include "reports/JanelaRelatorio.h"
#include "reports/products/JanelaProdutos.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class ZeltoBrumo;
namespace relatorios {
class ListaVendedores;
}

// The product filter ("Filtro&s..." or F7 anywhere, also while the button is disabled; the
// dialog's result, empty on cancel, replaces the text) and "Rezeza" (chkVendas).
class JanelaFiltroProdutos : public JanelaRelatorio {
  Q_OBJECT
 public:
  // The product filter's condition (empty: none).
  const QString& strFiltroProdutos() const { return filtro_; }

  QCheckBox* chkVendas;
  QPushButton* cmdFiltros;

 public slots:
  void cmdFiltros_Click();

 protected:
  explicit JanelaFiltroProdutos(Perfil perfil);
  // False, after telling it, when the run would apply (`aplicado`) a filter not of the dialog's
  // form: refused, never dropped or run.
  bool FiltroAceito(bool aplicado);
  // The window's last row, `esquerda` (when set) and "Filtro&s..." pushed to the right, then
  // the buttons "&Fechar" and the print one captioned `continua`.
  void PoeRodape(QWidget* esquerda, const QString& continua);
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString filtro_;
};

// The classification break (optQuebra(1) enables its four levels and "Filtro&s...").
class JanelaProdutosBase : public JanelaFiltroProdutos, public virtual ProdutosVendidos::JanelaClassificacao {
  Q_OBJECT
 public:
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  bool Classificacao() const override;
  bool Departamento() const override;
  bool Classe() const override;
  bool Subclasse() const override;
  bool Colecao() const override;

  QRadioButton* optQuebra1;  // objectName "optQuebra(1)"
  QRadioButton* optQuebra2;  // "optQuebra(2)"
  QCheckBox* chkDep;
  QCheckBox* chkCla;
  QCheckBox* ChkSub;
  QCheckBox* chkCol;

 public slots:
  void optQuebra_Click();

 protected:
  explicit JanelaProdutosBase(Perfil perfil);
  // The classification frame.
  QWidget* QuadroClassificacao();
  // After the stored options: the break's state as a click sets it.
  void AplicaEstado();
  // "Quebrar por Dia": ticked, it forces "Nenhuma" and locks the break frame `quadro`.
  void AplicaDia(bool dia, QWidget* quadro);
  // The sort keys of the ticked levels (under the break).
  QStringList OrdemClassificacao(const QString& colecao) const;
};

// Products sold by customer, by a customer group or by every customer.
class frmvenRelProdutos : public JanelaProdutosBase, public ProdutosVendidos::JanelaProdClientes {
  Q_OBJECT
 public:
  frmvenRelProdutos();
  QString PeriodoIni() const override { return JanelaProdutosBase::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaProdutosBase::PeriodoFin(); }
  bool Grupos() const override;
  bool SemQuebras() const override;

  ZeltoBrumo* ucsCliente;
  QCheckBox* chkGrupos;
  QGroupBox* frmGrupo;
  QComboBox* cmbGrupos;
  QCheckBox* chkQuebra;
  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;

 public slots:
  void chkGrupos_Click();

 protected:
  bool PreencheListas() override;
  void Executa() override;
};

// Net sales by product classification: the level of the rows, optQuebra(0) department to
// optQuebra(3) collection; the levels above it are group breaks.
class frmvenRelDeptoCla : public JanelaFiltroProdutos, public ProdutosVendidos::JanelaDeptoCla {
  Q_OBJECT
 public:
  frmvenRelDeptoCla();
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  int Nivel() const override;

  QRadioButton* optQuebra[4];  // "optQuebra(0)" ... "optQuebra(3)"

 protected:
  void Executa() override;
};

class frmvenRelProdPeriodoNtop : public JanelaProdutosBase, public ProdutosVendidos::JanelaProdNatop {
  Q_OBJECT
 public:
  frmvenRelProdPeriodoNtop();
  QString PeriodoIni() const override { return JanelaProdutosBase::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaProdutosBase::PeriodoFin(); }
  bool QuebraCliente() const override;
  bool QuebraVendedor() const override;
  bool QuebraCidade() const override;

  ZeltoBrumo* ucsCliente;
  QComboBox* cmbNatop;
  QComboBox* cmbVendedor;
  QComboBox* cmbCidade;
  QCheckBox* chkCliente;
  QCheckBox* chkTodos;
  QCheckBox* chkVendedor;
  QCheckBox* chkCidade;
  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;
  QRadioButton* optOrdem0;  // "optOrdem(0)" Alfabética
  QRadioButton* optOrdem1;  // "optOrdem(1)" Numérica

 public slots:
  void chkVendedor_Click();
  void chkCidade_Click();
  void chkCliente_Click();
  void chkTodos_Click();

 protected:
  bool PreencheListas() override;
  bool ConsisteAntes() override;
  void Executa() override;
};

class frmvenRelProdVendedor : public JanelaProdutosBase, public ProdutosVendidos::JanelaProdVendedor {
  Q_OBJECT
 public:
  frmvenRelProdVendedor();
  QString PeriodoIni() const override { return JanelaProdutosBase::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaProdutosBase::PeriodoFin(); }
  bool SoRelatorios() const override;

  QComboBox* cmbVendedor;

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  relatorios::ListaVendedores* vendedores_ = nullptr;
  void Executa() override;
};

// Products by city: the period, one city or all, "Rezeza".
class frmvenRelProdcidade : public JanelaRelatorio, public ProdutosVendidos::JanelaProdCidade {
  Q_OBJECT
 public:
  frmvenRelProdcidade();
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  bool SoRelatorios() const override;

  QComboBox* cmbCidade;
  QCheckBox* chkVendas;

 protected:
  bool PreencheListas() override;
  void Executa() override;
};

// Products loaded per vehicle: the period and the design.
class frmvenRelProdVeiculo : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmvenRelProdVeiculo();

  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;

 protected:
  void Executa() override;
};

// Product margin: average cost, price, adjustment, commission and margins per product (and
// sale-line description), by month, day and the ticked classification levels. "Quebrar por
// Dia" forces "Nenhuma" and locks the break frame.
class frmvenRelProdMargem : public JanelaProdutosBase, public ProdutosVendidos::JanelaProdMargem {
  Q_OBJECT
 public:
  frmvenRelProdMargem();
  QString PeriodoIni() const override { return JanelaProdutosBase::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaProdutosBase::PeriodoFin(); }
  bool Mes() const override;
  bool Dia() const override;
  bool Consiste() override;

  QRadioButton* optOrdem0;  // "optOrdem(0)" Código
  QRadioButton* optOrdem1;  // "optOrdem(1)" Descrição
  QCheckBox* chkMes;
  QCheckBox* chkDia;
  QWidget* frameQuebra;

 public slots:
  void chkDia_Click();

 protected:
  void Executa() override;
};

// The products sold by period windows: the period, the order, the classification break and,
// in its own frame, "Quebrar por Dia" (which forces "Nenhuma" and locks the break frame)
// and "Rezeza".
class JanelaProdPeriodoBase : public JanelaProdutosBase, public ProdutosVendidos::JanelaProdPeriodo {
  Q_OBJECT
 public:
  QString PeriodoIni() const override { return JanelaProdutosBase::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaProdutosBase::PeriodoFin(); }
  bool Dia() const override;
  bool Consiste() override;

  QRadioButton* optOrdem0;  // "optOrdem(0)" Alfabética
  QRadioButton* optOrdem1;  // "optOrdem(1)" Numérica
  QCheckBox* chkDia;
  QWidget* frameQuebra;

 public slots:
  void chkDia_Click();

 protected:
  // `opcoes`: the window's saved options beyond the period windows' own.
  JanelaProdPeriodoBase(const QString& nome, const QString& caption, const QList<Opcao>& opcoes);
  // The top row: the period, the order and `extra` (a frame of the window's own) when set.
  void Monta(QWidget* extra);
  // After the stored options: the break's state, then the day rule when the day is ticked.
  void Carregado();
};

// Products sold by period with their cost.
class frmvenRelProdPeriodoCusto : public JanelaProdPeriodoBase {
  Q_OBJECT
 public:
  frmvenRelProdPeriodoCusto();

 protected:
  void Executa() override;
};

// Products sold by period with their average collection term ("Aritmética" or "Ponderada");
// under the classification break each line's share of the period's net value.
class frmvenRelProdPeriodo : public JanelaProdPeriodoBase {
  Q_OBJECT
 public:
  frmvenRelProdPeriodo();
  // The product filter applies under the break and to the weighted term.
  bool Consiste() override;

  QRadioButton* optPrazo0;  // "optPrazo(0)" Aritmética
  QRadioButton* optPrazo1;  // "optPrazo(1)" Ponderada

 protected:
  void Executa() override;
};

namespace RelatoriosProdutos {
// Registers the windows' factories (the sales program's RegistraFormularios calls it).
void RegistraFormularios();
}  // namespace RelatoriosProdutos
