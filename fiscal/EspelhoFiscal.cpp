#include "fiscal/EspelhoFiscal.h"

#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/NumeroReservado.h"
#include "common/Sessao.h"
#include "fiscal/ConversoesNfp.h"
#include "fiscal/FormatosEcf.h"
#include "fiscal/LeitoresEcf.h"
#include "fiscal/ParametrosEcf.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <cmath>
#include <optional>

using namespace FuncoesDiv;

namespace FuncoesNfp {

namespace {

QString tabelaNfp(const char* nome) { return NomeTabela(QString::fromLatin1(nome)); }

// The code of a new row: the text that stands for it in the insert and the value bound to it
// (none when the text computes it). On PostgreSQL inside a transaction the column's sequence
// hands it, so two stations' sales open at once never take one code; elsewhere the insert
// takes the largest plus one itself, which SQLite's one writer keeps unique.
struct CodigoNfp {
  QString texto;
  QVariantList valor;
};
bool reservaNaLeitura() { return cnnBanco.engine() == db::Engine::PostgreSQL && cnnBanco.transactionLevel() > 0; }
CodigoNfp codigoNfp(const char* tabela, const char* campo) {
  if (reservaNaLeitura()) {
    const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(campo);
    return {QStringLiteral("?"),
            {numeracao::NumerosLidos(cnnBanco, t, c, 1, cnnBanco.RunKeptLookups({numeracao::LeituraReserva(t, c, 1)}).value(0))
                 .constFirst()}};
  }
  return {QStringLiteral("(select coalesce(max(%1), 0) + 1 from %2)").arg(QString::fromLatin1(campo), tabelaNfp(tabela)), {}};
}

// The same with the read of its code sent along with a writer's others: added to `leituras`,
// and the code taken from its rows.
void leituraDeCodigos(QVector<db::Connection::Leitura>& leituras, const char* tabela, const char* campo, int quantos) {
  if (reservaNaLeitura() && quantos > 0)
    leituras << numeracao::LeituraReserva(QString::fromLatin1(tabela), QString::fromLatin1(campo), quantos);
}
CodigoNfp codigoLido(const char* tabela, const char* campo, const QVector<QVariantList>& lida) {
  if (!reservaNaLeitura()) return codigoNfp(tabela, campo);
  return {QStringLiteral("?"),
          {numeracao::NumerosLidos(cnnBanco, QString::fromLatin1(tabela), QString::fromLatin1(campo), 1, lida).constFirst()}};
}

// Whether the query finds a row; nothing when it could not be opened (already reported).
std::optional<bool> existeNfp(const QString& sql, const QVariantList& valores) {
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, valores)) return std::nullopt;
  return !rs.Eof();
}

// A stored amount as the text with the decimal comma FormataDecimais reads; Null raises 94.
QString textoValorNfp(const QVariant& v) { return vb::CCur(v).toString(); }

