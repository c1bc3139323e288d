#pragma once
// The pending marks of the exchanges with the authorisers that can end in an approval (the
// TrnCentre sale and voucher, the Funcional confirmation 106, the COMUNIX sale 0305, the
// government programme's confirmation). A mark is written and committed before the request is
// handed over, is held by the sale that asked for it (MarcasVenda), carries the numbers by which
// the approval is undone or named, takes the approval's numbers once they are read, and is
// removed inside the transaction of the sale that records the approval, so that a rollback or a
// killed program leaves it behind. At the start of the program and of each sale the marks an
// earlier run (or an earlier sale of this run) left are settled: each approval undone by its
// authoriser's own undo, or named to the cashier.
//
// Table autorizacoes_pendentes, one row per mark, by station.

#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

namespace db { class Connection; }

namespace convenio {

// The authorisers, as the marks name them.
extern const QString kPendTrnCentre;   // "TRNCENTRE": nsu; cartao and operador for the undo 0420
extern const QString kPendFuncional;   // "FUNCIONAL": autorizacao (field 12), nsu (its sequential, 13)
extern const QString kPendComunix;     // "COMUNIX": cartao; autorizacao once read; arquivo, its reply
extern const QString kPendFPopular;    // "FPOPULAR": autorizacao, the DataSus authorisation
// The agreement-card web service, named by the words only (its approvals have no mark).
extern const QString kConvenioWeb;

struct Pendencia {
  qint64 id = 0;
  QString autorizador;
  QString situacao;  // "E" handed over, "A" approved, "N" named to the cashier and given up
  QString nsu, autorizacao, cartao, operador;
  vb::Currency valor;
  short emp_codigo = 0, est_codigo = 0;
  qint64 ped_numero = 0;
  QString ped_compl;
  QString arquivo;  // the exchange's reply file, where the approval can be read again
  QString pedido;   // its request file, withdrawn when the client never took it
};

// What an authoriser's settling of a mark came to.
struct DesfechoPendencia {
  enum Estado { NadaValeu, Desfeita, Pendente } estado = Pendente;
  QString autorizacao, nsu;  // the approval's numbers read back from its reply, when the mark lacked them
  QString motivo;            // Pendente: why the undo could not be done
};

struct EmMaos;

// An approval a sale records, by the key its mark holds: the mark's id, or the authoriser and
// the approval's NSU or authorisation.
struct AprovacaoGravada {
  QString autorizador;
  QString numero;
  qint64 id = 0;
};

// The marks of one sale, from the request of its first approval to its end: recorded (its
// commit removes the marks of the approvals it records, by their keys), undone (its frame's
// undo) or given up (its screen cleared, its window closed). A sale window keeps one for the sale
// on its screen and makes it the sale taking approvals while it is the cashier's; the frame that
// records the sale adopts it. What no sale window takes (a request outside any sale) the
// program's own holds.
class MarcasVenda {
 public:
  MarcasVenda();
  ~MarcasVenda();
  MarcasVenda(const MarcasVenda&) = delete;
  MarcasVenda& operator=(const MarcasVenda&) = delete;

  // The sale taking approvals now: the last one that took them and is still alive, or the
  // program's own.
  static MarcasVenda& EmCurso();
  // This sale takes the approvals requested from now on.
  void Assume();

  // Writes and commits the mark of this station before the request; its id, held by this sale.
  // 0 when it could not be written (the failure is logged) or a transaction is open on `cn`:
  // the caller does not hand the request over then.
  qint64 Marca(db::Connection& cn, Pendencia p);
  // The ids of the marks this sale holds.
  QList<qint64> Ids(const db::Connection& cn);

  // Given up with the sale (its screen cleared, its window closed): what was learnt of the marks
  // is written to their rows and the next settling takes them over. True when there were.
  bool Solta(db::Connection& cn);
  // Inside the sale's transaction, at its commit: removes the marks of the approvals it records
  // (and of those that ended with nothing standing), each by its own key; the mark of one asked
  // for outside any sale window becomes this sale's first. A rollback keeps them.
  void BaixaNaGravacao(db::Connection& cn, const QList<AprovacaoGravada>& gravadas);
  // After that commit: the replies kept for those marks are removed and the marks forgotten. A
  // mark the commit left (an approval the sale did not record) is given up with the sale, as
  // Solta does: true when there was one, for the caller to settle.
  bool Gravada(db::Connection& cn);
  // After a sale that failed and the undo of what it obtained: the marks whose approval was
  // undone or never stood go; the others are no longer this sale's (what the sale learnt of them
  // written to their rows), and the next settling tries their undo again.
  void Desfeita(db::Connection& cn);

