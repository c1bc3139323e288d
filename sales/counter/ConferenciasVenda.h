#pragma once
// What the checks of a counter sale read, its Incluir's or its alteration's, read in one message
// as the action starts and held for it: the parameters the checks and questions ask, in one lot,
// and the checks' look-ups. Each check judges them at its
// turn, in its own order, with its own text, page and focus; a look-up not foreseen (other
// values) is read when it comes. Let go before the recording, which reads afresh under its
// locks; nothing is kept to the next sale.

#include "common/FuncoesDiv.h"
#include "common/ParamKey.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

// What a sale's action reads besides its checks' look-ups.
struct OpcoesConferencias {
  // The settling before the checks (ConferenciasVenda::acertaAntes): the station's marks at the
  // authorisers read with the rest.
  bool acertaAntes = false;
  // Reads of what the action does once recorded, in the same message (their rows kept apart, for
  // ConferenciasVenda::guardaDepois).
  QVector<db::Connection::Leitura> depois;
  // The manual invoice's series the window shows, when the sale takes one: the series' parameter
  // and that series' last number in a lot of their own.
  std::optional<QString> serieNota;
};

class ConferenciasVenda {
 public:
  using Leitura = db::Connection::Leitura;
  // Reads `leituras` (the checks' look-ups) with the parameters' lot and what `opcoes` adds.
  ConferenciasVenda(db::Connection& cn, QVector<Leitura> leituras, OpcoesConferencias opcoes = {});
  ~ConferenciasVenda() { solta(); }
  ConferenciasVenda(const ConferenciasVenda&) = delete;
  ConferenciasVenda& operator=(const ConferenciasVenda&) = delete;

  // The settling of what an interrupted sale left at an authoriser, before the checks (with
  // OpcoesConferencias::acertaAntes): answered from the marks read when there is nothing to
  // settle; else settled afresh (it may write) and the checks' reads made again after it.
  void acertaAntes();
  // Lets go of what was read: the routines read at their turn again.
  void solta();
  // The rows of the reads `depois` into `prontas`, for what the action does once recorded
  // (nothing when they could not be read: each is read at its turn).
  void guardaDepois(FuncoesDiv::LeiturasProntas& prontas) const;

  // The look-ups of the checks, for the window that foresees them and for the checks.
  // The order number and complement's order.
  static Leitura Pedido(qint64 numero, const QString& complemento);
  // A receivable's document of the company.
  static Leitura Receber(const QString& docto);
  // A receivable's document held by anything but this order.
  static Leitura ReceberDeOutro(const QString& docto, qint64 numero, const QString& complemento);
  // The stored order's coupon number and total.
  static Leitura CupomGuardado(qint64 numero, const QString& complemento);
  // Columns of the company's service order of that number and complement.
  static Leitura OrdemServico(const char* colunas, const QString& numero, const QString& complemento);
  // The company's order slip of that number and sequence.
  static Leitura Comanda(qint64 numero, qint64 seq);
  // The user's drawer rows of the day, any status.
  static Leitura CaixaDoDia(const QDate& dia);
  // The day's largest cash movement sequence of the user (its proposal).
  static Leitura Sequencia(const QDate& dia);
  // The sequence's condition, as ProximoCodigo takes it.
  static const QString& CondicaoSequencia();

 private:
  void le(bool comMarcas);
  bool nadaAAcertar() const;

  db::Connection& cn_;
  QVector<Leitura> leituras_;
  OpcoesConferencias opcoes_;
  QVector<QVector<QVariantList>> depoisLidas_;
  std::optional<FuncoesDiv::LeiturasProntas> prontas_;
  Param::LoteParametros parametros_, nota_;
  std::optional<Param::UsaLote> lote_, loteNota_;
};
