#pragma once
// The closing message and the linked receipt of the extended layout (Bematech, Bematech MFD
// and Elgin), built of 48-column lines, and the order queries every coupon layout shares: the
// instalments, the order row with its customer, the agreement company. Every query binds the
// order's key and the values it compares; the texts are read on cnnBanco inside the caller's
// transaction. A false answer means a query could not be opened (abretabela told the user).

#include "fiscal/AdaptadorCupom.h"

#include <QStringList>
#include <QVariant>

namespace fiscal {

// The order row with its customer (the anonymous customer's fields from the order itself).
struct PedidoCliente {
  QVariant cartao, cartaoNome, autorizacao, chapa;  // ped_cartao, ped_cartao_nome, ped_autorizacao, ped_chapa
  QVariant conCodigo, conCodConv, conWeb;            // the order's own agreement keys
  QVariant medCrm;
  QVariant cfCodigo, cfNome, cfEnderent, cfDocto;    // computed customer columns
  QVariant conCartao;                                // the customer's own agreement card
};

namespace MensagemEstendida {

// The first 48 characters followed by blanks up to 48.
QString Corta48(const QString& texto);
// Blanks up to 48; a longer text goes whole.
QString Preenche48(const QString& texto);
QString Cabecalho48();

// The instalment lines of the order (40 columns, as the basic layout prints them), in the
// order the database returns them.
bool Parcelas(const DadosCupom& dados, QStringList& linhas);
// The order with its customer.
bool LePedidoCliente(const DadosCupom& dados, PedidoCliente& pedido);
// "con_codigo-con_nome" of the agreement company of the order, by its three keys or by
// con_codigo alone (a Null key counts as 0); empty when there is no such row.
bool Conveniada(const PedidoCliente& pedido, bool tresChaves, QString& empresa, QString* nome = nullptr);

// The agreement card line: the card and its holder, cut and filled to 48.
QString LinhaCartao(const PedidoCliente& pedido);
// "Aut.: " with the authorisation and the Chapa number when there is one, filled to 48;
// empty without an authorisation, or without a card when the card is required.
QString LinhaAutorizacao(const PedidoCliente& pedido, bool exigeCartao);

// The whole closing message (Step 7) of the layout: casoM when the instalments go into the
// message (6/"79" "N", or "S" without a linked payment).
bool Mensagem(Leiaute leiaute, const DadosCupom& dados, bool casoM, QString& texto);

// Whether the Bematech receipt passes its second gate (the government programme's payment
// form under 6/"130" and 6/"131").
bool SegundaPortaBematech(const DadosCupom& dados);
// The lines of the linked receipt (Step 9) of the layout, each of 48 columns but where the
// layout says otherwise.
bool Vinculado(Leiaute leiaute, const DadosCupom& dados, QStringList& linhas);

}  // namespace MensagemEstendida
}  // namespace fiscal
