#include "sales/posting/RegrasVenda.h"

#include <QVarLengthArray>
#include <limits>

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/RegraConvenio.h"
#include "common/Sessao.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/CaixaNumero.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace RegrasVenda {

namespace {

constexpr auto kMoedaFmt = "###,###,##0.00";
constexpr auto kQtdeFmt = "###,###,##0.000";

Currency cem(Currency a, Currency b) { return a * b / 100; }
// A line's adjustment and total as they are stored: cents, halves away from zero.
Currency centavos(Currency v) { return v.round(2, vb::Rounding::HalfAwayFromZero); }

// The footer's sums, every column in one pass over the rows. Cells that hold amounts (as
// the grids keep them) are added by their raw units; an addition that leaves the range goes
// through Currency, which raises the overflow.
QHash<int, QString> rodape(const xarray::XArray& a, std::initializer_list<std::pair<int, int>> colunas) {
  static const int tipoMoeda = qMetaTypeId<Currency>();
  QVarLengthArray<qint64, 16> somas(qsizetype(colunas.size()), 0);
  const int ultima = a.UpperBound(1);
  for (int l = a.LowerBound(1); l <= ultima; ++l) {
    qsizetype i = 0;
    for (const auto& [c, casas] : colunas) {
      const QVariant& v = a(l, c);
      const qint64 r = v.typeId() == tipoMoeda ? static_cast<const Currency*>(v.constData())->raw() : Num(v).raw();
      qint64& s = somas[i++];
      qint64 t;
      if (__builtin_add_overflow(s, r, &t)) (void)(Currency::fromRaw(s) + Currency::fromRaw(r));  // raises
      s = t;
    }
  }
  QHash<int, QString> r;
  r.insert(1, QStringLiteral("Totais: "));
  qsizetype i = 0;
  for (const auto& [c, casas] : colunas)
    r.insert(c, vb::Format(QVariant::fromValue(Currency::fromRaw(somas[i++])),
                           QString::fromLatin1(casas == 3 ? kQtdeFmt : kMoedaFmt)));
  return r;
}

// The rows of a line's lookups, by their columns' names.
ProdutoLinha produtoDe(db::Recordset& rs) {
  using namespace FuncoesDiv;
  ProdutoLinha p;
  p.achou = true;
  p.descricao = NuloTexto(rs.value("prod_descr"));
  p.unidade = NuloTexto(rs.value("prod_unidade"));
  p.calcPeso = NuloNumero(rs.value("prod_calcpeso")) == 1;
  p.pesoLiq = Num(rs.value("prod_pesoliq"));
  p.pesoBruto = Num(rs.value("prod_pesobruto"));
  p.departamento = NuloNumero(rs.value("dep_codigo"));
  p.prodEcf = rs.value("prod_ecf");
  p.tpComp = NuloTexto(rs.value("prod_tp_comp")).trimmed();
  p.controlado = NuloTexto(rs.value("prod_controlado")) == QLatin1String("S");
  p.estoque = Num(rs.value("prod_estatual"));
  return p;
}

PrecoLinha precoDe(db::Recordset& rs, const QDate& data) {
  PrecoLinha p;
  p.achou = true;
  // A price kept with more places sells at the cents the line stores and the printer is sent:
  // the quantity times this unit is the line's total, on the coupon as in the order.
  p.unitario = centavos(PrecoVigente(rs.value("pre_valor"), rs.value("pre_promocao"), rs.value("pre_ini_prom"),
                                     rs.value("pre_fim_prom"), data));
  p.teto = Num(rs.value("pre_desconto"));
  return p;
}

ImpostoLinha impostoDe(db::Recordset& rs) {
  using namespace FuncoesDiv;
  ImpostoLinha t;
  t.achou = true;
  const bool enquadra = NuloNumero(rs.value("cf_enquadra")) == 1;
  t.aliqIcms = Num(rs.value(enquadra ? "imp_icms_2" : "imp_icms"));
  t.redIcms = Num(rs.value(enquadra ? "imp_redicms_2" : "imp_redicms"));
  t.sitTrib = NuloTexto(rs.value(enquadra ? "imp_sittrib2" : "imp_sittrib")).trimmed();
  t.aliqIpi = Num(rs.value("imp_aipi"));
  t.valorIpi = Num(rs.value("imp_vipi"));
  t.clasFiscal = NuloTexto(rs.value("imp_clasfiscal")).trimmed();
  return t;
}

// What a line's commission is judged by under the rule `regra`, as columns of a statement of one
// row: the customer's own percentage (com_cliente), the product's or the salesperson's row's
// (com_regra) and, for the latter, how many rows the salesperson's narrowing finds (com_linhas).
// Their values are appended to `valores`. `colunaDepartamento`, when given, is the statement's
// column the department comes from (0 when null), in place of e.departamento.
QString colunasComissao(const EntradaComissao& e, const QString& regra, QVariantList& valores,
                        const QString& colunaDepartamento = {}) {
  using namespace FuncoesDiv;
  QString c = QStringLiteral("(select cf_comissao from ") + NomeTabela("clifor_fat") +
              QStringLiteral(" where cf_docto = ? limit 1) as com_cliente");
  valores << e.doctoCliente;
  if (regra == QLatin1String("I")) {
    c += QStringLiteral(", (select d.prod_comissao from ") + NomeTabela("produtos_detalhe") +
         QStringLiteral(" d inner join ") + NomeTabela("produtos") +
         QStringLiteral(" p on d.prod_codigo = p.prod_codigo where d.prod_codigo = ? limit 1) as com_regra");
    valores << e.produto.toUpper();
    return c + QStringLiteral(", 0 as com_linhas");
  }
  if (!e.vendedor) return c + QStringLiteral(", null as com_regra, 0 as com_linhas");
  QString onde = QStringLiteral(" from ") + NomeTabela("comissoes") + QStringLiteral(" where emp_codigo = ? and col_codigo = ?");
  QVariantList v{intEmpresa, *e.vendedor};
  if (regra == QLatin1String("C") && e.condicao.isValid()) {
    onde += QStringLiteral(" and cpr_num = ?");
    v << e.condicao;
  } else if (regra == QLatin1String("D") && !colunaDepartamento.isEmpty()) {
    onde += QStringLiteral(" and dep_codigo = coalesce(") + colunaDepartamento + QStringLiteral(", 0)");
  } else if (regra == QLatin1String("D")) {
    onde += QStringLiteral(" and dep_codigo = ?");
    v << int(vb::Val(e.departamento));
  } else if (regra == QLatin1String("T") && e.tabela.isValid()) {
    onde += QStringLiteral(" and tab_codigo = ?");
    v << e.tabela;
  }
  c += QStringLiteral(", (select com_porc") + onde + QStringLiteral(" limit 1) as com_regra, (select count(*)") + onde +
       QStringLiteral(") as com_linhas");
  valores << v << v;
  return c;
}

DadosComissao dadosComissaoDe(db::Recordset& rs, const QString& regra) {
  return {regra, rs.value("com_cliente"), rs.value("com_regra"), rs.value("com_linhas")};
}

// The commission from the columns of colunasComissao: the customer's own above 0, else the
// product's (I), else the salesperson's row (0 without one; one without a percentage is an error,
// logged under janela + ".checacomissao", told, and 0).
double comissaoDe(const DadosComissao& c, const EntradaComissao& e, const QString& janela) {
  using namespace FuncoesDiv;
  try {
    if (Num(c.cliente) > Currency()) return Num(c.cliente).toDouble();
    if (c.regra == QLatin1String("I")) return Num(c.porRegra).toDouble();
    if (!e.vendedor || NuloNumero(c.linhas) == 0) return 0.0;
    if (NuloTexto(c.porRegra).isEmpty()) throw vb::Error(94, QStringLiteral("Uso inválido de Nulo"));
    return Num(c.porRegra).toDouble();
  } catch (const std::exception& x) {
    vb::Err().Set(x);
    GravaLogErro(janela + QStringLiteral(".checacomissao"));
    strMensagem = QStringLiteral("Não foi possível identificar a porcentagem de comissão!");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Comissão");
    Mensagem();
    return 0.0;
  }
}

QString moedaTexto(Currency v) { return vb::Format(QVariant::fromValue(v), QString::fromLatin1(kMoedaFmt)); }
QString qtdeTexto(Currency v) { return vb::Format(QVariant::fromValue(v), QString::fromLatin1(kQtdeFmt)); }

}  // namespace

