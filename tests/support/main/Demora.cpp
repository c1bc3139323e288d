#include "tests/support/main/Demora.h"

#include "platform/vb/Error.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace testkit {

namespace {

// The longest sleep of one row: an interrupt waits no longer for the statement to stop.
constexpr int kFatiaMs = 10;

void dorme(sqlite3_context* ctx, int, sqlite3_value** args) {
  const int ms = sqlite3_value_int(args[0]);
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  sqlite3_result_int(ctx, 1);
}

// Registers dorme on the engine's connection unless it is there already: registering it again
// would make every statement kept on the connection be prepared anew, and is refused while
// one is running.
void registraDorme(db::Connection& cn) {
  const QSqlDatabase d = cn.database();
  const QVariant h = d.isValid() && d.driver() ? d.driver()->handle() : QVariant();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
    throw vb::Error(vb::ErrDatabase, QStringLiteral("A conexão SQLite do teste não está aberta."));
  sqlite3* banco = *static_cast<sqlite3* const*>(h.constData());
  sqlite3_stmt* st = nullptr;
  const bool ha = sqlite3_prepare_v2(banco, "select dorme(0)", -1, &st, nullptr) == SQLITE_OK;
  sqlite3_finalize(st);
  if (ha) return;
  if (sqlite3_create_function_v2(banco, "dorme", 1, SQLITE_UTF8, nullptr, &dorme, nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    throw vb::Error(vb::ErrDatabase, QString::fromUtf8(sqlite3_errmsg(banco)));
}

}  // namespace

QString Demora(db::Connection& cn, int ms) {
  ms = std::max(ms, 0);
  if (cn.engine() == db::Engine::PostgreSQL)
    return QStringLiteral("(select 0 from pg_sleep(%1))").arg(ms / 1000.0);
  registraDorme(cn);
  const int linhas = std::max(1, (ms + kFatiaMs - 1) / kFatiaMs);
  return QStringLiteral("(with recursive c(x) as (select 1 union all select x + 1 from c where x < %1) "
                        "select 0 * count(*) from c where dorme(%2))")
      .arg(linhas)
      .arg((ms + linhas - 1) / linhas);
}

}  // namespace testkit
