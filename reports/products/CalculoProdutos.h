#pragma once
// The computations the product-sales designs share: the average price of a line, the
// shares "% Prod" and "% Total", and the net totals of the period (sales minus returns) by
// seller, city or product, read in grouped queries. Every lookup of these
// designs goes through Consulta, which counts them.

#include <QHash>
#include <QList>
#include <QSet>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace ProdutosVendidos {

// Opens a lookup into adoRSAux (mode 1) and counts it; false when it could not be opened
// (the opening routine has told).
bool Consulta(const QString& sql, const QVariantList& valores);
// The lookups since the last ZeraConsultas.
int Consultas();
void ZeraConsultas();

// Parameter 6/"86" (all stations, not required) is "S": a line's seller is the item's.
bool VendedorPorItem();

// The line's average price: total ÷ weight for a product priced by weight (prod_calcpeso 1),
// else total ÷ quantity; nothing for a zero divisor.
std::optional<double> PrecoMedio(const QVariant& calcpeso, const QVariant& total, const QVariant& peso,
                                 const QVariant& qtde);
// Its text with two decimals, `seZero` for a zero divisor ("0,00" or "0").
QString TextoPrecoMedio(const QVariant& calcpeso, const QVariant& total, const QVariant& peso, const QVariant& qtde,
                        const QString& seZero = QStringLiteral("0,00"));
// valor ÷ base × 100 with two decimals; empty when base is 0.
QString Percentual(double valor, double base);

// What the period's totals count: the period, "Rezeza" (sales natures only, never restricting
// returns) and whose seller a line is (the item's with vendedorItem).
struct BaseTotais {
  QString ini, fin;
  bool soRelatorios = false;
  bool vendedorItem = false;
};
// Sales minus returns of the period, over every order type, of each product, seller (of the
// order, or of the item with vendedorItem; a line without one counts for none) or city (the
// customer's; an empty and a missing one are one), each kind read in two grouped queries the
// first time a run asks for it, then kept until Limpa (at each run's start). False when a
// query could not be opened. The products asked for are kept in the order of first asking.
class TotaisPeriodo {
 public:
  void Limpa();
  bool Total(const BaseTotais& b, const QString& produto, double& total);
  bool Vendedor(const BaseTotais& b, const QVariant& vendedor, double& total);
  bool Cidade(const BaseTotais& b, const QVariant& cidade, double& total);
  const QList<QPair<QString, double>>& Pares() const { return pares_; }

 private:
  enum { kProduto, kVendedor, kCidade };
  bool Carrega(const BaseTotais& b, int tipo);
  QHash<QString, double> totais_[3];
  bool lidos_[3] = {};
  QList<QPair<QString, double>> pares_;
  QSet<QString> vistos_;
};

// A total read once per group: the key of the group it was read for and its value.
struct TotalGrupo {
  QVariant chave;
  bool lido = false;
  double valor = 0;
};

}  // namespace ProdutosVendidos
