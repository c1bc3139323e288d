#pragma once
// A table whose inserts fail, on either engine, so a test sees a posting roll back: a trigger
// that aborts every insert into the table, and its removal.

#include "platform/db/Connection.h"

#include <QString>

namespace testkit {

inline void FalhaInsercao(db::Connection& cn, const QString& tabela) {
  if (cn.engine() == db::Engine::SQLite) {
    cn.Execute("create trigger teste_falha before insert on " + tabela +
               " begin select raise(abort, 'falha de teste'); end");
  } else {
    cn.Execute("create or replace function teste_falha() returns trigger as $$ begin "
               "raise exception 'falha de teste'; end $$ language plpgsql");
    cn.Execute("create trigger teste_falha before insert on " + tabela + " for each row execute function teste_falha()");
  }
}

inline void TiraFalha(db::Connection& cn, const QString& tabela) {
  cn.Execute(cn.engine() == db::Engine::SQLite ? QStringLiteral("drop trigger teste_falha")
                                               : "drop trigger teste_falha on " + tabela);
}

}  // namespace testkit