QVariant nuloSeVazioNfp(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Rows of a mirror table, each given a new code (`campo`) before its other columns: inside a
// transaction the codes reserved at once and the rows written together (one round trip on
// PostgreSQL whatever the rows); outside one, each insert takes the largest plus one itself.
// `lida`, when given, holds the rows of leituraDeCodigos' read of as many codes as rows.
void insereNfp(const char* tabela, const char* campo, const QStringList& colunas, const QList<QVariantList>& linhas,
               const QVector<QVariantList>* lida = nullptr) {
  if (linhas.isEmpty()) return;
  const QString nome = QString::fromLatin1(tabela), codigo = QString::fromLatin1(campo);
  if (cnnBanco.transactionLevel() > 0) {
    const QVector<qint64> codigos =
        lida && reservaNaLeitura() ? numeracao::NumerosLidos(cnnBanco, nome, codigo, int(linhas.size()), *lida)
                                   : numeracao::ReservaNumeros(cnnBanco, nome, codigo, {}, {}, int(linhas.size()));
    gravacao::InsercaoEmLote lote(nome);
    for (qsizetype i = 0; i < linhas.size(); ++i) lote.add(QStringList{codigo} + colunas, QVariantList{codigos[i]} + linhas[i]);
    lote.grava(cnnBanco);
    return;
  }
  const QString sql = " insert into " + tabelaNfp(tabela) + " (" + codigo + ", " + colunas.join(", ") +
                      ") values ((select coalesce(max(" + codigo + "), 0) + 1 from " + tabelaNfp(tabela) + "), " +
                      QStringList(colunas.size(), QStringLiteral("?")).join(", ") + ") ";
  for (const QVariantList& l : linhas) cnnBanco.Execute(sql, l);
}

// An item row of nfp_e15, not cancelled, with no surcharge of its own; its discount (positive)
// already taken from its net value.
struct ItemNfp {
  qint64 contador, coo;
  int item;
  QString descricao;
  qint64 quantidade, unitario, desconto, liquido;
  QString totalizador, arredondamento, ecf, unidade, produto;
};
void insereItensNfp(const QList<ItemNfp>& itens, const QVector<QVariantList>* lida = nullptr) {
  static const QStringList colunas{
      "it_contador_doc", "it_num_coo",   "it_num_item",       "it_descricao",         "it_quantidade",
      "it_valor_unit",   "it_desconto",  "it_acrescimo",      "it_valor_liq",         "it_totalizador_parc",
      "it_arred_trunc",  "it_decimais_qtde", "it_decimais_vlr_unit", "it_ecf",        "it_unidade",
      "it_cancelado",    "it_cod_prod"};
  QList<QVariantList> linhas;
  for (const ItemNfp& i : itens)
    linhas << QVariantList{i.contador,     i.coo,     i.item,          i.descricao, i.quantidade, i.unitario,
                           i.desconto,     0,         i.liquido,       i.totalizador, i.arredondamento, LeDecimaisQuantidade(),
                           LeDecimaisValorUnitario(),   i.ecf,     i.unidade,       QStringLiteral("N"), i.produto};
  insereNfp("nfp_e15", "it_codigo", colunas, linhas, lida);
}

QDateTime hojeNfp() { return ui::clock().today().startOfDay(); }
QString horaNfp() { return ui::clock().now().time().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

bool VendidoPorPeso(const QVariant& prod_calcpeso, const QVariant& item_peso) {
  return !prod_calcpeso.isNull() && vb::CLng(prod_calcpeso) == 1 && !item_peso.isNull() &&
         vb::CCur(item_peso) > vb::Currency();
}

void GravaCupomE14(short empresa, short estab, qint32 pedido, const QString& complemento,
                   const QString& documentoCliente, const QString& nomeCliente) {
  const QString ecf = LeNumeroFabricacaoECF();
  const qint64 coo = LeContadorOrdemOperacao();
  const QDate data = QDate::fromString(LeDataImpressora(), QStringLiteral("dd/MM/yyyy"));
  // The order, whether the coupon is mirrored already and its code, read together.
  const QString sql = " select p.ped_total, p.ped_numcf, (select sum(i.item_total) from " + tabelaNfp("pedidos_itens") +
                      " i where i.emp_codigo = p.emp_codigo and i.est_codigo = p.est_codigo and i.ped_numero = "
                      "p.ped_numero and i.ped_compl = p.ped_compl) as total_item from " +
                      tabelaNfp("pedidos") + " p where p.emp_codigo = ? and p.est_codigo = ? and p.ped_numero = ? and p.ped_compl = ? ";
  QVector<db::Connection::Leitura> leituras{
      {sql, {int(empresa), int(estab), pedido, complemento}},
      {" select st_codigo from " + tabelaNfp("nfp_e14") + " where st_contador_doc = ? and st_ecf = ? ", {coo, ecf}}};
  leituraDeCodigos(leituras, "nfp_e14", "st_codigo", 1);
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, leituras, lidas)) return;
  if (lidas[0].isEmpty() || !lidas[1].isEmpty()) return;
  const QVariantList& p = lidas[0].constFirst();
  const qint64 soma = InteiroDecimais(textoValorNfp(p.value(2)), 2);
  const qint64 total = InteiroDecimais(textoValorNfp(p.value(0)), 2);
  const qint64 numcf = vb::CLng(p.value(1));
  const CodigoNfp codigo = codigoLido("nfp_e14", "st_codigo", lidas.value(2));
  cnnBanco.Execute(
      " insert into " + tabelaNfp("nfp_e14") +
          " (st_codigo, st_contador_doc, st_num_coo, st_dt_inicio_emissao, st_nome_cliente, st_doc_cliente, st_ecf,"
          " st_cancelado, st_subtotal, st_vl_liq_cupom) values (" + codigo.texto +
          ", ?, ?, ?, ?, ?, ?, 'N', ?, ?) ",
      codigo.valor + QVariantList{numcf, QString::number(numcf), data.isValid() ? QVariant(data.startOfDay()) : QVariant(), nomeCliente.left(40),
       NumeroSemPontuacao(documentoCliente), ecf, soma, total});
}

