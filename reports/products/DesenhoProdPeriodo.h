#pragma once
// The designs of the products sold by period, with their collection term or with their
// cost: one line per row (a product, or a product and a day; a return as its own negative
// row) with the average unit price. A plain design totals each day (GroupHeader1, shown with
// "Quebrar por Dia") and the period (GroupHeader2, around the whole report); a
// classification design nests the lines in the ticked levels (GroupHeader1 department, 3
// class, 4 subclass, 5 collection), each caption looked up once per new group. Each design
// states its columns, fields and footers; the rest is here.

#include "reports/products/DesenhoProdutos.h"

#include <initializer_list>
#include <vector>

class DesenhoProdPeriodo : public DesenhoProdutos {
 public:
  void setJanela(const ProdutosVendidos::JanelaProdPeriodo* j) { janela_ = j; }

  // A column: its heading, the detail box bound to `campo`, in cm.
  struct ColunaPp {
    const char *rotulo, *campo;
    double left, width;
  };

 protected:
  // `campoDia`: the field of the day header (plain designs).
  DesenhoProdPeriodo(const QString& titulo, const QString& caption, const QString& arquivo, bool classificacao,
                     std::vector<ColunaPp> colunas, const char* campoDia = nullptr);

  // A footer: its label and the sums of `campos` under their columns, "#,##0.00" but for
  // `semFormato` (the engine's plain number).
  void Totais(report::Section& s, const char* rotulo, const char* texto, std::initializer_list<const char*> campos,
              const char* semFormato = nullptr);
  // The bold sum of `campo` over the footer's group, under its column, named `nome`.
  report::TextBox& SomaColuna(report::Section& s, const char* nome, const char* campo);

  // Report start: the heading, the period and the sections the window shows.
  void Inicio();
  // The fetch's group step: the day, or the classification captions; false when a lookup
  // could not be opened (it has told; the data ends there).
  bool Grupos();
  // fldCodigo, fldProduto, fldQtde, fldPeso, fldValor and fldTotal (the average unit price).
  void Linha();

  const ProdutosVendidos::JanelaProdPeriodo* janela_ = nullptr;

 private:
  const ColunaPp* coluna(const char* campo) const;

  bool classificacao_;
  std::vector<ColunaPp> colunas_;
  const char* campoDia_;
};
