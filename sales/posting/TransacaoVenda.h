#pragma once
// The frame of a recording: settles what an interrupted sale left (the authorisers' approvals
// no sale recorded, the printer's open coupon), writes the marks of the requests the sale sends,
// begins the transaction, has GravaVenda take the sale's key locks in their one order
// (TravasVenda), writes the document through GravaVenda, runs the caller's after-steps (card
// terminal, coupon, receipt, promissory notes) and commits, the authorisers' marks of the
// approvals the sale records going with it; on any refusal, failure or false after-step it rolls
// everything back, undoes what the sale obtained outside the database and shows one message.

#include "authorisers/PendenciaAutorizacao.h"
#include "sales/posting/PerfilVenda.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

namespace db { class Connection; }

namespace vendas {

class TransacaoVenda {
 public:
  // An after-step runs with the transaction open; false (with `erro`) or a throw undoes the sale.
  using PassoDepois = std::function<bool(db::Connection&, const VendaDocumento&, const RastroVenda&, QString& erro)>;

  TransacaoVenda(db::Connection& cn, PerfilVenda perfil, GanchosVenda ganchos = {});

  void depois(PassoDepois passo) { depois_.push_back(std::move(passo)); }
  // The reads an after-step makes first, of what the recording wrote: on PostgreSQL sent with
  // the recording's last writes, before the after-steps, which take their rows without a
  // statement.
  using LeiturasDepois = std::function<QVector<std::pair<QString, QVariantList>>(const VendaDocumento&)>;
  void leAntes(LeiturasDepois leituras) { leituras_.push_back(std::move(leituras)); }
  // What undoing the sale does outside the database (a coupon the printer opened is
  // cancelled): `antes` runs with the failed transaction still open, when it is, and may read
  // what the recording wrote; `depois` after the rollback, before the failure message. Either
  // may be empty; neither runs when the sale is stored.
  // `aviso`, after both, gives a text added to the failure message (what the undo did).
  // `apos` runs last, before the message, whether the transaction was opened or not (the undo of
  // an authoriser's approval): the notices it shows are told in the failure message instead.
  struct PassoDesfaz {
    std::function<void(db::Connection&)> antes, depois;
    std::function<QString()> aviso = {};
    std::function<void(db::Connection&)> apos = {};
  };
  void desfaz(PassoDesfaz passo) { desfaz_.push_back(std::move(passo)); }
  // Show the failure message (default); a caller that reports itself turns it off.
  void mostraMensagem(bool sim) { mostra_ = sim; }
  // Closes the message of a sale that failed (not of one a rule refused), after its reason and
  // what the undo did: "<textoFalha>" LF CR "<reason>" then each undo's text and LF CR, then this.
  void rodapeFalha(std::function<QString()> rodape) { rodape_ = std::move(rodape); }
  // The profile and hooks, for a caller that installs them after the frame is built (a hook
  // that learns which refusal text the sale needs changes the profile's).
  PerfilVenda& perfil() { return perfil_; }
  GanchosVenda& ganchos() { return ganchos_; }
  // The one failure message: "<textoFalha>" LF CR "<texto>", style 16, title tituloFalha.
  void mostraFalha(const QString& texto) const;

  // The sale prints a fiscal coupon (PassoCupom::Instala says so, at the sale's start): the
  // printer is settled now, unless it was since the last sale.
  void comCupom();
  // The marks of the sale's authorisers' requests: those of the sale taking approvals when the
  // frame was built, unless the window hands its sale's over. The frame writes the marks of its
  // after-steps' requests through them and owns them all from then on.
  void adota(convenio::MarcasVenda& marcas) { venda_ = &marcas; }
  // The sale holds authorisers' approvals: the marks of those of `gravadas` (and of the requests
  // the frame marked) go with its commit; what else its marks hold is given up with it (undone
  // or named at once). A failed sale undoes them through its undo steps and lets go of what is
  // left.
  void autorizacoes(QList<convenio::AprovacaoGravada> gravadas) { gravadas_ = std::move(gravadas); }
  // The mark of a request an after-step hands over inside the transaction, written and committed
  // before the transaction begins; its id goes to `id`. A mark that cannot be written fails the
  // sale with `recusa`, nothing sent.
  void marca(convenio::Pendencia pendencia, qint64* id, QString recusa);

  // The settling of what an interrupted sale left, each told in its own box: the authorisers'
  // approvals no sale recorded (undone, or named) and the printer's open coupon with the Z's
  // rows. The program's start calls both; a window that settles before its checks calls them
  // there; executa settles what was not settled since the last sale, before anything else.
  static void AcertaAutorizacoes(db::Connection& cn);
  static void AcertaImpressora();
  // A sale given up unrecorded (its screen cleared, its window closed, the program ended): the
  // approvals its marks hold are undone now, or named.
  static void Desiste(db::Connection& cn, convenio::MarcasVenda& marcas);

  // Committed: Gravada. Otherwise the database is as it was and the message was shown:
  // "<textoFalha>" LF CR "<reason or error text>", style 16, title tituloFalha.
  // A sale whose connection the server dropped gives this reason, then what its undo did.
  ResultadoGravacao executa(VendaDocumento& doc);
  // A sale that fails before its recording (a check's read): the same message and undo, as
  // a failure with this reason.
  ResultadoGravacao falhaAntes(const QString& motivo);
  static QString TextoConexaoPerdida();

 private:
  ResultadoGravacao termina(ResultadoGravacao r, bool aberta, int nivel);

  db::Connection& cn_;
  PerfilVenda perfil_;
  GanchosVenda ganchos_;
  std::vector<PassoDepois> depois_;
  std::vector<PassoDesfaz> desfaz_;
  std::vector<LeiturasDepois> leituras_;
  bool mostra_ = true;
  bool cupom_ = false;
  std::function<QString()> rodape_;
  convenio::MarcasVenda* venda_;
  std::optional<QList<convenio::AprovacaoGravada>> gravadas_;
  struct Marca {
    convenio::Pendencia pendencia;
    qint64* id;
    QString recusa;
  };
  std::vector<Marca> marcas_;
};

}  // namespace vendas