Currency Num(const QVariant& v) {
  static const int tipoMoeda = qMetaTypeId<Currency>();
  if (v.typeId() == tipoMoeda) return *static_cast<const Currency*>(v.constData());
  if (!v.isValid() || vb::IsNull(v) || vb::IsEmpty(v)) return {};
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return {};
    if (auto c = Currency::tryParse(t)) return *c;
    return {};
  }
  try {
    return vb::CCur(v);
  } catch (...) {
    return {};
  }
}

Currency ValorItem(Currency unitario, Currency quantidade) {
  const __int128 produto = static_cast<__int128>(unitario.raw()) * quantidade.raw();  // 10^-8
  const __int128 centavosInteiros = produto / 1000000;                                // toward zero
  if (centavosInteiros > std::numeric_limits<qint64>::max() / 100 ||
      centavosInteiros < std::numeric_limits<qint64>::min() / 100)
    return unitario * quantidade;  // out of range: the product raises the overflow
  return Currency::fromRaw(static_cast<qint64>(centavosInteiros) * 100);
}

void CalculaItem(xarray::XArray& a, int r, bool porPeso) {
  // Made here, once: the order's total, its instalments, the cash and the coupon all add up
  // these stored line totals.
  a(r, 6) = ValorItem(Num(a(r, 3)), Num(a(r, porPeso ? 5 : 4)));
  // The adjustment to the cent as well, so that the line's total is its value and its
  // adjustment as stored (a percentage's half cent would otherwise be rounded twice).
  a(r, 7) = centavos(Num(a(r, 7)));
  a(r, 8) = Num(a(r, 6)) + Num(a(r, 7));
  const Currency total = Num(a(r, 8));
  a(r, 9) = Num(a(r, 10)).isZero() ? Currency() : total - cem(total, Num(a(r, 19)));
  const Currency base = Num(a(r, 9));
  a(r, 11) = cem(base, Num(a(r, 10)));
  if (!Num(a(r, 12)).isZero()) a(r, 13) = cem(base, Num(a(r, 12)));
  a(r, 15) = cem(base, Num(a(r, 14)));
}

