#include "common/ClienteAnonimoSql.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

namespace ClienteAnonimoSql {

namespace {

struct ColunaAnonima {
  const char* cliente;
  const char* pedido;  // nullptr: Null for the anonymous customer
};

const ColunaAnonima kColunasAnonimas[] = {
    {"cf_nome", "ped_cliente"}, {"cf_cidadeent", "ped_cidade"}, {"cf_cepent", "ped_cep"},
    {"cf_fone", "ped_fone"},    {"cf_enderent", "ped_endereco"}, {"cf_ufent", "ped_uf"},
    {"cf_codigo", nullptr},     {"cf_bairroent", "ped_bairro"},  {"cf_apelido", nullptr},
};

bool oracleAnonimo() { return strBanco == QLatin1String("Oracle"); }

}  // namespace

QString Colunas(const QString& pedido, const QString& cliente) {
  const QString anonimo = QStringLiteral("'%1'").arg(QString::fromLatin1(kDocumentoAnonimo));
  QString r;
  for (const auto& c : kColunasAnonimas) {
    const QString campo = cliente + '.' + QString::fromLatin1(c.cliente);
    const QString proprio = c.pedido ? pedido + '.' + QString::fromLatin1(c.pedido) : QStringLiteral("null");
    if (oracleAnonimo())
      r += QStringLiteral(", decode(%1.cf_docto, %2, %3, %4) %5").arg(cliente, anonimo, proprio, campo,
                                                                     QString::fromLatin1(c.cliente));
    else
      r += QStringLiteral(", iif(%1.cf_docto <> %2, %4, %3) as %5").arg(cliente, anonimo, proprio, campo,
                                                                       QString::fromLatin1(c.cliente));
  }
  return r;
}

QString Origem(const QString& pedido, const QString& cliente) {
  using FuncoesDiv::NomeTabela;
  if (oracleAnonimo())
    return NomeTabela(QStringLiteral("pedidos")) + pedido + ", " + NomeTabela(QStringLiteral("clifor")) + cliente;
  return NomeTabela(QStringLiteral("pedidos")) + pedido + " left join " + NomeTabela(QStringLiteral("clifor")) + cliente +
         " on " + pedido + ".cf_docto = " + cliente + ".cf_docto";
}

QString Juncao(const QString& pedido, const QString& cliente) {
  if (!oracleAnonimo()) return {};
  return " and " + pedido + ".cf_docto = " + cliente + ".cf_docto(+)";
}

}  // namespace ClienteAnonimoSql
