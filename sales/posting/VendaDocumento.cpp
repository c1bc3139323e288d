#include "sales/posting/VendaDocumento.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "platform/vb/Convert.h"

#include <QSqlQuery>

namespace vendas {

QString ChavePedido::documentoGeral() const {
  return FuncoesDiv::ZerosEsquerda(QVariant::fromValue(ped_numero), 6) + QLatin1Char('/') + ped_compl.toUpper();
}

QVector<ColunaCabecalho> ColunasComprador(const QString& cf_docto, const Comprador& c) {
  const bool anonimo = cf_docto.trimmed().isEmpty() || cf_docto == kConsumidor;
  auto texto = [&](const QString& v, bool maiusculas) -> QVariant {
    if (!anonimo || v.trimmed().isEmpty()) return QVariant();
    return maiusculas ? v.toUpper() : v;
  };
  QVariant cep;
  if (anonimo) {
    QString digitos;
    for (const QChar ch : c.cep)
      if (ch.isDigit()) digitos += ch;
    const qint64 n = digitos.toLongLong();
    if (n != 0) cep = n;
  }
  return {{QStringLiteral("ped_cliente"), texto(c.nome, true)},     {QStringLiteral("ped_cnpj"), texto(c.cnpj, false)},
          {QStringLiteral("ped_inscricao"), texto(c.inscricao, false)}, {QStringLiteral("ped_endereco"), texto(c.endereco, true)},
          {QStringLiteral("ped_bairro"), texto(c.bairro, true)},    {QStringLiteral("ped_cep"), cep},
          {QStringLiteral("ped_cidade"), texto(c.cidade, true)},    {QStringLiteral("ped_uf"), texto(c.uf, true)},
          {QStringLiteral("ped_fone"), texto(c.fone, false)}};
}

QString DocumentoGravado(const VendaDocumento& d) { return d.cf_docto.trimmed().isEmpty() ? kConsumidor : d.cf_docto; }

CompradorGravado CompradorDoDocumento(const VendaDocumento& d) {
  CompradorGravado c{DocumentoGravado(d), {}, {}};
  for (const ColunaCabecalho& col : d.cabecalho) {
    if (col.nome == QLatin1String("ped_cnpj")) c.ped_cnpj = col.valor.toString();
    else if (col.nome == QLatin1String("ped_cliente")) c.ped_cliente = col.valor.toString();
  }
  return c;
}

Natureza NaturezaDoTexto(const QString& entrada) {
  Natureza n;
  const qsizetype fecha = entrada.indexOf(QLatin1Char(')'));
  const qsizetype barra = entrada.indexOf(QLatin1Char('/'));
  if (barra >= 0 && (fecha < 0 || barra < fecha)) {
    n.codigo = entrada.mid(1, barra - 1);
    n.complemento = fecha > barra ? entrada.mid(barra + 1, fecha - barra - 1) : entrada.mid(barra + 1);
  } else {
    n.codigo = fecha >= 1 ? entrada.mid(1, fecha - 1) : entrada.mid(1);
  }
  if (n.complemento.isNull()) n.complemento = QLatin1String("");
  return n;
}

std::pair<QString, QVariantList> LeituraNaturezaFatura(int empresa, const QString& codigo, const QString& complemento) {
  // A null QString would bind as SQL NULL and match no row.
  QString comp = complemento.trimmed();
  if (comp.isNull()) comp = QLatin1String("");
  return {QStringLiteral("select no_fatura from") + FuncoesDiv::NomeTabela(QStringLiteral("nat_operacao")) +
              QStringLiteral("where emp_codigo = ? and no_codigo = ? and coalesce(trim(no_comp), '') = ?"),
          {empresa, codigo.trimmed(), comp}};
}

bool NaturezaFatura(db::Connection& cn, int empresa, const QString& codigo, const QString& complemento) {
  const auto leitura = LeituraNaturezaFatura(empresa, codigo, complemento);
  QVariant fatura;
  if (const auto* lida = FuncoesDiv::LeiturasProntas::procura(cn, leitura)) {
    if (lida->isEmpty()) return true;
    fatura = lida->first().value(0);
  } else {
    QSqlQuery q = cn.Run(leitura.first, leitura.second);
    if (!q.next()) return true;
    fatura = q.value(0);
  }
  if (fatura.isNull()) return true;
  return vb::Val(fatura.toString()) != 0;
}

vb::Currency Arred2(vb::Currency v) { return v.round(2, vb::Rounding::HalfAwayFromZero); }
Quantidade Arred3(Quantidade q) { return q.round(3, vb::Rounding::HalfAwayFromZero); }

}  // namespace vendas
