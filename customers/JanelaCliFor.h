#pragma once
// The window both party registers (customers and suppliers) are built on: the controls they
// share, named as the windows', and the steps that work on them alike over the window's clifor
// recordset — reopening and the legend, the shared part of showing and writing a row, the
// inclusion and update probes, deletion, moves, query and print, the search conditions on the
// shared fields and the entry aids of the address block. What differs between the two windows
// comes in as the Perfil and the Gravacao handed over by each.

#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <optional>

class CaixaMascara;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace widgets { class ListGrid; }

class JanelaCliFor : public QWidget {
  Q_OBJECT

 public:
  // The texts and names that tell the two windows apart.
  struct Perfil {
    QString janela;      // object name, also the prefix of the error log
    QString legenda;     // window title before the record count
    QString parte;       // "cliente"/"fornecedor" in the messages
    QString consulta;    // title of the query grid
    QString logIncluir;  // error-log suffix of the inclusion
  };
  // How the shared columns of a row are written where the two windows differ.
  struct Gravacao {
    bool obrigatoriosNulos;   // name, streets and cities: Null when empty (else an empty text)
    bool inscricoesMaiusc;    // state and Suframa registrations in capitals
    bool cepInteiroNulo;      // postal codes: an int, Null when empty (else a long, 0 when empty)
    bool cpfConjugeDigitos;   // spouse CPF only when it holds digits
    bool paisAparado;         // country trimmed
  };

  JanelaCliFor(db::Recordset& registros, Perfil perfil, Gravacao gravacao, QWidget* pai);

  // ---- Record operations of the toolbar protocol, called by name. Clearing, showing, updating
  // and searching are each window's own; the others run the same steps over either recordset.
  Q_INVOKABLE virtual void Limpar() = 0;
  Q_INVOKABLE virtual void Display() = 0;
  Q_INVOKABLE virtual void Atualiza() = 0;
  Q_INVOKABLE virtual void Procurar() = 0;
  // The inclusion: checks, the document and code probes, the new row; `aposIncluir` runs once
  // it is stored.
  Q_INVOKABLE void Incluir();
  Q_INVOKABLE void Excluir();
  Q_INVOKABLE void Primeiro();
  Q_INVOKABLE void Anterior();
  Q_INVOKABLE void Proximo();
  Q_INVOKABLE void Ultimo();
  Q_INVOKABLE void Consultar();
  Q_INVOKABLE void Imprimir();
  virtual bool ConsisteCampos() = 0;
  virtual void CarregaContatos() = 0;
  virtual void Setrecord() = 0;

  // ---- Search switches and entry aids of the shared fields
  bool filtroStatus() const;
  bool filtroPessoa() const;
  void imgFiltro_Click(int indice);
  void imgNaoFiltro_Click(int indice);
  void optDocto_Click();
  bool tdbNumDocto_Validate();
  bool tdbCCPF_Validate();
  bool tdbCidade_Validate();
  void Tdbpais_LostFocus();
  void cmdOMesmo_Click();
  void cmdMesmoEnt_Click();

  // ---- Controls, named as the windows'
  QTabWidget* SSTab1;
  QRadioButton* optDocto0;  // "Física"
  QRadioButton* optDocto1;  // "Jurídica"
  CaixaMascara* tdbNumDocto;
  QLineEdit* tdbNome;
  QLineEdit* TdbApelido;
  QLineEdit* tdbIERG;
  QLineEdit* tdbCodigo;
  QLineEdit* tdbSuframa;
  QComboBox* cmbStatus;
  QLineEdit* TdbDataCad;
  QComboBox* cmbGrupo;
  QComboBox* cmbEnquadra;
  QCheckBox* chkDesab;
  QToolButton* imgFiltro1;
  QToolButton* imgNaoFiltro1;
  QToolButton* imgFiltro3;
  QToolButton* imgNaoFiltro3;
  QLineEdit* tdbEnder;
  QLineEdit* tdbBairro;
  QLineEdit* Tdbpais;
  CaixaMascara* TdbCEP;
  QLineEdit* tdbCidade;
  QComboBox* cmbUF;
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
  QLineEdit* tdbDataAdm;
  QLineEdit* tdbProfissao;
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
  QLineEdit* tdbVend;
  QComboBox* cmbVendedor;
  QLineEdit* tdbCP;
  QListWidget* lstCondicoes;
  QLabel* lblParcelas;
  QLabel* lblAlteracao;
  QRadioButton* optForma[4];
  QLabel* lblConvenio;
  QComboBox* cmbConvenio;
  QLineEdit* TdbComp;
  QComboBox* CmbComprador;
  QLineEdit* TdbPag;
  QListWidget* lstCondPag;
  QLabel* LblPar;
  QLabel* LblDesc;
  QPushButton* ctbGravar;