void CalculaServico(xarray::XArray& a, int r) {
  // Valued once, to the cent, as the items are.
  a(r, 5) = ValorItem(Num(a(r, 3)), Num(a(r, 4)));
  a(r, 6) = centavos(Num(a(r, 6)));
  a(r, 7) = Num(a(r, 5)) + Num(a(r, 6));
  a(r, 9) = cem(Num(a(r, 7)), Num(a(r, 8)));
}

bool PesoDaLinha(const xarray::XArray& a, int r, int coluna) {
  return coluna <= a.UpperBound(2) && Num(a(r, coluna)) == Currency(1) && Num(a(r, 5)) > Currency();
}

QString TextoSemPeso(const QString& produto, bool digita) {
  return QStringLiteral("O produto ") + produto + QStringLiteral(" é vendido pelo peso e não tem peso cadastrado: ") +
         (digita ? QStringLiteral("informe o peso (kg) da linha.")
                 : QStringLiteral("cadastre o peso do produto para vendê-lo."));
}

void CalculaDevolvido(xarray::XArray& a, int r, bool porPeso) { a(r, 6) = ValorItem(Num(a(r, 3)), Num(a(r, porPeso ? 5 : 4))); }

void ReescalaPesos(xarray::XArray& a, int r, int colPeso, int colBruto, Currency nova, Currency anterior) {
  // A line loaded with no quantity has no proportion to keep.
  if (anterior.isZero()) return;
  a(r, colPeso) = Num(a(r, colPeso)) * nova / anterior.toDouble();
  a(r, colBruto) = Num(a(r, colBruto)) * nova / anterior.toDouble();
}

Totais CalculaTotais(const xarray::XArray& itens, const xarray::XArray& servicos, const xarray::XArray& devolvidos,
                     xarray::XArray& taxas, Currency frete) {
  Totais t;
  for (int l = devolvidos.LowerBound(1); l <= devolvidos.UpperBound(1); ++l) t.devolvidos += Num(devolvidos(l, 6));
  Currency corrente = frete;
  for (int l = itens.LowerBound(1); l <= itens.UpperBound(1); ++l) corrente += Num(itens(l, 8));
  for (int l = servicos.LowerBound(1); l <= servicos.UpperBound(1); ++l) {
    corrente += Num(servicos(l, 7));
    t.totalServicos += Num(servicos(l, 7));
  }
  Currency deduz;
  for (int l = taxas.LowerBound(1); l <= taxas.UpperBound(1); ++l)
    if (taxas(l, 5).toString() == QLatin1String("S")) deduz += Num(taxas(l, 4));
  t.subtotal = corrente - deduz;
  for (int l = taxas.LowerBound(1); l <= taxas.UpperBound(1); ++l)
    taxas(l, 3) = t.totalServicos + cem(Num(taxas(l, 2)), t.totalServicos);
  return t;
}

QHash<int, QString> RodapeItens(const xarray::XArray& a) {
  return rodape(a, {{4, 3}, {5, 3}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {11, 2}, {13, 2}, {15, 2}, {16, 3}});
}
QHash<int, QString> RodapeServicos(const xarray::XArray& a) { return rodape(a, {{4, 3}, {5, 2}, {6, 2}, {7, 2}, {9, 2}}); }
QHash<int, QString> RodapeDevolvidos(const xarray::XArray& a) { return rodape(a, {{4, 3}, {5, 3}, {6, 2}, {7, 3}}); }

// ---- Entry lines

namespace {

void baseIcmsItem(Campos& c) {
  const Currency total = c.valor("tdbTotalProd");
  c.define("tdbPBICMS", c.valor("tdbPAICMS").isZero() ? Currency() : total - cem(total, c.valor("tdbRedIcms")));
}

}  // namespace

