#pragma once
// The price window: the sale value of each product per price table in the current company
// and establishment, one price at a time (tab "Um a Um"), a table filled from a table of
// any establishment (tab "Derivar de outra tabela") or adjusted in bulk ("Reajustar
// Tabela"). Every price written keeps this station's shelf-label spool current.

#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class uscQuadel;
namespace Produtos {
struct Tela;
}

// The window's rows: program-wide, so that the product window may open it on one product's
// prices before it shows the window (the load keeps an open recordset).
extern db::Recordset adoRSPrecos;
// Opens adoRSPrecos (mode 0) and keeps the statement for the window's requeries.
bool AbrePrecos(const QString& sql, const QVariantList& valores);

class frmestPrecos : public QWidget {
  Q_OBJECT
 public:
  frmestPrecos();
  // The unload closes adoRSPrecos, however the window goes.
  ~frmestPrecos() override;
  // The factory: built and loaded; nothing when the load closed the window.
  static QWidget* Carrega();
  // False when the window is to close (no price table in the company).
  bool Form_Load();

  Q_INVOKABLE void Imprimir();
  Q_INVOKABLE void Display();
  Q_INVOKABLE void Proximo();
  Q_INVOKABLE void Ultimo();
  Q_INVOKABLE void Primeiro();
  Q_INVOKABLE void Anterior();
  Q_INVOKABLE void Atualiza();
  Q_INVOKABLE void Limpar();
  Q_INVOKABLE void Incluir();
  Q_INVOKABLE void Procurar();
  Q_INVOKABLE void Excluir();
  Q_INVOKABLE void Consultar();
  Q_INVOKABLE bool LeProdutos();

  void Setrecord();
  bool ConsisteCampos();
  void LimparInsert();
  QString fRetornaDescricao(const QString& codigo);
  vb::Currency fRetornaCustoMedio(const QString& codigo);

  // Entry aids of tab "Um a Um".
  void CodigoEnter();
  // False when the description matches no product (the focus stays).
  bool DescricaoValida();
  void OpcaoClicada(int i);
  void OpcaoAlterada(int i);
  void DescontoPromocaoValida();
  void PromocaoValida();

  enum Aba { UmAUm = 0, Derivar = 1, Reajustar = 2 };

  uscQuadel* quadelresa;
  QLabel* lblEstabelecimento;
  QTabWidget* tabFacil;
  QLineEdit *tdbCodigo, *tdbDescricao, *tdbTab, *tdbDesconto, *tdbValor, *tdbdescProm, *tdbPromocao;
  QLineEdit *tdbDataInicial, *tdbDataFinal;
  QToolButton* cmdBuscaProd;
  QComboBox* cmbTab;
  QRadioButton* optOpcoes[2];
  QLineEdit* tdbOpcoes[2];
  QComboBox *CmbEstabe, *cmbTabOri, *cmbTabDest, *cmbTabela, *cmbDeptos, *cmbClasse, *cmbSubc;
  QLineEdit *tdbTabOri, *tdbTabDest, *tdbTabela, *tdbDepto, *tdbClasse, *tdbSubc;
  QRadioButton* optOpcoesD[8];
  QLineEdit* tdbOpcoesD[8];

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void montaTela();
  void legenda();
  Produtos::Tela tela();
  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  void selecionaPrimeiras();
  bool abreEstabelecimento();
  bool sondaPreco();
  bool naLinhaDigitada() const;
  bool vaiParaDigitada();
  void atualizaEtiquetas();
  void falhou(const std::exception& e, const char* operacao, int cancela);
  void incluiUm();
  void derivaTabela();
  void reajustaTabela();
  void requery();
  void mostraDepois();
  int tabelaEscolhida() const;

  QList<QPair<QComboBox*, QLineEdit*>> pares_;
};
