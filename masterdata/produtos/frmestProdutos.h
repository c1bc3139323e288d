#pragma once
// The product window: the product and service master (produtos) on its tabs, and in the
// lower frame the product's details for one establishment of any company (produtos_detalhe)
// with its sale price of price table 1. The record operations write produtos alone; the
// frame's own button stores the details, recalculating the current stock from the stock
// movements when the initial stock or its date changed.

#include "masterdata/produtos/CamposProduto.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class ZeltoBrumo;
namespace widgets { class ListGrid; }

class frmestProdutos : public QWidget {
  Q_OBJECT
 public:
  frmestProdutos();
  ~frmestProdutos() override;
  static QWidget* Carrega();

  void Form_Load();

  // Record operations of the toolbar protocol.
  Q_INVOKABLE void Limpar();
  Q_INVOKABLE void Incluir();
  Q_INVOKABLE void Atualiza();
  Q_INVOKABLE void Procurar();
  Q_INVOKABLE void Excluir();
  Q_INVOKABLE void Display();
  Q_INVOKABLE void Consultar();
  Q_INVOKABLE void Imprimir();
  Q_INVOKABLE void Primeiro();
  Q_INVOKABLE void Anterior();
  Q_INVOKABLE void Proximo();
  Q_INVOKABLE void Ultimo();
  // The offered product's code in tdbDCodigo: its description into tdbDDescricao.
  Q_INVOKABLE bool LeProdutos();

  bool ConsisteCampos();
  void Setrecord();
  void PreencheUnidades();
  void PreencheUnidadesCompra();
  void PreencheDetalhes();
  void limpa_Detalhes();
  // Stores the frame's details and the price of table 1 for the chosen establishment; true
  // when both were written.
  bool Gravar();
  // Gravar, then the frame's classification, location, situation, purchase and fiscal data
  // and the base price copied to the product's rows of every other establishment.
  void GravarTodos();
  // Queues the product for shelf labels on this station.
  void cmdEtiquetas_Click();
  void SetrecordEtiquetas();
  // Opens the price window on the product's prices in this establishment.
  void cmdPrecos_Click();
  // Adds tdbDCodigo to the products offered with this product.
  void cmdGravaOferecer_Click();
  // Stores tdbCodFornec as the code of this product at the supplier chosen in ucsCliForCF.
  void cmdFornec_Click();

  // The margin and sale-price rule of the frame (leaving tdbMargem, leaving tdbVenda).
  void MargemAlterada();
  void VendaAlterada();
  // The type's search filter: off while the no-filter mark shows.
  void AlternaFiltroTipo();
  // Leaving tdbDDescricao: the one product of type "P" whose description holds the text
  // fills the code, several open the product search; false (stay) when none holds it.
  bool DescricaoOferecerValida();
  bool filtraTipo() const { return filtraTipo_; }
  // Deletes the supplier code or the offered product of the grid's current row.
  void ExcluiFornecedor();
  void ExcluiOferecer();

  db::Recordset adoRSCadastro;
  db::Recordset adoRSEtiquetas;
  db::Recordset adoRSFornec;
  db::Recordset adoRSOferecer;
  db::Recordset adoRSContinuo;
  db::Recordset adoRSUltVenda;

