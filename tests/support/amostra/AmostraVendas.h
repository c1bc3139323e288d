#pragma once
// The sample of recorded sales that the report tests and benchmarks run over: a seeded
// generator that writes, in one transaction, the registers the reports join (companies,
// establishments, sellers, customers in ten cities, natures of operation, payment
// conditions, card terminals, vehicles, physicians, classified products) and months of
// sales with their items, instalments and returns. The same seed gives the same rows.
//
// Company 1, establishment 1 holds most sales; company 1 establishment 2 and company 2 hold
// a few, so that the company and establishment conditions show. Each company has its own
// establishments 1 and 2. Among the oddities every
// report must survive: a city with an apostrophe, an empty and a Null city, customers
// without cf_codigo, sales of a customer missing from clifor, of an unregistered seller and
// without seller, of a payment condition missing from cond_pagto, sales without delivery
// date, natures 510/21 and 5102/1 side by side, a "/" in a nature's description, returns
// whose sale row is gone.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace amostra {

struct Opcoes {
  unsigned semente = 38;
  int vendas = 300;                   // orders of every type, over `meses` months
  QDate inicio = QDate(2026, 1, 1);   // the first day of the sales
  int meses = 6;
};

// The texts the tests look for.
inline const QString kCidadeApostrofo = QStringLiteral("SANTA BARBARA D'OESTE");
inline const QString kDoctoAnonimo = QStringLiteral("999.999.999-99");
inline const QString kDoctoSemCadastro = QStringLiteral("000.000.001-91");  // sold to, not in clifor

// The ten cities of the customers: eight names, the empty one and Null (an invalid QString).
QStringList Cidades();

// Writes the sample into the connection's schema in one transaction; any failure rolls it
// back and raises.
void Gera(db::Connection& cn, const Opcoes& opcoes = {});

// What a sample written by Gera with these options is known by: the generator's version (raised
// whenever Gera writes other rows for the same options) and the options, as text.
QString Versao(const Opcoes& opcoes);

}  // namespace amostra
