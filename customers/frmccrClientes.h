#pragma once
// The customer register "Cadastro de Clientes": the clifor row of a party with its
// addresses, status, credit limit and agreement card, its billing data per company and
// establishment, its contacts, dependents and continuous-use products. Its recordset is the
// program-wide adoRSAux6. Both programs carry it; it takes part in the toolbar protocol.

#include "customers/JanelaCliFor.h"
#include "platform/db/Recordset.h"

#include <QVariantList>
#include <QWidget>
#include <optional>

class CaixaMascara;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
namespace widgets { class ListGrid; }

class frmccrClientes : public JanelaCliFor {
  Q_OBJECT
  Q_PROPERTY(QString wTipo_Cons MEMBER wTipo_Cons)
  Q_PROPERTY(QString Tag MEMBER Tag)

 public:
  explicit frmccrClientes(QWidget* pai = nullptr);
  ~frmccrClientes() override;

  // The window's life: the load (the constructor runs it), activation and unload.
  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_Unload() override;

  // ---- This window's record operations (the others are JanelaCliFor's)
  void Limpar() override;
  void Atualiza() override;
  void Display() override;
  void Procurar() override;
  void Setrecord() override;
  bool ConsisteCampos() override;
  bool ExisteFiltro() const;

  // ---- Lists and loaders
  void CarregaContatos() override;
  void CarregaDependentes();
  void CarregaUsoContinuo(const QString& documento);

  // ---- Billing data of the chosen establishment
  void PreencheFaturamento();
  void GravaFaturamento();
  void ctbGravar_Click();
  void lstCondicoes_Click();
  void lstCondPag_Click();
  void optForma_Click(int indice);
  void optProtesto_Click();

  // ---- Contacts, dependents and continuous-use products
  // The grids' new rows: the document shown (and the contact's next number) put into the
  // row begun in the recordset; false (after the message) when the party is not stored yet.
  bool grdContatos_BeforeInsert(db::Recordset& linha);
  bool grdDep_BeforeInsert(db::Recordset& linha);
  // A dependent's card number may take at most 20 characters.
  bool ConsisteCartaoDependente(const QString& cartao);
  Q_INVOKABLE bool leprodutos();
  void tdbDCodigo_Enter();
  bool tdbDDescricao_Validate();
  void tdbUltimaCompra_LostFocus();
  void cmdGravar_Click();
  void grdUso_BeforeDelete();

  // ---- Entry aids
  void tdbCodigo_DblClick();
  void tdbNumDocto_DblClick();
  void tdbCodConv_Enter();
  void SSTab1_Click(int anterior);
  void cmbUF_Change();
  void cmdBuscaCep_Click();
  void cmdCheques_Click();

  QString wTipo_Cons;
  QString Tag;

  // ---- Controls of this window only, named as the window's
  QPushButton* cmdBuscaCep;
  QLineEdit* tdbCodConv;
  QLineEdit* tdbDescConv;
  QLineEdit* tdbCodPos;
  CaixaMascara* tdbCartao;
  QLineEdit* tdbLimite;
  QLineEdit* tdbDescFinan;
  QLineEdit* tdbcomissao;
  QRadioButton* optProtesto0;  // "Sim"
  QRadioButton* optProtesto1;  // "Não"
  QLineEdit* tdbDias;
  QLineEdit* tdbNivel;
  QPushButton* cmdCheques;
  widgets::ListGrid* grdDep;
  QLineEdit* tdbDCodigo;
  QLineEdit* tdbDDescricao;
  QLineEdit* tdbQtdeDias;
  QLineEdit* tdbDataUltCompra;
  QLineEdit* tdbUltimaCompra;
  QLineEdit* tdbDataPrevisao;
  QPushButton* cmdGravar;
  widgets::ListGrid* grdUso;

  db::Recordset rsContatos;
  db::Recordset rsDependentes;
  db::Recordset rsUso;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool confereAoSair(QObject* o) override;
  void carregaGrades() override;
  void aposIncluir() override;

 private:
  void monta();
  void montaGerais(QWidget* aba);
  void montaComplemento(QWidget* aba);
  void montaFaturamento(QWidget* aba);
  void montaAdicionais(QWidget* aba);
  void ligaGradesEditaveis();
  void montaUso(QWidget* aba);
  bool documentoFisica() const;
  void limpaFaturamento();
  void rotuloCondicao(QListWidget* lista, QLabel* alteracao, QLabel* parcelas);
  void refazColaboradores(QComboBox* lista, const char* status, const char* ordem);
  void refazCondicoes(QListWidget* lista, bool manterEscolha);
  bool carregaGrade(widgets::ListGrid* grade, db::Recordset& rs, const QString& sql, const QVariantList& valores);
};
