// Restores kept PostgreSQL samples (the dumps beside the SQLite files, see
// bancobench::AbreAmostra) into the server of VESK_TEST_PG before the benchmarks that open them
// run: each sample named on the command line, as its dump stands. A sample the server already
// holds with its dump's fingerprint is left as it is; one whose builder has changed since its dump
// is built anew by its benchmark, as without this. bench/todas.sh runs several at once, while no
// benchmark is timed.

#include "bench/BancoBench.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariableIsEmpty("VESK_TEST_PG")) return 0;
  int falhas = 0;
  for (const QString& nome : app.arguments().mid(1)) {
    QFile f(bancobench::ArquivoDumpAmostra(nome) + QStringLiteral("-impressao"));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString impressao = QString::fromUtf8(f.readLine()).trimmed();
    const QString banco = QStringLiteral("vesk_bench_") + nome;
    db::Connection admin;
    admin.Open(qEnvironmentVariable("VESK_TEST_PG"));
    if (admin.Run(QStringLiteral("select 1 from pg_database where datname = ?"), {banco}).next()) {
      db::Connection cn;
      cn.Open(bancobench::TextoBanco(banco));
      if (bancobench::ImpressaoGuardada(cn) == impressao) continue;
    }
    if (bancobench::RestauraDumpAmostra(nome, banco, impressao, admin)) continue;
    admin.Execute(QStringLiteral("drop database if exists ") + banco);  // nothing half restored left behind
    ++falhas;
  }
  return falhas == 0 ? 0 : 1;
}
