// The card terminal's last document.

#include "sales/posting/TerminalCartao.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"

#include <algorithm>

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

std::optional<QString> ProximoDocumentoCartao(db::Connection& cn, const ChavePedido& pedido, const QVariant& pos_numero,
                                              const QString& doctoCartao) {
  if (pos_numero.isNull() || !pos_numero.isValid()) return std::nullopt;
  const auto proposto = UltimoDocumentoPOS(doctoCartao);
  if (!proposto) return std::nullopt;
  const QString texto = doctoCartao.trimmed();
  const int barra = texto.indexOf(QLatin1Char('/'));
  const QString prefixo = texto.left(barra + 1);
  const int largura = int(texto.size() - barra - 1);
  // A title of another order holds it (the sale's own, altered, keeps its document).
  auto tomado = [&](qint64 n) {
    QSqlQuery q = cn.Run(QStringLiteral("select 1 from") + FuncoesDiv::NomeTabela(QStringLiteral("receber")) +
                             QStringLiteral("where emp_codigo = ? and rec_docto = ? and not (coalesce(est_codigo, -1) = ? "
                                            "and coalesce(ped_numero, -1) = ? and upper(coalesce(ped_compl, '')) = ?)"),
                         {int(pedido.emp_codigo), prefixo + QString::number(n).rightJustified(largura, QLatin1Char('0')),
                          int(pedido.est_codigo), pedido.ped_numero, pedido.ped_compl.toUpper()});
    return q.next();
  };
  qint64 n = *proposto;
  if (!tomado(n)) return std::nullopt;
  QSqlQuery u = cn.Run(QStringLiteral("select pos_ultdocto from") + FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
                           QStringLiteral("where emp_codigo = ? and est_codigo = ? and pos_numero = ?"),
                       {int(pedido.emp_codigo), int(pedido.est_codigo), pos_numero});
  const qint64 ultimo = u.next() && !u.value(0).isNull() ? u.value(0).toLongLong() : 0;
  u.finish();
  n = std::max(n + 1, ultimo + 1);
  while (tomado(n)) ++n;
  return prefixo + QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

void ConfereDocumentoCartao(db::Connection& cn, VendaDocumento& doc) {
  Pagamento& pg = doc.pagamento;
  if (!pg.pagtoCartao || pg.pos_numero.isNull() || !pg.pos_numero.isValid() || !UltimoDocumentoPOS(pg.doctoCartao))
    return;
  cn.LockKey(QStringLiteral("pos"), {int(doc.chave.emp_codigo), int(doc.chave.est_codigo), pg.pos_numero});
  if (const auto proximo = ProximoDocumentoCartao(cn, doc.chave, pg.pos_numero, pg.doctoCartao)) pg.doctoCartao = *proximo;
}

TransacaoVenda::PassoDepois PassoUltimoDocumentoPOS() {
  return [](db::Connection& cn, const VendaDocumento& d, const RastroVenda&, QString&) {
    GravaUltimoDocumentoPOS(cn, d);
    return true;
  };
}

}  // namespace vendas
