#pragma once
// The supplier register "Cadastro de Fornecedores": the clifor rows of status 0 to 3 with
// their addresses and complement, the billing data per establishment (clifor_fat) and the
// contacts. It opens empty; rows come in through its search and its inclusions.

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

class frmccpFornecedores : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Tag MEMBER Tag)

 public:
  explicit frmccpFornecedores(QWidget* pai = nullptr);
  ~frmccpFornecedores() override;

  void Form_Load();
  void Form_Activate();
  void Form_Unload();

  Q_INVOKABLE void Limpar();
  Q_INVOKABLE void Incluir();
  Q_INVOKABLE void Atualiza();
  Q_INVOKABLE void Excluir();
  Q_INVOKABLE void Display();
  Q_INVOKABLE void Primeiro();
  Q_INVOKABLE void Anterior();
  Q_INVOKABLE void Proximo();
  Q_INVOKABLE void Ultimo();
  Q_INVOKABLE void Consultar();
  Q_INVOKABLE void Imprimir();
  Q_INVOKABLE void Procurar();
  void Setrecord();
  bool ConsisteCampos();

  void CarregaContatos();
  void PreencheDetalhesEstab();
  void ctbGravar_Click();
  void lstCondicoes_Click();
  void lstCondPag_Click();
  void optForma_Click(int indice);
  void codigoDeixado(QLineEdit* caixa);

  void optDocto_Click();
  void tdbCodigo_Preenche();
  bool tdbNumDocto_Validate();
  bool tdbCCPF_Validate();
  bool tdbCidade_Validate();
  void Tdbpais_LostFocus();
  void CmdCep_Click();
  void cmdOMesmo_Click();
  void cmdMesmoEnt_Click();
  void imgFiltro_Click(int indice);
  void imgNaoFiltro_Click(int indice);
  bool filtroStatus() const;
  bool filtroPessoa() const;

  QString Tag;
  db::Recordset adoRSCadastro;
  db::Recordset adoRSContatos;

  QTabWidget* SSTab1;
  QRadioButton* optDocto0;
  QRadioButton* optDocto1;
  CaixaMascara* tdbNumDocto;
  QLineEdit* tdbNome;
  QLineEdit* TdbApelido;
  QLineEdit* tdbIERG;
  QLineEdit* tdbSuframa;
  QLineEdit* tdbCodigo;
  QComboBox* cmbGrupo;
  QComboBox* cmbEnquadra;
  QComboBox* cmbStatus;
  QLineEdit* TdbDataCad;
  QCheckBox* chkDesab;
  QToolButton* imgFiltro1;
  QToolButton* imgNaoFiltro1;
  QToolButton* imgFiltro3;
  QToolButton* imgNaoFiltro3;
  QLineEdit* tdbEnder;
  QLineEdit* tdbBairro;
  CaixaMascara* TdbCEP;
  QPushButton* CmdCep;
  QLineEdit* tdbCidade;
  QComboBox* cmbUF;
  QLineEdit* Tdbpais;
  QLineEdit* tdbCodCid;
  QPushButton* cmdOMesmo;
  QLineEdit* tdbEnderCob;
  QLineEdit* tdbBairroCob;
  CaixaMascara* tdbCEPCob;
  QLineEdit* tdbCidadeCob;
  QComboBox* cmbUFCob;
  QPushButton* cmdMesmoEnt;
  QLineEdit* tdbEnderEnt;
  QLineEdit* tdbBairroEnt;
  CaixaMascara* tdbCEPEnt;
  QLineEdit* tdbCidadeEnt;
  QComboBox* cmbUFEnt;
  QLineEdit* tdbFone;
  QLineEdit* tdbFax;
  QLineEdit* tdbCelular;
  QLineEdit* tdbEMail;
  QLineEdit* tdbLocal;
  QLineEdit* tdbFoneTrab;
  QLineEdit* tdbProfissao;
  QLineEdit* tdbDataAdm;
  QLineEdit* tdbRenda;
  QLineEdit* tdbNascimento;
  QComboBox* cmbSexo;
  QLineEdit* tdbCNome;
  CaixaMascara* tdbCCPF;
  QLineEdit* tdbCRG;
  QLineEdit* tdbCLocal;
  QLineEdit* tdbCFone;
  QLineEdit* tdbCProfissao;
  QLineEdit* tdbObs;
  widgets::ListGrid* grdContatos;
  QComboBox* CmbEstabe;
  QWidget* FraFaturamento;
  QWidget* FraCompra;
  QComboBox* cmbVendedor;
  QLineEdit* tdbVend;
  QListWidget* lstCondicoes;
  QLineEdit* tdbCP;
  QLabel* lblAlteracao;
  QLabel* lblParcelas;
  QRadioButton* optForma[4];
  QComboBox* cmbConvenio;
  QLabel* lblConvenio;
  CaixaNumero* tdbDescFinan;
  CaixaNumero* tdbCodPedido;
  QListWidget* lstCondPag;
  QLineEdit* TdbPag;
  QLabel* LblDesc;
  QLabel* LblPar;
  QComboBox* CmbComprador;
  QLineEdit* TdbComp;
  CaixaNumero* tdbNivel;
  QPushButton* ctbGravar;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void monta();
  QWidget* montaGerais();
  QWidget* montaComplemento();
  QWidget* montaFaturamento();
  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  void foca(QWidget* w);
  void legenda();
  bool reabre(const QString& sql, const QVariantList& valores);
  bool sonda(const QString& coluna, const QVariant& valor);
  void jaCadastrado(const char* oque, QWidget* campo, const QString& titulo);
  void mascaraCeps(const QString& mascara);
  std::optional<int> estabEscolhido() const;
  void limpaDetalhes();
  bool refazColaboradores(QComboBox* c, int empresa, const char* status, const char* ordem, bool manter);
  bool refazCondicoes(std::initializer_list<QListWidget*> listas, int empresa, bool manter);
  bool refazConvenios(int empresa);
  bool gravaFaturamento();

  QString consultaSql_;
  QVariantList consultaValores_;
  bool descarregada_ = false;
};