void GravaItemE15(short empresa, short estab, qint32 pedido, const QString& complemento, qint32 contador, int item) {
  GravaItensE15(empresa, estab, pedido, complemento, contador, {ItemEspelho{item, std::nullopt}});
}

void GravaItensE15(short empresa, short estab, qint32 pedido, const QString& complemento, qint32 contador,
                   const QList<ItemEspelho>& itens) {
  if (itens.isEmpty()) return;
  QVariantList numeros;
  for (const ItemEspelho& i : itens) numeros << i.item;
  const QString ecf = LeNumeroFabricacaoECF();
  const qint64 coo = LeContadorOrdemOperacao();
  const QString arredondamento = LeIndicadorArredondamento();
  // The order's lines, the items already mirrored (they stay as they are) and the codes of the
  // new ones, read together.
  QVariantList valores{int(empresa), int(estab), pedido, complemento};
  const QString sql = " select i.item_numero, i.item_descr, i.item_qtde, i.item_peso, i.item_unidade, i.item_vlunit,"
                      " i.item_total, i.imp_ecf, i.prod_codigo, p.prod_calcpeso from " +
                      tabelaNfp("pedidos_itens") + " i left join " + tabelaNfp("produtos") +
                      " p on p.prod_codigo = i.prod_codigo"
                      " where i.emp_codigo = ? and i.est_codigo = ? and i.ped_numero = ? and i.ped_compl = ? and " +
                      db::EmLista(cnnBanco, QStringLiteral("i.item_numero"), numeros, QStringLiteral("integer"), valores);
  QVariantList existentes{contador, ecf};
  const QString sqlFeitos =
      " select it_num_item from " + tabelaNfp("nfp_e15") + " where it_contador_doc = ? and it_ecf = ? and " +
      db::EmLista(cnnBanco, QStringLiteral("it_num_item"), numeros, QStringLiteral("integer"), existentes);
  QVector<db::Connection::Leitura> leituras{{sql, valores}, {sqlFeitos, existentes}};
  leituraDeCodigos(leituras, "nfp_e15", "it_codigo", int(itens.size()));
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, leituras, lidas)) return;
  QHash<int, ItemNfp> lidos;
  for (const QVariantList& l : std::as_const(lidas[0])) {
    // item_numero, item_descr, item_qtde, item_peso, item_unidade, item_vlunit, item_total,
    // imp_ecf, prod_codigo, prod_calcpeso
    const int item = int(vb::CLng(l.value(0)));
    // The quantity the printer sold: the line's weight for a product priced by the kilo.
    const bool porPeso = VendidoPorPeso(l.value(9), l.value(3));
    const QVariant vendido = l.value(porPeso ? 3 : 2);
    // The item as the printer sold it: its value by the printer's rule, before any discount
    // (the order's line total already holds it).
    const qint64 total =
        ImpPedOrc::ValorItemEcf(vb::CCur(l.value(5)), vb::CCur(vendido), arredondamento == QLatin1String("A")).raw() / 100;
    lidos.insert(item, ItemNfp{contador, coo, item, NuloTexto(l.value(1)).left(100),
                               InteiroDecimais(textoValorNfp(vendido), LeDecimaisQuantidade()),
                               InteiroDecimais(textoValorNfp(l.value(5)), LeDecimaisValorUnitario()), 0, total,
                               NuloTexto(l.value(7)), arredondamento, ecf,
                               porPeso ? QStringLiteral("KG") : NuloTexto(l.value(4)), NuloTexto(l.value(8))});
  }
  for (const ItemEspelho& i : itens)
    if (!lidos.contains(i.item))
      throw vb::Error(3021, QStringLiteral("O item %1 do pedido %2 não existe.").arg(i.item).arg(pedido));
  QSet<int> feitos;
  for (const QVariantList& l : std::as_const(lidas[1])) feitos.insert(int(vb::CLng(l.value(0))));
  QList<ItemNfp> novos;
  for (const ItemEspelho& i : itens) {
    if (feitos.contains(i.item)) continue;
    feitos.insert(i.item);
    ItemNfp n = lidos.value(i.item);
    // The discount the printer took with the item: stored positive, taken from its net value.
    if (i.desconto) {
      const qint64 valor = InteiroDecimais(i.desconto->toString(), 2);
      n.desconto = valor < 0 ? -valor : valor;
      n.liquido += valor;
    }
    novos << n;
  }
  const QVector<QVariantList> codigos = lidas.value(2);
  insereItensNfp(novos, &codigos);
}

