#pragma once
// "Filtros/Estoque": the choice of chart-of-accounts entries, cost centres and equipment
// (ticked tree nodes and an optional range of codes in each) turned into a fragment of a
// WHERE clause for the caller's stock query. The caller sets the alias and column of each
// dimension, shows the window modally, and reads String_Filtro_est (empty, or beginning with
// " and ") and String_filtro_est_Tudo. The three select-all boxes are remembered per user
// (application "Geral", section "frmFiltroEstoque").

#include <QDialog>

class CaixaNumero;
class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmFiltroEstoque : public QDialog {
  Q_OBJECT
 public:
  explicit frmFiltroEstoque(QWidget* parent = nullptr);

  QString Letra_FiltraPC, Letra_FiltraCC, Letra_FiltraEQ;
  QString Campo_FiltraPC, Campo_FiltraCC, Campo_FiltraEQ;
  QString String_Filtro_est;
  bool String_filtro_est_Tudo = false;

  QCheckBox* chkTodos;
  QCheckBox* chkCCusto;
  QCheckBox* chkTodosEqpto;
  QTreeWidget* tvwGRCC;
  QTreeWidget* tvwCCusto;
  QTreeWidget* tvwEqpto;
  CaixaNumero* tdbCContaInicial;
  CaixaNumero* tdbCContaFinal;
  CaixaNumero* tdbCCustoInicial;
  CaixaNumero* tdbCCustoFinal;
  CaixaNumero* tdbEqptoInicial;
  CaixaNumero* tdbEqptoFinal;
  QPushButton* cmdOK;
  QPushButton* cmdCancela;

  // The node of a tree whose tag (the register code) is given; nullptr when none.
  static QTreeWidgetItem* NoDoCodigo(QTreeWidget* arvore, const QString& tag);

 public slots:
  void chkTodos_Click();
  void chkCCusto_Click();
  void chkTodosEqpto_Click();
  void cmdOK_Click();
  void cmdCancela_Click();
  // Every way out saves the select-all boxes (when the load restored them).
  void done(int resultado) override;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  bool carrega();
  void aplicaTodos(QCheckBox* caixa, QTreeWidget* arvore, CaixaNumero* inicial, CaixaNumero* final);
  void noMarcado(QTreeWidgetItem* no);
  bool consisteFaixa(CaixaNumero* inicial, CaixaNumero* final, const QString& mensagem);

  bool carregado_ = false;
  bool propagando_ = false;
};
