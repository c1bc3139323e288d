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
  const QStringList linhas = texto.split('\n');
  for (const QString& linha : linhas) {
    const QString t = linha.trimmed();
    if (!dolar && (t.startsWith("--") || t.isEmpty())) continue;
    atual += linha + '\n';
    if (linha.count(QStringLiteral("$$")) % 2 == 1) dolar = !dolar;
    if (!dolar && t.endsWith(';')) {
      QString c = atual.trimmed();
      c.chop(1);
      comandos << c;
      atual.clear();
    }
  }
  if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
  return comandos;
}

QStringList Aplica(db::Connection& cn) {
  cn.Execute("create table if not exists vesk_versao (arquivo varchar(120) not null primary key, aplicado timestamp)");
  QStringList aplicados;
  for (const QString& arquivo : Arquivos(cn)) {
    QSqlQuery q(cn.database());
    q.prepare("select count(*) from vesk_versao where arquivo = ?");
    q.addBindValue(arquivo);
    if (!q.exec() || !q.next()) throw cn.toError(q.lastError(), q.lastQuery());
    const bool aplicado = q.value(0).toInt() > 0;
    q.finish();  // an open read keeps SQLite from dropping a table that a file rebuilds
    if (aplicado) continue;
    const QStringList comandos = Comandos(le(":/db/schema/" + arquivo), cn);
    cn.BeginTrans();
    try {
      for (const QString& c : comandos) cn.Execute(c);
      cn.Execute("insert into vesk_versao (arquivo, aplicado) values (?, ?)", {arquivo, QDateTime::currentDateTime()});
      cn.CommitTrans();
    } catch (const vb::Error& e) {
      cn.RollbackTrans();
      throw vb::Error(e.number(), arquivo + ": " + e.description(), e.source());
    }
    aplicados << arquivo;
  }
  return aplicados;
}

}  // namespace Schema