void Mudou(Campos& c, const QString& campo) {
  const bool peso = c.marcado("chkPeso");
  const bool pesoDev = c.marcado("chkDPeso");
  // Item line.
  if (campo == QLatin1String("tdbQtde")) {  // I1
    const Currency q = c.valor("tdbQtde");
    if (!peso) c.define("tdbSubProd", ValorItem(c.valor("tdbVlUnit"), q));
    c.define("tdbPeso", c.unitario("tdbPeso") * q);
    c.define("tdbBruto", c.unitario("tdbBruto") * q);
  } else if (campo == QLatin1String("tdbPeso")) {  // I2
    if (peso) c.define("tdbSubProd", ValorItem(c.valor("tdbVlUnit"), c.valor("tdbPeso")));
    c.define("tdbBruto", c.valor("tdbPeso"));
  } else if (campo == QLatin1String("tdbVlUnit")) {  // I3
    c.define("tdbSubProd", ValorItem(c.valor("tdbVlUnit"), c.valor(peso ? "tdbPeso" : "tdbQtde")));
  } else if (campo == QLatin1String("tdbSubProd") || campo == QLatin1String("tdbAjusteProd")) {  // I4
    c.define("tdbTotalProd", centavos(c.valor("tdbSubProd") + c.valor("tdbAjusteProd")));
  } else if (campo == QLatin1String("tdbPercetual")) {  // I5
    c.define("tdbAjusteProd", centavos(cem(c.valor("tdbSubProd"), c.valor("tdbPercetual"))));
  } else if (campo == QLatin1String("tdbTotalProd") || campo == QLatin1String("tdbRedIcms")) {  // I6
    baseIcmsItem(c);
  } else if (campo == QLatin1String("tdbPAICMS")) {  // I7
    baseIcmsItem(c);
    c.define("tdbPVICMS", cem(c.valor("tdbPBICMS"), c.valor("tdbPAICMS")));
  } else if (campo == QLatin1String("tdbPBICMS")) {  // I8
    c.define("tdbPVICMS", cem(c.valor("tdbPBICMS"), c.valor("tdbPAICMS")));
    c.define("tdbPVIPI", cem(c.valor("tdbPBICMS"), c.valor("tdbPAIPI")));
  } else if (campo == QLatin1String("tdbPAIPI")) {  // I9
    c.define("tdbPVIPI", cem(c.valor("tdbPBICMS"), c.valor("tdbPAIPI")));
  }
  // Service line.
  else if (campo == QLatin1String("tdbSQtde") || campo == QLatin1String("tdbSVlUnit")) {  // S1
    c.define("tdbSSubProd", ValorItem(c.valor("tdbSVlUnit"), c.valor("tdbSQtde")));
  } else if (campo == QLatin1String("tdbSSubProd") || campo == QLatin1String("tdbSAjusteProd")) {  // S2
    c.define("tdbSTotalProd", centavos(c.valor("tdbSSubProd") + c.valor("tdbSAjusteProd")));
  } else if (campo == QLatin1String("tdbSPercentual")) {  // S3
    c.define("tdbSAjusteProd", centavos(cem(c.valor("tdbSSubProd"), c.valor("tdbSPercentual"))));
  } else if (campo == QLatin1String("tdbSPAISS")) {  // S4
    c.define("tdbSPVISS", cem(c.valor("tdbSTotalProd"), c.valor("tdbSPAISS")));
  }
  // Returned-goods line.
  else if (campo == QLatin1String("tdbDQtde")) {  // D1
    const Currency q = c.valor("tdbDQtde");
    if (!pesoDev) c.define("tdbDSubProd", ValorItem(c.valor("tdbDVlUnit"), q));
    c.define("tdbDPeso", c.unitario("tdbDPeso") * q);
    c.define("tdbDBruto", c.unitario("tdbDBruto") * q);
  } else if (campo == QLatin1String("tdbDPeso")) {
    // A product sold by weight is valued by the weight its quantity gave.
    if (pesoDev) c.define("tdbDSubProd", ValorItem(c.valor("tdbDVlUnit"), c.valor("tdbDPeso")));
  } else if (campo == QLatin1String("tdbDVlUnit")) {  // D2
    c.define("tdbDSubProd", ValorItem(c.valor("tdbDVlUnit"), c.valor(pesoDev ? "tdbDPeso" : "tdbDQtde")));
  }
  // Header.
  else if (campo == QLatin1String("tdbSubtotal")) {  // H1
    const Currency sub = c.valor("tdbSubtotal");
    const Currency antes = c.valor("tdbAjuste");
    // To the cent, as the box shows it and the coupon takes it (halves away from zero).
    const Currency ajuste = centavos(cem(sub, c.percentualCondicao()));
    c.define("tdbAjuste", ajuste);
    // The same adjustment still gives the total of the new subtotal.
    if (ajuste == antes) Mudou(c, QStringLiteral("tdbAjuste"));
    c.rotulos(QStringLiteral("lblSubtotal"), QStringLiteral("Subtotal: ") + c.moeda() + QLatin1Char(' ') + moedaTexto(sub));
  } else if (campo == QLatin1String("tdbAjuste")) {
    c.define("tdbTotal", c.valor("tdbSubtotal") + c.valor("tdbAjuste") - c.valor("tdbTotDev"));
  } else if (campo == QLatin1String("tdbTotal")) {  // H2
    c.rotulos(QStringLiteral("lblTotal"),
              QStringLiteral("Total: ") + c.moeda() + QLatin1Char(' ') + moedaTexto(c.valor("tdbTotal")));
  } else if (campo == QLatin1String("tdbFrete")) {  // H3
    c.calculaTotais();
  }
}

// ---- Lookups

Currency PrecoVigente(const QVariant& valor, const QVariant& promocao, const QVariant& inicio, const QVariant& fim,
                      const QDate& data) {
  const auto dia = [](const QVariant& v) -> QDate {
    if (!v.isValid() || vb::IsNull(v) || vb::IsEmpty(v)) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
  };
  const QDate ini = dia(inicio), fimPromo = dia(fim);
  if (ini.isValid() && fimPromo.isValid() && data.isValid() && ini <= data && data <= fimPromo) return Num(promocao);
  return Num(valor);
}

std::optional<Currency> PrecoDaLista(const QString& produto, const QListWidget& tabelas, const QDate& data,
                                     PrecoLinha* lida, int* codigoTabela) {
  const QListWidgetItem* tabela = tabelas.currentItem();
  if (!tabela) return Currency();
  const auto p = LePreco(produto, tabela->data(Qt::UserRole), data);
  if (!p) return std::nullopt;
  if (lida) *lida = *p;
  if (codigoTabela) *codigoTabela = int(vb::Val(tabela->data(Qt::UserRole).toString()));
  return p->unitario;
}

