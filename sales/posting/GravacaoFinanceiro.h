#pragma once
// Helpers shared by the receivable and the cash steps (GravacaoReceber.cpp, GravacaoCaixa.cpp).

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "platform/vb/Currency.h"
#include "sales/posting/VendaDocumento.h"

#include <QVector>

namespace db {
class Connection;
}

namespace vendas::financeiro {

// `valor` x `parte` / `todo`, exact, rounded to two decimals by `regra`. `todo` zero raises 11.
vb::Currency Fatia(vb::Currency parte, vb::Currency todo, vb::Currency valor, vb::Rounding regra);

// Splits an amount over rows in proportion to their parts, each row rounded to two decimals
// (halves away from zero); the last row takes what the earlier ones left, so the rows always
// add up to the amount rounded to two decimals.
class Divisao {
 public:
  Divisao(vb::Currency valor, vb::Currency todo);
  vb::Currency proxima(vb::Currency parte, bool ultima);

 private:
  vb::Currency valor_, todo_, feito_;
};

// The drawer's species rows a payment writes (GravaCaixa): species 1 gives the change back,
// or a row of its own does; under `meioPar` each row rounded to two decimals half to even and
// a row of amount 0 left out.
struct EspecieGravada {
  int esp_codigo;
  vb::Currency valor;
};
QVector<EspecieGravada> EspeciesGravadas(const Pagamento& pg, bool meioPar);

// A column of the current row of `q`, Null as a null QVariant.
QVariant Coluna(const db::Connection& cn, const QSqlQuery& q, int i);
// Money of a column, or of a value read; Null is zero.
vb::Currency Dinheiro(const db::Connection& cn, const QSqlQuery& q, int i);
vb::Currency Dinheiro(const QVariant& v);
// No value: invalid or Null.
inline bool SemValor(const QVariant& v) { return !v.isValid() || v.isNull(); }
// Blank text as Null.
QVariant TextoOuNulo(const QString& s);
// A history parameter (all stations) in upper case, "BAIXA" when the row is missing or empty.
QString Historico(short tabela, const QString& posicao);
// Whether the user's drawer of the day is closed ("F"); shows the status text of the check. A
// day without the user's drawer row raises vb::Error (the movement has no drawer to belong to).
bool CaixaFechado(db::Connection& cn, short empresa, const QString& login, const QDate& dia);
// Its read, for a step that sends it with others, and its answer from the rows read (the
// status text shown and the missing drawer raised as above).
db::Connection::Leitura LeituraCaixa(short empresa, const QString& login, const QDate& dia);
bool CaixaFechado(const QVector<QVariantList>& lidas, const QString& login, const QDate& dia);
// A code parameter (all stations) that must hold a whole number; raises vb::Error otherwise.
qint64 Codigo(short tabela, const QString& posicao, const QString& descricao);

}  // namespace vendas::financeiro