  QTabWidget* tabProdutos;
  // Tab "&Produtos"
  QLineEdit *tdbCodigo, *tdbDescricao, *tdbAbrev, *tdbCa, *tdbDescDet, *tdbRef1, *tdbRef2;
  QComboBox* cmbUnidade;
  QLineEdit *tdbPesoLiq, *tdbPesoBruto, *tdbValidade;
  QRadioButton *optTipoProduto, *optTipoServico;
  QCheckBox* chkCalcPeso;
  // Tab "Comp&lementos"
  QLineEdit *tdbTerap, *tdbPortaria, *tdbAbcFarma, *tdbBrasIndice, *tdbQtdeEmb, *tdbMS;
  QComboBox *cmbContinuo, *cmbManipulado, *cmbControloado;
  QLineEdit *tdbEsp, *tdbPri;
  QComboBox *cmbEsp, *cmbPri;
  // Tabs of the supplier codes, the products to offer and the continuous use
  ZeltoBrumo* ucsCliForCF;
  QPushButton* cmdFornec;
  QLineEdit *tdbCodFornec, *tdbDCodigo, *tdbDDescricao;
  widgets::ListGrid *grdFornec, *grdOferecer, *grdUsoContinuo;
  // Details frame
  QGroupBox* frmEstab;
  QComboBox* cmbEstab;
  QLineEdit *tdbDepto, *tdbClasse, *tdbSubc, *tdbColecao, *tdbFabricante, *tdbClasseCompra;
  QComboBox *cmbDeptos, *cmbClasse, *cmbSubc, *cmbColecao, *cmbFabricante, *cmbContCont, *cmbClasseCompra;
  QLineEdit *tdbLocP, *tdbLocH, *tdbLocV;
  QLineEdit *tdbCusIni, *tdbCusMe, *tdbUltCusMe, *tdbDtEstIni, *tdbEstIni, *tdbEstMin, *tdbEstMax, *tdbEstAtual;
  QLineEdit *tdbMargem, *tdbPreCompra, *tdbVenda, *tdbECF, *tdbQtdeUn, *tdbComissao, *tdbDtUltComp;
  QComboBox* cmbUnCompra;
  QCheckBox* chkBloqueiaCompra;
  QRadioButton *optSituacaoAtivo, *optSituacaoInativo;
  QTableWidget* tdgUltCompras;
  // The type's search-filter mark and the no-filter mark over it.
  QLabel *imgFiltroTipo, *imgNaoFiltroTipo;
  QPushButton *ctbGravar, *ctbGravarTodos, *cmdEtiquetas, *cmdPrecos, *cmdGravaOferecer;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Lista;  // a lookup list of the frame and its code box
  void montaTela();
  void ligaListas();
  bool abreVazio();
  bool religaGrades(const QString& produto);
  bool leFornecedores(const QString& produto);
  bool leOferecer(const QString& produto);
  bool leContinuo(const QString& produto);
  bool leGrade(db::Recordset& rs, widgets::ListGrid* grade, const QString& colunas, const QString& tabela,
               const QString& junta, const QString& juncao, const QString& ordem, int modo, const QString& produto);
  // A list of the establishment's details: its code box (set to 0), its status text, its read
  // (code and description; a purchase class shown with its code).
  struct ListaDetalhe {
    QComboBox* lista;
    QLineEdit* caixa;
    QString status;
    db::Connection::Leitura leitura;
    bool classeCompra;
  };
  bool preencheLista(const ListaDetalhe& l);
  void resetDetalhes();
  void corEstoque();
  void legenda();
  Produtos::Tela tela();
  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  void falhaGravar();
  // The step in one transaction, committed when it answers true. When it answers false (it
  // has told) or throws (the failure is told) everything is rolled back and false comes
  // back, the pointer and the status text as they were before the save.
  bool NaTransacao(const std::function<bool()>& passo);
  Produtos::Colunas colunasComuns(bool nova) const;
  Produtos::Colunas colunasNovas(bool doQuadro) const;
  void preencheDistintos(QComboBox* lista, const QString& coluna, const QString& tabela);
  void excluiDaGrade(db::Recordset& rs, const QString& tabela, const QString& coluna, const QString& pergunta,
                     const QString& erro, bool (frmestProdutos::*rele)(const QString&));
  QString codigo() const;
  // What the product's own boxes (its first two tabs) show, to tell a change since the row was
  // read or stored.
  QStringList retratoProduto() const;
  // Writes the product's own boxes into its row, as Atualizar does; false when refused (told).
  bool gravaProduto();

  QList<Lista>* listas_;
  QStringList retrato_;
  QString consultaSql_;
  QVariantList consultaValores_;
  bool filtraTipo_ = true;
  double descontoPromocional_ = 0;
  db::Recordset rsEtiquetaProduto_, rsEtiquetaSpool_;
};

// The long description of the product window's tdbDescDet.
class frmestProdutoDetal : public QDialog {
  Q_OBJECT
 public:
  explicit frmestProdutoDetal(QLineEdit* descricao, QWidget* pai = nullptr);
  QPlainTextEdit* tdbDesc;
  QPushButton* cmdOk;
};

namespace Produtos {
// The factories of the product master's windows.
void RegistraFormularios();
}  // namespace Produtos
