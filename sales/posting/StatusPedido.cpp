// The status transitions of an order and their write under the row's lock.

#include "sales/posting/StatusPedido.h"

#include "sales/posting/GravacaoMercadorias.h"

#include "common/FuncoesDiv.h"

#include "platform/db/Connection.h"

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

QString VersaoPedido(db::Connection& cn, const ChavePedido& k) {
  const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl};
  const QString onde = QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
  QStringList v;
  auto linha = [&](const QSqlQuery& q) {
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) v << (q.isNull(i) ? QStringLiteral("\x01") : q.value(i).toString());
    v << QStringLiteral("\x02");
  };
  QSqlQuery cabecalho = cn.Run("select * from" + FuncoesDiv::NomeTabela("pedidos") + onde, chave);
  if (!cabecalho.next()) return QString();
  linha(cabecalho);
  cabecalho.finish();
  // The lines and the instalments too: a station that changed only those changed the order.
  for (const char* tabela : {"pedidos_itens", "pedidos_parcelas"}) {
    v << QString::fromLatin1(tabela);
    const QString ordem = QLatin1String(tabela) == QLatin1String("pedidos_itens") ? QStringLiteral(" order by item_numero")
                                                                                  : QStringLiteral(" order by parc_numero");
    QSqlQuery q = cn.Run("select * from" + FuncoesDiv::NomeTabela(QString::fromLatin1(tabela)) + onde + ordem, chave);
    while (q.next()) linha(q);
  }
  return v.join(QChar(0x1f));
}

DesfechoStatus GravaStatusPedido(db::Connection& cn, const ChavePedido& chave, AcaoStatus acao, const QString& login,
                                 int* lido, const GravacaoStatus& como) {
  if (lido) *lido = -1;
  const QVariantList kv = mercadorias::ValoresChave(chave);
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
