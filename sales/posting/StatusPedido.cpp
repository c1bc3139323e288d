// The status transitions of an order and their write under the row's lock.

#include "sales/posting/StatusPedido.h"

#include "sales/posting/GravacaoMercadorias.h"

#include "common/FuncoesDiv.h"

#include "platform/db/Connection.h"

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

DesfechoStatus GravaStatusPedido(db::Connection& cn, const ChavePedido& chave, AcaoStatus acao, const QString& login,
                                 int* lido, const GravacaoStatus& como) {
  if (lido) *lido = -1;
  const QVariantList kv = mercadorias::ValoresChave(chave);
  static const QStringList colunas{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
  const int nivel = cn.transactionLevel();
  cn.BeginTrans();
  try {
    DesfechoStatus d = DesfechoStatus::NaoEncontrado;
    if (cn.LockRows(QStringLiteral("pedidos"), colunas, kv, db::RowLock::Update)) {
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
