#pragma once
// The settlement of a finished delivery's payment, inside the finish's transaction: the new
// conditions of its instalments, the receivable instalments received at the door settled, and
// the drawer movement of the money collected. The drawer rows come from the posting module's
// cash step (vendas::GravaCaixa) under a profile of the deliveries: operation 6/"76", one
// split row of account 6/"21" and cost centre 6/"22" with its history, species rounded half
// to even.

#include "sales/deliveries/EstadoEntrega.h"
#include "sales/posting/VendaDocumento.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace db { class Connection; }

namespace entregas {

struct ParcelaEntrega {
  int numero = 0;
  QDate vencto;
  vb::Currency valor;
  QString condicao;           // current
  QString condicaoCarregada;  // as loaded
};

struct BaixaEntrega {
  ChaveEntrega chave;
  QVector<ParcelaEntrega> parcelas;
  QVector<vendas::Especie> especies;
  vb::Currency valorReceber;  // the instalments switched to "000000002"
  QString login;
};

// The history of the split row: 4/"412" upper-cased and trimmed ("BAIXA" when empty), " - ",
// the order number in six digits, "/", the complement upper-cased, " - ", the customer's
// nickname or name; the first 50 characters.
QString HistoricoBaixa(const QString& parametro, qint64 ped_numero, const QString& ped_compl, const QString& parte);

// The drawer check of a finish that collects money: the user's drawer of today must be open in
// the session's company, whatever others are. The message that refuses (naming a drawer of
// another day left open and what to do), "" when open, none when the read failed (told).
std::optional<QString> ConfereCaixa(db::Connection& cn, short empresa, const QString& login, const QDate& hoje);

// False, with nothing written, when the order cannot be read (the opening routine said so).
// Raises vb::Error when a later read or a statement fails, or when 6/"21" or 6/"22" does not
// hold a number: the caller rolls back. An instalment switched to the cash desk whose receivable
// the office settled meanwhile is not received again: neither settled nor in the drawer; its
// words, one line each, are appended to `quitadas` when given.
bool GravaPagamentoEntrega(db::Connection& cn, const BaixaEntrega& b, QStringList* quitadas = nullptr);

}  // namespace entregas