 private:
  friend QList<EmMaos>& marcasDe(MarcasVenda& v, const db::Connection& cn);
  std::unique_ptr<QList<EmMaos>> lista_;
  QString dono_;
};

// The mark of the request about to go, written through the sale taking approvals now.
qint64 MarcaPendencia(db::Connection& cn, Pendencia p);
// The approval read: its numbers (an empty one keeps the mark's) and the situation "A". Outside
// a transaction, or inside the reading's own, so that it stands with the reading's rows.
void RegistraAprovacao(db::Connection& cn, qint64 id, const QString& nsu, const QString& autorizacao);
// The reply file the mark names, once the exchange knows it, kept in its folder for the mark
// alone: removed when the mark goes (inside a transaction only this program learns it: the
// mark's own stays).
void RegistraArquivo(db::Connection& cn, qint64 id, const QString& arquivo);
// The exchange ended with nothing standing (refused, withdrawn untaken, undone): the mark goes
// now, or when the transaction open on `cn` ends.
void RetiraPendencia(db::Connection& cn, qint64 id);
// Inside the transaction that records the approval outside a sale (the TrnCentre voucher): its
// mark's row goes with that transaction (a failure of the delete fails it); RetiraPendencia
// after the commit forgets it.
void BaixaPendencia(db::Connection& cn, qint64 id);
// The same for the marks of this authoriser's approval of this NSU or authorisation, whichever
// sale of the program holds them: the approval was undone.
void EncerraPendencias(db::Connection& cn, const QString& autorizador, const QString& numero);

// An approval undone by any path (a sale's undo, the authoriser's own window): every mark of it,
// of any station, goes now (those this program holds at once; the table's once no transaction
// is open on `cn`), so that no start settles it again. A mark that goes and whose row the
// database refuses to remove (a lock held past the waits) is kept on the station and removed
// by the next settling before anything, never undone again.
void AprovacaoDesfeita(db::Connection& cn, const QString& autorizador, const QString& numero);

// The one mark `id`, not its sale's: given up as MarcasVenda::Solta does, the next settling takes
// it over.
void SoltaPendencia(db::Connection& cn, qint64 id);

// The marks the program's sales hold (ids): no settling touches them.
QList<qint64> PendenciasEmMaos(const db::Connection& cn);
// The mark of this authoriser's approval a sale of the program holds, by its NSU or
// authorisation, as it was written and learnt (no database read).
std::optional<Pendencia> PendenciaEmMaos(const db::Connection& cn, const QString& autorizador, const QString& numero);

// The words of every message, in-run and at the start, that names an approval an authoriser
// gave for a sale: the authorisation, NSU or sequential, card, amount and order the mark or the
// exchange holds, the authoriser's name, and the one thing to do.
QString NomeAutorizador(const QString& autorizador);
// `p` with what it lacks taken from the mark of its approval this program holds (by its
// authorisation or NSU): the card, amount and order it was marked with.
Pendencia AprovacaoEmJogo(const db::Connection& cn, Pendencia p);
QString DescreveAprovacao(const Pendencia& p);
// "<approval> não foi gravada em nenhuma venda e foi desfeita no <authoriser>. Nada dela ficou
// valendo: para vender, autorize de novo."
QString TextoDesfeita(const Pendencia& p);
// "<approval> pode continuar valendo no <authoriser> (<motivo>). Cancele-a com o <authoriser>
// antes de autorizar esta venda de novo.": the one thing to do.
QString TextoPendente(const Pendencia& p, const QString& motivo);
// The title of every box that tells them.
extern const QString kTituloAutorizacoes;
// Those texts shown, after `antes` (an authoriser's own words that stand before them) when
// given, under `titulo` when the authoriser has its own (else kTituloAutorizacoes): the undone as
// a notice, the pending as a critical box.
void AvisaDesfeita(const Pendencia& p, const QString& antes = {}, const QString& titulo = {});
void AvisaPendente(const Pendencia& p, const QString& motivo, const QString& antes = {}, const QString& titulo = {});

struct AcertoAutorizacoes {
  bool houve = false;  // something was settled; mensagem says what
  QString mensagem;
};
// Settles this station's marks no sale of the program holds: each one with an approval (or
// handed over, its answer unknown) is undone by its authoriser's undo, or named when the undo
// cannot be done; a request the client never took is withdrawn. Shows nothing:
// the caller shows `mensagem`.
AcertoAutorizacoes AcertaPendencias(db::Connection& cn);
// The settling's read of this station's marks, for a sale's start that reads it ahead with
// others (FuncoesDiv::LeiturasProntas).
std::pair<QString, QVariantList> LeituraPendencias();
// Whether the settling has nothing to do, by the rows of that read made just before: no mark and
// no write-off kept on the station.
bool NadaAAcertar(const db::Connection& cn, const QVector<QVariantList>& pendencias);

}  // namespace convenio
