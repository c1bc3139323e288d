#pragma once
// The rules of the counter-sale screen, and the entry-line lookups of every sale window, as
// plain routines: the line arithmetic of the grids
// (CalculaItem and its sisters), the sale totals and grid footers, the entry-line ripples,
// the price, scale-label and ECF-totaliser rules, the discount ceiling, the weight rescaling,
// the general discount, the adjustment calculator, the composed-product sharing and the
// payment-plan filter. Amounts, quantities and rates are exact decimals (vb::Currency, four
// places); nothing is rounded unless a rule says so, with its rounding rule.
//
// The line arrays (rows from 1, columns from 0) are the window's xaVendaItens (24 columns),
// xaVendaServicos (13), xaVendaDevolvidos (10) and xaVendaTaxas (7).

#include "platform/db/Connection.h"
#include "platform/vb/Currency.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/xarray/XArray.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <optional>

class CaixaNumero;
class QCheckBox;
class QLineEdit;
class QListWidget;

namespace RegrasVenda {

// The item grids of the counter sale, the orders and the miscellaneous invoice begin alike
// (Item, Código, Descrição, Vl. Unit., Qtde., Peso Líq., Subtotal, Ajuste, Total; then taxes,
// weights and fiscal codes): the line's own columns show, so that they fit a cashier's screen
// with a bar code whole, and the others start hidden (the entry line shows them for the line
// at hand). The returned goods and the services show their own.
inline constexpr int kColunasDaLinha[] = {0, 1, 2, 3, 4, 6, 7, 8};
inline constexpr int kColunasDaLinhaDevolvida[] = {0, 1, 2, 3, 4, 6};
inline constexpr int kColunasDaLinhaServico[] = {0, 1, 2, 3, 4, 5, 6, 7};
// The columns given show, the others hide; the code (column 1) keeps room for a bar code.
template <std::size_t N>
void ColunasNaTela(QList<widgets::ColunaArray>& colunas, const int (&visiveis)[N]) {
  for (int i = 0; i < colunas.size(); ++i) colunas[i].oculta = std::find(visiveis, visiveis + N, i) == visiveis + N;
  if (colunas.size() > 1) colunas[1].digitos = 13;
}

using vb::Currency;

// A cell or field as a number: Empty, Null or a text that is no number count as 0.
Currency Num(const QVariant& v);

// ---- Grid lines

// The value of `quantidade` at `unitario` as a line stores it and a fiscal printer prints the
// item: the exact product cut to the cent (every printer family of the suite truncates an
// item's value; rounding it here put the coupon a cent below the order on 1,5 x 2,35).
Currency ValorItem(Currency unitario, Currency quantidade);
// Recomputes line r of the items (subtotal by quantity, or by net weight when porPeso, cut to
// the cent; the adjustment to the cent, halves away from zero; the total their sum; ICMS base,
// ICMS, IPI and ISS values, the IPI value kept while its rate is 0).
void CalculaItem(xarray::XArray& itens, int linha, bool porPeso);
// Service line: subtotal and adjustment to the cent as an item's, total, and ISS on the total.
void CalculaServico(xarray::XArray& servicos, int linha);
// Returned-goods line: its value by quantity or net weight, cut to the cent as an item's.
void CalculaDevolvido(xarray::XArray& devolvidos, int linha, bool porPeso);

// The counter sale's lines keep the rule they were priced by, from their product: by net weight
// (1) or by quantity (0), in a column of their own after the grid's (items 24, returned goods
// 10), which every recomputation of the line follows, whatever the entry line's box shows.
inline constexpr int kColunaPesoItem = 24;
inline constexpr int kColunaPesoDevolvido = 10;
// Whether line r of `a` (items or returned goods, both with the net weight in column 5) sells
// its net weight: its rule's column `coluna` holds 1 and it has a weight; a line of no weight
// sells its quantity, as the fiscal printer and the fiscal records take it.
bool PesoDaLinha(const xarray::XArray& a, int linha, int coluna);
// Why a new line of a product priced by weight is not formed while it has no weight to sell
// (its value would be 0,00): the product named ("code - description") and what to do, typing
// the line's weight where the person may (`digita`), else registering the product's weight.
QString TextoSemPeso(const QString& produto, bool digita);

// Net and gross weight rescaled to a new quantity in proportion to the previous one; a
// previous quantity of 0 leaves the weights as they are.
void ReescalaPesos(xarray::XArray& a, int linha, int colPeso, int colBruto, Currency novaQtde, Currency qtdeAnterior);

// ---- Totals and footers

struct Totais {
  Currency devolvidos;     // tdbTotDev
  Currency subtotal;       // tdbSubtotal: freight + items + services - deducted fees
  Currency totalServicos;  // dblTotalServicos, the base of the fee rates
};
// The sale totals; rewrites column 3 of every fee line from its rate and the services total.
Totais CalculaTotais(const xarray::XArray& itens, const xarray::XArray& servicos, const xarray::XArray& devolvidos,
                     xarray::XArray& taxas, Currency frete);

// Footer texts by array column ("Totais: " under column 1, the sums formatted pt_BR).
QHash<int, QString> RodapeItens(const xarray::XArray& itens);
QHash<int, QString> RodapeServicos(const xarray::XArray& servicos);
QHash<int, QString> RodapeDevolvidos(const xarray::XArray& devolvidos);

// ---- Entry lines

// The fields an entry rule reads and writes, by the window's control names. Writing a field
// whose value changes runs that field's own rule (Mudou), so one change ripples on.
class Campos {
 public:
  virtual ~Campos() = default;
  virtual Currency valor(const QString& campo) const = 0;
  virtual void define(const QString& campo, Currency v) = 0;
  // chkPeso / chkDPeso.
  virtual bool marcado(const QString& caixa) const = 0;
  // The unit weight kept with tdbPeso, tdbBruto, tdbDPeso, tdbDBruto by the last lookup.
  virtual Currency unitario(const QString& campo) const = 0;
  // The chosen payment condition's signed percentage (kept with tdbAjuste).
  virtual Currency percentualCondicao() const = 0;
  virtual QString moeda() const = 0;
  // The five labels of a group ("lblSubtotal", "lblTotal") take the text.
  virtual void rotulos(const QString& grupo, const QString& texto) = 0;
  // The sale totals are computed again (the freight's rule).
  virtual void calculaTotais() = 0;
};
// The rule of a field whose value just changed (nothing for a field without one).
void Mudou(Campos& c, const QString& campo);

// ---- Lookups

// The unit price of a price row: the promotion price inside its dates (both ends included,
// both dates required), else the table price; Null counts as 0.
Currency PrecoVigente(const QVariant& valor, const QVariant& promocao, const QVariant& inicio, const QVariant& fim,
                      const QDate& data);

// The product's price row in a price table (current company and establishment): the unit
// price by PrecoVigente on the date; achou false without a row (unit 0). Nothing when the
// query failed (already reported).
struct PrecoLinha {
  bool achou = false;
  Currency unitario;
  Currency teto;  // pre_desconto of the same row (as TetoDoProduto reads it)
};
std::optional<PrecoLinha> LePreco(const QString& produto, const QVariant& tabela, const QDate& data);
// The unit price of the table chosen in a window's list of price tables (its item's data), by
// LePreco: 0 without a row or without a table chosen (then nothing is read); nothing when the
// query failed (already reported).
// `lida`, when given and a table is chosen, takes the row read and `tabela` the table's code.
std::optional<Currency> PrecoDaLista(const QString& produto, const QListWidget& tabelas, const QDate& data,
                                     PrecoLinha* lida = nullptr, int* tabela = nullptr);

// The tax row of a product in the customer's state (current company and establishment): the
// second rates when the customer's cf_enquadra is 1. achou false without a row (all 0 and
// empty). Nothing when the query failed (already reported).
struct ImpostoLinha {
  bool achou = false;
  Currency aliqIcms, redIcms, aliqIpi, valorIpi;
  QString sitTrib, clasFiscal;
};
std::optional<ImpostoLinha> LeImposto(const QString& produto, const QString& doctoCliente);

// The commission of a line (checacomissao): the customer's own percentage, else by 6/"01" the
// product's (I) or the salesperson's row of comissoes narrowed by condition (C), department
// (D) or price table (T). Nothing when a query could not be opened (the caller keeps its
// previous value); an unexpected failure is logged under janela + ".checacomissao", told, and
// gives 0.
struct EntradaComissao {
  QString doctoCliente;
  QString produto;
  QString departamento;
  std::optional<int> vendedor;  // none chosen
  QVariant condicao;            // invalid when none chosen
  QVariant tabela;              // invalid when none chosen
};
std::optional<double> ChecaComissao(const EntradaComissao& e, const QString& janela);
// The read ChecaComissao makes under the rule `regra` (6/"01"), for a work that reads it ahead
// with others (FuncoesDiv::LeiturasProntas).
db::Connection::Leitura LeituraComissao(const EntradaComissao& e, const QString& regra);

// A scale label: 13 characters beginning with "2"; characters 2-5 the product, 7-12 the price
// in cents.
struct Etiqueta {
  QString produto;
  Currency preco;
};
std::optional<Etiqueta> LeEtiqueta(const QString& codigo);
// The label's quantity: its price over the unit price, rounded to 3 decimals (half to even);
// 0 without a unit price.
Currency QtdeEtiqueta(Currency precoEtiqueta, Currency precoUnitario);

// The ECF totaliser of a product: parameter 6/"85" unless it is "T99", then the product's own.
QString TotalizadorEcf(const QString& parametro, const QVariant& prodEcf);

// ---- Entry lines (the counter sale, orders, the order-slip sale, the miscellaneous invoice
// and the shortages)

// What the windows' product lookups differ in: the kind ("P" product, "S" service; empty any)
// and whether only a product with a price row of the company counts (the miscellaneous invoice).
struct OpcoesProduto {
  QString tipo = QStringLiteral("P");
  bool comPreco = false;
};
// The product of an entry line: produtos with its active produtos_detalhe row of the current
// company and establishment. achou false without one. Nothing when the query failed (reported).
struct ProdutoLinha {
  bool achou = false;
  QString descricao, unidade;
  bool calcPeso = false;  // prod_calcpeso 1
  Currency pesoLiq, pesoBruto;
  int departamento = 0;
  QVariant prodEcf;
  QString tpComp;          // prod_tp_comp, trimmed
  bool controlado = false; // prod_controlado "S"
  Currency estoque;        // prod_estatual
};
std::optional<ProdutoLinha> LeProduto(const QString& codigo, const OpcoesProduto& opcoes = {});

// A product line typed at the counter or on the slip, read in one statement: the product (as
// LeProduto), its store row's last cost, its price row in `tabela` on `data` (as LePreco; none
// without a table), the ceiling of its row in `tabelaTeto` (as TetoDoProduto; not read when not
// given), its tax row in the state of the commission's customer (as LeImposto) and what its commission is judged by
// (as ChecaComissao, under the parameter read now: ComissaoDaLinha). The agreement `convenio`, when given, is judged for the code
// `codigoConvenio` as the product search judges a choice (ConfereRegraConvenio).
struct EntradaLinhaVenda {
  QString codigo;  // as the line keeps it (upper case)
  std::optional<QVariant> tabela;
  QDate data;
  std::optional<QString> tabelaTeto;
  EntradaComissao comissao;  // its department the product's
  QString janela;            // where a commission's failure is logged
  std::optional<int> convenio;
  QString codigoConvenio;
};
// What a commission is judged by, as read (the rule, the customer's own, the rule's row, the
// salesperson's rows found).
struct DadosComissao {
  QString regra;
  QVariant cliente, porRegra, linhas;
};
struct LinhaVenda {
  ProdutoLinha produto;
  bool temCusto = false;  // the store's row of the product, whatever its state
  QVariant ultimoCusto;   // prod_ultcusme of that row
  PrecoLinha preco;
  Currency teto;
  ImpostoLinha imposto;
  DadosComissao comissao;
  bool convenioRecusa = false;  // the agreement does not sell the code (told; nothing else is read)
};
// Nothing when the statement failed (reported).
std::optional<LinhaVenda> LeLinhaVenda(const EntradaLinhaVenda& e);
// The line's commission as ChecaComissao gives it (a salesperson's row without a percentage
// logged, told, and 0).
double ComissaoDaLinha(const LinhaVenda& l, const EntradaLinhaVenda& e);

// The boxes of an entry line that a product fills; a null one is not on that line.
struct CamposLinha {
  QLineEdit* descricao = nullptr;
  CaixaNumero* unitario = nullptr;  // emptied when the product is not found
  CaixaNumero* qtde = nullptr;      // its tip "quantidade do produto (" unit ")" and Tag the unit
  QCheckBox* peso = nullptr;        // ticked for a product sold by weight
  CaixaNumero* pesoLiq = nullptr;   // Tag the net weight
  CaixaNumero* pesoBruto = nullptr; // Tag the gross weight
  QLineEdit* ecf = nullptr;         // the ECF totaliser
};
// The entry line filled from the product (found or not). totalizador gives parameter 6/"85"
// as the window reads it, asked only for a found product on a line with an ECF box.
void PreencheLinha(const CamposLinha& c, const ProdutoLinha& p, const std::function<QString()>& totalizador = {});

// The tax boxes of a product line.
struct CamposImposto {
  CaixaNumero *aliqIcms = nullptr, *redIcms = nullptr, *aliqIpi = nullptr, *valorIpi = nullptr;
  QLineEdit *sitTrib = nullptr, *clasFiscal = nullptr;
};
void PreencheImposto(const CamposImposto& c, const ImpostoLinha& i);

// A weighed-goods label typed as the code, where the scale is in use (parameter UsaBalanca
// "S"): the product it names and the quantity its price buys at the price of table `tabela`
// (0 without a price row). Nothing when the code is no label or the scale is not in use;
// falhou when the price could not be read (reported).
struct LeituraEtiqueta {
  QString produto;
  Currency qtde;
  bool falhou = false;
};
std::optional<LeituraEtiqueta> LeQtdeEtiqueta(const QString& codigo, int tabela);

// A description typed into an entry line: the products whose description holds it (in any
// case, accents or none; of the kind, or any when empty; of the current company and establishment when
// doEstabelecimento). None: "Não foi encontrado nenhum produto contendo essa descrição!"
// (style 64, title "Pesquisa") and false. One: its code goes into `codigo` and `lookup` runs
// (its result is the window's affair), true. Several: `varios` runs (the search window), true.
// A failed read (reported) is true.
struct BuscaDescricao {
  QString tipo = QStringLiteral("P");
  bool doEstabelecimento = false;
};
bool ValidaDescricao(const QString& texto, QLineEdit* codigo, const BuscaDescricao& busca,
                     const std::function<void()>& lookup, const std::function<void()>& varios);

// A search of a sale window that failed (the counter sale, orders, the miscellaneous invoice,
// the shortages): the error logged under `rotina`, the pointer back, and "As informações para
// procura não são válidas.", "Acerte e tente novamente!" and the error's text, a line each,
// told with the window's style and title.
void FalhaProcura(const std::exception& e, const QString& rotina, const QString& estilo, const QString& titulo);

// ---- Discount ceiling

// The ceiling parameter's text as a number (point decimal, read up to the first character
// that cannot belong to it; empty reads 0).
Currency LeTeto(const QString& texto);
// The ceiling value meaning "each product's own pre_desconto".
inline constexpr Currency TetoPorProduto = Currency::fromRaw(9999900);
// A discount (negative percent) beyond the ceiling; a surcharge never is.
inline bool AcimaDoTeto(Currency percentual, Currency teto) { return -percentual > teto; }
// True when the line's discount (adjustment over subtotal) passes the ceiling; a surcharge
// and a zero subtotal never do.
bool DescontoAcimaDoTeto(Currency ajuste, Currency subtotal, Currency teto);
// pre_desconto of the product's price row in the table (current company and establishment;
// the code looked up in upper case, as the lines keep it); 0 without a row or value; nothing
// when the query failed (already reported).
std::optional<Currency> TetoDoProduto(const QString& produto, const QString& tabela);
// The ceiling parameter as it stands now (LeTeto of its text).
Currency TetoParametro();
// A product line's ceiling under the parameter `teto`: the parameter's own value, or the
// product's in the price table when the parameter says so (TetoPorProduto); nothing when that
// read failed (already reported).
std::optional<Currency> TetoDaLinha(Currency teto, const QString& produto, const QString& tabela);
// The same under the parameter read now.
std::optional<Currency> TetoDaLinha(const QString& produto, const QString& tabela);
// The ceiling of the price row a line's lookup read (the product in upper case, the table's
// code), kept by its window to the line's inclusion or clearing.
struct TetoLido {
  QString produto;
  int tabela = 0;
  Currency teto;
};
// The ceiling LeLinhaVenda read with the line's price row; none without a table.
std::optional<TetoLido> TetoDaLeitura(const LinhaVenda& l, const EntradaLinhaVenda& e);
// TetoDaLinha under the parameter `teto`, the product's own taken from `lido` without a read
// when it is of the product and the table.
std::optional<Currency> TetoDaLinha(Currency teto, const QString& produto, const QString& tabela,
                                    const std::optional<TetoLido>& lido);

// What a window's line discount answers to before its ceiling. The order slip alone lets the
// parameters bar the products of some departments from any discount; the counter sale and
// orders read the ceiling only.
struct PerfilDesconto {
  bool porDepartamento = false;  // DescontoPorDepartamento "S" keeps DepartamentosComDesconto's list
};
inline constexpr PerfilDesconto DescontoBalcao{};
inline constexpr PerfilDesconto DescontoComanda{true};
// Whether the department may have a discount under the list parameter: its code as text
// begins with the parameter's text, letter case aside; an empty parameter lets every
// department through.
bool DepartamentoComDesconto(const QString& departamento, const QString& departamentosComDesconto);
// Whether a product of the department may take a discount in the window of the profile (the
// parameters read now).
bool DescontoPermitido(const PerfilDesconto& perfil, int departamento);

// ---- General discount

enum class ResultadoDesconto { SemProdutos, Interrompido, Aplicado };
// Spreads the general percentage g over the item lines: each line's percentage is the smaller
// of -g and its ceiling (teto(line); nothing stops at that line), the amount rounded to the
// cent half to even, the line recomputed by its own rule (porPeso(line)).
ResultadoDesconto DescontoGeral(xarray::XArray& itens, Currency g, const std::function<std::optional<Currency>(int)>& teto,
                                const std::function<bool(int)>& porPeso);

// ---- Small dialogs

// The calculator: the subtotal raised or lowered by each percentage in turn.
Currency AjusteComposto(Currency subtotal, const QList<Currency>& percentuais);

// Composition: a typed cell of xaComposicao (false when the text is no number: nothing taken).
bool AlteraComposicao(xarray::XArray& composicao, int linha, int coluna, const QString& texto);
// Closing: the composed line's total shared by the components' subtotals.
void FechaComposicao(xarray::XArray& composicao, Currency totalProduto);

// The plan chooser's condition query narrowed to the marked conditions; with "Todos" the query
// as it was; with none marked a clause that keeps no condition.
QString FiltroPlanos(const QString& sql, bool todos, const QList<int>& marcados);

// ---- Continuous use

// Days until the next purchase: quantity bought times units per package over the daily
// consumption, the numbers as they are (0,5 a day counts), to a whole day half to even;
// nothing without a consumption above 0 or beyond 32767 days.
std::optional<int> DiasContinuo(Currency qtdeComprada, Currency qtdeEmbalagem, Currency consumoDiario);

}  // namespace RegrasVenda
