// The sale's instalments, its receivable titles (a card title and a general one) with their
// instalments and the settlements of what was received at the desk, and the titles' split
// by chart account and cost centre.

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/GravacaoFinanceiro.h"
#include "common/InsercaoEmLote.h"
#include "sales/posting/Numeracao.h"

namespace vendas {

namespace financeiro {

namespace {

// q / d rounded to a whole number by `regra`, d > 0.
qint64 rcbDivideArredonda(__int128 n, __int128 d, vb::Rounding regra) {
  const bool negativo = n < 0;
  if (negativo) n = -n;
  __int128 q = n / d;
  const __int128 r = n % d;
  switch (regra) {
    case vb::Rounding::HalfAwayFromZero:
      if (2 * r >= d) ++q;
      break;
    case vb::Rounding::HalfEven:
      if (2 * r > d || (2 * r == d && (q % 2) == 1)) ++q;
      break;
    case vb::Rounding::TowardZero:
      break;
  }
  return qint64(negativo ? -q : q);
}

}  // namespace

vb::Currency Fatia(vb::Currency parte, vb::Currency todo, vb::Currency valor, vb::Rounding regra) {
  if (todo.isZero()) throw vb::Error(vb::ErrDivisionByZero, QStringLiteral("Divisão por zero."));
  // parte x valor / todo in ten-thousandths, then in hundredths: one exact quotient.
  __int128 n = __int128(parte.raw()) * valor.raw();
  __int128 d = __int128(todo.raw()) * 100;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  return vb::Currency::fromRaw(rcbDivideArredonda(n, d, regra) * 100);
}

Divisao::Divisao(vb::Currency valor, vb::Currency todo) : valor_(Arred2(valor)), todo_(todo) {}

vb::Currency Divisao::proxima(vb::Currency parte, bool ultima) {
  vb::Currency v = Fatia(parte, todo_, valor_, vb::Rounding::HalfAwayFromZero);
  if (ultima && Arred2(feito_ + v) != valor_) v = valor_ - feito_;
  feito_ += v;
  return v;
}

QVariant Coluna(const db::Connection& cn, const QSqlQuery& q, int i) {
  if (q.isNull(i)) return QVariant();
  return cn.fromDb(q.value(i), false);
}

vb::Currency Dinheiro(const db::Connection& cn, const QSqlQuery& q, int i) { return Dinheiro(Coluna(cn, q, i)); }

vb::Currency Dinheiro(const QVariant& v) { return SemValor(v) ? vb::Currency() : vb::CCur(v); }

QVariant TextoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

QString Historico(short tabela, const QString& posicao) {
  const QString v = FuncoesDiv::LeParametro(tabela, posicao, false, QString()).trimmed();
  return v.isEmpty() ? QStringLiteral("BAIXA") : v.toUpper();
}

db::Connection::Leitura LeituraCaixa(short empresa, const QString& login, const QDate& dia) {
  return {QStringLiteral("select cx_status from") + FuncoesDiv::NomeTabela(QStringLiteral("caixas_status")) +
              QStringLiteral("where emp_codigo = ? and login_id = ? and cx_data >= ? and cx_data < ?"),
          {int(empresa), login, QDateTime(dia, QTime(0, 0)), QDateTime(dia.addDays(1), QTime(0, 0))}};
}

bool CaixaFechado(const QVector<QVariantList>& lidas, const QString& login, const QDate& dia) {
  FuncoesDiv::MensagemStatus(QStringLiteral("Verificando se o caixa já foi fechado..."));
  if (lidas.isEmpty() || lidas.first().isEmpty())
    throw vb::Error(vb::ErrDatabase, QStringLiteral("Não existe caixa do usuário %1 no dia %2.")
                                         .arg(login, dia.toString(QStringLiteral("dd/MM/yyyy"))));
  const QVariant& status = lidas.first().first();
  return !SemValor(status) && status.toString().trimmed() == QStringLiteral("F");
}

bool CaixaFechado(db::Connection& cn, short empresa, const QString& login, const QDate& dia) {
  return CaixaFechado(cn.RunKeptLookups({LeituraCaixa(empresa, login, dia)})[0], login, dia);
}

qint64 Codigo(short tabela, const QString& posicao, const QString& descricao) {
  const QString v = FuncoesDiv::LeParametro(tabela, posicao, false, QString()).trimmed();
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (!ok)
    throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("O parâmetro %1/%2 (%3) não está preenchido com um código.")
                                             .arg(tabela)
                                             .arg(posicao, descricao));
  return n;
}

}  // namespace financeiro