std::optional<PrecoLinha> LePreco(const QString& produto, const QVariant& tabela, const QDate& data) {
  using namespace FuncoesDiv;
  strSql = QStringLiteral("select pre_valor, pre_promocao, pre_ini_prom, pre_fim_prom, pre_desconto from ") +
           NomeTabela("precos") +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {intEmpresa, intEstab, produto.toUpper(), tabela})) return std::nullopt;
  if (adoRSAux.Eof()) return PrecoLinha{};
  return precoDe(adoRSAux, data);
}

std::optional<ImpostoLinha> LeImposto(const QString& produto, const QString& doctoCliente) {
  using namespace FuncoesDiv;
  strSql = QStringLiteral("select i.*, c.cf_enquadra from ") + NomeTabela("impostos") + QStringLiteral(" i, ") +
           NomeTabela("clifor") +
           QStringLiteral(" c where i.emp_codigo = ? and i.est_codigo = ? and i.prod_codigo = ? and c.cf_docto = ? "
                          "and i.imp_uf = c.cf_uf");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {intEmpresa, intEstab, produto.toUpper(), doctoCliente}))
    return std::nullopt;
  if (adoRSAux.Eof()) return ImpostoLinha{};
  return impostoDe(adoRSAux);
}

db::Connection::Leitura LeituraComissao(const EntradaComissao& e, const QString& regra) {
  QVariantList valores;
  QString sql = QStringLiteral("select ") + colunasComissao(e, regra, valores) + QStringLiteral(" from (select 1 as um) u");
  return {sql, valores};
}

std::optional<double> ChecaComissao(const EntradaComissao& e, const QString& janela) {
  using namespace FuncoesDiv;
  const QString regra = Param::LeParametro(Param::TipoComissao);
  const db::Connection::Leitura leitura = LeituraComissao(e, regra);
  strSql = leitura.first;
  QVector<QVector<QVariantList>> linhas;
  if (!abreLeituras(cnnBanco, {leitura}, linhas)) return std::nullopt;
  const QVariantList l = linhas.value(0).value(0);
  return comissaoDe({regra, l.value(0), l.value(1), l.value(2)}, e, janela);
}

std::optional<Etiqueta> LeEtiqueta(const QString& codigo) {
  const QString t = codigo.trimmed();
  if (t.size() != 13 || !t.startsWith(QLatin1Char('2'))) return std::nullopt;
  Etiqueta e;
  e.produto = t.mid(1, 4);
  e.preco = Currency(qint64(vb::Val(t.mid(6, 6)))) / 100;
  return e;
}

Currency QtdeEtiqueta(Currency precoEtiqueta, Currency precoUnitario) {
  if (precoUnitario.isZero()) return {};
  return (precoEtiqueta / precoUnitario.toDouble()).round(3, vb::Rounding::HalfEven);
}

QString TotalizadorEcf(const QString& parametro, const QVariant& prodEcf) {
  if (parametro.trimmed() != QLatin1String("T99")) return parametro.trimmed();
  return FuncoesDiv::NuloTexto(prodEcf).trimmed();
}

// ---- Entry lines

std::optional<ProdutoLinha> LeProduto(const QString& codigo, const OpcoesProduto& opcoes) {
  using namespace FuncoesDiv;
  db::Recordset& rs = adoRSAux;  // as the windows left it
  strSql = QStringLiteral("select a.prod_descr, a.prod_unidade, a.prod_calcpeso, a.prod_pesoliq, a.prod_pesobruto, "
                          "a.prod_tp_comp, a.prod_controlado, c.dep_codigo, c.prod_ecf, c.prod_estatual from ") +
           NomeTabela("produtos") + QStringLiteral(" a inner join ") + NomeTabela("produtos_detalhe") +
           QStringLiteral(" c on a.prod_codigo = c.prod_codigo where c.emp_codigo = ? and c.est_codigo = ? and "
                          "a.prod_codigo = ? and c.prod_situacao = 'A'");
  QVariantList valores{intEmpresa, intEstab, codigo};
  if (!opcoes.tipo.isEmpty()) {
    strSql += QStringLiteral(" and a.prod_tipo = ?");
    valores << opcoes.tipo;
  }
  if (opcoes.comPreco)
    strSql += QStringLiteral(" and exists (select 1 from ") + NomeTabela("precos") +
              QStringLiteral(" p where p.emp_codigo = c.emp_codigo and p.prod_codigo = a.prod_codigo)");
  if (!abretabela(rs, strSql, cnnBanco, 1, valores)) return std::nullopt;
  if (rs.Eof()) return ProdutoLinha{};
  return produtoDe(rs);
}

