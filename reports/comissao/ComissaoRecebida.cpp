#include "reports/comissao/ComissaoRecebida.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

using namespace FuncoesDiv;

namespace Comissao {

namespace {

using Raw = __int128;

// An amount of a row in ten-thousandths; a missing one ends the run.
Raw valorCr(const QVariant& v, const char* coluna) {
  if (v.isNull())
    throw vb::Error(vb::ErrInvalidUseOfNull, QStringLiteral("Valor ausente em %1.").arg(QLatin1String(coluna)));
  if (v.typeId() == QMetaType::Double) return vb::Currency(v.toDouble()).raw();
  if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
    return Raw(v.toLongLong()) * vb::Currency::Scale;
  return vb::Currency::parse(v.toString()).raw();
}

// A line's commission percentage in ten-thousandths: a line without one (a product that pays
// no commission, written so by other programs and imports) earns none.
Raw taxaCr(const QVariant& v) { return v.isNull() ? 0 : valorCr(v, "item_comissao"); }

// num / den in ten-thousandths, half away from zero; a zero divisor ends the run.
vb::Currency quocienteCr(Raw num, Raw den, const char* divisor) {
  if (den == 0)
    throw vb::Error(vb::ErrDivisionByZero, QStringLiteral("Divisão por zero: %1 igual a zero.").arg(QLatin1String(divisor)));
  if (den < 0) num = -num, den = -den;
  const Raw q = (num >= 0 ? num + den / 2 : num - den / 2) / den;
  return vb::Currency::fromRaw(qint64(q));
}

// The receivable movements of a payment over receber_movto B, receber_detalhe C and receber D
// (and the tables `junto` adds to the from clause).
QString pagamentosCr(const QString& junto = {}) {
  return " from" + NomeTabela("receber_movto") + "B," + NomeTabela("receber_detalhe") + "C," + NomeTabela("receber") +
         "D" + junto + " where B.emp_codigo = C.emp_codigo and B.rec_docto = C.rec_docto and B.rd_parcela = C.rd_parcela"
         " and B.emp_codigo = D.emp_codigo and B.rec_docto = D.rec_docto";
}

QString referenciaCr(const QString& t) {
  return t + ".ped_numero" + ConcatSQL() + "'/'" + ConcatSQL() + t + ".ped_compl";
}

struct LinhaCr {
  QVariant vendedor, nome, data, docto, cliente, nomeCliente;
  vb::Currency total, percentual, comissao;
};

// The run's rows, written many at a time (see PreencheRecebimentos).
db::BatchInsert*& loteCr() {
  static db::BatchInsert* l = nullptr;
  return l;
}

void gravaCr(const LinhaCr& l) {
  loteCr()->add({Sessao::EstacaoRelatorio(), l.vendedor, l.nome, l.data, l.docto, l.cliente, l.nomeCliente, l.total,
                 l.percentual,
                 l.comissao});
}

// The bar over both passes at once: the receipt pass fills it to 80 %, the cheque pass the rest.
void progressoCr(const db::Recordset& rs, double de, double ate) {
  if (rs.RecordCount() > 0) Progresso(de + double(rs.AbsolutePosition()) / rs.RecordCount() * (ate - de));
}

// An order's key as a text: establishment, number and complement.
QString chavePedidoCr(const QVariant& est, const QVariant& numero, const QVariant& complemento) {
  return QString::number(est.toLongLong()) + u'|' + QString::number(numero.toLongLong()) + u'|' + complemento.toString();
}

// A line of an order paid in the period, with what the receipt pass needs of its order.
struct LinhaPedidoCr {
  QVariant pedido, total, taxa, vendedor, nome, cliente, nomeCliente;
};

// The receipt pass: each payment in the period, less the part paid by the cheques of the same
// payment, spread over its order's lines. Only the current company's payments: a seller's code
// names another person in another company, and the cheque pass and the seller list are the
// company's too.
bool passoRecebimentosCr(const QString& ini, const QString& fin) {
  db::Recordset pagamentos;
  // Each payment with K, the part of its payment (same movement, login and day) paid by cheque,
  // and T, that payment's total, read in the same statement. K and T are summed once per
  // payment over the period's days and joined: a sum per row, over the rows of its day, grew
  // with the square of a day's payments.
  const QString periodo = QStringLiteral(" between ? and ?");
  const QVariant de = DataValor(ini), ate = DataValor(fin);
  strSql = "select P.*, K.vesk_k, T.vesk_t from (select " + referenciaCr("D") +
           " as ped, D.est_codigo, D.ped_numero, D.ped_compl, B.*" + pagamentosCr() + " and B.emp_codigo = ? and B.rm_data" +
           periodo + ") P left join (select emp_codigo, movto_seq, login_id, chq_data, sum(chq_valor) as vesk_k from" +
           NomeTabela("cheques") + "where emp_codigo = ? and chq_data" + periodo +
           " group by emp_codigo, movto_seq, login_id, chq_data) K on K.emp_codigo = P.emp_codigo and K.movto_seq ="
           " P.movto_seq and K.login_id = P.login_id and K.chq_data = P.rm_data left join (select emp_codigo,"
           " movto_seq, rm_data, login_id, sum(rm_valor) as vesk_t from" +
           NomeTabela("receber_movto") + "where emp_codigo = ? and rm_data" + periodo +
           " group by emp_codigo, movto_seq, rm_data, login_id) T on T.emp_codigo = P.emp_codigo and T.movto_seq ="
           " P.movto_seq and T.rm_data = P.rm_data and T.login_id = P.login_id order by P.rm_data, P.movto_seq";
  if (!abretabela(pagamentos, strSql, cnnBanco, 1,
                  {int(intEmpresa), de, ate, int(intEmpresa), de, ate, int(intEmpresa), de, ate}))
    return false;
  // The lines of every order paid in the period, read once: each order's lines under its
  // salespeople (joined with colaboradores) and its customer (with clifor).
  QHash<QString, QList<LinhaPedidoCr>> linhasDe;
  {
    db::Recordset linhas;
    strSql = "select A.est_codigo, A.ped_numero, A.ped_compl, A.ped_total, B.item_total, B.item_comissao, B.col_codigo,"
             " C.col_nome, D.cf_codigo, D.cf_nome from" +
             NomeTabela("pedidos") + "A," + NomeTabela("pedidos_itens") + "B," + NomeTabela("colaboradores") + "C," +
             NomeTabela("clifor") +
             "D where A.emp_codigo = ? and A.emp_codigo = B.emp_codigo and A.est_codigo = B.est_codigo"
             " and A.ped_numero = B.ped_numero and A.ped_compl = B.ped_compl and A.emp_codigo = C.emp_codigo"
             " and B.col_codigo = C.col_codigo and A.cf_docto = D.cf_docto and exists (select 1" +
             pagamentosCr() + " and B.emp_codigo = A.emp_codigo and D.est_codigo = A.est_codigo and"
             " D.ped_numero = A.ped_numero and D.ped_compl = A.ped_compl and B.rm_data between ? and ?)"
             " order by A.est_codigo, A.ped_numero, A.ped_compl, B.item_numero";
    if (!abretabela(linhas, strSql, cnnBanco, 1, {int(intEmpresa), de, ate})) return false;
    for (; !linhas.Eof(); linhas.MoveNext()) {
      TrabalhoLongo::Vez();  // a year's lines take a while: the windows repaint meanwhile
      linhasDe[chavePedidoCr(linhas.value("est_codigo"), linhas.value("ped_numero"), linhas.value("ped_compl"))]
          << LinhaPedidoCr{linhas.value("ped_total"), linhas.value("item_total"), linhas.value("item_comissao"),
                           linhas.value("col_codigo"), linhas.value("col_nome"), linhas.value("cf_codigo"),
                           linhas.value("cf_nome")};
    }
  }
  for (; !pagamentos.Eof(); pagamentos.MoveNext()) {
    const QVariant est = pagamentos.value("est_codigo"), numero = pagamentos.value("ped_numero"),
                   complemento = pagamentos.value("ped_compl");
    if (est.isNull() || numero.isNull() || complemento.isNull()) continue;
    progressoCr(pagamentos, 0, 80);
    const QVariant data = pagamentos.value("rm_data");
    const Raw k = pagamentos.value("vesk_k").isNull() ? 0 : valorCr(pagamentos.value("vesk_k"), "chq_valor");
    const Raw t = pagamentos.value("vesk_t").isNull() ? 0 : valorCr(pagamentos.value("vesk_t"), "rm_valor");
    const Raw valor = valorCr(pagamentos.value("rm_valor"), "rm_valor");
    // R = rm_valor - rm_valor * K / T = rm_valor * (T - K) / T, kept as that fraction.
    if (t == 0) quocienteCr(valor, 0, "total do pagamento");
    const Raw rNum = valor * (t - k);
    if (rNum == 0) continue;
    for (const LinhaPedidoCr& a : linhasDe.value(chavePedidoCr(est, numero, complemento))) {
      const Raw item = valorCr(a.total, "item_total");
      const Raw pedido = valorCr(a.pedido, "ped_total");
      const Raw taxa = taxaCr(a.taxa);
      // TOTAL = item_total / ped_total * R; COMISSAO = TOTAL * item_comissao / 100.
      const Raw num = item * rNum, den = pedido * t;
      if (den == 0) quocienteCr(num, 0, "ped_total");
      LinhaCr l{a.vendedor,
                a.nome,
                data,
                pagamentos.value("ped"),
                a.cliente,
                a.nomeCliente,
                quocienteCr(num, den, "ped_total"),
                vb::Currency::fromRaw(qint64(taxa)),
                quocienteCr(num * taxa, den * 100 * vb::Currency::Scale, "ped_total")};
      gravaCr(l);
    }
  }
  return true;
}

// The cheque pass: each cheque of the company good for a day of the period, spread over the
// lines of the orders its payment settled, credited to the cheque's salesperson. The orders of
// every cheque's payment, and their lines, are read once for all the cheques.
bool passoChequesCr(const QString& ini, const QString& fin) {
  const QVariant de = DataValor(ini), ate = DataValor(fin);
  db::Recordset cheques;
  strSql = "select C.cf_codigo, C.cf_nome, B.col_nome, A.* from" + NomeTabela("cheques") + "A," +
           NomeTabela("colaboradores") + "B," + NomeTabela("clifor") +
           "C where A.emp_codigo = ? and A.chq_para between ? and ?"
           " and A.emp_codigo = B.emp_codigo and A.col_codigo = B.col_codigo and A.cf_docto = C.cf_docto"
           " order by A.rec_docto";
  if (!abretabela(cheques, strSql, cnnBanco, 1, {int(intEmpresa), de, ate})) return false;
  // A payment's movements B joined to the period's cheques Q of the same day, movement and login
  // (a payment of several cheques comes once for each); the orders they settled as a table O.
  const QString chequesQ = "," + NomeTabela("cheques") + "Q";
  const QString deCheques =
      " and Q.emp_codigo = ? and Q.chq_para between ? and ? and B.emp_codigo = Q.emp_codigo and B.rm_data = Q.chq_data"
      " and B.movto_seq = Q.movto_seq and B.login_id = Q.login_id";
  // Each payment's orders, by payment and then as each cheque read them (by reference).
  const auto chavePagamento = [](const QVariant& data, const QVariant& seq, const QVariant& login) {
    const QDateTime d = data.toDateTime();
    return (d.isValid() ? d.toString(Qt::ISODateWithMs) : data.toString()) + u'|' + seq.toString() + u'|' +
           login.toString();
  };
  QHash<QString, QList<QVariantList>> pedidosDe;
  {
    db::Recordset pagamento;
    strSql = "select B.rm_data, B.movto_seq, B.login_id, D.emp_codigo, D.est_codigo, D.ped_numero, D.ped_compl, " +
             referenciaCr("D") + " as ped" + pagamentosCr(chequesQ) + deCheques +
             " order by B.rm_data, B.movto_seq, B.login_id, ped";
    if (!abretabela(pagamento, strSql, cnnBanco, 1, {int(intEmpresa), de, ate})) return false;
    QSet<QString> vistos;
    for (; !pagamento.Eof(); pagamento.MoveNext()) {
      const QVariantList chave{pagamento.value("emp_codigo"), pagamento.value("est_codigo"),
                               pagamento.value("ped_numero"), pagamento.value("ped_compl")};
      if (chave[1].isNull() || chave[2].isNull() || chave[3].isNull()) continue;
      const QString pago =
          chavePagamento(pagamento.value("rm_data"), pagamento.value("movto_seq"), pagamento.value("login_id"));
      const QString k = pago + u'|' + chave[0].toString() + '|' + chave[1].toString() + '|' + chave[2].toString() + '|' +
                        chave[3].toString();
      if (vistos.contains(k)) continue;
      vistos.insert(k);
      pedidosDe[pago] << chave;
    }
  }
  // The lines of those orders, by order.
  struct GrupoCr {
    QVariant ped, taxa;
    Raw soma;
  };
  QHash<QString, QList<GrupoCr>> gruposDe;
  {
    db::Recordset linhas;
    strSql = "select P.est_codigo, P.ped_numero, P.ped_compl, " + referenciaCr("P") +
             " as ped, I.item_comissao, I.col_codigo, C.col_nome, sum(I.item_total) as g from" + NomeTabela("pedidos") +
             "P," + NomeTabela("pedidos_itens") + "I," + NomeTabela("colaboradores") +
             "C, (select distinct D.emp_codigo, D.est_codigo, D.ped_numero, D.ped_compl" + pagamentosCr(chequesQ) +
             deCheques +
             ") O where P.emp_codigo = ? and O.emp_codigo = P.emp_codigo and O.est_codigo = P.est_codigo"
             " and O.ped_numero = P.ped_numero and O.ped_compl = P.ped_compl"
             " and P.emp_codigo = I.emp_codigo and P.est_codigo = I.est_codigo and P.ped_numero = I.ped_numero"
             " and P.ped_compl = I.ped_compl and P.emp_codigo = C.emp_codigo and I.col_codigo = C.col_codigo"
             " group by P.est_codigo, P.ped_numero, P.ped_compl, I.item_comissao, I.col_codigo, C.col_nome"
             " order by P.est_codigo, P.ped_numero, P.ped_compl, I.item_comissao, I.col_codigo";
    if (!abretabela(linhas, strSql, cnnBanco, 1, {int(intEmpresa), de, ate, int(intEmpresa)})) return false;
    for (; !linhas.Eof(); linhas.MoveNext())
      gruposDe[chavePedidoCr(linhas.value("est_codigo"), linhas.value("ped_numero"), linhas.value("ped_compl"))]
          << GrupoCr{linhas.value("ped"), linhas.value("item_comissao"), valorCr(linhas.value("g"), "item_total")};
  }
  for (; !cheques.Eof(); cheques.MoveNext()) {
    progressoCr(cheques, 80, 100);
    const Raw v = valorCr(cheques.value("chq_valor"), "chq_valor");
    const QList<QVariantList> pedidos =
        pedidosDe.value(chavePagamento(cheques.value("chq_data"), cheques.value("movto_seq"), cheques.value("login_id")));
    if (pedidos.isEmpty()) continue;
    QList<GrupoCr> grupos;
    Raw a = 0;
    for (const QVariantList& p : pedidos)
      for (const GrupoCr& g : gruposDe.value(chavePedidoCr(p[1], p[2], p[3]))) {
        grupos.append(g);
        a += g.soma;
      }
    std::stable_sort(grupos.begin(), grupos.end(),
                     [](const GrupoCr& x, const GrupoCr& y) { return x.ped.toString() < y.ped.toString(); });
    for (const GrupoCr& g : grupos) {
      const Raw taxa = taxaCr(g.taxa);
      // TOTAL = G / A * V; COMISSAO = item_comissao * TOTAL / 100.
      const Raw num = g.soma * v;
      const vb::Currency total = quocienteCr(num, a, "total das linhas");
      if (num * taxa == 0) continue;
      const QVariant nomeCliente = cheques.value("cf_nome").isNull() ? QVariant(QStringLiteral("."))
                                                                     : cheques.value("cf_nome");
      gravaCr({cheques.value("col_codigo"), cheques.value("col_nome"), cheques.value("chq_data"), g.ped,
               cheques.value("cf_codigo"), nomeCliente, total, vb::Currency::fromRaw(qint64(taxa)),
               quocienteCr(num * taxa, a * 100 * vb::Currency::Scale, "total das linhas")});
    }
  }
  return true;
}

}  // namespace

void LimpaRecebimentos() {
  strCmd = "delete from" + NomeTabela("spool_comissao_rec") + "where estacao = ?";
  cnnBanco.Execute(strCmd, {Sessao::EstacaoRelatorio()});
}

bool PreencheRecebimentos(const QString& ini, const QString& fin) {
  Progresso(0);
  LimpaRecebimentos();
  // The run's rows in one transaction, many at a time (a COPY a batch on PostgreSQL): a commit
  // per row (or per batch) would sync the file each time. A failure leaves none of the run's
  // rows behind.
  bool ok = false;
  TransacaoInteira([&] {
    db::BatchInsert lote(cnnBanco, NomeTabela("spool_comissao_rec"),
                         {"estacao", "col_codigo", "col_nome", "data_venda", "rec_docto", "cf_codigo", "cf_nome", "total",
                          "percentual", "comissao"},
                         db::BatchInsert::Way::Copy);
    loteCr() = &lote;
    struct Fim {
      ~Fim() { loteCr() = nullptr; }
    } fim;
    ok = passoRecebimentosCr(ini, fin) && passoChequesCr(ini, fin);
    lote.flush();
  });
  return ok;
}

QString FonteRecebimentos(int vendedor, QVariantList& valores) {
  valores << Sessao::EstacaoRelatorio();
  QString sql = "select estacao, col_codigo, col_nome, data_venda, rec_docto, cf_codigo, cf_nome, percentual,"
                " sum(total) as tot, sum(comissao) as com from" +
                NomeTabela("spool_comissao_rec") + "where estacao = ?";
  if (vendedor != 0) {
    sql += " and col_codigo = ?";
    valores << vendedor;
  }
  return sql +
         " group by estacao, col_codigo, col_nome, data_venda, rec_docto, cf_codigo, cf_nome, percentual"
         " order by col_codigo, rec_docto";
}

}  // namespace Comissao
