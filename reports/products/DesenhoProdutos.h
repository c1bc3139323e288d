#pragma once
// The base of the grouped product-sales designs: the period label, the group sections
// GroupHeader1..9/GroupFooter1..9 (each design creates those it has), the group levels and
// the steps they share: the period caption, the classification sections shown as the window
// ticks them, the classification headings of a row, its path in the table of contents, and
// the shares of the seller and city designs.

#include "reports/DesenhoRelatorio.h"
#include "reports/products/CalculoProdutos.h"
#include "reports/products/JanelaProdutos.h"
#include "reports/products/NiveisProdutos.h"

#include <array>

class DesenhoProdutos : public DesenhoRelatorio {
 public:
  report::Label* lblPeriodo = nullptr;
  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;
  report::Section* GroupFooter3 = nullptr;
  report::Section* GroupHeader4 = nullptr;
  report::Section* GroupFooter4 = nullptr;
  report::Section* GroupHeader5 = nullptr;
  report::Section* GroupFooter5 = nullptr;
  report::Section* GroupHeader6 = nullptr;
  report::Section* GroupFooter6 = nullptr;
  report::Section* GroupHeader7 = nullptr;
  report::Section* GroupFooter7 = nullptr;
  report::Section* GroupHeader8 = nullptr;
  report::Section* GroupFooter8 = nullptr;
  report::Section* GroupHeader9 = nullptr;
  report::Section* GroupFooter9 = nullptr;

  // The period's totals of the last run of a share design (its products in order of first
  // appearance).
  const ProdutosVendidos::TotaisPeriodo& TotaisProdutos() const { return produtos_; }

 protected:
  using DesenhoRelatorio::DesenhoRelatorio;

  // The groups of a design with one outer level over the classification, outermost first:
  // GroupHeader5 around the report, GroupHeader2 the outer level, then 1 department, 3 class,
  // 4 subclass and 6 collection; levels 0 to 4 of niveis_ in that order, each keeping its
  // heading while its own key stays, whatever the outer levels do.
  void GruposComClassificacao();

  // "<start> à <end>" of the window's period into lblPeriodo (left as it is without a window).
  void MostraPeriodo(const relatorios::JanelaPeriodo* j);

  // The sections of department, class, subclass and collection, in that order.
  using SecoesClassificacao = std::array<report::Section*, 4>;
  // Each level's sections shown when the break is chosen and the level ticked; a null
  // section is left as it is.
  static void MostraClassificacao(const ProdutosVendidos::JanelaClassificacao* j, const SecoesClassificacao& cabecalhos,
                                  const SecoesClassificacao& rodapes);

  // How a design reads its classification levels, in the order department, class, subclass,
  // collection.
  struct LeituraClassificacao {
    enum class Chave { Texto, Aparado, Codigo };  // the group key: the code's text, trimmed, or as a number
    std::array<int, 4> niveis;                    // each level's index in niveis_
    const char* colunaColecao;                    // the collection's column in the query
    Chave chave = Chave::Texto;
    bool sumario = false;     // each new heading also goes to the table of contents
    bool nenhum = false;      // a level without a code reads "Nenhum"/"Nenhuma", not empty
    bool subclasseZero = false;  // with `nenhum`: a subclass 0 has no code either
  };
  // The headings of the ticked levels of the row (when the break is chosen), each looked up
  // when due; false when a lookup could not be opened (it has told).
  bool TitulosClassificacao(const ProdutosVendidos::JanelaClassificacao* j, const LeituraClassificacao& l);
  // The row's path in the table of contents (under the break): the headings of the ticked
  // department, class and subclass.
  void CaminhoNoSumario(const ProdutosVendidos::JanelaClassificacao* j);

  // The shares: a run's start over the window's period, and the row's product, quantity,
  // weight, value, average price, its share of `totalGrupo` ("% Prod") and of its product's
  // total over the run ("% Total"); false when a total could not be read.
  void IniciaParticipacao(const relatorios::JanelaPeriodo* j, bool soRelatorios);
  bool LinhaParticipacao(double totalGrupo);

  ProdutosVendidos::Niveis niveis_;
  ProdutosVendidos::TotaisPeriodo produtos_;  // by product, seller and city, read once a run
  ProdutosVendidos::BaseTotais base_;
};