std::optional<LinhaVenda> LeLinhaVenda(const EntradaLinhaVenda& e) {
  using namespace FuncoesDiv;
  const QString regra = Param::LeParametro(Param::TipoComissao);
  // One row whatever is found: each part joined to it, missing parts null.
  QVariantList colunas, fontes;
  QString sql = QStringLiteral(
      "select c.prod_codigo as linha_produto, a.prod_descr, a.prod_unidade, a.prod_calcpeso, a.prod_pesoliq, "
      "a.prod_pesobruto, a.prod_tp_comp, a.prod_controlado, c.dep_codigo, c.prod_ecf, c.prod_estatual, "
      "cu.prod_codigo as linha_custo, cu.prod_ultcusme, pr.tab_codigo as linha_preco, pr.pre_valor, pr.pre_promocao, "
      "pr.pre_ini_prom, pr.pre_fim_prom, pr.pre_desconto, i.imp_uf as linha_imposto, i.imp_icms, i.imp_icms_2, "
      "i.imp_redicms, i.imp_redicms_2, i.imp_sittrib, i.imp_sittrib2, i.imp_aipi, i.imp_vipi, i.imp_clasfiscal, "
      "cl.cf_enquadra, ");
  if (e.tabelaTeto) {
    sql += QStringLiteral("(select pre_desconto from ") + NomeTabela("precos") +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?) as linha_teto, ");
    colunas << intEmpresa << intEstab << e.codigo << int(vb::Val(*e.tabelaTeto));
  }
  if (e.convenio) sql += RegraConvenio::Colunas(*e.convenio, e.codigoConvenio, colunas) + QStringLiteral(", ");
  sql += colunasComissao(e.comissao, regra, colunas, QStringLiteral("c.dep_codigo"));
  // The product is found when both its rows are (a store's row of another state is none).
  sql += QStringLiteral(" from (select 1 as um) u left join ") + NomeTabela("produtos") +
         QStringLiteral(" a on a.prod_codigo = ? and a.prod_tipo = 'P' left join ") + NomeTabela("produtos_detalhe") +
         QStringLiteral(" c on c.emp_codigo = ? and c.est_codigo = ? and c.prod_codigo = a.prod_codigo and "
                        "c.prod_situacao = 'A' left join ") +
         NomeTabela("produtos_detalhe") +
         QStringLiteral(" cu on cu.emp_codigo = ? and cu.est_codigo = ? and cu.prod_codigo = ? left join ") +
         NomeTabela("precos") +
         QStringLiteral(" pr on pr.emp_codigo = ? and pr.est_codigo = ? and pr.prod_codigo = ? and pr.tab_codigo = ? "
                        "left join ") +
         NomeTabela("clifor") + QStringLiteral(" cl on cl.cf_docto = ? left join ") + NomeTabela("impostos") +
         QStringLiteral(" i on i.emp_codigo = ? and i.est_codigo = ? and i.prod_codigo = ? and i.imp_uf = cl.cf_uf");
  fontes << e.codigo << intEmpresa << intEstab << intEmpresa << intEstab << e.codigo << intEmpresa << intEstab
         << e.codigo << (e.tabela ? *e.tabela : QVariant()) << e.comissao.doctoCliente << intEmpresa << intEstab
         << e.codigo;
  strSql = sql;
  db::Recordset& rs = adoRSAux;  // as the windows left it
  if (!abretabela(rs, strSql, cnnBanco, 1, colunas + fontes)) return std::nullopt;
  const auto tem = [&rs](const char* coluna) {
    const QVariant v = rs.value(QString::fromLatin1(coluna));
    return v.isValid() && !v.isNull();
  };
  LinhaVenda l;
  // The agreement is judged before anything else is told.
  if (e.convenio && !RegraConvenio::Julga(rs)) {
    l.convenioRecusa = true;
    return l;
  }
  if (tem("linha_produto")) l.produto = produtoDe(rs);
  l.temCusto = tem("linha_custo");
  l.ultimoCusto = rs.value("prod_ultcusme");
  if (e.tabela && tem("linha_preco")) l.preco = precoDe(rs, e.data);
  if (e.tabelaTeto) l.teto = Num(rs.value("linha_teto"));
  if (tem("linha_imposto")) l.imposto = impostoDe(rs);
  l.comissao = dadosComissaoDe(rs, regra);
  return l;
}

double ComissaoDaLinha(const LinhaVenda& l, const EntradaLinhaVenda& e) { return comissaoDe(l.comissao, e.comissao, e.janela); }

void PreencheLinha(const CamposLinha& c, const ProdutoLinha& p, const std::function<QString()>& totalizador) {
  if (!p.achou) {
    if (c.descricao) c.descricao->clear();
    if (c.unitario) c.unitario->setDinheiro(Currency());
    if (c.peso) c.peso->setChecked(false);
    if (c.ecf) c.ecf->clear();
    return;
  }
  if (c.descricao) c.descricao->setText(p.descricao);
  if (c.peso) c.peso->setChecked(p.calcPeso);
  if (c.qtde) {
    c.qtde->setToolTip(QStringLiteral("quantidade do produto (") + p.unidade + QStringLiteral(")"));
    c.qtde->setProperty("Tag", p.unidade);
  }
  if (c.pesoLiq) c.pesoLiq->setProperty("Tag", QVariant::fromValue(p.pesoLiq));
  if (c.pesoBruto) c.pesoBruto->setProperty("Tag", QVariant::fromValue(p.pesoBruto));
  if (c.ecf) c.ecf->setText(TotalizadorEcf(totalizador ? totalizador() : QString(), p.prodEcf));
}

void PreencheImposto(const CamposImposto& c, const ImpostoLinha& i) {
  c.aliqIcms->setDinheiro(i.aliqIcms);
  c.redIcms->setDinheiro(i.redIcms);
  c.sitTrib->setText(i.sitTrib);
  c.aliqIpi->setDinheiro(i.aliqIpi);
  c.valorIpi->setDinheiro(i.valorIpi);
  c.clasFiscal->setText(i.clasFiscal);
}

