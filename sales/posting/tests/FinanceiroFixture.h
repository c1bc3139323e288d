#pragma once
// Fixture of the money steps' tests (receivables, split, cash): a company with products under
// chart accounts, customers, a card terminal, the parameters the steps read, and readers that
// print a table's rows as text, so a case states each table as it must be left.

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "sales/posting/GravaVenda.h"
#include "tests/support/kit/Session.h"

namespace finteste {

inline const QDate kDia(2026, 1, 15);  // the sale day (the test clock's day)
inline const QString kCliente = QStringLiteral("111.111.111-11");
inline const QString kDonoPos = QStringLiteral("22.222.222/0001-22");

// A value as the cases write it: Null "-", numbers without trailing zeros, dates ISO
// (with the time when it is not midnight), text as stored.
inline QString finTexto(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QStringLiteral("-");
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime d = v.toDateTime();
      return d.time() == QTime(0, 0) ? d.date().toString(Qt::ISODate)
                                     : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate:
      return v.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float: {
      QString s = QString::number(vb::Currency(v.toDouble()).toDouble(), 'f', 4);
      while (s.endsWith('0')) s.chop(1);
      if (s.endsWith('.')) s.chop(1);
      return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
    }
    default:
      return v.toString();
  }
}

class FinanceiroTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    // Products: A and B under accounts 10 and 20, C under none, D with no detail row.
    for (const auto& [prod, conta] : {std::pair{"A", QVariant(10)}, std::pair{"B", QVariant(20)},
                                      std::pair{"C", QVariant()}, std::pair{"E", QVariant(30)}})
      sql("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, pc_codigo) values (1, 1, ?, ?)",
          {prod, conta});
    sql("insert into clifor (cf_docto, cf_nome, cf_apelido) values (?, 'JOSE DA SILVA', 'ZE')", {kCliente});
    sql("insert into clifor (cf_docto, cf_nome) values (?, 'CONSUMIDOR FINAL')", {vendas::kConsumidor});
    sql("insert into clifor (cf_docto, cf_nome) values (?, 'REDE DE CARTOES')", {kDonoPos});
    sql("insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto) values (1, 1, 7, ?)", {kDonoPos});
    parametro(6, "21", "1");
    parametro(6, "22", "5");
  }

 public:
  // Used by the cases' set-up lambdas too.
  void sql(const QString& s, const QVariantList& p = {}) { cnnBanco.Execute(s, p); }
  void parametro(int t, const QString& p, const QString& v) {
    sql("delete from parametros where par_tabela = ? and par_posicao = ?", {t, p});
    sql("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
        {t, p, v});
  }

  // The rows of a query, each as its values joined by "|".
  QStringList linhas(const QString& s, const QVariantList& p = {}) {
    QSqlQuery q = cnnBanco.Run(s, p);
    QStringList r;
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < q.record().count(); ++i) c << finTexto(cnnBanco.fromDb(q.value(i), q.isNull(i)));
      r << c.join('|');
    }
    return r;
  }

  // A sale of order 123/"cf" (general document 000123/CF) to the registered customer.
  static vendas::VendaDocumento venda() {
    vendas::VendaDocumento d;
    d.chave = {1, 1, 123, QStringLiteral("CF")};
    d.dataVenda = kDia;
    d.login = QStringLiteral("supervisor");
    d.cf_docto = kCliente;
    d.pagamento.cpr_num = 3;
    d.pagamento.col_codigo = 9;
    d.pagamento.odc_num = 4;
    return d;
  }
  static vendas::Parcela parcela(int n, const char* valor, const QString& condicao, int dias = 0) {
    return {n, kDia.addDays(dias), vb::Currency::parse(QString::fromLatin1(valor)), condicao};
  }
  // An order line of a product with its total (what the lines step leaves for the split).
  void linha(const vendas::VendaDocumento& d, int item, const char* prod, const char* total) {
    sql("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
        "item_total) "
        "values (?, ?, ?, ?, ?, ?, ?)",
        {int(d.chave.emp_codigo), int(d.chave.est_codigo), d.chave.ped_numero, d.chave.ped_compl, item, prod,
         vb::Currency::parse(QString::fromLatin1(total))});
  }

  // The money steps as the recording runs them, in one committed transaction.
  struct Gravado {
    vendas::EstadoGravacao e;
    vendas::RastroVenda rastro;
  };
  Gravado grava(const vendas::VendaDocumento& d, const vendas::PerfilVenda& perfil = vendas::PerfilVenda::Balcao()) {
    Gravado g;
    cnnBanco.BeginTrans();
    try {
      vendas::GravaParcelas(cnnBanco, d, g.e);
      vendas::GravaReceber(cnnBanco, d, perfil, g.e, g.rastro);
      vendas::DivideTitulos(cnnBanco, d, g.e);
      vendas::GravaCaixa(cnnBanco, d, perfil, g.e, g.rastro);
    } catch (...) {
      cnnBanco.RollbackTrans();
      throw;
    }
    cnnBanco.CommitTrans();
    return g;
  }
};

}  // namespace finteste
