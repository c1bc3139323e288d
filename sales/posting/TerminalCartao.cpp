// The card terminal's last document.

#include "sales/posting/TerminalCartao.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "platform/vb/Convert.h"

namespace vendas {

void GravaUltimoDocumentoPOS(db::Connection& cn, const VendaDocumento& doc) {
  if (!doc.pagamento.pagtoCartao) return;
  cn.Execute(QStringLiteral("update") + FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
                 QStringLiteral("set pos_ultdocto = ? where emp_codigo = ? and est_codigo = ? and pos_numero = ?"),
             {qint64(vb::Val(doc.pagamento.doctoCartao.mid(9, 6))), int(doc.chave.emp_codigo),
              int(doc.chave.est_codigo), doc.pagamento.pos_numero});
}

TransacaoVenda::PassoDepois PassoUltimoDocumentoPOS() {
  return [](db::Connection& cn, const VendaDocumento& d, const RastroVenda&, QString&) {
    GravaUltimoDocumentoPOS(cn, d);
    return true;
  };
}

}  // namespace vendas
