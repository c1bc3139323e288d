#pragma once
// The product entry of the programme's two entry windows: the programme window lists the
// request's products (this station's rows of novartis_medicamentos, at most 12) and the
// product-addition window adds products to the pre-authorised request (novartis_pre, state
// "NV", no limit). What differs between the two is the profile below; the lookup, the
// adjustment percentage and the refusals are the same. The entry is the product search's
// target: the search starts from its description and hands the choice back to it.

#include "authorisers/trncentre/Trn.h"
#include "common/buscas/AlvoBuscaProduto.h"
#include "platform/vb/Currency.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace Novartis {

// The entry's six fields as typed or shown (prices in the "###,###,##0.00" form).
struct CamposEntrada {
  QString codigo, descricao, qtd, bruto, porc, liquido;
};

class EntradaProdutoTrn : public AlvoBuscaProduto {
 public:
  enum class Destino {
    Pedido,        // the programme window: novartis_medicamentos, 12 rows, zero quantity accepted
    PreAutorizado  // the product-addition window: novartis_pre in state "NV", zero refused
  };
  explicit EntradaProdutoTrn(Destino destino) : destino_(destino) {}

  CamposEntrada campos;
  QString aguarde;  // the entry's message line; empty when hidden

  enum class Busca { Preenchido, Nenhum, Recusado };
  // Finds the product of the code and description: one row fills the fields (sale price as
  // gross, purchase price as net); several open the product search, whose choice is read again
  // by its code (purchase price as gross, sale price as net).
  Busca VerificaProduto();
  // Net price raised by the percentage of itself; `saindo` is the field's departure (the
  // programme window applies only a percentage above zero with a net price there).
  bool AplicaPercentual(bool saindo);
  // Adds the product in the fields; the card and operator are the window's (or its opener's).
  bool InsertProdutos(const JanelaTrn& janela);
  // Enter on the net price of the programme window: the checks with their messages, then the add.
  bool EnterLiquido(const JanelaTrn& janela);
  struct Totais {
    vb::Currency bruto, liquido;
    int linhas = 0;
  };
  // Quantity times price over the station's request rows.
  std::optional<Totais> TotaisPedido() const;
  void Limpa();

  QString descricaoBuscaProduto() const override { return campos.descricao; }
  void produtoEscolhido(const QString& codigo, const QString& descricao) override;

  // Opens the product search for the entry; replaced in tests.
  std::function<void(EntradaProdutoTrn&)> abreBusca;

 private:
  Destino destino_;
};

// "###,###,##0.00".
QString FormataPrecoTrn(vb::Currency v);
// A typed or shown amount ("1.234,56", "12,5"); nothing when empty or not a number.
std::optional<vb::Currency> LePrecoTrn(const QString& texto);

}  // namespace Novartis