namespace {

// The party of a card terminal (pos.cf_docto); nothing when the terminal is not registered.
std::optional<QString> rcbDonoTerminal(db::Connection& cn, const VendaDocumento& doc) {
  if (!doc.pagamento.pagtoCartao || financeiro::SemValor(doc.pagamento.pos_numero)) return std::nullopt;
  QSqlQuery q = cn.Run(QStringLiteral("select cf_docto from") + FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
                           QStringLiteral("where emp_codigo = ? and est_codigo = ? and pos_numero = ?"),
                       {int(doc.chave.emp_codigo), int(doc.chave.est_codigo), doc.pagamento.pos_numero});
  if (!q.next()) return std::nullopt;
  return financeiro::Coluna(cn, q, 0).toString();
}

QString rcbCliente(const VendaDocumento& doc) { return doc.cf_docto.trimmed().isEmpty() ? kConsumidor : doc.cf_docto; }

// The card title's own document; the general one when the sale has none (its card
// instalments then belong to the general title).
QString rcbDoctoCartao(const VendaDocumento& doc) {
  return doc.pagamento.pagtoCartao && !doc.pagamento.doctoCartao.trimmed().isEmpty()
             ? doc.pagamento.doctoCartao.trimmed()
             : doc.chave.documentoGeral();
}

}  // namespace

void GravaBaixas(db::Connection& cn, short empresa, const QString& rec_docto, const QDate& data,
                 const QVector<BaixaParcela>& baixas, const QString& historico, const QString& login) {
  static const QStringList colunas{"emp_codigo", "rec_docto", "rd_parcela", "rm_operacao", "rm_data",   "rm_valor",
                                   "rm_historico", "rm_tipo_pagto", "login_id", "movto_seq", "ban_cc", "odc_num"};
  gravacao::InsercaoEmLote movimentos(QStringLiteral("receber_movto"));
  for (const BaixaParcela& b : baixas)
    movimentos.add(colunas, {int(empresa), rec_docto, b.rd_parcela, QStringLiteral("-"), data, Arred2(b.valor), historico,
                             2, login, b.movto_seq == 0 ? QVariant() : QVariant(b.movto_seq), QVariant(), QVariant()});
  movimentos.grava(cn);
}

qint64 SequenciaMovimento(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e) {
  if (e.movto_seq != 0) return e.movto_seq;
  const QString condicao = QStringLiteral("emp_codigo = ? and movto_data = ? and login_id = ?");
  const QVariantList chave{int(doc.chave.emp_codigo), doc.dataVenda, doc.login.trimmed()};
  const qint64 proximo = ProximoNumero(cn, QStringLiteral("mov_finan"), QStringLiteral("movto_seq"), condicao, chave);
  qint64 seq = proximo;
  const qint64 proposto = doc.pagamento.movto_seq;
  // A stored sale keeps its sequence (its old rows are gone already), even when later sales of
  // the day were cancelled and the largest left is below it; only another sale's rows under it
  // give it a new one.
  if (doc.regravacao && proposto > 0) {
    QSqlQuery q = cn.RunKeptLookup(QStringLiteral("select count(*) from") +
                                       FuncoesDiv::NomeTabela(QStringLiteral("mov_finan")) + QStringLiteral("where ") +
                                       condicao + QStringLiteral(" and movto_seq = ?"),
                                   chave + QVariantList{proposto});
    if (q.next() && q.value(0).toLongLong() == 0) seq = proposto;
  }
  e.movto_seq = seq;
  return seq;
}

void GravaParcelas(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e) {
  GravaParcelas(cn, doc, PerfilVenda::Balcao(), e);
}

void GravaParcelas(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, EstadoGravacao& e) {
  Q_UNUSED(e);
  FuncoesDiv::MensagemStatus(QStringLiteral("Incluindo parcelas..."));
  const ChavePedido& k = doc.chave;
  const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()};
  cn.Adia(QStringLiteral("delete from") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos_parcelas")) +
                 QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?"),
             chave);
  if (!doc.pagamento.geraReceber) return;
  static const QStringList colunas{"emp_codigo", "est_codigo",  "ped_numero", "ped_compl",
                                   "parc_numero", "parc_vencto", "parc_valor", "parc_condicao"};
  gravacao::InsercaoEmLote parcelas(QStringLiteral("pedidos_parcelas"));
  for (const Parcela& p : doc.pagamento.parcelas)
    parcelas.add(colunas, chave + QVariantList{p.numero, p.vencto.isValid() ? QVariant(p.vencto) : QVariant(),
                                               Arred2(p.valor), perfil.condicaoParcela ? QVariant(p.condicao) : QVariant()});
  parcelas.grava(cn);
}

