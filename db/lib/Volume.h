#pragma once
// A sample of a pharmacy's real size over the sample installation: a catalogue of products
// with their details, taxes and prices in two tables, a register of customers, and a year of
// sales at three counters with their lines, instalments, stock movements, cash-desk rows,
// receivables and the fiscal printers' mirror of their coupons and Z reductions, so that
// searches, reports, curves and the fiscal file can be tried at that size.
//
// Shaped as a pharmacy's data is: two companies (the second with a few products and sales),
// blank order complements, most sales to no customer, a few to documents missing from the
// customer register, customers without a code, best sellers that make most of the lines.
// The same seed and size give the same rows.

#include <QDate>
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace Amostra {

struct Volume {
  int fracao = 1;           // 1: the whole size; n: 1/n of every count (the bench's smaller sizes)
  QDate fim;                // the last day of the year of sales; invalid: yesterday
  unsigned semente = 61;
  // Shapes of a pharmacy's own data, none by default: this many more sales of one customer
  // (ClienteFormas) over the year, on his own and at the counter as any sale; one product
  // (ProdutoFormas) on every sale; a month (any day of it) without a single sale.
  int vendasCliente = 0;
  bool produtoEmTodas = false;
  QDate mesSemVendas{};
};

// The customer and the product of those shapes.
QString ClienteFormas();
QString ProdutoFormas();

struct ContagemVolume {
  qint64 produtos = 0, clientes = 0, vendas = 0, linhas = 0, titulos = 0, cupons = 0;
  bool carregada = false;  // false: the database already held a catalogue this size, nothing written
};

// etapa: what is being written; feito of total rows of it.
using ProgressoVolume = std::function<void(const QString& etapa, qint64 feito, qint64 total)>;

// The full counts at fracao 1.
inline constexpr int kProdutosVolume = 100000;
inline constexpr int kClientesVolume = 20000;
inline constexpr int kVendasVolume = 300000;

// The sales of one weekday of the sample (all counters together; a Saturday sells two thirds
// of it, a Sunday a third), the size of a store's busy day.
int VendasDiaUtilVolume(const Volume& v = {});

// Writes the sample in one transaction over what CarregaAmostra loaded (company 1 and its two
// establishments, price tables, species, payment conditions, natures), then refreshes the
// engine's statistics. A database that already holds the volume's products, or a catalogue of
// more than a thousand, is left as it is. Any failure rolls everything back and raises vb::Error.
ContagemVolume CarregaVolume(db::Connection& cn, const Volume& v = {}, const ProgressoVolume& progresso = {});

// The fiscal printers' mirror of the volume's sales alone, for a sample written before it had
// one, in one transaction: each counter's printer (company 2's counter has its own) with its
// detail-tape parameters (all but the file's folder, "39"), a coupon per sale with its items and
// payment, and a Z reduction per printer and day of sales. False, writing nothing, when the
// database holds no volume or its mirror is there already.
bool CarregaFiscalVolume(db::Connection& cn, const ProgressoVolume& progresso = {});

// The fabrication number of the printer of counter 0 to 3 (the third counter's login sells for
// company 2 at counter 3).
QString EcfVolume(int balcao);

}  // namespace Amostra
