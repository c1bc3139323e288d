#include "reports/products/CalculoProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "reports/DesenhoVendas.h"

namespace ProdutosVendidos {

namespace {
int consultasCp = 0;

// Sales of the period over pedidos a, pedidos_itens b and nat_operacao c, plus `mais`.
QString vendasCp(const BaseTotais& b, QVariantList& valores) {
  QString s = QStringLiteral("select sum(b.item_total) as total from") + FuncoesDiv::NomeTabela("nat_operacao") +
              QStringLiteral("c,") + FuncoesDiv::NomeTabela("pedidos_itens") + QStringLiteral("b,") +
              FuncoesDiv::NomeTabela("pedidos") +
              QStringLiteral("a where a.ped_emissao between ? and ? and a.emp_codigo = ? and a.est_codigo = ? and "
                             "a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero "
                             "and a.ped_compl = b.ped_compl and a.emp_codigo = c.emp_codigo and a.ped_natoper = c.no_codigo "
                             "and a.ped_nocomp = c.no_comp");
  valores << FuncoesDiv::DataValor(b.ini) << FuncoesDiv::DataValor(b.fin) << int(intEmpresa) << int(intEstab);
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
       QStringLiteral("a where a.man_data between ? and ? and a.emp_codigo = ? and a.est_codigo = ? and "
                      "a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero and "
                      "a.ped_compl = b.ped_compl");
  valores << FuncoesDiv::DataValor(b.ini) << FuncoesDiv::DataValor(b.fin) << int(intEmpresa) << int(intEstab);
  if (pedido)
    s += QStringLiteral(" and a.emp_codigo = c.emp_codigo and a.est_codigo = c.est_codigo and a.ped_numero = c.ped_numero "
                        "and a.ped_compl = c.ped_compl");
  return s;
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

namespace {
// The net totals of the period by `chave` over sales and returns, in two grouped queries; the
// key as text (trimmed with `apara`), the keys left empty out.
bool porChaveCp(QString vendas, const QVariantList& vv, const QString& chaveVendas, QString devolucoes,
                const QVariantList& vd, const QString& chaveDevolucoes, bool apara, QHash<QString, double>& totais) {
  // Both start "select sum(...) as total from": the key goes first, and groups.
  auto agrupa = [](QString& sql, const QString& chave) {
    sql.insert(int(qstrlen("select ")), chave + QStringLiteral(" as chave, "));
    sql += QStringLiteral(" group by ") + chave;
  };
  agrupa(vendas, chaveVendas);
  agrupa(devolucoes, chaveDevolucoes);
  totais.clear();
  for (int parte = 0; parte < 2; ++parte) {
    if (!Consulta(parte == 0 ? vendas : devolucoes, parte == 0 ? vv : vd)) return false;
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
      FuncoesDiv::TrabalhoLongo::Vez();  // a year's keys take a while: the windows repaint meanwhile
      QString chave = relatorios::Texto(adoRSAux.value(0));
      if (apara) chave = chave.trimmed();
      if (apara && chave.isEmpty()) continue;
      const double v = relatorios::Valor(adoRSAux.value(1));
      totais[chave] += parte == 0 ? v : -v;
    }
    adoRSAux.Close();
  }
  return true;
}
}  // namespace

void TotaisPeriodo::Limpa() {
  pares_.clear();
  vistos_.clear();
  for (int k = 0; k < 3; ++k) {
    totais_[k].clear();
    lidos_[k] = false;
  }
}

bool TotaisPeriodo::Carrega(const BaseTotais& b, int tipo) {
  if (lidos_[tipo]) return true;
  QVariantList vv, vd;
  QString vendas = vendasCp(b, vv);
  bool ok = false;
  if (tipo == kProduto) {
    ok = porChaveCp(vendas, vv, QStringLiteral("b.prod_codigo"), devolucoesCp(b, false, vd), vd,
                    QStringLiteral("b.prod_codigo"), false, totais_[tipo]);
  } else if (tipo == kVendedor) {
    // The returned line keeps its seller as text: keys compared as trimmed text.
    ok = porChaveCp(vendas, vv, b.vendedorItem ? QStringLiteral("b.col_codigo") : QStringLiteral("a.col_codigo"),
                    devolucoesCp(b, !b.vendedorItem, vd), vd,
                    b.vendedorItem ? QStringLiteral("b.col_codigo") : QStringLiteral("c.col_codigo"), true, totais_[tipo]);
  } else {
    // The customer's city, an empty and a missing one as one key.
    QString devolucoes = devolucoesCp(b, true, vd);
    const QString clifor = QStringLiteral(",") + FuncoesDiv::NomeTabela("clifor") + QStringLiteral("g where ");
    vendas.replace(QStringLiteral(" where "), clifor);
    devolucoes.replace(QStringLiteral(" where "), clifor);
    vendas += QStringLiteral(" and a.cf_docto = g.cf_docto");
    devolucoes += QStringLiteral(" and c.cf_docto = g.cf_docto");
    ok = porChaveCp(vendas, vv, QStringLiteral("coalesce(g.cf_cidade, '')"), devolucoes, vd,
                    QStringLiteral("coalesce(g.cf_cidade, '')"), false, totais_[tipo]);
  }
  lidos_[tipo] = ok;
  return ok;
}

bool TotaisPeriodo::Total(const BaseTotais& b, const QString& produto, double& total) {
  if (!Carrega(b, kProduto)) return false;
  total = totais_[kProduto].value(produto);
  if (!vistos_.contains(produto)) {
    vistos_.insert(produto);
    pares_.append({produto, total});
  }
  return true;
}

bool TotaisPeriodo::Vendedor(const BaseTotais& b, const QVariant& vendedor, double& total) {
  if (!Carrega(b, kVendedor)) return false;
  total = totais_[kVendedor].value(relatorios::Texto(vendedor).trimmed());
  return true;
}

bool TotaisPeriodo::Cidade(const BaseTotais& b, const QVariant& cidade, double& total) {
  if (!Carrega(b, kCidade)) return false;
  total = totais_[kCidade].value(relatorios::Texto(cidade));
  return true;
}

}  // namespace ProdutosVendidos
