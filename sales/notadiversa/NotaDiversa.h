#pragma once
// The miscellaneous invoice's rules and recording as plain routines: the header check, the
// last-number key of a company and series, the item line's ripples, the item array read as
// stored values (rounded half away from zero), and Setrecord with the include and update
// transactions over nf_diversas and nf_diversas_itens.
//
// Item array xaItensNF (rows from 1, 19 columns): 0 item, 1 code, 2 description, 3 unit
// price, 4 quantity, 5 net weight, 6 subtotal, 7 adjustment, 8 total, 9 ICMS base, 10 ICMS
// rate, 11 ICMS value, 12 IPI rate, 13 IPI value, 14 ISS rate, 15 ISS value, 16 gross weight,
// 17 unit, 18 commission. Money and rates "###,###,##0.00", quantities and weights
// "###,###,##0.000".

#include "common/ParamKey.h"
#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/RegrasVenda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db { class Connection; }

namespace NotaDiversa {

using vb::Currency;

// ---- Header check (ConsisteNota)

struct Tela {
  QString numero;  // the text of tdbNF
  QString serie;   // the text of tdbSerieNF
  QString docto;   // the customer selector's chosen document
  bool natureza = false;  // an entry of cmbNatOper is selected
  int itens = 0;          // rows of xaItensNF
};
enum class Campo { Numero, Serie, Cliente, Natureza, Codigo };
struct Recusa {
  QString mensagem;
  Campo campo;
  int pagina;  // the page the field is on
};
// Shows each step's status text; the first failing step's refusal, nothing when all pass.
std::optional<Recusa> ConsisteNota(const Tela& t);

// ---- Numbers

// Table 6, "4" + company in decimal digits + series (company 12, series "1": "4121").
Param::ParamKey ChaveUltimaNota(short empresa, const QString& serie);
// The number after the stored last one; nothing when the text is no whole number.
std::optional<qint64> ProximoNumero(const QString& ultimo);

// ---- Item line

// The ripple of a changed item-line or total field (field names of the window). The rules
// read tdbVlUnit, tdbQtde, tdbPeso, tdbBruto, tdbSubProd, tdbAjusteProd, tdbTotalProd,
// tdbPBICMS, tdbPAICMS, tdbPVICMS, tdbPAIPI, tdbPVIPI, tdbPAISS, tdbPVISS, tdbSubtotal,
// tdbAjuste, tdbTotal; chkPeso through marcado.
void Mudou(RegrasVenda::Campos& c, const QString& campo);

// A cell as stored: its number rounded to `casas` decimals half away from zero.
Currency Armazenado(const QVariant& celula, int casas);

// ---- Recording

struct Linha {
  int item = 0;
  QString produto;
  Currency vlunit{}, qtde{}, peso{}, subtotal{}, difer{}, total{}, base{}, aicms{}, vicms{}, aipi{}, vipi{}, aiss{}, viss{}, bruto{};
  QString unidade{};
};
// Row r of the item array as its stored line.
Linha LeLinha(const xarray::XArray& itens, int r);

struct Nota {
  short empresa = 0;
  qint64 numero = 0;
  QString serie;  // stored in upper case
  QString docto;
  QString natoper, nocomp;
  Currency subtotal, difer, total;
  QString login;
  std::optional<int> motorista, veiculo;  // none: no entry chosen (the recording fails)
  QDate emissao, entrega;                 // invalid: stored Null
  QList<Linha> linhas;
};

// Writes the lines (each overwritten in place by item number or added; stored lines of an
// item number no longer given are deleted), then the header: inserted when `novo`, else
// rewritten by its key. Inside the caller's transaction; raises vb::Error on any failure.
void Setrecord(db::Connection& cn, const Nota& n, bool novo);

// The include: one transaction of Setrecord and the series' last number raised to the
// invoice's when it is higher. The update: one transaction of Setrecord over the stored row.
// Empty on success; otherwise the error's text, with everything rolled back.
QString Inclui(db::Connection& cn, const Nota& n);
QString Altera(db::Connection& cn, const Nota& n);
// Deletes the invoice's lines and row in one transaction; empty or the error's text.
QString Exclui(db::Connection& cn, short empresa, qint64 numero, const QString& serie);

}  // namespace NotaDiversa