void AjustaItemE15(qint32 contador, int item, vb::Currency ajuste, const QString& tipo, const QString&) {
  const QString ecf = LeNumeroFabricacaoECF();
  db::Recordset rs;
  if (!abretabela(rs,
                  " select it_codigo, it_valor_liq from " + tabelaNfp("nfp_e15") +
                      " where it_contador_doc = ? and it_ecf = ? and it_num_item = ? ",
                  cnnBanco, 1, {contador, ecf, item}))
    return;
  if (rs.Eof()) return;
  const qint64 valor = InteiroDecimais(ajuste.toString(), 2);
  const qint64 liquido = rs.value("it_valor_liq").toLongLong() + valor;
  const QString coluna = tipo == QLatin1String("A") ? QStringLiteral("it_acrescimo") : QStringLiteral("it_desconto");
  cnnBanco.Execute(" update " + tabelaNfp("nfp_e15") + " set " + coluna + " = ?, it_valor_liq = ? where it_codigo = ? ",
                   {valor < 0 ? -valor : valor, liquido, rs.value("it_codigo")});
}

void TotalizaCupomE14(qint32 contador) {
  const QString ecf = LeNumeroFabricacaoECF();
  cnnBanco.Execute(" update " + tabelaNfp("nfp_e14") + " set st_subtotal = (select coalesce(sum(i.it_valor_liq), 0) from " +
                       tabelaNfp("nfp_e15") + " i where i.it_contador_doc = ? and i.it_ecf = ?) "
                       " where st_contador_doc = ? and st_ecf = ? ",
                   {contador, ecf, contador, ecf});
}

void AjustaCupomE14(qint32 contador, vb::Currency ajuste, const QString& tipo, const QString& tipoAjuste) {
  if (ajuste.isZero()) return;
  const QString ecf = LeNumeroFabricacaoECF();
  const auto existe = existeNfp(" select st_codigo from " + tabelaNfp("nfp_e14") + " where st_contador_doc = ? and st_ecf = ? ",
                                {contador, ecf});
  if (!existe || !*existe) return;
  const bool acrescimo = tipo == QLatin1String("A");
  if (!acrescimo && tipo != QLatin1String("D")) return;
  // A discount is stored as a positive amount.
  const qint64 valor = InteiroDecimais((acrescimo ? ajuste : ajuste.abs()).toString(), 2);
  const QString colunas = acrescimo ? QStringLiteral("st_acrescimo = ?, st_tipo_acrescimo = ?, st_ordem_ac_dc = 'A'")
                                    : QStringLiteral("st_desconto = ?, st_tipo_desconto = ?, st_ordem_ac_dc = 'D'");
  cnnBanco.Execute(" update " + tabelaNfp("nfp_e14") + " set " + colunas + " where st_contador_doc = ? and st_ecf = ? ",
                   {valor, tipoAjuste, contador, ecf});
}

void GravaPagamentoE21(qint32 contador, const QString& descricao, const QString& valor) {
  const QString ecf = LeNumeroFabricacaoECF();
  const CodigoNfp codigo = codigoNfp("nfp_e21", "fp_codigo");
  cnnBanco.Execute(" insert into " + tabelaNfp("nfp_e21") +
                       " (fp_codigo, fp_num_coo, fp_num_ccf, fp_num_gnf, fp_descricao, fp_valor_pago, fp_estorno, fp_ecf)"
                       " values (" + codigo.texto + ", ?, ?, 0, ?, ?, 'N', ?) ",
                   codigo.valor + QVariantList{contador, contador, descricao, InteiroDecimais(valor, 2), ecf});
}

