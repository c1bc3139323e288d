#include "sales/deliveries/EstadoEntrega.h"

#include "sales/posting/Travas.h"

#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/Sessao.h"
#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace entregas {

namespace {

const QString kChaveEntrega =
    QStringLiteral(" emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");

QVariantList chaveEntrega(const ChaveEntrega& k) {
  return {int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl};
}

void insereHistorico(db::Connection& cn, const ChaveEntrega& k, short sequencia, short status,
                     const QString& dataHoraSql, const QVariantList& dataHora, const QString& login,
                     const QVariant& observacao) {
  cn.Execute(QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("entregas_status")) +
                 QStringLiteral("(emp_codigo, est_codigo, ped_numero, ped_compl, ent_st_sequencia, ent_st_status, "
                                "ent_st_datahora, ent_st_usuario, ent_st_observacao) values (?, ?, ?, ?, ?, ?, ") +
                 dataHoraSql + QStringLiteral(", ?, ?)"),
             chaveEntrega(k) + QVariantList{int(sequencia), int(status)} + dataHora + QVariantList{login, observacao});
}

}  // namespace

QString RotuloStatus(int status) {
  switch (status) {
    case Pendente: return QStringLiteral("PENDENTE");
    case EmTransito: return QStringLiteral("EM TRÂNSITO");
    case Finalizada: return QStringLiteral("FINALIZADA");
    case Cancelada: return QStringLiteral("CANCELADA");
    default: return {};
  }
}

QString RotuloStatusSQL(const QString& coluna) {
  if (strBanco == QLatin1String("Oracle"))
    return QStringLiteral("decode(%1, 0, 'PENDENTE', 1, 'EM TRÂNSITO', 2, 'FINALIZADA', 9, 'CANCELADA')").arg(coluna);
  return QStringLiteral(
             "iif(%1 = 0, 'PENDENTE', iif(%1 = 1, 'EM TRÂNSITO', iif(%1 = 2, 'FINALIZADA', iif(%1 = 9, "
             "'CANCELADA', ''))))")
      .arg(coluna);
}

QString AgoraSQL() {
  if (strBanco == QLatin1String("Oracle")) return QStringLiteral("SYSDATE");
  if (strBanco == QLatin1String("Access")) return QStringLiteral("NOW()");
  if (strBanco == QLatin1String("SQLServer")) return QStringLiteral("GETDATE()");
  if (strBanco == QLatin1String("SQLite")) return QStringLiteral("datetime('now', 'localtime')");
  return QStringLiteral("localtimestamp(0)");
}

const QVector<Transicao>& Transicoes() {
  using E = Transicao::Execucao;
  static const QVector<Transicao> t = {
      {Operacao::Inicio, Pendente, EmTransito, E::Define, "ENTREGA COLOCADA EM TRÂNSITO"},
      {Operacao::Finalizacao, EmTransito, Finalizada, E::Mantem, "ENTREGA FINALIZADA"},
      {Operacao::Retorno, EmTransito, Pendente, E::Limpa, nullptr},
      {Operacao::Cancelamento, Pendente, Cancelada, E::Mantem, nullptr},
      {Operacao::Reativacao, Cancelada, Pendente, E::Limpa, "REATIVAÇÃO DE ENTREGA"},
  };
  return t;
}

const Transicao* TransicaoDe(Operacao op) {
  for (const Transicao& t : Transicoes())
    if (t.operacao == op) return &t;
  return nullptr;
}

short ProximaSequenciaStatus(db::Connection& cn, const ChaveEntrega& k) {
  try {
    QSqlQuery q = cn.Run(QStringLiteral("select max(ent_st_sequencia) from") +
                             FuncoesDiv::NomeTabela(QStringLiteral("entregas_status")) + QStringLiteral("where") +
                             kChaveEntrega,
                         chaveEntrega(k));
    if (q.next() && !q.isNull(0)) return short(q.value(0).toInt() + 1);
  } catch (const std::exception&) {
    // The fallback below.
  }
  return 1;
}

int StatusAtual(db::Connection& cn, const ChaveEntrega& k) {
  QSqlQuery q = cn.Run(QStringLiteral("select ent_status from") + FuncoesDiv::NomeTabela(QStringLiteral("entregas")) +
                           QStringLiteral("where") + kChaveEntrega,
                       chaveEntrega(k));
  if (!q.next()) return -1;
  return q.isNull(0) ? 0 : q.value(0).toInt();
}

