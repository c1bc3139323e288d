#pragma once
// The supplier register "Cadastro de Fornecedores": the clifor rows of status 0 to 3 with
// their addresses and complement, the billing data per establishment (clifor_fat) and the
// contacts. It opens empty; rows come in through its search and its inclusions.

#include "customers/JanelaCliFor.h"
#include "platform/db/Recordset.h"

#include <QVariantList>
#include <QWidget>
#include <optional>

class CaixaMascara;
class CaixaNumero;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace widgets { class ListGrid; }

class frmccpFornecedores : public JanelaCliFor {
  Q_OBJECT
  Q_PROPERTY(QString Tag MEMBER Tag)

 public:
  explicit frmccpFornecedores(QWidget* pai = nullptr);
  ~frmccpFornecedores() override;

  void Form_Load();
  void Form_Activate();
  void Form_Unload() override;

  // This window's record operations (the others are JanelaCliFor's)
  void Limpar() override;
  void Atualiza() override;
  void Display() override;
  void Procurar() override;
  void Setrecord() override;
  bool ConsisteCampos() override;

  void CarregaContatos() override;
  void PreencheDetalhesEstab();
  void ctbGravar_Click();
  void lstCondicoes_Click();
  void lstCondPag_Click();
  void optForma_Click(int indice);
  void codigoDeixado(QLineEdit* caixa);

  void tdbCodigo_Preenche();
  void CmdCep_Click();

  QString Tag;
  db::Recordset adoRSCadastro;
  db::Recordset adoRSContatos;

  // Controls of this window only
  QPushButton* CmdCep;
  QWidget* FraFaturamento;
  QWidget* FraCompra;
  CaixaNumero* tdbDescFinan;
  CaixaNumero* tdbCodPedido;
  CaixaNumero* tdbNivel;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void aposIncluir() override;

 private:
  void monta();
  QWidget* montaGerais();
  QWidget* montaComplemento();
  QWidget* montaFaturamento();
  void limpaDetalhes();
  bool refazColaboradores(QComboBox* c, int empresa, const char* status, const char* ordem, bool manter);
  bool refazCondicoes(std::initializer_list<QListWidget*> listas, int empresa, bool manter);
  bool refazConvenios(int empresa);
  bool gravaFaturamento();
};
