// The card terminal's last document.

#include "sales/posting/TerminalCartao.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"

namespace vendas {

std::optional<qint64> UltimoDocumentoPOS(const QString& doctoCartao) {
  const int barra = doctoCartao.indexOf(QLatin1Char('/'));
  if (barra < 0) return std::nullopt;
  const QString resto = doctoCartao.mid(barra + 1).trimmed();
  if (resto.isEmpty() || resto.size() > 18) return std::nullopt;
  for (QChar c : resto)
    if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
  return resto.toLongLong();
}

void GravaUltimoDocumentoPOS(db::Connection& cn, int empresa, int estab, const QVariant& pos_numero,
                             const QString& doctoCartao) {
  const auto ultimo = UltimoDocumentoPOS(doctoCartao);
  if (!ultimo) return;
  cn.Execute(QStringLiteral("update") + FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
                 QStringLiteral("set pos_ultdocto = ? where emp_codigo = ? and est_codigo = ? and pos_numero = ?"),
             {*ultimo, empresa, estab, pos_numero});
}

void GravaUltimoDocumentoPOS(db::Connection& cn, const VendaDocumento& doc) {
  if (!doc.pagamento.pagtoCartao) return;
  GravaUltimoDocumentoPOS(cn, doc.chave.emp_codigo, doc.chave.est_codigo, doc.pagamento.pos_numero,
                          doc.pagamento.doctoCartao);
}

TransacaoVenda::PassoDepois PassoUltimoDocumentoPOS() {
  return [](db::Connection& cn, const VendaDocumento& d, const RastroVenda&, QString&) {
    GravaUltimoDocumentoPOS(cn, d);
    return true;
  };
}

}  // namespace vendas
