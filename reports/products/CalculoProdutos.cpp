#include "reports/products/CalculoProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "reports/DesenhoVendas.h"

namespace ProdutosVendidos {

namespace {
int consultasCp = 0;

// The first column of the lookup's first row, 0 for none or Null.
double somaCp(const QString& sql, const QVariantList& valores, bool& ok) {
  ok = Consulta(sql, valores);
  if (!ok) return 0;
  const double v = adoRSAux.Eof() ? 0 : relatorios::Valor(adoRSAux.value(0));
  adoRSAux.Close();
  return v;
}

// Sales of the period over pedidos a, pedidos_itens b and nat_operacao c, plus `mais`.
QString vendasCp(const BaseTotais& b, QVariantList& valores) {
  QString s = QStringLiteral("select sum(b.item_total) as total from") + FuncoesDiv::NomeTabela("nat_operacao") +
              QStringLiteral("c,") + FuncoesDiv::NomeTabela("pedidos_itens") + QStringLiteral("b,") +
              FuncoesDiv::NomeTabela("pedidos") +
              QStringLiteral("a where a.ped_emissao between %1 and %2 and a.emp_codigo = ? and a.est_codigo = ? and "
                             "a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero "
                             "and a.ped_compl = b.ped_compl and a.emp_codigo = c.emp_codigo and a.ped_natoper = c.no_codigo "
                             "and a.ped_nocomp = c.no_comp")
                  .arg(FuncoesDiv::DataSQL(b.ini), FuncoesDiv::DataSQL(b.fin));
  valores << int(intEmpresa) << int(intEstab);
  if (b.soRelatorios) {
    s += QStringLiteral(" and c.no_relatorios = ?");
    valores << 1;
  }
  return s;
}

// Returns of the period over pedidos_manut a, pedidos_manut_itens b and (with `pedido`) the
// sale c they belong to.
QString devolucoesCp(const BaseTotais& b, bool pedido, QVariantList& valores) {
  QString s = QStringLiteral("select sum(b.man_total) as total from");
  if (pedido) s += FuncoesDiv::NomeTabela("pedidos") + QStringLiteral("c,");
  s += FuncoesDiv::NomeTabela("pedidos_manut_itens") + QStringLiteral("b,") + FuncoesDiv::NomeTabela("pedidos_manut") +
       QStringLiteral("a where a.man_data between %1 and %2 and a.emp_codigo = ? and a.est_codigo = ? and "
                      "a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero and "
                      "a.ped_compl = b.ped_compl")
           .arg(FuncoesDiv::DataSQL(b.ini), FuncoesDiv::DataSQL(b.fin));
  valores << int(intEmpresa) << int(intEstab);
  if (pedido)
    s += QStringLiteral(" and a.emp_codigo = c.emp_codigo and a.est_codigo = c.est_codigo and a.ped_numero = c.ped_numero "
                        "and a.ped_compl = c.ped_compl");
  return s;
}

bool liquidoCp(const QString& vendas, const QVariantList& vv, const QString& devolucoes, const QVariantList& vd,
               double& total) {
  bool ok = false;
  const double v = somaCp(vendas, vv, ok);
  if (!ok) return false;
  const double d = somaCp(devolucoes, vd, ok);
  if (!ok) return false;
  total = v - d;
  return true;
}
}  // namespace

bool Consulta(const QString& sql, const QVariantList& valores) {
  ++consultasCp;
  strSql = sql;
  return FuncoesDiv::abretabela(adoRSAux, sql, cnnBanco, 1, valores);
}

bool VendedorPorItem() { return FuncoesDiv::LeParametro(6, QStringLiteral("86"), false, QString()) == QLatin1String("S"); }

int Consultas() { return consultasCp; }
void ZeraConsultas() { consultasCp = 0; }

std::optional<double> PrecoMedio(const QVariant& calcpeso, const QVariant& total, const QVariant& peso,
                                 const QVariant& qtde) {
  const bool porPeso = relatorios::Texto(calcpeso).trimmed() == QLatin1String("1");
  const double divisor = relatorios::Valor(porPeso ? peso : qtde);
  if (divisor == 0) return std::nullopt;
  return relatorios::Valor(total) / divisor;
}

QString TextoPrecoMedio(const QVariant& calcpeso, const QVariant& total, const QVariant& peso, const QVariant& qtde,
                        const QString& seZero) {
  const auto m = PrecoMedio(calcpeso, total, peso, qtde);
  return m ? relatorios::DuasCasas(*m) : seZero;
}

QString Percentual(double valor, double base) {
  if (base == 0) return {};
  return relatorios::DuasCasas(valor / base * 100);
}

bool TotalVendedor(const BaseTotais& b, const QVariant& vendedor, double& total) {
  QVariantList vv, vd;
  QString vendas = vendasCp(b, vv);
  vendas += b.vendedorItem ? QStringLiteral(" and b.col_codigo = ?") : QStringLiteral(" and a.col_codigo = ?");
  vv << vendedor;
  QString devolucoes = devolucoesCp(b, !b.vendedorItem, vd);
  // The returned line keeps its seller as text.
  devolucoes += b.vendedorItem ? QStringLiteral(" and b.col_codigo = ?") : QStringLiteral(" and c.col_codigo = ?");
  vd << (b.vendedorItem ? QVariant(relatorios::Texto(vendedor).trimmed()) : vendedor);
  return liquidoCp(vendas, vv, devolucoes, vd, total);
}

bool TotalCidade(const BaseTotais& b, const QVariant& cidade, double& total) {
  QVariantList vv, vd;
  QString vendas = vendasCp(b, vv);
  vendas.replace(QStringLiteral(" where "), QStringLiteral(",") + FuncoesDiv::NomeTabela("clifor") + QStringLiteral("g where "));
  QString devolucoes = devolucoesCp(b, true, vd);
  devolucoes.replace(QStringLiteral(" where "),
                     QStringLiteral(",") + FuncoesDiv::NomeTabela("clifor") + QStringLiteral("g where "));
  const bool nula = relatorios::Texto(cidade).isEmpty();
  // An empty and a missing city are one group of the report.
  const QString cond = nula ? QStringLiteral(" and (g.cf_cidade is null or g.cf_cidade = ?)") : QStringLiteral(" and g.cf_cidade = ?");
  vendas += QStringLiteral(" and a.cf_docto = g.cf_docto") + cond;
  devolucoes += QStringLiteral(" and c.cf_docto = g.cf_docto") + cond;
  vv << relatorios::Texto(cidade);
  vd << relatorios::Texto(cidade);
  return liquidoCp(vendas, vv, devolucoes, vd, total);
}

bool TotalProduto(const BaseTotais& b, const QString& produto, double& total) {
  QVariantList vv, vd;
  QString vendas = vendasCp(b, vv) + QStringLiteral(" and b.prod_codigo = ?");
  vv << produto;
  QString devolucoes = devolucoesCp(b, false, vd) + QStringLiteral(" and b.prod_codigo = ?");
  vd << produto;
  return liquidoCp(vendas, vv, devolucoes, vd, total);
}

bool TotaisProdutos::Total(const BaseTotais& b, const QString& produto, double& total) {
  for (const auto& [codigo, valor] : pares_)
    if (codigo == produto) {
      total = valor;
      return true;
    }
  if (!TotalProduto(b, produto, total)) return false;
  pares_.append({produto, total});
  return true;
}

}  // namespace ProdutosVendidos
