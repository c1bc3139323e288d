#pragma once
// A wait of the real clock inside a statement, for the tests whose statement must still be
// running when something happens (a bar that moves, a Cancelar, another thread's reads):
// PostgreSQL sleeps on the server; SQLite sleeps in a function of the test's own, registered
// on the connection, a short slice a row of a series, so the statement takes the same time
// whatever the processor's speed and an interrupt stops it within a slice.

#include "platform/db/Connection.h"

#include <QString>

namespace testkit {

// An expression worth 0 that takes `ms` milliseconds of the real clock to work out on the
// connection's engine (an uncorrelated subquery: worked out once a statement, in a select
// list, a where clause or a trigger's body). On SQLite it registers dorme(ms) on the
// connection first (again after each Open): it sleeps that long and answers 1.
QString Demora(db::Connection& cn, int ms);

}  // namespace testkit
