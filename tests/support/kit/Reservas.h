#pragma once
// PostgreSQL hands the internal stock indexes and documents from sequences that a rollback
// does not take back: a test whose cases each start from emptied stock tables sets them
// where a fresh database has them. Nothing on SQLite (the largest stored plus one).

#include "platform/db/Connection.h"

namespace testkit {

inline void ReiniciaReservas(db::Connection& cn) {
  if (cn.engine() != db::Engine::PostgreSQL) return;
  for (const char* s : {"vesk_reserva_mov_estoque_est_indice", "vesk_reserva_estoque_est_docto"})
    cn.Run(QStringLiteral("select setval(cast(? as regclass), 1, false)"), {QString::fromLatin1(s)});
}

}  // namespace testkit
