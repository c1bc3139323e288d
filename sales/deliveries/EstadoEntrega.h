#pragma once
// The life of a delivery: its four statuses and their labels, the allowed moves as data, the
// numbering of its history rows and of the runs, and the one routine that moves a delivery.
// Every status change (the desk's batches, the reactivation, the finish and the creation by
// the order-slip sale) goes through Move, inside the caller's transaction: the update finds
// the delivery by its order key AND the status the move requires, so a delivery another
// station changed meanwhile is left alone (the move answers false) instead of moved twice.

#include "platform/vb/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace entregas {

enum Status : short { Pendente = 0, EmTransito = 1, Finalizada = 2, Cancelada = 9 };
// The desk's status filter entry that selects every status; never stored.
constexpr short kTodos = 99;

// "PENDENTE", "EM TRÂNSITO", "FINALIZADA", "CANCELADA"; "" for any other code.
QString RotuloStatus(int status);
// The SQL expression giving the label of the status column `coluna` in the session's dialect
// (Oracle DECODE, NULL for another code; the other dialects nested iif, "" for another code).
QString RotuloStatusSQL(const QString& coluna);
// The database's current date and time (Oracle SYSDATE, Access NOW(), SQL Server GETDATE(),
// SQLite the local time, PostgreSQL LOCALTIMESTAMP to the second).
QString AgoraSQL();

struct ChaveEntrega {
  short emp_codigo = 0;
  short est_codigo = 0;
  qint64 ped_numero = 0;
  QString ped_compl;
};

enum class Operacao { Inicio, Finalizacao, Retorno, Cancelamento, Reativacao };

// One allowed move: the status required and the one entered, what it does to the run columns
// (col_codigo, ent_romaneio, ent_num_ent) and the history remark (empty: the caller's reason).
struct Transicao {
  Operacao operacao;
  short de;
  short para;
  enum class Execucao { Mantem, Define, Limpa } execucao;
  const char* observacao;  // UTF-8; nullptr takes the reason typed, upper-cased
};
const QVector<Transicao>& Transicoes();
// The move of an operation; nullptr for none.
const Transicao* TransicaoDe(Operacao op);

// Run data of a start: courier, run number, control number as typed ("0" when blank).
struct DadosInicio {
  int col_codigo = 0;
  qint64 romaneio = 0;
  QString num_ent = QStringLiteral("0");
};

// The ent_st_sequencia of the delivery's next history row: its largest plus one; 1 when it
// has none or the read fails.
short ProximaSequenciaStatus(db::Connection& cn, const ChaveEntrega& k);

// Moves one delivery inside the caller's transaction: the update, then the history row with
// the database's date and time, `login` and the remark. False, with nothing written, when the
// stored status is not the one the move requires (or the delivery is gone). `motivo` is the
// reason of a return or a cancellation, stored upper-cased. Raises vb::Error when a statement
// fails.
bool Move(db::Connection& cn, const ChaveEntrega& k, Operacao op, const QString& login, const QString& motivo = {},
          const DadosInicio& inicio = {});

// Move for each of the deliveries, in their order, inside the caller's transaction: each
// moved as Move would move it, with a statement for all of them at each step (the updates, the
// next sequences, the history rows), whatever their number. True, for each, where it moved.
QVector<bool> MoveVarias(db::Connection& cn, const QVector<ChaveEntrega>& ks, Operacao op, const QString& login,
                         const QString& motivo = {}, const DadosInicio& inicio = {});

// The stored status of a delivery; -1 when there is none.
int StatusAtual(db::Connection& cn, const ChaveEntrega& k);

// What the cancellation of a sale did to its delivery, inside the cancellation's transaction
// and under the delivery's key (the desk moving it waits, or is waited for): a pending one is
// cancelled with a history row of the reason; one on its way is left as it is and refuses the
// cancellation (the courier has the goods); a finished one, or none, stays as it is.
enum class EntregaDaVenda { Nenhuma, Cancelada, EmTransito, Finalizada };
EntregaDaVenda CancelaEntregaDaVenda(db::Connection& cn, const ChaveEntrega& k, const QString& login,
                                     const QString& motivo);

// A delivery as the order-slip sale records it: its address and the change to take along.
struct EnderecoEntrega {
  QString ender, bairro, cidade, uf, fone, observacao;
  qint64 cep = 0;  // the postal code's digits as a number
};

// Inserts the delivery of an order (status 0, delivery date `emissao`) and its first history
// row (sequence 1, status 0, the issue date with `hora`, `login`, no remark), inside the
// caller's transaction. `troco` is the amount paid with minus the cash-on-delivery total,
// rounded to two decimals half away from zero by the caller, 0 when not greater.
void CriaEntrega(db::Connection& cn, const ChaveEntrega& k, const EnderecoEntrega& e, vb::Currency troco,
                 const QDate& emissao, const QTime& hora, const QString& login);

// The next run number (parameter 6/"23", every station's row), read and advanced in one
// transaction of its own under a row lock, so two stations never draw the same number. 0, with
// nothing stored, when the row is missing or anything fails. Must run outside any transaction
// of the caller's, since its number stays used whatever the caller does next.
qint64 ProximoRomaneio(db::Connection& cn);

}  // namespace entregas
