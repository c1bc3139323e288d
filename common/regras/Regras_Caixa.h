#pragma once
// The drawer balances of a closed cash day: a posting on that day moves the stored balance
// of the day and of every later day of the same user. Both rules run in the caller's
// transaction, begin none and raise their errors to the caller. And the drawer a sale's money
// goes to, with the words that refuse it.

#include "platform/vb/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

namespace db { class Connection; }

namespace Regras_Caixa {

// Takes a movement of class "+" (money in) or "-" (money out) out of caixas_status of the
// current company from `dia` on: class "+" subtracts amount1, class "-" adds it, and then the
// operator ("+" or "-") applies amount2; any other class changes nothing. An empty login
// means the session user. An operator other than "+" or "-" raises error 5.
void rgr_atu_saldo_caixa(const QDate& dia, double valor1, const QString& classe, double valor2,
                         const QString& operador, const QString& login);

// The same on caixas_status_esp for one payment species, with one amount.
void rgr_atu_saldo_especie(const QDate& dia, double valor, const QString& classe, int esp_codigo,
                           const QString& login);

// The same two rules with exact amounts, all values bound, on the given connection, for the
// given company and login (an empty login names the session user, as above).
void rgr_atu_saldo_caixa(db::Connection& cn, short emp_codigo, const QDate& dia, vb::Currency valor1,
                         const QString& classe, vb::Currency valor2, const QString& operador, const QString& login);
void rgr_atu_saldo_especie(db::Connection& cn, short emp_codigo, const QDate& dia, vb::Currency valor,
                           const QString& classe, int esp_codigo, const QString& login);

}  // namespace Regras_Caixa


namespace Regras_Caixa {

// The cash drawer a sale of a day posts its money to: the login's drawer of that very day in
// the company, whatever other drawers of the login are still open.
struct CaixaDaVenda {
  QDate dia;                 // the sale's day
  QString login;             // whose drawer
  bool aberto = false;       // the drawer of that day is open
  QList<QDate> outrosAbertos;  // the login's drawers still open on other days, oldest first
};

// Reads the login's open drawers of the company (the common opening routine tells a read that
// fails, and nothing is handed back then).
std::optional<CaixaDaVenda> LeCaixaDaVenda(db::Connection& cn, short emp_codigo, const QString& login,
                                           const QDate& dia);
// Its read, for a work that reads it ahead with others (FuncoesDiv::LeiturasProntas).
std::pair<QString, QVariantList> LeituraCaixas(short emp_codigo, const QString& login);

// Why money received on the sale's day cannot be posted, in the clerk's words: the system's
// own sentence ("... que ainda não foi aberto!" or "... com data diferente do caixa aberto!"),
// then which drawer stands open and on what day, and what to do. None when the day's drawer
// is open.
std::optional<QString> RecusaCaixa(const CaixaDaVenda& caixa);

// Which of the login's drawers of other days stand open while the day's is not, and what to do
// before `refazer` ("grave a venda de novo"); `oQue` names what is of that day ("A venda").
// Empty when the day's drawer is open or no other is.
QString CaixaDeOutroDia(const CaixaDaVenda& caixa, const QString& oQue, const QString& refazer);

// Told when a sale window opens without the till because the login's only open drawers are of
// other days: which ones and what to do. Empty when the day's drawer is open or none is.
QString AvisoCaixaDeOutroDia(const CaixaDaVenda& caixa);

}  // namespace Regras_Caixa
