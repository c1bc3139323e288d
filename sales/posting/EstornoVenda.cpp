// The reversal of a recorded sale, part by part, by the keys of its trail.

#include "sales/posting/EstornoVenda.h"
#include "sales/posting/Travas.h"

#include "sales/posting/GravaVenda.h"
#include "sales/posting/GravacaoFinanceiro.h"
#include "sales/posting/GravacaoMercadorias.h"
#include "sales/posting/StatusPedido.h"

#include "common/FuncoesDiv.h"
#include "common/regras/Regras_Caixa.h"

#include "platform/db/Connection.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QMap>

namespace vendas {

using financeiro::CaixaFechado;
using financeiro::Coluna;
using financeiro::Dinheiro;
using financeiro::SemValor;
using mercadorias::kOndePedido;
using mercadorias::ValoresChave;

namespace {

QString estTabela(const char* t) { return FuncoesDiv::NomeTabela(QString::fromLatin1(t)); }

// The stored status and type of the trail's order.
EstadoGravacao estEstado(db::Connection& cn, const ChavePedido& chave) {
  VendaDocumento d;
  d.chave = chave;
  EstadoGravacao e;
  LeEstadoAnterior(cn, d, e);
  return e;
}

// The drawer movements of a cash trail: the company's, user's, sale day's and sequence's.
const QString kEstOndeCaixa =
    QStringLiteral(" where emp_codigo = ? and login_id = ? and movto_seq = ? and cx_data >= ? and cx_data < ?");
QVariantList estChaveCaixa(const RastroCaixa& c) {
  return {int(c.emp_codigo), c.login_id, c.movto_seq, QDateTime(c.movto_data, QTime(0, 0)),
          QDateTime(c.movto_data.addDays(1), QTime(0, 0))};
}

}  // namespace

namespace {

// The trail's first reads: the order's day and movement, its titles, its lines' and returned
// goods' stock keys, whether it has returned goods.
QVector<db::Connection::Leitura> estLeiturasRastro(const ChavePedido& chave) {
  const QVariantList kv = ValoresChave(chave);
  return {
      {"select ped_emissao, ped_data, movto_seq, login_id from" + estTabela("pedidos") + kOndePedido.mid(1), kv},
      {"select rec_docto from" + estTabela("receber") + kOndePedido.mid(1) + " order by rec_docto", kv},
      {"select est_indice, est_docto from" + estTabela("pedidos_itens") + kOndePedido.mid(1) + " order by item_numero", kv},
      {"select est_indice from" + estTabela("pedidos_manut_itens") + kOndePedido.mid(1) + " order by item_numero", kv},
      {"select count(*) from" + estTabela("pedidos_manut") + kOndePedido.mid(1), kv},
  };
}

// The trail from the rows of estLeiturasRastro (`lidas`), its drawer's rows read after them;
// the reads `junto` gives for the trail's titles sent with those, their rows into `lidasJunto`.
using LeiturasJunto = std::function<QVector<db::Connection::Leitura>(const RastroVenda&)>;
RastroVenda estRastro(db::Connection& cn, const ChavePedido& chave, const QVector<QVector<QVariantList>>& lidas,
                      const LeiturasJunto& junto = {}, QVector<QVector<QVariantList>>* lidasJunto = nullptr) {
  RastroVenda r;
  r.pedido = chave;
  r.pedido.ped_compl = chave.ped_compl.toUpper();
  if (lidas[0].isEmpty()) return r;
  const QVariantList& pedido = lidas[0].first();
  const QVariant emissao = pedido[0], data = pedido[1], seq = pedido[2], login = pedido[3];
  for (const QVariantList& l : lidas[1]) r.rec_docto << l[0].toString();
  for (const QVariantList& l : lidas[2]) {
    if (!SemValor(l[0])) r.est_indice << l[0].toInt();
    if (!SemValor(l[1]) && l[1].toInt() != 0) r.est_docto << l[1].toInt();
  }
  for (const QVariantList& l : lidas[3])
    if (!SemValor(l[0])) r.est_indice << l[0].toInt();
  r.devolucao = !lidas[4].isEmpty() && lidas[4].first()[0].toLongLong() > 0;

  const qint64 movto_seq = SemValor(seq) ? 0 : seq.toLongLong();
  const QDate dia = !SemValor(emissao) ? emissao.toDate() : !SemValor(data) ? data.toDate() : QDate();
  const QVector<db::Connection::Leitura> outras = junto ? junto(r) : QVector<db::Connection::Leitura>();
  if (movto_seq == 0 || !dia.isValid()) {
    if (lidasJunto) *lidasJunto = cn.RunKeptLookups(outras);
    return r;
  }
  RastroCaixa c;
  c.emp_codigo = chave.emp_codigo;
  c.login_id = login.toString();
  c.movto_data = dia;
  c.movto_seq = movto_seq;
  QVector<db::Connection::Leitura> leituras{
      {"select cx_data from" + estTabela("mov_caixa") + kEstOndeCaixa + " order by cx_data", estChaveCaixa(c)},
      {"select id from" + estTabela("cheques") + "where emp_codigo = ? and chq_data = ? and movto_seq = ? and login_id = ? order by id",
       {int(c.emp_codigo), dia, movto_seq, c.login_id}},
  };
  leituras += outras;
  QVector<QVector<QVariantList>> caixa = cn.RunKeptLookups(leituras);
  if (lidasJunto) *lidasJunto = caixa.mid(2);
  if (!caixa[0].isEmpty()) c.cx_data = caixa[0].first()[0].toDateTime();
  for (const QVariantList& l : caixa[1]) r.cheques << l[0].toLongLong();
  r.caixa = c;
  return r;
}

RastroVenda estRastro(db::Connection& cn, const ChavePedido& chave) {
  return estRastro(cn, chave, cn.RunKeptLookups(estLeiturasRastro(chave)));
}

}  // namespace

RastroVenda RastroDoPedido(db::Connection& cn, const ChavePedido& chave) {
  if (cn.transactionLevel() > 0) return estRastro(cn, chave);
  // One snapshot for all the reads (and the whole result of each read fetched at once).
  cn.BeginTrans();
  try {
    RastroVenda r = estRastro(cn, chave);
    cn.CommitTrans();
    return r;
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
}

void EstornaTitulos(db::Connection& cn, const RastroVenda& rastro) {
  const ChavePedido& k = rastro.pedido;
  for (const QString& docto : rastro.rec_docto) {
    FuncoesDiv::MensagemStatus(QStringLiteral("Excluindo documento no contas a receber..."));
    const QVariantList titulo{int(k.emp_codigo), docto.trimmed().isEmpty() ? QStringLiteral("0") : docto};
    for (const char* t : {"receber_detalhe", "receber_ccusto", "receber_movto"})
      cn.Adia("delete from" + estTabela(t) + "where emp_codigo = ? and rec_docto = ?", titulo);
    // The title itself by the document it is stored under.
    cn.Adia("delete from" + estTabela("receber") + kOndePedido.mid(1) + " and rec_docto = ?",
               ValoresChave(k) + QVariantList{docto});
  }
}

void EstornaCaixa(db::Connection& cn, const RastroVenda& rastro) {
  if (!rastro.caixa || rastro.caixa->movto_seq == 0) return;
  const RastroCaixa& c = *rastro.caixa;
  struct Movimento {
    QDateTime cx_data;
    vb::Currency cx_valor;
    QString odc_classe;
  };
  QVector<Movimento> movimentos;
  // The movements and the state of the drawer of the sale's day, where they mostly are, read
  // together.
  const QVector<QVector<QVariantList>> lidas = cn.RunKeptLookups({
      {"select cx_data, cx_valor, odc_classe from" + estTabela("mov_caixa") + kEstOndeCaixa + " order by cx_data",
       estChaveCaixa(c)},
      financeiro::LeituraCaixa(c.emp_codigo, c.login_id, c.movto_data),
  });
  for (const QVariantList& l : lidas[0])
    movimentos.push_back({l[0].toDateTime(), Dinheiro(l[1]), SemValor(l[2]) ? QString() : l[2].toString()});
  const QVariantList base{int(c.emp_codigo), c.login_id};
  for (const Movimento& m : movimentos) {
    const QDate dia = m.cx_data.date();
    const bool fechado = dia == c.movto_data ? CaixaFechado(lidas[1], c.login_id, dia)
                                             : CaixaFechado(cn, c.emp_codigo, c.login_id, dia);
    const QVariantList carimbo = base + QVariantList{m.cx_data};
    if (fechado) {
      // The movement's own user's balances: the recording raised those.
      Regras_Caixa::rgr_atu_saldo_caixa(cn, c.emp_codigo, dia, m.cx_valor, m.odc_classe, vb::Currency(),
                                        QStringLiteral("+"), c.login_id);
      struct Parte {
        int esp_codigo;
        vb::Currency valor;
      };
      QVector<Parte> partes;
      QSqlQuery q = cn.RunKeptLookup("select esp_codigo, esp_valor from" + estTabela("mov_caixa_esp") +
                     "where emp_codigo = ? and login_id = ? and cx_data = ? order by id",
                 carimbo);
      while (q.next()) partes.push_back({q.value(0).toInt(), Dinheiro(cn, q, 1)});
      q.finish();
      for (const Parte& p : partes)
        Regras_Caixa::rgr_atu_saldo_especie(cn, c.emp_codigo, dia, p.valor, m.odc_classe, p.esp_codigo, c.login_id);
    }
    FuncoesDiv::MensagemStatus(QStringLiteral("Excluindo divisões por centro de custos..."));
    for (const char* t : {"mov_caixa_cc", "mov_caixa_esp"})
      cn.Adia("delete from" + estTabela(t) + "where emp_codigo = ? and login_id = ? and cx_data = ?", carimbo);
  }
  FuncoesDiv::MensagemStatus(QStringLiteral("Excluindo movimentação..."));
  cn.Adia("delete from" + estTabela("mov_caixa") + kEstOndeCaixa, estChaveCaixa(c));
  for (qint64 id : rastro.cheques) cn.Adia("delete from" + estTabela("cheques") + "where id = ?", {id});
  cn.Adia("delete from" + estTabela("mov_finan") +
                 "where emp_codigo = ? and movto_data = ? and movto_seq = ? and login_id = ?",
             {int(c.emp_codigo), c.movto_data, c.movto_seq, c.login_id.trimmed()});
}

void EstornaLinhas(db::Connection& cn, const RastroVenda& rastro) {
  const EstadoGravacao e = estEstado(cn, rastro.pedido);
  DesfazLinhas(cn, rastro.pedido, e.statusAnterior, e.tipoAnterior, true);
}

void EstornaDevolucao(db::Connection& cn, const RastroVenda& rastro) {
  const EstadoGravacao e = estEstado(cn, rastro.pedido);
  DesfazDevolucao(cn, rastro.pedido, e.statusAnterior, e.tipoAnterior, true);
}

void EstornaPedido(db::Connection& cn, const RastroVenda& rastro) {
  const QVariantList kv = ValoresChave(rastro.pedido);
  for (const char* t : {"pedidos_parcelas", "pedidos_imp", "pedidos"})
    cn.Adia("delete from" + estTabela(t) + kOndePedido.mid(1), kv);
}

namespace {

db::Connection::Leitura estLeituraAlheios(short emp, const QString& docto, qint64 movto_seq, const QDate& dia,
                                          const QString& login) {
  return {"select count(*) from" + estTabela("receber_movto") +
              "where emp_codigo = ? and rec_docto = ? and (movto_seq is null or movto_seq <> ? or "
              "rm_data < ? or rm_data >= ? or login_id is null or upper(login_id) <> ?)",
          {int(emp), docto.trimmed().isEmpty() ? QStringLiteral("0") : docto, movto_seq, QDateTime(dia, QTime(0, 0)),
           QDateTime(dia.addDays(1), QTime(0, 0)), login.trimmed().toUpper()}};
}

bool estAlheios(const QVector<QVariantList>& lidas) {
  return !lidas.isEmpty() && !lidas.first().isEmpty() && lidas.first().first().toLongLong() > 0;
}

}  // namespace

bool MovimentosAlheios(db::Connection& cn, short emp, const QString& docto, qint64 movto_seq, const QDate& dia,
                       const QString& login) {
  const db::Connection::Leitura leitura = estLeituraAlheios(emp, docto, movto_seq, dia, login);
  if (cn.transactionLevel() == 0)
    if (const auto* lida = FuncoesDiv::LeiturasProntas::procura(cn, leitura)) return estAlheios(*lida);
  return estAlheios(cn.RunKeptLookups({leitura})[0]);
}

std::pair<QString, QVariantList> LeituraMovimentosAlheios(short emp, const QString& docto, qint64 movto_seq,
                                                          const QDate& dia, const QString& login) {
  return estLeituraAlheios(emp, docto, movto_seq, dia, login);
}

namespace {

// The printed coupon's payments come from the order's condition and its instalments by kind
// and value: does the document keep those the stored order holds?
bool estMantemPagamento(db::Connection& cn, const VendaDocumento& doc, const QVariant& condicao) {
  auto texto = [](const QVariant& v) { return SemValor(v) ? QString() : v.toString().trimmed(); };
  if (texto(condicao) != texto(doc.pagamento.cpr_num)) return false;
  QVector<Parcela> novas;
  if (doc.pagamento.geraReceber && !doc.total.isZero()) novas = doc.pagamento.parcelas;
  QSqlQuery q = cn.RunKeptLookup("select parc_numero, parc_valor, parc_condicao from" + estTabela("pedidos_parcelas") +
                           kOndePedido.mid(1) + " order by parc_numero",
                       ValoresChave(doc.chave));
  int i = 0;
  for (; q.next(); ++i) {
    if (i >= novas.size()) return false;
    const Parcela& p = novas[i];
    const QVariant numero = Coluna(cn, q, 0), valor = Coluna(cn, q, 1), tipo = Coluna(cn, q, 2);
    if ((SemValor(numero) ? 0 : numero.toInt()) != p.numero) return false;
    if ((SemValor(valor) ? vb::Currency() : vb::CCur(valor)) != Arred2(p.valor)) return false;
    // A profile that keeps no kind on the instalment row leaves it null.
    if (!SemValor(tipo) && texto(tipo) != p.condicao.trimmed()) return false;
  }
  return i == novas.size();
}

// The printed coupon's items are the stored lines: does the document keep each line (kind,
// product, quantity, unit price, adjustment, value, as the writer rounds them), in any order?
bool estMantemLinhas(db::Connection& cn, const VendaDocumento& doc) {
  auto texto = [](const QString& tipo, const QString& codigo, std::initializer_list<vb::Currency> valores) {
    QStringList t{tipo, codigo.trimmed().toUpper()};
    for (const vb::Currency& v : valores) t << v.toString();
    return t.join(QChar(0x1f));
  };
  QStringList novas, guardadas;
  for (const LinhaProduto& p : doc.produtos)
    novas << texto(p.devolvida ? QStringLiteral("D") : QStringLiteral("P"), p.prod_codigo,
                   {Arred3(p.item_qtde), Arred2(p.item_vlunit), Arred2(p.item_difer), Arred2(p.item_total)});
  for (const LinhaServico& s : doc.servicos)
    novas << texto(QStringLiteral("S"), s.prod_codigo,
                   {Arred3(s.item_qtde), Arred2(s.item_vlunit), Arred2(s.item_difer), Arred2(s.item_total)});
  QSqlQuery q = cn.RunKeptLookup("select prod_tipo, prod_codigo, item_qtde, item_vlunit, item_difer, item_total from" +
                                     estTabela("pedidos_itens") + kOndePedido.mid(1),
                                 ValoresChave(doc.chave));
  while (q.next()) {
    const QString tipo = SemValor(Coluna(cn, q, 0)) ? QString() : q.value(0).toString().trimmed().toUpper();
    guardadas << texto(tipo.isEmpty() ? QStringLiteral("P") : tipo, q.value(1).toString(),
                       {mercadorias::Quantia(cn, q, 2), mercadorias::Quantia(cn, q, 3), mercadorias::Quantia(cn, q, 4),
                        mercadorias::Quantia(cn, q, 5)});
  }
  novas.sort();
  guardadas.sort();
  return novas == guardadas;
}

// The coupon's payments by species: does the document receive the same amount, split the same
// way, as the drawer's movement the sale posted?
bool estMantemEspecies(db::Connection& cn, const VendaDocumento& doc, const RastroVenda& rastro) {
  QMap<int, vb::Currency> novas, guardadas;
  vb::Currency recebido, guardado;
  if (!doc.pagamento.valorRecebido.isZero()) {
    recebido = Arred2(doc.pagamento.valorRecebido);
    for (const financeiro::EspecieGravada& e : financeiro::EspeciesGravadas(doc.pagamento, false))
      novas[e.esp_codigo] += e.valor;
  }
  if (rastro.caixa) {
    const RastroCaixa& c = *rastro.caixa;
    const QVariantList chave{int(c.emp_codigo), c.cx_data, c.login_id};
    QSqlQuery m = cn.RunKeptLookup("select cx_valor from" + estTabela("mov_caixa") +
                                       "where emp_codigo = ? and cx_data = ? and login_id = ?",
                                   chave);
    while (m.next()) guardado += financeiro::Dinheiro(cn, m, 0);
    QSqlQuery e = cn.RunKeptLookup("select esp_codigo, esp_valor from" + estTabela("mov_caixa_esp") +
                                       "where emp_codigo = ? and cx_data = ? and login_id = ?",
                                   chave);
    while (e.next()) guardadas[e.value(0).toInt()] += financeiro::Dinheiro(cn, e, 1);
  }
  // A species of amount 0 is no payment the coupon printed.
  for (auto* m : {&novas, &guardadas})
    for (auto it = m->begin(); it != m->end();) it = it->isZero() ? m->erase(it) : std::next(it);
  return recebido == guardado && novas == guardadas;
}

}  // namespace

ReaberturaVenda ReabreVenda(db::Connection& cn, VendaDocumento& doc, const QString& versao) {
  ReaberturaVenda r;
  doc.regravacao = true;
  doc.chave.ped_compl = doc.chave.ped_compl.toUpper();
  static const QStringList colunas{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
  const QVariantList kv = ValoresChave(doc.chave);
  if (!cn.LockRows(QStringLiteral("pedidos"), colunas, kv, db::RowLock::Update)) {
    r.recusa = RecusaAlteracao::NaoEncontrado;
    return r;
  }
  // The locked row, the trail's first reads and the version, read together under the row's lock.
  QVector<db::Connection::Leitura> leituras{
      {"select ped_status, login_id, movto_seq, ped_numcf, ped_total, cpr_num from" + estTabela("pedidos") +
           kOndePedido.mid(1),
       kv}};
  leituras += estLeiturasRastro(doc.chave);
  const qsizetype desdeVersao = leituras.size();
  if (!versao.isEmpty()) leituras += LeiturasVersao(doc.chave);
  const QVector<QVector<QVariantList>> lidas = cn.RunKeptLookups(leituras);
  const QVariantList linha = lidas[0].isEmpty() ? QVariantList(6) : lidas[0].first();
  const QVariant status = linha[0], seq = linha[2], cupom = linha[3], total = linha[4], condicao = linha[5];
  r.login = SemValor(linha[1]) ? QString() : linha[1].toString().trimmed();
  r.cupom = SemValor(cupom) ? 0 : cupom.toLongLong();
  const qint64 guardada = SemValor(seq) ? 0 : seq.toLongLong();
  if (!SemValor(status) && status.toInt() == 3) {
    r.recusa = RecusaAlteracao::Cancelado;
    return r;
  }
  // A sale with money received belongs to the user who recorded it.
  if (guardada != 0 && r.login.toUpper() != doc.login.trimmed().toUpper()) {
    r.recusa = RecusaAlteracao::OutroUsuario;
    return r;
  }
  // The printer, the mirror and the fiscal file keep the value the coupon printed: the
  // alteration prints nothing, so it cannot change it (the cancellation is the way out).
  if (r.cupom != 0 && (SemValor(total) ? vb::Currency() : vb::CCur(total)) != doc.total) {
    r.recusa = RecusaAlteracao::CupomImpresso;
    return r;
  }
  // Nor its payments: the printer's registers and the mirror keep the forms the coupon printed.
  if (r.cupom != 0 && !estMantemPagamento(cn, doc, condicao)) {
    r.recusa = RecusaAlteracao::PagamentoImpresso;
    return r;
  }
  // The titles' movements of others (judged below) read with the trail's drawer.
  const qint64 seqAlheios = guardada != 0 ? guardada : doc.pagamento.movto_seq;
  QVector<QVector<QVariantList>> alheios;
  const RastroVenda rastro = estRastro(
      cn, doc.chave, lidas.mid(1, desdeVersao - 1),
      [&](const RastroVenda& t) {
        QVector<db::Connection::Leitura> l;
        for (const QString& docto : t.rec_docto)
          l << estLeituraAlheios(doc.chave.emp_codigo, docto, seqAlheios, doc.dataVenda, doc.login);
        return l;
      },
      &alheios);
  // Nor its goods and the money received for them: stock, lines, mirror and file would part
  // from what the coupon printed.
  if (r.cupom != 0 && !estMantemLinhas(cn, doc)) {
    r.recusa = RecusaAlteracao::MercadoriasImpressas;
    return r;
  }
  if (r.cupom != 0 && !estMantemEspecies(cn, doc, rastro)) {
    r.recusa = RecusaAlteracao::PagamentoImpresso;
    return r;
  }
  // Whatever else another window saved since this one showed the order, judged on the locked
  // row (nobody else saves it between this look and the rewrite).
  if (!versao.isEmpty() && VersaoDe(lidas.mid(desdeVersao)) != versao) {
    r.recusa = RecusaAlteracao::AlteradoPorOutro;
    return r;
  }
  if (guardada != 0) doc.pagamento.movto_seq = guardada;
  // The titles about to be removed must hold only what the sale itself posted.
  for (const QVector<QVariantList>& a : std::as_const(alheios))
    if (estAlheios(a)) {
      r.recusa = RecusaAlteracao::Movimentado;
      return r;
    }
  EstornoVenda(cn, rastro, PartesEstorno::Dinheiro());
  return r;
}

void EstornoVenda(db::Connection& cn, const RastroVenda& rastro, const PartesEstorno& partes) {
  if (partes.titulos) EstornaTitulos(cn, rastro);
  if (partes.caixa) EstornaCaixa(cn, rastro);
  // The stock undo reads the stored status: it runs before the order row goes.
  if (partes.linhas) EstornaLinhas(cn, rastro);
  if (partes.devolucao) EstornaDevolucao(cn, rastro);
  if (partes.pedido) EstornaPedido(cn, rastro);
}

DesfechoCancelamento CancelaVenda(db::Connection& cn, const CancelamentoVenda& c) {
  ChavePedido chave = c.pedido;
  chave.ped_compl = chave.ped_compl.toUpper();
  static const QStringList colunas{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
  // Its caller undoes the whole transaction when it fails, so its statements need no savepoint
  // each; the writes still waiting are sent before it returns.
  const db::Connection::SemGuarda semGuarda(cn);
  // The order row first, as a slip confirming it, a reopening and a status change take it; then
  // the stock given back, as a sale locks it (in one order, so two of them never wait on each
  // other crosswise).
  if (!cn.LockRows(QStringLiteral("pedidos"), colunas, ValoresChave(chave), db::RowLock::Update))
    return DesfechoCancelamento::NaoEncontrado;
  TravasVenda travas;
  travas.pedidoGravado(cn, chave);
  travas.componentes(cn, chave.emp_codigo, chave.est_codigo);
  travas.travaGerais(cn);
  // The stored state and the trail read under the products' keys, in their statement. The trail
  // first: the row's rewrite clears the sale day and the recording user it is found by.
  VendaDocumento d;
  d.chave = chave;
  QVector<db::Connection::Leitura> leituras{LeituraEstadoAnterior(d)};
  leituras += estLeiturasRastro(chave);
  const QVector<QVector<QVariantList>> lidas = travas.travaProdutos(cn, leituras);
  EstadoGravacao e;
  LeEstadoAnterior(lidas[0], e);
  if (e.statusAnterior != 2) return DesfechoCancelamento::NaoConfirmado;
  const RastroVenda rastro = estRastro(cn, chave, lidas.mid(1));
  if (c.guardaNota) GuardaNotaCancelada(cn, chave, c.motivo, c.login);
  ReescrevePedidoCancelado(cn, chave, c.status, c.motivo, c.login, c.dataAlteracao);
  EstornoVenda(cn, rastro, PartesEstorno::Dinheiro());
  DevolveLinhasCanceladas(cn, chave, e.tipoAnterior);
  DesfazDevolucao(cn, chave, e.statusAnterior, e.tipoAnterior, true);
  cn.EnviaAdiados();
  return DesfechoCancelamento::Feito;
}

}  // namespace vendas
