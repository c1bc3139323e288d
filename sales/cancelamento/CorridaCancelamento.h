#pragma once
// The cancellation (or reactivation) of confirmed orders, the work of the sale cancellation
// window without the window: the list's statement and the run over the marked orders, one
// transaction per order. The reversal itself is the posting module's (CancelaVenda); the card
// step is the authorisers' (DesfazAutorizacao). Messages go through the message service.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace convenio { class AutorizadorConvenio; }

namespace cancelamento {

// The list's filters; an empty one sets no condition.
struct FiltroPedidos {
  QVariant rota;        // rot_codigo
  QString cidade;       // delivery city, a prefix
  QString uf;
  std::optional<QDate> emissao, entrega;
  qint64 nfInicial = 0, nfFinal = 0;  // both above 0: the invoice number between them
  QString serie;
};
// The confirmed orders of the current company and establishment with their customer, in the
// list's 18 columns; every value bound.
struct ConsultaPedidos {
  QString sql;
  QVariantList valores;
};
ConsultaPedidos SqlListaPedidos(const FiltroPedidos& f);

// A marked row of the list.
struct PedidoMarcado {
  qint64 ped_numero = 0;
  QString ped_compl;
  QString login_id;  // the recording user
};

struct OpcoesCorrida {
  bool cancela = false;  // status 3; otherwise the orders are reopened (status 1)
  QString motivo;
  // The receipt of an order, inside its transaction (after the card step, before the commit).
  std::function<void(const PedidoMarcado&)> comprovante;
  convenio::AutorizadorConvenio* autorizador = nullptr;  // null: the authoriser in use
};

enum class FimCorrida { Concluida, Falhou };

// Each order in turn: the open-drawer check of 0/"13", the reversal, the card's undo, the
// receipt, the commit; progress in the status bar; "Pedidos reativados com sucesso!" at the
// end. A failure before the card step rolls its order back, one in or after it commits the
// order (complete by then); either ends the run with "Não foi possível realizar a
// reativação!" and the reason, orders after it untouched.
FimCorrida ExecutaCorrida(const QList<PedidoMarcado>& pedidos, const OpcoesCorrida& opcoes);

}  // namespace cancelamento
