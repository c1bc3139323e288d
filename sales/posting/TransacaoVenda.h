#pragma once
// The frame of a recording: begins the transaction, has GravaVenda take the sale's key locks
// in their one order (TravasVenda), writes the document through GravaVenda, runs the caller's after-steps (card
// terminal, coupon, receipt, promissory notes) and commits; on any refusal, failure or false
// after-step it rolls everything back and shows one message.

#include "sales/posting/PerfilVenda.h"

#include <functional>

namespace db { class Connection; }

namespace vendas {

class TransacaoVenda {
 public:
  // An after-step runs with the transaction open; false (with `erro`) or a throw undoes the sale.
  using PassoDepois = std::function<bool(db::Connection&, const VendaDocumento&, const RastroVenda&, QString& erro)>;

  TransacaoVenda(db::Connection& cn, PerfilVenda perfil, GanchosVenda ganchos = {});

  void depois(PassoDepois passo) { depois_.push_back(std::move(passo)); }
  // What undoing the sale does outside the database (a coupon the printer opened is
  // cancelled): `antes` runs with the failed transaction still open, when it is, and may read
  // what the recording wrote; `depois` after the rollback, before the failure message. Either
  // may be empty; neither runs when the sale is stored.
  // `aviso`, after both, gives a text added to the failure message (what the undo did).
  struct PassoDesfaz {
    std::function<void(db::Connection&)> antes, depois;
    std::function<QString()> aviso = {};
  };
  void desfaz(PassoDesfaz passo) { desfaz_.push_back(std::move(passo)); }
  // Show the failure message (default); a caller that reports itself turns it off.
  void mostraMensagem(bool sim) { mostra_ = sim; }

  // Committed: Gravada. Otherwise the database is as it was and the message was shown:
  // "<textoFalha>" LF CR "<reason or error text>", style 16, title tituloFalha.
  // A sale whose connection the server dropped gives this reason, then what its undo did.
  ResultadoGravacao executa(VendaDocumento& doc);
  static QString TextoConexaoPerdida();

 private:
  db::Connection& cn_;
  PerfilVenda perfil_;
  GanchosVenda ganchos_;
  std::vector<PassoDepois> depois_;
  std::vector<PassoDesfaz> desfaz_;
  bool mostra_ = true;
};

}  // namespace vendas
