#pragma once
// The recording of an order-slip sale through the posting module: the screen's values the
// recording reads (TelaComanda, filled by the window), the document built from them and the
// slip's state, the slip's own steps as hooks (continuous use and controlled medicines per
// line, the agreement-card authorisation before the order row, the delivery rows after it),
// and the pure pieces of the authorisation (argument texts, answer reading).

#include "platform/db/Connection.h"
#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/PerfilVenda.h"
#include "sales/posting/VendaDocumento.h"
#include "sales/slip/EstadoComanda.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace db { class Connection; }
namespace vendas { class TransacaoVenda; }

namespace Comanda {

// What the recording reads from the screen's controls.
struct TelaComanda {
  QString tdbDoctoClien, tdbDescClient;
  QString con_codigo, con_cod_conv, con_web;
  vb::Currency tdbTotal, tdbSubtotal, tdbAjuste, tdbTotDev;
  QDate tdbDataPed;
  QString tdbObs, tdbComanda, tdbNF, tdbSerieNF, tdbDoctoCt;
  QVariant cmbVendedor, cmbCP, cmbTabela, cmbPOS;  // item data of the chosen entry; null when none
  bool optOrcamento = false;
  bool chkEntrega = false;
  // The prescription window's values (frmVenReceita), empty when it is not loaded.
  QString wCRM_receita, wCRM_nome, wCRM_data, wCRM_numerorec, wCRM_conselho;
};

// The outcome of one recording, in the slip's flags (EstadoComanda) and here.
struct ResultadoComanda {
  vendas::Desfecho desfecho = vendas::Desfecho::Falhou;
  bool desfeita = false;  // refused by a rule: rolled back and shown here (blnErroGravacao)
  QString mensagem;       // the reason or the error text
  vendas::RastroVenda rastro;
  QString numeroNota;     // the manual invoice's number taken (another station may have had the one shown)
  QString doctoCartao;    // the card document recorded (the next free one when another station took the one shown)
};

// The sale as the posting module takes it.
vendas::VendaDocumento MontaDocumentoComanda(const EstadoComanda& v, const TelaComanda& t, bool geraReceber,
                                             bool cartao, bool alterar);
vendas::PerfilVenda PerfilComanda(const EstadoComanda& v);

// The controlled-medicine forms of the sale's controlled lines (parameter 6/"127" "S"), in
// row order, before the recording's transaction begins: what each accepts waits in
// v.controladosPendentes for the recording.
void TelasControlados(db::Connection& cn, EstadoComanda& v, const TelaComanda& t);
// Its read of the sale's controlled lines, for a work that reads it ahead with others
// (FuncoesDiv::LeiturasProntas).
db::Connection::Leitura LeituraControlados(db::Connection& cn, const vendas::VendaDocumento& doc);

// The loaded slip's lines and the loaded stored order still as the load read them, read
// without a lock before the include's questions (the recording compares them again under
// the locks): the refusal's text otherwise.
inline const QString kPedidoAlterado = QStringLiteral("O pedido foi alterado por outra estação desde que foi exibido.");
inline const QString kPedidoConfirmado = QStringLiteral("O número dele se refere a um pedido confirmado.");
inline const QString kPedidoCancelado = QStringLiteral("Este número reference a um pedido cancelado!");
std::optional<QString> ConfereCarregados(db::Connection& cn, const EstadoComanda& v, qint64 com_numero);
// Its reads of the loaded stored order (none without one), for a work that reads them ahead
// with others (FuncoesDiv::LeiturasProntas).
QVector<db::Connection::Leitura> LeiturasCarregado(const EstadoComanda& v);

// The slip's sale on the frame `tr`: the slip's profile and hooks installed, the document
// built. The hooks read `v` and `t`, which outlive the recording. A complete recording clears
// blnGravacaoPendente. The agreement card's authorisation that does not go through ends the
// recording unfinished: a failure with `paradaFalha` (the window's include), else a refusal
// that `inacabada` tells apart from a rule's.
struct InstalacaoComanda {
  vendas::VendaDocumento doc;
  std::function<bool()> inacabada;
};
InstalacaoComanda InstalaComanda(vendas::TransacaoVenda& tr, EstadoComanda& v, const TelaComanda& t, bool geraReceber,
                                 bool cartao, bool alterar, bool paradaFalha);

// Setrecord without the window: the sale through the frame inside the open transaction of
// `cn`. A rule's refusal (negative exchange, a confirmed number, stock) rolls back, shows the one
// message and sets blnErroGravacao; any other stop leaves blnGravacaoPendente set for the
// caller's failure path; a complete recording clears it.
ResultadoComanda GravaComanda(db::Connection& cn, EstadoComanda& v, const TelaComanda& t, bool geraReceber,
                              bool cartao, bool alterar);

// ---- Pure pieces of the authorisation

// The total in cents, rounded to a whole number halves to even ("4350").
QString CentavosPar(vb::Currency total);
// The leading digits of a text as a number (0 when it begins with none): "0000000815xx" -> 815.
double NumeroInicial(const QString& texto);
// The product list of the agreement service: per row of `itens` (returned rows too) code 13,
// quantity "000", net and unit prices in cents "00000000", prescription flag, prescriber 7,
// description 50; records joined by "|".
QString ListaProdutosConvenio(const xarray::XArray& itens, bool comReceita, const QString& crm);
// The authorisation number of a kind-2 answer "Autorizacao = <10 characters>...": nullopt
// when the field is not a number.
std::optional<double> AutorizacaoEfetuada(const QString& resposta);
// The delivery's change: what the customer pays with minus the amount due on delivery, two
// places halves to even, when it is more; else 0.
vb::Currency TrocoEntrega(vb::Currency pagaCom, vb::Currency contraEntrega);

}  // namespace Comanda
