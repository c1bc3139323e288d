#include "db/lib/Schema.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace Schema {

namespace {

QString pastaDoMotor(const db::Connection& cn) {
  switch (cn.engine()) {
    case db::Engine::SQLite: return QStringLiteral("sqlite");
    case db::Engine::PostgreSQL: return QStringLiteral("postgresql");
    default: return QStringLiteral("outros");
  }
}

QString le(const QString& recurso) {
  QFile f(recurso);
  if (!f.open(QIODevice::ReadOnly)) throw vb::Error(vb::ErrFileNotFound, "Arquivo do esquema não encontrado: " + recurso);
  return QString::fromUtf8(f.readAll());
}

// The orders that share a manual invoice number in a series of their company, which the unique
// index of the invoice numbers cannot be built over: one line per number, empty when none.
QString notasRepetidas(db::Connection& cn) {
  QSqlQuery q = cn.Run(QStringLiteral(
      "select p.emp_codigo, p.ped_serienf, p.ped_nf, p.est_codigo, p.ped_numero, p.ped_compl from pedidos p "
      "where p.ped_nf is not null and p.ped_nf > 0 and p.ped_serienf is not null and exists (select 1 from pedidos o "
      "where o.emp_codigo = p.emp_codigo and o.ped_serienf = p.ped_serienf and o.ped_nf = p.ped_nf and "
      "(o.est_codigo <> p.est_codigo or o.ped_numero <> p.ped_numero or o.ped_compl <> p.ped_compl)) "
      "order by p.emp_codigo, p.ped_serienf, p.ped_nf, p.est_codigo, p.ped_numero, p.ped_compl"));
  QStringList linhas;
  QString numero, pedidos;
  auto fecha = [&] {
    if (!numero.isEmpty()) linhas << numero + QStringLiteral(": pedidos ") + pedidos;
  };
  while (q.next()) {
    const QString este = QStringLiteral("Empresa %1, série %2, nota %3")
                             .arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString());
    const QString pedido = QStringLiteral("%1/%2 (estabelecimento %3)")
                               .arg(q.value(4).toString(), q.value(5).toString().trimmed(), q.value(3).toString());
    if (este != numero) {
      fecha();
      numero = este;
      pedidos = pedido;
    } else {
      pedidos += QStringLiteral(", ") + pedido;
    }
  }
  fecha();
  if (linhas.isEmpty()) return {};
  return QStringLiteral("Há pedidos que repetem o número da nota fiscal manual na mesma série da empresa, e o "
                        "banco não pode passar a impedir a repetição enquanto eles existirem:\n") +
         linhas.join(QLatin1Char('\n')) +
         QStringLiteral("\nDê a cada um desses pedidos um número de nota próprio e atualize o esquema de novo.");
}

// What a file needs of the rows already stored, looked at just before it runs: a text saying
// what stands in its way, empty when nothing does.
struct Condicao {
  const char* arquivo;
  QString (*confere)(db::Connection&);
};
const Condicao kCondicoes[] = {{"comum/0102_estacoes.sql", &notasRepetidas}};

}  // namespace

QStringList Arquivos(const db::Connection& cn) {
  QStringList todos;
  for (const QString& pasta : {QStringLiteral("comum"), pastaDoMotor(cn)}) {
    QDir d(":/db/schema/" + pasta);
    for (const QString& nome : d.entryList({"*.sql"}, QDir::Files, QDir::Name)) todos << pasta + "/" + nome;
  }
  // Engine files go in among the common ones by their number.
  std::stable_sort(todos.begin(), todos.end(), [](const QString& a, const QString& b) {
    return QFileInfo(a).fileName() < QFileInfo(b).fileName();
  });
  return todos;
}

QStringList Comandos(const QString& ddl, const db::Connection& cn) {
  QString texto = ddl;
  texto.replace("{{AUTO_ID}}", cn.engine() == db::Engine::PostgreSQL ? QStringLiteral("serial primary key")
                                                                      : QStringLiteral("integer primary key"));
  QStringList comandos;
  QString atual;
  bool dolar = false;
  bool gatilho = false;  // a SQLite trigger's body, whose statements end in ';' until its "end;"
  const QStringList linhas = texto.split('\n');
  for (const QString& linha : linhas) {
    const QString t = linha.trimmed();
    if (!dolar && (t.startsWith("--") || t.isEmpty())) continue;
    if (atual.isEmpty()) gatilho = t.startsWith(QLatin1String("create trigger"), Qt::CaseInsensitive);
    atual += linha + '\n';
    if (linha.count(QStringLiteral("$$")) % 2 == 1) dolar = !dolar;
    if (!dolar && t.endsWith(';') && (!gatilho || t.endsWith(QLatin1String("end;"), Qt::CaseInsensitive))) {
      QString c = atual.trimmed();
      c.chop(1);
      comandos << c;
      atual.clear();
    }
  }
  if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
  return comandos;
}

void Executa(db::Connection& cn, const QString& arquivo) {
  for (const QString& c : Comandos(le(":/db/schema/" + arquivo), cn)) cn.Execute(c);
}

namespace {

void aplicaPendentes(db::Connection& cn, QStringList& aplicados) {
  for (const QString& arquivo : Arquivos(cn)) {
    QSqlQuery q(cn.database());
    q.prepare("select count(*) from vesk_versao where arquivo = ?");
    q.addBindValue(arquivo);
    if (!q.exec() || !q.next()) throw cn.toError(q.lastError(), q.lastQuery());
    const bool aplicado = q.value(0).toInt() > 0;
    q.finish();  // an open read keeps SQLite from dropping a table that a file rebuilds
    if (aplicado) continue;
    for (const Condicao& c : kCondicoes)
      if (arquivo == QLatin1String(c.arquivo))
        if (const QString impede = c.confere(cn); !impede.isEmpty())
          throw vb::Error(vb::ErrDatabase, arquivo + ": " + impede);
    try {
      Executa(cn, arquivo);
      cn.Execute("insert into vesk_versao (arquivo, aplicado) values (?, ?)", {arquivo, QDateTime::currentDateTime()});
    } catch (const vb::Error& e) {
      throw vb::Error(e.number(), arquivo + ": " + e.description(), e.source());
    }
    aplicados << arquivo;
  }
}

}  // namespace

QStringList Aplica(db::Connection& cn) {
  cn.Execute("create table if not exists vesk_versao (arquivo varchar(120) not null primary key, aplicado timestamp)");
  QStringList aplicados;
  // The whole upgrade is one transaction (both engines roll DDL back): a file that fails, or
  // whose condition the stored rows do not meet, leaves the database as it was before.
  cn.BeginTrans();
  try {
    aplicaPendentes(cn, aplicados);
    cn.CommitTrans();
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
  return aplicados;
}

}  // namespace Schema
