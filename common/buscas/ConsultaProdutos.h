#pragma once
// The statements of the product searches: the price tables of the company, and the search of
// the establishment's active products with stock, one price column per price table and the
// filters the windows offer. Every typed value is bound; the outer joins take the form of the
// session's dialect (strBanco).

#include "common/FuncoesDiv.h"
#include "platform/vb/Currency.h"
#include "platform/widgets/GridLayout.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace Buscas {

struct TabelaPreco {
  int codigo = 0;
  QString descricao;
};

// The company's price tables (only the enabled ones, tab_desabilitado "N", with
// soHabilitadas) in the order the database gives them; false when they cannot be read
// (abretabela has told the user). The read alone, to go with others (abreLeituras), and the
// tables of its rows.
bool LeTabelasPreco(short empresa, bool soHabilitadas, QList<TabelaPreco>& tabelas);
db::Connection::Leitura LeituraTabelasPreco(short empresa, bool soHabilitadas);
QList<TabelaPreco> TabelasPreco(const QVector<QVariantList>& linhas);

// What a search lists. A text filter is added when not empty; a code when set.
struct FiltroProdutos {
  short empresa = 0;
  short estab = 0;
  QStringList tipos{QStringLiteral("P")};  // prod_tipo values listed; empty: every kind
  QString descricao;                       // prod_descr contains its upper case
  QString codigo;                          // prod_codigo contains its upper case
  std::optional<int> departamento, classe, subclasse, colecao;  // codes of produtos_detalhe
  std::optional<int> principio;            // pri_codigo of produtos
  // The price window: only prices within 0.10 of it (both ends included), a product once per
  // such price row in any table, and each price column empty outside it.
  std::optional<vb::Currency> preco;
};

// What the product search shows.
enum class Colunas {
  Busca,          // Código, Descrição, Fabricante (empty), [PRINCIPIO_ATIVO], Estoque, PREÇO...
  BuscaFiltrada,  // the same with the manufacturer's name
  Classificada,   // Código, Descrição, Unidade, Estoque, one column per table (its description)
};

// One page of a statement's rows on the engines that read by pages: its text holds the page's
// "limit ? offset ?", whose values come between `antes` and `depois`.
struct Pagina {
  QString sql;
  QVariantList antes, depois;
};

struct Consulta {
  QString sql;
  QVariantList valores;
  widgets::LayoutGrade grade;  // fields of the statement with the grid's captions and widths
  Pagina pagina;               // empty: a page is the statement with its limit added
};

// The statement of a search. principioAtivo adds the active-ingredient column (Busca and
// BuscaFiltrada); ordenada sorts by description. The rows come in a total order (by the
// product, and its price row, after the description), so that they can be read by pages.
Consulta MontaConsulta(const FiltroProdutos& filtro, const QList<TabelaPreco>& tabelas, Colunas colunas,
                       bool principioAtivo, bool ordenada);

// The statement of the simple pickers: every column of produtos (colunasProdutos, the names
// the engine's catalogue gives in the table's order), then every column of produtos_detalhe,
// for the filter's rows, in the order of the product code; its grid shows every column under
// the column's name.
Consulta MontaConsultaItens(const FiltroProdutos& filtro, const QStringList& colunasProdutos,
                            const QStringList& colunasDetalhe);

// The LIKE pattern of "contains the text" with the wildcards of the text escaped, and the
// comparison that goes with it in the session's dialect.
using FuncoesDiv::CondicaoContem;
using FuncoesDiv::PadraoContem;

// Twips of the window designs to pixels.
constexpr int Pixels(int twips) { return twips / 15; }

}  // namespace Buscas
