// The status transitions of an order and their write under the row's lock.

#include "sales/posting/StatusPedido.h"

#include "sales/posting/GravacaoMercadorias.h"

#include "common/FuncoesDiv.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Variant.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vendas {

AcaoStatus AcaoDoStatus(const QVariant& ped_status) {
  if (!ped_status.isValid() || ped_status.isNull() || ped_status.toString().trimmed().isEmpty())
    return AcaoStatus::Cancelar;
  switch (ped_status.toInt()) {
    case kStatusConfirmado:
      return AcaoStatus::Recusar;
    case kStatusCancelado:
      return AcaoStatus::Reativar;
    default:
      return AcaoStatus::Cancelar;
  }
}

int StatusDaAcao(AcaoStatus acao) {
  switch (acao) {
    case AcaoStatus::Cancelar:
      return kStatusCancelado;
    case AcaoStatus::Reativar:
      return kStatusPedido;
    case AcaoStatus::Recusar:
      break;
  }
  return -1;
}

bool TravaPedido(db::Connection& cn, const ChavePedido& chave) {
  static const QStringList colunas{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
  return cn.LockRows(QStringLiteral("pedidos"), colunas, mercadorias::ValoresChave(chave), db::RowLock::Update);
}

QVector<db::Connection::Leitura> LeiturasVersao(const ChavePedido& k) {
  const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl};
  const QString onde = QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
  // The lines and the instalments too: a station that changed only those changed the order.
  return {
      {"select * from" + FuncoesDiv::NomeTabela("pedidos") + onde, chave},
      {"select * from" + FuncoesDiv::NomeTabela("pedidos_itens") + onde + QStringLiteral(" order by item_numero"), chave},
      {"select * from" + FuncoesDiv::NomeTabela("pedidos_parcelas") + onde + QStringLiteral(" order by parc_numero"), chave},
  };
}

QString VersaoPedido(db::Connection& cn, const ChavePedido& k) {
  // Read together (one round trip on PostgreSQL outside the statements' guard).
  return VersaoDe(cn.RunKeptLookups(LeiturasVersao(k)));
}

QString VersaoDe(const QVector<QVector<QVariantList>>& lidas) {
  if (lidas.size() < 3 || lidas[0].isEmpty()) return QString();
  QStringList v;
  auto linhas = [&](const QVector<QVariantList>& rows) {
    for (const QVariantList& r : rows) {
      for (const QVariant& c : r) v << (vb::IsNull(c) || !c.isValid() ? QStringLiteral("\x01") : c.toString());
      v << QStringLiteral("\x02");
    }
  };
  linhas({lidas[0].first()});
  v << QStringLiteral("pedidos_itens");
  linhas(lidas[1]);
  v << QStringLiteral("pedidos_parcelas");
  linhas(lidas[2]);
  return v.join(QChar(0x1f));
}

DesfechoStatus GravaStatusPedido(db::Connection& cn, const ChavePedido& chave, AcaoStatus acao, const QString& login,
                                 int* lido, const GravacaoStatus& como) {
  if (lido) *lido = -1;
  const QVariantList kv = mercadorias::ValoresChave(chave);
  // Its transaction (or level) is undone whole at any failure: its statements need no savepoint each.
  const db::Connection::SemGuarda semGuarda(cn);
  const int nivel = cn.transactionLevel();
  cn.BeginTrans();
  try {
    DesfechoStatus d = DesfechoStatus::NaoEncontrado;
    if (TravaPedido(cn, chave)) {
      QSqlQuery q = cn.Run("select ped_status from" + FuncoesDiv::NomeTabela("pedidos") + mercadorias::kOndePedido.mid(1),
                           kv);
      q.next();
      const QVariant status = q.isNull(0) ? QVariant() : q.value(0);
      q.finish();
      if (lido && status.isValid()) *lido = status.toInt();
      if (como.lidoNaTela && (status.isValid() ? status.toInt() : 0) != *como.lidoNaTela) {
        d = DesfechoStatus::Alterado;
      } else if (AcaoDoStatus(status) == AcaoStatus::Recusar || acao == AcaoStatus::Recusar) {
        d = DesfechoStatus::Confirmado;
      } else {
        QString colunas = QStringLiteral("set ped_status = ?, login_id = ?");
        QVariantList valores{StatusDaAcao(acao), login};
        if (como.dataAlteracao) {
          colunas += QStringLiteral(", dat_alteracao = ?");
          valores << *como.dataAlteracao;
        }
        cn.Execute("update" + FuncoesDiv::NomeTabela("pedidos") + colunas + mercadorias::kOndePedido, valores + kv);
        d = DesfechoStatus::Gravado;
        if (como.releAposGravar && como.releAposGravar->isOpen()) como.releAposGravar->RequeryAposConfirmar();
      }
    }
    cn.CommitTrans();
    return d;
  } catch (...) {
    if (cn.transactionLevel() > nivel) {
      try {
        cn.RollbackTrans();
      } catch (...) {
      }
    }
    throw;
  }
}

}  // namespace vendas
