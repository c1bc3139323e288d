// The money received at the desk: the financial movement, the drawer movement with its split
// by chart account and by species (the change given back in species 1), the balances of a
// closed drawer day, and the cheques.

#include "common/FuncoesDiv.h"
#include "common/regras/Regras_Caixa.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/GravacaoFinanceiro.h"
#include "common/InsercaoEmLote.h"
#include "platform/db/BatchInsert.h"

namespace vendas {

namespace {

constexpr int kCxaHistoricoLargura = 50;

// The movement stamp: the sale day at the time of day, moved on by a second while a drawer
// movement of the company and user holds it (the caller holds the mov_finan lock). The stamps
// from it on are read at once, in order, and walked until the first second none holds.
struct Carimbo {
  QDateTime inicio;
  db::Connection::Leitura leitura;
};
Carimbo cxaLeituraCarimbo(const VendaDocumento& doc) {
  const QTime agora = ui::clock().now().time();
  const QDateTime inicio(doc.dataVenda, QTime(agora.hour(), agora.minute(), agora.second()));
  return {inicio,
          {QStringLiteral("select cx_data from") + FuncoesDiv::NomeTabela(QStringLiteral("mov_caixa")) +
               QStringLiteral("where emp_codigo = ? and login_id = ? and cx_data >= ? order by cx_data"),
           {int(doc.chave.emp_codigo), doc.login, inicio}}};
}

QDateTime cxaCarimbo(const Carimbo& c, const QVector<QVariantList>& tomados) {
  QDateTime carimbo = c.inicio;
  for (const QVariantList& l : tomados) {
    const QDateTime tomado = l.value(0).toDateTime();
    if (tomado > carimbo) break;
    if (tomado == carimbo) carimbo = carimbo.addSecs(1);
  }
  return carimbo;
}

// DivideCentroCusto's reads: the title, what was received of it and its split.
QVector<db::Connection::Leitura> cxaLeiturasTitulo(short empresa, const QString& documento, qint64 movto_seq) {
  const QVariantList titulo{int(empresa), documento};
  QString sqlBaixas = QStringLiteral("select sum(rm_valor) from") +
                      FuncoesDiv::NomeTabela(QStringLiteral("receber_movto")) +
                      QStringLiteral("where emp_codigo = ? and rec_docto = ? and rm_operacao = '-'");
  QVariantList pBaixas = titulo;
  if (movto_seq != 0) {
    sqlBaixas += QStringLiteral(" and movto_seq = ?");
    pBaixas << movto_seq;
  }
  return {
      {QStringLiteral("select r.rec_valprin, c.cf_apelido, c.cf_nome from") + FuncoesDiv::NomeTabela(QStringLiteral("receber")) +
           QStringLiteral("r left join") + FuncoesDiv::NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral("c on c.cf_docto = r.cf_docto where r.emp_codigo = ? and r.rec_docto = ?"),
       titulo},
      {sqlBaixas, pBaixas},
      {QStringLiteral("select pc_codigo, cc_num, rcc_valor from") + FuncoesDiv::NomeTabela(QStringLiteral("receber_ccusto")) +
           QStringLiteral("where emp_codigo = ? and rec_docto = ? order by rcc_seq"),
       titulo},
  };
}

// DivideCentroCusto from its reads' rows (`lidas`, in cxaLeiturasTitulo's order).
int cxaDivide(db::Connection& cn, short empresa, const QString& documento, const QDateTime& dataHora,
              const QString& login, const QString& historico, bool exigeTitulo, const QVector<QVector<QVariantList>>& lidas) {
  // Money received at the desk belongs to a title (a nature that bills nothing has none).
  if (lidas[0].isEmpty()) {
    if (!exigeTitulo) return 0;
    throw vb::Error(vb::ErrDatabase, QStringLiteral("O título %1 não existe no contas a receber: não há como dividir "
                                                    "o valor recebido por centro de custo.")
                                         .arg(documento));
  }
  const QVariantList& t = lidas[0].first();
  const vb::Currency valprin = financeiro::Dinheiro(t[0]);
  const QString parte = financeiro::SemValor(t[1]) ? t[2].toString() : t[1].toString();
  if (valprin.isZero()) return 0;

  FuncoesDiv::MensagemStatus(QStringLiteral("Incluindo divisão por centro de custo..."));
  const vb::Currency recebido = lidas[1].isEmpty() ? vb::Currency() : financeiro::Dinheiro(lidas[1].first()[0]);

  struct Linha {
    QVariant pc_codigo, cc_num;
    vb::Currency valor;
  };
  QVector<Linha> linhas;
  for (const QVariantList& l : lidas[2]) linhas.push_back({l[0], l[1], financeiro::Dinheiro(l[2])});

  const QString texto = (historico.trimmed() + QStringLiteral(" - ") + documento + QStringLiteral(" - ") + parte)
                            .left(kCxaHistoricoLargura);
  static const QStringList colunas{"emp_codigo", "cx_data", "login_id",   "cx_seq",
                                   "pc_codigo",  "cc_num",  "cxcc_valor", "historico"};
  gravacao::InsercaoEmLote divisoes(QStringLiteral("mov_caixa_cc"));
  financeiro::Divisao divisao(recebido, valprin);
  for (int i = 0; i < linhas.size(); ++i) {
    const vb::Currency valor = divisao.proxima(linhas[i].valor, i == linhas.size() - 1);
    divisoes.add(colunas, {int(empresa), dataHora, login, i + 1, linhas[i].pc_codigo, linhas[i].cc_num, valor, texto});
  }
  divisoes.grava(cn);
  return int(linhas.size());
}

}  // namespace

QVector<financeiro::EspecieGravada> financeiro::EspeciesGravadas(const Pagamento& pg, bool meioPar) {
  vb::Currency total;
  for (const Especie& s : pg.especies) total += s.valor;
  vb::Currency troco = meioPar ? total - pg.valorRecebido : Arred2(total) - Arred2(pg.valorRecebido);
  if (troco.sign() < 0) troco = vb::Currency();
  QVector<EspecieGravada> r;
  const auto poe = [&](int esp, vb::Currency v) {
    if (!meioPar) {
      r.push_back({esp, v});
    } else if (!v.isZero()) {
      r.push_back({esp, v.round(2, vb::Rounding::HalfEven)});
    }
  };
  bool tomado = troco.isZero();
  for (const Especie& s : pg.especies) {
    if (s.esp_codigo == 1 && !tomado) {
      poe(1, s.valor - troco);
      tomado = true;
    } else {
      poe(s.esp_codigo, s.valor);
    }
  }
  if (!tomado) poe(1, -troco);
  return r;
}

int DivideCentroCusto(db::Connection& cn, short empresa, const QString& documento, const QDateTime& dataHora,
                      const QString& login, const QString& historico, qint64 movto_seq, bool exigeTitulo) {
  FuncoesDiv::MensagemStatus(QStringLiteral("Verificando valor do título..."));
  return cxaDivide(cn, empresa, documento, dataHora, login, historico, exigeTitulo,
                   cn.RunKeptLookups(cxaLeiturasTitulo(empresa, documento, movto_seq)));
}

void GravaCaixa(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, EstadoGravacao& e,
                RastroVenda& rastro) {
  const Pagamento& pg = doc.pagamento;
  if (pg.valorRecebido.isZero()) return;
  const short emp = doc.chave.emp_codigo;
  const QString login = doc.login;
  const QDate hoje = ui::clock().today();
  const QString geral = doc.chave.documentoGeral();

  const qint64 seq = SequenciaMovimento(cn, doc, e);
  cn.Adia(QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("mov_finan")) +
                 QStringLiteral("(emp_codigo, movto_data, login_id, movto_seq, movto_tipo, dat_alteracao) "
                                "values (?, ?, ?, ?, 3, ?)"),
             {int(emp), doc.dataVenda, login.trimmed(), seq, hoje});

