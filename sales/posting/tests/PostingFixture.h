#pragma once
// Fixture of the posting module's database tests: a session on a fresh database (company 1,
// establishment 1), products with their per-establishment rows, parameters, a plain counter
// document, and the tables read back as rows of text so that a test compares a whole table.

#include "sales/posting/GravaVenda.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "tests/support/kit/Session.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace postingtest {

class PostingFixture : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    intEmpresa = 1;
    intEstab = 1;
  }

  db::Connection& cn() { return cnnBanco; }

  // After a case emptied the stock tables: PostgreSQL's reserved internal numbers start over,
  // as in a fresh database (SQLite takes the largest stored plus one).
  void reiniciaReservas() {
    if (cnnBanco.engine() != db::Engine::PostgreSQL) return;
    for (const char* s : {"vesk_reserva_mov_estoque_est_indice", "vesk_reserva_estoque_est_docto"})
      cnnBanco.Run(QStringLiteral("select setval(cast(? as regclass), 1, false)"), {QString::fromLatin1(s)});
  }
  // An internal index taken after `anteriores` were: SQLite reuses the largest stored plus one,
  // PostgreSQL never hands one out twice.
  int indiceSeguinte(int sqlite, int anteriores) const {
    return cnnBanco.engine() == db::Engine::PostgreSQL ? anteriores + 1 : sqlite;
  }

  // A product with its row in company 1, establishment `est`; `tp_comp` "2" marks a composed one.
  void produto(const QString& codigo, double estoque, double cusme = 0, const QString& tp_comp = {}, int pc_codigo = 0,
               short est = 1) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tp_comp) select ?, ?, ? "
                     "where not exists (select 1 from produtos where prod_codigo = ?)",
                     {codigo, "Produto " + codigo, tp_comp.isEmpty() ? QVariant() : QVariant(tp_comp), codigo});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_cusme,"
                     " pc_codigo) values (1, ?, ?, ?, ?, ?)",
                     {int(est), codigo, estoque, cusme, pc_codigo == 0 ? QVariant() : QVariant(pc_codigo)});
  }
  void componente(const QString& composto, const QString& comp, const QVariant& qtde, const QVariant& porc = {}) {
    cnnBanco.Execute("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values (?, ?, ?, ?)",
                     {composto, comp, qtde, porc});
  }
  void preco(const QString& codigo, int tabela, double valor) {
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, ?, ?)",
                     {codigo, tabela, valor});
  }
  void parametro(int tabela, const QString& posicao, const QString& valor) {
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                     {tabela, posicao, valor});
  }

  // A counter sale of company 1, establishment 1, order `numero` / "A", on 10/01/2026.
  static vendas::VendaDocumento documento(qint64 numero = 123) {
    vendas::VendaDocumento d;
    d.chave = {1, 1, numero, QStringLiteral("A")};
    d.dataVenda = QDate(2026, 1, 10);
    d.login = QStringLiteral("supervisor");
    d.cf_docto = vendas::kConsumidor;
    d.tab_codigo = 1;
    return d;
  }
  static vendas::LinhaProduto linha(const QString& codigo, double qtde, double unit = 10) {
    vendas::LinhaProduto l;
    l.prod_codigo = codigo;
    l.item_descr = "Produto " + codigo;
    l.item_unidade = QStringLiteral("UN");
    l.item_qtde = vb::Currency(qtde);
    l.item_vlunit = vb::Currency(unit);
    l.item_subtotal = l.item_total = vb::Currency(unit) * vb::Currency(qtde);
    return l;
  }

  // The goods steps of a recording in their order, in one transaction: committed when they all
  // pass, rolled back (and the refusal or error passed on) otherwise.
  vendas::RastroVenda gravaMercadorias(vendas::VendaDocumento doc,
                                       const vendas::PerfilVenda& perfil = vendas::PerfilVenda::Balcao()) {
    vendas::RastroVenda rastro;
    rastro.pedido = doc.chave;
    cnnBanco.BeginTrans();
    try {
      vendas::ConfereTroca(doc);
      vendas::EstadoGravacao e;
      vendas::LeEstadoAnterior(cnnBanco, doc, e);
      if (perfil.encerramentos) vendas::GravaEncerramentos(cnnBanco, doc);
      vendas::GravaLinhas(cnnBanco, doc, perfil, {}, e, rastro);
      if (perfil.devolucao) vendas::GravaDevolucao(cnnBanco, doc, perfil, e, rastro);
      vendas::GravaPedido(cnnBanco, doc, e);
      cnnBanco.CommitTrans();
    } catch (...) {
      cnnBanco.RollbackTrans();
      throw;
    }
    return rastro;
  }

  // The refusal text of a recording that must be refused; "" when it was recorded.
  QString recusa(const vendas::VendaDocumento& doc, const vendas::PerfilVenda& perfil = vendas::PerfilVenda::Balcao()) {
    try {
      gravaMercadorias(doc, perfil);
    } catch (const vendas::RecusaVenda& r) {
      return r.texto;
    }
    return {};
  }

  // The rows of a query, each as its values joined by "|": Null "-", numbers without trailing
  // zeros ("2.5", "0"), dates "yyyy-MM-dd" (with the time when there is one), texts trimmed.
  QStringList tabela(const QString& sql, const QVariantList& params = {}) {
    QStringList linhas;
    QSqlQuery q = cnnBanco.Run(sql, params);
    while (q.next()) {
      QStringList cols;
      for (int i = 0; i < q.record().count(); ++i) cols << texto(q, i);
      linhas << cols.join('|');
    }
    return linhas;
  }
  QString um(const QString& sql, const QVariantList& params = {}) {
    const QStringList l = tabela(sql, params);
    return l.isEmpty() ? QStringLiteral("(nenhuma)") : l.first();
  }
  QString estoque(const QString& codigo, short est = 1) {
    return um("select prod_estatual from produtos_detalhe where emp_codigo = 1 and est_codigo = ? and prod_codigo = ?",
              {int(est), codigo});
  }
  int conta(const QString& t) {
    QSqlQuery q = cnnBanco.Run("select count(*) from " + t);
    return q.next() ? q.value(0).toInt() : 0;
  }

 private:
  QString texto(const QSqlQuery& q, int i) {
    if (q.isNull(i)) return QStringLiteral("-");
    const QVariant v = cnnBanco.fromDb(q.value(i), false);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
      const QDateTime dt = v.toDateTime();
      return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate) : dt.toString("yyyy-MM-dd HH:mm:ss");
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
      return numeroTexto(vb::Currency(v.toDouble()));
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt ||
        v.typeId() == QMetaType::ULongLong)
      return QString::number(v.toLongLong());
    const QString s = v.toString().trimmed();
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (decimal.match(s).hasMatch()) return numeroTexto(vb::Currency::parse(s));
    return s;
  }
  static QString numeroTexto(vb::Currency c) {
    const qint64 raw = c.raw();
    const qint64 a = raw < 0 ? -raw : raw;
    QString s = QString::number(a / vb::Currency::Scale);
    QString frac = QStringLiteral("%1").arg(a % vb::Currency::Scale, 4, 10, QLatin1Char('0'));
    while (frac.endsWith('0')) frac.chop(1);
    if (!frac.isEmpty()) s += '.' + frac;
    return raw < 0 ? '-' + s : s;
  }
};

}  // namespace postingtest
