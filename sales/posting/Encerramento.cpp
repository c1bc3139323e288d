// The versions of what a sale loaded and closes.

#include "sales/posting/Encerramento.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"

namespace vendas {

namespace {

QString tabela(const char* t) { return FuncoesDiv::NomeTabela(QString::fromLatin1(t)); }

const QString kOndeOS = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and os_numero = ? and os_compl = ?");

// One row: each column's text (Null apart from any text), the row closed by a mark.
void linha(db::Recordset& rs, QStringList& v) {
  for (int i = 0; i < rs.fieldCount(); ++i) {
    const QVariant& x = rs.value(i);
    v << (!x.isValid() || x.isNull() ? QStringLiteral("\x01") : x.toString());
  }
  v << QStringLiteral("\x02");
}

QString le(db::Connection& cn, const QString& sql, const QVariantList& valores, int com_seq = -1) {
  db::Recordset rs;
  rs.Open(sql, cn, db::Mode::Static, valores);
  return com_seq >= 0 ? VersaoComandaLida(rs, com_seq) : VersaoLida(rs);
}

bool numeroOS(const Encerramentos& e, qint64& os) {
  bool ok = false;
  os = e.os_numero.trimmed().toLongLong(&ok);
  return ok && os != 0;
}

}  // namespace

QString SqlComandaAberta() {
  return QStringLiteral("select * from ") + tabela("comanda") +
         QStringLiteral(" where emp_codigo = ? and est_codigo = ? and com_numero = ? and com_status = 'A' "
                        "order by com_seq, id");
}
QString SqlOrdemServico() { return QStringLiteral("select * from ") + tabela("ordservico") + kOndeOS; }
QString SqlPecasOS() { return QStringLiteral("select * from ") + tabela("ordservico_itens") + kOndeOS + " order by os_item"; }
QString SqlServicosOS() {
  return QStringLiteral("select prod_codigo, os_desc_prod, os_equipto from ") + tabela("ordservico_apontamento") + kOndeOS +
         QStringLiteral(" group by prod_codigo, os_desc_prod, os_equipto order by prod_codigo, os_desc_prod, os_equipto");
}

QString VersaoComandaLida(db::Recordset& linhas, int com_seq) {
  QStringList v;
  if (linhas.RecordCount() == 0) return {};
  const int seq = linhas.fieldIndex(QStringLiteral("com_seq"));
  for (linhas.MoveFirst(); !linhas.Eof(); linhas.MoveNext())
    if (vb::CInt(linhas.value(seq)) == com_seq) linha(linhas, v);
  linhas.MoveFirst();
  return v.join(QChar(0x1f));
}

QString VersaoLida(db::Recordset& rs) {
  QStringList v;
  if (rs.RecordCount() == 0) return QStringLiteral("\x03");
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) linha(rs, v);
  rs.MoveFirst();
  return v.join(QChar(0x1f));
}

QString VersaoOSLida(const QString& os, const QString& pecas, const QString& servicos) {
  return os + QChar(0x1e) + pecas + QChar(0x1e) + servicos;
}

QString VersaoComanda(db::Connection& cn, short emp, short est, qint64 com_numero, int com_seq) {
  return le(cn, SqlComandaAberta(), {int(emp), int(est), com_numero}, com_seq);
}

QString VersaoOrdemServico(db::Connection& cn, short emp, short est, qint64 os_numero, const QString& os_compl) {
  const QVariantList chave{int(emp), int(est), os_numero, os_compl};
  return VersaoOSLida(le(cn, SqlOrdemServico(), chave), le(cn, SqlPecasOS(), chave), le(cn, SqlServicosOS(), chave));
}

std::optional<QString> RecusaSemVersao(const VendaDocumento& doc) {
  const Encerramentos& e = doc.encerramentos;
  qint64 os = 0;
  // An alteration records again the order that closed its service order (the closing checks it).
  if (e.versaoOS.isEmpty() && numeroOS(e, os) && !doc.regravacao) return kOSNaoCarregada;
  if (e.versaoComanda.isEmpty() && e.com_numero != 0) return kComandaNaoCarregada;
  return std::nullopt;
}

std::optional<QString> ConfereCarregados(db::Connection& cn, const VendaDocumento& doc) {
  if (auto recusa = RecusaSemVersao(doc)) return recusa;
  const ChavePedido& k = doc.chave;
  const Encerramentos& e = doc.encerramentos;
  qint64 os = 0;
  if (!e.versaoOS.isEmpty() && numeroOS(e, os) &&
      VersaoOrdemServico(cn, k.emp_codigo, k.est_codigo, os, e.os_compl) != e.versaoOS)
    return kOSAlterada;
  if (!e.versaoComanda.isEmpty() && e.com_numero != 0 &&
      VersaoComanda(cn, k.emp_codigo, k.est_codigo, e.com_numero, e.com_seq) != e.versaoComanda)
    return kComandaAlterada;
  return std::nullopt;
}

}  // namespace vendas
