#pragma once
// The texts of the statements a connection runs, as the engine tells them apart: a statement
// whose text changes with its values (a day written into it) is a statement of its own each
// time, prepared again and kept beside the old one. On PostgreSQL they are read off the wire
// through the delaying proxy (each PREPARE's statement and each plain statement, without the
// EXECUTE and DEALLOCATE of a prepared one, which carry only its name and values, and the
// savepoints); on SQLite from the engine's trace of each statement it runs.

#include "platform/db/Connection.h"
#include "tests/support/rede/IdasEscala.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <functional>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace testkit {

class TextosDosComandos {
 public:
  explicit TextosDosComandos(db::Connection& cn) {
    if (cn.engine() == db::Engine::PostgreSQL) {
      rede_ = std::make_unique<IdasDoBanco>(cn);
      rede_->proxy().guardaTextos(true);
      return;
    }
    const QVariant h = cn.database().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) sqlite_ = *static_cast<sqlite3* const*>(h.constData());
    if (sqlite_) sqlite3_trace_v2(sqlite_, SQLITE_TRACE_STMT, &TextosDosComandos::traco, this);
  }
  ~TextosDosComandos() {
    if (sqlite_) sqlite3_trace_v2(sqlite_, 0, nullptr, nullptr);
  }
  TextosDosComandos(const TextosDosComandos&) = delete;
  TextosDosComandos& operator=(const TextosDosComandos&) = delete;

  bool ok() const { return rede_ ? rede_->ok() : sqlite_ != nullptr; }

  // The distinct statements `acao` ran.
  std::set<std::string> colhe(const std::function<void()>& acao) {
    if (rede_) rede_->proxy().textos();
    vistos_.clear();
    acao();
    std::set<std::string> r;
    if (!rede_) {
      r.insert(vistos_.begin(), vistos_.end());
      return r;
    }
    // A message may carry several statements: a PREPARE with its first EXECUTE, the writes
    // that waited for the next statement, the savepoint around one.
    static const QString soNome =
        QStringLiteral("(?:EXECUTE|DEALLOCATE|SAVEPOINT|RELEASE SAVEPOINT|ROLLBACK TO SAVEPOINT) ");
    static const QRegularExpression entre(QStringLiteral("\\s*;\\s*(?=PREPARE |") + soNome + QStringLiteral(")"));
    static const QRegularExpression prepara(QStringLiteral("^PREPARE \\S+ AS "));
    static const QRegularExpression semTexto(QStringLiteral("^") + soNome);
    for (const std::string& t : rede_->proxy().textos())
      for (QString parte : QString::fromStdString(t).split(entre, Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        if (parte.isEmpty() || semTexto.match(parte).hasMatch()) continue;
        r.insert(parte.remove(prepara).toStdString());
      }
    return r;
  }

 private:
  static int traco(unsigned tipo, void* eu, void* p, void*) {
    if (tipo == SQLITE_TRACE_STMT)
      if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
        static_cast<TextosDosComandos*>(eu)->vistos_.emplace_back(sql);
    return 0;
  }

  std::unique_ptr<IdasDoBanco> rede_;
  sqlite3* sqlite_ = nullptr;
  std::vector<std::string> vistos_;
};

}  // namespace testkit