EntregaDaVenda CancelaEntregaDaVenda(db::Connection& cn, const ChaveEntrega& k, const QString& login,
                                     const QString& motivo) {
  vendas::TravasVenda travas;
  travas.entrega(k.emp_codigo, k.est_codigo, k.ped_numero, k.ped_compl);
  travas.trava(cn);
  switch (StatusAtual(cn, k)) {
    case -1:
    case Cancelada:
      return EntregaDaVenda::Nenhuma;
    case EmTransito:
      return EntregaDaVenda::EmTransito;
    case Finalizada:
      return EntregaDaVenda::Finalizada;
    default:
      break;
  }
  const QString texto = QStringLiteral("Venda cancelada") +
                        (motivo.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + motivo.trimmed());
  return Move(cn, k, Operacao::Cancelamento, login, texto) ? EntregaDaVenda::Cancelada : EntregaDaVenda::Nenhuma;
}

bool Move(db::Connection& cn, const ChaveEntrega& k, Operacao op, const QString& login, const QString& motivo,
          const DadosInicio& inicio) {
  return MoveVarias(cn, {k}, op, login, motivo, inicio).value(0);
}

QVector<bool> MoveVarias(db::Connection& cn, const QVector<ChaveEntrega>& ks, Operacao op, const QString& login,
                         const QString& motivo, const DadosInicio& inicio) {
  const Transicao* t = TransicaoDe(op);
  if (!t) throw vb::Error(5, QStringLiteral("Mudança de status de entrega não prevista."));
  QVector<bool> movidas(ks.size(), false);
  if (ks.isEmpty()) return movidas;
  QString sets = QStringLiteral("ent_status = :para");
  QVector<db::BatchUpdate::Column> valores{{QStringLiteral("para"), QStringLiteral("integer")}};
  switch (t->execucao) {
    case Transicao::Execucao::Define:
      sets += QStringLiteral(", col_codigo = :col, ent_romaneio = :romaneio, ent_num_ent = :num");
      valores += {{QStringLiteral("col"), QStringLiteral("integer")}, {QStringLiteral("romaneio"), QStringLiteral("bigint")},
                  {QStringLiteral("num"), QStringLiteral("varchar")}};
      break;
    case Transicao::Execucao::Limpa:
      sets += QStringLiteral(", col_codigo = null, ent_romaneio = null, ent_num_ent = null");
      break;
    case Transicao::Execucao::Mantem:
      break;
  }
  // A delivery moves only from the status the move requires: a key of the update.
  db::BatchUpdate atualiza(cn, FuncoesDiv::NomeTabela(QStringLiteral("entregas")), sets,
                           {{QStringLiteral("emp_codigo"), QStringLiteral("integer")},
                            {QStringLiteral("est_codigo"), QStringLiteral("integer")},
                            {QStringLiteral("ped_numero"), QStringLiteral("integer")},
                            {QStringLiteral("ped_compl"), QStringLiteral("varchar")},
                            {QStringLiteral("ent_status"), QStringLiteral("integer")}},
                           valores, {QStringLiteral("ped_numero")});
  for (const ChaveEntrega& k : ks) {
    QVariantList linha = chaveEntrega(k) + QVariantList{int(t->de), int(t->para)};
    if (t->execucao == Transicao::Execucao::Define) linha << inicio.col_codigo << inicio.romaneio << inicio.num_ent;
    atualiza.add(linha);
  }
  const QVector<QVariantList> lidas = atualiza.run();
  QVariantList numeros;
  for (qsizetype i = 0; i < ks.size(); ++i)
    if (!lidas.value(i).isEmpty()) {
      movidas[i] = true;
      numeros << ks[i].ped_numero;
    }
  if (numeros.isEmpty()) return movidas;
  // The history's largest sequence of each delivery moved, read together (a failed read counts
  // as none, as ProximaSequenciaStatus does); the date and time are the database's.
  auto texto = [](short emp, short est, const QVariant& numero, const QString& compl_) {
    return QStringLiteral("%1|%2|%3|%4").arg(emp).arg(est).arg(numero.toLongLong()).arg(compl_);
  };
  QHash<QString, int> maiores;
  try {
    QVariantList params;
    const QString lista = db::EmLista(cn, QStringLiteral("ped_numero"), numeros, QStringLiteral("integer"), params);
    QSqlQuery q = cn.Run(QStringLiteral("select emp_codigo, est_codigo, ped_numero, ped_compl, max(ent_st_sequencia) from") +
                             FuncoesDiv::NomeTabela(QStringLiteral("entregas_status")) + QStringLiteral("where ") + lista +
                             QStringLiteral(" group by emp_codigo, est_codigo, ped_numero, ped_compl"),
                         params);
    while (q.next())
      if (!q.isNull(4))
        maiores.insert(texto(short(q.value(0).toInt()), short(q.value(1).toInt()), q.value(2), q.value(3).toString()),
                       q.value(4).toInt());
  } catch (const std::exception&) {
    maiores.clear();
  }
  QSqlQuery agora = cn.Run(QStringLiteral("select ") + AgoraSQL());
  const QVariant dataHora = agora.next() ? cn.fromDb(agora.value(0), agora.isNull(0)) : QVariant();
  agora.finish();
  const QVariant observacao = t->observacao ? QVariant(QString::fromUtf8(t->observacao)) : QVariant(motivo.toUpper());
  const QStringList colunas{QStringLiteral("emp_codigo"),       QStringLiteral("est_codigo"),      QStringLiteral("ped_numero"),
                            QStringLiteral("ped_compl"),        QStringLiteral("ent_st_sequencia"), QStringLiteral("ent_st_status"),
                            QStringLiteral("ent_st_datahora"),  QStringLiteral("ent_st_usuario"),  QStringLiteral("ent_st_observacao")};
  gravacao::InsercaoEmLote historico(QStringLiteral("entregas_status"));
  for (qsizetype i = 0; i < ks.size(); ++i) {
    if (!movidas[i]) continue;
    const ChaveEntrega& k = ks[i];
    // A delivery given twice moved once: its history row follows that move.
    int& maior = maiores[texto(k.emp_codigo, k.est_codigo, k.ped_numero, k.ped_compl)];
    historico.add(colunas, chaveEntrega(k) + QVariantList{++maior, int(t->para), dataHora, login, observacao});
  }
  historico.grava(cn);
  return movidas;
}