void GravaReceber(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, EstadoGravacao& e,
                  RastroVenda& rastro) {
  const Pagamento& pg = doc.pagamento;
  const QString geral = doc.chave.documentoGeral();
  const QString cartao = rcbDoctoCartao(doc);
  // Card instalments make a title of their own only under a document of their own.
  const bool tituloCartao = cartao != geral;
  auto ehCartao = [&](const Parcela& p) { return tituloCartao && p.condicao == kParcelaCartao; };

  e.doctoVenda = cartao;
  e.cfDoctoPos.clear();
  e.valorGeral = e.valorCartao = vb::Currency();
  e.haParcelaGeral = e.haParcelaCartao = false;
  if (!pg.geraReceber || doc.total.isZero()) return;

  for (const Parcela& p : pg.parcelas) (ehCartao(p) ? e.valorCartao : e.valorGeral) += Arred2(p.valor);

  const std::optional<QString> dono = rcbDonoTerminal(cn, doc);
  if (dono) e.cfDoctoPos = *dono;
  const QDate hoje = ui::clock().today();
  const short emp = doc.chave.emp_codigo;
  const QString login = doc.login;

  // Titles, in the order of their first instalment.
  const QString sqlTitulo =
      QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("receber")) +
      QStringLiteral(
          "(emp_codigo, rec_docto, cf_docto, rec_data, rec_valprin, rec_condpag, rec_vendedor, rec_valorcp, "
          "login_id, dat_alteracao, est_codigo, ped_numero, ped_compl) "
          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  bool geralGravado = false, cartaoGravado = false;
  for (const Parcela& p : pg.parcelas) {
    const bool c = ehCartao(p);
    if (c ? cartaoGravado : geralGravado) continue;
    QString parte = rcbCliente(doc);
    if (c && pg.pagtoCartao && perfil.parteCartao == PerfilVenda::ParteCartao::DonoTerminal) {
      if (!dono)
        throw vb::Error(vb::ErrDatabase,
                        QStringLiteral("O terminal de cartão %1 não está cadastrado.")
                            .arg(financeiro::SemValor(pg.pos_numero) ? QString() : pg.pos_numero.toString()));
      parte = *dono;
    }
    const QString docto = c ? cartao : geral;
    const vb::Currency valor = c ? e.valorCartao : e.valorGeral;
    FuncoesDiv::MensagemStatus(QStringLiteral("Gerando documento no contas a receber..."));
    cn.Adia(sqlTitulo, {int(emp), docto, parte, doc.dataVenda, valor, pg.cpr_num, pg.col_codigo, valor, login, hoje,
                           int(doc.chave.est_codigo), doc.chave.ped_numero, doc.chave.ped_compl.toUpper()});
    rastro.rec_docto << docto;
    e.doctoVenda = docto;
    (c ? cartaoGravado : geralGravado) = true;
  }

  // Instalments of the titles, and the settlement of each one received at the desk.
  static const QStringList colunasParcela{"emp_codigo", "rec_docto", "rd_parcela", "rd_vencto",
                                          "rd_valor",   "rd_saldo",  "rd_status",  "dat_alteracao"};
  gravacao::InsercaoEmLote parcelas(QStringLiteral("receber_detalhe"));
  QVector<BaixaParcela> baixas;
  FuncoesDiv::MensagemStatus(QStringLiteral("Gerando parcelas no contas a receber..."));
  int nGeral = 0, nCartao = 0;
  QString historico;
  for (const Parcela& p : pg.parcelas) {
    const bool c = ehCartao(p);
    const int numero = c ? ++nCartao : ++nGeral;
    (c ? e.haParcelaCartao : e.haParcelaGeral) = true;
    e.doctoVenda = c ? cartao : geral;
    const vb::Currency valor = Arred2(p.valor);
    const bool baixa = p.condicao == kParcelaCaixa;
    const QVariant vencto = p.vencto.isValid() ? QVariant(p.vencto) : QVariant();
    parcelas.add(colunasParcela, {int(emp), e.doctoVenda, numero, vencto, valor, baixa ? vb::Currency() : valor,
                                  QStringLiteral("N"), hoje});
    if (!baixa) continue;
    if (historico.isEmpty()) historico = financeiro::Historico(4, QStringLiteral("410"));
    const qint64 seq = pg.valorRecebido.isZero() ? 0 : SequenciaMovimento(cn, doc, e);
    const int parcela = perfil.parcelaBaixa == PerfilVenda::ParcelaBaixa::NumeroNoPlano ? p.numero : numero;
    baixas.push_back({parcela, valor, seq});
  }
  parcelas.grava(cn);
  GravaBaixas(cn, emp, geral, doc.dataVenda, baixas, historico, login);
}

