#pragma once
// The computations the product-sales designs share: the average price of a line, the
// shares "% Prod" and "% Total", and the net totals of the period (sales minus returns) of
// a seller, a city or a product, read with queries of their own. Every lookup of these
// designs goes through Consulta, which counts them.

#include <QList>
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
// Sales minus returns of the period of one seller, one city (the customer's) or one product,
// over every order type; false when a lookup could not be opened.
bool TotalVendedor(const BaseTotais& b, const QVariant& vendedor, double& total);
bool TotalCidade(const BaseTotais& b, const QVariant& cidade, double& total);
bool TotalProduto(const BaseTotais& b, const QString& produto, double& total);

// The product totals of one run, each product read once (two lookups), kept in the order of
// first appearance.
class TotaisProdutos {
 public:
  void Limpa() { pares_.clear(); }
  bool Total(const BaseTotais& b, const QString& produto, double& total);
  const QList<QPair<QString, double>>& Pares() const { return pares_; }

 private:
  QList<QPair<QString, double>> pares_;
};

// A total read once per group: the key of the group it was read for and its value.
struct TotalGrupo {
  QVariant chave;
  bool lido = false;
  double valor = 0;
};

}  // namespace ProdutosVendidos
