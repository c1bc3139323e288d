#pragma once
// The order-slip sale's own rules as plain routines over its state: the configuration it
// reads at load (instalment kinds, nature of operation), the line arithmetic of XAItens and
// its texts, the repeated product, the totals and the grid footer, the discount rules of a
// new line (department restriction, agreement-card fixed discounts, ceiling), the general
// discount, and the screen's look (colour settings, caption, marquee). The counter sale's
// line rules (price by table and promotion, tax row, totaliser, commission, scale label) are
// RegrasVenda's and are used from there.

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/RegrasVenda.h"

#include <QDate>

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace RegrasComanda {

using vb::Currency;

// ---- Configuration

// The instalment kinds of parameters 6/"14" to 6/"17" (valores[0..3]): each non-empty value
// "description;order" becomes a row (description, the one character after ";", the kind
// code). A value without ";" is refused: the text of the refusal, naming the parameter, is
// returned and the kinds are left empty; empty text when all were read.
QString LeTiposParcela(const QStringList& valores, xarray::XArray& tipos);
// The shown texts of the "Condição" column: for the order digits "1" to "4", the first kind
// holding that digit (stored value its code, shown text its description).
QList<std::pair<QString, QString>> TraducaoCondicao(const xarray::XArray& tipos);

// Parameter 6/"73": the nature of operation before and after its ";"; nothing without one.
struct Natureza {
  QString codigo, complemento;
};
std::optional<Natureza> LeNatureza(const QString& valor);
// The refusal of a parameter value that lacks its ";".
QString RecusaSemSeparador(const QString& parametro, const QString& valor);

// ---- Texts of the cells

QString TextoMoeda(Currency v);       // "###,###,##0.00"
QString TextoQtde(Currency v);        // "###,###,##0.000"
QString TextoPercentual(Currency v);  // "#######0.00"
bool Devolvida(const xarray::XArray& itens, int linha);

// ---- Line arithmetic

// A line recomputed after the edit of column `coluna`: subtotal; the adjustment percentage
// from the money adjustment (edit of 7, rounded to 2 half to even, 0 without a subtotal) or
// the money from the percentage; total; ICMS base and value, IPI value (kept while its rate
// is 0), ISS value on the ICMS base.
void CalculaItem(xarray::XArray& itens, int linha, int coluna);
// The adjustment of a new line: column 25 the percentage q, column 7 subtotal x q / 100
// rounded to 2 (half to even), column 8 the total.
void PreencheAjuste(xarray::XArray& itens, int linha, Currency subtotal, Currency q);
// The tax columns of a new line from its tax row (all 0 and empty without one), and its
// ICMS base and value on the line's total.
void PreencheImposto(xarray::XArray& itens, int linha, const RegrasVenda::ImpostoLinha& imposto);

// What line r sells by its rule: its net weight when it is priced by weight and has one (as the
// printer sells it), else its quantity.
Currency Vendido(const xarray::XArray& a, int r);

// ---- Repeated product

// The lines of a product (code compared in upper case) with the given returned flag: a sold
// entry never joins a returned line, nor a returned entry a sold one.
QList<int> LinhasDoProduto(const xarray::XArray& itens, const QString& codigo, bool devolvida);
// The quantity of a product over all its lines, returned ones included (the stock warning).
Currency QtdeDoProduto(const xarray::XArray& itens, const QString& codigo);
// A line whose quantity grew by qtde: column 25 takes the general discount's text when it
// reads as a number other than 0; money adjustment (not rounded), total and taxes follow.
void SomaQtde(xarray::XArray& itens, int linha, Currency qtde, const QString& descontoGeral);

// ---- Totals and footer

struct Totais {
  Currency subtotal;      // totals of the lines not returned
  Currency devolvido;     // totals of the returned lines
  Currency ajustesItens;  // money adjustments of the lines not returned
};
Totais CalculaTotais(const xarray::XArray& itens);
// The savings shown to the customer: minus the item and general adjustments.
Currency Economia(const Totais& t, Currency ajusteGeral);
// Footer texts by column: "Totais: " under column 1, sums with returned lines subtracted.
QHash<int, QString> Rodape(const xarray::XArray& itens);

// ---- Discount rules

using RegrasVenda::DepartamentoComDesconto;
// The fixed discount (positive percent) of agreements 390 and 408 for departments 1 to 3.
std::optional<Currency> DescontoFixoConvenio(int convenio, int departamento);
// The adjustment percentage of a line as it stands (100 x adjustment / subtotal; 0 without a
// subtotal), for the ceiling check of an edit.
Currency PercentualDaLinha(Currency ajuste, Currency subtotal);
using RegrasVenda::AcimaDoTeto;

// The general discount on every line (button "Ajustar"): each line's money discount is the
// smaller of -g and its ceiling (teto(line); nothing stops there, lines done keep their new
// values), rounded to 2 half to even; column 25 holds g as typed.
RegrasVenda::ResultadoDesconto DescontoGeral(xarray::XArray& itens, Currency g,
                                             const std::function<std::optional<Currency>(int)>& teto);

// ---- Instalment plan (the counter sale's plan routine with the slip's inputs)

// What the slip's plan of an ordinary condition passes to the sale windows' plan
// (RegrasPagamento::PlanoCondicao): the terms count from the sale date after the grace (the
// start setting plays no part here); a term of kind "000000002" (received at the cash desk)
// becomes "000000004" (cash on delivery) for a delivery.
RegrasPagamento::OpcoesPlano OpcoesPlano(bool entrega);
// Day `dia` of the month, or the month's last day when the month is shorter.
QDate DiaDoMes(int ano, int mes, int dia);
// An agreement sale's first due date: due day V of the next month, of the month after that
// when the sale's day is past the closing day F.
QDate PrimeiroVencimentoConvenio(const QDate& venda, int fechamento, int vencimento);
// The agreement plan: n monthly card instalments from the first due date, each on the due
// day (the month's last day in a shorter month), equal to the cent with the last taking the
// rest; n = 0 (no terms): one instalment of the total on the first due date.
void PlanoConvenio(xarray::XArray& plano, Currency total, int n, const QDate& venda, int fechamento, int vencimento);
// The instalment kind of an agreement-card sale.
inline const QString kParcelaCartao = QStringLiteral("000000003");
inline const QString kParcelaContraEntrega = QStringLiteral("000000004");

// ---- Look

// A colour setting: decimal text of a 32-bit colour, red in the low byte; nothing when the
// text is not such a number.
std::optional<QColor> CorDoTexto(const QString& texto);
// A setting of a section read with its name compared without letter case.
QString Configuracao(const QList<std::pair<QString, QString>>& secao, const QString& nome, const QString& padrao);

// Writes a setting of the look under the name given, removing the same name stored in
// another letter case, so that the case-blind reading finds the new value.
void GravaConfiguracao(const QString& app, const QString& secao, const QString& nome, const QString& valor);

inline constexpr int kCorFundo = 12648447;
inline constexpr int kCorTexto = 12582912;
inline constexpr int kCorEspecial = 255;
// One element of the look: its name, whether it takes a background and a text colour, and
// whether its text colour defaults to the special colour.
struct ElementoCor {
  const char* nome;
  bool fundo;
  bool texto;
  bool especial;
};
const QList<ElementoCor>& ElementosCor();

// The caption by mode and the section's "titulo" (default: the mode's own text).
QString TituloTela(const QString& modo, const QList<std::pair<QString, QString>>& secao);
inline const QString kFaixaTransferencia =
    QStringLiteral("                   *****  TRANSFERÊNCIA DE PRODUTOS  *****");

// One tick of the marquee: the two left positions (twips) after the step, given the first
// label's width and the window's width (twips). While both move, the second copy is never closer
// than 30 twips behind the first's end (a message wider than the window does not run into itself).
void PassoMarquee(qint32& pos1, qint32& pos2, qint32 larguraRotulo, qint32 larguraJanela);

// The companies whose running total goes to the outside calculator.
bool EmpresaCalcTrevalo(int empresa);

}  // namespace RegrasComanda
