#pragma once
// The simple pickers ("Busca de Produtos"): the establishment's active items whose
// description contains the text of the caller's description field, every column of the
// product and of its detail, no filters of their own. A choice goes into the caller's code
// and description fields and the caller's lookup of that line is called:
// - frmvenBuscaServ: services, into tdbSCodigo/tdbSDescricao, then LeServicos;
// - frmvenBuscaDevo: products and services alike, into tdbDCodigo/tdbDDescricao, then LeDevolveu.

#include "common/buscas/JanelaBuscaProdutos.h"

namespace Buscas {

class SeletorSimples : public JanelaBuscaProdutos {
  Q_OBJECT
 public:
  // The caller's fields, its lookup and the kinds listed (empty: every kind).
  struct Linha {
    const char* nome;
    const char* campoCodigo;
    const char* campoDescricao;
    const char* metodo;
    QStringList tipos;
  };

  QString CampoCodigo() const { return QString::fromLatin1(linha_.campoCodigo); }
  QString CampoDescricao() const { return QString::fromLatin1(linha_.campoDescricao); }
  QString Metodo() const { return QString::fromLatin1(linha_.metodo); }

 public slots:
  // Hands the grid's current row to the caller (double-click, Enter in the grid).
  void grdProdutos_DblClick();

 protected:
  // The load: reads the caller's description field and runs the search.
  SeletorSimples(const Linha& linha, QWidget* pai);

 private:
  Linha linha_;
};

}  // namespace Buscas

class frmvenBuscaServ : public Buscas::SeletorSimples {
  Q_OBJECT
 public:
  explicit frmvenBuscaServ(QWidget* pai = nullptr);
};

class frmvenBuscaDevo : public Buscas::SeletorSimples {
  Q_OBJECT
 public:
  explicit frmvenBuscaDevo(QWidget* pai = nullptr);
};
