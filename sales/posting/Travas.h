#pragma once
// The locks of a recording: what a sale really shares with the other stations, per key (the
// counter row of its company, establishment and complement, its invoice series, its
// customer's credit, its products' stock, its user's movement sequence of the day), in one
// order, so that no two recordings wait on each other crosswise: first the general keys (its
// counter row, unless its number was reserved apart, customer, movement sequence; the windows
// the operator fills for the lines come before the transaction, so that no station waits on a
// form), then its products' stock, just before the first stock is written; each
// group in the order of its texts. Numbers nobody sees
// are reserved apart (ReservaNumero) and hold no one. The invoice series, a number without gaps
// shared by every station, is the one key taken later, as the last one, just before the order
// row (TomaNotaManual): its holder waits for no other key after it.

#include "sales/posting/PerfilVenda.h"

#include <QMap>
#include <QSet>
#include <QVariantList>
#include <optional>

#include "platform/db/Connection.h"

namespace vendas {

class TravasVenda {
 public:
  void pedido(const ChavePedido& k);
  // A manual invoice's series: the parameter row of its last number (6/"4" + series +
  // company), which other series and the miscellaneous invoices' rows may be too.
  void serie(short emp_codigo, const QString& serie);
  // The last-number row itself, as every document numbered from it takes it.
  void ultimaNota(const QString& par_posicao);
  void cliente(const QString& cf_docto);
  void produto(short emp_codigo, short est_codigo, const QString& prod_codigo);
  void movimento(short emp_codigo, const QDate& dia, const QString& login);
  // An order's delivery (its row and status history), moved by the delivery desk.
  void entrega(short emp_codigo, short est_codigo, qint64 ped_numero, const QString& ped_compl);
  // A consignment's items, marked returned or sold.
  void consignacao(short emp_codigo, short est_codigo, qint64 con_numero, const QString& con_compl);
  // A loaded order slip's lines and a loaded service order, closed by the sale.
  void comanda(short emp_codigo, short est_codigo, qint64 com_numero);
  void ordemServico(short emp_codigo, short est_codigo, qint64 os_numero, const QString& os_compl);
  // Every product of a stored order's lines; the components of the products already named
  // are read with them.
  void pedidoGravado(db::Connection& cn, const ChavePedido& k);
  // The components of the composed products among those already named (each product's
  // components read once).
  void componentes(db::Connection& cn, short emp_codigo, short est_codigo);

  // Inside a transaction, each group in the order of its texts (Connection::LockKeyText):
  // the general keys; the products' stock keys (after the general ones); or both.
  void travaGerais(db::Connection& cn) const;
  // The general keys with the reads still to be made for the products' keys (a document's
  // read with its locks) sent before them, and `depois` after them in the same text
  // (Connection::LockKeys): the rows of `depois` handed back.
  QVector<QVector<QVariantList>> travaGerais(db::Connection& cn, const QVector<db::Connection::Leitura>& depois);
  void travaProdutos(db::Connection& cn) const;
  // The products' stock keys with `depois` read after them in their statement.
  QVector<QVector<QVariantList>> travaProdutos(db::Connection& cn, const QVector<db::Connection::Leitura>& depois) const;
  void trava(db::Connection& cn) const {
    travaGerais(cn);
    travaProdutos(cn);
  }
  // In the order they are taken.
  QStringList textos() const { return chaves_.keys() + estoque_.keys(); }

 private:
  using Chaves = QMap<QString, std::pair<QString, QVariantList>>;
  static void chave(Chaves& grupo, const QString& nome, const QVariantList& valores);
  static QVector<QVector<QVariantList>> trava(db::Connection& cn, const Chaves& grupo,
                                              const QVector<db::Connection::Leitura>& antes,
                                              const QVector<db::Connection::Leitura>& depois);
  friend TravasVenda TravasDoDocumento(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil,
                                       bool limiteCliente, bool lerComAsTravas);
  // The stored order whose lines' products are still to be read.
  std::optional<ChavePedido> gravado_;
  // The reads still to be made for the products' keys (the stored order's lines and their
  // components, the components of the products named), and the names from their rows.
  QVector<db::Connection::Leitura> leiturasPendentes(db::Connection& cn) const;
  void nomeiaPendentes(const QVector<QVector<QVariantList>>& lidas);
  Chaves chaves_;
  Chaves estoque_;
  QMap<QString, QStringList> produtos_;  // "emp|est" -> codes, for the components
  // "emp|est" -> the codes whose components were read, and the components found
  QMap<QString, QSet<QString>> semComponentes_;
  // The products of "emp|est" whose components are still to be read; and the read of them.
  QStringList componentesPorLer(const QString& grupo) const;
  static std::pair<QString, QVariantList> leituraComponentes(db::Connection& cn, const QStringList& codigos);
  // Names the components read (the rows of leituraComponentes) for the codes asked.
  void nomeiaComponentes(short emp_codigo, short est_codigo, const QStringList& codigos,
                         const QVector<QVariantList>& achados);
};

// The keys of a document under a profile: its order, customer (when the
// limit is judged again), the products of its lines, returned goods and components, those of
// the stored order it records again, and its movement sequence when money is received.
// `lerComAsTravas`: what the products' keys need read is read with the general keys
// (travaGerais with its reads), not here.
TravasVenda TravasDoDocumento(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil,
                              bool limiteCliente, bool lerComAsTravas = false);

// The longest time this process waited for one group of a recording's locks, in milliseconds,
// and the number of groups taken (read by the benchmark; zeroed by it).
struct EsperaTravas {
  qint64 maximaMs = 0;
  qint64 total = 0;
};
EsperaTravas& EsperaDasTravas();

}  // namespace vendas