void MarcaCupomCanceladoE14(qint32 contador, const QString&) {
  // Only this printer's coupon: another printer may have issued a coupon of the same COO. The
  // coupon keeps its values (what was cancelled) and each of its items is cancelled whole.
  const QString ecf = LeNumeroFabricacaoECF();
  cnnBanco.Execute(" update " + tabelaNfp("nfp_e14") + " set st_cancelado = 'S' where st_contador_doc = ? and st_ecf = ? ",
                   {contador, ecf});
  cnnBanco.Execute(" update " + tabelaNfp("nfp_e15") +
                       " set it_cancelado = 'S', it_qtde_cancelada = it_quantidade, it_valor_cancelado = it_valor_liq "
                       " where it_contador_doc = ? and it_ecf = ? ",
                   {contador, ecf});
}

void AcertaCupomCanceladoE14(qint32 contador, qint64 valorCancelado) {
  const QString ecf = LeNumeroFabricacaoECF();
  QSqlQuery q = cnnBanco.Run(" select count(*), coalesce(sum(it_valor_liq), 0) from " + tabelaNfp("nfp_e15") +
                                 " where it_contador_doc = ? and it_ecf = ? ",
                             {contador, ecf});
  const bool temItens = q.next() && q.value(0).toLongLong() > 0;
  const qint64 subtotal = temItens ? q.value(1).toLongLong() : valorCancelado;
  q.finish();
  const qint64 desconto = subtotal > valorCancelado ? subtotal - valorCancelado : 0;
  const qint64 acrescimo = valorCancelado > subtotal ? valorCancelado - subtotal : 0;
  cnnBanco.Execute(" update " + tabelaNfp("nfp_e14") +
                       " set st_subtotal = ?, st_desconto = ?, st_acrescimo = ?, st_vl_liq_cupom = ? "
                       " where st_contador_doc = ? and st_ecf = ? ",
                   {subtotal, desconto, acrescimo, valorCancelado, contador, ecf});
  if (desconto > 0)
    cnnBanco.Execute(" update " + tabelaNfp("nfp_e14") +
                         " set st_tipo_desconto = coalesce(st_tipo_desconto, 'V'), st_ordem_ac_dc = 'D' "
                         " where st_contador_doc = ? and st_ecf = ? ",
                     {contador, ecf});
  if (acrescimo > 0)
    cnnBanco.Execute(" update " + tabelaNfp("nfp_e14") +
                         " set st_tipo_acrescimo = coalesce(st_tipo_acrescimo, 'V'), st_ordem_ac_dc = 'A' "
                         " where st_contador_doc = ? and st_ecf = ? ",
                     {contador, ecf});
}

CupomGuardado GuardaCupom(qint32 contador) {
  CupomGuardado linhas;
  const QString ecf = LeNumeroFabricacaoECF();
  // The coupon's rows, and the documents the sale printed after it (its linked receipts: the
  // printer counts them whatever becomes of the sale).
  const struct {
    const char *tabela, *coluna, *coo, *comparacao, *ecf;
  } tabelas[] = {{"nfp_e14", "st_codigo", "st_contador_doc", "=", "st_ecf"},
                 {"nfp_e15", "it_codigo", "it_contador_doc", "=", "it_ecf"},
                 {"nfp_e21", "fp_codigo", "fp_num_coo", "=", "fp_ecf"},
                 {"nfp_e16", "de_codigo", "de_num_coo", ">", "de_ecf"}};
  for (const auto& t : tabelas) {
    QSqlQuery q = cnnBanco.Run(QStringLiteral(" select * from %1 where %2 %3 ? and %4 = ? order by %5 ")
                                   .arg(tabelaNfp(t.tabela), QString::fromLatin1(t.coo), QString::fromLatin1(t.comparacao),
                                        QString::fromLatin1(t.ecf), QString::fromLatin1(t.coluna)),
                               {contador, ecf});
    while (q.next()) linhas.append({QString::fromLatin1(t.tabela), QString::fromLatin1(t.coluna), q.record()});
  }
  return linhas;
}

