#pragma once
// The payment rules of the sale windows (the counter sale, orders and the order-slip sale) as
// plain routines: the condition's labels, the instalment plan (grace, due dates, equal values
// with the last taking the rest, the plan of a condition without terms, the count of
// instalments the sale chooses, the edit of the plan's grid, a new first value spread over the
// others), the amount received at the counter, the split by species with its change, the card
// document, the cheque checks, the nature-of-operation lookup and the header checks. What a
// window does differently is passed in (OpcoesPlano, OpcoesLimite, Cabecalho).
//
// The plan (xaVendaParcelas) has rows from 1 and four text columns: number, due date
// "dd/MM/yyyy", value "###,###,##0.00", kind code. The species split (xaVendaEspecies): code,
// description, value. The cheques (xaVendaCheques): bank, branch, account, number, date as
// typed, value, holder, document, instalment.

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/VendaDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QComboBox;

namespace RegrasPagamento {

using vb::Currency;

// The kind code of the instalments received at the counter.
inline const QString kRecebidoCaixa = QStringLiteral("000000002");

// ---- Condition

// "Acréscimo de 10,00%" for "+", "Desconto de 5,00%" otherwise.
QString RotuloAlteracao(const QString& operacao, Currency valor);
// "1 parcela" for no term or one, else "n parcelas".
QString RotuloParcelas(int prazos);
// The signed percentage the adjustment follows: the value for "+", minus it otherwise.
Currency PercentualAssinado(const QString& operacao, Currency valor);

// ---- Plan

// t / n to the cent, an exact half to the even cent (exact, no intermediate rounding).
Currency DivideCentavos(Currency t, int n);
// The date the terms count from: grace "M" end of month, "Q" 15th or end of month, "D" 10th,
// 20th or end of month, "S" the Saturday of the week, anything else the date itself.
QDate InicioPrazos(const QDate& base, const QString& carencia);
// The due date: the start plus months (the day cut to a shorter month) or days.
QDate Vencimento(const QDate& inicio, int prazo, bool meses);

struct Prazo {
  int prazo = 0;
  QString condicao;  // the instalment's kind code (empty when Null)
};
// A condition as a plan needs it: the count of its terms, whether the sale may choose the
// count ("S") and its card terminal when that terminal is one of the company and
// establishment (0 otherwise; no row at all gives 0, 0 and empty).
struct Condicao {
  int prazos = 0;
  QString permite;
  int terminal = 0;
};
// Reads it for the current company and establishment; nothing when the read failed (reported).
std::optional<Condicao> LeCondicao(const QVariant& cpr);
// The condition's terms in instalment order with its grace, start, months flag and whether
// the due dates may be changed ("N" in cpr_vencto locks them).
struct Prazos {
  QList<Prazo> lista;
  QString carencia, aPartir;
  bool meses = false;
  bool vencimentoTravado = false;
};
std::optional<Prazos> LePrazos(const QVariant& cpr);
// The reads of a plan of the condition for the customer (LeCondicao's, LePrazos' and
// TerminalDaCondicao's, in that order), for a work that reads them ahead with others
// (FuncoesDiv::LeiturasProntas).
QVector<std::pair<QString, QVariantList>> LeiturasPlano(const QVariant& cpr, const QString& doctoCliente);

// Builds n instalments (stopping early when the terms run out) of t from the start date:
// each t / n to the cent, the last one t minus the others.
void MontaPlano(xarray::XArray& plano, Currency t, int n, const QList<Prazo>& prazos, const QDate& inicio, bool meses);
// The count of instalments of a condition that lets the sale choose it (permite "S"): asked
// ("Digite a quantidade de parcelas para a venda", title "Rezeza", proposing the condition's
// count); a blank answer keeps that count. A count that is not a whole number from 1 to it is
// refused with " A quantidade de parcelas deve estar entre 1 e " n " !" (style 64, "Rezeza"),
// shown here, and gives nothing. A condition that does not let the sale choose gives its count.
std::optional<int> QuantidadeParcelas(const Condicao& c);
// What the windows' plans of a condition differ in.
struct OpcoesPlano {
  // The delivery date the terms count from when the condition starts them at delivery
  // (cpr_apartir "E"; the counter sale); otherwise they count from the sale's date.
  std::optional<QDate> entrega;
  // The kind given to the instalments the condition has received at the counter (the
  // order-slip sale's cash on delivery); empty keeps the condition's.
  QString recebidoComo;
};
// The plan of a condition: n of its terms through MontaPlano (every term when n is 0), or the
// plan without terms of the date when it has none.
void PlanoCondicao(xarray::XArray& plano, Currency t, int n, const Prazos& prazos, const QDate& data,
                   const xarray::XArray& tipos, const OpcoesPlano& opcoes = {});
// The plan of a condition without terms: one instalment of t due on the date, of the kind
// whose order number is "1"; "000000001" when no kind has it (xaCondicoesParcela: description,
// order, code).
void PlanoSemPrazos(xarray::XArray& plano, Currency t, const QDate& data, const xarray::XArray& tipos);
// A new value of instalment 1 spread over the others: each (t - first) / (n - 1) to the cent,
// the last one the rest. A single instalment is left as it is.
void EspalhaPrimeira(xarray::XArray& plano, Currency t);
// A cell typed into the plan's grid: a due date (column 1) becomes "dd/MM/yyyy", a value
// (column 2) "###,###,##0.00"; the refusal ("Data inválida!", "Valor inválido!", shown by the
// window with style 64 and the title "Alteração") leaves `valor` as typed. Other columns pass.
std::optional<QString> ConfereCelulaParcela(int coluna, QVariant& valor);
// After a cell of the plan was changed: a new value of instalment 1 is spread over the others
// (true); any other cell leaves the plan as it is.
bool ReparteAposEdicao(xarray::XArray& plano, int linha, int coluna, Currency t);
// The sum of the plan's values (0 for a cell that is no number).
Currency SomaPlano(const xarray::XArray& plano);
// The amount received at the counter: the instalments of kind "000000002", to the cent.
Currency ValorRecebido(const xarray::XArray& plano);
// The instalment's row for the number typed (1 to the plan's count); nothing otherwise.
std::optional<int> LinhaParcela(const xarray::XArray& plano, const QString& numero);

// ---- Species and change

Currency SomaEspecies(const xarray::XArray& especies);
// The split above the amount received, else 0.
Currency Troco(Currency soma, Currency recebido);
// "Total: R$ 1.234,50" and its kin: the text, the symbol, a blank and the amount.
QString RotuloMoeda(const QString& texto, const QString& moeda, Currency valor);
// The refusal of a species line (empty when it is accepted): no species chosen, a value not
// above zero, a description already in the split (exact text).
// `valorNulo` is the text of the second refusal (the delivery finish words it its own way).
inline const QString kValorEspecieNulo = QStringLiteral("O valor deve ser maior que zero!");
QString RecusaEspecie(const xarray::XArray& especies, bool escolhida, const QString& descricao, Currency valor,
                      const QString& valorNulo = kValorEspecieNulo);
// An accepted species line added at the split's end; its row.
int LancaEspecie(xarray::XArray& especies, const QVariant& codigo, const QString& descricao, Currency valor);
// Whether the split covers the money received, both taken to the cent (half away from zero).
bool EspeciesCobrem(const xarray::XArray& especies, Currency recebido);
// Change is handed back in cash (species code 1), the only species the cash step takes it
// off: the other species together may not go above the money received. The refusal's text.
std::optional<QString> ConfereTroco(const xarray::XArray& especies, Currency recebido);
// The split judged before a recording: one short of the money received is refused with the
// amount missing, then the change as ConfereTroco judges it. The refusal's text.
std::optional<QString> ConfereEspecies(const xarray::XArray& especies, Currency recebido);
// The species the coupon prints for the money received: the cash is left out when the other
// species already cover it (all of it when the plan receives nothing at the counter), since
// it is then handed back whole as change and the printer takes no payment once paid in full.
xarray::XArray EspeciesDoCupom(const xarray::XArray& especies, Currency recebido);

// A coupon sale of zero or below: a fiscal printer sells nothing of that value, so goods taken
// in it would leave on no coupon. `cupom`: the sale prints a fiscal coupon; `levaItens`: it
// takes goods or services; `devolve`: goods are brought back in it (an exchange, told as such;
// without them the sale's own total is told). The refusal's text.
std::optional<QString> RecusaTrocaSemCupom(bool cupom, bool levaItens, bool devolve, Currency total);
// The money an exchange hands back (a total below zero), judged before anything is recorded
// when 6/"83" lets it be recorded: the drawer pays it out, so a plan whose instalments are all
// received at the counter asks the cashier to hand it over (`recusa` false); any other
// instalment (card, credit, cash on delivery) would book it as a credit there with nothing
// handed over, and is refused (`recusa` true), saying why. None for a total of zero or more.
struct AvisoTroca {
  QString texto;
  bool recusa = false;
};
std::optional<AvisoTroca> DevolucaoDaTroca(Currency total, const xarray::XArray& plano);
// The split as the posting document takes it (code, description, amount of each row).
QVector<vendas::Especie> EspeciesDoDocumento(const xarray::XArray& especies);
// The query of the species a split may take (the enabled ones), in the window's order: by
// description at the counter and the delivery finish, by code at the order slip.
enum class OrdemEspecies { Descricao, Codigo };
QString SqlEspecies(OrdemEspecies ordem);

// The card document: terminal to 8 digits, "/", the next document to 6 (a longer one whole).
QString DocumentoCartao(int terminal, qint64 ultimoDocto);
// The document the terminal's row proposes (pos_ultdocto of the current company and
// establishment, by DocumentoCartao): empty when it keeps no last document; nothing when the
// terminal has no row or the read failed (reported), the box then left as it is.
std::optional<QString> DocumentoDoTerminal(int terminal);

// The card terminal a plan's condition takes: its own when the condition lets the count be
// chosen ("S") or names one; else the one the customer's billing register (clifor_fat, by
// document) names, or none (doCliente: the choice came from that register). Nothing when the
// register could not be read (reported).
struct TerminalDoPlano {
  bool doCliente = false;
  std::optional<int> terminal;
};
std::optional<TerminalDoPlano> TerminalDaCondicao(const Condicao& condicao, const QString& doctoCliente);

// ---- Cheques

struct Cheque {
  QString banco, agencia, conta, numero, parcela, titular, docto;
  std::optional<QDate> data;
  Currency valor;
};
struct RecusaCheque {
  QString mensagem;
  QString campo;  // the control the focus goes to
};
// The first refusal of a cheque, in the window's order; an instalment that names no row of
// the plan is refused with "Parcela Inválida." before its date is compared.
std::optional<RecusaCheque> ConsisteCheque(const Cheque& c, const xarray::XArray& plano);
// Appends the cheque (trimmed texts, the date as shown).
void IncluiCheque(xarray::XArray& cheques, const Cheque& c);
// The number proposed for the next cheque: the number's value plus 1, without leading zeros.
QString ProximoNumero(const QString& numero);

// ---- Nature of operation

// The index of the first text "(code/complement)   ..." or "(code)   ..." that carries the
// code and complement; 0 when none does.
int LocNO(const QStringList& textos, const QString& codigo, const QString& complemento);
// The parameter's "code;complement" split (no ";": all code).
std::pair<QString, QString> NaturezaPadrao(const QString& parametro);

// ---- Customer choice (the counter sale, orders and the miscellaneous invoice)

// The nature lookup of a window's list (LocNO over its entries' texts); with code and
// complement both empty, those of parameter 6/"13" for another state or 6/"12" for the same.
int LocNO(const QComboBox& lista, bool outraUF, const QString& codigo, const QString& complemento);

// A chosen customer's billing defaults (its clifor_fat row): the payment form (-1 for Null),
// salesperson and condition (Null when not set). existe is false without a row.
struct Faturamento {
  bool existe = false;
  int forma = -1;
  QVariant vendedor, condicao;
};
// Nothing when the read failed (reported).
std::optional<Faturamento> LeFaturamento(const QString& docto);

// The reads LeFaturamento, MostraConvenio and EscolheNatureza make, and those of a payment
// condition chosen in a sale window (its operation and value, then the count of its terms), for
// a work that reads them ahead with others (FuncoesDiv::LeiturasProntas).
using Leitura = std::pair<QString, QVariantList>;
Leitura LeituraFaturamento(const QString& docto);
enum class FonteConvenio;
Leitura LeituraConvenio(const QString& docto, FonteConvenio fonte);
QVector<Leitura> LeiturasNatureza(const QString& docto, int empresa);
QVector<Leitura> LeiturasCondicao(int empresa, const QVariant& condicao);

// What names the agreement a chosen customer buys under: the card terminal of its billing row
// (pos_descricao; the counter sale) or the agreement company (conv_nome of convenios; orders).
enum class FonteConvenio { Terminal, Convenio };
// The agreement payment option: enabled, with the tip "convênio com: " and the name, when the
// customer's billing row names one; disabled otherwise. False when the read failed (reported;
// the option is left as it was).
bool MostraConvenio(QAbstractButton& opcao, const QString& docto, FonteConvenio fonte);

// Whether the party's state (trimmed) is another than the company's (trimmed): the counter
// sale, orders and the miscellaneous invoice compare the texts as they stand; a transfer takes
// a party without a state as of the company's and compares letter case aside.
enum class ComparaEstado { Exata, VazioMesmoEstado };
bool OutroEstado(const QString& ufEmpresa, const QString& ufParte, ComparaEstado como = ComparaEstado::Exata);

// What a chosen customer without a clifor row does to the nature: leaves it as it was (the
// counter sale, orders) or counts as an empty state (the miscellaneous invoice).
enum class SemCadastro { MantemNatureza, EstadoVazio };
// The nature by the customer's state: the entry LocNO gives for "another state" (the
// customer's delivery state cf_ufent, trimmed, differs from the company's emp_uf, trimmed)
// becomes the list's current one. False when a read failed (reported; the list is left).
bool EscolheNatureza(QComboBox& lista, const QString& docto, int empresa, SemCadastro semCadastro);

// ---- Credit check

struct Limite {
  bool bloqueia = false;
  QStringList mensagens;  // in order, each shown with style 48 and the title "Rezeza"
};
// The decision and messages from what was read: the party's status and limit, the overdue
// and to-fall-due sums (nothing when they were not read: no limit, or a failed query), and
// whether parameter 0/"10" is "S".
//
// The variant of a screen that sells at once (the order-slip sale) passes its options: the
// grace days before an instalment counts as overdue, and the sale's total, which joins the
// limit test (held only when the sum is above the limit) and its message.
struct OpcoesLimite {
  int carenciaDias = 0;
  std::optional<Currency> compraAtual;
};
Limite AvaliaLimite(const QString& status, Currency limite, std::optional<Currency> vencidas,
                    std::optional<Currency> aVencer, bool testaLimite, const OpcoesLimite& opcoes = {});
// The limit that means "no limit".
inline constexpr Currency kSemLimite = Currency::fromRaw(999999999900LL);
// Reads the party's status and limit and, below the no-limit mark, its open instalments in
// the current company (overdue before today, to fall due from today) and judges them. A party
// without a clifor row holds nothing; a failed read ends with what was reached (reported).
Limite LeLimite(const QString& docto, bool testaLimite, const QDate& hoje, const OpcoesLimite& opcoes = {});
// Its reads (the party's row, its open instalments), for a work that reads them ahead with
// others (FuncoesDiv::LeiturasProntas).
QVector<Leitura> LeiturasLimite(const QString& docto, const QDate& hoje, const OpcoesLimite& opcoes = {});

// ---- Header checks

struct Cabecalho {
  QString numero;     // tdbNumPed's text
  QString complemento;
  QString docto, nomeDigitado;
  bool vendedor = false, colab = false, colabSer = false, colabDev = false;
  bool natureza = false;
  bool convenio = false;  // optForma(3)
  bool data = false;
  bool condicao = false, orcamento = false;
  bool tabela = false;
  int itens = 0, servicos = 0;
  int abaAtual = 0;
  Currency devolvidos;
  bool tipoDevolucao = false;
  // The pages on which the at-least-one-line check passes while they are shown.
  QList<int> abasDeLinhas{1, 2};
  // The order window's status check: a confirmed or cancelled status is refused, the focus on
  // its option campoStatus (the counter has no such check).
  bool checaStatus = false, statusRecusado = false;
  QString campoStatus;
};
struct FalhaCabecalho {
  QString mensagem;  // empty: a failed read already reported
  int aba = -1;      // the page to show, -1 none
  QString campo;
};
// The plan's checks before a billing document is recorded (rows from 1, column 1 the due date
// "dd/MM/yyyy", column 2 the amount as text or number): each due date a date, the first not
// before the document's date, each later one not before the one before, each amount a number,
// and the amounts at two decimals adding up to the total. The first refusal's message.
std::optional<QString> ConfereParcelas(const xarray::XArray& plano, const QDate& data, Currency total);

// The checks in order, each naming itself through status first. convenio answers whether the
// customer's first billing row has a terminal (nothing when the read failed).
std::optional<FalhaCabecalho> ConsisteCabecalho(const Cabecalho& c, const std::function<void(const QString&)>& status,
                                                const std::function<std::optional<bool>()>& convenio);

}  // namespace RegrasPagamento
