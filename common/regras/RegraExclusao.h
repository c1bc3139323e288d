#pragma once
// The shape of a guarded deletion: the probes that refuse it while other tables still refer to
// the row, an optional question, the deletes and how they hold a transaction, and the failure
// report. Each rule rgr_excl_* fills one RegraExclusao and runs it.
//
// Every table name passes through NomeTabela and every value is bound. A probe counts the
// matching rows; its text is kept in strSql (opened on adoRSAux), each delete's in strCmd. The rule shows the hourglass while
// it runs and ends, whatever the outcome, with the default pointer and the default status.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace regras {

// Rows of `tabela` whose columns equal the values, in order.
struct Filtro {
  QString tabela;
  QStringList colunas;
  QVariantList valores;
};

// A dependant: when its filter finds a row, the rule refuses with `recusa`.
struct Sonda {
  QString status;
  Filtro filtro;
  QString recusa;
};

// A question the user may decline (answer No ends the rule with false, nothing deleted). With
// a filter it is asked only when the filter finds a row.
struct Pergunta {
  QString status;
  std::optional<Filtro> quando;
  QString texto;
  QString botoes = QStringLiteral("36");
};

struct Exclusao {
  QString status;
  Filtro filtro;
};

// Inside a caller's transaction every rule runs as a savepoint of it: a failure undoes only
// the rule's own statements, and the caller's transaction stays usable and is the caller's
// to commit or roll back.
enum class Transacao {
  // Each delete runs on its own.
  Nenhuma,
  // The deletes run in one transaction of the rule.
  Exclusoes,
  // Probes and deletes run in one transaction. Its first step locks the rule's `linha` for
  // update (PostgreSQL; SQLite's transaction already holds the write lock), and every posting
  // that writes a reference to that row first takes the row's key-share lock
  // (db::Connection::LockRows): either the posting waits and then no longer finds the row, or
  // the deletion waits for the posting and its probes see the reference. The probed tables stay
  // free for the other stations' writes. With no caller's transaction open, a question is
  // asked before the transaction, after a first round of probes, and the probes run again under
  // the lock: no lock waits on the user.
  Tudo,
};

struct RegraExclusao {
  // Set strBotoes/strTitulo for the refusals when the rule starts (some rules set neither).
  bool preparaRecusa = true;
  QString botoesRecusa = QStringLiteral("48");
  QString tituloRecusa = QStringLiteral("Exclusão");

  QVector<Sonda> sondas;
  std::optional<Pergunta> pergunta;
  QVector<Exclusao> exclusoes;
  Transacao transacao = Transacao::Nenhuma;
  // The row the rule deletes, which the postings that name it lock (see Transacao::Tudo).
  std::optional<Filtro> linha;

  // Failure report: the error-log place, the message lines (joined by a line feed and a
  // carriage return, the error's description last) and the title; buttons "16".
  QString localErro;
  QStringList linhasErro;
  QString tituloErro;
};

// Runs the rule: true when its deletes ran (and its transaction, if any, committed); false
// after a refusal, a declined question, a probe that could not be opened or an error, each
// already told to the user.
bool Executa(const RegraExclusao& regra);

// The failure report of the rule for the pending error (vb::Err()): error log, default
// pointer and status, the message. For the parts of a rule that run before Executa.
void MostraFalha(const RegraExclusao& regra);

}  // namespace regras
