#pragma once
// The undo of a sale's agreement-card authorisation: COMUNIX for terminal 99, the card web
// service's cancelaautor for terminal 1, nothing for any other terminal. It shows nothing of
// its own (the COMUNIX exchange shows its communication message); each caller words the
// outcome.

#include "platform/vb/Currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db { class Connection; }

namespace convenio {

class AutorizadorConvenio;

// What the order row holds of its card payment.
struct AutorizacaoVenda {
  QVariant pos_numero;     // the card terminal; Null or other than 1 and 99: nothing to undo
  QString ped_cartao;
  QString ped_autorizacao;
  vb::Currency ped_total;
  // The web service's address when the caller read it from its own terminal; empty: the
  // pos_conexao of terminal 1.
  QString endereco{};
  // The invoice cancellation's COMUNIX exchange (its file names, its files left in place).
  bool notaFiscal = false;
};

enum class Desfazimento {
  NadaAFazer,   // no agreement-card terminal
  Feito,
  Recusado,     // the authoriser refused: the authorisation still stands
  SemResposta,  // no answer, or the undo could not be asked for (`erro` says why)
  Inativo,      // COMUNIX: the client did not answer its activity check (told), nothing sent
};

struct ResultadoDesfaz {
  Desfazimento estado = Desfazimento::NadaAFazer;
  QString autorizacao;  // COMUNIX: the number of the cancellation's authorisation
  QString mensagem;     // web refusal: the text after "mensagem=" (from the 9th character without it)
  QString erro;
};

// The web service's arguments: the authorisation as a number without its last two digits, and
// the total in cents (halves to even). nullopt when the authorisation is not a whole number.
std::optional<QString> AutorizacaoWeb(const QString& ped_autorizacao);
QString CentavosWeb(vb::Currency total);

// Terminal 1 reads its service's address (pos_conexao of pos 1 of the company and
// establishment) on `cn`, unless the caller gave it.
ResultadoDesfaz DesfazAutorizacao(AutorizadorConvenio& autorizador, db::Connection& cn, short emp, short est,
                                  const AutorizacaoVenda& venda);

}  // namespace convenio
