#pragma once
// The classified search of products ("Busca de Produtos", frmvenDBuscaProd) or services
// ("Busca de Serviços", frmvenBuscaSProd, the same window in service mode): the active items
// of the establishment with unit, stock and a column per price table, narrowed by description
// and classification. The caller's description field starts the search; a choice goes into
// the caller's code and description fields (tdbDCodigo/tdbDDescricao for products,
// tdbSCodigo/tdbSDescricao for services) and the caller's lookup of that line is called:
// LeDevolveu for products, LeServicos for services when the caller offers it, else its
// leprodutos; the label and service-order windows get the fields without the call.

#include "common/buscas/JanelaBuscaProdutos.h"

class QFrame;
class QPushButton;

class frmvenDBuscaProd : public Buscas::JanelaBuscaProdutos {
  Q_OBJECT
 public:
  enum class Modo { Produtos, Servicos };
  // The load: reads the caller's description, runs the opening search and fills the lists.
  explicit frmvenDBuscaProd(Modo modo = Modo::Produtos, QWidget* pai = nullptr);

  Modo modo() const { return modo_; }
  // The caller's fields and the lookup it is offered first.
  QString CampoCodigo() const;
  QString CampoDescricao() const;
  QString MetodoLinha() const;
  // The callers that get the fields without the call (their name letter for letter).
  static bool NomeSemChamada(const QString& nome);

  QFrame* fra;
  QPushButton* cmdAtualizar;

 public slots:
  void cmdAtualizar_Click();
  void grdProdutos_DblClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool pesquisa(bool filtrada, const QList<Buscas::TabelaPreco>& tabelas);

  Modo modo_;
  QString descricaoAbertura_;
};