void RegravaCupom(const CupomGuardado& linhas) {
  // The columns of a kept row but its code.
  auto colunasDe = [](const LinhaGuardada& l) {
    QStringList c;
    for (int i = 0; i < l.registro.count(); ++i)
      if (l.registro.fieldName(i).compare(l.coluna, Qt::CaseInsensitive) != 0) c << l.registro.fieldName(i);
    return c;
  };
  // Each table's rows together, under new codes, in the order kept.
  for (qsizetype i = 0; i < linhas.size();) {
    const LinhaGuardada& primeira = linhas[i];
    const QStringList colunas = colunasDe(primeira);
    QList<QVariantList> valores;
    for (; i < linhas.size() && linhas[i].tabela == primeira.tabela && linhas[i].coluna == primeira.coluna &&
           colunasDe(linhas[i]) == colunas;
         ++i) {
      QVariantList v;
      for (const QString& c : colunas) v << linhas[i].registro.value(c);
      valores << v;
    }
    insereNfp(primeira.tabela.toLatin1().constData(), primeira.coluna.toLatin1().constData(), colunas, valores);
  }
}

void GravaCupomSemVendaE14(qint32 contador) {
  const QString ecf = LeNumeroFabricacaoECF();
  const auto existe = existeNfp(" select st_codigo from " + tabelaNfp("nfp_e14") + " where st_contador_doc = ? and st_ecf = ? ",
                                {contador, ecf});
  if (!existe || *existe) return;
  const QDate data = QDate::fromString(LeDataImpressora(), QStringLiteral("dd/MM/yyyy"));
  const CodigoNfp codigo = codigoNfp("nfp_e14", "st_codigo");
  cnnBanco.Execute(" insert into " + tabelaNfp("nfp_e14") +
                       " (st_codigo, st_contador_doc, st_num_coo, st_dt_inicio_emissao, st_ecf, st_cancelado) values (" +
                       codigo.texto + ", ?, ?, ?, ?, 'N') ",
                   codigo.valor + QVariantList{contador, QString::number(contador),
                                               data.isValid() ? QVariant(data.startOfDay()) : QVariant(), ecf});
}

void GravaDocumentoE16(const QString& denominacao) {
  const QString ecf = LeNumeroFabricacaoECF();
  const qint64 coo = LeContadorOrdemOperacao();
  qint64 crz = LeContadorReducaoZ();
  if (denominacao != QLatin1String("RZ")) ++crz;
  GravaDocumentoE16(denominacao, ecf, coo, crz, hojeNfp(), horaNfp());
}

void GravaDocumentoE16(const QString& denominacao, const QString& ecf, qint64 coo, qint64 crz, const QDateTime& dia,
                       const QString& hora) {
  // Its statements without a savepoint each: its caller undoes the transaction, or the savepoint
  // it took for the row, on a failure. Whether the row is there and its code, read together.
  const db::Connection::SemGuarda semGuarda(cnnBanco);
  QVector<db::Connection::Leitura> leituras{
      {" select de_codigo from " + tabelaNfp("nfp_e16") + " where de_num_coo = ? and de_ecf = ? ", {coo, ecf}}};
  leituraDeCodigos(leituras, "nfp_e16", "de_codigo", 1);
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, leituras, lidas) || !lidas[0].isEmpty()) return;
  const CodigoNfp codigo = codigoLido("nfp_e16", "de_codigo", lidas.value(1));
  cnnBanco.Execute(" insert into " + tabelaNfp("nfp_e16") +
                       " (de_codigo, de_num_coo, de_num_gnf, de_num_grg, de_num_cdc, de_num_crz, de_denominacao,"
                       " de_dt_final, de_ecf, de_hr_final) values (" + codigo.texto +
                       ", ?, 0, 0, 0, ?, ?, ?, ?, ?) ",
                   codigo.valor + QVariantList{coo, crz, denominacao, dia, ecf, hora});
}

QList<ReducaoLida::Totalizador> LeTotalizadoresParciais() {
  QList<ReducaoLida::Totalizador> r;
  const QString tabela = LeTabelaAliquotas();
  const int entradas = static_cast<int>(std::nearbyint(tabela.size() / 7.0));  // halves to even
  for (int i = 1; i <= entradas; ++i) {
    const QString entrada = tabela.mid(7 * i - 7, 7);
    r.append({entrada, LeTotalizadorParcial(entrada.left(2))});
  }
  r.append({QStringLiteral("F0"), LeTotalizadorF0()});
  r.append({QStringLiteral("I0"), LeTotalizadorI0()});
  r.append({QStringLiteral("N0"), LeTotalizadorN0()});
  return r;
}

