#pragma once
// The customer side's shared values and its small rules: the register's recordset, the
// postal-code lookup's result, the hand-over of the customer last shown, and the pure
// routines the register's entry aids and lists are made of.

#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

// The customer register's recordset: the clifor rows of its last search.
extern db::Recordset adoRSAux6;

// The postal-code lookup's result, set when its window closes (all empty after Cancelar).
extern QString strCepCidade, strCepBairro, strCepUF, strCepLogradouro, strCepCodigo, strCepCodCidade, strCepPais;

// The customer last registered or shown, handed over when the register closes.
extern QString strCliNovoNome, strCliNovoDocto, strCliNovoIERG, strCliNovoEnder, strCliNovoBairro, strCliNovoCidade,
    strCliNovoUF, strCliNovoFone;
extern qint64 lngCliNovoCep;

namespace Clientes {

// Hands over the customer a window shows (the register, the quick registration): its name,
// document, registration, address, postal code, city, state and phone boxes.
template <class Janela>
void GuardaClienteNovo(const Janela& w) {
  strCliNovoNome = w.tdbNome->text();
  strCliNovoDocto = w.tdbNumDocto->texto();
  strCliNovoIERG = w.tdbIERG->text();
  strCliNovoEnder = w.tdbEnder->text();
  strCliNovoBairro = w.tdbBairro->text();
  lngCliNovoCep = w.TdbCEP->valor().toLongLong();
  strCliNovoCidade = w.tdbCidade->text();
  strCliNovoUF = w.cmbUF->currentText();
  strCliNovoFone = w.tdbFone->text();
}

// Masks of the masked boxes, in the form the system writes them.
inline const QString MascaraCPF = QStringLiteral("999.999.999-99");
inline const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
inline const QString MascaraCepBrasil = QStringLiteral("99999\\-999");
inline const QString MascaraCepExterior = QStringLiteral("99999999");

// The country of the shop's establishments (their CNPJ, state registrations and postal codes
// are Brazilian), proposed for a new party.
inline const QString PaisEstabelecimentos = QStringLiteral("BRASIL");

// True when the country, trimmed and in any case, is "BRASIL".
bool EhBrasil(const QString& pais);

// The next placeholder document after the largest stored one ("000.000.nnn-nn"), or the
// first, "000.000.000-01", when none is stored; nullopt once 99999 is reached.
std::optional<QString> ProximoPseudoDocumento(const QString& maior);

// The next customer code after the largest stored one, filled with zeros to `largura`
// (never cut; an empty or non-numeric width fills nothing); nullopt when there is no
// usable largest code.
std::optional<QString> ProximoCodigoCliente(const QVariant& maior, const QString& largura);

// Days until the next purchase: whole units bought times units per package over the whole
// daily consumption, halves to even; nullopt when nothing can be forecast.
std::optional<int> DiasPrevisao(double qtdeEmbalagem, double qtdeComprada, double consumoDiario);

// A stored postal code as the register shows it: "0####-###" for Brazil, "########" else;
// empty for Null.
QString FormataCep(const QVariant& cep, bool brasil);

// The establishment list's code: company and establishment as two digits each, joined.
int CodigoEstab(int empresa, int estab);
// Its company and establishment parts.
int EmpresaDoCodigo(int codigo);
int EstabDoCodigo(int codigo);

// The billing form's abbreviation in the customer lists.
QString FormaAbreviada(const QVariant& forma);

// A party's payment condition and billing form in a customer list (the form abbreviated).
struct Faturamento {
  QString condicao, forma;
};
// Those of the parties of `rs` (by its cf_docto), from the row it stands on to its end, in the
// session's company and establishment, read together (one statement on PostgreSQL whatever the
// rows); the row it stands on is kept. A party without a billing row of a known condition is
// absent; when the read fails (abretabela has told) none is there.
QHash<QString, Faturamento> FaturamentoDasLinhas(db::Recordset& rs);

}  // namespace Clientes
