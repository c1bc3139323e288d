#pragma once
// Another station holding a table, so that a statement over it waits for the station: on
// PostgreSQL a transaction holding the table's access exclusive lock, on SQLite a connection in
// exclusive locking mode that has written (it keeps the whole file). The station lets go when
// it is destroyed.

#include "platform/db/Connection.h"

#include <memory>

namespace testkit {

inline std::unique_ptr<db::Connection> EstacaoSegurando(const QString& conexao, db::Engine motor, const QString& tabela) {
  auto estacao = std::make_unique<db::Connection>();
  estacao->Open(conexao);
  if (motor == db::Engine::PostgreSQL) {
    estacao->BeginTrans();
    estacao->Execute("lock table " + tabela + " in access exclusive mode");
  } else {
    estacao->Execute("PRAGMA locking_mode = EXCLUSIVE");
    estacao->Execute("insert into empresa (emp_codigo, emp_razao) values (95, 'Drogaria Presa')");
  }
  return estacao;
}

}  // namespace testkit