qint64 ContaItensE15(qint32 contador) {
  QSqlQuery q = cnnBanco.Run(" select count(*) from " + tabelaNfp("nfp_e15") + " where it_contador_doc = ? and it_ecf = ? ",
                             {contador, LeNumeroFabricacaoECF()});
  return q.next() ? q.value(0).toLongLong() : 0;
}

void GravaItensSemVendaE15(qint32 contador, const QList<ReducaoLida::Totalizador>& partes) {
  const QString ecf = LeNumeroFabricacaoECF();
  QList<ItemNfp> itens;
  for (const ReducaoLida::Totalizador& p : partes) {
    if (p.valor <= 0) continue;
    itens << ItemNfp{contador, contador, int(itens.size()) + 1, QStringLiteral("ITENS DE VENDA INTERROMPIDA"), 1000, p.valor,
                     0, p.valor, p.nome.trimmed(), QStringLiteral("T"), ecf, QStringLiteral("UN"), QString()};
  }
  insereItensNfp(itens);
}

ReducaoLida LeReducao(qint64 vendaBruta) {
  ReducaoLida r;
  r.ecf = LeNumeroFabricacaoECF();
  r.crzLido = LeContadorReducaoZ();
  r.crz = r.crzLido + 1;
  r.coo = LeContadorOrdemOperacao() + 1;
  r.cro = LeContadorReinicioOperacao();
  r.hoje = hojeNfp();
  r.hora = horaNfp();
  r.issqn = LeIndicadorDescontoIssqn();
  r.vendaBruta = vendaBruta;
  r.grandeTotal = LeGrandeTotal();
  r.totalizadores = LeTotalizadoresParciais();
  // The day's cancellations, discounts and surcharges of the ICMS sales.
  r.totalizadores.append({QStringLiteral("Can-T"), LeTotalizadorCancelamentos()});
  r.totalizadores.append({QStringLiteral("DT"), LeTotalizadorDescontos()});
  r.totalizadores.append({QStringLiteral("AT"), LeTotalizadorAcrescimos()});
  return r;
}