 protected:
  void closeEvent(QCloseEvent* e) override;
  virtual void Form_Unload() = 0;

  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  // Focuses a field, first bringing its tab to the front.
  void foca(QWidget* w);
  // "<operação> Tabela clifor".
  static QString titulo(const char* operacao);
  // "Cliente"/"Fornecedor", as a sentence begins.
  QString parteMaiuscula() const;

  // ---- The window's recordset
  // The open at load: the window opens empty (no status 99), then shows its first row or clears.
  void abreInicial();
  bool reabre(const QString& sql, const QVariantList& valores);
  bool reabreVazio();
  // The grids that follow the row shown, reloaded at the open.
  virtual void carregaGrades() { CarregaContatos(); }
  void legenda();

  // ---- Showing and writing the shared columns of the current row
  void mostraComum(const db::Recordset& rs);
  void gravaComum(db::Recordset& rs) const;
  void mascaraCeps(const QString& mascara);
  // The cleared form's country: the establishments' one, proposed. Until the user types over it
  // it is no search criterion, so that a search from a cleared form still finds parties stored
  // without a country.
  void propoePais();
  bool paisCriterio() const;

  // ---- Inclusion, update and deletion
  // The probe of clifor by a column: its document and status land in adoRSAux2.
  bool sonda(const QString& coluna, const QVariant& valor);
  void jaCadastrado(const char* oque, QWidget* campo, const QString& tituloMsg);
  virtual void aposIncluir() = 0;
  // The shared update checks: the document stored and the code on no other party (refused
  // under the title of `operacaoCodigo`); the status line is cleared on the refusal of the
  // document when `limpaStatus`.
  bool confereAtualizacao(bool limpaStatus, const char* operacaoCodigo);

  // ---- Search
  // The conditions on the shared fields (person, document, name, nickname, code, group,
  // address, postal code, city, country, state), table alias a.
  void filtrosComuns(QStringList& cond, QVariantList& valores) const;
  // Opens what the search found: its first row shown, or the "no rows" message.
  void abreProcura(const QString& sql, const QVariantList& valores);

  // ---- Billing page
  std::optional<int> estabEscolhido() const;
  // With no establishment chosen: its collaborator, condition and agreement lists emptied.
  void semEstabelecimento();

  // ---- Focus
  // The focus events both windows handle alike: the tab comes to the front of the document,
  // e-mail and workplace boxes as they take the focus; the document, spouse CPF and city (and
  // what `confereAoSair` adds) are checked as the user leaves them, a box that fails keeping the
  // focus; leaving the country sets the postal-code masks. True for a focus-out of the user's
  // own move (Tab, Backtab, a click, or another window's code).
  bool focoComum(QObject* o, QEvent* e);
  // A window's own check of a box left: false keeps the focus in it.
  virtual bool confereAoSair(QObject*) { return true; }

  // ---- Building
  // The "Cônjuge" frame with its boxes.
  QGroupBox* montaConjuge(QWidget* aba);
  // The two "O Mesmo" buttons' clicks (Enter presses them too, as it reaches them through the
  // address), then "Fone", "Fax", "Celular" and "e-mail" in the label and box columns of `g`
  // from row `linha` on.
  void montaFones(QGridLayout* g, QWidget* aba, int& linha);

  db::Recordset& registros_;
  const Perfil perfil_;
  const Gravacao gravacao_;
  QString consultaSql_;
  QVariantList consultaValores_;
  bool descarregada_ = false;
  bool paisProposto_ = false;
  bool paisLigado_ = false;
};