TituloVenda TituloDaVenda(db::Connection& cn, const ChavePedido& k) {
  const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()};
  const QString onde = QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
  const QString geral = k.documentoGeral();
  TituloVenda t;
  bool tituloCartao = false;
  QSqlQuery q = cn.Run(QStringLiteral("select rec_docto from") + FuncoesDiv::NomeTabela(QStringLiteral("receber")) +
                           onde + QStringLiteral(" order by rec_docto"),
                       chave);
  while (q.next()) {
    const QString docto = financeiro::Coluna(cn, q, 0).toString();
    if (docto == geral)
      t.rec_docto = docto;
    else
      tituloCartao = true;
  }
  q.finish();
  if (t.rec_docto.isEmpty()) return t;
  QSqlQuery p = cn.Run(QStringLiteral("select parc_numero, parc_condicao from") +
                           FuncoesDiv::NomeTabela(QStringLiteral("pedidos_parcelas")) + onde +
                           QStringLiteral(" order by parc_numero"),
                       chave);
  int n = 0;
  while (p.next()) {
    const QString condicao = financeiro::Coluna(cn, p, 1).toString().trimmed();
    if (tituloCartao && condicao == kParcelaCartao) continue;
    t.rd_parcela.insert(financeiro::Coluna(cn, p, 0).toInt(), ++n);
  }
  return t;
}

void DivideTitulos(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e) {
  if (!doc.pagamento.geraReceber || doc.total.isZero()) return;
  if (!e.haParcelaGeral && !e.haParcelaCartao) return;
  const ChavePedido& k = doc.chave;
  // Sums of the lines by the chart account of their products, in the order of their first line.
  QSqlQuery q = cn.RunKeptLookup(
      QStringLiteral("select d.pc_codigo, sum(i.item_total) from") +
          FuncoesDiv::NomeTabela(QStringLiteral("pedidos_itens")) + QStringLiteral("i inner join") +
          FuncoesDiv::NomeTabela(QStringLiteral("produtos_detalhe")) +
          QStringLiteral(
              "d on d.emp_codigo = i.emp_codigo and d.est_codigo = i.est_codigo and d.prod_codigo = i.prod_codigo "
              "where i.emp_codigo = ? and i.est_codigo = ? and i.ped_numero = ? and i.ped_compl = ? "
              "group by d.pc_codigo order by min(i.item_numero)"),
      {int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()});
  struct Grupo {
    QVariant pc_codigo;
    vb::Currency soma;
  };
  QVector<Grupo> grupos;
  vb::Currency total;
  while (q.next()) {
    grupos.push_back({financeiro::Coluna(cn, q, 0), financeiro::Dinheiro(cn, q, 1)});
    total += grupos.back().soma;
  }
  q.finish();
  if (grupos.isEmpty()) return;
  if (total.isZero()) total = 1;

  const qint64 cc_num =
      financeiro::Codigo(6, QStringLiteral("22"), QStringLiteral("Código do Centro de Custos para VENDAS"));
  std::optional<qint64> contaPadrao;
  const QString geral = k.documentoGeral();
  const QString cartao = rcbDoctoCartao(doc);
  struct Titulo {
    QString docto;
    financeiro::Divisao divisao;
  };
  QVector<Titulo> titulos;
  if (e.haParcelaGeral) titulos.push_back({geral, financeiro::Divisao(e.valorGeral, total)});
  if (e.haParcelaCartao) titulos.push_back({cartao, financeiro::Divisao(e.valorCartao, total)});

  static const QStringList colunas{"emp_codigo", "rec_docto", "rcc_seq", "pc_codigo", "cc_num", "rcc_valor"};
  gravacao::InsercaoEmLote divisoes(QStringLiteral("receber_ccusto"));
  for (int i = 0; i < grupos.size(); ++i) {
    QVariant conta = grupos[i].pc_codigo;
    if (!conta.isValid()) {
      if (!contaPadrao)
        contaPadrao = financeiro::Codigo(6, QStringLiteral("21"),
                                         QStringLiteral("(VENDAS) Código da Conta Contábil para VENDAS"));
      conta = *contaPadrao;
    }
    for (Titulo& t : titulos) {
      const vb::Currency valor = t.divisao.proxima(grupos[i].soma, i == grupos.size() - 1);
      FuncoesDiv::MensagemStatus(QStringLiteral("Gerando divisão por grupo e centro de custos no contas a receber..."));
      divisoes.add(colunas, {int(k.emp_codigo), t.docto, i + 1, conta, cc_num, valor});
      e.doctoVenda = t.docto;
    }
  }
  divisoes.grava(cn);
}

}  // namespace vendas
