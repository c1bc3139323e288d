#pragma once
// The texts of the statements a connection prepares, as the engine tells them apart: a
// statement whose text changes with its values (a day written into it) is a statement of its
// own each time, prepared again and kept beside the old one. On PostgreSQL they are read off
// the wire through the delaying proxy (each PREPARE's statement, each parse's; a statement sent
// once with its values written in by the driver is kept by nobody and is left out); on SQLite
// from the engine's trace of each statement it runs (every value bound there).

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

  // The distinct statements `acao` ran. An insert of many rows is one statement whatever its
  // rows, taken by its first.
  std::set<std::string> colhe(const std::function<void()>& acao) {
    if (rede_) rede_->proxy().textos();
    vistos_.clear();
    acao();
    std::set<std::string> r;
    static const QRegularExpression filas(QStringLiteral("(\\bvalues\\s*\\([^()]*\\))(?:\\s*,\\s*\\([^()]*\\))+"),
                                          QRegularExpression::CaseInsensitiveOption);
    auto guarda = [&](QString t) { r.insert(t.replace(filas, QStringLiteral("\\1")).toStdString()); };
    if (!rede_) {
      for (const std::string& t : vistos_) guarda(QString::fromStdString(t));
      return r;
    }
    // A message may carry several statements: a PREPARE with its first EXECUTE, the writes
    // that waited for the next statement, the savepoint around one.
    static const QRegularExpression entre(QStringLiteral(
        "\\s*;\\s*(?=(?:PREPARE|EXECUTE|DEALLOCATE|SAVEPOINT|RELEASE SAVEPOINT|ROLLBACK TO SAVEPOINT) )"));
    static const QRegularExpression prepara(QStringLiteral("^PREPARE \\S+ AS "));
    for (const auto& [tipo, t] : rede_->proxy().textos()) {
      if (tipo == 'P') {
        guarda(QString::fromStdString(t));
        continue;
      }
      for (QString parte : QString::fromStdString(t).split(entre, Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        if (prepara.match(parte).hasMatch()) guarda(parte.remove(prepara));
      }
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
