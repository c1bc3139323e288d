#pragma once
// The COMUNIX client's reply records, as its tests write them into the simulator's fixture.

#include <QString>
#include <initializer_list>
#include <utility>

namespace comunixtest {

// A reply record: `campos` placed at their columns (from 1) over blanks of the given length.
inline QString registroComunix(int tamanho, std::initializer_list<std::pair<int, QString>> campos) {
  QString r(tamanho, QLatin1Char(' '));
  for (const auto& [coluna, valor] : campos) r.replace(coluna - 1, valor.size(), valor);
  return r;
}

// The sale reply: its result code and authorisation, for the card 123456 of JOSE DA SILVA.
inline QString respostaVenda(const QString& codigo, const QString& autorizacao = QStringLiteral("0000004711")) {
  return registroComunix(160, {{1, QStringLiteral("0306")}, {12, QStringLiteral("0000000000123456")}, {48, codigo},
                               {62, autorizacao}, {112, QStringLiteral("JOSE DA SILVA")}});
}

}  // namespace comunixtest