std::optional<LeituraEtiqueta> LeQtdeEtiqueta(const QString& codigo, int tabela) {
  using namespace FuncoesDiv;
  if (Param::LeParametro(Param::UsaBalanca, true) != QLatin1String("S")) return std::nullopt;
  const auto e = LeEtiqueta(codigo);
  if (!e) return std::nullopt;
  LeituraEtiqueta r;
  r.produto = e->produto;
  db::Recordset& rs = adoRSAux;  // as the windows left it
  strSql = QStringLiteral("select pre_valor from ") + NomeTabela("precos") +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa, intEstab, e->produto, tabela})) {
    r.falhou = true;
    return r;
  }
  r.qtde = QtdeEtiqueta(e->preco, rs.Eof() ? Currency() : Num(rs.value("pre_valor")));
  return r;
}

bool ValidaDescricao(const QString& texto, QLineEdit* codigo, const BuscaDescricao& busca,
                     const std::function<void()>& lookup, const std::function<void()>& varios) {
  using namespace FuncoesDiv;
  db::Recordset& rs = adoRSAux;  // as the windows left it
  QVariantList valores;
  // The products that hold the text's words are read as the trigram table finds them, until
  // the two rows below.
  QString produtos = NomeTabela("produtos") + QStringLiteral("a "), trigramas;
  QVariant valor;
  const bool porTrigramas = JuncaoTrigramas(
      QStringLiteral("produtos"), QStringLiteral("a"),
      QStringLiteral("prod_descr_busca"), TextoBusca(texto), produtos, trigramas, valor);
  strSql = QStringLiteral("select a.prod_codigo from") + produtos;
  if (busca.doEstabelecimento) {
    strSql += (porTrigramas ? QStringLiteral("cross join") : QStringLiteral("inner join")) + NomeTabela("produtos_detalhe") +
              QStringLiteral("d on d.prod_codigo = a.prod_codigo where d.emp_codigo = ? and d.est_codigo = ? and ");
    valores << intEmpresa << intEstab;
  } else {
    strSql += QStringLiteral("where ");
  }
  if (porTrigramas) {
    strSql += trigramas + QStringLiteral(" and ");
    valores << valor;
  }
  // Through the description's search copy: typed without accents, in any case.
  strSql += QStringLiteral("a.prod_descr_busca like ?");
  valores << QStringLiteral("%") + TextoBusca(texto) + QStringLiteral("%");
  if (!busca.tipo.isEmpty()) {
    strSql += QStringLiteral(" and a.prod_tipo = ?");
    valores << busca.tipo;
  }
  // None, one or several: two rows tell them apart.
  if (strBanco == QLatin1String("SQLite") || strBanco == QLatin1String("PostgreSQL")) strSql += QStringLiteral(" limit 2");
  if (!abretabela(rs, strSql, cnnBanco, 1, valores)) return true;
  const int n = rs.RecordCount();
  if (n == 0) {
    strMensagem = QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Pesquisa");
    Mensagem();
    return false;
  }
  if (n == 1) {
    codigo->setText(NuloTexto(rs.value("prod_codigo")));
    lookup();
    return true;
  }
  varios();
  return true;
}

void FalhaProcura(const std::exception& e, const QString& rotina, const QString& estilo, const QString& titulo) {
  vb::Err().Set(e);
  FuncoesDiv::GravaLogErro(rotina);
  ui::screen().setMousePointer(ui::vbDefault);
  const QString quebra = QStringLiteral("\n\r");
  strMensagem = QStringLiteral("As informações para procura não são válidas.") + quebra +
                QStringLiteral("Acerte e tente novamente!") + quebra + vb::Err().Description;
  strBotoes = estilo;
  strTitulo = titulo;
  FuncoesDiv::Mensagem();
}

// ---- Discount ceiling

Currency LeTeto(const QString& texto) {
  if (texto.trimmed().isEmpty()) return {};
  return Currency(vb::Val(texto));
}

bool DescontoAcimaDoTeto(Currency ajuste, Currency subtotal, Currency teto) {
  if (subtotal.isZero()) return false;
  return AcimaDoTeto(Currency(100.0 * (ajuste / subtotal)), teto);
}

std::optional<Currency> TetoDoProduto(const QString& produto, const QString& tabela) {
  using namespace FuncoesDiv;
  strSql = QStringLiteral("select pre_desconto from ") + NomeTabela(QStringLiteral("precos")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {intEmpresa, intEstab, produto.toUpper(), int(vb::Val(tabela))}))
    return std::nullopt;
  if (adoRSAux.Eof()) return Currency();
  return Num(adoRSAux.value(QStringLiteral("pre_desconto")));
}

Currency TetoParametro() { return LeTeto(Param::LeParametro(Param::TetoDesconto, true)); }

std::optional<Currency> TetoDaLinha(Currency teto, const QString& produto, const QString& tabela) {
  if (teto != TetoPorProduto) return teto;
  return TetoDoProduto(produto, tabela);
}

std::optional<Currency> TetoDaLinha(const QString& produto, const QString& tabela) {
  return TetoDaLinha(TetoParametro(), produto, tabela);
}

std::optional<TetoLido> TetoDaLeitura(const LinhaVenda& l, const EntradaLinhaVenda& e) {
  if (!e.tabela) return std::nullopt;
  return TetoLido{e.codigo, int(vb::Val(e.tabela->toString())), l.preco.teto};
}