void CriaEntrega(db::Connection& cn, const ChaveEntrega& k, const EnderecoEntrega& e, vb::Currency troco,
                 const QDate& emissao, const QTime& hora, const QString& login) {
  const auto texto = [](const QString& s) { return QVariant(s); };
  cn.Execute(QStringLiteral("insert into") + FuncoesDiv::NomeTabela(QStringLiteral("entregas")) +
                 QStringLiteral("(emp_codigo, est_codigo, ped_numero, ped_compl, col_codigo, ent_romaneio, ent_status, "
                                "ent_data, ent_ender, ent_bairro, ent_cep, ent_cidade, ent_uf, ent_fone, ent_formapagto, "
                                "ent_vr_troco, ent_num_ent, ent_observacao) "
                                "values (?, ?, ?, ?, null, null, 0, ?, ?, ?, ?, ?, ?, ?, null, ?, null, ?)"),
             chaveEntrega(k) + QVariantList{QDateTime(emissao, QTime(0, 0)), texto(e.ender), texto(e.bairro),
                                            QString::number(e.cep), texto(e.cidade), texto(e.uf), texto(e.fone),
                                            troco.sign() > 0 ? troco : vb::Currency(), texto(e.observacao)});
  const QTime h(hora.hour(), hora.minute(), hora.second());
  insereHistorico(cn, k, 1, Pendente, QStringLiteral("?"), {QDateTime(emissao, h)}, login, QVariant());
}

qint64 ProximoRomaneio(db::Connection& cn) {
  const QString tabela = FuncoesDiv::NomeTabela(QStringLiteral("parametros"));
  try {
    cn.BeginTrans();
    try {
      cn.LockRows(QStringLiteral("parametros"), {QStringLiteral("par_tabela"), QStringLiteral("par_posicao")},
                  {6, QStringLiteral("23")}, db::RowLock::Update);
      QSqlQuery q = cn.Run(QStringLiteral("select par_descricao from") + tabela +
                               QStringLiteral("where par_tabela = 6 and par_posicao = '23'"));
      if (!q.next()) {
        cn.RollbackTrans();
        return 0;
      }
      // The number at the start of the text; a text without one counts as 0.
      const QRegularExpressionMatch m =
          QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(q.isNull(0) ? QString() : q.value(0).toString());
      q.finish();
      const qint64 n = (m.hasMatch() ? m.captured(1).toLongLong() : 0) + 1;
      cn.Execute(QStringLiteral("update") + tabela +
                     QStringLiteral("set par_descricao = ? where par_tabela = 6 and par_posicao = '23'"),
                 {QString::number(n)});
      cn.CommitTrans();
      return n;
    } catch (...) {
      cn.RollbackTrans();
      throw;
    }
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace entregas
