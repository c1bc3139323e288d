#include "sales/deliveries/EstadoEntrega.h"

#include "sales/posting/Travas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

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
  const Transicao* t = TransicaoDe(op);
  if (!t) throw vb::Error(5, QStringLiteral("Mudança de status de entrega não prevista."));
  QString sets = QStringLiteral("ent_status = ?");
  QVariantList valores{int(t->para)};
  switch (t->execucao) {
    case Transicao::Execucao::Define:
      sets += QStringLiteral(", col_codigo = ?, ent_romaneio = ?, ent_num_ent = ?");
      valores << inicio.col_codigo << inicio.romaneio << inicio.num_ent;
      break;
    case Transicao::Execucao::Limpa:
      sets += QStringLiteral(", col_codigo = null, ent_romaneio = null, ent_num_ent = null");
      break;
    case Transicao::Execucao::Mantem:
      break;
  }
  const int n = cn.Execute(QStringLiteral("update") + FuncoesDiv::NomeTabela(QStringLiteral("entregas")) +
                               QStringLiteral("set ") + sets + QStringLiteral(" where") + kChaveEntrega +
                               QStringLiteral(" and ent_status = ?"),
                           valores + chaveEntrega(k) + QVariantList{int(t->de)});
  if (n == 0) return false;
  const QVariant observacao = t->observacao ? QVariant(QString::fromUtf8(t->observacao)) : QVariant(motivo.toUpper());
  insereHistorico(cn, k, ProximaSequenciaStatus(cn, k), t->para, AgoraSQL(), {}, login, observacao);
  return true;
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