std::optional<Currency> TetoDaLinha(Currency teto, const QString& produto, const QString& tabela,
                                    const std::optional<TetoLido>& lido) {
  if (teto == TetoPorProduto && lido && lido->produto == produto.toUpper() && lido->tabela == int(vb::Val(tabela)))
    return lido->teto;
  return TetoDaLinha(teto, produto, tabela);
}

bool DepartamentoComDesconto(const QString& departamento, const QString& departamentosComDesconto) {
  return departamento.startsWith(departamentosComDesconto, Qt::CaseInsensitive);
}

bool DescontoPermitido(const PerfilDesconto& perfil, int departamento) {
  if (!perfil.porDepartamento || Param::LeParametro(Param::DescontoPorDepartamento, true) != QLatin1String("S"))
    return true;
  return DepartamentoComDesconto(QString::number(departamento), Param::LeParametro(Param::DepartamentosComDesconto, true));
}

// ---- General discount

ResultadoDesconto DescontoGeral(xarray::XArray& itens, Currency g, const std::function<std::optional<Currency>(int)>& teto,
                                const std::function<bool(int)>& porPeso) {
  if (itens.Count(1) <= 0) return ResultadoDesconto::SemProdutos;
  for (int l = itens.LowerBound(1); l <= itens.UpperBound(1); ++l) {
    const auto m = teto(l);
    if (!m) return ResultadoDesconto::Interrompido;
    const Currency p = qMin(-g, *m);
    const Currency a = cem(p, Num(itens(l, 6))).round(2, vb::Rounding::HalfEven);
    itens(l, 7) = -a;
    CalculaItem(itens, l, porPeso(l));
  }
  return ResultadoDesconto::Aplicado;
}

// ---- Small dialogs

Currency AjusteComposto(Currency subtotal, const QList<Currency>& percentuais) {
  Currency corrente = subtotal;
  for (const Currency& p : percentuais) {
    const Currency passo = cem(corrente, p.abs());
    if (p.sign() < 0) corrente -= passo;
    else corrente += passo;
  }
  return corrente;
}

bool AlteraComposicao(xarray::XArray& a, int r, int coluna, const QString& texto) {
  const auto v = Currency::tryParse(texto);
  if (!v) return false;
  const bool peso = Num(a(r, 18)) == Currency(1);
  auto subtotal = [&](int por) { a(r, 5) = moedaTexto(Num(a(r, 2)) * Num(a(r, por))); };
  switch (coluna) {
    case 2:
      a(r, 2) = qtdeTexto(*v);
      subtotal(peso ? 4 : 3);
      break;
    case 3:
      a(r, 3) = qtdeTexto(*v);
      if (!peso) subtotal(3);
      break;
    case 4:
      a(r, 4) = qtdeTexto(*v);
      if (peso) subtotal(4);
      break;
    case 15:
      a(r, 15) = qtdeTexto(*v);
      break;
    case 9:
    case 11:
    case 12:
    case 13:
      a(r, coluna) = moedaTexto(*v);
      break;
    default:
      return false;
  }
  return true;
}

void FechaComposicao(xarray::XArray& a, Currency totalProduto) {
  Currency soma;
  for (int l = a.LowerBound(1); l <= a.UpperBound(1); ++l) soma += Num(a(l, 5));
  for (int l = a.LowerBound(1); l <= a.UpperBound(1); ++l) {
    const Currency sub = Num(a(l, 5));
    const Currency total = soma > Currency() ? totalProduto * sub / soma.toDouble() : Currency();
    a(l, 7) = moedaTexto(total);
    a(l, 6) = moedaTexto(Num(a(l, 7)) - Num(a(l, 5)));
    a(l, 8) = a(l, 7);
    const Currency base = Num(a(l, 8));
    a(l, 10) = moedaTexto(cem(base, Num(a(l, 9))));
    a(l, 12) = moedaTexto(cem(base, Num(a(l, 11))));
    a(l, 14) = moedaTexto(cem(base, Num(a(l, 13))));
  }
}

QString FiltroPlanos(const QString& sql, bool todos, const QList<int>& marcados) {
  if (todos) return sql;
  if (marcados.isEmpty()) return sql + QStringLiteral(" and 1 = 0 ");
  QStringList n;
  for (int m : marcados) n << QString::number(m);
  return sql + QStringLiteral(" and cpr_num in (") + n.join(QLatin1Char(',')) + QStringLiteral(") ");
}

std::optional<int> DiasContinuo(Currency qtdeComprada, Currency qtdeEmbalagem, Currency consumoDiario) {
  if (consumoDiario <= Currency()) return std::nullopt;
  // q * e / d over the raw units (1/10000 each), exactly, halves to the even day.
  const __int128 n = __int128(qtdeComprada.raw()) * qtdeEmbalagem.raw();
  const __int128 d = __int128(consumoDiario.raw()) * 10000;
  __int128 q = n / d;
  const __int128 r = n % d;
  const __int128 dobro = 2 * (r < 0 ? -r : r);
  if (dobro > d || (dobro == d && q % 2 != 0)) q += r < 0 ? -1 : 1;
  if (q > 32767 || q < -32768) return std::nullopt;
  return int(q);
}

}  // namespace RegrasVenda