  FuncoesDiv::MensagemStatus(QStringLiteral("Incluindo movimentação de caixa ..."));
  // The stamps taken, the drawer's state of the day and the title to divide, read together:
  // none of them is written by the movement's rows, which go with the next statement.
  const Carimbo leituraCarimbo = cxaLeituraCarimbo(doc);
  QVector<db::Connection::Leitura> leituras{leituraCarimbo.leitura, financeiro::LeituraCaixa(emp, login, doc.dataVenda)};
  if (!perfil.rateioCaixa) leituras += cxaLeiturasTitulo(emp, geral, seq);
  const QVector<QVector<QVariantList>> lidas = cn.RunKeptLookups(leituras);
  const QDateTime carimbo = cxaCarimbo(leituraCarimbo, lidas[0]);
  cn.Adia(QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("mov_caixa")) +
                 QStringLiteral("(emp_codigo, cx_data, login_id, odc_num, odc_classe, cx_valor, ban_cc, ban_seq, "
                                "movto_seq, dat_alteracao) values (?, ?, ?, ?, '+', ?, null, null, ?, ?)"),
             {int(emp), carimbo, login, pg.odc_num, Arred2(pg.valorRecebido), seq, hoje});
  RastroCaixa rc;
  rc.emp_codigo = emp;
  rc.login_id = login;
  rc.movto_data = doc.dataVenda;
  rc.movto_seq = seq;
  rc.cx_data = carimbo;
  rastro.caixa = rc;

  if (perfil.rateioCaixa) {
    const PerfilVenda::RateioFixo& f = *perfil.rateioCaixa;
    cn.Adia(QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("mov_caixa_cc")) +
                   QStringLiteral("(emp_codigo, cx_data, login_id, cx_seq, pc_codigo, cc_num, cxcc_valor, historico) "
                                  "values (?, ?, ?, 1, ?, ?, ?, ?)"),
               {int(emp), carimbo, login, f.pc_codigo, f.cc_num, Arred2(pg.valorRecebido),
                f.historico.left(kCxaHistoricoLargura)});
  } else {
    FuncoesDiv::MensagemStatus(QStringLiteral("Verificando valor do título..."));
    cxaDivide(cn, emp, geral, carimbo, login, financeiro::Historico(4, QStringLiteral("412")), perfil.rateioExigeTitulo,
              lidas.mid(2));
  }

  const QVector<financeiro::EspecieGravada> especies = financeiro::EspeciesGravadas(pg, perfil.especiesMeioPar);
  gravacao::InsercaoEmLote linhasEspecie(QStringLiteral("mov_caixa_esp"));
  for (const financeiro::EspecieGravada& s : especies)
    linhasEspecie.add({"emp_codigo", "cx_data", "login_id", "esp_codigo", "esp_valor"},
                      {int(emp), carimbo, login, s.esp_codigo, s.valor});
  linhasEspecie.grava(cn);

  // The balances follow the sale only on a day whose drawer is already closed.
  if (financeiro::CaixaFechado(lidas[1], login, doc.dataVenda)) {
    Regras_Caixa::rgr_atu_saldo_caixa(cn, emp, doc.dataVenda, vb::Currency(), QStringLiteral("+"), pg.valorRecebido,
                                      QStringLiteral("+"), login);
    for (const financeiro::EspecieGravada& s : especies)
      Regras_Caixa::rgr_atu_saldo_especie(cn, emp, doc.dataVenda, s.valor, QStringLiteral("-"), s.esp_codigo, login);
    rastro.caixa->saldosFechados = true;
  }

  FuncoesDiv::MensagemStatus(QStringLiteral("Incluindo cheques..."));
  if (pg.cheques.isEmpty()) return;
  // The cheques in one statement, each reading back its number.
  db::BatchInsert cheques(cn, FuncoesDiv::NomeTabela(QStringLiteral("cheques")),
                          {"emp_codigo", "rec_docto", "rd_parcela", "chq_ban", "chq_agencia", "chq_cc", "chq_num", "chq_para",
                           "chq_valor", "chq_status", "chq_titular", "chq_docto", "chq_data", "chq_baixa", "login_id",
                           "movto_seq", "cf_docto", "chq_compens", "col_codigo"},
                          10000);
  cheques.setReturning(QStringLiteral("id"));
  const QString cliente = doc.cf_docto.trimmed().isEmpty() ? kConsumidor : doc.cf_docto;
  for (const Cheque& c : pg.cheques) {
    const QVariant parte = perfil.chequeDoCliente ? QVariant(cliente) : financeiro::TextoOuNulo(c.cf_docto);
    cheques.add({int(emp), geral, financeiro::SemValor(c.rd_parcela) ? QVariant() : c.rd_parcela,
                 financeiro::SemValor(c.chq_ban) ? QVariant() : c.chq_ban, c.chq_agencia, c.chq_cc,
                 financeiro::SemValor(c.chq_num) ? QVariant() : c.chq_num,
                 c.chq_para.isValid() ? QVariant(c.chq_para) : QVariant(), Arred2(c.chq_valor), QStringLiteral("A"),
                 financeiro::TextoOuNulo(c.chq_titular), financeiro::TextoOuNulo(c.chq_docto), doc.dataVenda, QVariant(),
                 login, seq, parte, QStringLiteral("0"), pg.col_codigo});
  }
  cheques.flush();
  if (cheques.returned().size() != pg.cheques.size())
    throw vb::Error(vb::ErrDatabase, QStringLiteral("O cheque gravado não devolveu o seu número."));
  for (const QVariant& id : cheques.returned()) rastro.cheques << id.toLongLong();
}

}  // namespace vendas