namespace {

// The detail-tape parameters the reduction's rows carry.
const QStringList& codigosReducao() {
  static const QStringList c{"12", "25", "26", "27", "29", "30", "31", "32", "33", "35"};
  return c;
}

// The reduction's rows (nfp_e12, nfp_e01, nfp_e02 with `e12`; nfp_e13 with `e13`), each only when
// absent: what is there, the parameters and the codes read together, the rows written together.
// Its statements without a savepoint each: its caller undoes the whole transaction on a failure.
void gravaReducao(const ReducaoLida& r, bool e12, bool e13) {
  const QString& ecf = r.ecf;
  const qint64 crz = r.crz;
  const db::Connection::SemGuarda semGuarda(cnnBanco);
  QVector<db::Connection::Leitura> leituras{
      {" select max(st_dt_inicio_emissao) as data_movimento from " + tabelaNfp("nfp_e14") + " where st_ecf = ? ", {ecf}},
      {" select rz_num_crz from " + tabelaNfp("nfp_e12") + " where rz_num_crz = ? and rz_ecf = ? ", {crz, ecf}},
      {" select ie_codigo from " + tabelaNfp("nfp_e01") + " where ie_ecf = ? and ie_crz_final = ? ", {ecf, crz}},
      {" select ic_codigo from " + tabelaNfp("nfp_e02") + " where ic_ecf = ? and ic_crz = ? ", {ecf, crz}},
      {" select drz_crz from " + tabelaNfp("nfp_e13") + " where drz_crz = ? and drz_ecf = ? ", {crz, ecf}},
      ParametrosEcf::Lidos::Leitura(codigosReducao(), ecf)};
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, leituras, lidas)) return;
  FuncoesDiv::LeiturasProntas prontas;
  prontas.guarda(cnnBanco, leituras, lidas);
  const bool semE01 = e12 && lidas[2].isEmpty(), semE02 = e12 && lidas[3].isEmpty();
  // The codes of the new rows, read together too.
  QVector<db::Connection::Leitura> codigos;
  if (semE01) leituraDeCodigos(codigos, "nfp_e01", "ie_codigo", 1);
  if (semE02) leituraDeCodigos(codigos, "nfp_e02", "ic_codigo", 1);
  QVector<QVector<QVariantList>> codigosLidos;
  if (!codigos.isEmpty() && !abreLeituras(cnnBanco, codigos, codigosLidos)) return;
  const ParametrosEcf::Lidos par(codigosReducao(), ecf);
  // This printer's parameter: nothing without its number.
  const auto daEcf = [&](const char* codigo) { return ecf.isEmpty() ? QString() : par.valor(codigo, ecf); };
  if (e12) {
    const QVariant maior = lidas[0].isEmpty() ? QVariant() : lidas[0].constFirst().value(0);
    const QDateTime movimento = vb::IsNull(maior) || !maior.isValid() ? r.hoje.addDays(-1) : vb::CDate(maior);
    if (lidas[1].isEmpty())
      cnnBanco.Adia(" insert into " + tabelaNfp("nfp_e12") +
                        " (rz_num_coo, rz_num_cro, rz_dt_movimento, rz_dt_emissao, rz_hr_emissao, rz_venda_bruta_diaria,"
                        " rz_flag_desc_issqn, rz_num_crz, rz_ecf) values (?, ?, ?, ?, ?, ?, ?, ?, ?) ",
                    {r.coo, r.cro, movimento, r.hoje, r.hora, r.vendaBruta, r.issqn, crz, ecf});
    if (semE01) {
      const CodigoNfp codigo = codigoLido("nfp_e01", "ie_codigo", codigosLidos.value(0));
      cnnBanco.Adia(" insert into " + tabelaNfp("nfp_e01") +
                        " (ie_codigo, ie_cnpj_estab, ie_cmd_geracao, ie_ecf, ie_ver_biblioteca, ie_ver_ato_cotepe,"
                        " ie_crz_inicial, ie_crz_final, ie_dt_inicial, ie_dt_final) values (" +
                        codigo.texto + ", ?, ?, ?, ?, ?, ?, ?, ?, ?) ",
                    codigo.valor + QVariantList{par.valor("25", {}), par.valor("26", {}), ecf, daEcf("27"), par.valor("12", {}),
                                                r.crzLido, crz, movimento, movimento});
    }
    if (semE02) {
      const QString& gt = r.grandeTotal;
      bool gtOk = false;
      const qint64 grandeTotal = gt.toLongLong(&gtOk);
      if (!gtOk && !gt.isEmpty()) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
      const CodigoNfp codigo = codigoLido("nfp_e02", "ic_codigo", codigosLidos.value(semE01 ? 1 : 0));
      cnnBanco.Adia(" insert into " + tabelaNfp("nfp_e02") +
                        " (ic_codigo, ic_cnpj_contribuinte, ic_insc_estadual, ic_nome_contribuinte, ic_endereco,"
                        " ic_data_cadastro, ic_hora_cadastro, ic_cro, ic_ecf, ic_num_usuario, ic_gt, ic_data_reducao, ic_crz)"
                        " values (" + codigo.texto + ", ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?) ",
                    codigo.valor + QVariantList{par.valor("25", {}), par.valor("29", {}), par.valor("30", {}).left(40),
                                                par.valor("31", {}).left(120), nuloSeVazioNfp(daEcf("32")),
                                                nuloSeVazioNfp(daEcf("33")), nuloSeVazioNfp(daEcf("35")),
                                                ecf, gtOk ? grandeTotal : 0, r.hoje, crz});
    }
  }
  if (e13 && lidas[4].isEmpty()) {
    gravacao::InsercaoEmLote lote(QStringLiteral("nfp_e13"));
    static const QStringList colunas{"drz_crz", "drz_totalizador", "drz_valor_acumulado", "drz_ecf"};
    for (const ReducaoLida::Totalizador& t : r.totalizadores) lote.add(colunas, {r.crz, t.nome, t.valor, r.ecf});
    lote.grava(cnnBanco);
  }
  cnnBanco.EnviaAdiados();
}

}  // namespace

void GravaReducao(const ReducaoLida& r) { gravaReducao(r, true, true); }

void GravaReducaoE12(qint64 vendaBruta) { GravaReducaoE12(LeReducao(vendaBruta)); }
void GravaTotalizadoresE13() { GravaTotalizadoresE13(LeReducao(0)); }

void GravaReducaoE12(const ReducaoLida& r) { gravaReducao(r, true, false); }
void GravaTotalizadoresE13(const ReducaoLida& r) { gravaReducao(r, false, true); }

}  // namespace FuncoesNfp
