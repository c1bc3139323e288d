#pragma once
// The product search of the sale and register windows' entry lines ("Busca de Produtos"):
// the active products of the establishment with stock and one price column per enabled price
// table, searched again by code, description, classification or active ingredient. Opened
// modally by the active window (objFormAtivo), whose typed description starts the search; a
// choice is written into that window's code and description fields and its leprodutos is
// called, unless the window is one of those that take nothing back or the agreement company
// of the card read does not sell that product. A caller that hands a product-lookup target
// gives the typed description and takes the choice through it instead.

#include "common/buscas/AlvoBuscaProduto.h"
#include "common/buscas/JanelaBuscaProdutos.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

class frmvenBuscaProd : public Buscas::JanelaBuscaProdutos {
  Q_OBJECT
 public:
  // The load: reads the caller, runs the opening search and fills the lists.
  explicit frmvenBuscaProd(QWidget* pai = nullptr, AlvoBuscaProduto* alvo = nullptr);

  // The callers that get nothing back (their name letter for letter).
  static bool NomeSemRetorno(const QString& nome);
  // Whether the agreement company of the card read (intConvenioComunix) may buy the product;
  // a refusal is told. False as well when the rules cannot be read.
  static bool ConfereRegraConvenio(const QString& produto);
  // The search of the caller's description (the opening) or of the filter boxes.
  Buscas::FiltroProdutos FiltroAbertura() const;
  Buscas::FiltroProdutos FiltroDosCampos() const;

  QGroupBox* Frame1;
  QLineEdit* tdbCodigo;
  QGroupBox* Frame2;
  QComboBox* cmbPrincipio;
  QPushButton* cmdIncluir;
  QPushButton* cmdVoltar;
  QPushButton* cmdAtualizar;

 public slots:
  void cmdAtualizar_Click();
  void cmdVoltar_Click();
  void cmdIncluir_Click();
  // Hands the grid's current row to the caller (double-click, Enter in the grid).
  void grdProdutos_DblClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
  void showEvent(QShowEvent* e) override;

 private:
  // Runs a search of these rows and columns with a price column per table; false when it could
  // not run.
  bool pesquisa(const Buscas::FiltroProdutos& filtro, Buscas::Colunas colunas, const QList<Buscas::TabelaPreco>& tabelas);
  // The base rows every search shares: company, establishment, kinds and price window.
  Buscas::FiltroProdutos filtroBase() const;

  AlvoBuscaProduto* alvo_ = nullptr;
};
