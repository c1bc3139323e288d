#pragma once
// The rules of the customer order and quote window as plain routines: the instalment plan
// from the payment condition, the order checks' inputs, the search keys and their query, the
// posting document built from the window's arrays and the recording through the sale-posting
// module (which also holds the order's cancellation and reactivation, StatusPedido). The
// printed quote's plan simulation is the counter's too (ImpPedOrc::SimulaPlanos).
//
// Arrays (rows from 1): xaItensPedido has columns 0..23 (item " 1", code, description, unit
// price, quantity, net weight, subtotal, adjustment, total, ICMS base, ICMS rate, ICMS value,
// IPI rate, IPI value, ISS rate, ISS value, gross weight, unit, commission, fiscal class, tax
// situation, ICMS reduction, totaliser, salesperson); xaParcelasPedido columns 0..2 (number
// " 1", due date "dd/MM/yyyy", amount "###,###,##0.00" or a number).

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/PerfilVenda.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/VendaDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace db { class Connection; }

namespace RegrasPedido {

using vb::Currency;

inline constexpr int kColunasItens = 23;   // last column of xaItensPedido
inline constexpr int kColunasParcelas = 2; // last column of xaParcelasPedido

// ---- Instalment plan

// A payment condition with its terms in instalment order.
struct Condicao {
  QString operacao;  // "+" surcharge, anything else a discount
  Currency valor;    // the percentage
  QString carencia, apartir, diaMes, vencto;
  QList<int> prazos;
};
// The condition of the company (nothing when it was not found; a failed read raises).
std::optional<Condicao> LeCondicao(db::Connection& cn, int empresa, const QVariant& cpr_num);
// Its reads (the condition, its terms), for a work that reads them ahead with others
// (FuncoesDiv::LeiturasProntas).
QVector<std::pair<QString, QVariantList>> LeiturasCondicao(int empresa, const QVariant& cpr_num);

// The plan of `total`: one instalment per term, t / n to the cent (half to even) and the last
// the rest; terms count from the grace start of the delivery date (apartir "E" with a delivery
// date) or of the order date, in months (diaMes "M") or days. Without terms one instalment of
// the whole total due on the order date.
void CalculaParcelas(xarray::XArray& plano, Currency total, const Condicao& c, const QDate& dataPedido,
                     const std::optional<QDate>& dataEntrega);

// ---- Search

struct ChavesPesquisa {
  QString numero, complemento, docto;
  std::optional<QDate> data;
  QString auxiliar, romEnt, nf;
};
// At least one key other than the complement is filled.
bool ExisteChavePesquisa(const ChavesPesquisa& k);
struct Consulta {
  QString sql;
  QVariantList valores;
};
// The order list of the company and establishment with the customer's name, narrowed by the
// filled keys (the complement only with another key), sorted by complement and number.
Consulta SqlPesquisa(const ChavesPesquisa& k, int empresa, int estab);

// ---- Recording

struct CabecalhoPedido {
  vendas::ChavePedido chave;
  QString docto;  // empty for a customer typed without registration
  vendas::Comprador comprador;
  Currency subtotal, ajuste, total;
  QVariant col_codigo;  // invalid when no salesperson is chosen (not written)
  QVariant cpr_num;     // null when none is chosen
  QVariant tab_codigo;
  int formaPagto = 0;
  QDate data;
  std::optional<QDate> previsao;
  QString natureza;  // the chosen nature's list text
  int no_tipo = 1;
  QString auxiliar, obs, romEnt;
  int status = 1;  // 0 quote, 1 order
  QString login;
  QDate hoje;
};
// The posting document of the order: header, product lines from the item array (numbered in
// array order), and the instalments when gravaParcelas.
vendas::VendaDocumento MontaDocumento(const CabecalhoPedido& c, const xarray::XArray& itens,
                                      const xarray::XArray& parcelas, bool gravaParcelas);
// The instalments of the plan array as the document's.
QVector<vendas::Parcela> ParcelasDoPlano(const xarray::XArray& parcelas);

// The stored order's version (StatusPedido.h): an update finds it unchanged inside its
// transaction or refuses (another station, under any login, changed it).
using vendas::VersaoPedido;

// Records the order in one transaction through the posting module. alteracao: the stored row
// `versao` is rewritten (it must still be as read); otherwise the key must be free. The plan
// hook runs inside the transaction before the instalments are written. A refusal or failure
// rolls everything back and shows the one message (include or update text).
vendas::ResultadoGravacao Setrecord(db::Connection& cn, vendas::VendaDocumento& doc, bool alteracao,
                                    const QString& versao,
                                    const std::function<void(db::Connection&, vendas::VendaDocumento&)>& plano);

}  // namespace RegrasPedido
